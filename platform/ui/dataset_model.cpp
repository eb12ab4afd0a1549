#include "dataset_model.h"

#include <db/display_format.h>

namespace zavro::ui {

DatasetModel::DatasetModel(db::Query& query, QObject* parent) : QAbstractTableModel(parent), query_(query) {
    readColumns();
    query_.addObserver(this);
}

DatasetModel::~DatasetModel() { query_.removeObserver(this); }

void DatasetModel::readColumns() {
    columns_.clear();
    if (!query_.isActive())
        return;
    for (int i = 0; i < query_.fieldCount(); ++i) {
        if (query_.field(i).visible)
            columns_ << i;
    }
    rows_ = query_.loadedCount();
}

int DatasetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int DatasetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_ || index.column() >= columns_.size())
        return {};
    const db::Field& field = query_.field(columns_[index.column()]);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(field.fieldClass() == db::FieldClass::Float ? Qt::AlignRight | Qt::AlignVCenter
                                                                              : Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    const db::Row& row = query_.loadedRow(index.row());
    const auto at = static_cast<std::size_t>(field.index());
    return at < row.size() ? db::displayText(row[at], field.displayFormat) : QString();
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columns_.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return query_.field(columns_[section]).displayLabel;
}

bool DatasetModel::canFetchMore(const QModelIndex& parent) const {
    return !changing_ && !parent.isValid() && query_.isActive() && query_.canFetchMore();
}

void DatasetModel::fetchMore(const QModelIndex& parent) {
    if (canFetchMore(parent))
        query_.fetchMore();
}

void DatasetModel::datasetReset(db::Query&) {
    changing_ = true;
    beginResetModel();
    readColumns();
    if (!query_.isActive())
        rows_ = 0;
    endResetModel();
    changing_ = false;
}

void DatasetModel::recordsAppended(db::Query&, int first, int count) {
    changing_ = true;
    beginInsertRows({}, first, first + count - 1);
    rows_ += count;
    endInsertRows();
    changing_ = false;
}

void DatasetModel::recordAboutToBeInserted(db::Query&, int row) {
    changing_ = true;
    beginInsertRows({}, row, row);
}

void DatasetModel::recordInserted(db::Query&, int) {
    ++rows_;
    endInsertRows();
    changing_ = false;
}

void DatasetModel::recordAboutToBeRemoved(db::Query&, int row) {
    changing_ = true;
    beginRemoveRows({}, row, row);
}

void DatasetModel::recordRemoved(db::Query&, int) {
    --rows_;
    endRemoveRows();
    changing_ = false;
}

void DatasetModel::recordChanged(db::Query&, int row) {
    Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
}

}  // namespace zavro::ui
