/*
 * Decides whether a record's label layout is refused, words the refusal, and on leaving the edit
 * either shows that message or looks up the description.
 */
#include "label_layout.h"

#include <session/code_description.h>
#include <session/helpers.h>

#include <db/query.h>
#include <ui/dialogs.h>

namespace zavro::purchase_parameters {

bool inactiveLayout(db::Connection& database, db::Query& record, const char* codeColumn) {
    const db::Field& layout = record.fieldByName(QLatin1String(codeColumn));
    // Null is tested first, so an unset layout is accepted without asking the database.
    return !layout.isNull() && session::LayoutExportacaoAtivo(database, layout.asFloat()) == 0;
}

QString inactiveLayoutMessage(db::Query& record, const char* codeColumn) {
    return QStringLiteral("O Layout (%1) encontra-se inativo! Por favor, verifique! ")
        .arg(record.fieldByName(QLatin1String(codeColumn)).asString());
}

void describeActiveLayout(db::Connection& database, db::Query& record, const char* codeColumn, const char* into) {
    if (inactiveLayout(database, record, codeColumn)) {
        ui::Dialogs::messageDialog(inactiveLayoutMessage(record, codeColumn), ui::DialogKind::Error,
                                   {ui::DialogButton::Ok});
        // Returning here leaves both the code and the old description in the record.
        return;
    }
    session::describeCode(database, record, "ZAVRO_VEN.LAYOUT_EXP", "DESCRICAO", "ID_LAYOUT_EXP", codeColumn, into);
}

}  // namespace zavro::purchase_parameters
