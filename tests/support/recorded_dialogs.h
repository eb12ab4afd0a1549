#pragma once

#include <ui/dialogs.h>

#include <QStringList>

#include <vector>

namespace zavro::test {

// Stands in for the user in front of every message and input box while it
// lives: records the messages' texts and the input boxes' and file dialogs' captions, confirms
// messages with OK, answers questions with `answer` and input boxes and
// file dialogs from `answers`, in order.
class RecordedDialogs {
public:
    RecordedDialogs() {
        ui::Dialogs::setResponder([this](const ui::DialogRequest& request) {
            requests.push_back(request);
            if (request.kind == ui::DialogKind::Input || request.kind == ui::DialogKind::SaveFile) {
                asked << request.caption;
                return ui::DialogAnswer{ui::DialogButton::Ok, answers.isEmpty() ? QString() : answers.takeFirst()};
            }
            told << request.text;
            return ui::DialogAnswer{request.kind == ui::DialogKind::Confirmation ? answer : ui::DialogButton::Ok, {}};
        });
    }
    ~RecordedDialogs() { ui::Dialogs::setResponder({}); }
    RecordedDialogs(const RecordedDialogs&) = delete;
    RecordedDialogs& operator=(const RecordedDialogs&) = delete;

    QStringList told;
    std::vector<ui::DialogRequest> requests;  // every dialog, as asked
    QStringList asked;
    QStringList answers;
    ui::DialogButton answer = ui::DialogButton::Yes;
};

}  // namespace zavro::test
