#include <db/database_error.h>
#include <db/display_format.h>

#include <gtest/gtest.h>
#include <qt_printers.h>

using namespace zavro::db;

TEST(DisplayFormat, NumbersShowWithTheUsersSeparators) {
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
    EXPECT_EQ(parseNumber("3.5"), 3.5);
    EXPECT_EQ(parseNumber("-0,01"), -0.01);
    EXPECT_FALSE(parseNumber("doze"));
    EXPECT_FALSE(parseNumber("   "));
    EXPECT_EQ(parseDate("31/12/2024"), QDateTime(QDate(2024, 12, 31), QTime(0, 0)));
    EXPECT_EQ(parseDate("01/02/2024 13:45:10"), QDateTime(QDate(2024, 2, 1), QTime(13, 45, 10)));
    EXPECT_FALSE(parseDate("31/02/2024"));
    EXPECT_EQ(formatDateTime(QDateTime(QDate(2024, 2, 1), QTime(0, 0))), "01/02/2024");
    EXPECT_EQ(formatDateTime(QDateTime(QDate(2024, 2, 1), QTime(8, 5))), "01/02/2024 08:05:00");
}

TEST(DisplayFormat, CommaDecimalTextIsANumberOrNull) {
    EXPECT_EQ(commaDecimalValue("12,5"), Value(12.5));
    EXPECT_EQ(commaDecimalValue(" -0,25 "), Value(-0.25));
    EXPECT_EQ(commaDecimalValue("7"), Value(7));
    EXPECT_TRUE(commaDecimalValue("  ").isNull());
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
