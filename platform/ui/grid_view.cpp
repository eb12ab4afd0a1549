#include "grid_view.h"

#include "error_reporting.h"
#include "grid_cell_delegate.h"
#include "memo_popup.h"

#include <db/database_error.h>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

namespace zavro::ui {


DatasetTableView::DatasetTableView(QWidget* parent) : QTableView(parent) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    setItemDelegate(newCellDelegate(this));
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (onTitleClick)
            onTitleClick(column);
        // The header flips its own mark on a click; show the one the handler left.
        setSortMark(sortColumn_, sortColumn_ < 0 ? std::nullopt : std::optional(sortOrder_));
    });
}

void DatasetTableView::setDataset(db::Query* query) {
    DatasetModel* old = model_;
    model_ = query ? new DatasetModel(*query, this) : nullptr;
    if (model_) {
        model_->readOnly = readOnly_;
        model_->setColumns(pendingColumns_);
        connect(model_, &DatasetModel::modelReset, this, [this] { applyColumns(); });
        connect(model_, &DatasetModel::currentRowChanged, this, [this](int row) { showCurrentRow(row); });
    }
    setModel(model_);
    delete old;
    if (model_ && onModelChanged)
        onModelChanged(model_);
    applyColumns();
    if (query && query->isActive())
        showCurrentRow(query->recNo());
}

void DatasetTableView::commitEditor(bool post) {
    if (state() != QAbstractItemView::EditingState)
        return;
    QWidget* editor = QApplication::focusWidget();
    if (editor == nullptr || !viewport()->isAncestorOf(editor))
        return;
    const bool posts = model_ != nullptr && model_->postsCellChanges;
    if (model_ != nullptr && !post)
        model_->postsCellChanges = false;
    commitData(editor);
    if (model_ != nullptr)
        model_->postsCellChanges = posts;
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void DatasetTableView::setReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    if (model_)
        model_->readOnly = readOnly;
}

void DatasetTableView::setColumns(std::vector<GridColumn> columns) {
    pendingColumns_ = columns;
    if (model_)
        model_->setColumns(std::move(columns));
    applyColumns();
}

const std::vector<GridColumn>& DatasetTableView::columns() const {
    return model_ ? model_->columns() : pendingColumns_;
}

const GridColumn* DatasetTableView::columnAt(int column) const {
    const auto& all = columns();
    return column >= 0 && column < static_cast<int>(all.size()) ? &all[static_cast<std::size_t>(column)] : nullptr;
}

std::vector<GridColumn> DatasetTableView::shownColumns() const {
    std::vector<GridColumn> shown = columns();
    if (shown.empty() && model_ && model_->query()) {
        for (int column = 0; column < model_->columnCount(); ++column) {
            const db::Field& field = model_->query()->field(model_->fieldIndex(column));
            shown.push_back({.name = field.fieldName(), .fieldName = field.fieldName(), .caption = field.displayLabel});
        }
    }
    for (std::size_t column = 0; column < shown.size(); ++column) {
        if (!isColumnHidden(static_cast<int>(column)) && columnWidth(static_cast<int>(column)) > 0)
            shown[column].width = columnWidth(static_cast<int>(column));
    }
    return shown;
}

int DatasetTableView::columnIndex(const QString& name) const {
    const auto& all = columns();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

void DatasetTableView::applyColumns() {
    const auto& all = columns();
    const QFontMetrics metrics(horizontalHeader()->font());
    const int margins = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this) + 6;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const int titleWidth = widensToTitles_ ? metrics.horizontalAdvance(all[i].caption) + margins : 0;
        setColumnWidth(static_cast<int>(i), std::max(all[i].width, titleWidth));
        setColumnHidden(static_cast<int>(i), !all[i].visible);
    }
}

void DatasetTableView::setWidensToTitles(bool widens) {
    widensToTitles_ = widens;
    applyColumns();
}

void DatasetTableView::setSortMark(int column, std::optional<Qt::SortOrder> order) {
    sortColumn_ = order ? column : -1;
    sortOrder_ = order.value_or(Qt::AscendingOrder);
    horizontalHeader()->setSortIndicatorShown(sortColumn_ >= 0);
    horizontalHeader()->setSortIndicator(sortColumn_, sortOrder_);
}

std::optional<Qt::SortOrder> DatasetTableView::sortMark(int column) const {
    return column >= 0 && column == sortColumn_ ? std::optional(sortOrder_) : std::nullopt;
}

void DatasetTableView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (current.isValid() && !focusableColumn(current.column())) {
        // A click on it: on to the next cell that may be current, once the click is done.
        const QModelIndex past = focusableFrom(current, previous.isValid() && previous.column() > current.column() ? -1 : 1);
        if (past.isValid())
            QMetaObject::invokeMethod(this, [this, past = QPersistentModelIndex(past)] { setCurrentIndex(past); },
                                      Qt::QueuedConnection);
    }
    db::Query* query = dataset();
    if (following_ || !query || !query->isActive() || !current.isValid() || model_->isChanging())
        return;
    // Leaving the row of a record being inserted posts it; the rows then are the records.
    const bool inserting = query->state() == db::Query::State::Insert;
    if (inserting ? current.row() == query->insertRow() : current.row() == query->recNo())
        return;
    try {
        query->moveTo(current.row());
    } catch (const db::SilentAbort&) {
    } catch (const db::DatabaseError& error) {
        reportError(error);
    }
    if (query->recNo() != current.row())
        QMetaObject::invokeMethod(this, [this, query] { showCurrentRow(query->recNo()); }, Qt::QueuedConnection);
}

