#pragma once

#include <QString>

namespace vesk {

// The text with the letters a to z upper-cased and every other character left as it is, the
// way column letters, row texts and definition columns are upper-cased before use.
QString upperCaseLetters(QString text);

} // namespace vesk
