#include "lookup.h"

#include "search/old_search_dialog.h"

#include <db/field.h>
#include <db/query.h>

#include <stdexcept>

namespace zavro::framework {

std::function<QString()> fixedSql(const char* sql) {
    return [text = QString::fromUtf8(sql)] { return text; };
}

db::Value runLookupSearch(const SearchDialogs& dialogs, const LookupSearch& search) {
    const bool made = search.dialog == LookupSearch::Dialog::Global    ? dialogs.global != nullptr
                      : search.dialog == LookupSearch::Dialog::Global2 ? dialogs.global2 != nullptr
                                                                       : dialogs.global5 != nullptr;
    if (!made)
        throw std::logic_error("The lookup's search dialog has not been made.");
    switch (search.dialog) {
    case LookupSearch::Dialog::Global: {
        TF_PesquisaGlobal& dialog = *dialogs.global;
        dialog.query().close();
        dialog.query().setSql(search.sql());
        dialog.ResultField = search.resultField;
        dialog.WordSearch = false;
        return dialog.Open();
    }
    case LookupSearch::Dialog::Global2:
        return dialogs.global2->Open(search.sql(), search.resultField, search.defaultField, search.defaultOperator,
                                     search.style);
    case LookupSearch::Dialog::Global5:
        break;
    }
    return dialogs.global5->Open(search.sql(), search.resultField, search.defaultField, search.defaultOperator,
                                 search.style, QString());
}

ui::LookupLink* connectLookup(ui::DBEdit* edit, ui::SpeedButton* button, const SearchDialogs& dialogs,
                              LookupSearch search, std::function<void()> exit) {
    auto* link = new ui::LookupLink(edit, button, search.f3);
    link->onSearch = [edit, dialogs, search = std::move(search)] {
        if (search.focusesEdit && edit->isEnabled() && edit->isVisible() && edit->focusPolicy() != Qt::NoFocus)
            edit->setFocus();
        const db::Value chosen = runLookupSearch(dialogs, search);
        if (chosen.isNull())
            return false;
        edit->binding().link().write([&chosen](db::Field& field) { field.setValue(chosen); });
        return true;
    };
    link->onExit = std::move(exit);
    return link;
}

}  // namespace zavro::framework
