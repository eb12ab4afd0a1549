#include "listing.h"

#include <report/layout.h>
#include <report/preview_window.h>

#include <db/query.h>
#include <ui/grid_view.h>

namespace zavro::framework {

namespace {

// Footer elements that move with the page's right edge when it turns.
constexpr double kLandscapeShift = 328;
const QColor kColumnHeaderColour(192, 192, 192);

std::optional<db::FieldClass> fieldClassOf(const ui::DatasetTableView& grid, const QString& field) {
    db::Query* dataset = grid.dataset();
    if (dataset == nullptr || !dataset->isActive())
        return std::nullopt;
    const int index = dataset->fieldIndex(field);
    if (index < 0)
        return std::nullopt;
    return dataset->field(index).fieldClass();
}

Qt::Alignment horizontal(bool right) { return right ? Qt::AlignRight : Qt::AlignLeft; }

}  // namespace

Listing::Listing(Generation generation) : ReportFrame(generation) {
    headerRule->enabled = false;
    footerRule->enabled = false;
    QRBand4->frameTop = generation == Generation::Current;
    ColumnHeaderBand1 = &report().columnHeader;
    ColumnHeaderBand1->height = 20;
    ColumnHeaderBand1->colour = kColumnHeaderColour;
    DetailBand1 = &report().detail;
    DetailBand1->height = 18;
}

void Listing::useDatasetOf(const ui::DatasetTableView& grid) { report().dataset = grid.dataset(); }

void Listing::turnToLandscape() {
    report().setOrientation(QPageLayout::Landscape);
    for (report::Element* element : std::initializer_list<report::Element*>{QRLabel5, QRSysData1, QRLabel6, QRSysData2})
        element->left += kLandscapeShift;
}

void Listing::addColumn(const QString& caption, double width, const QString& field, Qt::Alignment titleAlignment,
                        Qt::Alignment dataAlignment) {
    const double left = ColumnHeaderBand1->elements().empty() ? 1 : ColumnHeaderBand1->elementsRight() + 10;
    auto& title = ColumnHeaderBand1->add<report::Label>();
    title.caption = caption;
    title.setGeometry(left, 2, width, 16);
    QFont bold = report().font;
    bold.setBold(true);
    title.font = bold;
    title.alignment = titleAlignment;

    auto& data = DetailBand1->add<report::DataText>();
    data.field = field;
    data.setGeometry(left, 1, width, 16);
    data.alignment = dataAlignment;
    if (generation() == Generation::Older)
        data.font = QFont(QStringLiteral("Arial"), 9);

    if (data.right() > report().bandWidth() && report().orientation() == QPageLayout::Portrait)
        turnToLandscape();
    if (data.right() > report().bandWidth()) {
        ColumnHeaderBand1->remove(title);
        DetailBand1->remove(data);
    }
}

void Listing::preview(QWidget* parent) {
    report::Document document(report());
    if (!document.produceNextPage())
        return;
    report::PreviewWindow window(document, parent);
    window.showModal(true);
}

TF_Listagem5::TF_Listagem5() : Listing(Generation::Current) {}

void TF_Listagem5::CriaRelatorio(const ui::DatasetTableView& grid) {
    useDatasetOf(grid);
    for (const ui::GridColumn& column : grid.shownColumns()) {
        const Qt::Alignment alignment = horizontal(fieldClassOf(grid, column.fieldName) == db::FieldClass::Float);
        addColumn(column.caption, column.width, column.fieldName, alignment, alignment);
    }
}

void TF_Listagem5::addViewColumns(const ui::DatasetTableView& view, bool visibleOnly) {
    useDatasetOf(view);
    for (const ui::GridColumn& column : view.shownColumns()) {
        if (visibleOnly && !column.visible)
            continue;
        const auto fieldClass = fieldClassOf(view, column.fieldName);
        const bool right = fieldClass == db::FieldClass::String || fieldClass == db::FieldClass::Float ||
                           fieldClass == db::FieldClass::DateTime;
        addColumn(column.caption, column.width, column.fieldName, horizontal(right), horizontal(right));
    }
}

void TF_Listagem5::CriaRelatorio(const ui::GridTableView& view) { addViewColumns(view, false); }

void TF_Listagem5::CriaRelatorio(const ui::CxGrid& bandedView) { addViewColumns(*bandedView.view(), true); }

TF_Listagem::TF_Listagem() : Listing(Generation::Older) { DetailBand1->height = 16; }

void TF_Listagem::CriaRelatorio(const ui::DatasetTableView& grid) {
    useDatasetOf(grid);
    for (const ui::GridColumn& column : grid.shownColumns()) {
        if (!column.visible)
            continue;
        addColumn(column.caption, column.width, column.fieldName, column.headerAlignment & Qt::AlignHorizontal_Mask,
                  horizontal(fieldClassOf(grid, column.fieldName) == db::FieldClass::Float));
    }
}

}  // namespace zavro::framework
