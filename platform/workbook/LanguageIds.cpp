/*
 * Maps a Windows language id, as a number format code tags it, to a QLocale in two passes. The
 * first pass matches the id's low 16 bits exactly against the ids whose country changes the month
 * and day names, and gives a language with a territory. The second pass matches only the primary
 * language in the low ten bits, and gives a locale with a language alone. Both tables are fixed
 * constexpr arrays searched linearly, and no id appears twice within either table.
 */
#include "platform/workbook/LanguageIds.h"

#include <array>
#include <utility>

namespace vesk::workbook {

namespace {

struct Entry
{
    std::uint16_t id;
    QLocale::Language language;
    QLocale::Territory territory;
};

// Ids whose country changes the names (Austrian "Jänner", Brazilian Portuguese, traditional
// Chinese) come first; the rest is matched by the primary language (the low ten bits).
constexpr std::array<Entry, 8> countryIds{{
    {0x0C07, QLocale::German, QLocale::Austria},
    {0x0416, QLocale::Portuguese, QLocale::Brazil},
    {0x0816, QLocale::Portuguese, QLocale::Portugal},
    {0x0404, QLocale::Chinese, QLocale::Taiwan},
    {0x0C04, QLocale::Chinese, QLocale::HongKong},
    {0x0804, QLocale::Chinese, QLocale::China},
    {0x0809, QLocale::English, QLocale::UnitedKingdom},
    {0x0C0C, QLocale::French, QLocale::Canada},
}};

// Holds primary language codes only. A code that is not listed here, 0x28 for instance, gives no
// locale at all.
constexpr std::array<std::pair<std::uint16_t, QLocale::Language>, 52> primaryLanguages{{
    {0x01, QLocale::Arabic},     {0x02, QLocale::Bulgarian},  {0x03, QLocale::Catalan},
    {0x04, QLocale::Chinese},    {0x05, QLocale::Czech},      {0x06, QLocale::Danish},
    {0x07, QLocale::German},     {0x08, QLocale::Greek},      {0x09, QLocale::English},
    {0x0A, QLocale::Spanish},    {0x0B, QLocale::Finnish},    {0x0C, QLocale::French},
    {0x0D, QLocale::Hebrew},     {0x0E, QLocale::Hungarian},  {0x0F, QLocale::Icelandic},
    {0x10, QLocale::Italian},    {0x11, QLocale::Japanese},   {0x12, QLocale::Korean},
    {0x13, QLocale::Dutch},      {0x14, QLocale::NorwegianBokmal}, {0x15, QLocale::Polish},
    {0x16, QLocale::Portuguese}, {0x17, QLocale::Romansh},    {0x18, QLocale::Romanian},
    {0x19, QLocale::Russian},    {0x1A, QLocale::Croatian},   {0x1B, QLocale::Slovak},
    {0x1C, QLocale::Albanian},   {0x1D, QLocale::Swedish},    {0x1E, QLocale::Thai},
    {0x1F, QLocale::Turkish},    {0x20, QLocale::Urdu},       {0x21, QLocale::Indonesian},
    {0x22, QLocale::Ukrainian},  {0x23, QLocale::Belarusian}, {0x24, QLocale::Slovenian},
    {0x25, QLocale::Estonian},   {0x26, QLocale::Latvian},    {0x27, QLocale::Lithuanian},
    {0x29, QLocale::Persian},    {0x2A, QLocale::Vietnamese}, {0x2B, QLocale::Armenian},
    {0x2D, QLocale::Basque},     {0x2F, QLocale::Macedonian}, {0x36, QLocale::Afrikaans},
    {0x37, QLocale::Georgian},   {0x38, QLocale::Faroese},    {0x39, QLocale::Hindi},
    {0x3E, QLocale::Malay},      {0x3F, QLocale::Kazakh},     {0x52, QLocale::Welsh},
    {0x56, QLocale::Galician},
}};

} // namespace

std::optional<QLocale> localeForLanguageId(std::uint32_t id)
{
    // Only the low 16 bits form the id, and anything set above them is ignored, so 0x10407 is read
    // as 0x0407.
    const auto language = static_cast<std::uint16_t>(id & 0xFFFF);
    for (const Entry &entry : countryIds) {
        if (entry.id == language)
            return QLocale(entry.language, entry.territory);
    }
    // 0x0407 finds no country entry and falls through to here: 0x0407 & 0x3FF is 0x07, which is
    // German. 0x0C07 never reaches this point, because it already matched Austria above.
    const auto primary = static_cast<std::uint16_t>(language & 0x3FF);
    for (const auto &[code, lang] : primaryLanguages) {
        if (code == primary)
            return QLocale(lang);
    }
    // An unknown primary language gives no locale, not a default one.
    return std::nullopt;
}

} // namespace vesk::workbook
