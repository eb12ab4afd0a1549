#include "browse_parts.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

#include <db/query.h>
#include <QShowEvent>
#include <QToolBar>
#include <QVBoxLayout>

#include <framework/export/grid_export.h>
#include <framework/form_languages.h>
#include <framework/report/listing.h>
#include <framework/search/search_statement.h>
#include <i18n/language_dispatcher.h>
#include <ui/error_reporting.h>
#include <ui/grid_view.h>

namespace zavro::framework {

BrowseForm::BrowseForm(db::Connection* database, QWidget* parent)
    : QDialog(parent), database_(database), Panel_ToolBar(new ToolBarStrip(this, false)), PopupMenu1(new QMenu(this)),
      clientArea_(new QWidget(this)) {}

void BrowseForm::buildToolBarAndMenu(const QString& exitHint, const std::function<void()>& ownButtons,
                                     bool inTemplatePanel) {
    ToolBarStrip* strip = Panel_ToolBar;
    B_Novo = strip->addButton(QStringLiteral("B_Novo"), QStringLiteral("&Novo"), QStringLiteral("Cria um novo registro"),
                              QStyle::SP_FileIcon);
    B_Altera = strip->addButton(QStringLiteral("B_Altera"), QStringLiteral("&Altera"),
                                QStringLiteral("Altera o registro corrente"), QStyle::SP_FileDialogDetailedView);
    B_Exclui = strip->addButton(QStringLiteral("B_Exclui"), QStringLiteral("&Exclui"),
                                QStringLiteral("Exclui o registro corrente"), QStyle::SP_TrashIcon);
    strip->ToolBar1->addSeparator();
    ownButtons();
    B_Filtro = strip->addButton(QStringLiteral("B_Filtro"), QStringLiteral("&Filtro"), QStringLiteral("Filtra os dados"),
                                QStyle::SP_FileDialogListView);
    B_Print = strip->addButton(QStringLiteral("B_Print"), QStringLiteral("&Imprime"),
                               QStringLiteral("Imprime relatório de conferência"), QStyle::SP_DialogSaveButton);
    strip->ToolBar1->addSeparator();
    B_Sair = strip->addButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), exitHint, QStyle::SP_DialogCloseButton);
    connect(B_Filtro, &QToolButton::clicked, this, [this] { ui::runAction([this] { B_FiltroClick(); }); });
    connect(B_Print, &QToolButton::clicked, this, [this] { ui::runAction([this] { B_PrintClick(); }); });
    connect(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });

    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Novo1 = addItemClicking(this, PopupMenu1, QStringLiteral("Novo1"), QStringLiteral("&Novo"),
                            QKeySequence(Qt::Key_Insert), B_Novo);
    Altera1 = addItemClicking(this, PopupMenu1, QStringLiteral("Altera1"), QStringLiteral("&Altera"),
                              QKeySequence(Qt::ALT | Qt::Key_Return), B_Altera);
    Exclui1 = addItemClicking(this, PopupMenu1, QStringLiteral("Exclui1"), QStringLiteral("&Exclui"),
                              QKeySequence(Qt::CTRL | Qt::Key_Delete), B_Exclui);
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N1"));
    Filtro1 = addItemClicking(this, PopupMenu1, QStringLiteral("Filtro1"), QStringLiteral("&Filtro"),
                              QKeySequence(Qt::CTRL | Qt::Key_F), B_Filtro);
    Imprime1 = addItemClicking(this, PopupMenu1, QStringLiteral("Imprime1"), QStringLiteral("&Imprime"),
                               QKeySequence(Qt::CTRL | Qt::Key_P), B_Print);
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N2"));
    Sair1 = addItemClicking(this, PopupMenu1, QStringLiteral("Sair1"), QStringLiteral("&Sair"),
                            QKeySequence(Qt::ALT | Qt::Key_F4), B_Sair);
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N3"));
    ExportaCSV1 = PopupMenu1->addAction(QStringLiteral("Exporta CS&V"));
    ExportaCSV1->setObjectName(QStringLiteral("ExportaCSV1"));
    connect(ExportaCSV1, &QAction::triggered, this, [this] { ui::runAction([this] { exportList(true); }); });
    ExportaXLSX1 = PopupMenu1->addAction(QStringLiteral("Exporta &XLSX"));
    ExportaXLSX1->setObjectName(QStringLiteral("ExportaXLSX1"));
    connect(ExportaXLSX1, &QAction::triggered, this, [this] { ui::runAction([this] { exportList(false); }); });
    if (i18n::LanguageDispatcher* languages = formLanguages())
        languages->registerForm(this, textTable({{{"ExportaCSV1"}, {"Exporta CS&V", "Exporta CS&V", "Export CS&V"}},
                                                 {{"ExportaXLSX1"}, {"Exporta &XLSX", "Exporta &XLSX", "Export &XLSX"}}},
                                                {}));
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(mapToGlobal(at)); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (inTemplatePanel) {
        auto* templatePanel = new QWidget(this);
        templatePanel->setObjectName(QStringLiteral("Template_Panel1"));
        templatePanel->setFixedHeight(41);
        auto* top = new QVBoxLayout(templatePanel);
        top->setContentsMargins(0, 0, 0, 0);
        top->addWidget(Panel_ToolBar);
        top->addStretch();
        layout->addWidget(templatePanel);
    } else {
        layout->addWidget(Panel_ToolBar);
    }
    layout->addWidget(clientArea_, 1);
}

