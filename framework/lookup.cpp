#include "lookup.h"

#include "search/old_search_dialog.h"

#include <db/field.h>
#include <db/query.h>
#include <ui/keyboard.h>

#include <QApplication>

#include <stdexcept>

namespace zavro::framework {

std::function<QString()> fixedSql(const char* sql) {
    return [text = QString::fromUtf8(sql)] { return text; };
}

namespace {

template <class Dialog>
Dialog& made(Dialog* dialog) {
    if (dialog == nullptr)
        throw std::logic_error("The lookup's search dialog has not been made.");
    return *dialog;
}

}  // namespace

db::Value runLookupSearch(const SearchDialogs& dialogs, const LookupSearch& search) {
    switch (search.dialog) {
    case LookupSearch::Dialog::Global: {
        TF_PesquisaGlobal& dialog = made(dialogs.global);
        dialog.query().close();
        dialog.query().setSql(search.sql());
        dialog.query().params = search.params ? search.params() : db::Parameters();
        dialog.ResultField = search.resultField;
        dialog.WordSearch = false;
        return dialog.Open();
    }
    case LookupSearch::Dialog::Global2:
        return made(dialogs.global2).Open(search.sql(), search.resultField, search.defaultField,
                                          search.defaultOperator, search.style);
    case LookupSearch::Dialog::Global5:
        break;
    }
    return made(dialogs.global5).Open(search.sql(), search.resultField, search.defaultField, search.defaultOperator,
                                      search.style, QString());
}

ui::LookupLink* connectLookup(ui::Edit* edit, ui::SpeedButton* button, const SearchDialogs& dialogs,
                              LookupSearch search, std::function<void(const db::Value& chosen)> write,
                              std::function<void()> exit) {
    auto* link = new ui::LookupLink(edit, button, search.f3);
    link->onSearch = [edit, dialogs, search = std::move(search), write = std::move(write)] {
        if (search.focusesEdit && ui::canTakeFocus(edit)) {
            // Moving into this edit leaves the one the user was in: its exit
            // runs first, and a refusal there stops the search.
            ui::LookupLink* left = ui::LookupLink::of(QApplication::focusWidget());
            edit->setFocus();
            if (left && left->edit() != edit && !left->runLeaveExit())
                return false;
        }
        const db::Value chosen = runLookupSearch(dialogs, search);
        if (chosen.isNull())
            return false;
        write(chosen);
        return true;
    };
    link->onExit = std::move(exit);
    return link;
}

ui::LookupLink* connectLookup(ui::DBEdit* edit, ui::SpeedButton* button, const SearchDialogs& dialogs,
                              LookupSearch search, std::function<void()> exit) {
    const auto intoColumn = [edit](const db::Value& chosen) {
        edit->binding().link().write([&chosen](db::Field& field) { field.setValue(chosen); });
        // Written past the edit, which shows it now (a control's own writes repaint nothing).
        edit->binding().refresh();
    };
    return connectLookup(static_cast<ui::Edit*>(edit), button, dialogs, std::move(search), intoColumn,
                         std::move(exit));
}

}  // namespace zavro::framework
