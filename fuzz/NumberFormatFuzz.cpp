// libFuzzer target for the number format engine: format codes come from workbook files, so
// any code with any value must give a text, never a crash, a sanitizer report or a hang.
// Input: 8 bytes of a double, then the format code in UTF-8. Built by
// scripts/fuzz-workbook.sh.
#include "platform/workbook/FormatContext.h"
#include "platform/workbook/NumberFormat.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < sizeof(double))
        return 0;
    double value = 0.0;
    std::memcpy(&value, data, sizeof(double));
    const auto code = QString::fromUtf8(reinterpret_cast<const char *>(data + sizeof(double)),
                                        static_cast<qsizetype>(size - sizeof(double)));
    const vesk::workbook::NumberFormat format(code);
    vesk::workbook::FormatContext context;
    for (const bool date1904 : {false, true}) {
        context.date1904 = date1904;
        (void)format.format(value, context);
        (void)format.format(-value, context);
        (void)format.format(0.0, context);
    }
    (void)format.formatText(code);
    return 0;
}
