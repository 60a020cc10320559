// Helper of scripts/screenshots.sh: fills the sample file of a prepared settings folder with
// the first analyses of the example workbook, starts the main window on it as the program
// does, runs the CIPW norm and the Mesonorm, and saves a picture of each page.
//
// Usage: vesk-screenshots EXAMPLE.xlsx OUTPUT-FOLDER   (XDG_CONFIG_HOME names the settings)

#include "mainwindow/TfmVeskMain.h"
#include "mainwindow/ControlPage.h"
#include "mainwindow/VeskApplication.h"
#include "platform/workbook/Workbook.h"
#include "tables/TableFieldNames.h"
#include "tables/TdmVsk.h"
#include "tables/VeskSettings.h"

#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTextStream>

#include <cstdio>

namespace {

constexpr int sampleCount = 8;

// Column A holds the sample number, B to X the analysis fields in table order.
void WriteSamplesFile(const QString &workbookPath, const QString &samplesPath)
{
    vesk::workbook::Workbook book(QLocale::c());
    book.open(workbookPath);
    vesk::TdmVsk writer;
    writer.cdsNormChem.open();
    const QStringList &fields = vesk::TableFieldNames::analysis();
    for (int row = 2; row <= std::min(book.rowCount(), sampleCount + 1); ++row) {
        writer.cdsNormChem.append();
        writer.cdsNormChemSAMPLENUM.setString(book.displayedText(row, 1));
        for (int i = 0; i < fields.size(); ++i) {
            const QString text = book.displayedText(row, i + 2);
            if (!text.isEmpty())
                writer.cdsNormChem.fieldByName(fields[i]).setString(text);
        }
        writer.cdsNormChem.post();
    }
    writer.cdsNormChem.saveToFile(samplesPath);
}

} // namespace

int main(int argc, char *argv[])
{
    vesk::VeskApplication app(argc, argv);
    if (argc != 3) {
        std::fputs("usage: vesk-screenshots EXAMPLE.xlsx OUTPUT-FOLDER\n", stderr);
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(output);
    const QString settingsFolder =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Wendlor/");
    WriteSamplesFile(QString::fromLocal8Bit(argv[1]),
                     settingsFolder + QStringLiteral("Vesk/Data/NormChem.xml"));

    vesk::VeskSettings settings;
    vesk::TdmVsk dm;
    vesk::TfmVeskMain window(dm, settings);
    window.resize(1280, 900);
    window.show();
    QApplication::processEvents();

    window.bbCalculateClick();
    window.tsControl->rbMesoPx->setChecked(true);
    window.bbCalculateClick();
    window.tsControl->rbCIPW->setChecked(true);

    for (int page = 0; page < window.pc1->count(); ++page) {
        window.pc1->setCurrentIndex(page);
        QApplication::processEvents();
        const QString name = window.pc1->tabText(page).toLower().replace(u' ', u'-');
        const QString file = QStringLiteral("%1/%2-%3.png").arg(output).arg(page + 1).arg(name);
        if (!window.grab().save(file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
        QTextStream(stdout) << file << '\n';
    }
    return 0;
}
