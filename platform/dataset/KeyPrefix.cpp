#include "platform/dataset/KeyPrefix.h"

#include <array>
#include <bit>

namespace vesk {

void KeyPrefix::setText(QStringView text)
{
    const auto unit = [&text](qsizetype i) -> std::uint64_t {
        return i < text.size() ? text.at(i).unicode() : 0;
    };
    for (qsizetype i = 0; i < 4; ++i) {
        high = (high << 16) | unit(i);
        low = (low << 16) | unit(i + 4);
    }
}

void KeyPrefix::setNumber(double number)
{
    const auto bits = std::bit_cast<std::uint64_t>(number + 0.0); // -0 sorts as 0
    high = (bits >> 63) != 0 ? ~bits : bits | (std::uint64_t{1} << 63);
}

namespace {

// Digits from the least significant on: the eight bytes of `low`, the eight of `high`, then
// whether there is a value at all.
constexpr std::size_t DigitCount = 17;

unsigned digit(const KeyPrefix &prefix, std::size_t d)
{
    if (d < 8)
        return static_cast<unsigned>(prefix.low >> (8 * d)) & 0xffu;
    if (d < 16)
        return static_cast<unsigned>(prefix.high >> (8 * (d - 8))) & 0xffu;
    return prefix.hasValue ? 1u : 0u;
}

} // namespace

void sortKeyPrefixes(std::vector<KeyPrefix> &prefixes)
{
    // One pass counts every digit; a digit that all prefixes share (the blank high bytes of
    // plain text, a common first letter) costs no pass of its own.
    std::vector<std::array<std::size_t, 256>> counts(DigitCount);
    for (const KeyPrefix &prefix : prefixes) {
        for (std::size_t d = 0; d < DigitCount; ++d)
            ++counts[d][digit(prefix, d)];
    }
    std::vector<KeyPrefix> buffer;
    for (std::size_t d = 0; d < DigitCount; ++d) {
        std::array<std::size_t, 256> &count = counts[d];
        if (prefixes.empty() || count[digit(prefixes.front(), d)] == prefixes.size())
            continue;
        std::size_t start = 0;
        for (std::size_t &slot : count) {
            const std::size_t n = slot;
            slot = start;
            start += n;
        }
        buffer.resize(prefixes.size());
        for (const KeyPrefix &prefix : prefixes)
            buffer[count[digit(prefix, d)]++] = prefix;
        prefixes.swap(buffer);
    }
}

} // namespace vesk