void BrowseForm::B_PrintClick() {
    auto preview = [this](Listing& listing) {
        listing.QRLabel1->caption = listingTitle();
        listing.preview(this);
    };
    if (Grid != nullptr && printsGridInOlderListing()) {
        TF_Listagem listing;
        listing.CriaRelatorio(*Grid);
        preview(listing);
        return;
    }
    TF_Listagem5 listing;
    if (Grid != nullptr)
        listing.CriaRelatorio(*Grid);
    else if (cxGridTV != nullptr)
        listing.CriaRelatorio(*cxGridTV);
    else if (cxGridBandTV != nullptr)
        listing.CriaRelatorio(*cxGridBandTV);
    else
        return;
    preview(listing);
}

ui::DatasetTableView* BrowseForm::listedView() const {
    if (Grid != nullptr)
        return Grid;
    if (cxGridTV != nullptr)
        return cxGridTV;
    return cxGridBandTV != nullptr ? cxGridBandTV->view() : nullptr;
}

void BrowseForm::exportList(bool csv) {
    if (ui::DatasetTableView* view = listedView())
        exportGrid(*view, windowTitle(), csv ? ExportFormat::Csv : ExportFormat::Xlsx, this);
}

void BrowseForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        ui::runAction([this] { FormShow(); });
}

void BrowseForm::readRightsOrClose() {
    UserRights rights;
    try {
        rights = readUserRights(database_);
    } catch (...) {
        for (ui::SpeedButton* button : {B_Novo, B_Altera, B_Exclui})
            if (button != nullptr)
                button->setEnabled(false);
        for (QAction* item : {Novo1, Altera1, Exclui1})
            if (item != nullptr)
                item->setEnabled(false);
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        throw;
    }
    NO_Insert = rights.noInsert;
    NO_Update = rights.noUpdate;
    NO_Delete = rights.noDelete;
}

void reopenUnderHourglass(db::Query& query, const QStringList& lines) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ui::runAction([&] {
        query.close();
        query.sql = lines;
        query.open();
    });
    QApplication::restoreOverrideCursor();
}

QStringList unorderedStatement(const QStringList& lines) {
    const int anchorLine = lastAnchorLine(lines, kOrderByAnchor);
    if (anchorLine >= 0)
        return lines.mid(0, anchorLine);
    // The older filter writes its statement as one line with the anchor inside it.
    const QString text = lines.join(QLatin1Char('\n'));
    const qsizetype anchor = text.lastIndexOf(kOrderByAnchor);
    if (anchor >= 0)
        return {text.left(anchor)};
    return {QStringLiteral("SELECT * FROM (") + text + QStringLiteral(") X")};
}

void sortAscendingByTitle(ui::DatasetTableView* grid, int column) {
    db::Query* query = grid->dataset();
    const int field = grid->datasetModel() && column >= 0 ? grid->datasetModel()->fieldIndex(column) : -1;
    if (!query || !query->isActive() || field < 0)
        return;
    reopenUnderHourglass(*query, unorderedStatement(query->sql)
                                     << kOrderByAnchor
                                     << QStringLiteral("ORDER BY ") + quotedName(query->field(field).fieldName()));
}

i18n::TranslationTable textTable(std::initializer_list<ControlTexts> labels, std::vector<i18n::Texts> strings) {
    i18n::TranslationTable table;
    for (const ControlTexts& label : labels) {
        for (const char* control : label.controls)
            table.properties[QString::fromLatin1(control) + QStringLiteral(".text")] = label.texts;
    }
    table.strings = std::move(strings);
    return table;
}

}  // namespace zavro::framework
