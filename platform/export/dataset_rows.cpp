#include "dataset_rows.h"

namespace zavro::exporting {

namespace {
constexpr int kBatchRows = 2000;
}  // namespace

DatasetRows::DatasetRows(db::Query& dataset, const QStringList& fieldNames) : query_(dataset.connection()) {
    db::Query* read = &dataset;
    if (dataset.sql.isEmpty()) {
        held_ = &dataset;
    } else {
        query_.sql = dataset.sql;
        query_.params = dataset.params;
        query_.unidirectional = true;
        query_.setFetchBatch(kBatchRows);
        query_.open();
        read = &query_;
    }
    for (const QString& name : fieldNames)
        indexes_.push_back(read->fieldIndex(name));
}

bool DatasetRows::next(std::vector<db::Value>& cells) {
    cells.resize(indexes_.size());
    if (held_ != nullptr) {
        while (nextHeld_ >= held_->loadedCount() && held_->canFetchMore())
            held_->fetchMore();
        if (nextHeld_ >= held_->loadedCount())
            return false;
        const db::Row& row = held_->loadedRow(nextHeld_++);
        for (std::size_t i = 0; i < indexes_.size(); ++i)
            cells[i] = indexes_[i] < 0 ? db::Value() : row.at(static_cast<std::size_t>(indexes_[i]));
        return true;
    }
    if (started_)
        query_.next();
    else
        query_.first();
    started_ = true;
    if (query_.eof())
        return false;
    for (std::size_t i = 0; i < indexes_.size(); ++i)
        cells[i] = indexes_[i] < 0 ? db::Value() : query_.field(indexes_[i]).value();
    return true;
}

}  // namespace zavro::exporting
