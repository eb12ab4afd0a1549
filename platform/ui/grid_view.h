#pragma once

#include "control_kinds.h"
#include "dataset_model.h"

#include <QTableView>

class QLabel;

namespace zavro::ui {

// A table over a dataset: the dataset's current record is the selected row
// and choosing a row moves the dataset; title clicks go to onTitleClick.
class DatasetTableView : public QTableView {
public:
    explicit DatasetTableView(QWidget* parent = nullptr);

    void setDataset(db::Query* query);
    db::Query* dataset() const { return model_ ? model_->query() : nullptr; }
    DatasetModel* datasetModel() const { return model_; }
    // The columns shown (every visible field when none are given).
    void setColumns(std::vector<GridColumn> columns);
    const std::vector<GridColumn>& columns() const;
    // The column set at a position, or null (none set there).
    const GridColumn* columnAt(int column) const;
    // Shows the whole text of a memo cell in its pop-up.
    void showMemo(const QModelIndex& cell);
    // The columns as shown: the ones set, or one per visible field of the
    // open dataset with the field's label; widths as laid out.
    std::vector<GridColumn> shownColumns() const;
    int columnIndex(const QString& name) const;
    // A column's title, changed while the grid is shown.
    void setColumnCaption(const QString& name, const QString& caption);
    // Every column is at least as wide as its title (for widths laid out in a
    // smaller font than this system's).
    void setWidensToTitles(bool widens);
    // Several rows can be selected (Ctrl and Shift with a click or the arrows).
    void setMultiSelect(bool multiple);
    // How many rows are selected.
    int selectedRowCount() const;
    // The text of a cell being typed goes into its record and the cell's editor
    // closes; `post` false keeps the record unposted even where confirmed
    // cells are posted at once.
    void commitEditor(bool post = true);
    // A read-only grid lets no cell be typed in or ticked.
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return readOnly_; }
    // The sort mark shown in a column's title; at most one column has one.
    void setSortMark(int column, std::optional<Qt::SortOrder> order);
    std::optional<Qt::SortOrder> sortMark(int column) const;

    std::function<void(int column)> onTitleClick;
    // A double click anywhere on the rows' area: on a row, below the last one
    // or on an empty list (the double click of the row alone is QAbstractItemView's).
    std::function<void()> onDoubleClick;
    // Adding a row from the grid (Insert, or Down on the last row) and deleting
    // one (Ctrl+Delete) go to the form, not on a read-only grid; without a
    // handler the keys do what the view and the form do with them.
    std::function<void()> onAddRow;
    std::function<void()> onDeleteRow;
    // Down on the last row adds a row through onAddRow.
    bool addsRowBelowLast = true;
    // Told of the model made for each new dataset.
    std::function<void(DatasetModel* model)> onModelChanged;

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    // Moves past the columns the current cell never stands on.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusableColumn(int column) const;
    // The first cell from `at` on, `step` columns at a time, that may be current; invalid when none.
    QModelIndex focusableFrom(const QModelIndex& at, int step) const;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    enum class RowKey { None, Add, Delete };
    // The key that adds or deletes a row through the form's handlers, when there is one for it.
    RowKey rowKey(const QKeyEvent* event) const;
    // Escape gives up the row being typed (once no cell's editor is open).
    bool cancelsRow(const QKeyEvent* event) const;
    void applyColumns();
    void showCurrentRow(int row);

    DatasetModel* model_ = nullptr;
    std::vector<GridColumn> pendingColumns_;
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    bool following_ = false;
    bool readOnly_ = false;
    bool widensToTitles_ = false;
};

// The classic data grid.
class Grid : public DatasetTableView {
public:
    explicit Grid(QWidget* parent = nullptr) : DatasetTableView(parent) {}
};

// A band above some columns of a banded view.
struct GridBand {
    QString caption;
};

// The table view of the grid pack, shown inside a CxGrid.
class GridTableView : public DatasetTableView {
public:
    explicit GridTableView(QWidget* parent = nullptr) : DatasetTableView(parent) {}
};

// The grid pack's grid: its table view, the bands over the view's columns
// (a banded view when there are any), and a footer row with summaries.
class CxGrid : public QWidget {
public:
    explicit CxGrid(QWidget* parent = nullptr);
    GridTableView* view() const { return view_; }

    void setBands(std::vector<GridBand> bands);
    const std::vector<GridBand>& bands() const { return bands_; }
    bool isBanded() const { return !bands_.empty(); }

    // A count of the non-null values of a column, shown under it through a
    // number format (e.g. "Total:,0").
    void setFooterCount(const QString& columnName, const QString& format);
    QString footerText() const;

private:
    class BandHeader;
    class Footer;
    GridTableView* view_;
    BandHeader* bandHeader_;
    Footer* footer_;
    std::vector<GridBand> bands_;
};

}  // namespace zavro::ui
