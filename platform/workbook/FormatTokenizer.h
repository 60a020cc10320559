#pragma once

#include "platform/workbook/FormatSection.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <vector>

namespace vesk::workbook {

// Characters whose meaning depends on their neighbours are kept apart until the section is
// known to be a date or a number.
enum class RawKind : std::uint8_t { Token, Comma, Slash, Point, MonthOrMinute };

struct RawToken
{
    RawKind raw = RawKind::Token;
    FormatToken token;
};

// First step of compiling a format code: splits it into sections and each section into
// tokens. Characters whose meaning depends on the whole section stay pending (RawKind) for the
// parser to settle.
class FormatTokenizer
{
public:
    static QList<QString> splitSections(const QString &code);
    // Counts the section's '%' signs into section.percent and stores its condition and its
    // language tag there.
    static std::vector<RawToken> tokenize(const QString &section, FormatSection &target);
};

} // namespace vesk::workbook
