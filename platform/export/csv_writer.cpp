#include "spreadsheet_formats.h"
#include "table_export.h"

#include <db/display_format.h>

#include <QSaveFile>
#include <QStringEncoder>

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

// A cell quoted when it holds the separator, a quote or a line break. The
// text is encoded straight onto the end of `out` (no buffer of its own), and
// quoted there in the rare case it needs it.
void appendCell(QByteArray& out, const QString& text, QStringEncoder& utf8) {
    const qsizetype start = out.size();
    out.resize(start + utf8.requiredSpace(text.size()));
    char* end = utf8.appendToBuffer(out.data() + start, text);
    out.truncate(end - out.constData());
    if (std::none_of(out.cbegin() + start, out.cend(), needsQuotes))
        return;
    const QByteArray bytes = out.mid(start);
    out.truncate(start);
    out += '"';
    for (const char c : bytes) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

void appendLine(QByteArray& out, const std::vector<QString>& cells, QStringEncoder& utf8) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            out += kSeparator;
        appendCell(out, cells[i], utf8);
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
    QStringEncoder utf8(QStringEncoder::Utf8);
    std::vector<QString> line;
    for (const ExportColumn& column : columns)
        line.push_back(column.title);
    appendLine(out, line, utf8);

    ExportOutcome outcome;
    std::vector<db::Value> cells(columns.size());
    while (rows.next(cells)) {
        for (std::size_t i = 0; i < columns.size(); ++i)
            line[i] = cellText(columns[i], cells[i]);
        appendLine(out, line, utf8);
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
