#include "tax_type_check.h"

#include <db/connection.h>
#include <db/database_error.h>
#include <db/query.h>
#include <ui/dialogs.h>
#include <ui/keyboard.h>

#include <QWidget>

namespace zavro::purchase_parameters {

namespace {

std::unique_ptr<db::Query> readTaxType(db::Connection& database, double code, bool commented) {
    const QString comment = commented ? QStringLiteral("/*PRG #1737*/ ") : QString();
    return db::openQuery(
        database,
        {QStringLiteral("SELECT %1t.codigo_tipo_imposto, t.entrada, t.descricao FROM zavro_fis.tipo_imposto t WHERE "
                        "t.codigo_tipo_imposto = :codigo_tipo_imposto ")
             .arg(comment)},
        {{QStringLiteral("codigo_tipo_imposto"), code}});
}

bool oneToFour(double code) { return code >= 1 && code <= 4 && code == static_cast<int>(code); }

}  // namespace

bool acceptedTaxType(db::Connection& database, const db::Value& code) {
    if (code.isNull() || code.toString().isEmpty())
        return false;
    const auto type = readTaxType(database, code.toDouble(), true);
    return !type->isEmpty() && type->fieldByName(QStringLiteral("entrada")).asFloat() != 0 &&
           !oneToFour(type->fieldByName(QStringLiteral("codigo_tipo_imposto")).asFloat());
}

void checkTaxType(db::Connection& database, db::Query& record, const TaxTypeEdit& edit, QWidget* editWidget) {
    db::Field& code = record.fieldByName(QLatin1String(edit.codeColumn));
    db::Field& description = record.fieldByName(QLatin1String(edit.descriptionColumn));
    if (code.isNull() || code.asString().isEmpty()) {
        description.setValueIfDifferent(db::Value());
        return;
    }
    const auto type = readTaxType(database, code.asFloat(), edit.commented);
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
    if (oneToFour(type->fieldByName(QStringLiteral("codigo_tipo_imposto")).asFloat()))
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
