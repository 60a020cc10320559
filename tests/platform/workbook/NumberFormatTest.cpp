/*
 * Checks NumberFormat, which turns a number or a text into the string a spreadsheet format code
 * shows, and checks builtinFormatCode. Each test passes codes and values through expectCases or
 * through a loop of its own, which builds a NumberFormat from the code and calls format or
 * formatText with a FormatContext. As the expectations show, the default context uses a point for
 * decimals, a comma for thousands, English names and the 1900 date system. Other tests pass a
 * German context or set date1904.
 */
#include "platform/workbook/BuiltinFormats.h"
#include "platform/workbook/NumberFormat.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <limits>

namespace vesk::workbook {
namespace {

// One value, one format code and the exact text the code must show for that value.
struct Case
{
    double value;
    const char *code;
    const char *expected;
};

// A fresh NumberFormat is built for every case, so no case depends on another. The trace names the
// code and the value of a failing case.
void expectCases(std::initializer_list<Case> cases, const FormatContext &context = {})
{
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " with " << c.value);
        EXPECT_EQ(NumberFormat(QString::fromUtf8(c.code)).format(c.value, context).toStdString(),
                  c.expected);
    }
}

TEST(NumberFormatTest, GeneralFitsElevenCharactersThenTurnsScientific)
{
    // General shows at most eleven characters, the minus sign not counted: -2/3 gives
    // -0.666666667, twelve characters with the sign. 12345678.912 has eight integer digits and a
    // point, which leaves room for two decimals. 99999999999.7 rounds to twelve digits and so
    // turns scientific, with at most six significant digits. An empty code acts as General.
    expectCases({
        {0.0, "General", "0"},
        {-0.0, "General", "0"},
        {1234.5678, "General", "1234.5678"},
        {123456789.0, "General", "123456789"},
        {12345678901.0, "General", "12345678901"},
        {123456789012.0, "General", "1.23457E+11"},
        {-12345678901.0, "General", "-12345678901"},
        {1.0 / 3.0, "General", "0.333333333"},
        {-2.0 / 3.0, "General", "-0.666666667"},
        {123.456789012345, "General", "123.456789"},
        {0.1 + 0.2, "General", "0.3"},
        {0.000123, "General", "0.000123"},
        {0.0001, "General", "0.0001"},
        {0.00001, "General", "0.00001"},
        {1.23456789e-5, "General", "1.23457E-05"},
        {1e20, "General", "1E+20"},
        {-1.5e-10, "General", "-1.5E-10"},
        {9.9999999e-300, "General", "1E-299"},
        {1e100, "General", "1E+100"},
        {99999999999.7, "General", "1E+11"},
        {49.9, "", "49.9"},
        {1234567.891, "General", "1234567.891"},
        {12345678.912, "General", "12345678.91"},
        {99999999999.0, "General", "99999999999"},
        {0.00012345678, "General", "0.000123457"},
    });
}

TEST(NumberFormatTest, FixedDecimalsThousandsAndPercent)
{
    // A '0' pads with zeros and a '#' drops them, so 0.4 under # shows nothing, while '?' pads
    // with blanks. Each comma after the last digit divides by a thousand: 1234567 under #, is
    // 1234.567, shown as 1235. Each '%' multiplies by a hundred, so 0%% shows 0.5 as 5000. Digits
    // beyond the placeholders go to the leftmost group: 1234567 under 00-000 shows as 1234-567.
    expectCases({
        {3.14159, "0.00", "3.14"},
        {1.005, "0.00", "1.01"},        // rounded on the decimal digits, as a spreadsheet does
        {2.5, "0", "3"},
        {0.5, "#", "1"},
        {0.4, "#", ""},
        {0.5, "#.##", ".5"},
        {1.0, "0.#", "1."},
        {1.5, "0.0#", "1.5"},
        {1.25, "0.0#", "1.25"},
        {1.5, ".00", "1.50"},
        {-0.001, "0.00", "-0.00"},
        {5.0, "000", "005"},
        {1.5, "??.??", " 1.5 "},
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {123.0, "#,##0", "123"},
        {0.0, "#,##0", "0"},
        {5.0, "0,000", "0,005"},
        {1234567.0, "#,", "1235"},
        {1234567.0, "0.0,,", "1.2"},
        {1234567.0, "#,##0,", "1,235"},
        {0.256, "0%", "26%"},
        {0.12345, "0.00%", "12.35%"},
        {0.5, "0%%", "5000%%"},
        {0.5, "General%", "50%"},
        {-0.29, "General\" \"%", "-29 %"},
        {1e20, "0", "100000000000000000000"},
        {5551234567.0, "(###) ###-####", "(555) 123-4567"},
        {12345.0, "00-000", "12-345"},
        {1234567.0, "00-000", "1234-567"},
    });
}

