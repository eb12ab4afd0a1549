#pragma once

#include <initializer_list>
#include <utility>

#include <ui/control_kinds.h>
#include <ui/keyboard.h>

#include <QDialog>
#include <QStyle>

class QAbstractButton;
class QFrame;
class QMenu;
class QToolBar;
class QVBoxLayout;

namespace zavro::framework {

// The white tool-bar strip at the top of the suite's forms: 37 pixels, a thin
// top margin, the tool bar and a bottom line. A form adds its buttons to ToolBar1.
class ToolBarStrip : public QWidget {
public:
    ToolBarStrip(QWidget* parent, bool separated);
    // A flat tool-bar button with a bold navy caption.
    ui::SpeedButton* addButton(const QString& name, const QString& caption, const QString& hint,
                               QStyle::StandardPixmap picture);
    // Shows or hides a button of the tool bar (the tool bar owns its buttons' visibility).
    void setButtonVisible(QWidget* button, bool visible);

    QFrame* Bevel_Panel;
    QWidget* Panel_TopToolBar;
    QToolBar* ToolBar1;
    QWidget* Panel_Separator_1 = nullptr;
};

// A pop-up menu item of a form that clicks one of its buttons; its shortcut acts anywhere in the form.
QAction* addItemClicking(QWidget* form, QMenu* menu, const QString& name, const QString& caption,
                         const QKeySequence& shortcut, QAbstractButton* button);

// A grid's pop-up menu whose items click buttons: the menu opens on a right
// click and the items' shortcuts act while the grid has the focus, ahead of
// the form's own.
void attachGridMenu(QWidget* grid, QMenu* menu, std::initializer_list<std::pair<QAction*, QAbstractButton*>> items);

// The simplest forms of the suite: a white tool-bar strip at the top and a
// client area under it. Two generations live side by side.
class TF_Global_Form : public QDialog {
public:
    explicit TF_Global_Form(QWidget* parent = nullptr);

    // Where a concrete form lays out its controls.
    QWidget* clientArea() const { return clientArea_; }

    virtual void B_SairClick();

protected:
    // The newer generation draws a separator at the start of its tool bar.
    TF_Global_Form(QWidget* parent, QSize clientSize, bool separatedToolBar);

    ToolBarStrip* Panel_ToolBar;
    QToolBar* ToolBar1;

private:
    QWidget* clientArea_;
};

class TF_Global_Form5 : public TF_Global_Form {
public:
    explicit TF_Global_Form5(QWidget* parent = nullptr);
};

class TF_Single_Form : public TF_Global_Form {
public:
    explicit TF_Single_Form(QWidget* parent = nullptr);

protected:
    ui::SpeedButton* B_Sair;
    QMenu* PopupMenu3;
    QAction* Sair1;
};

class TF_Single_Form5 : public TF_Global_Form5 {
public:
    explicit TF_Single_Form5(QWidget* parent = nullptr);

protected:
    ui::SpeedButton* B_Sair;
    QMenu* PopupMenu3;
    QAction* Sair1;
};

}  // namespace zavro::framework
