#include "record_view.h"

#include <db/display_format.h>
#include <db/query.h>

namespace zavro::report {

int RecordView::indexOf(const QString& field) const { return isValid() ? query_->fieldIndex(field) : -1; }

const db::Value& RecordView::at(int index) const { return query_->loadedRow(row_).at(static_cast<std::size_t>(index)); }

db::Value RecordView::value(const QString& field) const {
    const int index = indexOf(field);
    return index < 0 ? db::Value() : at(index);
}

QString RecordView::displayText(const QString& field) const {
    const int index = indexOf(field);
    if (index < 0)
        return {};
    return db::displayText(at(index), query_->field(index).displayFormat);
}

}  // namespace zavro::report
