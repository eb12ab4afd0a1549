#pragma once

#include <db/value.h>

#include <QString>

#include <functional>
#include <vector>

namespace zavro::exporting {

// How a column's cells are written: text as it stands, numbers as numbers,
// dates as dates.
enum class CellKind { Text, Number, Date };

// One column of an exported table: its title, its kind and the display
// format its cells are shown with (a number format such as "#,##0.00", or a
// date format such as "dd/MM/yyyy"); empty: the module's usual writing.
struct ExportColumn {
    QString title;
    CellKind kind = CellKind::Text;
    QString displayFormat;
    int width = 64;  // on the screen, in pixels
};

// The rows to export, read one at a time so that a table of any size is
// written in the same memory.
class RowReader {
public:
    virtual ~RowReader() = default;
    // Fills one value per column with the next row; false when none is left.
    virtual bool next(std::vector<db::Value>& cells) = 0;
};

// The data rows a worksheet holds below its titles.
constexpr int kMaxSheetRows = 1048575;

// Told how many rows are written; returns false to give up.
using ExportProgress = std::function<bool(int rowsWritten)>;

struct ExportOutcome {
    // TooManyRows: the rows did not fit in a worksheet (kMaxSheetRows).
    enum class Status { Written, Cancelled, Failed, TooManyRows };
    Status status = Status::Written;
    int rows = 0;
    QString error;  // why it failed (the system's or the library's reason)
    bool written() const { return status == Status::Written; }
};

// Writes the table to `path`. The file appears whole or not at all: it is
// written aside and put in place at the end, so a failure or a cancel leaves
// whatever was at `path` before.
// CSV: UTF-8 with a byte-order mark, ';' between cells, numbers with a
// decimal comma, dates in the short date format; the first line holds the titles.
ExportOutcome writeCsv(const QString& path, const std::vector<ExportColumn>& columns, RowReader& rows,
                       const ExportProgress& progress = {});
// XLSX: one sheet named `sheetName`, the titles in bold on the first row,
// numbers and dates as such with the cell formats of their display formats;
// rows stream to disk as they come.
ExportOutcome writeXlsx(const QString& path, const QString& sheetName, const std::vector<ExportColumn>& columns,
                        RowReader& rows, const ExportProgress& progress = {});

}  // namespace zavro::exporting
