#include "bare_form.h"

#include "raw_statements.h"

#include <QElapsedTimer>

#include <algorithm>

namespace zavro::bench {

double showAndPaint(const FormBuilder& build) {
    QElapsedTimer clock;
    clock.start();
    const std::unique_ptr<QWidget> form = build();
    form->show();
    form->grab();
    const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    form->hide();
    return seconds;
}

void pairWithBareForm(benchmark::State& state, BenchDatabase& database, const TimedRun& opening,
                      const FormBuilder& bare, int rowsEach) {
    std::vector<SentStatement> sent;
    {
        const StatementRecording recording(database.connection());
        opening();
        sent = recording.statements();
    }
    std::size_t bareStatements = 0;
    {
        const StatementRecording recording(database.connection());
        showAndPaint(bare);
        bareStatements = recording.statements().size();
        // What the constructor itself reads is in the bare form already.
        for (const SentStatement& built : recording.statements()) {
            const auto same = std::find_if(sent.begin(), sent.end(), [&](const SentStatement& statement) {
                return statement.text == built.text && statement.values == built.values;
            });
            if (same != sent.end())
                sent.erase(same);
        }
    }
    RawSession raw(database);
    for (auto _ : state) {
        reportPairs(state, measurePairs([&] { return showAndPaint(bare) + raw.run(sent, rowsEach); }, opening));
        state.counters["statements"] = static_cast<double>(sent.size() + bareStatements);
        state.counters["bare_statements"] = static_cast<double>(bareStatements);
        state.counters["raw_skipped"] = raw.skipped();
    }
}

}  // namespace zavro::bench
