#include "spreadsheet_formats.h"
#include "table_export.h"

#include <db/display_format.h>

#include <QSaveFile>

#include <algorithm>

namespace zavro::exporting {

namespace {

constexpr char kSeparator = ';';
// Written to the file in pieces of about this size.
constexpr qsizetype kChunkBytes = 1 << 16;

QString cellText(const ExportColumn& column, const db::Value& value) {
    switch (value.type()) {
        case db::Value::Type::Null:
        case db::Value::Type::Blob:
            return {};
        case db::Value::Type::Number:
            return column.kind == CellKind::Text ? db::displayText(value, column.displayFormat)
                                                 : csvNumber(value.toDouble());
        case db::Value::Type::DateTime:
            return dateText(value, column.displayFormat);
        case db::Value::Type::Text:
            break;
    }
    return value.toString();
}

bool needsQuotes(char c) { return c == kSeparator || c == '"' || c == '\n' || c == '\r'; }

// A cell quoted when it holds the separator, a quote or a line break.
void appendCell(QByteArray& out, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    if (std::none_of(bytes.begin(), bytes.end(), needsQuotes)) {
        out += bytes;
        return;
    }
    out += '"';
    for (const char c : bytes) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

void appendLine(QByteArray& out, const std::vector<QString>& cells) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            out += kSeparator;
        appendCell(out, cells[i]);
    }
    out += "\r\n";
}

ExportOutcome failure(const QSaveFile& file) { return {ExportOutcome::Status::Failed, 0, file.errorString()}; }

}  // namespace

ExportOutcome writeCsv(const QString& path, const std::vector<ExportColumn>& columns, RowReader& rows,
                       const ExportProgress& progress) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failure(file);
    QByteArray out("\xEF\xBB\xBF");
    std::vector<QString> line;
    for (const ExportColumn& column : columns)
        line.push_back(column.title);
    appendLine(out, line);

    ExportOutcome outcome;
    std::vector<db::Value> cells(columns.size());
    while (rows.next(cells)) {
        for (std::size_t i = 0; i < columns.size(); ++i)
            line[i] = cellText(columns[i], cells[i]);
        appendLine(out, line);
        ++outcome.rows;
        if (out.size() >= kChunkBytes) {
            if (file.write(out) != out.size())
                return failure(file);
            out.clear();
        }
        if (progress && !progress(outcome.rows)) {
            file.cancelWriting();
            return {ExportOutcome::Status::Cancelled, outcome.rows, {}};
        }
    }
    if (file.write(out) != out.size() || !file.commit())
        return failure(file);
    return outcome;
}

}  // namespace zavro::exporting
