#include "history_window.h"

#include <framework/browse_parts.h>
#include <framework/form_languages.h>
#include <framework/list_tools.h>

#include <db/connection.h>
#include <i18n/language_dispatcher.h>
#include <ui/error_reporting.h>
#include <ui/grid_view.h>

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QVBoxLayout>

namespace zavro::session {

namespace {

enum Text { ListingTitle, TimeTitle, UserTitle, CompanyTitle, SettingTitle, BeforeTitle, AfterTitle, KindTitle,
            EveryCompany, Inserted, Changed, Deleted };

const i18n::TranslationTable& texts() {
    static const i18n::TranslationTable table = [] {
        i18n::TranslationTable built = framework::textTable(
            {{{"B_Sair", "Sair1"}, {"&Sair", "&Salir", "E&xit"}},
             {{"B_Filtra"}, {"&Filtra", "&Filtra", "&Filter"}},
             {{"lblEmpresa"}, {"Empresa", "Empresa", "Company"}},
             {{"lblConfiguracao"}, {"Configuração", "Configuración", "Setting"}},
             {{"lblUsuario"}, {"Usuário", "Usuario", "User"}},
             {{"lblDesde"}, {"De", "Desde", "From"}},
             {{"lblAte"}, {"Até", "Hasta", "To"}}},
            {{QStringLiteral("Histórico de alterações"), QStringLiteral("Historial de cambios"),
              QStringLiteral("History of changes")},
             {QStringLiteral("Data/Hora"), QStringLiteral("Fecha/Hora"), QStringLiteral("Date/Time")},
             {QStringLiteral("Usuário"), QStringLiteral("Usuario"), QStringLiteral("User")},
             {QStringLiteral("Empresa"), QStringLiteral("Empresa"), QStringLiteral("Company")},
             {QStringLiteral("Configuração"), QStringLiteral("Configuración"), QStringLiteral("Setting")},
             {QStringLiteral("Antes"), QStringLiteral("Antes"), QStringLiteral("Before")},
             {QStringLiteral("Depois"), QStringLiteral("Después"), QStringLiteral("After")},
             {QStringLiteral("Operação"), QStringLiteral("Operación"), QStringLiteral("Operation")},
             {QStringLiteral("(todas)"), QStringLiteral("(todas)"), QStringLiteral("(all)")},
             {QStringLiteral("Inclusão"), QStringLiteral("Inclusión"), QStringLiteral("Insert")},
             {QStringLiteral("Alteração"), QStringLiteral("Cambio"), QStringLiteral("Change")},
             {QStringLiteral("Exclusão"), QStringLiteral("Exclusión"), QStringLiteral("Delete")}});
        built.properties[QStringLiteral("F_HistoricoAlteracoes.windowTitle")] = built.strings[ListingTitle];
        built.properties[QStringLiteral("B_Filtra.toolTip")] = {QStringLiteral("Lê o histórico com os filtros"),
                                                                 QStringLiteral("Lee el historial con los filtros"),
                                                                 QStringLiteral("Reads the history with the filters")};
        return built;
    }();
    return table;
}

QString text(Text which) { return framework::formString(texts(), which); }

QDateEdit* dateEdit(QWidget* parent, const char* name) {
    auto* edit = new QDateEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // The first day stands for no date: the list is not cut at that end.
    edit->setMinimumDate(noHistoryDate());
    edit->setSpecialValueText(QStringLiteral(" "));
    edit->setDate(noHistoryDate());
    return edit;
}

QDate shownDate(const QDateEdit* edit) { return edit->date() == noHistoryDate() ? QDate() : edit->date(); }

QLabel* label(QWidget* parent, const char* name, const QString& caption, QWidget* buddy) {
    auto* shown = new QLabel(caption, parent);
    shown->setObjectName(QLatin1String(name));
    shown->setBuddy(buddy);
    return shown;
}

}  // namespace

QDate noHistoryDate() { return {2000, 1, 1}; }

void showHistory(db::Connection& database, QWidget* owner, SettingTexts settingTexts, const HistoryFilter& filter) {
    TF_HistoricoAlteracoes window(&database, std::move(settingTexts), filter, owner);
    window.exec();
}

QAction* addHistoryItem(QMenu& menu, const std::function<void()>& open) {
    menu.addSeparator()->setObjectName(QStringLiteral("NHistorico"));
    QAction* item = menu.addAction(text(ListingTitle));
    item->setObjectName(QStringLiteral("HistoricoAlteracoes1"));
    QObject::connect(item, &QAction::triggered, &menu, [open] { ui::runAction(open); });
    return item;
}

TF_HistoricoAlteracoes::TF_HistoricoAlteracoes(db::Connection* database, SettingTexts settingTexts,
                                               const HistoryFilter& filter, QWidget* parent)
    : TF_Single_Form5(parent), Q_Historico(database), database_(database), texts_(std::move(settingTexts)),
      item_(filter.item) {
    setObjectName(QStringLiteral("F_HistoricoAlteracoes"));
    setWindowTitle(text(ListingTitle));
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    resize(1180, 560);

    ToolBar1->addSeparator();
    B_Filtra = Panel_ToolBar->addButton(QStringLiteral("B_Filtra"), QStringLiteral("&Filtra"),
                                        QStringLiteral("Lê o histórico com os filtros"), QStyle::SP_BrowserReload);
    connect(B_Filtra, &QAbstractButton::clicked, this, [this] { ui::runAction([this] { B_FiltraClick(); }); });

    auto* filters = new QWidget(clientArea());
    auto* row = new QHBoxLayout(filters);
    row->setContentsMargins(4, 4, 4, 4);
    cmbEmpresa = new QComboBox(filters);
    cmbEmpresa->setObjectName(QStringLiteral("cmbEmpresa"));
    cmbEmpresa->setMinimumWidth(240);
    cmbEmpresa->addItem(text(EveryCompany), QVariant());
    const auto companies = db::openQuery(
        *database, {QStringLiteral("SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM ZAVRO_FIS.EMPRESA ORDER BY CODIGO_EMPRESA")});
    for (companies->first(); !companies->eof(); companies->next())
        cmbEmpresa->addItem(QStringLiteral("%1 - %2").arg(companies->field(0).asString(), companies->field(1).asString()),
                            companies->field(0).asInteger());
    if (!filter.company.isNull())
        cmbEmpresa->setCurrentIndex(std::max(0, cmbEmpresa->findData(static_cast<int>(filter.company.toDouble()))));
    edtConfiguracao = new QLineEdit(filter.setting, filters);
    edtConfiguracao->setObjectName(QStringLiteral("edtConfiguracao"));
    edtUsuario = new QLineEdit(filter.user, filters);
    edtUsuario->setObjectName(QStringLiteral("edtUsuario"));
    edtUsuario->setMaximumWidth(140);
    dtpDesde = dateEdit(filters, "dtpDesde");
    dtpAte = dateEdit(filters, "dtpAte");
    if (filter.since.isValid())
        dtpDesde->setDate(filter.since);
    if (filter.until.isValid())
        dtpAte->setDate(filter.until);
    QLabel* companyLabel = label(filters, "lblEmpresa", text(CompanyTitle), cmbEmpresa);
    row->addWidget(companyLabel);
    row->addWidget(cmbEmpresa);
    row->addWidget(label(filters, "lblConfiguracao", text(SettingTitle), edtConfiguracao));
    row->addWidget(edtConfiguracao, 1);
    row->addWidget(label(filters, "lblUsuario", text(UserTitle), edtUsuario));
    row->addWidget(edtUsuario);
    row->addWidget(label(filters, "lblDesde", QStringLiteral("De"), dtpDesde));
    row->addWidget(dtpDesde);
    row->addWidget(label(filters, "lblAte", QStringLiteral("Até"), dtpAte));
    row->addWidget(dtpAte);
    // The history of one ICMS item belongs to no company.
    companyLabel->setVisible(item_.isNull());
    cmbEmpresa->setVisible(item_.isNull());
    for (QLineEdit* typed : {edtConfiguracao, edtUsuario})
        connect(typed, &QLineEdit::returnPressed, this, [this] { ui::runAction([this] { B_FiltraClick(); }); });

    DBGrid1 = new ui::Grid(clientArea());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    DBGrid1->setDataset(&Q_Historico);
    auto* layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(0, 0, 0, 4);
    layout->addWidget(filters);
    layout->addWidget(DBGrid1, 1);
    const framework::ListTools tools = framework::addListTools(
        *this, *Panel_ToolBar, *PopupMenu3, *DBGrid1,
        {texts().strings[ListingTitle],
         {QStringLiteral("Imprime o histórico"), QStringLiteral("Imprime el historial"), QStringLiteral("Prints the history")},
         {QStringLiteral("Exporta o histórico para CSV"), QStringLiteral("Exporta el historial a CSV"),
          QStringLiteral("Exports the history to CSV")},
         {QStringLiteral("Exporta o histórico para XLSX"), QStringLiteral("Exporta el historial a XLSX"),
          QStringLiteral("Exports the history to XLSX")}});
    B_Imprime = tools.B_Imprime;
    B_ExportaCSV = tools.B_ExportaCSV;
    B_ExportaXLSX = tools.B_ExportaXLSX;
    if (i18n::LanguageDispatcher* languages = framework::formLanguages())
        languages->registerForm(this, texts());
    B_FiltraClick();
}

void TF_HistoricoAlteracoes::B_FiltraClick() {
    HistoryFilter filter;
    filter.item = item_;
    if (item_.isNull() && cmbEmpresa->currentData().isValid())
        filter.company = cmbEmpresa->currentData().toInt();
    filter.setting = edtConfiguracao->text();
    filter.user = edtUsuario->text();
    filter.since = shownDate(dtpDesde);
    filter.until = shownDate(dtpAte);
    Q_Historico.close();
    Q_Historico.openFrom(historyRows(*database_, filter, texts_, {text(Inserted), text(Changed), text(Deleted)}));
    // Every column fits a landscape page of the listing, which leaves out a column that does not.
    DBGrid1->setColumns({ui::centredTitleColumn(QStringLiteral("DATA_ALTERACAO"), text(TimeTitle), 130),
                         ui::centredTitleColumn(QStringLiteral("USUARIO"), text(UserTitle), 90),
                         ui::centredTitleColumn(QStringLiteral("CODIGO_EMPRESA"), text(CompanyTitle), 60),
                         ui::centredTitleColumn(QStringLiteral("CONFIGURACAO"), text(SettingTitle), 330),
                         ui::centredTitleColumn(QStringLiteral("VALOR_ANTERIOR"), text(BeforeTitle), 150),
                         ui::centredTitleColumn(QStringLiteral("VALOR_NOVO"), text(AfterTitle), 150),
                         ui::centredTitleColumn(QStringLiteral("OPERACAO"), text(KindTitle), 70)});
}

}  // namespace zavro::session
