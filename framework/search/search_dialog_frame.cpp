/*
 * Builds the window shared by the search dialogs and routes its buttons, menu items, shortcuts and
 * double clicks to confirming or cancelling. Derived dialogs fill Panel1, add their own buttons
 * and menu items, and run their searches through runSearchAction. Confirming only ends exec(); the
 * derived dialog then reads the current row from query_. Enter confirms in general, but an event
 * filter diverts it in the one edit registered with searchOnEnter.
 */
#include "search_dialog_frame.h"

#include <ui/error_reporting.h>

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QVBoxLayout>

namespace zavro::framework {

SearchDialogFrame::SearchDialogFrame(db::Connection* database, QWidget* parent, ListKind listKind)
    : QDialog(parent), query_(database), toolBar_(new QToolBar(this)), layout_(new QVBoxLayout(this)),
      Panel1(new QWidget(this)), PopupMenu1(new QMenu(this)) {
    setWindowTitle(QStringLiteral("Pesquisa "));
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    layout_->addWidget(toolBar_);
    layout_->addWidget(Panel1);
    QWidget* list = nullptr;
    // Only one of DBGrid1 and cxGrid1 is created and the other stays null, so code meant for both
    // kinds must go through listView_.
    if (listKind == ListKind::DataGrid) {
        list = listView_ = DBGrid1 = new ui::Grid(this);
        DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
        DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
        QFont bold;  // bold only: the family and size are the form's
        bold.setBold(true);
        DBGrid1->horizontalHeader()->setFont(bold);
    } else {
        list = cxGrid1 = new ui::CxGrid(this);
        cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
        listView_ = cxGrid1->view();
        listView_->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    }
    layout_->addWidget(list, 1);
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    B_OK = addToolButton(QStringLiteral("B_OK"), QStringLiteral("&OK"));
    B_Cancela = addToolButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));
    Panel1->setObjectName(QStringLiteral("Panel1"));
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    OK1 = addMenuItem(QStringLiteral("OK1"), QStringLiteral("OK"), QKeySequence(Qt::Key_Return));
    Cancela1 = addMenuItem(QStringLiteral("Cancela1"), QStringLiteral("Cancela"), QKeySequence(Qt::Key_Escape));
    connect(B_OK, &QToolButton::clicked, this, [this] { confirm(); });
    connect(B_Cancela, &QToolButton::clicked, this, &QDialog::reject);
    connect(OK1, &QAction::triggered, this, [this] { confirm(); });
    connect(Cancela1, &QAction::triggered, this, &QDialog::reject);
    // The lambda makes a virtual call at click time, so a derived dialog's listDoubleClicked takes
    // effect although the connection is made in the base constructor.
    connect(listView_, &QAbstractItemView::doubleClicked, this, [this] { listDoubleClicked(); });
    for (QWidget* holder : {static_cast<QWidget*>(this), static_cast<QWidget*>(listView_)}) {
        holder->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(holder, &QWidget::customContextMenuRequested, this,
                [this, holder](const QPoint& at) { PopupMenu1->popup(holder->mapToGlobal(at)); });
    }
}

// Ends exec() with Accepted and reads nothing; the method that called exec() has to take its
// values before it closes the query.
void SearchDialogFrame::confirm() { accept(); }

ui::SpeedButton* SearchDialogFrame::addToolButton(const QString& name, const QString& text) {
    auto* button = new ui::SpeedButton(toolBar_);
    button->setObjectName(name);
    button->setText(text);
    // Without focus of its own, a clicked button leaves the focus in the search text or the list.
    button->setFocusPolicy(Qt::NoFocus);
    toolBar_->addWidget(button);
    return button;
}

// A widget added to a QToolBar is shown and hidden by the action that holds its place, so the
// button's own setVisible is not enough. A button that is not on this bar is left as it is.
void SearchDialogFrame::setToolButtonVisible(ui::SpeedButton* button, bool visible) {
    for (QAction* place : toolBar_->actions()) {
        if (toolBar_->widgetForAction(place) == button)
            place->setVisible(visible);
    }
}

QAction* SearchDialogFrame::addMenuItem(const QString& name, const QString& text, const QKeySequence& shortcut) {
    auto* item = new QAction(text, this);
    item->setObjectName(name);
    item->setShortcut(shortcut);
    item->setShortcutContext(Qt::WindowShortcut);
    PopupMenu1->addAction(item);
    // Adding the item to the dialog as well as to the menu keeps its shortcut working while the
    // menu is closed.
    addAction(item);
    return item;
}

// Holds one edit and one action; a second call replaces both, and Enter in the earlier edit then
// confirms again.
void SearchDialogFrame::searchOnEnter(QLineEdit* edit, std::function<void()> action) {
    searchEdit_ = edit;
    searchOnEnter_ = std::move(action);
    edit->installEventFilter(this);
}

bool SearchDialogFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == searchEdit_ && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        // Both event types are delivered as QKeyEvent, so the cast holds for either. The main
        // Enter key and the one on the keypad have different codes.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Taken before the dialog's Enter shortcut can confirm.
            event->accept();
            // One key press arrives here twice, first as ShortcutOverride and then as KeyPress;
            // acting on the second alone runs the search once.
            if (event->type() == QEvent::KeyPress)
                searchOnEnter_();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool SearchDialogFrame::runSearchAction(const std::function<void()>& action) {
    // Override cursors are stacked in Qt, so each one set needs its own restore, whether or not
    // the action succeeded.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ran = ui::runAction(action);
    QApplication::restoreOverrideCursor();
    return ran;
}

}  // namespace zavro::framework
