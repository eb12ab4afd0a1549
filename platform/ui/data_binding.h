#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace zavro::db {
class Query;
}

namespace zavro::ui {

// Binds every data-aware control under `root` that names its column in the
// dynamic property "dataField" to its dataset: the one `datasetFor` gives for
// the control's "dataSource" property (empty when it has none). Forms laid
// out in Designer files are bound this way.
void bindDataControls(QWidget* root, const std::function<db::Query*(const QString& dataSource)>& datasetFor);

}  // namespace zavro::ui
