/*
 * Presents a dataset as a flat table and keeps the table in step with it as an observer. Reads go
 * from a grid cell through fields_ to a loaded record or the edit buffer; writes move the dataset
 * to the row, put it in edit and assign the field. A record being inserted has a row of its own,
 * insertRow_, before it is posted, so grid rows after it are one ahead of the record numbers.
 * Dataset notifications become the matching begin and end calls of the Qt model, and changing_ is
 * set meanwhile to hold back fetching and current-row signals.
 */
#include "dataset_model.h"

#include "error_reporting.h"

#include <db/database_error.h>
#include <db/display_format.h>

namespace zavro::ui {

DatasetModel::DatasetModel(db::Query& query, QObject* parent) : QAbstractTableModel(parent), query_(&query) {
    readColumns();
    query_->addObserver(this);
}

// query_ is null once the dataset has been destroyed, and then there is no observer to take off.
DatasetModel::~DatasetModel() {
    if (query_)
        query_->removeObserver(this);
}

void DatasetModel::setColumns(std::vector<GridColumn> columns) {
    beginResetModel();
    columns_ = std::move(columns);
    readColumns();
    endResetModel();
}

// Rebuilds the cached field indexes and row count and forgets the insert row. Views learn of this
// only through a model reset, so callers wrap it in one, except the constructor, which has no
// views yet.
void DatasetModel::readColumns() {
    fields_.clear();
    rows_ = query_ && query_->isActive() ? query_->loadedCount() : 0;
    insertRow_ = -1;
    if (!columns_.empty()) {
        // A name the dataset lacks, or a closed dataset, still adds a -1, so that fields_[i] and
        // columns_[i] describe the same column.
        for (const GridColumn& column : columns_)
            fields_ << (query_ && query_->isActive() ? query_->fieldIndex(column.fieldName) : -1);
        return;
    }
    if (!query_ || !query_->isActive())
        return;
    // With three fields of which the first is hidden, fields_ becomes 1, 2: grid column 0 shows
    // field 1.
    for (int i = 0; i < query_->fieldCount(); ++i) {
        if (query_->field(i).visible)
            fields_ << i;
    }
}

int DatasetModel::rowCount(const QModelIndex& parent) const {
    // A table has no child rows, so a valid parent has none. The insert row is counted apart from
    // the loaded records in rows_.
    return parent.isValid() ? 0 : rows_ + (insertRow_ >= 0 ? 1 : 0);
}

int DatasetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(fields_.size());
}

// The result is a reference into the dataset's own data, or to a shared null for a cell out of
// range, so use it before the dataset changes.
const db::Value& DatasetModel::fieldValue(int row, int field) const {
    static const db::Value null;
    if (!query_ || field < 0 || row < 0 || row >= rowCount())
        return null;
    // The record being inserted or edited shows its edit buffer.
    if (isInsertRow(row) || (query_->state() == db::Query::State::Edit && row == query_->recNo()))
        return query_->currentValue(field);
    // recordOf steps over the insert row: with insertRow_ at 2, grid row 3 shows record 2.
    const db::Row& values = query_->loadedRow(recordOf(row));
    const auto at = static_cast<std::size_t>(field);
    return at < values.size() ? values[at] : null;
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.column() >= fields_.size())
        return {};
    const GridColumn* column = columns_.empty() ? nullptr : &columns_[static_cast<std::size_t>(index.column())];
    const bool tick = column && column->checkBox;
    // Colours are settled before the field lookup, so a column without a field can be coloured
    // too.
    if ((role == Qt::BackgroundRole || role == Qt::ForegroundRole) && cellColours) {
        const CellColours colours = cellColours(index.row(), index.column());
        const QColor& colour = role == Qt::BackgroundRole ? colours.background : colours.text;
        return colour.isValid() ? QVariant(colour) : QVariant();
    }
    const int fieldAt = fieldIndex(index.column());
    if (!query_ || fieldAt < 0 || index.row() >= rowCount())
        return {};
    const db::Value* value = &fieldValue(index.row(), fieldAt);
    const db::Field& field = query_->field(fieldAt);
    switch (role) {
    case Qt::TextAlignmentRole:
        if (tick)
            return QVariant::fromValue(Qt::AlignCenter);
        return QVariant::fromValue(field.fieldClass() == db::FieldClass::Float ? Qt::AlignRight | Qt::AlignVCenter
                                                                              : Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::CheckStateRole:
        if (!tick)
            return {};
        return db::displayText(*value, QString()) == u"1" ? Qt::Checked : Qt::Unchecked;
    // With pickValues "A", "B" and pickList "Active", "Blocked", a stored "B " is trimmed, found
    // at 1 and shown as "Blocked". A value not in the list falls through to the display format.
    case Qt::DisplayRole: {
        if (tick)
            return {};
        // A drop-down that stores values shows the text of the stored one.
        if (const qsizetype entry = column ? column->pickValues.indexOf(db::displayText(*value, QString()).trimmed()) : -1;
            entry >= 0)
            return column->pickList.value(entry);
        return db::displayText(*value, field.displayFormat);
    }
    case Qt::EditRole:
        // The editor starts from the unformatted text because setData passes its text on to
        // setAsString.
        return db::displayText(*value, QString());
    default:
        return {};
    }
}