// Codes of '0' placeholders alone take a shorter road than codes with '#'; a leading '#'
// changes nothing shown, so both must agree.
TEST(NumberFormatTest, ZeroPlaceholderCodesShowAsWithALeadingHash)
{
    // The German context is included because it changes the separators that both kinds of code
    // must place.
    const FormatContext contexts[] = {
        FormatContext{},
        FormatContext::fromLocale(QLocale(QLocale::German, QLocale::Germany), false),
    };
    const char *codes[] = {"0", "0.00", "000.0", ".00", "0.", "00.000;(00.000)"};
    // The values sit at rounding edges (0.005, 1.005, 999.995) or are very large, very small or
    // negative.
    const double values[] = {0.0, 0.004, 0.005, 1.005, 12.5, 999.995, -3.25, 1e20, 1.23456789012345e-7, 123456.7};
    for (const FormatContext &context : contexts) {
        for (const char *code : codes) {
            const NumberFormat plain(QString::fromUtf8(code));
            const NumberFormat hashed(QLatin1Char('#') + QString::fromUtf8(code));
            for (const double value : values) {
                SCOPED_TRACE(testing::Message() << code << " with " << value);
                EXPECT_EQ(plain.format(value, context), hashed.format(value, context));
            }
        }
    }
    // An empty section shows nothing: 0;0; has an empty zero section and 0; has an empty negative
    // section.
    expectCases({{0.0, "0;0;", ""}, {-2.0, "0;", ""}});
}

TEST(NumberFormatTest, Scientific)
{
    // A '+' after E always shows the exponent's sign, while a '-' shows it only when the exponent
    // is negative. With several integer placeholders the exponent is a multiple of their count.
    // Under ##0.0E+0, 12345 is 12.345E+3, rounded to 12.3E+3. 00.0E+00 keeps exponents even, so
    // 45351.573 is 4.5E+04, padded to 04.5E+04. Under 000E-0, 10 shows as 010E0.
    expectCases({
        {12345.678, "0.00E+00", "1.23E+04"},
        {0.000123, "0.00E+00", "1.23E-04"},
        {0.0, "0.00E+00", "0.00E+00"},
        {9.999, "0.00E+00", "1.00E+01"},
        {12345.678, "0.00E-00", "1.23E04"},
        {1.5e100, "0.0E+0", "1.5E+100"},
        {12345.0, "##0.0E+0", "12.3E+3"},
        {0.00012345, "##0.0E+0", "123.5E-6"},
        {1234.5, "00.0E+00", "12.3E+02"},
        {1.0, "00.0E+00", "01.0E+00"},      // exponents in steps of the integer placeholders
        {45351.573, "00.0E+00", "04.5E+04"},
        {10.0, "000E-0", "010E0"},
        {-1234.5, "E+0", "-1234.5"},         // no mantissa: General
        {1234.5, "0.0E+0,", "1.2E+3"},      // no thousands scaling after an exponent
    });
}

