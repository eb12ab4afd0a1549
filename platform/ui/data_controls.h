#pragma once

#include "control_kinds.h"
#include "data_link.h"

#include <vector>

class QRadioButton;

namespace zavro::ui {

// A one-line edit of a field: shows the display text, writes what was typed when the focus leaves.
class DBEdit : public Edit {
public:
    explicit DBEdit(QWidget* parent = nullptr);
    void bind(db::Query* query, const QString& fieldName) { link_.bind(query, fieldName); }
    const DataLink& link() const { return link_; }

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void refresh();
    void commit();
    DataLink link_;
};

// A memo of a text field, at most `maxLength` characters (0: no limit).
class DBMemo : public Memo {
public:
    explicit DBMemo(QWidget* parent = nullptr);
    void bind(db::Query* query, const QString& fieldName) { link_.bind(query, fieldName); }
    void setMaxLength(int length) { maxLength_ = length; }
    int maxLength() const { return maxLength_; }

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void refresh();
    void limitLength();
    DataLink link_;
    int maxLength_ = 0;
};

// A check box storing "1" when ticked and "0" when not.
class DBCheckBox : public CheckBox {
public:
    explicit DBCheckBox(QWidget* parent = nullptr);
    void bind(db::Query* query, const QString& fieldName) { link_.bind(query, fieldName); }

private:
    void refresh();
    DataLink link_;
};

// A group of radio buttons, each standing for one value of the field.
class DBRadioGroup : public RadioGroup {
public:
    explicit DBRadioGroup(QWidget* parent = nullptr);
    void bind(db::Query* query, const QString& fieldName) { link_.bind(query, fieldName); }
    // The items' captions and the values they store, in order.
    void setItems(const QStringList& captions, const QStringList& values);
    // Posts the record as soon as an item is chosen.
    void setPostsAtOnce(bool postsAtOnce) { postsAtOnce_ = postsAtOnce; }
    int itemIndex() const;

private:
    void refresh();
    void choose(int index);
    DataLink link_;
    std::vector<QRadioButton*> buttons_;
    QStringList values_;
    bool postsAtOnce_ = false;
};

// A date edit of a date field; an empty date stands for NULL.
class DBDateEdit : public DateEdit {
public:
    explicit DBDateEdit(QWidget* parent = nullptr);
    void bind(db::Query* query, const QString& fieldName) { link_.bind(query, fieldName); }

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void refresh();
    DataLink link_;
    bool edited_ = false;
};

// A drop-down list of a field: each item stores its value (the item's text when no value is given).
class DBComboBox : public ComboBox {
public:
    explicit DBComboBox(QWidget* parent = nullptr);
    void bind(db::Query* query, const QString& fieldName) { link_.bind(query, fieldName); }
    void setItems(const QStringList& captions, const QStringList& values = {});

private:
    void refresh();
    DataLink link_;
};

}  // namespace zavro::ui