bool DatasetTableView::focusableColumn(int column) const {
    const GridColumn* shown = columnAt(column);
    return shown == nullptr || shown->focusable;
}

QModelIndex DatasetTableView::focusableFrom(const QModelIndex& at, int step) const {
    for (int column = at.column(); column >= 0 && column < model()->columnCount(); column += step)
        if (focusableColumn(column) && !isColumnHidden(column))
            return model()->index(at.row(), column);
    return {};
}

QModelIndex DatasetTableView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex next = QTableView::moveCursor(action, modifiers);
    if (!next.isValid() || focusableColumn(next.column()))
        return next;
    const QModelIndex past = focusableFrom(next, action == MoveLeft || action == MovePrevious ? -1 : 1);
    return past.isValid() ? past : currentIndex();
}

void DatasetTableView::showCurrentRow(int row) {
    if (!model_ || row < 0 || row >= model_->rowCount())
        return;
    const int column = currentIndex().isValid() ? currentIndex().column() : 0;
    const QModelIndex target = model_->index(row, column);
    // The view's own move (a click, with Ctrl or Shift) is already shown; setting it
    // again would apply the selection a second time.
    if (target == currentIndex())
        return;
    following_ = true;
    setCurrentIndex(target);
    following_ = false;
}

void DatasetTableView::setMultiSelect(bool multiple) {
    setSelectionMode(multiple ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

int DatasetTableView::selectedRowCount() const {
    return selectionModel() ? static_cast<int>(selectionModel()->selectedRows().size()) : 0;
}

void DatasetTableView::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    if (onDoubleClick && event->button() == Qt::LeftButton)
        onDoubleClick();
}

void DatasetTableView::keyPressEvent(QKeyEvent* event) {
    const QModelIndex current = currentIndex();
    const GridColumn* column = current.isValid() ? columnAt(current.column()) : nullptr;
    // The cell's button writes into the record: only where the cell may be changed.
    if (event->key() == Qt::Key_F3 && column && column->onButton && (model_->flags(current) & Qt::ItemIsEditable)) {
        column->onButton();
        return;
    }
    const bool dropDown = event->key() == Qt::Key_F4 ||
                          (event->key() == Qt::Key_Down && event->modifiers() == Qt::AltModifier);
    if (dropDown && column && column->memoPopupWidth > 0) {
        showMemo(current);
        return;
    }
    // Rows are added and deleted by the form, which may first save its record.
    const RowKey key = rowKey(event);
    const bool lastRow = model_ && current.isValid() && current.row() == model_->rowCount() - 1;
    if (key == RowKey::Add || (onAddRow && addsRowBelowLast && !readOnly_ && lastRow && event->key() == Qt::Key_Down &&
                               event->modifiers() == Qt::NoModifier)) {
        onAddRow();
        return;
    }
    if (key == RowKey::Delete) {
        onDeleteRow();
        return;
    }
    if (cancelsRow(event)) {
        dataset()->cancel();
        return;
    }
    QTableView::keyPressEvent(event);
}

void DatasetTableView::showMemo(const QModelIndex& cell) {
    const GridColumn* column = columnAt(cell.column());
    if (!column || column->memoPopupWidth <= 0)
        return;
    scrollTo(cell);
    showMemoPopup(this, visualRect(cell), cell.data(Qt::EditRole).toString(), column->memoPopupWidth);
}

DatasetTableView::RowKey DatasetTableView::rowKey(const QKeyEvent* event) const {
    if (readOnly_)
        return RowKey::None;
    if (onAddRow && event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier)
        return RowKey::Add;
    if (onDeleteRow && event->key() == Qt::Key_Delete && event->modifiers() == Qt::ControlModifier)
        return RowKey::Delete;
    return RowKey::None;
}

bool DatasetTableView::cancelsRow(const QKeyEvent* event) const {
    const db::Query* query = dataset();
    return event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier &&
           state() != QAbstractItemView::EditingState && query != nullptr && query->isEditing();
}

bool DatasetTableView::event(QEvent* event) {
    // The form's own Insert, Ctrl+Delete and Escape shortcuts wait while the
    // grid adds and deletes rows or gives up the row being typed.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (rowKey(key) != RowKey::None || cancelsRow(key)) {
            event->accept();
            return true;
        }
    }
    return QTableView::event(event);
}

void DatasetTableView::setColumnCaption(const QString& name, const QString& caption) {
    for (GridColumn& column : pendingColumns_)
        if (column.name == name)
            column.caption = caption;
    if (model_)
        model_->setColumnCaption(name, caption);
}

}  // namespace zavro::ui