TEST(NumberFormatTest, Fractions)
{
    expectCases({
        {1.25, "# ?/?", "1 1/4"},
        {0.5, "# ?/?", " 1/2"},
        {3.14159, "# ?\?/??", "3 14/99"},
        {2.0, "# ?/?", "2    "},
        {0.0, "# ?/?", "0    "},
        {0.99, "# ?/?", "1    "},
        {2.5, "?/?", "5/2"},
        {0.3, "# ?/8", " 2/8"},
        {1.3, "# ?\?/100", "1 30/100"},
        {0.333, "0/000", "332/997"},
        {1e-9, "# ?/?", "0    "},
        {1000.1, "#,### ?/10", "1,000 1/10"},
        {0.0, "# ?/10", "0     "},
        {0.123251512342345, "# ?\?/?????????", " 480894/3901729  "},
        {0.123251512342345, "\"s\"?\?/?????????\"e\"", "s480894/3901729  e"},
        {0.5, "0/000", "1/002"},            // zeros go before a denominator, not after it
        {0.5, "# 00/00", " 01/02"},
        {0.25, "?/??", "1/4 "},
        {1e21, "?/?", "1000000000000000000000/1"},
        {1e21, "?/8", "8000000000000000000000/8"},
        {-1e16, "# ?/?", "-10000000000000000    "},
        {1.0, "0.00 ?/?", "1"},             // decimals and a fraction: General
        {-1234.5, "#.# ?/?", "-1234.5"},
    });
}

TEST(NumberFormatTest, DatesAndTimesIn1900System)
{
    // In the 1900 system, serial 45351 is 2024-02-29, and the time of day is the fraction of 86400
    // seconds.
    const double leapDay2024 = 45351.0; // 2024-02-29
    const double moment = leapDay2024 + (13 * 3600 + 45 * 60 + 30) / 86400.0;
    // Elapsed codes in brackets do not wrap, so 1.5 days is 36 hours under [h] and 2160 minutes
    // under [mm]. An mm after h or before ss means minutes, so mmss.0 shows 0.25 of a second as
    // 0000.3. Serials below 0 or above 2958465 show as # signs.
    expectCases({
        {leapDay2024, "yyyy-mm-dd", "2024-02-29"},
        {leapDay2024, "d-mmm-yy", "29-Feb-24"},
        {leapDay2024, "dddd d mmmm yyyy", "Thursday 29 February 2024"},
        {leapDay2024, "ddd mmmmm", "Thu F"},
        {leapDay2024, "m/d/yyyy", "2/29/2024"},
        {leapDay2024, "dd.mm.yyyy", "29.02.2024"},
        {leapDay2024, "mmm d, yyyy", "Feb 29, 2024"},
        {moment, "h:mm:ss", "13:45:30"},
        {moment, "h:mm AM/PM", "1:45 PM"},
        {moment, "hh:mm a/p", "01:45 p"},
        {leapDay2024, "h AM/PM", "12 AM"},
        {moment, "yyyy-mm-dd hh:mm", "2024-02-29 13:45"},
        {moment, "mm:ss", "45:30"},
        {1.5, "[h]:mm", "36:00"},
        {1.5, "[mm]", "2160"},
        {0.5 + 0.25 / 86400, "hh:mm:ss.00", "12:00:00.25"},
        {0.5 + 0.25 / 86400, "mmss.0", "0000.3"},
        {0.99999999, "h:mm:ss", "0:00:00"},     // rounds to the next day's midnight
        {0.0, "yyyy-mm-dd", "1900-01-00"},
        {1.0, "yyyy-mm-dd dddd", "1900-01-01 Sunday"},
        {59.0, "yyyy-mm-dd", "1900-02-28"},
        {60.0, "yyyy-mm-dd", "1900-02-29"},    // the day the 1900 system keeps that never was
        {61.0, "yyyy-mm-dd dddd", "1900-03-01 Thursday"},
        {2958465.0, "yyyy-mm-dd", "9999-12-31"},
        {2958466.0, "yyyy-mm-dd", "########"},
        {-1.0, "yyyy-mm-dd", "########"},
        {-1.0, "yyyy-mm-dd;[h]:mm", "########"},
    });
}

TEST(NumberFormatTest, DatesIn1904System)
{
    // In the 1904 system serial 0 is 1904-01-01, so 2024-02-29 is 43889, which is 1462 less than
    // in the 1900 system.
    FormatContext context;
    context.date1904 = true;
    expectCases({
        {0.0, "yyyy-mm-dd dddd", "1904-01-01 Friday"},
        {1.0, "yyyy-mm-dd", "1904-01-02"},
        {43889.0, "yyyy-mm-dd", "2024-02-29"},
        {-0.5, "[h]:mm", "-12:00"},       // negative times show with their sign here
        {-1.5, "h:mm:ss", "-12:00:00"},
    }, context);
}

