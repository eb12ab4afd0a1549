#include "base_forms.h"

#include <ui/keyboard.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QMenu>
#include <QToolBar>
#include <QVBoxLayout>

namespace zavro::framework {

namespace {

QWidget* whitePanel(QWidget* parent, const QString& name) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel->setPalette(white);
    return panel;
}

// What the single forms add to their base: the exit button, Escape through
// the pop-up menu's item, and Enter moving to the next field.
struct SingleFormParts {
    ui::SpeedButton* B_Sair;
    QMenu* PopupMenu3;
    QAction* Sair1;
};

// The exit button, and Escape clicking it through the pop-up menu, so that a
// form that changes what the button does changes what Escape does.
SingleFormParts addExit(QDialog* form, ToolBarStrip* strip, const QString& hint, const QString& itemText, int width,
                        bool withPicture) {
    SingleFormParts parts{};
    parts.B_Sair = strip->addButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), hint,
                                    withPicture ? QStyle::SP_DialogCloseButton : QStyle::SP_CustomBase);
    parts.B_Sair->setMinimumWidth(width);
    parts.PopupMenu3 = new QMenu(form);
    parts.PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    parts.Sair1 = parts.PopupMenu3->addAction(itemText);
    parts.Sair1->setObjectName(QStringLiteral("Sair1"));
    parts.Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    form->addAction(parts.Sair1);
    QObject::connect(parts.Sair1, &QAction::triggered, parts.B_Sair, &QToolButton::click);
    form->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(form, &QWidget::customContextMenuRequested, form,
                     [form, menu = parts.PopupMenu3](const QPoint& at) { menu->popup(form->mapToGlobal(at)); });
    form->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                         Qt::WindowCloseButtonHint);
    form->setSizeGripEnabled(true);
    // The screen is repainted before the new form builds itself.
    QCoreApplication::processEvents();
    return parts;
}

}  // namespace

QAction* addItemClicking(QWidget* form, QMenu* menu, const QString& name, const QString& caption,
                         const QKeySequence& shortcut, QAbstractButton* button) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    item->setShortcut(shortcut);
    form->addAction(item);
    QObject::connect(item, &QAction::triggered, button, &QAbstractButton::click);
    return item;
}

void attachGridMenu(QWidget* grid, QMenu* menu, std::initializer_list<std::pair<QAction*, QAbstractButton*>> items) {
    for (auto [item, button] : items) {
        QObject::connect(item, &QAction::triggered, button, &QAbstractButton::click);
        grid->addAction(item);
    }
    ui::claimShortcuts(grid);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(grid, &QWidget::customContextMenuRequested, menu, [grid, menu](const QPoint& at) {
        const auto* view = qobject_cast<const QAbstractScrollArea*>(grid);
        menu->popup((view ? view->viewport() : grid)->mapToGlobal(at));
    });
}

TF_Global_Form::TF_Global_Form(QWidget* parent) : TF_Global_Form(parent, QSize(400, 212), false) {}

ToolBarStrip::ToolBarStrip(QWidget* parent, bool separated)
    : QWidget(parent), Bevel_Panel(new QFrame(this)), Panel_TopToolBar(whitePanel(this, QStringLiteral("Panel_TopToolBar"))),
      ToolBar1(new QToolBar(this)) {
    setObjectName(QStringLiteral("Panel_ToolBar"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setFixedHeight(37);
    Panel_TopToolBar->setFixedHeight(5);
    Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    Bevel_Panel->setFrameShape(QFrame::HLine);
    Bevel_Panel->setFrameShadow(QFrame::Sunken);
    Bevel_Panel->setFixedHeight(3);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setFixedHeight(30);
    ToolBar1->setIconSize(QSize(16, 16));
    ToolBar1->setStyleSheet(QStringLiteral("QToolBar { background: white; border: none; }"));
    if (separated) {
        Panel_Separator_1 = whitePanel(ToolBar1, QStringLiteral("Panel_Separator_1"));
        Panel_Separator_1->setFixedWidth(1);
        ToolBar1->addWidget(Panel_Separator_1);
    }
    auto* strip = new QVBoxLayout(this);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->setSpacing(0);
    strip->addWidget(Panel_TopToolBar);
    strip->addWidget(ToolBar1);
    strip->addStretch();
    strip->addWidget(Bevel_Panel);
}

void ToolBarStrip::setButtonVisible(QWidget* button, bool visible) {
    for (QAction* action : ToolBar1->actions())
        if (ToolBar1->widgetForAction(action) == button)
            action->setVisible(visible);
}

ui::SpeedButton* ToolBarStrip::addButton(const QString& name, const QString& caption, const QString& hint,
                                         QStyle::StandardPixmap picture) {
    auto* button = new ui::SpeedButton(ToolBar1);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setFixedHeight(26);
    button->setFocusPolicy(Qt::NoFocus);
    if (picture != QStyle::SP_CustomBase) {
        // Beside the caption: above it, a 26-pixel button has no room for both.
        button->setIcon(style()->standardIcon(picture));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    // Bold only: the family and size are the form's.
    QFont bold;
    bold.setBold(true);
    button->setFont(bold);
    // Navy while it can be clicked; a disabled button keeps the grey of the style.
    QPalette navy = button->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        navy.setColor(group, QPalette::ButtonText, QColor(0, 0, 128));
    button->setPalette(navy);
    ToolBar1->addWidget(button);
    return button;
}

TF_Global_Form::TF_Global_Form(QWidget* parent, QSize clientSize, bool separatedToolBar)
    : QDialog(parent), Panel_ToolBar(new ToolBarStrip(this, separatedToolBar)), ToolBar1(Panel_ToolBar->ToolBar1),
      clientArea_(new QWidget(this)) {
    setWindowTitle(QStringLiteral("<Inserir um Título>"));
    resize(clientSize.width(), clientSize.height() + 37);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel_ToolBar);
    layout->addWidget(clientArea_, 1);
}

void TF_Global_Form::B_SairClick() { close(); }

TF_Global_Form5::TF_Global_Form5(QWidget* parent) : TF_Global_Form(parent, QSize(398, 210), true) {}

TF_Single_Form::TF_Single_Form(QWidget* parent) : TF_Global_Form(parent) {
    const SingleFormParts parts =
        addExit(this, Panel_ToolBar, QStringLiteral("Cerra la pantalla"), QStringLiteral("&Salir"), 80, false);
    B_Sair = parts.B_Sair;
    PopupMenu3 = parts.PopupMenu3;
    Sair1 = parts.Sair1;
    connect(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });
    new ui::EnterMovesFocus(this, ui::EnterMovesFocus::InMemos::MovesOn);
}

TF_Single_Form5::TF_Single_Form5(QWidget* parent) : TF_Global_Form5(parent) {
    const SingleFormParts parts =
        addExit(this, Panel_ToolBar, QStringLiteral("Fechar a tela"), QStringLiteral("&Sair"), 65, true);
    B_Sair = parts.B_Sair;
    PopupMenu3 = parts.PopupMenu3;
    Sair1 = parts.Sair1;
    connect(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });
    new ui::EnterMovesFocus(this, ui::EnterMovesFocus::InMemos::NewLine);
}

}  // namespace zavro::framework
