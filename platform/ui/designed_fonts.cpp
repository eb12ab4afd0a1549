#include "designed_fonts.h"

#include <QApplication>
#include <QFont>

namespace zavro::ui {

void mapDesignedFonts() {
    const struct {
        const char* designed;
        const char* sameWidths;
    } families[] = {
        {"Arial", "Liberation Sans"},
        {"MS Sans Serif", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
    };
    // A substitution already made is not made twice.
    for (const auto& family : families)
        QFont::insertSubstitution(QString::fromLatin1(family.designed), QString::fromLatin1(family.sameWidths));
    // The forms in the font they are laid out in, as the suite's own windows are.
    QApplication::setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
}

}  // namespace zavro::ui