TEST(NumberFormatTest, SectionsLiteralsAndEscapes)
{
    // The four sections are for positive, negative, zero and text values. The negative section
    // writes its own minus sign, so the value's sign is not added again.
    const char *sections = "#,##0.00;[Red]-#,##0.00;\"zero\";@";
    expectCases({
        {1234.5, sections, "1,234.50"},
        {-1234.5, sections, "-1,234.50"},
        {0.0, sections, "zero"},
        {-5.0, "0;(0)", "(5)"},
        {0.0, "0;(0)", "0"},
        {-5.0, "0;;", ""},
        {0.0, "0;-0;", ""},
        {-5.0, "\"$\"0", "-$5"},
        {-5.0, "[Blue][<0]0.0", "5.0"},
        {47.25, "0.0\" wt%\"", "47.3 wt%"},
        {12.0, "0\\ \\p\\p\\m", "12 ppm"},
        {1234.5, "_(* #,##0.00_);_(* \\(#,##0.00\\);_(* \"-\"??_);_(@_)", " 1,234.50 "},
        {-1234.5, "_(* #,##0.00_);_(* \\(#,##0.00\\);_(* \"-\"??_);_(@_)", " (1,234.50)"},
        {0.0, "_(* #,##0.00_);_(* \\(#,##0.00\\);_(* \"-\"??_);_(@_)", " -   "},
        {1234.5, "[$€-407]#,##0.00", "€1,234.50"},
        {1234.5, "[$-409]0.0", "1234.5"},
        {12.5, "General\" kg\"", "12.5 kg"},
        {-12.5, "\"Total \"General", "-Total 12.5"},
        {42.5, "@", "42.5"},
        {7.0, "\"fixed\"", "fixed"},
        {std::numeric_limits<double>::infinity(), "0.00", "#NUM!"},
    });
}

// A condition picks the section; a negative value keeps its sign unless the second section
// is the one for negative values.
TEST(NumberFormatTest, ConditionsChooseTheSection)
{
    // 1500000 meets [>=1000000], and the two commas divide it by a million, giving 1.5M. 1500
    // fails that condition, meets [>=1000] and shows 1.5K. 15 takes the last section. A value that
    // matches no section falls back to General. A number in a condition may have an exponent: 12.5
    // is below 1.5e1, so it takes the second section.
    expectCases({
        {0.005, "[<0.01]\"<0.01\";0.00", "<0.01"},
        {0.5, "[<0.01]\"<0.01\";0.00", "0.50"},
        {1234.567, "[<0.01]\"<0.01\";0.00", "1234.57"},
        {1234.567, "[>=1000]#,##0;0.00", "1,235"},
        {5.0, "[>=1000]#,##0;0.00", "5.00"},
        {-1234.567, "[>=1000]#,##0;0.00", "-1234.57"},
        {-1234.567, "[<1]0.000;0.0", "-1234.567"},
        {0.5, "[<1]0.000;0.0", "0.500"},
        {1234.567, "[<1]0.000;0.0", "1234.6"},
        {1500000.0, "[>=1000000]0.0,,\"M\";[>=1000]0.0,\"K\";0", "1.5M"},
        {1500.0, "[>=1000000]0.0,,\"M\";[>=1000]0.0,\"K\";0", "1.5K"},
        {15.0, "[>=1000000]0.0,,\"M\";[>=1000]0.0,\"K\";0", "15"},
        {-5.0, "[>=0]0.00;[<0](0.00)", "(5.00)"},
        {-5.0, "[Red][<=-1]0.0;[Blue][>=1]0.0;0.00", "5.0"},
        {-0.5, "[Red][<=-1]0.0;[Blue][>=1]0.0;0.00", "-0.50"},
        {-2.0, "[>=-1]0;0", "2"},              // the rest after [>=-1] is negative only
        {-2.0, "[>=1]0;0", "-2"},
        {-12.3, "[=0]?;#,##0.00", "-12.30"},
        {-25.0, "[Red][<=-25]General;[Blue][>=25]General;[Green]General;[Yellow]General", "25"},
        {-5.0, "[<0]\"neg\";[>0]\"pos\";\"zero\"", "neg"},
        {-1234.5, "[>100]\"big\";[<-100]\"small\";0.0", "small"},
        {-1.0, "[>100]\"big\";[<-100]\"small\";0.0", "-1.0"},
        {-5.0, "[<=0]0.0", "5.0"},
        {0.25, "[Red][<=-1]0.0;[Blue][>=1]0.0;0.00", "0.25"},
        {5.0, "[=5]\"five\";0", "five"},
        {6.0, "[<>5]0.0;\"five\"", "6.0"},
        {5.0, "[>10]0.0", "5"},              // no section for the value: General
        {12.5, "[>=1.5e1]0;0.0", "12.5"},
    });
}

