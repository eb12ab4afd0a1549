#pragma once

#include <db/value.h>

#include <QString>

namespace zavro::db {
class Connection;
}

namespace zavro::icms_groups {

// The retention of a presumed ICMS credit, as an item and its benefits both
// keep it: a payable title to a local company, species, supplier, account and
// cost object.

// The title's columns, emptied together when no title is made.
extern const char* const kRetentionTitleColumns[12];
// The title's edits and search buttons, enabled together.
extern const char* const kRetentionTitleControls[10];

// The account of the title as the session company sees it (its own accounts
// and its head offices'), with its cost objects: the number of them and the
// one cost object when there is only one. Parameters `conta` and `codigo_empresa`.
QString retentionAccountStatement();

// The item form and the benefit form run the same statements, each in its
// own text: the item's account check carries its comment, and its
// `Q_CalculaPresumido` has other brackets than the benefit form's.
enum class StatementText { Item, Benefit };

// Why an account cannot take a payable title ("Conta Desativada!!" also for an
// unknown account, "Conta não permitida para Financeiro!!"); empty when it can.
QString financeAccountRefusal(db::Connection& database, StatementText statement, const QString& conta);

// The presumed-credit rate a retention leaves: the ICMS rate, less its
// reduction rounded to two decimals, less the retention; computed by the database.
db::Value presumedCreditRate(db::Connection& database, StatementText statement, const db::Value& rate,
                             const db::Value& reduction, const db::Value& retention);

}  // namespace zavro::icms_groups
