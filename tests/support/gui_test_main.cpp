#include <ui/designed_fonts.h>

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // GUI tests never need a screen, also when CTest lists them.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // Forms and reports are drawn as the module draws them.
    zavro::ui::mapDesignedFonts();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