// A last section with '@' shows texts only; numbers use the sections before it.
TEST(NumberFormatTest, ATextSectionNeverShowsANumber)
{
    // Numbers skip the '@' section. A negative value under 0.00;@ uses the first section and keeps
    // its sign, and a negative date still shows # signs.
    expectCases({
        {-1234.567, "0.00;@", "-1234.57"},
        {1234.567, "0.00;@", "1234.57"},
        {-1234.567, "General;@", "-1234.567"},
        {-1234.567, "0%;@", "-123457%"},
        {-1.0, "yyyy-mm-dd;@", "########"},
        {45351.0, "yyyy-mm-dd;@", "2024-02-29"},
        {-5.0, "0;(0);@", "(5)"},
        {0.0, "0.0;(0.0);@", "0.0"},
    });
    // formatText with the same code uses the '@' section.
    EXPECT_EQ(NumberFormat(QStringLiteral("0.00;@")).formatText(QStringLiteral("n.d.")), QStringLiteral("n.d."));
}

// Language tags give month and day names in that language; F800 and F400 stand for the long
// date and time of the user's settings; currency tags show their symbol.
TEST(NumberFormatTest, LanguageAndCurrencyTags)
{
    const double moment = 45351.0 + (13 * 3600 + 45 * 60 + 30) / 86400.0; // 2024-02-29 13:45:30
    // Month and day names come from the tag's language, while separators follow the context. A tag
    // with extra high digits, such as 1010407, gives the same German names as 407. 45292 is
    // 2024-01-01, 59 days before the leap day, so the C07 tag shows its January name. Tags like
    // de-DE work like the numeric ones. A currency tag shows its symbol where the tag stands,
    // followed by any literal after it.
    expectCases({
        {moment, "[$-407]dddd, d. mmmm yyyy", "Donnerstag, 29. Februar 2024"},
        {moment, "[$-40C]dddd d mmmm yyyy", "jeudi 29 f\u00e9vrier 2024"},
        {moment, "[$-410]mmmm", "febbraio"},
        {moment, "[$-C07]mmmm", "Februar"},
        {45292.0, "[$-C07]mmmm", "J\u00e4nner"},
        {moment, "[$-407]mmmmm", "F"},
        {moment, "[$-409]dddd mmmm", "Thursday February"},
        {moment, "[$-1010407]dddd", "Donnerstag"},
        {moment, "[$-7F]dddd mmmm", "Thursday February"}, // an id without a language
        {moment, "[$-de-DE]dddd mmmm", "Donnerstag Februar"},
        {moment, "[$-fr-FR]mmmm yyyy", "f\u00e9vrier 2024"},
        {1234.5, "[$\u20ac-2] #,##0.00", "\u20ac 1,234.50"},
        {1234.5, "[$$-409]#,##0.00", "$1,234.50"},
        {1234.5, "[$USD] 0.0", "USD 1234.5"},
    });
    const FormatContext english = FormatContext::fromLocale(QLocale(QLocale::English, QLocale::UnitedStates), false);
    const FormatContext german = FormatContext::fromLocale(QLocale(QLocale::German, QLocale::Germany), false);
    // The F800, F400, x-sysdate and x-systime tags take the long date or time from the context and
    // not from the code after them. That is why the German context shows 13:45:30 even though the
    // code asks for AM/PM.
    const struct
    {
        // A reference, so each entry uses one of the two contexts built above, which outlive the
        // array.
        const FormatContext &context;
        const char *code;
        const char *expected;
    } system[] = {
        {english, "[$-F800]dddd\\,\\ mmmm\\ dd\\,\\ yyyy", "Thursday, February 29, 2024"},
        {english, "[$-F400]h:mm:ss\\ AM/PM", "1:45:30 PM"},
        {german, "[$-F800]dddd\\,\\ mmmm\\ dd\\,\\ yyyy", "Donnerstag, 29. Februar 2024"},
        {german, "[$-F400]h:mm:ss\\ AM/PM", "13:45:30"},
        {german, "[$-x-sysdate]dddd, mmmm dd, yyyy", "Donnerstag, 29. Februar 2024"},
        {german, "[$-x-systime]h:mm:ss AM/PM", "13:45:30"},
        {english, "[$-x-sysdate]dddd, mmmm dd, yyyy", "Thursday, February 29, 2024"},
    };
    for (const auto &c : system) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(NumberFormat(QString::fromUtf8(c.code)).format(moment, c.context).toStdString(), c.expected);
    }
}

