#pragma once

#include "data_link.h"

#include <QObject>

class QWidget;

namespace zavro::ui {

// What a data-aware control does with its field: shows it whenever the
// record changes, notes that the user changed the control, and writes the
// control's value into the field when the focus leaves it (or at once, when
// the control calls commit itself). A value the field refuses is told to the
// user and the control shows the field again.
class FieldBinding : public QObject {
public:
    using Show = std::function<void(const db::Field* field)>;  // null: nothing to show
    using Take = std::function<void(db::Field& field)>;

    FieldBinding(QWidget* control, Show show, Take take);

    DataLink& link() { return link_; }
    const DataLink& link() const { return link_; }
    void markEdited() { edited_ = true; }
    bool edited() const { return edited_; }
    // Writes a pending change; false when the field refused it.
    bool commit();
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* control_;
    Show show_;
    Take take_;
    DataLink link_;
    bool edited_ = false;
};

// A control bound to a field of a dataset by name.
class DataAware {
public:
    virtual ~DataAware() = default;
    virtual FieldBinding& binding() = 0;
    void bind(db::Query* query, const QString& fieldName) { binding().link().bind(query, fieldName); }
    const QString& dataField() { return binding().link().fieldName(); }
};

}  // namespace zavro::ui
