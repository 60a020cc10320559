// libFuzzer target for one workbook loader: each input is written to a file and loaded; a
// vesk::Error is the expected answer to a bad file, anything else (a crash, a sanitizer
// report, a hang, memory without bound) is a fault. Built by scripts/fuzz-workbook.sh with
// VESK_FUZZ_XLS defined for the .xls loader.
#include "StoredZip.h"
#include "platform/Error.h"
#include "platform/workbook/WorkbookData.h"

#include <cstddef>
#include <cstdint>

#ifdef VESK_FUZZ_XLS
constexpr bool kZipContainer = false;
#else
constexpr bool kZipContainer = true;
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const QString path = vesk::fuzz::scratchPath(".bin");
    vesk::fuzz::writeInput(path, data, size, kZipContainer);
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
