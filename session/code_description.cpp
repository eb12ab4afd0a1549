#include "code_description.h"

#include "helpers.h"

#include <db/query.h>

namespace zavro::session {

void describeCode(db::Connection& database, db::Query& record, const char* table, const char* column,
                  const char* keyColumn, const char* codeColumn, const char* into, const QString& condition) {
    const db::Value description =
        BuscaCampo(database, QString::fromLatin1(table), QString::fromLatin1(column), QString::fromLatin1(keyColumn),
                   condition, record.fieldByName(QString::fromLatin1(codeColumn)).value());
    db::Field& target = record.fieldByName(QString::fromLatin1(into));
    if (target.value() == description)
        return;
    if (record.state() == db::Query::State::Browse)
        record.edit();
    target.setValue(description);
}

}  // namespace zavro::session
