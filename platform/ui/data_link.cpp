#include "data_link.h"

namespace zavro::ui {

DataLink::DataLink(std::function<void()> refresh) : refresh_(std::move(refresh)) {}

DataLink::~DataLink() {
    if (query_)
        query_->removeObserver(this);
}

void DataLink::bind(db::Query* query, const QString& fieldName) {
    if (query_)
        query_->removeObserver(this);
    query_ = query;
    fieldName_ = fieldName;
    if (query_)
        query_->addObserver(this);
    refresh_();
}

db::Field* DataLink::field() const {
    return query_ && query_->isActive() ? query_->findField(fieldName_) : nullptr;
}

void DataLink::currentChanged(db::Query&) {
    // A control's own write needs no repaint of that control.
    if (!writing_)
        refresh_();
}

void DataLink::fieldChanged(db::Query& query, int changed) {
    // Every link of the record hears of each change: one comparison each, not a search of the fields.
    if (changed >= 0 && changed < query.fieldCount() &&
        query.field(changed).fieldName().compare(fieldName_, Qt::CaseInsensitive) == 0 &&
        changed == query.fieldIndex(fieldName_))
        currentChanged(query);
}

bool DataLink::write(const std::function<void(db::Field&)>& assign) {
    db::Field* target = field();
    if (!target)
        return false;
    writing_ = true;
    try {
        if (query_->state() == db::Query::State::Browse)
            query_->edit();
        assign(*target);
    } catch (...) {
        writing_ = false;
        throw;
    }
    writing_ = false;
    return true;
}

}  // namespace zavro::ui
