#pragma once

#include <db/query.h>

#include <QAbstractTableModel>

namespace zavro::ui {

// A grid's view of a dataset: one row per fetched record, one column per
// visible field, texts through the fields' display formats. More records are
// fetched only as the grid scrolls to them.
class DatasetModel : public QAbstractTableModel, private db::QueryObserver {
    Q_OBJECT

public:
    explicit DatasetModel(db::Query& query, QObject* parent = nullptr);
    ~DatasetModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // The field shown in a column.
    int fieldIndex(int column) const { return columns_.value(column, -1); }

private:
    void datasetReset(db::Query&) override;
    void recordsAppended(db::Query&, int first, int count) override;
    void recordAboutToBeInserted(db::Query&, int row) override;
    void recordInserted(db::Query&, int row) override;
    void recordAboutToBeRemoved(db::Query&, int row) override;
    void recordRemoved(db::Query&, int row) override;
    void recordChanged(db::Query&, int row) override;

    void readColumns();

    db::Query& query_;
    QList<int> columns_;
    int rows_ = 0;
    // Set while the rows change: whoever listens to that must not fetch meanwhile.
    bool changing_ = false;
};

}  // namespace zavro::ui
