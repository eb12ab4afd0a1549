#include "gui_bench.h"

#include <ui/designed_fonts.h>

#include <QApplication>

namespace zavro::bench {

std::string backendLabel(int backend) { return backend == 0 ? "sqlite" : "postgres"; }

int runGuiWithGoals(int argc, char** argv, const std::vector<Goal>& goals) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ui::mapDesignedFonts();
    return runWithGoals(argc, argv, goals);
}

}  // namespace zavro::bench
