#pragma once

#include <ui/control_kinds.h>
#include <ui/keyboard.h>

#include <QDialog>

class QFrame;
class QMenu;
class QToolBar;
class QVBoxLayout;

namespace zavro::framework {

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

    QWidget* Panel_ToolBar;
    QFrame* Bevel_Panel;
    QWidget* Panel_TopToolBar;
    QToolBar* ToolBar1;
    QWidget* Panel_Separator_1 = nullptr;

private:
    QWidget* clientArea_;
};

class TF_Global_Form5 : public TF_Global_Form {
public:
    explicit TF_Global_Form5(QWidget* parent = nullptr);
};

// What the single forms add to their base: the exit button, Escape through
// the pop-up menu's item, and Enter moving to the next field.
struct SingleFormParts {
    ui::SpeedButton* B_Sair;
    QMenu* PopupMenu3;
    QAction* Sair1;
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
