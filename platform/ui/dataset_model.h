#pragma once

#include "grid_column.h"

#include <db/query.h>

#include <QAbstractTableModel>

#include <vector>

namespace zavro::ui {

// A grid's view of a dataset: one row per fetched record, one column per
// visible field (or per given column), texts through the fields' display
// formats. More records are fetched only as the grid scrolls to them.
class DatasetModel : public QAbstractTableModel, private db::QueryObserver {
    Q_OBJECT

public:
    explicit DatasetModel(db::Query& query, QObject* parent = nullptr);
    ~DatasetModel() override;

    db::Query* query() const { return query_; }
    // Shows these columns instead of every visible field.
    void setColumns(std::vector<GridColumn> columns);
    const std::vector<GridColumn>& columns() const { return columns_; }
    // Retitles the column of that name.
    void setColumnCaption(const QString& name, const QString& caption);
    // Writes a changed cell's record at once (else it stays in edit).
    bool postsCellChanges = false;
    // No cell can be typed in or ticked.
    bool readOnly = false;
    std::function<CellColours(int row, int column)> cellColours;
    // Runs after a cell's value went into its record.
    std::function<void(int column)> onCellWritten;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // The field shown in a column, -1 when the dataset has none of that name.
    int fieldIndex(int column) const { return fields_.value(column, -1); }
    // A field's value in a row of the grid, as being edited (the record being
    // inserted has a row of its own).
    const db::Value& fieldValue(int row, int field) const;
    // Rows are being added or taken away: a view's own moves meanwhile are not the user's.
    bool isChanging() const { return changing_; }

Q_SIGNALS:
    void currentRowChanged(int row);

private:
    void datasetReset(db::Query&) override;
    void recordsAppended(db::Query&, int first, int count) override;
    void recordAboutToBeInserted(db::Query&, int row) override;
    void recordInserted(db::Query&, int row) override;
    void recordAboutToBeRemoved(db::Query&, int row) override;
    void recordRemoved(db::Query&, int row) override;
    void recordChanged(db::Query&, int row) override;
    void currentChanged(db::Query&) override;
    void queryDestroyed(db::Query&) override;

    void readColumns();

    bool write(int row, int column, const QString& text);

    bool isInsertRow(int row) const { return insertRow_ >= 0 && row == insertRow_; }
    // The loaded record shown in a grid row.
    int recordOf(int row) const { return insertRow_ >= 0 && row > insertRow_ ? row - 1 : row; }
    void followEditBuffer();

    db::Query* query_;
    std::vector<GridColumn> columns_;
    // The row of the record being inserted, shown before it is posted (-1: none).
    int insertRow_ = -1;
    QList<int> fields_;
    int rows_ = 0;
    // Set while the rows change: whoever listens to that must not fetch meanwhile.
    bool changing_ = false;
};

}  // namespace zavro::ui
