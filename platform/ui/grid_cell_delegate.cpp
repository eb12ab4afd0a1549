#include "grid_cell_delegate.h"

#include "grid_view.h"
#include "memo_popup.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace zavro::ui {

namespace {

// A cell editor with an ellipsis button; F3 clicks it.
class ButtonCellEditor : public QLineEdit {
public:
    explicit ButtonCellEditor(QWidget* parent) : QLineEdit(parent) {
        button_ = addAction(QStringLiteral("…"), QLineEdit::TrailingPosition);
        button_->setText(QStringLiteral("…"));
    }
    QAction* button() const { return button_; }
    // The last write of the typed text was refused.
    bool refused = false;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_F3) {
            button_->trigger();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }

private:
    QAction* button_;
};

class CellDelegate : public QStyledItemDelegate {
public:
    explicit CellDelegate(DatasetTableView* view) : QStyledItemDelegate(view), view_(view) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const GridColumn* column = view_->columnAt(index.column());
        if (!column || column->memoPopupWidth <= 0) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        paintMemoCell(*painter, cell, index.data(Qt::EditRole).toString());
    }

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override {
        const GridColumn* column = view_->columnAt(index.column());
        if (column && column->memoPopupWidth > 0 && event->type() == QEvent::MouseButtonRelease &&
            memoButtonRect(option.rect).contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
            view_->showMemo(index);
            return true;
        }
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const GridColumn* column = view_->columnAt(index.column());
        if (column && column->onButton) {
            const std::function<void()> onButton = column->onButton;
            auto* editor = new ButtonCellEditor(parent);
            editor->setReadOnly(column->readOnly);
            // The search sees what was typed so far; it writes its choice into the record itself. A
            // typed text the record refuses (told already) ends there: the row may no longer be the same.
            connect(editor->button(), &QAction::triggered, editor, [this, editor, onButton] {
                auto* self = const_cast<CellDelegate*>(this);
                if (editor->isModified()) {
                    Q_EMIT self->commitData(editor);
                    if (editor->refused)
                        return;
                }
                onButton();
                Q_EMIT self->closeEditor(editor);
            });
            return editor;
        }
        if (column && !column->pickList.isEmpty()) {
            auto* list = new QComboBox(parent);
            list->addItems(column->pickList);
            return list;
        }
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* list = qobject_cast<QComboBox*>(editor)) {
            const QString stored = index.data(Qt::EditRole).toString().trimmed();
            const QStringList& values = view_->columnAt(index.column())->pickValues;
            list->setCurrentIndex(values.isEmpty() ? list->findText(stored) : values.indexOf(stored));
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        if (auto* cell = dynamic_cast<ButtonCellEditor*>(editor)) {
            if (cell->isReadOnly())
                return;
            cell->refused = !model->setData(index, cell->text(), Qt::EditRole);
            cell->setModified(cell->refused);
            return;
        }
        if (auto* list = qobject_cast<QComboBox*>(editor)) {
            const QStringList& values = view_->columnAt(index.column())->pickValues;
            model->setData(index, values.isEmpty() ? list->currentText() : values.value(list->currentIndex()),
                           Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    DatasetTableView* view_;
};

}  // namespace

QAbstractItemDelegate* newCellDelegate(DatasetTableView* view) { return new CellDelegate(view); }

}  // namespace zavro::ui
