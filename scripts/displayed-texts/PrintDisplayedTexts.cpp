// Helper of scripts/compare-displayed-texts.py: prints the displayed text of every cell in
// column A of a workbook's first sheet, one line per row: the row number, a tab, the text.
//
// Usage: vesk-displayed-texts WORKBOOK [LOCALE]   (LOCALE such as en_US, the default, or de_DE)

#include "platform/workbook/Workbook.h"

#include <QCoreApplication>
#include <QLocale>

#include <cstdio>
#include <exception>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: vesk-displayed-texts WORKBOOK [LOCALE]\n");
        return 2;
    }
    try {
        vesk::workbook::Workbook book(QLocale(QString::fromLocal8Bit(argc > 2 ? argv[2] : "en_US")));
        book.open(QString::fromLocal8Bit(argv[1]));
        book.setActiveSheet(1);
        for (int row = 1; row <= book.rowCount(); ++row)
            std::printf("%d\t%s\n", row, book.displayedText(row, 1).toUtf8().constData());
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
