#include "num_edit.h"

#include <db/display_format.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QTimer>

namespace zavro::framework {

namespace {

QChar decimalSeparator() { return db::formatSettings().decimalSeparator; }

constexpr QChar kBackspace = u'\b';

bool isClipboardKey(const QKeyEvent* event) {
    return event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Paste) ||
           event->matches(QKeySequence::Cut);
}

// The edit the focus is being given back to: another edit it passes through
// on the way is not being left by the user.
TNumEdit* focusReturningTo = nullptr;

}  // namespace

TNumEdit::TNumEdit(QWidget* parent) : ui::Edit(parent) {
    setAlignment(Qt::AlignRight);
    setValue(0);
}

void TNumEdit::setDecimals(int decimals) {
    decimals_ = std::max(0, decimals);
    setValue(value());
}

double TNumEdit::value() const {
    const QString typed = text();
    QString collected = QStringLiteral("0");
    bool separatorSeen = false;
    for (const QChar character : typed) {
        if (character.isDigit()) {
            collected += character;
        } else if (character == decimalSeparator() && !separatorSeen) {
            collected += QLatin1Char('.');
            separatorSeen = true;
        }
    }
    double number = collected.toDouble();
    if (collected != QLatin1String("0") && typed.startsWith(QLatin1Char('-')))
        number = -number;
    return number;
}

QString TNumEdit::fixedText(double number) const {
    QString fixed = QString::number(number, 'f', decimals_);
    return fixed.replace(QLatin1Char('.'), decimalSeparator());
}

void TNumEdit::setValue(double number) {
    setText(fixedText(number));
    if (hasFocus())
        selectAll();
    update();
}

QString TNumEdit::displayedText() const {
    if (!ShowSeparator)
        return fixedText(value());
    QString format = QStringLiteral("#,##0");
    if (decimals_ > 0)
        format += QLatin1Char('.') + QString(decimals_, QLatin1Char('0'));
    return db::formatNumber(value(), format);
}

bool TNumEdit::inRange(double number) const {
    return (MinValue == 0 && MaxValue == 0) || (number >= MinValue && number <= MaxValue);
}

bool TNumEdit::allSelected() const { return hasSelectedText() && selectedText() == text(); }

TNumEdit::~TNumEdit() {
    if (focusReturningTo == this)
        focusReturningTo = nullptr;
}

void TNumEdit::focusInEvent(QFocusEvent* event) {
    ui::Edit::focusInEvent(event);
    setText(fixedText(value()));
    selectAll();
    selectOnClick_ = event->reason() == Qt::MouseFocusReason;
    if (OnEnter)
        OnEnter(this);
}

void TNumEdit::mousePressEvent(QMouseEvent* event) {
    ui::Edit::mousePressEvent(event);
    if (selectOnClick_) {
        selectOnClick_ = false;
        selectAll();
    }
}

void TNumEdit::focusOutEvent(QFocusEvent* event) {
    ui::Edit::focusOutEvent(event);
    if (focusReturningTo != nullptr && focusReturningTo != this)
        return;
    if (inRange(value())) {
        if (OnExit)
            OnExit(this);
        return;
    }
    if (OnOutOfRange)
        OnOutOfRange(this);
    else
        QApplication::beep();
    // The focus goes back once the change that took it away is over.
    focusReturningTo = this;
    QTimer::singleShot(0, this, [this] {
        setFocus(Qt::OtherFocusReason);
        selectAll();
        focusReturningTo = nullptr;
    });
}

void TNumEdit::keyPressEvent(QKeyEvent* event) {
    if (isClipboardKey(event)) {
        ui::Edit::keyPressEvent(event);
        return;
    }
    const QString typed = event->key() == Qt::Key_Backspace ? QString(kBackspace) : event->text();
    const bool character = typed.size() == 1 && (typed[0].isPrint() || typed[0] == kBackspace || typed[0] == u'\r');
    if (!character) {  // movement and editing keys that type nothing
        ui::Edit::keyPressEvent(event);
        return;
    }
    if (!typeCharacter(typed[0]))
        ui::Edit::keyPressEvent(event);
}

bool TNumEdit::typeCharacter(QChar character) {
    auto refuse = [] {
        QApplication::beep();
        return true;
    };
    if (character == u'.' || character == u',')
        character = decimalSeparator();
    const bool accepted = character.isDigit() || character == u'-' || character == decimalSeparator() ||
                          character == kBackspace;
    if (!accepted)
        return refuse();
    const QString current = text();
    const int caret = cursorPosition();
    if (value() < 0 && caret == 0 && !hasSelectedText() && character != u'-')
        return refuse();
    if (character == decimalSeparator() && decimals_ == 0)
        return refuse();

    if (character == u'-') {
        if (allSelected()) {
            setText(QStringLiteral("-"));
            return true;
        }
        const double number = value();
        if (number > 0) {
            setText(QLatin1Char('-') + current);
            setCursorPosition(caret + 1);
        } else if (number < 0) {
            setText(current.mid(1));
            setCursorPosition(std::max(0, caret - 1));
        }
        return true;
    }

    const int separator = current.indexOf(decimalSeparator());
    if (character == decimalSeparator()) {
        if (allSelected()) {
            insert(QString(decimalSeparator()));
            return true;
        }
        if (separator >= 0) {
            deselect();
            setCursorPosition(separator + 1);
            return true;
        }
        setText(current.left(caret + decimals_).insert(caret, decimalSeparator()));
        setCursorPosition(caret + 1);
        return true;
    }

    const bool afterSeparator = separator >= 0 && caret > separator;
    const bool decimalsComplete = separator >= 0 && current.size() - separator - 1 >= decimals_;
    if (afterSeparator && decimalsComplete && !hasSelectedText() && character != kBackspace) {
        if (caret >= current.size())
            return refuse();
        setText(current.left(current.size() - 1));
        setCursorPosition(caret);
    }
    return false;
}

void TNumEdit::paintEvent(QPaintEvent* event) {
    if (hasFocus()) {
        ui::Edit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QMargins margins = textMargins();
    QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(margins);
    area.adjust(2, 0, -(2 + 1), 0);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(area, static_cast<int>((alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter),
                     displayedText());
}

}  // namespace zavro::framework
