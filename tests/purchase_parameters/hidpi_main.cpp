#include <ui/designed_fonts.h>

#include <QApplication>
#include <gtest/gtest.h>

// The forms' tests on a screen of twice the usual pixel density.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication application(argc, argv);
    zavro::ui::mapDesignedFonts();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