// Cells can be changed only where columns were given; a model showing the dataset's visible fields
// by itself is for reading.
Qt::ItemFlags DatasetModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (readOnly || !index.isValid() || columns_.empty() || index.column() >= static_cast<int>(columns_.size()))
        return flags;
    const GridColumn& column = columns_[static_cast<std::size_t>(index.column())];
    if (column.editableWhen && !column.editableWhen(index.row()))
        return flags;
    // A read-only column with a button still counts as editable, so that a view can open an editor
    // on it; setData then refuses the text.
    if (column.checkBox && !column.readOnly)
        flags |= Qt::ItemIsUserCheckable;
    else if (!column.readOnly || column.onButton)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool DatasetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Order matters here: flags() grants editing or ticking only for an index inside columns_, so
    // the lookup of readOnly after it stays within range.
    if (!index.isValid() || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)) ||
        columns_[static_cast<std::size_t>(index.column())].readOnly)
        return false;
    if (role == Qt::CheckStateRole)
        return write(index.row(), index.column(),
                     value.value<Qt::CheckState>() == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0"));
    if (role == Qt::EditRole)
        return write(index.row(), index.column(), value.toString());
    return false;
}

bool DatasetModel::write(int row, int column, const QString& text) {
    const int field = fieldIndex(column);
    if (field < 0 || !query_)
        return false;
    try {
        // The dataset writes to its current record, so it must stand on the cell's record first.
        // The insert row has no loaded record to move to.
        if (!isInsertRow(row) && query_->recNo() != recordOf(row))
            query_->moveTo(recordOf(row));
        // A record already being edited or inserted keeps its buffer, along with what other cells
        // put there.
        if (query_->state() == db::Query::State::Browse)
            query_->edit();
        query_->field(field).setAsString(text);
        // Runs before post, so values the callback sets in the same record are posted together
        // with the cell.
        if (onCellWritten)
            onCellWritten(column);
        if (postsCellChanges)
            query_->post();
        return true;
    } catch (const db::SilentAbort&) {
        // A SilentAbort ends the write without a message, while a DatabaseError is reported; both
        // tell the view that the cell was not accepted.
        return false;
    } catch (const db::DatabaseError& error) {
        reportError(error);
        return false;
    }
}

void DatasetModel::setColumnCaption(const QString& name, const QString& caption) {
    // The search does not stop at the first match, so columns sharing a name are all retitled.
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (columns_[i].name != name)
            continue;
        columns_[i].caption = caption;
        Q_EMIT headerDataChanged(Qt::Horizontal, static_cast<int>(i), static_cast<int>(i));
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= fields_.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    const GridColumn* column = columns_.empty() ? nullptr : &columns_[static_cast<std::size_t>(section)];
    if (role == Qt::TextAlignmentRole && column)
        return QVariant::fromValue(column->headerAlignment);
    if (role != Qt::DisplayRole)
        return {};
    if (column)
        return column->caption;
    if (!query_)
        return {};
    // Without given columns fields_ holds only indexes of existing fields, so no check for -1 is
    // needed.
    return query_->field(fields_[section]).displayLabel;
}

