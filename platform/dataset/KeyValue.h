#pragma once

#include <QString>

#include <vector>

namespace vesk {

// One value of an index key or a link key: null, a number or a text.
struct KeyValue
{
    bool isNull = true;
    double number = 0.0;
    QString text;

    friend bool operator==(const KeyValue &, const KeyValue &) = default;
};

using Key = std::vector<KeyValue>;

} // namespace vesk
