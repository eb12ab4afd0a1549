#include "lookup.h"

#include "search/old_search_dialog.h"

#include <db/field.h>
#include <db/query.h>

namespace zavro::framework {

std::function<QString()> fixedSql(const char* sql) {
    return [text = QString::fromUtf8(sql)] { return text; };
}

db::Value runLookupSearch(const SearchDialogs& dialogs, const LookupSearch& search) {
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

namespace {

db::Value written(const db::Value& chosen, LookupSearch::Written as) {
    switch (as) {
    case LookupSearch::Written::AsText:
        return db::Value(chosen.toString());
    case LookupSearch::Written::AsNumber:
        return db::Value(chosen.toDouble());
    case LookupSearch::Written::AsReturned:
        break;
    }
    return chosen;
}

}  // namespace

ui::LookupLink* connectLookup(ui::DBEdit* edit, ui::SpeedButton* button, const SearchDialogs& dialogs,
                              LookupSearch search, std::function<void()> exit) {
    auto* link = new ui::LookupLink(edit, button, search.f3);
    link->onSearch = [edit, dialogs, search = std::move(search)] {
        if (search.focusesEdit && edit->isEnabled() && edit->isVisible() && edit->focusPolicy() != Qt::NoFocus)
            edit->setFocus();
        const db::Value chosen = runLookupSearch(dialogs, search);
        if (chosen.isNull())
            return false;
        edit->binding().link().write([&](db::Field& field) { field.setValue(written(chosen, search.written)); });
        return true;
    };
    link->onExit = std::move(exit);
    return link;
}

}  // namespace zavro::framework
