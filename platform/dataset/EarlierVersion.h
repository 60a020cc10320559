#pragma once

#include "platform/dataset/RowFormat.h"

#include <QStringView>

#include <cstdint>
#include <vector>

namespace vesk {

// The earlier version of a changed record, kept as the values in which it differs from the
// version that replaced it: a calculation that gives a million logged samples their total
// keeps a word or two per sample instead of a second copy of each. Only the table's file
// reads earlier versions.
//
// In 64-bit words: the row of the newer version (low half) and the number of values kept
// (high half); then per value a word with its column (low half) and its kind (high half:
// null, number or text), followed by the number's bits, or by the text's length in UTF-16
// units and its units, four to a word.
class EarlierVersion
{
public:
    // How many words the earlier version that keeps the values of the full row `row` in
    // `columns` takes.
    static std::size_t describedWords(const RowFormat &format, const std::uint64_t *row,
                                      const std::vector<int> &columns);
    // Writes that earlier version (keeping the values in which it differs from the version
    // that replaces it, stored as row `newerRow`) at `out`, which has room for
    // describedWords(): straight into the table's memory, as a logged edit of every sample
    // writes one.
    static void describe(const RowFormat &format, const std::uint64_t *row, const std::vector<int> &columns,
                         int newerRow, std::uint64_t *out);
    // `version` with the values of `row` in `columns` added (those about to be overwritten
    // in place) where `version` does not keep its own yet.
    static void keepOverwritten(const RowFormat &format, const std::uint64_t *version,
                                const std::uint64_t *row, const std::vector<int> &columns,
                                std::vector<std::uint64_t> &out);

    static int newerRow(const std::uint64_t *version) { return static_cast<int>(version[0] & 0xffffffffU); }
    static std::size_t words(const std::uint64_t *version);

    // The value the version keeps for `column`, or nullptr when it is the newer version's.
    static const std::uint64_t *find(const std::uint64_t *version, int column);
    static bool isNull(const std::uint64_t *value) { return kindOf(value) == Null; }
    static double number(const std::uint64_t *value);
    static QStringView text(const std::uint64_t *value);

private:
    enum Kind : std::uint64_t { Null = 0, Number = 1, Text = 2 };
    static Kind kindOf(const std::uint64_t *value) { return static_cast<Kind>(value[0] >> 32); }
    static std::size_t valueWords(const std::uint64_t *value);
    // The words that keep the value of `column` of the full row `row`, and writing them at
    // `out` (returns where they end).
    static std::size_t valueWords(const RowFormat &format, const std::uint64_t *row, int column);
    static std::uint64_t *writeValue(const RowFormat &format, const std::uint64_t *row, int column,
                                     std::uint64_t *out);
};

} // namespace vesk
