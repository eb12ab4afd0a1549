#pragma once
// The save's rules over one parameters record, for the files that hold them:
// the mechanism (how a rule fails, writes and looks up) and the rules that
// take more than a few lines. The forms and the check use validation.h.

#include "rule_places.h"
#include "validation.h"

#include <db/database_error.h>
#include <db/query.h>
#include <ui/dialogs.h>

#include <functional>
#include <optional>
#include <vector>

namespace zavro::purchase_parameters {

// The first row of a look-up; nothing when it finds none.
std::optional<FirstRow> readFirstRow(db::Connection& database, const QString& sql, const db::Parameters& parameters);

// The record under the rules, read by column name. Applying them to a record
// being saved, the first failure is told and stops the save; checking a
// stored record, each failure is noted, ends its rule and the next runs, and
// nothing is written.
class Rules {
public:
    Rules(db::Query& record, db::Connection& database, OpenDetailForm* detail)
        : record_(record), database_(database), detail_(detail) {}
    Rules(db::Query& record, db::Connection& database, int unifiedChart, LookupCache& lookups,
          std::vector<RuleFailure>& failures)
        : record_(record), database_(database), unifiedChart_(unifiedChart), lookups_(&lookups), failures_(&failures) {}

    void run();

private:
    // Ends a rule that failed while checking.
    struct Failed {};

    bool checking() const { return failures_ != nullptr; }
    db::Field& field(const char* column) { return record_.fieldByName(QString::fromLatin1(column)); }
    bool isNull(const char* column) { return field(column).isNull(); }
    double number(const char* column) { return field(column).asFloat(); }
    bool flag(const char* column) { return number(column) == 1; }
    bool zeroOrNull(const char* column) { return isNull(column) || number(column) == 0; }
    bool empty(const char* column) { return field(column).asString().isEmpty(); }

    // Runs rule `number`; while checking, its failure is noted and the next rule runs.
    void rule(int number, const std::function<void()>& body) {
        number_ = number;
        if (!checking()) {
            body();
            return;
        }
        try {
            body();
        } catch (const Failed&) {
        }
    }
    // The rule fails over `column`: told (and, with `focus`, the focus given to
    // the column's control) when applying, noted when checking.
    [[noreturn]] void fail(const QString& message, ui::DialogKind kind, const char* column, bool focus = false) {
        if (checking())
            noteAndEnd(message, column);
        ui::Dialogs::messageDialog(message, kind, {ui::DialogButton::Ok});
        if (focus && detail_ != nullptr)
            detail_->focusEdit(placeOfColumn(QString::fromLatin1(column)).control);
        throw db::SilentAbort();
    }
    [[noreturn]] void noteAndEnd(const QString& message, const char* column) {
        failures_->push_back({number_, message, QString::fromLatin1(column)});
        throw Failed();
    }
    // A derivation: written when applying, worked out only when checking.
    void write(const char* column, const db::Value& value) {
        if (!checking())
            field(column).setValue(value);
    }
    // The first row of a look-up (null when none), kept for the run when checking.
    const FirstRow* lookup(const QString& sql, const db::Parameters& parameters) {
        if (checking())
            return lookups_->firstRow(database_, sql, parameters);
        fresh_ = readFirstRow(database_, sql, parameters);
        return fresh_ ? &*fresh_ : nullptr;
    }
    static double numberIn(const FirstRow* row, const char* column) {
        return row->value(QString::fromLatin1(column)).toDouble();
    }

    void occurrenceDeductsFromSettlement();
    void activeLayout(const char* column);
    void accountBelongsToCompany(const char* column, const QString& message);
    void icmsGroupSequence();
    void labelPrintingForm();
    void natureOfOperationCategory(const char* column, const QString& location, const QString& label);
    void activeEntryCategory(const char* column, const QString& message);
    void taxType(const char* column, const QString& name, const std::vector<std::pair<const char*, QString>>& different);
    void entryUnit();
    void automaticCarcassClassification();
    void returnsOrderCategory();
    void settlementReturnsOccurrence();

    db::Query& record_;
    db::Connection& database_;
    OpenDetailForm* detail_ = nullptr;
    int unifiedChart_ = 0;
    LookupCache* lookups_ = nullptr;
    std::vector<RuleFailure>* failures_ = nullptr;
    int number_ = 0;
    std::optional<FirstRow> fresh_;
};

}  // namespace zavro::purchase_parameters
