#pragma once

#include <db/value.h>

#include <QString>

namespace zavro::db {
class Query;
}

namespace zavro::report {

// One row of a report's dataset, read by field name without moving the
// dataset's current record. An empty view (no row) reads nulls.
class RecordView {
public:
    RecordView() = default;
    RecordView(const db::Query* query, int row) : query_(query), row_(row) {}

    bool isValid() const { return query_ != nullptr && row_ >= 0; }
    db::Value value(const QString& field) const;
    // The value as the field's controls show it (its display format).
    QString displayText(const QString& field) const;

private:
    int indexOf(const QString& field) const;
    const db::Value& at(int index) const;

    const db::Query* query_ = nullptr;
    int row_ = -1;  // among the dataset's loaded rows
};

}  // namespace zavro::report
