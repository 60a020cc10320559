// Helper of scripts/screenshots.sh: fills the sample file of a prepared settings folder with
// the first analyses of the example workbook, starts the main window on it as the program
// does, runs the CIPW norm and the Mesonorm, and saves a picture of each page, of both import
// windows with the example workbook opened, of the Mineral table path box and of the about
// box; then, in looks/, the Control page and the analyses import window in every look.
//
// Usage: vesk-screenshots EXAMPLE.xlsx OUTPUT-FOLDER   (XDG_CONFIG_HOME names the settings)

#include "import/TfmSheetImport.h"
#include "import/TfmSheetImportTemplate.h"
#include "mainwindow/ControlPage.h"
#include "mainwindow/TAboutBox.h"
#include "mainwindow/TfmVeskMain.h"
#include "mainwindow/VeskApplication.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/dialogs/InputBox.h"
#include "platform/styles/StyleManager.h"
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
#include <utility>

namespace {

constexpr int sampleCount = 8;

// Answers the import windows' open dialog with the example workbook and tells every message on
// the console instead of waiting for a click.
class UnattendedDialogs final : public vesk::Dialogs
{
public:
    explicit UnattendedDialogs(QString workbook)
        : m_workbook(std::move(workbook))
    {
    }
    void warning(QWidget *, const QString &text) override { tell(text); }
    void message(QWidget *, const QString &text) override { tell(text); }
    void error(QWidget *, const QString &text) override { tell(text); }
    bool confirm(QWidget *, const QString &text) override
    {
        tell(text);
        return false;
    }
    QString inputText(QWidget *, const QString &, const QString &, const QString &initial) override
    {
        return initial;
    }
    QString openFileName(QWidget *, const FileRequest &) override { return m_workbook; }
    QString saveFileName(QWidget *, const FileRequest &) override { return {}; }
    void printerSetup(QWidget *, QPrinter &) override {}

private:
    static void tell(const QString &text) { std::fprintf(stderr, "%s\n", qPrintable(text)); }

    QString m_workbook;
};

// Paints the window into the picture file and names the file on the console.
bool save(QWidget &window, const QString &file)
{
    window.show();
    QApplication::processEvents(); // the import windows open their workbook from the loop
    QApplication::processEvents();
    if (!window.grab().save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return false;
    }
    QTextStream(stdout) << file << '\n';
    return true;
}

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
    const QString example = QString::fromLocal8Bit(argv[1]);
    const QString output = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(output + QStringLiteral("/looks"));
    const QString settingsFolder =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Wendlor/");
    WriteSamplesFile(example, settingsFolder + QStringLiteral("Vesk/Data/NormChem.xml"));
    UnattendedDialogs dialogs(example);
    vesk::setDialogs(&dialogs);

    vesk::VeskSettings settings;
    vesk::TdmVsk dm;
    vesk::TfmVeskMain window(dm, settings); // at the size it opens with
    window.show();
    QApplication::processEvents();

    window.bbCalculateClick();
    window.tsControl->rbMesoPx->setChecked(true);
    window.bbCalculateClick();
    window.tsControl->rbCIPW->setChecked(true);

    int picture = 0;
    const auto file = [&output, &picture](const QString &name) {
        return QStringLiteral("%1/%2-%3.png").arg(output).arg(++picture).arg(name);
    };
    for (int page = 0; page < window.pc1->count(); ++page) {
        window.pc1->setCurrentIndex(page);
        if (!save(window, file(window.pc1->tabText(page).toLower().replace(u' ', u'-'))))
            return 1;
    }
    {
        vesk::TfmSheetImport analyses(dm, settings, window.importVariables(), &window);
        if (!save(analyses, file(QStringLiteral("import-analyses"))))
            return 1;
    }
    {
        vesk::TfmSheetImportTemplate definitions(dm, settings, window.importVariables(), &window);
        if (!save(definitions, file(QStringLiteral("import-definitions"))))
            return 1;
    }
    {
        vesk::InputBox box(&window, QStringLiteral("Path definition"),
                           QStringLiteral("Mineral table export path is "), settings.MineralTablePath);
        if (!save(box, file(QStringLiteral("mineral-table-path"))))
            return 1;
    }
    {
        vesk::TAboutBox about(&window);
        if (!save(about, file(QStringLiteral("about"))))
            return 1;
    }

    window.pc1->setCurrentIndex(0);
    for (const QString &look : vesk::StyleManager::styleNames()) {
        vesk::StyleManager::setStyle(look);
        const QString name = QStringLiteral("%1/looks/%2-").arg(output, look.toLower());
        if (!save(window, name + QStringLiteral("control.png")))
            return 1;
        vesk::TfmSheetImport analyses(dm, settings, window.importVariables(), &window);
        if (!save(analyses, name + QStringLiteral("import-analyses.png")))
            return 1;
    }
    vesk::setDialogs(nullptr);
    return 0;
}
