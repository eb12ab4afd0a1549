#include "control_kinds.h"

#include <db/format_settings.h>

#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

namespace zavro::ui {

namespace {

// Cuts the document back to `maxLength` characters when typing or pasting went past it.
void keepWithin(QTextDocument* document, int maxLength, const std::function<void()>& cursorToEnd) {
    if (maxLength <= 0 || document->characterCount() - 1 <= maxLength)
        return;
    const QSignalBlocker quiet(document);
    document->setPlainText(document->toPlainText().left(maxLength));
    cursorToEnd();
}

}  // namespace

QStringList memoLines(const QString& text) {
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

Edit::Edit(QWidget* parent) : QLineEdit(parent) {}

void Edit::keyPressEvent(QKeyEvent* event) {
    // Typed characters are changed on their way in, so that undo keeps working.
    if (upperCase_ && event->matches(QKeySequence::Paste) && !isReadOnly()) {
        insert(QGuiApplication::clipboard()->text().toUpper());
        return;
    }
    QString typed = event->text();
    if (fullStopAsComma_ && typed == QStringLiteral("."))
        typed = QStringLiteral(",");
    if (upperCase_)
        typed = typed.toUpper();
    if (typed == event->text()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QKeyEvent changed(event->type(), typed == QStringLiteral(",") ? int(Qt::Key_Comma) : event->key(), event->modifiers(),
                      typed, event->isAutoRepeat());
    QLineEdit::keyPressEvent(&changed);
    event->setAccepted(changed.isAccepted());
}

Memo::Memo(QWidget* parent) : QPlainTextEdit(parent) {
    connect(this, &QPlainTextEdit::textChanged, this,
            [this] { keepWithin(document(), maxLength_, [this] { moveCursor(QTextCursor::End); }); });
}

RichMemo::RichMemo(QWidget* parent) : QTextEdit(parent) {
    connect(this, &QTextEdit::textChanged, this,
            [this] { keepWithin(document(), maxLength_, [this] { moveCursor(QTextCursor::End); }); });
}

NullableDateEdit::NullableDateEdit(QWidget* parent) : QDateTimeEdit(parent) {
    setDisplayFormat(db::formatSettings().shortDateFormat);
    setCalendarPopup(true);
    setMinimumDate(QDate(1752, 9, 14));
    setSpecialValueText(QStringLiteral(" "));
    setDate(minimumDate());
}

QDate NullableDateEdit::chosenDate() const { return date() == minimumDate() ? QDate() : date(); }

void NullableDateEdit::setChosenDate(const QDate& date) { setDate(date.isValid() ? date : minimumDate()); }

RadioButtons::RadioButtons(QWidget* parent) : QGroupBox(parent) { setLayout(new QGridLayout); }

QString RadioButtons::captionOfValue(const QString& value) const {
    const int index = indexOfValue(value);
    return index < 0 ? QString() : buttons_[static_cast<std::size_t>(index)]->text();
}

void RadioButtons::setItems(const QStringList& captions, const QStringList& values) {
    for (QRadioButton* button : buttons_)
        delete button;
    buttons_.clear();
    values_.clear();
    for (int i = 0; i < captions.size(); ++i) {
        auto* button = new QRadioButton(captions[i], this);
        connect(button, &QRadioButton::clicked, this, [this, i] {
            if (onChoose)
                onChoose(i);
        });
        buttons_.push_back(button);
        values_ << values.value(i, captions[i]);
    }
    placeButtons();
}

void RadioButtons::setColumns(int columns) {
    columns_ = std::max(columns, 1);
    placeButtons();
}

void RadioButtons::placeButtons() {
    // Down the first column, then the next, as many rows as the columns need.
    auto* grid = static_cast<QGridLayout*>(layout());
    const int count = static_cast<int>(buttons_.size());
    const int rows = std::max((count + columns_ - 1) / columns_, 1);
    for (int i = 0; i < count; ++i)
        grid->addWidget(buttons_[static_cast<std::size_t>(i)], i % rows, i / rows);
}

int RadioButtons::itemIndex() const {
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        if (buttons_[i]->isChecked())
            return static_cast<int>(i);
    }
    return -1;
}

void RadioButtons::setItemIndex(int index) {
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        // An exclusive group cannot show "none" with setChecked(false) alone.
        buttons_[i]->setAutoExclusive(false);
        buttons_[i]->setChecked(static_cast<int>(i) == index);
        buttons_[i]->setAutoExclusive(true);
    }
}

void ComboBox::showPopup() {
    if (!readOnly_)
        QComboBox::showPopup();
}

void ComboBox::keyPressEvent(QKeyEvent* event) {
    const bool moves = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down || event->key() == Qt::Key_PageUp ||
                       event->key() == Qt::Key_PageDown || event->key() == Qt::Key_Home || event->key() == Qt::Key_End ||
                       !event->text().isEmpty();
    if (readOnly_ && moves && event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab)
        event->ignore();
    else
        QComboBox::keyPressEvent(event);
}

void ComboBox::wheelEvent(QWheelEvent* event) {
    if (readOnly_)
        event->ignore();
    else
        QComboBox::wheelEvent(event);
}

CxTimeEdit::CxTimeEdit(QWidget* parent) : QTimeEdit(parent) { setDisplayFormat(QStringLiteral("HH:mm")); }

CxSpinEdit::CxSpinEdit(QWidget* parent) : QSpinBox(parent) { setRange(-999999999, 999999999); }

CxCalcEdit::CxCalcEdit(QWidget* parent) : QLineEdit(parent) { setAlignment(Qt::AlignRight | Qt::AlignVCenter); }

PageControl::PageControl(QWidget* parent) : QTabWidget(parent) {
    connect(this, &QTabWidget::currentChanged, this, [this] { updateGeometry(); });
}

QSize PageControl::aroundPage(QSize page, QSize tabs) const {
    QStyleOptionTabWidgetFrame option;
    initStyleOption(&option);
    option.state = QStyle::State_None;
    const QSize contents(std::max(page.width(), tabs.width()), page.height() + tabs.height());
    return style()->sizeFromContents(QStyle::CT_TabWidget, &option, contents, this);
}

QSize PageControl::sizeHint() const {
    const QWidget* page = currentWidget();
    return aroundPage(page ? page->sizeHint().expandedTo(page->minimumSize()) : QSize(), tabBar()->sizeHint());
}

QSize PageControl::minimumSizeHint() const {
    const QWidget* page = currentWidget();
    return aroundPage(page ? page->minimumSizeHint().expandedTo(page->minimumSize()) : QSize(),
                      tabBar()->minimumSizeHint());
}

}  // namespace zavro::ui
