#include "icms_fixture.h"

#include <locked_lookups.h>

using namespace zavro;

namespace {

using LockedLookupsTest = test::IcmsGroupsTest;

// A stored item's locked edits (the Simples Nacional codes without the
// exception): neither F3 nor leaving one changes a column.
TEST_P(LockedLookupsTest, F3AndLeavingALockedEditChangeNothing) {
    inItem(4, [&](Item& item) {
        const test::LockedLookupTrial trial = test::tryLockedLookups(&item, *item.MainTable);
        EXPECT_TRUE(trial.tried.contains("edtCSTSimplesNacional")) << trial.tried.join(' ').toStdString();
        EXPECT_TRUE(trial.failures.isEmpty()) << trial.failures.join('\n').toStdString();
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

ZAVRO_ON_EVERY_SUITE_BACKEND(LockedLookupsTest);

}  // namespace
