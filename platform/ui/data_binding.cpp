/*
 * Walks the widgets below a form's root and gives each data-aware one the dataset and field its
 * dynamic properties name.
 */
#include "data_binding.h"

#include "field_binding.h"

#include <QWidget>

namespace zavro::ui {

void bindDataControls(QWidget* root, const std::function<db::Query*(const QString& dataSource)>& datasetFor) {
    // The search is recursive and leaves out root itself.
    for (QWidget* control : root->findChildren<QWidget*>()) {
        auto* aware = dynamic_cast<DataAware*>(control);
        const QString field = control->property("dataField").toString();
        if (aware && !field.isEmpty())
            aware->bind(datasetFor(control->property("dataSource").toString()), field);
    }
}

}  // namespace zavro::ui
