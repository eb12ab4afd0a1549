#include "dataset_rows.h"

namespace zavro::exporting {

namespace {
constexpr int kBatchRows = 2000;
}  // namespace

DatasetRows::DatasetRows(const db::Query& dataset, const QStringList& fieldNames) : query_(dataset.connection()) {
    query_.sql = dataset.sql;
    query_.params = dataset.params;
    query_.unidirectional = true;
    query_.setFetchBatch(kBatchRows);
    query_.open();
    for (const QString& name : fieldNames)
        indexes_.push_back(query_.fieldIndex(name));
}

bool DatasetRows::next(std::vector<db::Value>& cells) {
    if (started_)
        query_.next();
    else
        query_.first();
    started_ = true;
    if (query_.eof())
        return false;
    cells.resize(indexes_.size());
    for (std::size_t i = 0; i < indexes_.size(); ++i)
        cells[i] = indexes_[i] < 0 ? db::Value() : query_.field(indexes_[i]).value();
    return true;
}

}  // namespace zavro::exporting
