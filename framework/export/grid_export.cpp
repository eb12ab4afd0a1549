#include "grid_export.h"

#include <framework/form_languages.h>

#include <db/query.h>
#include <export/dataset_rows.h>
#include <i18n/translation_table.h>
#include <ui/dialogs.h>
#include <ui/file_names.h>
#include <ui/grid_view.h>
#include <ui/progress.h>

namespace zavro::framework {

namespace {

enum Text { CsvCaption, XlsxCaption, CsvFiles, XlsxFiles, Exporting, CannotWrite, TooManyRows };

const i18n::TranslationTable& texts() {
    static const i18n::TranslationTable table{
        {},
        {
            {QStringLiteral("Exportar para CSV"), QStringLiteral("Exportar a CSV"), QStringLiteral("Export to CSV")},
            {QStringLiteral("Exportar para XLSX"), QStringLiteral("Exportar a XLSX"), QStringLiteral("Export to XLSX")},
            {QStringLiteral("Arquivo CSV (*.csv)"), QStringLiteral("Archivo CSV (*.csv)"), QStringLiteral("CSV file (*.csv)")},
            {QStringLiteral("Pasta de trabalho do Excel (*.xlsx)"), QStringLiteral("Libro de Excel (*.xlsx)"),
             QStringLiteral("Excel workbook (*.xlsx)")},
            {QStringLiteral("Exportando..."), QStringLiteral("Exportando..."), QStringLiteral("Exporting...")},
            {QStringLiteral("Não foi possível gravar o arquivo %1: %2"),
             QStringLiteral("No fue posible grabar el archivo %1: %2"), QStringLiteral("Could not write the file %1: %2")},
            {QStringLiteral("A planilha comporta no máximo %1 linhas de dados; exporte a lista para CSV."),
             QStringLiteral("La planilla admite como máximo %1 filas de datos; exporte la lista a CSV."),
             QStringLiteral("A worksheet holds at most %1 data rows; export the list to CSV.")},
        }};
    return table;
}

QString text(Text which) { return formString(texts(), which); }

exporting::CellKind kindOf(db::FieldClass fieldClass) {
    switch (fieldClass) {
        case db::FieldClass::Float: return exporting::CellKind::Number;
        case db::FieldClass::DateTime: return exporting::CellKind::Date;
        default: return exporting::CellKind::Text;
    }
}

// The grid's rows with a drop-down column's stored values shown as its entries.
class ShownRows : public exporting::RowReader {
public:
    ShownRows(db::Query& dataset, const std::vector<ui::GridColumn>& columns) : rows_(dataset, fieldsOf(columns)) {
        for (const ui::GridColumn& column : columns)
            entries_.push_back({column.pickValues, column.pickList});
    }
    bool next(std::vector<db::Value>& cells) override {
        if (!rows_.next(cells))
            return false;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const auto& [values, shown] = entries_[i];
            const qsizetype entry = values.isEmpty() || cells[i].isNull() ? -1 : values.indexOf(cells[i].toString());
            if (entry >= 0 && entry < shown.size())
                cells[i] = db::Value(shown.at(entry));
        }
        return true;
    }

private:
    static QStringList fieldsOf(const std::vector<ui::GridColumn>& columns) {
        QStringList fields;
        for (const ui::GridColumn& column : columns)
            fields << column.fieldName;
        return fields;
    }
    exporting::DatasetRows rows_;
    std::vector<std::pair<QStringList, QStringList>> entries_;
};

}  // namespace

bool exportTable(const QString& title, const std::vector<exporting::ExportColumn>& columns,
                 const std::function<std::unique_ptr<exporting::RowReader>()>& openRows, ExportFormat format,
                 QWidget* parent) {
    const bool csv = format == ExportFormat::Csv;
    const QString extension = csv ? QStringLiteral("csv") : QStringLiteral("xlsx");
    const std::optional<QString> chosen =
        ui::Dialogs::saveFileName(text(csv ? CsvCaption : XlsxCaption),
                                  ui::suggestedFilePath(title, QStringLiteral("Lista"), extension),
                                  text(csv ? CsvFiles : XlsxFiles));
    if (!chosen)
        return false;
    const QString path =
        chosen->endsWith(u'.' + extension, Qt::CaseInsensitive) ? *chosen : *chosen + u'.' + extension;
    // The progress counts from the statement's run again: a slow one shows it at the first row.
    ui::Progress progress(text(Exporting), 0, parent);
    const std::unique_ptr<exporting::RowReader> rows = openRows();
    const auto goOn = [&progress](int rowsWritten) { return progress.advance(rowsWritten); };
    const exporting::ExportOutcome outcome = csv ? exporting::writeCsv(path, columns, *rows, goOn)
                                                 : exporting::writeXlsx(path, title, columns, *rows, goOn);
    if (outcome.status == exporting::ExportOutcome::Status::Failed)
        ui::Dialogs::messageDialog(text(CannotWrite).arg(path, outcome.error), ui::DialogKind::Error,
                                   {ui::DialogButton::Ok});
    else if (outcome.status == exporting::ExportOutcome::Status::TooManyRows)
        ui::Dialogs::messageDialog(text(TooManyRows).arg(exporting::kMaxSheetRows),
                                   ui::DialogKind::Warning, {ui::DialogButton::Ok});
    return outcome.written();
}

bool exportGrid(const ui::DatasetTableView& grid, const QString& title, ExportFormat format, QWidget* parent) {
    db::Query* dataset = grid.dataset();
    if (dataset == nullptr || !dataset->isActive())
        return false;
    std::vector<ui::GridColumn> shown;
    std::vector<exporting::ExportColumn> columns;
    for (const ui::GridColumn& column : grid.shownColumns()) {
        const db::Field* field = dataset->findField(column.fieldName);
        if (!column.visible || field == nullptr)
            continue;
        shown.push_back(column);
        const bool entries = !column.pickValues.isEmpty();
        columns.push_back({column.caption, entries ? exporting::CellKind::Text : kindOf(field->fieldClass()),
                           field->displayFormat, column.width});
    }
    return exportTable(
        title, columns, [&] { return std::make_unique<ShownRows>(*dataset, shown); }, format, parent);
}

}  // namespace zavro::framework
