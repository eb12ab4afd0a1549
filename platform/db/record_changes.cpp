/*
 * Tells whether the current record was altered and lists its values as text, reading the query
 * without changing it.
 */
#include "record_changes.h"

#include "query.h"

namespace zavro::db {

namespace {

bool isLargeObject(const Field& field) {
    return field.fieldClass() == FieldClass::Memo || field.fieldClass() == FieldClass::Blob;
}

}  // namespace

bool recordHasChanges(const Query* query) {
    if (!query || !query->isActive())
        return false;
    const Query::State state = query->state();
    // A record being inserted may have no position yet, so only the other states need one.
    if (state != Query::State::Insert && query->recNo() < 0)
        return false;
    for (int i = 0; i < query->fieldCount(); ++i) {
        const Field& field = query->field(i);
        // Large objects answer by their modified flag, which spares comparing whole contents.
        if (isLargeObject(field)) {
            if (field.isModified())
                return true;
        } else if (state == Query::State::Edit) {
            if (field.value().toString() != field.oldValue().toString())
                return true;
        } else if (state == Query::State::Insert && !field.isNull()) {
            return true;
        }
    }
    // Outside edit and insert only a large object can count as changed.
    return false;
}

QStringList recordTexts(const Query& query) {
    QStringList texts;
    for (int i = 0; i < query.fieldCount(); ++i)
        texts << query.field(i).value().toString();
    return texts;
}

}  // namespace zavro::db