bool DatasetModel::canFetchMore(const QModelIndex& parent) const {
    // Nothing more is read while a record is being inserted: its row keeps its place.
    return !changing_ && insertRow_ < 0 && !parent.isValid() && query_ && query_->isActive() && query_->canFetchMore();
}

// No rows are added here: the dataset announces what it read through recordsAppended.
void DatasetModel::fetchMore(const QModelIndex& parent) {
    if (canFetchMore(parent))
        query_->fetchMore();
}

void DatasetModel::datasetReset(db::Query&) {
    changing_ = true;
    beginResetModel();
    readColumns();
    endResetModel();
    changing_ = false;
}

void DatasetModel::recordsAppended(db::Query&, int first, int count) {
    changing_ = true;
    // Records read while one is being inserted come after its row.
    if (insertRow_ >= 0 && insertRow_ <= first)
        ++first;
    // With 10 records loaded and an insert row at 2, five more records arrive with first 10, which
    // becomes 11, and take grid rows 11 to 15. rows_ has to grow between the begin and end calls.
    beginInsertRows({}, first, first + count - 1);
    rows_ += count;
    endInsertRows();
    changing_ = false;
}

// Opens a change that recordInserted closes; the two must come as a pair, and changing_ stays set
// in between.
void DatasetModel::recordAboutToBeInserted(db::Query&, int row) {
    changing_ = true;
    // A posted insert was shown already: its row stays where it is.
    if (insertRow_ < 0)
        beginInsertRows({}, row, row);
}

void DatasetModel::recordInserted(db::Query&, int row) {
    ++rows_;
    // The insert row turns into a loaded record: rows_ has gone up by one as insertRow_ is
    // cleared, so the row count stays the same and only the content needs repainting.
    if (insertRow_ >= 0) {
        insertRow_ = -1;
        Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
    } else {
        endInsertRows();
    }
    changing_ = false;
}

// Compares the dataset's insert row with the one shown here: a new one gets a row, a vanished one
// loses it, and otherwise the row being edited is repainted.
void DatasetModel::followEditBuffer() {
    const int inserting = query_ && query_->isActive() ? query_->insertRow() : -1;
    if (inserting >= 0 && insertRow_ < 0) {
        changing_ = true;
        beginInsertRows({}, inserting, inserting);
        // rowCount counts the insert row as soon as this is set, so it belongs between the begin
        // and end calls.
        insertRow_ = inserting;
        endInsertRows();
        changing_ = false;
    } else if (inserting < 0 && insertRow_ >= 0) {
        // The insert was cancelled.
        changing_ = true;
        const int row = insertRow_;
        beginRemoveRows({}, row, row);
        insertRow_ = -1;
        endRemoveRows();
        changing_ = false;
    } else {
        // The edit buffer of the record being inserted or edited may have changed.
        const int row = insertRow_ >= 0 ? insertRow_
                        : query_ && query_->state() == db::Query::State::Edit ? query_->recNo()
                                                                               : -1;
        if (row >= 0)
            Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
    }
}

// Opens a removal that recordRemoved closes after lowering rows_.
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

void DatasetModel::queryDestroyed(db::Query&) {
    beginResetModel();
    // Cleared before readColumns, which then finds no dataset and leaves the model without rows.
    // Given columns keep their captions.
    query_ = nullptr;
    readColumns();
    endResetModel();
}

void DatasetModel::currentChanged(db::Query&) {
    // Comes first so that a new insert row exists in the model before listeners are told to go to
    // it.
    followEditBuffer();
    // While rows are moving their numbers are not settled, so no current row is announced.
    if (changing_)
        return;
    if (insertRow_ >= 0)
        Q_EMIT currentRowChanged(insertRow_);
    else
        Q_EMIT currentRowChanged(query_->isActive() ? query_->recNo() : -1);
}

}  // namespace zavro::ui
