#include "platform/dataset/EarlierVersion.h"

#include <bit>
#include <cstring>

namespace vesk {

namespace {

constexpr std::size_t UnitsPerWord = sizeof(std::uint64_t) / sizeof(char16_t);

std::uint64_t headerWord(int newerRow, std::size_t count)
{
    return static_cast<std::uint32_t>(newerRow) | (static_cast<std::uint64_t>(count) << 32);
}

} // namespace

void EarlierVersion::appendValue(const RowFormat &format, const std::uint64_t *row, int column,
                                 std::vector<std::uint64_t> &out)
{
    const auto columnBits = static_cast<std::uint32_t>(column);
    if (format.isNull(row, column)) {
        out.push_back(columnBits | (std::uint64_t{Null} << 32));
    } else if (format.isNumber(column)) {
        out.push_back(columnBits | (std::uint64_t{Number} << 32));
        out.push_back(std::bit_cast<std::uint64_t>(format.number(row, column)));
    } else {
        const QStringView text = format.text(row, column);
        const auto length = static_cast<std::size_t>(text.size());
        out.push_back(columnBits | (std::uint64_t{Text} << 32));
        out.push_back(length);
        const std::size_t at = out.size();
        out.resize(at + (length + UnitsPerWord - 1) / UnitsPerWord, 0);
        if (length > 0)
            std::memcpy(out.data() + at, text.utf16(), length * sizeof(char16_t));
    }
}

void EarlierVersion::describe(const RowFormat &format, const std::uint64_t *row, const std::vector<int> &columns,
                              int newerRow, std::vector<std::uint64_t> &out)
{
    out.assign(1, headerWord(newerRow, columns.size()));
    for (int column : columns)
        appendValue(format, row, column, out);
}

void EarlierVersion::keepOverwritten(const RowFormat &format, const std::uint64_t *version,
                                     const std::uint64_t *row, const std::vector<int> &columns,
                                     std::vector<std::uint64_t> &out)
{
    const std::size_t had = words(version);
    out.assign(version, version + had);
    std::size_t count = version[0] >> 32;
    for (int column : columns) {
        if (find(version, column) != nullptr)
            continue;
        appendValue(format, row, column, out);
        ++count;
    }
    out[0] = headerWord(newerRow(version), count);
}

std::size_t EarlierVersion::valueWords(const std::uint64_t *value)
{
    switch (kindOf(value)) {
    case Null:
        return 1;
    case Number:
        return 2;
    case Text:
        break;
    }
    return 2 + (value[1] + UnitsPerWord - 1) / UnitsPerWord;
}

std::size_t EarlierVersion::words(const std::uint64_t *version)
{
    const std::size_t count = version[0] >> 32;
    const std::uint64_t *value = version + 1;
    for (std::size_t i = 0; i < count; ++i)
        value += valueWords(value);
    return static_cast<std::size_t>(value - version);
}

const std::uint64_t *EarlierVersion::find(const std::uint64_t *version, int column)
{
    const std::size_t count = version[0] >> 32;
    const std::uint64_t *value = version + 1;
    for (std::size_t i = 0; i < count; ++i) {
        if (static_cast<int>(value[0] & 0xffffffffU) == column)
            return value;
        value += valueWords(value);
    }
    return nullptr;
}

double EarlierVersion::number(const std::uint64_t *value)
{
    return kindOf(value) == Number ? std::bit_cast<double>(value[1]) : 0.0;
}

QStringView EarlierVersion::text(const std::uint64_t *value)
{
    if (kindOf(value) != Text)
        return {};
    return QStringView(reinterpret_cast<const char16_t *>(value + 2), static_cast<qsizetype>(value[1]));
}

} // namespace vesk
