/*
 * Ties each data-aware widget to its FieldBinding through two callbacks: one shows a field in the
 * widget, the other takes the widget's content back into the field. The constructors hand such a
 * pair to binding_ and then connect the widget's signals, so that typing marks the binding edited
 * while choices, ticks and Enter go on to commit it. Show callbacks may get a null field and then
 * blank the widget or give it a neutral value. The lookup list also holds a second link, to the
 * dataset that supplies its items.
 */
#include "data_controls.h"

#include <db/display_format.h>

#include <QPainter>

namespace zavro::ui {

namespace {

// The day a time of day is stored on.
const QDate kTimeBaseDate(1899, 12, 30);

// Gives the value without its display format, for widgets that edit or compare the stored text; a
// null field reads as empty.
QString fieldText(const db::Field* field) { return field ? field->asString() : QString(); }

FieldBinding::Show showText(QLineEdit* edit) {
    return [edit](const db::Field* field) {
        edit->setText(field ? field->displayText() : QString());
        edit->setModified(false);
    };
}

FieldBinding::Take takeText(QLineEdit* edit) {
    return [edit](db::Field& field) {
        edit->setModified(false);
        field.setAsString(edit->text());
    };
}

// textEdited comes from the user's typing and not from setText, so showing a record does not mark
// the binding. The handlers hold the binding by reference: it must be a member of the control that
// owns the edit.
void followTyping(QLineEdit* edit, FieldBinding& binding) {
    QObject::connect(edit, &QLineEdit::textEdited, edit, [&binding] { binding.markEdited(); });
    QObject::connect(edit, &QLineEdit::returnPressed, edit, [&binding] { binding.commit(); });
}

FieldBinding::Show showDocument(QTextDocument* document) {
    return [document](const db::Field* field) {
        document->setPlainText(fieldText(field));
        document->setModified(false);
    };
}

FieldBinding::Take takeDocument(QTextDocument* document) {
    return [document](db::Field& field) { field.setAsString(document->toPlainText()); };
}

// Unlike textEdited, contentsChanged also comes when the program changes the document, so the
// modified flag decides whether a change marks the binding.
void followDocument(QObject* owner, QTextDocument* document, FieldBinding& binding) {
    QObject::connect(document, &QTextDocument::contentsChanged, owner, [document, &binding] {
        if (document->isModified())
            binding.markEdited();
    });
}

FieldBinding::Show showDate(NullableDateEdit* edit) {
    return [edit](const db::Field* field) { edit->setChosenDate(field ? field->asDateTime().date() : QDate()); };
}

FieldBinding::Take takeDate(NullableDateEdit* edit) {
    return [edit](db::Field& field) {
        const QDate date = edit->chosenDate();
        // A date is stored as midnight of its day, so 5 March 2024 becomes 2024-03-05 00:00 and a
        // time of day held before is lost. An invalid date stores an empty Value.
        field.setValue(date.isValid() ? db::Value(QDateTime(date, QTime(0, 0))) : db::Value());
    };
}

// A date being typed can change several times before it is complete, so a change only marks the
// binding and leaves the writing to a later commit.
void followDate(NullableDateEdit* edit, FieldBinding& binding) {
    QObject::connect(edit, &QDateTimeEdit::dateChanged, edit, [&binding] { binding.markEdited(); });
}

FieldBinding::Show showChoice(RadioButtons* group) {
    return [group](const db::Field* field) { group->setItemIndex(field ? group->indexOfValue(field->asString()) : -1); };
}

FieldBinding::Take takeChoice(RadioButtons* group) {
    return [group](db::Field& field) { field.setAsString(group->itemValue()); };
}

// A chosen item is written at once.
void followChoice(RadioButtons* group, FieldBinding& binding) {
    // The group has a single onChoose callback and the binding takes it; assigning another one
    // later would cut the buttons off from the field.
    group->onChoose = [&binding](int) {
        binding.markEdited();
        binding.commit();
    };
}

// A drop-down list's items carry the values the field stores; one is written as soon as it is chosen.
FieldBinding::Show showItem(QComboBox* list) {
    // Items are found by their data, not their caption. With items storing "A" and "B", a field
    // holding "C" makes findData return -1 and the list shows no selection.
    return [list](const db::Field* field) {
        // A list that takes typing shows any stored text, one of its items or not.
        if (list->isEditable())
            list->setEditText(fieldText(field));
        else
            list->setCurrentIndex(field ? list->findData(field->asString()) : -1);
    };
}

// A list that takes typing stores the visible text, so there a picked item stores its value only
// if caption and value are the same. Otherwise the item's data is stored, which is an empty text
// when nothing is selected.
FieldBinding::Take takeItem(QComboBox* list) {
    return [list](db::Field& field) {
        field.setAsString(list->isEditable() ? list->currentText() : list->currentData().toString());
    };
}

// activated comes only when the user picks an item, not from setCurrentIndex, so showing a record
// does not write it back.
void followActivation(QComboBox* list, FieldBinding& binding) {
    QObject::connect(list, &QComboBox::activated, list, [&binding] {
        binding.markEdited();
        binding.commit();
    });
}

}  // namespace

// The widget base is built before binding_, so the callbacks can take this; signals are connected
// in the body, once binding_ exists.
DBEdit::DBEdit(QWidget* parent) : Edit(parent), binding_(this, showText(this), takeText(this)) {
    followTyping(this, binding_);
}

DBText::DBText(QWidget* parent)
    : QLabel(parent),
      binding_(this, [this](const db::Field* field) { setText(field ? field->displayText() : QString()); },
               [](db::Field&) {}) {
    // Without this the label would guess the format and could render a value that looks like
    // markup.
    setTextFormat(Qt::PlainText);
}

// QLabel does not shorten text itself, so a line that is too wide is drawn here. With 150 pixels
// of room, a 180-pixel text is cut with an ellipsis and the tip gets the whole of it; a text that
// fits or wraps is left to QLabel and clears the tip.
void DBText::paintEvent(QPaintEvent* event) {
    const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const bool fits = wordWrap() || fontMetrics().horizontalAdvance(text()) <= room.width();
    setToolTip(fits ? QString() : text());
    if (fits) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    // Drawing by hand bypasses the label's own handling of the disabled state, so the colour group
    // is picked here.
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    painter.drawText(room, static_cast<int>(alignment()), fontMetrics().elidedText(text(), Qt::ElideRight, room.width()));
}

DBMemo::DBMemo(QWidget* parent) : Memo(parent), binding_(this, showDocument(document()), takeDocument(document())) {
    followDocument(this, document(), binding_);
}

DBRichMemo::DBRichMemo(QWidget* parent)
    : RichMemo(parent), binding_(this, showDocument(document()), takeDocument(document())) {
    // Pasted text loses its formatting on the way in, since toPlainText would drop it on writing
    // anyway.
    setAcceptRichText(false);
    followDocument(this, document(), binding_);
}

DBCheckBox::DBCheckBox(QWidget* parent)
    : CheckBox(parent),
      binding_(
          this, [this](const db::Field* field) { setChecked(fieldText(field) == u"1"); },
          [this](db::Field& field) { field.setAsString(isChecked() ? QStringLiteral("1") : QStringLiteral("0")); }) {
    // clicked, unlike toggled, does not come from setChecked, so showing a record does not write
    // to it.
    connect(this, &QCheckBox::clicked, this, [this] {
        binding_.markEdited();
        binding_.commit();
    });
}

DBRadioGroup::DBRadioGroup(QWidget* parent) : RadioGroup(parent), binding_(this, showChoice(this), takeChoice(this)) {
    followChoice(this, binding_);
}

DBDateEdit::DBDateEdit(QWidget* parent) : DateEdit(parent), binding_(this, showDate(this), takeDate(this)) {
    followDate(this, binding_);
}

DBComboBox::DBComboBox(QWidget* parent) : ComboBox(parent), binding_(this, showItem(this), takeItem(this)) {
    followActivation(this, binding_);
}

void DBComboBox::setTyping(bool typing) {
    setEditable(typing);
    // What is typed is the field's value, never a new item of the list.
    setInsertPolicy(QComboBox::NoInsert);
    // lineEdit() is null while the list is not editable, so it can be connected only after
    // setEditable(true).
    if (typing)
        connect(lineEdit(), &QLineEdit::textEdited, this, [this] { binding_.markEdited(); });
    // showItem works differently in the two modes, so the field has to be shown again after a
    // switch.
    binding_.refresh();
}

void DBComboBox::setItems(const QStringList& captions, const QStringList& values) {
    const QSignalBlocker quiet(this);
    clear();
    // A caption without a value stores itself: captions "Yes" and "No" with the single value "1"
    // store "1" and "No".
    for (qsizetype i = 0; i < captions.size(); ++i)
        addItem(captions[i], values.value(i, captions[i]));
    // clear() dropped the selection; showing the field again brings it back from the stored value.
    // The blocker still holds here, so listeners hear nothing of the rebuilding.
    binding_.refresh();
}

// Two links are at work: binding_ follows the field being edited, while list_ follows the dataset
// of the items and calls readList when that changes.
DBLookupComboBox::DBLookupComboBox(QWidget* parent)
    : ComboBox(parent), binding_(this, showItem(this), takeItem(this)), list_([this] { readList(); }) {
    followActivation(this, binding_);
}

DBLookupComboBox::~DBLookupComboBox() = default;

void DBLookupComboBox::setListSource(db::Query* list, const QString& keyField, const QString& listField) {
    // Must be set before bind, which calls readList at once.
    listField_ = listField;
    list_.bind(list, keyField);
}

void DBLookupComboBox::readList() {
    const QSignalBlocker quiet(this);
    clear();
    db::Query* list = list_.query();
    const db::Field* key = list_.field();
    // A closed list dataset or an unknown key field gives a null key, and the list then stays
    // empty.
    const db::Field* shown = key ? list->findField(listField_) : nullptr;
    if (shown) {
        const int rows = list->recordCount();
        for (int row = 0; row < rows; ++row) {
            // Rows are read by position, without moving the list dataset: a move of its current
            // record would start readList again through list_.
            const db::Row& values = list->loadedRow(row);
            // The caption uses the display format, but the key goes in unformatted because
            // showItem looks it up by the field's plain text.
            addItem(db::displayText(values.at(static_cast<std::size_t>(shown->index())), shown->displayFormat),
                    db::displayText(values.at(static_cast<std::size_t>(key->index())), QString()));
        }
    }
    binding_.refresh();
}

CxDBRadioGroup::CxDBRadioGroup(QWidget* parent)
    : CxRadioGroup(parent), binding_(this, showChoice(this), takeChoice(this)) {
    followChoice(this, binding_);
}

CxDBDateEdit::CxDBDateEdit(QWidget* parent) : CxDateEdit(parent), binding_(this, showDate(this), takeDate(this)) {
    followDate(this, binding_);
}

CxDBTimeEdit::CxDBTimeEdit(QWidget* parent)
    : CxTimeEdit(parent),
      binding_(
          this,
          [this](const db::Field* field) {
              // Without a field, or with a NULL one, the edit shows 00:00, which looks the same as
              // a stored midnight.
              setTime(field && !field->isNull() ? field->asDateTime().time() : QTime(0, 0));
          },
          [this](db::Field& field) { field.setValue(db::Value(QDateTime(kTimeBaseDate, time()))); }) {
    connect(this, &QTimeEdit::timeChanged, this, [this] { binding_.markEdited(); });
}

CxDBSpinEdit::CxDBSpinEdit(QWidget* parent)
    : CxSpinEdit(parent),
      binding_(
          this, [this](const db::Field* field) { setValue(field ? field->asInteger() : 0); },
          [this](db::Field& field) { field.setValue(db::Value(value())); }) {
    // Each step is a change of its own: with postsAtOnce_ set, going from 3 to 5 by the arrows
    // writes 4 and then 5.
    connect(this, &QSpinBox::valueChanged, this, [this] {
        binding_.markEdited();
        if (postsAtOnce_)
            binding_.commit();
    });
}

CxDBCalcEdit::CxDBCalcEdit(QWidget* parent) : CxCalcEdit(parent), binding_(this, showText(this), takeText(this)) {
    followTyping(this, binding_);
}

CxDBMemo::CxDBMemo(QWidget* parent) : CxMemo(parent), binding_(this, showDocument(document()), takeDocument(document())) {
    followDocument(this, document(), binding_);
}

}  // namespace zavro::ui
