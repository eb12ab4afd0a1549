#include "code_lookup.h"

#include <db/query.h>
#include <framework/search/word_search_dialog.h>
#include <module/helpers.h>

namespace zavro::purchase_parameters {

ui::LookupLink* connectLookup(ui::DBEdit* edit, ui::SpeedButton* button, const LookupSearch& search,
                              std::function<void()> exit) {
    auto* link = new ui::LookupLink(edit, button, ui::LookupLink::F3::Always);
    link->onSearch = [edit, search] {
        if (search.focusesEdit)
            edit->setFocus();
        const db::Value chosen = search.dialog->Open(search.sql(), 1, 1, 1, framework::pgWordSearch, QString());
        if (chosen.isNull())
            return false;
        edit->binding().link().write([&chosen](db::Field& field) { field.setValue(chosen); });
        return true;
    };
    link->onExit = std::move(exit);
    return link;
}

void describeCode(db::Connection& database, db::Query& record, const char* table, const char* column,
                  const char* keyColumn, const char* codeColumn, const char* into) {
    const db::Value description =
        module::BuscaCampo(database, QString::fromLatin1(table), QString::fromLatin1(column),
                           QString::fromLatin1(keyColumn), QString(),
                           record.fieldByName(QString::fromLatin1(codeColumn)).value());
    if (record.state() == db::Query::State::Browse)
        record.edit();
    record.fieldByName(QString::fromLatin1(into)).setValue(description);
}

}  // namespace zavro::purchase_parameters
