/*
 * Paints radio button and check box indicators itself and passes every other primitive to the
 * wrapped base style. drawPrimitive picks the element, saves the painter, turns on antialiasing
 * and hands the option to one of two painters. Both painters draw the outline and the inside on
 * the same box, which indicatorBox derives from the option's rectangle.
 */
#include "platform/styles/ClearIndicatorStyle.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>

#include <algorithm>

namespace vesk {

namespace {

// The largest square centred in the option's rectangle, inset by half a pixel so that a
// one-pixel outline lies on whole pixels.
QRectF indicatorBox(const QRect &rect)
{
    const int side = std::min(rect.width(), rect.height());
    // For a 20 by 16 rectangle at the origin, side is 16 and the square sits at x 2, y 0; the
    // returned box is then 15 by 15 from (2.5, 0.5).
    const QRect square(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2,
                       side, side);
    return QRectF(square).adjusted(0.5, 0.5, -0.5, -0.5);
}

void drawRadioButton(const QStyleOption &option, QPainter &painter)
{
    const QRectF box = indicatorBox(option.rect);
    painter.setPen(QPen(option.palette.color(QPalette::WindowText), 1.0));
    painter.setBrush(option.palette.color(QPalette::Base));
    painter.drawEllipse(box);
    if (option.state & QStyle::State_On) {
        // A radius of a quarter of the width makes the dot half as wide as the ring.
        const double radius = box.width() / 4.0;
        painter.setPen(Qt::NoPen);
        painter.setBrush(option.palette.color(QPalette::Text));
        painter.drawEllipse(box.center(), radius, radius);
    }
}

void drawCheckBox(const QStyleOption &option, QPainter &painter)
{
    const QRectF box = indicatorBox(option.rect);
    painter.setPen(QPen(option.palette.color(QPalette::WindowText), 1.0));
    painter.setBrush(option.palette.color(QPalette::Base));
    painter.drawRect(box);
    const double side = box.width();
    // The mark grows with the box but never gets thinner than 1.5 pixels; for a 15-pixel box it is
    // about 2.1.
    QPen mark(option.palette.color(QPalette::Text), std::max(1.5, side / 7.0));
    mark.setCapStyle(Qt::RoundCap);
    mark.setJoinStyle(Qt::RoundJoin);
    painter.setPen(mark);
    painter.setBrush(Qt::NoBrush);
    const QPointF origin = box.topLeft();
    if (option.state & QStyle::State_On) {
        QPainterPath tick(origin + QPointF(side * 0.22, side * 0.52));
        tick.lineTo(origin + QPointF(side * 0.42, side * 0.72));
        tick.lineTo(origin + QPointF(side * 0.78, side * 0.28));
        painter.drawPath(tick);
    } else if (option.state & QStyle::State_NoChange) {
        painter.drawLine(origin + QPointF(side * 0.25, side * 0.5),
                         origin + QPointF(side * 0.75, side * 0.5));
    }
}

} // namespace

ClearIndicatorStyle::ClearIndicatorStyle(QStyle *base)
    : QProxyStyle(base)
{
}

void ClearIndicatorStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                                        QPainter *painter, const QWidget *widget) const
{
    if (element != PE_IndicatorRadioButton && element != PE_IndicatorCheckBox) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // Saving first keeps the pens, brushes and antialiasing set below from leaking into what the
    // caller paints next.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    if (element == PE_IndicatorRadioButton)
        drawRadioButton(*option, *painter);
    else
        drawCheckBox(*option, *painter);
    painter->restore();
}

} // namespace vesk
