/*
 * Reads and writes the program's settings file, driven by one table of text settings: each row
 * gives section, key, the VeskSettings member it fills, and a default. GetIniFile and SetIniFile
 * both rebuild the folder and file names from the user's generic configuration location first, so
 * the path never comes from the file. Reading also hands the style to chosenStyle and parses
 * DefaultMinimum as a dot decimal, while writing stores it through FormatDefaultMinimum with a "."
 * point.
 */
#include "mainwindow/VeskIniFile.h"

#include "platform/settings/DotDecimal.h"
#include "platform/settings/IniFile.h"

#include <QStandardPaths>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace vesk {

namespace {

// The text settings in the order in which the file holds them. A default marked
// belowSettingsFolder is a folder below the settings folder.
struct TextSetting
{
    QLatin1String section;
    QLatin1String key;
    // A pointer to member, so one loop reads or writes each field as settings.*variable.
    QString VeskSettings::*variable;
    QLatin1String defaultText;
    // When true the default is joined to the settings folder, so "Vesk/Data/" becomes the folder
    // Wendlor/Vesk/Data/ under the configuration location.
    bool belowSettingsFolder;
};

// Row order is the order of reading and of writing; a new text setting needs only a new row.
const TextSetting textSettings[] = {
    {QLatin1String("File Paths"), QLatin1String("Mineral Results Table"),
     &VeskSettings::MineralTablePath, QLatin1String("Vesk/Data/"), true},
    {QLatin1String("File Paths"), QLatin1String("Data spreadsheets"),
     &VeskSettings::DataSheetPath, QLatin1String("Vesk/Data/"), true},
    {QLatin1String("File Paths"), QLatin1String("Internal files"),
     &VeskSettings::InternalFilesPath, QLatin1String("Vesk/Data/"), true},
    {QLatin1String("File Paths"), QLatin1String("Spreadsheet template path"),
     &VeskSettings::TemplatePath, QLatin1String("Vesk/Templates/"), true},
    {QLatin1String("File Paths"), QLatin1String("Spreadsheet export path"),
     &VeskSettings::ExportPath, QLatin1String("Vesk/Exports/"), true},
    {QLatin1String("Styles"), QLatin1String("Chosen style"),
     &VeskSettings::StyleName, QLatin1String("Windows"), false},
    {QLatin1String("ColumnDefinitions"), QLatin1String("PositionColStr"),
     &VeskSettings::PositionColStr, QLatin1String("B"), false},
    {QLatin1String("ColumnDefinitions"), QLatin1String("RequiredColStr"),
     &VeskSettings::RequiredColStr, QLatin1String("C"), false},
    {QLatin1String("ColumnDefinitions"), QLatin1String("EnteredColStr"),
     &VeskSettings::EnteredColStr, QLatin1String("C"), false},
    {QLatin1String("ColumnDefinitions"), QLatin1String("ColumnColStr"),
     &VeskSettings::ColumnColStr, QLatin1String("D"), false},
    {QLatin1String("ColumnDefinitions"), QLatin1String("FactorColStr"),
     &VeskSettings::FactorColStr, QLatin1String("A"), false},
};

const QLatin1String defaultsSection("Defaults");
const QLatin1String defaultMinimumKey("DefaultMinimum");
// The text default covers a missing key; the numeric fallback below covers text that does not
// parse.
const QLatin1String defaultMinimumText("1.0e-3");
constexpr double fallbackDefaultMinimum = 0.001;
const QLatin1String fallbackStyleName("Windows");

void BuildSettingsFileNames(VeskSettings &settings)
{
    // A slash is added only when the location lacks one, so the folder joins cleanly.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    settings.SettingsFolder = folder + QLatin1String("Wendlor/");
    settings.SettingsFile = settings.SettingsFolder + QLatin1String("Vesk.ini");
}

} // namespace

void GetIniFile(VeskSettings &settings, QString &chosenStyle)
{
    BuildSettingsFileNames(settings);
    const IniFile ini(settings.SettingsFile);
    for (const TextSetting &setting : textSettings) {
        const QString defaultValue = setting.belowSettingsFolder
            ? settings.SettingsFolder + setting.defaultText
            : QString(setting.defaultText);
        settings.*setting.variable = ini.readString(setting.section, setting.key, defaultValue);
    }
    // A key that is present but empty still gives the fallback style, so StyleName is never empty
    // after reading.
    if (settings.StyleName.isEmpty())
        settings.StyleName = fallbackStyleName;
    chosenStyle = settings.StyleName;
    settings.DefaultMinimum =
        parseDotDecimal(ini.readString(defaultsSection, defaultMinimumKey, defaultMinimumText))
            .value_or(fallbackDefaultMinimum);
}

void SetIniFile(VeskSettings &settings)
{
    BuildSettingsFileNames(settings);
    IniFile ini(settings.SettingsFile);
    for (const TextSetting &setting : textSettings)
        ini.writeString(setting.section, setting.key, settings.*setting.variable);
    ini.writeString(defaultsSection, defaultMinimumKey,
                    FormatDefaultMinimum(settings.DefaultMinimum));
    ini.save();
}

QString FormatDefaultMinimum(double value)
{
    // Zero is special-cased: the digit shift below would turn it into "000.0000e-02".
    if (value == 0.0)
        return QStringLiteral("0.0000e00");
    // Seven significant digits in scientific form ("d.dddddde-XX"); moving the point two places
    // right gives the three digits before it, rounding already done by to_chars.
    char buffer[40];
    // The absolute value is written, with the sign added later; precision 6 gives one digit, the
    // point and six digits, e.g. 0.001 as "1.000000e-03".
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                       std::chars_format::scientific, 6);
    const std::string text(buffer, written.ptr);
    // Infinity and NaN have no digits to shift and come back as to_chars wrote the absolute value.
    if (!std::isfinite(value))
        return QString::fromLatin1(text);
    const std::string digits = text.substr(0, 1) + text.substr(2, 6);
    const char *exponentText = text.data() + text.find('e') + 1;
    if (*exponentText == '+')
        ++exponentText;
    int exponent = 0;
    std::from_chars(exponentText, text.data() + text.size(), exponent);
    // Moving the point two places right lowers the exponent by two: -3 becomes -5.
    exponent -= 2;
    std::string exponentDigits = std::to_string(std::abs(exponent));
    // Pads the exponent to two digits, so 5 becomes 05; an exponent of 300 stays three digits
    // long.
    if (exponentDigits.size() < 2)
        exponentDigits.insert(0, 1, '0');
    // Built by appending: GCC 12 at -O3 takes a literal put in front of a string for an
    // overlapping copy (-Wrestrict).
    std::string result;
    if (value < 0)
        result += '-';
    result.append(digits, 0, 3);
    result += '.';
    result.append(digits, 3);
    result += 'e';
    // Only a negative exponent takes a sign: 12345.6 becomes digits 1234560 with exponent 2,
    // giving "123.4560e02".
    if (exponent < 0)
        result += '-';
    result += exponentDigits;
    return QString::fromLatin1(result);
}

} // namespace vesk