TEST(NumberFormatTest, TextUsesTheTextSectionOrShowsAsItIs)
{
    // Codes without a text section show the text unchanged, even number codes such as 0.00, while
    // an empty fourth section shows nothing.
    const struct
    {
        const char *code;
        const char *expected;
    } cases[] = {
        {"@", "00123"},
        {"General", "00123"},
        {"0.00", "00123"},
        {"\"[\"@\"]\"", "[00123]"},
        {"0;-0;0;\"text: \"@", "text: 00123"},
        {"0;-0;0;", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(NumberFormat(QString::fromUtf8(c.code)).formatText(QStringLiteral("00123")).toStdString(),
                  c.expected);
    }
}

TEST(NumberFormatTest, SeparatorsFollowTheLocale)
{
    // In the German context the point groups thousands and the comma marks decimals, also in
    // scientific notation, in percentages and in fractions of a second.
    const FormatContext german = FormatContext::fromLocale(QLocale(QLocale::German, QLocale::Germany), false);
    expectCases({
        {1234567.891, "#,##0.00", "1.234.567,89"},
        {0.5, "General", "0,5"},
        {123456789012.0, "General", "1,23457E+11"},
        {12345.678, "0.00E+00", "1,23E+04"},
        {0.12345, "0.0%", "12,3%"},
        {0.5 + 0.25 / 86400, "hh:mm:ss.00", "12:00:00,25"},
    }, german);
}

TEST(NumberFormatTest, BuiltinIdsGiveTheirCodes)
{
    // Ids that have no built-in code, such as 30, 50 and -1, give General.
    EXPECT_EQ(builtinFormatCode(0), QStringLiteral("General"));
    EXPECT_EQ(builtinFormatCode(2), QStringLiteral("0.00"));
    EXPECT_EQ(builtinFormatCode(10), QStringLiteral("0.00%"));
    EXPECT_EQ(builtinFormatCode(49), QStringLiteral("@"));
    EXPECT_EQ(builtinFormatCode(30), QStringLiteral("General"));
    EXPECT_EQ(builtinFormatCode(50), QStringLiteral("General"));
    EXPECT_EQ(builtinFormatCode(-1), QStringLiteral("General"));
    // Every built-in code shows a plain value without falling back to its own text.
    const struct
    {
        int id;
        double value;
        const char *expected;
    } shown[] = {
        {3, 1234.0, "1,234"},       {9, 0.5, "50%"},          {11, 1234.0, "1.23E+03"},
        {12, 0.5, " 1/2"},          {14, 45351.0, "2/29/2024"}, {18, 0.75, "6:00 PM"},
        {22, 45351.5, "2/29/2024 12:00"}, {37, -1234.0, "(1,234)"}, {46, 1.25, "30:00:00"},
        {47, 0.5 + 0.25 / 86400, "00:00.3"}, {48, 12345.0, "12.3E+3"}, {39, 1234.5, "1,234.50 "},
    };
    for (const auto &c : shown) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(NumberFormat(builtinFormatCode(c.id)).format(c.value, {}).toStdString(), c.expected);
    }
}

} // namespace
} // namespace vesk::workbook
