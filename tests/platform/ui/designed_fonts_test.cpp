#include <ui/designed_fonts.h>

#include <gtest/gtest.h>
#include <QFont>
#include <QFontInfo>
#include <QStringList>

namespace {

// The families the forms and reports are laid out in draw in the fonts of the
// same widths (the test programs map them at start, as the module does).
TEST(DesignedFonts, EachDesignedFamilyDrawsInItsMetricCompatibleFont) {
    zavro::ui::mapDesignedFonts();  // mapped at start already: a second mapping changes nothing
    const qsizetype substitutes = QFont::substitutes(QStringLiteral("MS Sans Serif")).size();
    const struct {
        const char* designed;
        const char* drawn;
    } families[] = {
        {"Arial", "Liberation Sans"},
        {"MS Sans Serif", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
    };
    for (const auto& family : families) {
        EXPECT_EQ(QFontInfo(QFont(QString::fromLatin1(family.designed), 10)).family(), family.drawn) << family.designed;
    }
    zavro::ui::mapDesignedFonts();
    EXPECT_EQ(QFont::substitutes(QStringLiteral("MS Sans Serif")).size(), substitutes);
}

}  // namespace
