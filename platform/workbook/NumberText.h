#pragma once

#include <charconv>
#include <cmath>
#include <string_view>

namespace vesk::workbook {

// Numbers as files store them, read without the process locale (a Qt application switches
// the C library's numeric locale to the user's). Surrounding blanks are allowed; anything
// else that is not part of the number, or a value that is not finite, is refused.
inline std::string_view trimmedNumberText(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n'
                             || text.front() == '\r'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n'
                             || text.back() == '\r'))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    return text;
}

inline bool parseNumber(std::string_view text, double &value)
{
    text = trimmedNumberText(text);
    const char *end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && std::isfinite(value);
}

inline bool parseInteger(std::string_view text, long long &value)
{
    text = trimmedNumberText(text);
    const char *end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end;
}

} // namespace vesk::workbook
