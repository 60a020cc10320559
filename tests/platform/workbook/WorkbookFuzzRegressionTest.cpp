#include "platform/Error.h"
#include "platform/workbook/WorkbookData.h"

#include <QDir>

#include <gtest/gtest.h>

namespace vesk::workbook::test {
namespace {

// Inputs found by fuzzing the loaders (scripts/fuzz-workbook.sh): each must load or fail
// with a vesk::Error, never crash or throw anything else.
TEST(WorkbookLoaders, SurviveTheFuzzedInputs)
{
    const QDir folder(QStringLiteral(VESK_TEST_DATA_DIR "/workbook/fuzz"));
    const QFileInfoList inputs = folder.entryInfoList(QDir::Files, QDir::Name);
    ASSERT_FALSE(inputs.isEmpty());
    for (const QFileInfo &input : inputs) {
        SCOPED_TRACE(input.fileName().toStdString());
        const QString path = input.filePath();
        try {
            if (input.suffix() == QStringLiteral("xls"))
                loadXls(path);
            else
                loadXlsx(path);
        } catch (const Error &error) {
            EXPECT_TRUE(error.message().startsWith(path)) << error.what();
        }
    }
}

} // namespace
} // namespace vesk::workbook::test
