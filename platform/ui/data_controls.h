#pragma once

#include "control_kinds.h"
#include "field_binding.h"

#include <QLabel>

namespace zavro::ui {

// Data-aware controls: each shows one field of a dataset's current record
// through the field's display format and writes what the user chose back into
// it, when the focus leaves (edits) or at once (choices, ticks, lists).

// One-line edit: shows the display text, writes the typed text (also on Enter).
class DBEdit : public Edit, public DataAware {
public:
    explicit DBEdit(QWidget* parent = nullptr);
    FieldBinding& binding() override { return binding_; }

private:
    FieldBinding binding_;
};

// A read-only text showing a field through its display format, such as the
// description beside a lookup edit. Locking a container leaves it as it is.
// A field's text, read-only. A single line longer than the label ends in
// "…"; the label's tip then holds it whole.
class DBText : public QLabel, public DataAware {
public:
    explicit DBText(QWidget* parent = nullptr);
    FieldBinding& binding() override { return binding_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    FieldBinding binding_;
};

class DBMemo : public Memo, public DataAware {
public:
    explicit DBMemo(QWidget* parent = nullptr);
    FieldBinding& binding() override { return binding_; }

private:
    FieldBinding binding_;
};

// A rich-text memo of a text field; the field holds the plain text.
class DBRichMemo : public RichMemo, public DataAware {
public:
    explicit DBRichMemo(QWidget* parent = nullptr);
    FieldBinding& binding() override { return binding_; }

private:
    FieldBinding binding_;
};

// A check box storing "1" when ticked and "0" when not.
class DBCheckBox : public CheckBox, public DataAware {
public:
    explicit DBCheckBox(QWidget* parent = nullptr);
    FieldBinding& binding() override { return binding_; }

private:
    FieldBinding binding_;
};

// Radio buttons, each standing for one value of the field.
class DBRadioGroup : public RadioGroup, public DataAware {
public:
    explicit DBRadioGroup(QWidget* parent = nullptr);
    FieldBinding& binding() override { return binding_; }

private:
    FieldBinding binding_;
};

// A date edit of a date field; an empty date stands for NULL.
class DBDateEdit : public DateEdit, public DataAware {
public:
    explicit DBDateEdit(QWidget* parent = nullptr);
    FieldBinding& binding() override { return binding_; }

private:
    FieldBinding binding_;
};

// A drop-down list: each item stores its value (the item's text when no value is given).
class DBComboBox : public ComboBox, public DataAware {
public:
    explicit DBComboBox(QWidget* parent = nullptr);
    FieldBinding& binding() override { return binding_; }
    void setItems(const QStringList& captions, const QStringList& values = {});
    // The user may type a text that is not among the items; it is written on leaving.
    void setTyping(bool typing);

private:
    FieldBinding binding_;
};

// A drop-down list whose items are the rows of another dataset: the field
// stores the row's key, the list shows its description.
class DBLookupComboBox : public ComboBox, public DataAware {
public:
    explicit DBLookupComboBox(QWidget* parent = nullptr);
    ~DBLookupComboBox() override;
    FieldBinding& binding() override { return binding_; }
    void setListSource(db::Query* list, const QString& keyField, const QString& listField);

private:
    void readList();
    FieldBinding binding_;
    DataLink list_;
    QString listField_;
};

// Data-aware editors of the grid pack.

class CxDBRadioGroup : public CxRadioGroup, public DataAware {
public:
    explicit CxDBRadioGroup(QWidget* parent = nullptr);
    FieldBinding& binding() override { return binding_; }

private:
    FieldBinding binding_;
};

class CxDBDateEdit : public CxDateEdit, public DataAware {
public:
    explicit CxDBDateEdit(QWidget* parent = nullptr);
    FieldBinding& binding() override { return binding_; }

private:
    FieldBinding binding_;
};

// A time of day, stored as a date-time on the day the calendar starts at (30/12/1899).
class CxDBTimeEdit : public CxTimeEdit, public DataAware {
public:
    explicit CxDBTimeEdit(QWidget* parent = nullptr);
    FieldBinding& binding() override { return binding_; }

private:
    FieldBinding binding_;
};

class CxDBSpinEdit : public CxSpinEdit, public DataAware {
public:
    explicit CxDBSpinEdit(QWidget* parent = nullptr);
    FieldBinding& binding() override { return binding_; }
    // Writes every change into the field at once instead of on leaving.
    void setPostsAtOnce(bool atOnce) { postsAtOnce_ = atOnce; }

private:
    FieldBinding binding_;
    bool postsAtOnce_ = false;
};

class CxDBCalcEdit : public CxCalcEdit, public DataAware {
public:
    explicit CxDBCalcEdit(QWidget* parent = nullptr);
    FieldBinding& binding() override { return binding_; }

private:
    FieldBinding binding_;
};

class CxDBMemo : public CxMemo, public DataAware {
public:
    explicit CxDBMemo(QWidget* parent = nullptr);
    FieldBinding& binding() override { return binding_; }

private:
    FieldBinding binding_;
};

}  // namespace zavro::ui
