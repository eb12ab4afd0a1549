#include "tax_type_check.h"

#include <db/connection.h>
#include <db/database_error.h>
#include <db/query.h>
#include <ui/dialogs.h>
#include <ui/keyboard.h>

#include <QWidget>

namespace zavro::purchase_parameters {

void checkTaxType(db::Connection& database, db::Query& record, const TaxTypeEdit& edit, QWidget* editWidget) {
    db::Field& code = record.fieldByName(QLatin1String(edit.codeColumn));
    db::Field& description = record.fieldByName(QLatin1String(edit.descriptionColumn));
    if (code.isNull() || code.asString().isEmpty()) {
        description.setValueIfDifferent(db::Value());
        return;
    }
    const QString comment = edit.commented ? QStringLiteral("/*PRG #1737*/ ") : QString();
    const auto type = db::openQuery(
        database,
        {QStringLiteral("SELECT %1t.codigo_tipo_imposto, t.entrada, t.descricao FROM zavro_fis.tipo_imposto t WHERE "
                        "t.codigo_tipo_imposto = :codigo_tipo_imposto ")
             .arg(comment)},
        {{QStringLiteral("codigo_tipo_imposto"), code.asFloat()}});
    const auto refuse = [&](const char* message, db::Field& cleared) {
        ui::Dialogs::messageDialog(QString::fromUtf8(message), ui::DialogKind::Error, {ui::DialogButton::Ok});
        cleared.setValueIfDifferent(db::Value());
        if (editWidget != nullptr && ui::canTakeFocus(editWidget))
            editWidget->setFocus();
        throw db::SilentAbort();
    };
    if (type->isEmpty())
        refuse(edit.notRegistered, description);
    if (type->fieldByName(QStringLiteral("entrada")).asFloat() == 0)
        refuse(edit.notEntry, description);
    const double found = type->fieldByName(QStringLiteral("codigo_tipo_imposto")).asFloat();
    if (found >= 1 && found <= 4 && found == static_cast<int>(found))
        refuse(edit.invalid, edit.keepsInvalidCode ? description : code);
    description.setValueIfDifferent(type->fieldByName(QStringLiteral("descricao")).value());
}

void connectTaxTypeLookup(ui::DBEdit* edit, ui::SpeedButton* button, const framework::SearchDialogs& search,
                          db::Connection& database, db::Query& record, const TaxTypeEdit& check,
                          ui::LookupLink::F3 f3) {
    const QString sql = QStringLiteral(
                            "SELECT %1descricao \"Descrição\", Codigo_Tipo_Imposto \"Código\" FROM "
                            "ZAVRO_FIS.Tipo_Imposto WHERE entrada = 1 AND codigo_tipo_imposto not in (1,2,3,4)")
                            .arg(check.commented ? QStringLiteral("/*PRG# 1737*/ ") : QString());
    framework::connectLookup(edit, button, search,
                             {.sql = [sql] { return sql; }, .resultField = 2, .style = framework::pgSingle, .f3 = f3},
                             [&database, &record, edit, check] { checkTaxType(database, record, check, edit); });
}

}  // namespace zavro::purchase_parameters
