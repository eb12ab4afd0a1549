#pragma once

#include "data_link.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <vector>

class QRadioButton;

namespace zavro::ui {

// A one-line edit of a field: shows the display text, writes what was typed when the focus leaves.
class DBEdit : public QLineEdit {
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
class DBMemo : public QPlainTextEdit {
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
class DBCheckBox : public QCheckBox {
public:
    explicit DBCheckBox(QWidget* parent = nullptr);
    void bind(db::Query* query, const QString& fieldName) { link_.bind(query, fieldName); }

private:
    void refresh();
    DataLink link_;
};

// A group of radio buttons, each standing for one value of the field.
class DBRadioGroup : public QGroupBox {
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

}  // namespace zavro::ui
