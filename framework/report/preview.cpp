/*
 * Builds a modal preview window for a report and drives the viewer in it. Execute stores the
 * report and shows the window; showEvent then sends the focus to the page box, and that focus
 * makes produceOnFirstFocus build the document and hand it to the viewer. From then on the page
 * box is the hub: its key presses scroll the viewer or turn pages, leaving it or pressing Enter
 * jumps to the typed page, and the viewer's page signal writes the current page back into it.
 * Buttons refuse the focus and a zoom choice returns it, so the keys keep working.
 */
#include "preview.h"

#include "framework/base_forms.h"
#include "framework/num_edit.h"

#include <report/layout.h>
#include <report/print_actions.h>
#include <report/report_viewer.h>

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace zavro::framework {

namespace {

constexpr int kPageScrollSteps = 10;

ui::SpeedButton* navigationButton(QWidget* parent, const QString& name, const QString& hint,
                                  QStyle::StandardPixmap picture) {
    auto* button = new ui::SpeedButton(parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setIcon(parent->style()->standardIcon(picture));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QLabel* captionFor(QWidget* parent, const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

}  // namespace

TF_Preview::TF_Preview(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_Preview"));
    setWindowTitle(QStringLiteral("Visualização"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    auto* strip = new ToolBarStrip(this, true);
    B_Sair = strip->addButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"),
                              QStyle::SP_DialogCloseButton);
    B_Imprime = strip->addButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                 QStringLiteral("Imprimir o relatório"), QStyle::SP_FileDialogDetailedView);
    // A click must not take the focus from the page box: its exit handler would jump to the typed
    // page, and the scrolling keys, which are read only there, would stop working.
    for (ui::SpeedButton* button : {B_Sair, B_Imprime})
        button->setFocusPolicy(Qt::NoFocus);

    auto* navigation = new QWidget(this);
    auto* row = new QHBoxLayout(navigation);
    row->setContentsMargins(8, 0, 0, 0);
    SpeedButton3 = navigationButton(navigation, QStringLiteral("SpeedButton3"), QStringLiteral("Primeira página"),
                                    QStyle::SP_MediaSkipBackward);
    SpeedButton4 = navigationButton(navigation, QStringLiteral("SpeedButton4"), QStringLiteral("Página anterior"),
                                    QStyle::SP_MediaSeekBackward);
    NumEdit1 = new TNumEdit(navigation);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->setAlignment(Qt::AlignCenter);
    NumEdit1->setDecimals(0);
    NumEdit1->setValue(1);
    NumEdit1->setToolTip(QStringLiteral("Ir para a página ..."));
    NumEdit1->setFixedWidth(56);
    SpeedButton5 = navigationButton(navigation, QStringLiteral("SpeedButton5"), QStringLiteral("Próxima página"),
                                    QStyle::SP_MediaSeekForward);
    SpeedButton6 = navigationButton(navigation, QStringLiteral("SpeedButton6"), QStringLiteral("Última página"),
                                    QStyle::SP_MediaSkipForward);
    AdrockComboBox1 = new QComboBox(navigation);
    AdrockComboBox1->setObjectName(QStringLiteral("AdrockComboBox1"));
    AdrockComboBox1->setToolTip(QStringLiteral("Zoom"));
    // zoomChanged goes by position in this list, so the order here and its percentage table have
    // to change together.
    AdrockComboBox1->addItems({QStringLiteral("Largura da Página"), QStringLiteral("Página Inteira"),
                               QStringLiteral("Tamanho Normal"), QStringLiteral("10%"), QStringLiteral("25%"),
                               QStringLiteral("50%"), QStringLiteral("75%"), QStringLiteral("100%"),
                               QStringLiteral("150%")});
    row->addWidget(captionFor(navigation, QStringLiteral("Paginação"), NumEdit1));
    row->addWidget(SpeedButton3);
    row->addWidget(SpeedButton4);
    row->addWidget(NumEdit1);
    row->addWidget(SpeedButton5);
    row->addWidget(SpeedButton6);
    row->addSpacing(16);
    row->addWidget(captionFor(navigation, QStringLiteral("Zoom"), AdrockComboBox1));
    row->addWidget(AdrockComboBox1);
    navigation->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    strip->ToolBar1->addWidget(navigation);

    ppViewer1 = new report::ReportViewer(this);
    ppViewer1->setObjectName(QStringLiteral("ppViewer1"));
    ppViewer1->deadSpace = 30;
    ppViewer1->setFocusPolicy(Qt::NoFocus);
    L_Status = new QLabel(QStringLiteral("..."), this);
    L_Status->setObjectName(QStringLiteral("L_Status"));
    L_Status->setContentsMargins(6, 2, 6, 2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(strip);
    layout->addWidget(ppViewer1, 1);
    layout->addWidget(L_Status);

    PopupMenu1 = new QMenu(this);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(mapToGlobal(at)); });
    Imprime1 = addItemClicking(this, PopupMenu1, QStringLiteral("Imprime1"), QStringLiteral("Imprime"),
                               QKeySequence(Qt::CTRL | Qt::Key_P), B_Imprime);
    Irparapgina1 = PopupMenu1->addAction(QStringLiteral("Ir para página ..."));
    Irparapgina1->setObjectName(QStringLiteral("Irparapgina1"));
    Irparapgina1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    Zoom1 = PopupMenu1->addAction(QStringLiteral("Zoom"));
    Zoom1->setObjectName(QStringLiteral("Zoom1"));
    Zoom1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    Sair1 = addItemClicking(this, PopupMenu1, QStringLiteral("Sair1"), QStringLiteral("Sair"),
                            QKeySequence(Qt::Key_Escape), B_Sair);
    // The menu is only a pop-up, so the two actions are also added to the window; otherwise their
    // shortcuts would not fire while the menu is closed.
    for (QAction* action : {Irparapgina1, Zoom1}) {
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }

    connect(B_Sair, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(B_Imprime, &QAbstractButton::clicked, this, [this] {
        produceOnFirstFocus();
        if (document_)
            report::printWithDialog(*document_, this);
    });
    connect(SpeedButton3, &QAbstractButton::clicked, ppViewer1, &report::ReportViewer::firstPage);
    connect(SpeedButton4, &QAbstractButton::clicked, ppViewer1, &report::ReportViewer::priorPage);
    connect(SpeedButton5, &QAbstractButton::clicked, ppViewer1, &report::ReportViewer::nextPage);
    connect(SpeedButton6, &QAbstractButton::clicked, ppViewer1, &report::ReportViewer::lastPage);
    connect(Irparapgina1, &QAction::triggered, NumEdit1, [this] { NumEdit1->setFocus(Qt::ShortcutFocusReason); });
    connect(Zoom1, &QAction::triggered, AdrockComboBox1,
            [this] { AdrockComboBox1->setFocus(Qt::ShortcutFocusReason); });
    connect(AdrockComboBox1, &QComboBox::currentIndexChanged, this, &TF_Preview::zoomChanged);
    // Keeps the box right when the page changes by button or scroll key; otherwise leaving the box
    // would jump back to an old number.
    connect(ppViewer1, &report::ReportViewer::pageChanged, NumEdit1, [this](int page) { NumEdit1->setValue(page); });
    connect(ppViewer1, &report::ReportViewer::statusChanged, L_Status, &QLabel::setText);
    NumEdit1->OnEnter = [this](TNumEdit*) { produceOnFirstFocus(); };
    NumEdit1->OnExit = [this](TNumEdit*) { showTypedPage(); };
    NumEdit1->installEventFilter(this);
    resize(900, 680);
}

// Defined here, where report::Document is a complete type: the header only forward-declares it,
// and the unique_ptr needs the full type to delete it.
TF_Preview::~TF_Preview() = default;

// Keeps only a pointer to the report, which therefore has to outlive the call. exec blocks until
// the window closes, and the document is dropped beforehand so that a second call builds its pages
// afresh.
void TF_Preview::Execute(report::Report& Report) {
    report_ = &Report;
    document_.reset();
    setWindowState(windowState() | Qt::WindowMaximized);
    exec();
}

void TF_Preview::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Has to be cleared before the focus moves below, since the page box's enter handler builds
    // nothing while the flag is set.
    Executed = false;
    AdrockComboBox1->setCurrentIndex(0);
    NumEdit1->setFocus(Qt::ActiveWindowFocusReason);
}

void TF_Preview::produceOnFirstFocus() {
    if (Executed || report_ == nullptr)
        return;
    // Set before the build, so a focus change during it can't start a second one. If the build
    // throws, the flag stays set and nothing is retried until the next show.
    Executed = true;
    document_ = std::make_unique<report::Document>(*report_);
    ppViewer1->setDocument(document_.get());
}

void TF_Preview::showTypedPage() { ppViewer1->showPage(static_cast<int>(NumEdit1->value())); }

// Maps the list position to a zoom: 0 fits the width, 1 the whole page, 2 is 100%, and from 3 on
// the table is read at index - 3, so 6 gives 75% and 8 gives 150%. An index of -1, no choice,
// leaves the zoom alone.
void TF_Preview::zoomChanged(int index) {
    static constexpr int kPercentages[] = {10, 25, 50, 75, 100, 150};
    if (index == 0)
        ppViewer1->setZoom(report::ReportViewer::Zoom::PageWidth);
    else if (index == 1)
        ppViewer1->setZoom(report::ReportViewer::Zoom::WholePage);
    else if (index == 2)
        ppViewer1->setZoom(report::ReportViewer::Zoom::Percentage, 100);
    else if (index >= 3 && index < 3 + static_cast<int>(std::size(kPercentages)))
        ppViewer1->setZoom(report::ReportViewer::Zoom::Percentage, kPercentages[index - 3]);
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

// Returns true for the keys it handles, even when nothing can scroll any further, so that the page
// box doesn't also act on them; false lets the box have the key, such as a digit.
bool TF_Preview::scrollKey(int key, Qt::KeyboardModifiers modifiers) {
    QScrollBar* vertical = ppViewer1->verticalScrollBar();
    QScrollBar* horizontal = ppViewer1->horizontalScrollBar();
    // Masks out other flags such as the keypad one, so Ctrl+Home on the keypad counts too, while
    // Ctrl+Shift+Home is treated as plain Home.
    const bool ctrlAlone = (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) ==
                           Qt::ControlModifier;
    switch (key) {
        case Qt::Key_PageUp:
            // Scrolls up within the page first. Once at the top it goes to the previous page and
            // shows its bottom, so reading backwards goes on where it left off; on page 1 it does
            // nothing.
            if (vertical->value() > vertical->minimum()) {
                vertical->setValue(vertical->value() - kPageScrollSteps * vertical->singleStep());
            } else if (ppViewer1->currentPage() > 1) {
                ppViewer1->priorPage();
                vertical->setValue(vertical->maximum());
            }
            return true;
        case Qt::Key_PageDown:
            if (vertical->value() >= vertical->maximum()) {
                // If nextPage leaves the page number as it was, as on the last page, the
                // comparison keeps the view at the bottom instead of jumping to the top of the
                // same page.
                const int before = ppViewer1->currentPage();
                ppViewer1->nextPage();
                if (ppViewer1->currentPage() != before)
                    vertical->setValue(vertical->minimum());
            } else {
                // setValue stops at the bar's maximum: with a single step of 20 and a maximum of
                // 500 the view goes 0, 200, 400, 500, and the next press turns the page.
                vertical->setValue(vertical->value() + kPageScrollSteps * vertical->singleStep());
            }
            return true;
        case Qt::Key_End:
            if (ctrlAlone)
                ppViewer1->lastPage();
            else
                vertical->setValue(vertical->maximum());
            return true;
        case Qt::Key_Home:
            if (ctrlAlone)
                ppViewer1->firstPage();
            else
                vertical->setValue(vertical->minimum());
            return true;
        case Qt::Key_Left:
            horizontal->setValue(horizontal->value() - horizontal->singleStep());
            return true;
        case Qt::Key_Right:
            horizontal->setValue(horizontal->value() + horizontal->singleStep());
            return true;
        case Qt::Key_Up:
            vertical->setValue(vertical->value() - vertical->singleStep());
            return true;
        case Qt::Key_Down:
            vertical->setValue(vertical->value() + vertical->singleStep());
            return true;
        default:
            return false;
    }
}

bool TF_Preview::eventFilter(QObject* watched, QEvent* event) {
    // The page box would take Ctrl+Z as its own undo: the menu's zoom comes first.
    if (watched == NumEdit1 && event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->keyCombination() == Zoom1->shortcut()[0]) {
        // Ignoring the override and returning true keeps the box from claiming the key, so Qt goes
        // on to match it as a shortcut.
        event->ignore();
        return true;
    }
    if (watched == NumEdit1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Selecting the number lets the next one be typed straight over it; consuming the key
        // keeps Enter from reaching the dialog's default handling.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            showTypedPage();
            NumEdit1->selectAll();
            return true;
        }
        return scrollKey(key->key(), key->modifiers());
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace zavro::framework
