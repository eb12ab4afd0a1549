#include "check_window.h"

#include "parameters_check.h"
#include "parameters_list.h"
#include "rule_places.h"

#include <framework/form_languages.h>
#include <framework/list_tools.h>

#include <db/memory_rows.h>
#include <i18n/language_dispatcher.h>
#include <ui/error_reporting.h>
#include <ui/grid_view.h>
#include <ui/progress.h>

#include <QApplication>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

namespace zavro::purchase_parameters {

namespace {

enum Text { Checking, Summary, ListingTitle, CompanyTitle, NameTitle, RuleTitle, MessageTitle, PageTitle, Cancelled };

const i18n::TranslationTable& texts() {
    static const i18n::TranslationTable table = [] {
        i18n::TranslationTable built = framework::textTable(
            {{{"B_Sair", "Sair1"}, {"&Sair", "&Salir", "E&xit"}}},
            {{QStringLiteral("Verificando as empresas..."), QStringLiteral("Verificando las empresas..."),
              QStringLiteral("Checking the companies...")},
             {QStringLiteral("%1 empresa(s) verificada(s), %2 regra(s) não atendida(s)."),
              QStringLiteral("%1 empresa(s) verificada(s), %2 regla(s) no cumplida(s)."),
              QStringLiteral("%1 company(ies) checked, %2 rule(s) failed.")},
             {QStringLiteral("Verificação dos Parâmetros das Empresas"), QStringLiteral("Verificación de los Parámetros de las Empresas"),
              QStringLiteral("Check of the Companies' Parameters")},
             {QStringLiteral("Empresa"), QStringLiteral("Empresa"), QStringLiteral("Company")},
             {QStringLiteral("Razão Social"), QStringLiteral("Razón Social"), QStringLiteral("Company Name")},
             {QStringLiteral("Regra"), QStringLiteral("Regla"), QStringLiteral("Rule")},
             {QStringLiteral("Mensagem"), QStringLiteral("Mensaje"), QStringLiteral("Message")},
             {QStringLiteral("Página"), QStringLiteral("Página"), QStringLiteral("Page")},
             {QStringLiteral("Verificação interrompida: a lista mostra só as empresas verificadas."),
              QStringLiteral("Verificación interrumpida: la lista muestra solo las empresas verificadas."),
              QStringLiteral("Check stopped: the list shows the companies checked only.")}});
        built.properties[QStringLiteral("F_VerificaParametros.windowTitle")] = built.strings[ListingTitle];
        return built;
    }();
    return table;
}

QString text(Text which) { return framework::formString(texts(), which); }

}  // namespace

TF_VerificaParametros::TF_VerificaParametros(db::Connection* database, TF_ParametrosCompraGado& list, QWidget* parent)
    : TF_Single_Form5(parent), Q_Falhas(database), database_(database), list_(list) {
    setObjectName(QStringLiteral("F_VerificaParametros"));
    setWindowTitle(text(ListingTitle));
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    resize(1160, 520);

    DBGrid1 = new ui::Grid(clientArea());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    DBGrid1->setDataset(&Q_Falhas);
    DBGrid1->onDoubleClick = [this] { ui::runAction([this] { DBGrid1DblClick(); }); };
    lblResumo = new QLabel(clientArea());
    lblResumo->setObjectName(QStringLiteral("lblResumo"));
    auto* layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(0, 0, 0, 4);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(lblResumo);
    ToolBar1->addSeparator();
    const framework::ListTools tools = framework::addListTools(
        *this, *Panel_ToolBar, *PopupMenu3, *DBGrid1,
        {texts().strings[ListingTitle],
         {QStringLiteral("Imprime a lista"), QStringLiteral("Imprime la lista"), QStringLiteral("Prints the list")},
         {QStringLiteral("Exporta a lista para CSV"), QStringLiteral("Exporta la lista a CSV"),
          QStringLiteral("Exports the list to CSV")},
         {QStringLiteral("Exporta a lista para XLSX"), QStringLiteral("Exporta la lista a XLSX"),
          QStringLiteral("Exports the list to XLSX")}});
    B_Imprime = tools.B_Imprime;
    B_ExportaCSV = tools.B_ExportaCSV;
    B_ExportaXLSX = tools.B_ExportaXLSX;
    if (i18n::LanguageDispatcher* languages = framework::formLanguages())
        languages->registerForm(this, texts());
}

void TF_VerificaParametros::Verifica() {
    ui::Progress progress(text(Checking), 0, this);
    const ParametersCheck check =
        checkAllCompanies(*database_, [&progress](int checked) { return progress.advance(checked); });
    std::vector<db::Row> rows;
    for (const CompanyFailure& failed : check.failures) {
        const ControlPlace place = placeOfColumn(failed.failure.column);
        rows.push_back({failed.company, failed.companyName, failed.failure.rule, failed.failure.message.simplified(),
                        place.page, place.control});
    }
    Q_Falhas.close();
    Q_Falhas.openFrom(std::make_unique<db::MemoryRows>(
        std::vector<db::Column>{{QStringLiteral("CODIGO_EMPRESA"), db::FieldClass::Float},
                                {QStringLiteral("RAZAO_SOCIAL"), db::FieldClass::String},
                                {QStringLiteral("REGRA"), db::FieldClass::Float},
                                {QStringLiteral("MENSAGEM"), db::FieldClass::String},
                                {QStringLiteral("PAGINA"), db::FieldClass::String},
                                {QStringLiteral("CONTROLE"), db::FieldClass::String}},
        std::move(rows)));
    DBGrid1->setColumns({ui::centredTitleColumn(QStringLiteral("CODIGO_EMPRESA"), text(CompanyTitle), 60),
                         ui::centredTitleColumn(QStringLiteral("RAZAO_SOCIAL"), text(NameTitle), 190),
                         ui::centredTitleColumn(QStringLiteral("REGRA"), text(RuleTitle), 45),
                         ui::centredTitleColumn(QStringLiteral("MENSAGEM"), text(MessageTitle), 560),
                         ui::centredTitleColumn(QStringLiteral("PAGINA"), text(PageTitle), 270)});
    const QString summary = text(Summary).arg(check.companies).arg(check.failures.size());
    lblResumo->setText(check.cancelled ? text(Cancelled) + u' ' + summary : summary);
}

void TF_VerificaParametros::DBGrid1DblClick() {
    if (!Q_Falhas.isActive() || Q_Falhas.isEmpty())
        return;
    list_.openCompanyAt(Q_Falhas.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger(),
                        Q_Falhas.fieldByName(QStringLiteral("CONTROLE")).asString());
}

}  // namespace zavro::purchase_parameters
