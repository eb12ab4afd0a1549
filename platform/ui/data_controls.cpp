#include "data_controls.h"

#include "dialogs.h"

#include <db/database_error.h>

#include <QRadioButton>
#include <QVBoxLayout>

namespace zavro::ui {

namespace {

// A value the field refuses is told to the user, and the control shows the field again.
void writeOrTell(DataLink& link, const std::function<void(db::Field&)>& assign, const std::function<void()>& refresh) {
    try {
        link.write(assign);
    } catch (const db::DatabaseError& error) {
        Dialogs::messageDialog(error.message(), DialogKind::Error, {DialogButton::Ok});
        refresh();
    }
}

}  // namespace

DBEdit::DBEdit(QWidget* parent) : Edit(parent), link_([this] { refresh(); }) {
    connect(this, &QLineEdit::returnPressed, this, [this] { commit(); });
}

void DBEdit::refresh() {
    const db::Field* field = link_.field();
    setText(field ? field->displayText() : QString());
    setModified(false);
}

void DBEdit::commit() {
    if (!isModified())
        return;
    setModified(false);
    const QString typed = text();
    writeOrTell(link_, [&typed](db::Field& field) { field.setAsString(typed); }, [this] { refresh(); });
}

void DBEdit::focusOutEvent(QFocusEvent* event) {
    commit();
    QLineEdit::focusOutEvent(event);
}

DBMemo::DBMemo(QWidget* parent) : Memo(parent), link_([this] { refresh(); }) {
    connect(this, &QPlainTextEdit::textChanged, this, [this] { limitLength(); });
}

void DBMemo::refresh() {
    const db::Field* field = link_.field();
    const QSignalBlocker quiet(this);
    setPlainText(field ? field->asString() : QString());
    document()->setModified(false);
}

void DBMemo::limitLength() {
    if (maxLength_ <= 0 || toPlainText().size() <= maxLength_)
        return;
    const QSignalBlocker quiet(this);
    setPlainText(toPlainText().left(maxLength_));
    moveCursor(QTextCursor::End);
}

void DBMemo::focusOutEvent(QFocusEvent* event) {
    if (document()->isModified()) {
        document()->setModified(false);
        const QString typed = toPlainText();
        writeOrTell(link_, [&typed](db::Field& field) { field.setAsString(typed); }, [this] { refresh(); });
    }
    QPlainTextEdit::focusOutEvent(event);
}

DBCheckBox::DBCheckBox(QWidget* parent) : CheckBox(parent), link_([this] { refresh(); }) {
    connect(this, &QCheckBox::clicked, this, [this](bool checked) {
        writeOrTell(link_, [checked](db::Field& field) { field.setAsString(checked ? QStringLiteral("1") : QStringLiteral("0")); },
                    [this] { refresh(); });
    });
}

void DBCheckBox::refresh() {
    const db::Field* field = link_.field();
    const QSignalBlocker quiet(this);
    setChecked(field && field->asString() == u"1");
}

DBRadioGroup::DBRadioGroup(QWidget* parent) : RadioGroup(parent), link_([this] { refresh(); }) {
    setLayout(new QVBoxLayout);
}

void DBRadioGroup::setItems(const QStringList& captions, const QStringList& values) {
    for (QRadioButton* button : buttons_)
        delete button;
    buttons_.clear();
    values_ = values;
    for (int i = 0; i < captions.size(); ++i) {
        auto* button = new QRadioButton(captions[i], this);
        layout()->addWidget(button);
        connect(button, &QRadioButton::clicked, this, [this, i] { choose(i); });
        buttons_.push_back(button);
    }
    refresh();
}

int DBRadioGroup::itemIndex() const {
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        if (buttons_[i]->isChecked())
            return static_cast<int>(i);
    }
    return -1;
}

void DBRadioGroup::refresh() {
    const db::Field* field = link_.field();
    const qsizetype chosen = field ? values_.indexOf(field->asString()) : -1;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        // An exclusive group cannot show "none" with setChecked(false) alone.
        buttons_[i]->setAutoExclusive(false);
        buttons_[i]->setChecked(static_cast<qsizetype>(i) == chosen);
        buttons_[i]->setAutoExclusive(true);
    }
}

void DBRadioGroup::choose(int index) {
    writeOrTell(link_, [this, index](db::Field& field) { field.setAsString(values_.value(index)); }, [this] { refresh(); });
    if (postsAtOnce_ && link_.query() && link_.query()->state() != db::Query::State::Browse) {
        try {
            link_.query()->post();
        } catch (const db::SilentAbort&) {
            // The check that refused the post already told the user.
        } catch (const db::DatabaseError& error) {
            Dialogs::messageDialog(error.message(), DialogKind::Error, {DialogButton::Ok});
        }
    }
}

DBDateEdit::DBDateEdit(QWidget* parent) : DateEdit(parent), link_([this] { refresh(); }) {
    // The lowest date shows as an empty edit: the field is NULL.
    setMinimumDate(QDate(1752, 9, 14));
    setSpecialValueText(QStringLiteral(" "));
    connect(this, &QDateTimeEdit::dateTimeChanged, this, [this] { edited_ = true; });
}

void DBDateEdit::refresh() {
    const db::Field* field = link_.field();
    const QSignalBlocker quiet(this);
    const QDateTime value = field ? field->asDateTime() : QDateTime();
    setDateTime(value.isValid() ? value : QDateTime(minimumDate(), QTime(0, 0)));
    edited_ = false;
}

void DBDateEdit::focusOutEvent(QFocusEvent* event) {
    if (edited_) {
        edited_ = false;
        const QDateTime chosen = date() == minimumDate() ? QDateTime() : dateTime();
        writeOrTell(link_, [&chosen](db::Field& field) { field.setValue(db::Value(chosen)); }, [this] { refresh(); });
    }
    DateEdit::focusOutEvent(event);
}

DBComboBox::DBComboBox(QWidget* parent) : ComboBox(parent), link_([this] { refresh(); }) {
    connect(this, &QComboBox::activated, this, [this](int index) {
        const QString value = itemData(index).toString();
        writeOrTell(link_, [&value](db::Field& field) { field.setAsString(value); }, [this] { refresh(); });
    });
}

void DBComboBox::setItems(const QStringList& captions, const QStringList& values) {
    const QSignalBlocker quiet(this);
    clear();
    for (qsizetype i = 0; i < captions.size(); ++i)
        addItem(captions[i], values.value(i, captions[i]));
    refresh();
}

void DBComboBox::refresh() {
    const db::Field* field = link_.field();
    const QSignalBlocker quiet(this);
    setCurrentIndex(field ? findData(field->asString()) : -1);
}

}  // namespace zavro::ui
