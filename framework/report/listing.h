#pragma once

#include "report_frame.h"

class QWidget;

namespace zavro::ui {
class CxGrid;
class DatasetTableView;
class GridTableView;
struct GridColumn;
}  // namespace zavro::ui

namespace zavro::framework {

// A listing built on the fly from a grid: one printed column per grid column,
// the grid's captions as column titles and the grid's dataset as the lines.
class Listing : public ReportFrame {
public:
    report::Band* ColumnHeaderBand1;
    report::Band* DetailBand1;

    // Shows the pages in the report pack's preview, modally and maximized;
    // a report without pages shows nothing.
    void preview(QWidget* parent);

protected:
    explicit Listing(Generation generation);
    // Places one column after the ones placed so far; turns the page once
    // when it does not fit on a portrait page, and leaves it out when it does
    // not fit even on a landscape page.
    void addColumn(const QString& caption, double width, const QString& field, Qt::Alignment titleAlignment,
                   Qt::Alignment dataAlignment);
    void useDatasetOf(const ui::DatasetTableView& grid);

private:
    void turnToLandscape();
};

class TF_Listagem5 : public Listing {
public:
    TF_Listagem5();
    // A data grid: every column, hidden ones too; numbers to the right.
    void CriaRelatorio(const ui::DatasetTableView& grid);
    // A table view of the grid pack: every column; texts, numbers and dates
    // to the right.
    void CriaRelatorio(const ui::GridTableView& view);
    // A banded view of the grid pack: its visible columns, aligned as a view's.
    void CriaRelatorio(const ui::CxGrid& bandedView);

private:
    void addViewColumns(const ui::DatasetTableView& view, bool visibleOnly);
};

class TF_Listagem : public Listing {
public:
    TF_Listagem();
    // The grid's visible columns: titles aligned as the grid's titles, data as
    // the grid's cells.
    void CriaRelatorio(const ui::DatasetTableView& grid);
};

}  // namespace zavro::framework
