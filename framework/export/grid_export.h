#pragma once

#include <export/table_export.h>

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace zavro::ui {
class DatasetTableView;
}

namespace zavro::framework {

enum class ExportFormat { Csv, Xlsx };

// Takes a table to a spreadsheet file the user names: asks for the file,
// writes it under a progress the user may cancel (a cancel leaves no file),
// and tells a failure. True when the file was written.
// `openRows` starts reading the rows once the file is named.
bool exportTable(const QString& title, const std::vector<exporting::ExportColumn>& columns,
                 const std::function<std::unique_ptr<exporting::RowReader>()>& openRows, ExportFormat format,
                 QWidget* parent);
// A grid's visible columns in their order, with their titles, the cells as
// the grid shows them (a drop-down column's entry texts) and numbers and
// dates as such; the rows read again from the grid's statement.
bool exportGrid(const ui::DatasetTableView& grid, const QString& title, ExportFormat format, QWidget* parent);

}  // namespace zavro::framework
