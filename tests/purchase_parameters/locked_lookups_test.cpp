#include "detail_fixture.h"

#include <locked_lookups.h>

using namespace zavro;

namespace {

using LockedLookupsTest = test::ParametersDetailTest;

// The change mode locks the stored company's codes: neither F3 nor leaving a
// locked edit writes, refuses or empties its column.
TEST_P(LockedLookupsTest, F3AndLeavingALockedEditChangeNothing) {
    inDetail("B_Altera", 1, [&](Detail& detail) {
        const test::LockedLookupTrial trial = test::tryLockedLookups(&detail, *detail.MainTable);
        EXPECT_TRUE(trial.tried.contains("DBEdit1")) << trial.tried.join(' ').toStdString();
        EXPECT_TRUE(trial.failures.isEmpty()) << trial.failures.join('\n').toStdString();
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

ZAVRO_ON_EVERY_SUITE_BACKEND(LockedLookupsTest);

}  // namespace
