/*
 * Builds the strip that heads each result page, and the layout that those pages share. The norm
 * type text, the sample number and the result navigator are bound to the page's sampleResults. The
 * sample navigator moves through dm.dsNormChem instead. Pages create the head, fill their own
 * body, then hand both to layOutResultPage.
 */
#include "mainwindow/ResultPageHead.h"

#include "platform/dbcontrols/DbEdit.h"
#include "platform/dbcontrols/DbNavigator.h"
#include "platform/dbcontrols/DbText.h"
#include "tables/TdmVsk.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace vesk {

ResultPageHead::ResultPageHead(TdmVsk &dm, DataSource &sampleResults, Access sampleAccess,
                               QWidget *parent)
    : QWidget(parent)
    , normType(new DbText(&sampleResults, QStringLiteral("NORMTYPE")))
    , sampleNumber(new DbEdit(&sampleResults, QStringLiteral("SAMPLENUM")))
    , sampleNavigator(new DbNavigator(&dm.dsNormChem, DbNavigator::Buttons::Moves))
    , resultNavigator(new DbNavigator(&sampleResults, DbNavigator::Buttons::MovesAndDelete))
{
    // The page decides only whether the sample number can be edited; it is limited to 15
    // characters either way.
    sampleNumber->setReadOnly(sampleAccess == Access::ReadOnly);
    sampleNumber->setMaxLength(15);
    // The width is that of 16 "M"s, one more than the 15 characters allowed, so even wide letters
    // fit.
    sampleNumber->setFixedWidth(sampleNumber->fontMetrics().horizontalAdvance(QString(16, u'M')));
    sampleNavigator->setObjectName(QStringLiteral("sampleNavigator"));
    resultNavigator->setObjectName(QStringLiteral("resultNavigator"));
    sampleNavigator->setShowHints(true);
    resultNavigator->setShowHints(true);
    QFont bold = normType->font();
    bold.setBold(true);
    normType->setFont(bold);
    // The norm type is at least wide enough for the text "Meso-hb" plus 8 pixels.
    normType->setMinimumWidth(normType->fontMetrics().horizontalAdvance(QStringLiteral("Meso-hb")) + 8);

    auto *layout = new QHBoxLayout(this);
    // With zero margins, the head lines up with the page layout's own margins.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(normType);
    layout->addSpacing(12);
    layout->addWidget(new QLabel(QStringLiteral("Sample")));
    layout->addWidget(sampleNumber);
    layout->addSpacing(20);
    layout->addWidget(sampleNavigator);
    layout->addSpacing(20);
    layout->addWidget(resultNavigator);
    layout->addStretch();
}

void layOutResultPage(QWidget &page, ResultPageHead *head, QHBoxLayout *body)
{
    // The stretch at the end of the body and the one after it in the page layout push the content
    // to the left and to the top.
    body->addStretch();
    auto *layout = new QVBoxLayout(&page);
    layout->addWidget(head);
    layout->addLayout(body);
    layout->addStretch();
}

} // namespace vesk
