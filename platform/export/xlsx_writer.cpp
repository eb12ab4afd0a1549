#include "spreadsheet_formats.h"
#include "table_export.h"

#include <db/display_format.h>

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <sys/stat.h>

#include <filesystem>
#include <memory>

namespace zavro::exporting {

namespace {

// What a spreadsheet cell can hold.
constexpr int kMaxTextLength = 32767;
static_assert(kMaxSheetRows + 1 == LXW_ROW_MAX);
// A screen pixel in a spreadsheet's column width (characters of the default font).
constexpr double kPixelsPerCharacter = 7.0;

struct WorkbookFree {
    void operator()(lxw_workbook* workbook) const { lxw_workbook_free(workbook); }
};
using WorkbookPointer = std::unique_ptr<lxw_workbook, WorkbookFree>;

// A sheet name the spreadsheet accepts: no []:*?/\, at most 31 characters.
QString sheetNameOf(const QString& name) {
    QString sheet;
    for (const QChar c : name)
        sheet += QStringLiteral("[]:*?/\\").contains(c) ? u'_' : c;
    sheet = sheet.trimmed().left(31);
    return sheet.isEmpty() ? QStringLiteral("Lista") : sheet;
}

// One cell format per format code, made once per workbook.
class Formats {
public:
    explicit Formats(lxw_workbook* workbook) : workbook_(workbook) {}
    lxw_format* of(const QString& code) {
        auto found = formats_.find(code);
        if (found != formats_.end())
            return found.value();
        lxw_format* format = workbook_add_format(workbook_);
        format_set_num_format(format, code.toUtf8().constData());
        formats_.insert(code, format);
        return format;
    }

private:
    lxw_workbook* workbook_;
    QHash<QString, lxw_format*> formats_;
};

// Each column's formats: its numbers', and its dates' with and without a time.
struct ColumnFormats {
    lxw_format* number = nullptr;
    lxw_format* date = nullptr;
    lxw_format* dateTime = nullptr;
};

lxw_error writeText(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, const QString& text) {
    if (text.isEmpty())
        return LXW_NO_ERROR;
    return worksheet_write_string(sheet, row, column, text.left(kMaxTextLength).toUtf8().constData(), nullptr);
}

lxw_error writeCell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, const ExportColumn& described,
                    const ColumnFormats& formats, const db::Value& value) {
    switch (value.type()) {
        case db::Value::Type::Null:
        case db::Value::Type::Blob:
            return LXW_NO_ERROR;
        case db::Value::Type::Number:
            if (described.kind == CellKind::Text)
                return writeText(sheet, row, column, db::displayText(value, described.displayFormat));
            return worksheet_write_number(sheet, row, column, value.toDouble(), formats.number);
        case db::Value::Type::DateTime: {
            const QDate date = value.wallDate();
            const QTime time = value.wallTime();
            // A spreadsheet's dates start in 1900; earlier ones stay as they show.
            if (!date.isValid() || date.year() < 1900)
                return writeText(sheet, row, column, dateText(value, described.displayFormat));
            lxw_datetime cell{date.year(), date.month(), date.day(), time.hour(), time.minute(),
                              time.second() + time.msec() / 1000.0};
            return worksheet_write_datetime(sheet, row, column, &cell,
                                            time == QTime(0, 0) ? formats.date : formats.dateTime);
        }
        case db::Value::Type::Text:
            break;
    }
    return writeText(sheet, row, column, value.toString());
}

// The permissions of the file at `path`, or those a new file takes there.
mode_t permissionsFor(const QByteArray& path) {
    struct stat existing {};
    if (::stat(path.constData(), &existing) == 0)
        return existing.st_mode & 07777;
    // The process's mask, read once: reading it means setting it for a moment.
    static const mode_t mask = [] {
        const mode_t read = ::umask(022);
        ::umask(read);
        return read;
    }();
    return 0666 & ~mask;
}

ExportOutcome failed(const QString& reason, int rows = 0) { return {ExportOutcome::Status::Failed, rows, reason}; }
QString reasonOf(lxw_error error) { return QString::fromUtf8(lxw_strerror(error)); }

}  // namespace

ExportOutcome writeXlsx(const QString& path, const QString& sheetName, const std::vector<ExportColumn>& columns,
                        RowReader& rows, const ExportProgress& progress) {
    // The workbook goes to a file of its own beside `path`, renamed over it once whole.
    const QFileInfo target(path);
    QTemporaryFile aside(target.absoluteDir().filePath(QStringLiteral(".%1-XXXXXX.xlsx").arg(target.completeBaseName())));
    if (!aside.open())
        return failed(aside.errorString());
    const QByteArray asidePath = QFile::encodeName(aside.fileName());
    aside.close();

    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    WorkbookPointer workbook(workbook_new_opt(asidePath.constData(), &options));
    if (!workbook)
        return failed(reasonOf(LXW_ERROR_MEMORY_MALLOC_FAILED));
    lxw_worksheet* sheet = workbook_add_worksheet(workbook.get(), sheetNameOf(sheetName).toUtf8().constData());
    if (sheet == nullptr)
        return failed(reasonOf(LXW_ERROR_SHEETNAME_LENGTH_EXCEEDED));

    Formats formats(workbook.get());
    lxw_format* bold = workbook_add_format(workbook.get());
    format_set_bold(bold);
    std::vector<ColumnFormats> columnFormats;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const ExportColumn& column = columns[i];
        const auto at = static_cast<lxw_col_t>(i);
        worksheet_set_column(sheet, at, at, std::max(1.0, column.width / kPixelsPerCharacter), nullptr);
        columnFormats.push_back({formats.of(spreadsheetNumberFormat(column.displayFormat)),
                                 formats.of(spreadsheetDateFormat(column.displayFormat, false)),
                                 formats.of(spreadsheetDateFormat(column.displayFormat, true))});
        const QByteArray title = column.title.left(kMaxTextLength).toUtf8();
        if (const lxw_error error = worksheet_write_string(sheet, 0, at, title.constData(), bold); error != LXW_NO_ERROR)
            return failed(reasonOf(error));
    }

    ExportOutcome outcome;
    std::vector<db::Value> cells(columns.size());
    while (rows.next(cells)) {
        if (outcome.rows >= kMaxSheetRows)
            return {ExportOutcome::Status::TooManyRows, outcome.rows, {}};
        const auto row = static_cast<lxw_row_t>(outcome.rows + 1);
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const lxw_error error =
                writeCell(sheet, row, static_cast<lxw_col_t>(i), columns[i], columnFormats[i], cells[i]);
            if (error != LXW_NO_ERROR)
                return failed(reasonOf(error), outcome.rows);
        }
        ++outcome.rows;
        if (progress && !progress(outcome.rows))
            return {ExportOutcome::Status::Cancelled, outcome.rows, {}};
    }
    if (const lxw_error error = workbook_close(workbook.release()); error != LXW_NO_ERROR)
        return failed(reasonOf(error), outcome.rows);
    // A temporary file is the owner's alone; the workbook takes the permissions
    // of the file it replaces, or a new file's.
    ::chmod(asidePath.constData(), permissionsFor(QFile::encodeName(path)));
    std::error_code renamed;
    std::filesystem::rename(std::filesystem::path(asidePath.toStdString()), std::filesystem::path(path.toStdString()),
                            renamed);
    if (renamed)
        return failed(QString::fromStdString(renamed.message()), outcome.rows);
    aside.setAutoRemove(false);
    return outcome;
}

}  // namespace zavro::exporting
