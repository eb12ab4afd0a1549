#include "accounting_inconsistencies.h"

#include "helpers.h"

#include <report/print_actions.h>
#include <report/layout.h>
#include <report/units.h>
#include <ui/grid_view.h>

#include <QToolBar>
#include <ui/error_reporting.h>
#include <QVBoxLayout>

namespace zavro::session {

std::unique_ptr<TF_ProcessarContabilizacaoInconsistencia> F_ProcessarContabilizacaoInconsistencia;

namespace {

using report::mmToUnits;

struct ColumnSpec {
    const char* field;
    const char* caption;
    int width;      // in the grid, pixels
    double printed; // left edge in the report, millimetres
};

const ColumnSpec kColumns[] = {{"CODIGO_EMPRESA", "Empresa", 76, 0},    {"DATA", "Data", 74, 16},
                               {"CHAVE", "Chave", 69, 36},              {"ESPECIE", "Espécie", 126, 52},
                               {"DOCUMENTO", "Documento", 146, 76},     {"DESCRICAO", "Descrição", 380, 102}};
constexpr double kDescriptionWidthMm = 95.3;

report::Label& addLabel(report::Band& band, const QString& caption, double leftMm, double topMm, double widthMm,
                        double points = 8, bool bold = false) {
    auto& label = band.add<report::Label>();
    label.caption = caption;
    label.setGeometry(mmToUnits(leftMm), mmToUnits(topMm), mmToUnits(widthMm), mmToUnits(points * 0.5));
    QFont font(QStringLiteral("Arial"), static_cast<int>(points));
    font.setBold(bold);
    label.font = font;
    return label;
}

void addRule(report::Band& band, double topMm, double width) {
    auto& rule = band.add<report::Shape>();
    rule.setGeometry(0, mmToUnits(topMm), width, 1);
}

}  // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(db::Connection* database,
                                                                                   QWidget* parent)
    : TF_Single_Form5(parent), Q_Inconsistencia(database) {
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowTitle(QStringLiteral("Inconsistências Contábeis"));
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    resize(885, 560 + Panel_ToolBar->sizeHint().height());

    ToolBar1->addSeparator()->setObjectName(QStringLiteral("ToolButton1"));
    B_Imprime = Panel_ToolBar->addButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                         QStringLiteral("Imprimir o relatório"), QStyle::SP_FileDialogDetailedView);
    connect(B_Imprime, &QAbstractButton::clicked, this, [this] { ui::runAction([this] { B_ImprimeClick(); }); });

    Q_Inconsistencia.setSql(QStringLiteral("select i.*, substr(i.descricao_erro, 1, 250) descricao from "
                                           "zavro_fis.inconsistencia_contabilizacao i order by i.data, i.especie"));
    Q_Inconsistencia.open();
    cxGrid1 = new ui::CxGrid(clientArea());
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    std::vector<ui::GridColumn> columns;
    for (const ColumnSpec& column : kColumns)
        columns.push_back(ui::centredTitleColumn(QString::fromLatin1(column.field), QString::fromUtf8(column.caption),
                                                 column.width));
    cxGrid1->view()->setDataset(&Q_Inconsistencia);
    cxGrid1->view()->setColumns(columns);
    cxGrid1->view()->setReadOnly(true);
    cxGrid1->setFooterCount(QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Total:,0"));
    auto* layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cxGrid1);

    // FormCreate: the company and the period printed in the report's header.
    db::Connection& session = *database;
    sEmpresaContabil = NomeEmpresa(session, EmpresaSessao(session));
    const QString from = DataHoraServidor(session).toString(QStringLiteral("dd/MM/yyyy"));
    const QString to = DataHoraServidor(session).toString(QStringLiteral("dd/MM/yyyy"));
    sPeriodoContabil = from + QStringLiteral(" a ") + to;
    layOutReport();
}

void TF_ProcessarContabilizacaoInconsistencia::layOutReport() {
    Relatorio.dataset = &Q_Inconsistencia;
    Relatorio.setMargins(6.35, 6.35, 6.35, 19.05);
    Relatorio.font = QFont(QStringLiteral("Arial"), 8);
    Relatorio.title = windowTitle();
    const double width = Relatorio.bandWidth();

    report::Band& header = Relatorio.pageHeader;
    header.height = mmToUnits(30);
    addLabel(header, QStringLiteral("Relação Inconsistências Contabilização"), 0, 1, 150, 14, true);
    addLabel(header, QStringLiteral("Empresa:"), 0, 11, 16, 8, true);
    pplbEmpresa = &addLabel(header, QStringLiteral("-"), 17, 11, 120);
    addLabel(header, QStringLiteral("Período:"), 140, 11, 16, 8, true);
    pplbPeriodo = &addLabel(header, QStringLiteral("-"), 156, 11, 40);
    addRule(header, 18, width);
    for (const ColumnSpec& column : kColumns)
        addLabel(header, QString::fromUtf8(column.caption), column.printed, 20, 24, 8, true);
    addRule(header, 26, width);

    report::Band& detail = Relatorio.detail;
    detail.height = mmToUnits(5);
    for (const ColumnSpec& column : kColumns) {
        if (QLatin1String(column.field) == QLatin1String("DESCRICAO")) {
            auto& description = detail.add<report::Memo>();
            description.field = QStringLiteral("DESCRICAO_ERRO");
            description.setGeometry(mmToUnits(column.printed), mmToUnits(0.5), mmToUnits(kDescriptionWidthMm), mmToUnits(4));
            continue;
        }
        auto& text = detail.add<report::DataText>();
        text.field = QString::fromLatin1(column.field);
        text.setGeometry(mmToUnits(column.printed), mmToUnits(0.5), mmToUnits(column.printed == 52 ? 24 : 15),
                         mmToUnits(4));
    }

    report::Band& footer = Relatorio.pageFooter;
    footer.height = mmToUnits(7);
    addRule(footer, 0.5, width);
    addLabel(footer, QStringLiteral("Zavro - Sistemas Corporativos - RB"), 0, 1.5, 80);
    addLabel(footer, QStringLiteral("Emissão:"), 110, 1.5, 14);
    auto& printed = footer.add<report::SystemData>();
    printed.kind = report::SystemData::Kind::Date;
    printed.setGeometry(mmToUnits(124), mmToUnits(1.5), mmToUnits(40), mmToUnits(4));
    addLabel(footer, QStringLiteral("Pag.:"), 175, 1.5, 9);
    auto& page = footer.add<report::SystemData>();
    page.kind = report::SystemData::Kind::PageNumber;
    page.alignment = Qt::AlignRight;
    page.setGeometry(width - mmToUnits(12), mmToUnits(1.5), mmToUnits(12), mmToUnits(4));

    Relatorio.beforePrint = [this](report::Report&) { RelatorioBeforePrint(); };
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint() {
    pplbEmpresa->caption = sEmpresaContabil;
    pplbPeriodo->caption = sPeriodoContabil;
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick() {
    report::Document document(Relatorio);
    report::printWithDialog(document, this);
}

}  // namespace zavro::session
