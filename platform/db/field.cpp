#include "field.h"

#include "database_error.h"
#include "display_format.h"
#include "query.h"

namespace zavro::db {

Field::Field(Query& query, int index, const Column& column)
    : displayLabel(column.name), query_(&query), index_(index), name_(column.name), fieldClass_(column.fieldClass) {}

const Value& Field::value() const { return query_->currentValue(index_); }

const Value& Field::oldValue() const { return query_->originalValue(index_); }

bool Field::isModified() const { return query_->fieldWritten(index_); }

QString Field::asString() const {
    const Value& current = value();
    if (fieldClass_ == FieldClass::DateTime)
        return formatDateTime(current.toDateTime());
    if (current.type() == Value::Type::Number)
        return formatNumber(current.toDouble(), QString());
    return current.toString();
}

void Field::setValue(const Value& value) { query_->setBufferValue(index_, value); }

void Field::setValueIfDifferent(const Value& value) {
    if (this->value().isNull() != value.isNull() || this->value().toString() != value.toString())
        setValue(value);
}

void Field::setAsString(const QString& text) {
    if (text.trimmed().isEmpty()) {
        clear();
        return;
    }
    switch (fieldClass_) {
        case FieldClass::Float: {
            const auto number = parseNumber(text);
            if (!number)
                throw DatabaseError(DatabaseError::Category::Parameter,
                                    QStringLiteral("'%1' não é um valor numérico válido").arg(text));
            setValue(*number);
            return;
        }
        case FieldClass::DateTime: {
            const auto date = parseDate(text);
            if (!date)
                throw DatabaseError(DatabaseError::Category::Parameter,
                                    QStringLiteral("'%1' não é uma data válida").arg(text));
            setValue(*date);
            return;
        }
        default:
            setValue(text);
    }
}

QString Field::displayText() const { return db::displayText(value(), displayFormat); }

}  // namespace zavro::db
