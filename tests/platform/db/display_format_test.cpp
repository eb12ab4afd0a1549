/*
 * Checks how numbers and dates become the text a user sees and how typed text is read back, with
 * comma decimals, dot thousands and day-first dates as the default settings. Most tests walk a
 * table that pairs an input with its exact result, while dates under a pattern are compared with
 * what QDateTime::toString gives for the same pattern. The text of a Value that holds a date, the
 * stricter reading of comma-decimal text and decimal rounding are pinned as well.
 */
#include <db/database_error.h>
#include <db/display_format.h>

#include <gtest/gtest.h>
#include <qt_printers.h>

using namespace zavro::db;

TEST(DisplayFormat, NumbersShowWithTheUsersSeparators) {
    // Formats use ',' for thousands and '.' for decimals whatever the output shows. '0' forces a
    // digit and '#' drops it, so 0.25 under "#.##" gives ",25" and 7 gives "7" with no separator.
    // Sections split by ';' serve positive, negative and zero, and the negative one gets the
    // number without its sign: -5 gives "(5,0)".
    const struct {
        double number;
        const char* format;
        const char* shown;
    } cases[] = {
        {1234567.891, "##,###,##0.00", "1.234.567,89"},
        {0.5, "##,###,##0.00", "0,50"},
        {-1234.5, "##,###,##0.00", "-1.234,50"},
        {12.3456, "##,###,##0.000", "12,346"},
        {18, "##0.00", "18,00"},
        {0, "##0.00", "0,00"},
        {7, "#.##", "7"},
        {0.25, "#.##", ",25"},
        {1234, "0", "1234"},
        {-5, "0.0;(0.0)", "(5,0)"},
        {0, "0.0;(0.0);'zero'", "zero"},
        {1.5, "'R$ '#,##0.00", "R$ 1,50"},
        {2.5, "", "2,5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatNumber(c.number, QString::fromUtf8(c.format)), QString::fromUtf8(c.shown)) << c.format;
}

TEST(DisplayFormat, TypedNumbersAndDatesAreRead) {
    EXPECT_EQ(parseNumber("1.234,5"), 1234.5);
    EXPECT_EQ(parseNumber("12,75"), 12.75);
    // With no comma in the text the dot is the decimal point, though in "1.234,5" it groups
    // thousands.
    EXPECT_EQ(parseNumber("3.5"), 3.5);
    EXPECT_EQ(parseNumber("-0,01"), -0.01);
    EXPECT_FALSE(parseNumber("doze"));
    EXPECT_FALSE(parseNumber("   "));
    EXPECT_EQ(parseDate("31/12/2024"), QDateTime(QDate(2024, 12, 31), QTime(0, 0)));
    EXPECT_EQ(parseDate("01/02/2024 13:45:10"), QDateTime(QDate(2024, 2, 1), QTime(13, 45, 10)));
    // A day the month lacks is refused, not rolled over into March.
    EXPECT_FALSE(parseDate("31/02/2024"));
    // Midnight drops the time altogether; any other time is shown down to the seconds.
    EXPECT_EQ(formatDateTime(QDateTime(QDate(2024, 2, 1), QTime(0, 0))), "01/02/2024");
    EXPECT_EQ(formatDateTime(QDateTime(QDate(2024, 2, 1), QTime(8, 5))), "01/02/2024 08:05:00");
}

// Dates are written by hand for the common patterns: they read as Qt writes them, for every pattern.
TEST(DisplayFormat, DatesReadAsQtWritesTheirPattern) {
    // Years 1 and 999 need zero padding, -44 a sign and 10000 a fifth digit, which a fixed
    // four-digit writer would get wrong.
    const QDate days[] = {QDate(2024, 2, 1), QDate(1, 1, 1), QDate(999, 12, 31), QDate(9999, 12, 31),
                          QDate(-44, 3, 15), QDate(10000, 1, 1)};
    const QTime times[] = {QTime(0, 0), QTime(8, 5, 9), QTime(23, 59, 59, 999)};
    const char* patterns[] = {"dd/MM/yyyy", "dd/MM/yyyy HH:mm:ss", "yyyy-MM-dd", "dd.MM.yyyy HH:mm", "MM/yyyy",
                              "HH:mm, dd/MM", "d/M/yy", "ddd dd MMM yyyy", "HH:mm 'h'", "hh:mm AP",
                              "dd/MM/yyyy HH:mm:ss.zzz", "yyyyy", "ddMMyyyy", "dd/MM/yyyy t"};
    FormatSettings isoSettings;
    isoSettings.shortDateFormat = QStringLiteral("yyyy-MM-dd");
    isoSettings.timeFormat = QStringLiteral("HH'h'mm");
    for (const QDate& day : days) {
        for (const QTime& time : times) {
            // UTC has no daylight-saving gaps, so the expected text keeps exactly this day and
            // time.
            const QDateTime wall(day, time, Qt::UTC);
            for (const char* pattern : patterns)
                EXPECT_EQ(formatWallDateTime(day, time, QString::fromLatin1(pattern)),
                          wall.toString(QString::fromLatin1(pattern)))
                    << pattern << ' ' << wall.toString(Qt::ISODateWithMs).toStdString();
            for (const FormatSettings& settings : {FormatSettings(), isoSettings}) {
                // An empty pattern falls back to the settings: the date alone at midnight, else
                // date, blank and time, such as "2024-02-01 08h05" with isoSettings.
                const QString shortDate = time == QTime(0, 0) ? settings.shortDateFormat
                                                              : settings.shortDateFormat + u' ' + settings.timeFormat;
                EXPECT_EQ(formatWallDateTime(day, time, QString(), settings), wall.toString(shortDate));
                EXPECT_EQ(formatDateTime(QDateTime(day, time), settings), QDateTime(day, time).toString(shortDate));
            }
        }
    }
    EXPECT_EQ(formatWallDateTime(QDate(), QTime(8, 0), QStringLiteral("dd/MM/yyyy")), QString());
}

TEST(ValueText, DatesReadAsTheDatabaseStoresThem) {
    // Milliseconds are cut, not rounded, so 23:59:59.999 stays on its day. The year fills four
    // characters with its sign included, hence "-044".
    const struct {
        QDate date;
        QTime time;
        const char* text;
    } cases[] = {
        {QDate(2024, 5, 1), QTime(8, 30), "2024-05-01 08:30:00"},
        {QDate(1, 1, 1), QTime(0, 0), "0001-01-01 00:00:00"},
        {QDate(999, 12, 31), QTime(23, 59, 59, 999), "0999-12-31 23:59:59"},
        {QDate(9999, 12, 31), QTime(7, 5, 3), "9999-12-31 07:05:03"},
        {QDate(-44, 3, 15), QTime(12, 0), "-044-03-15 12:00:00"},
    };
    for (const auto& c : cases) {
        const Value value(c.date, c.time);
        EXPECT_EQ(value.toString(), QString::fromLatin1(c.text));
        EXPECT_EQ(value.dateBytes(), QByteArray(c.text));
    }
    // Text that merely looks like a date has no date bytes.
    EXPECT_EQ(Value(QStringLiteral("2024-05-01")).dateBytes(), QByteArray());
}

TEST(DisplayFormat, CommaDecimalTextIsANumberOrNull) {
    EXPECT_EQ(commaDecimalValue("12,5"), Value(12.5));
    EXPECT_EQ(commaDecimalValue(" -0,25 "), Value(-0.25));
    EXPECT_EQ(commaDecimalValue("7"), Value(7));
    EXPECT_TRUE(commaDecimalValue("  ").isNull());
    // A dot is refused here, although parseNumber accepts "3.5".
    for (const char* refused : {"12.5", "1,2,3", "doze"}) {
        try {
            commaDecimalValue(refused);
            ADD_FAILURE() << refused;
        } catch (const DatabaseError& error) {
            EXPECT_EQ(error.message(), QStringLiteral("'%1' não é um valor numérico válido").arg(refused));
        }
    }
}

TEST(DisplayFormat, RoundingTakesTheNumberAsWritten) {
    // The double nearest to 2.675 lies just below it, so rounding the binary value would give
    // 2.67. The decimal digits decide instead, with halves going away from zero: 2.68 and -2.68. A
    // carry may run through the whole number, as 999.99995 gives 1000.
    const struct {
        double number;
        int places;
        double rounded;
    } cases[] = {
        {2.5 * 123.456789, 4, 308.642},  // 308.6419725, a shade below in binary
        {2.675, 2, 2.68},
        {-2.675, 2, -2.68},
        {1.00005, 4, 1.0001},
        {0.00004, 4, 0},
        {0.00005, 4, 0.0001},
        {12.3, 4, 12.3},
        {0, 4, 0},
        {999.99995, 4, 1000},
    };
    for (const auto& c : cases) EXPECT_EQ(roundDecimal(c.number, c.places), c.rounded) << c.number;
}
