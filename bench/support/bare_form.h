#pragma once

#include "bench_database.h"
#include "paired_ratio.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace zavro::bench {

// A form as Qt alone shows it, the reference of a form's opening: its widget
// tree built by its own constructor (Designer files and code), its controls
// tied to datasets that stay closed, and its show handler left out, so that no
// dataset opens and no statement runs.
template <class Form>
class BareForm final : public Form {
public:
    using Form::Form;

protected:
    void FormShow() override {}
};

using FormBuilder = std::function<std::unique_ptr<QWidget>()>;

// Builds a form, shows it and paints it once, then throws it away; returns
// the seconds from the start of the building to the painted form.
double showAndPaint(const FormBuilder& build);

// A form's opening against its bare form plus the statements the opening
// sent, run through the client library alone with up to `rowsEach` rows read
// of each (one first screen). What the form's constructor reads itself
// (lookup lists filled once) stays in the bare form, sent as the form sends
// it. Reported in the benchmark's counters with the statements sent
// ("statements", of which "bare_statements" by the constructor, and
// "raw_skipped" that the library alone could not run).
void pairWithBareForm(benchmark::State& state, BenchDatabase& database, const TimedRun& opening,
                      const FormBuilder& bare, int rowsEach = 100);

}  // namespace zavro::bench
