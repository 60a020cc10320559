// libFuzzer target for one workbook loader: each input is written to a file and loaded; a
// vesk::Error is the expected answer to a bad file, anything else (a crash, a sanitizer
// report, a hang, memory without bound) is a fault. Built by scripts/fuzz-workbook.sh with
// VESK_FUZZ_XLS defined for the .xls loader.
#include "platform/Error.h"
#include "platform/workbook/WorkbookData.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace {

QString inputPath()
{
    const char *folder = std::getenv("TMPDIR");
    return QString::fromLocal8Bit(folder != nullptr ? folder : "/tmp") + QStringLiteral("/vesk-fuzz-")
           + QString::number(getpid()) + QStringLiteral(".bin");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const QString path = inputPath();
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
    }
    try {
#ifdef VESK_FUZZ_XLS
        vesk::workbook::loadXls(path);
#else
        vesk::workbook::loadXlsx(path);
#endif
    } catch (const vesk::Error &) {
    }
    return 0;
}
