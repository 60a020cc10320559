#pragma once

#include <QProxyStyle>

namespace vesk {

// Draws the radio button and check box indicators of any Qt style from the roles that every
// look sets against each other: the outline in the window's text colour (it stands on the
// window), the inside in the base colour and the mark in the text colour. The styles' own
// indicators take their outline from a shade of the window colour, which all but vanishes in
// a dark look, so that the chosen option could hardly be told. Everything else is the base
// style's.
class ClearIndicatorStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // Takes base over.
    explicit ClearIndicatorStyle(QStyle *base);

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
};

} // namespace vesk
