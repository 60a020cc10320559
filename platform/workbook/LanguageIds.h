#pragma once

#include <QLocale>

#include <cstdint>
#include <optional>

namespace vesk::workbook {

// The language of a Windows language id as format codes carry it ("[$-407]" is German,
// "[$-40C]" French); nothing for an id this table does not know. Only the language and, where
// the names differ, the country count: they decide the month and day names.
std::optional<QLocale> localeForLanguageId(std::uint32_t id);

} // namespace vesk::workbook
