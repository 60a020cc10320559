#pragma once

#include <QStringView>

#include <cstdint>
#include <vector>

namespace vesk {

// The leading part of a record's first key value, as two numbers that order as the value
// does: most comparisons of an index's order end here, without reaching into the records.
struct KeyPrefix
{
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    int record = 0;
    bool hasValue = false;

    // The first eight UTF-16 units, missing ones as 0: a text that is a prefix of another
    // then never sorts after it, and ties go on to the full comparison.
    void setText(QStringView text);
    // Ordered as the number; -0 as 0.
    void setNumber(double number);
};

// Orders the prefixes: those without a value first, then by `high`, then by `low`; equal
// ones keep the order in which they were given. A radix sort: a million keys cost a few
// passes over them, not twenty comparisons each.
void sortKeyPrefixes(std::vector<KeyPrefix> &prefixes);

} // namespace vesk
