#pragma once

#include "column.h"

#include <QDateTime>
#include <QString>

namespace zavro::db {

class Query;

// One column of an open dataset, read and written through the current record
// (the edit buffer while the dataset is in edit or insert state).
class Field {
public:
    Field(Query& query, int index, const Column& column);

    const QString& fieldName() const { return name_; }
    FieldClass fieldClass() const { return fieldClass_; }
    int index() const { return index_; }

    const Value& value() const;
    // The value as fetched from the database, before any change (the OLD_ value).
    const Value& oldValue() const;
    bool isNull() const { return value().isNull(); }
    double asFloat() const { return value().toDouble(); }
    int asInteger() const { return static_cast<int>(value().toDouble()); }
    QString asString() const;
    QDateTime asDateTime() const { return value().toDateTime(); }

    // Writing needs the dataset in edit or insert state.
    void setValue(const Value& value);
    // Text typed by the user, converted to the field's class; throws
    // DatabaseError (Parameter) for text that is no number or date.
    void setAsString(const QString& text);
    void clear() { setValue(Value()); }
    // Writes only a value the field does not hold already (compared as text,
    // NULL apart): a rule applied to an unchanged record leaves it unchanged.
    void setValueIfDifferent(const Value& value);

    // Written since the record went into edit or insert.
    bool isModified() const;

    // What a control shows: the value through the display format.
    QString displayText() const;
    QString displayFormat;
    QString displayLabel;
    bool required = false;
    bool readOnly = false;
    bool visible = true;

private:
    Query* query_;
    int index_;
    QString name_;
    FieldClass fieldClass_;
};

}  // namespace zavro::db
