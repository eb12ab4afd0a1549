#include "child_list.h"

#include "parameters_detail.h"

#include <session/helpers.h>

#include <db/database_error.h>
#include <db/sql_lexer.h>
#include <ui/control_kinds.h>
#include <ui/dialogs.h>

#include <cmath>
#include <exception>

namespace zavro::purchase_parameters {

namespace {

void readAsStored(db::Query& list) {
    list.close();
    try {
        list.open();
    } catch (...) {
        // The failure that led here is the one to tell; the list stays empty.
    }
}

}  // namespace

ChildList::ChildList(db::Connection* database, const QString& companyParameter)
    : rows(database), companyParameter_(companyParameter), history_([this] { return historyCompany(); }) {
    rows.cachedUpdates = true;
    rows.updateObject = &updates;
    history_.watch(rows);
    const db::Query::Event write = [this](db::Query& list) {
        try {
            list.applyUpdates();
        } catch (db::RecordConflict& conflict) {
            // Another user's row: the list shows it, and the message says the user's values went.
            readAsStored(list);
            conflict.setReadAgain();
            throw;
        } catch (...) {
            // The list shows again what the database holds; the failure is told by whoever acted.
            const std::exception_ptr failure = std::current_exception();
            readAsStored(list);
            std::rethrow_exception(failure);
        }
        list.commitUpdates();
        if (afterWrite)
            afterWrite();
    };
    rows.afterPost = write;
    rows.afterDelete = write;
    rows.beforePost = [this](db::Query&) {
        refuseUnknownCodes();
        if (beforePost)
            beforePost();
    };
}

void ChildList::refuseUnknownCodes() {
    for (const CodeColumn& code : codeColumns) {
        const db::Field& value = rows.fieldByName(code.column);
        if (unsetCode(value) ||
            !session::BuscaCampo(*rows.connection(), code.table, code.keyColumn, code.keyColumn, QString(), value.value())
                 .isNull())
            continue;
        ui::Dialogs::messageBox(code.unknown, QStringLiteral("Atenção"),
                                ui::DialogIcon::Warning, {ui::DialogButton::Ok});
        throw db::SilentAbort();
    }
}

db::Value ChildList::historyCompany() const {
    if (const db::Value* company = companyParameter_.isEmpty() ? nullptr : rows.params.find(companyParameter_))
        return *company;
    if (F_ParametrosCompraGadoDetalhe != nullptr && F_ParametrosCompraGadoDetalhe->MainTable != nullptr &&
        F_ParametrosCompraGadoDetalhe->MainTable->isActive())
        return F_ParametrosCompraGadoDetalhe->MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value();
    return {};
}

void ChildList::openFor(const db::Value& company) {
    rows.close();
    rows.params.set(companyParameter_, company);
    rows.open();
}

void ChildList::readAgain() {
    rows.reopen();
}

bool ChildList::pending() const {
    return rows.isEditing();
}

void ChildList::postPending() {
    if (pending())
        rows.post();
}

void ChildList::enableRemove(ui::SpeedButton* remove, bool mayWrite) {
    remove->setEnabled(mayWrite && (rows.state() == db::Query::State::Insert || (rows.isActive() && !rows.isEmpty())));
}

void ChildList::describe(const QString& codeColumn, const QString& table, const QString& keyColumn,
                         const QString& into) {
    const db::Value code = rows.fieldByName(codeColumn).value();
    const db::Value found = code.isNull() ? db::Value()
                                          : session::BuscaCampo(*rows.connection(), table, QStringLiteral("DESCRICAO"),
                                                                keyColumn, QString(), code.toDouble());
    rows.fieldByName(into).setValue(found.isNull() ? QString() : found.toString());
}

bool unsetCode(const db::Field& code) {
    return code.isNull() || code.asString().isEmpty() || code.asFloat() == 0;
}

QString companyNumber(const db::Value& company) {
    if (company.isNull() || company.toString().trimmed().isEmpty())
        return QStringLiteral("NULL");
    return QString::number(static_cast<long long>(std::llround(company.toDouble())));
}

QString companyText(const db::Value& company) {
    const QString number = companyNumber(company);
    return number == QLatin1String("NULL") ? number : db::quoteStringLiteral(number);
}

}  // namespace zavro::purchase_parameters
