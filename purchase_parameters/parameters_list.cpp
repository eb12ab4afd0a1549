/*
 * Shows the companies' parameter records in a grid and runs new, change and delete on them in a
 * detail form that works on the same record set, MainTable. Each opening goes through B_NovoClick,
 * which picks the operation from the sender and takes the shared pointers back when the form is
 * done. Requests made before an opening wait in members: controlOnOpen_ is taken when the form is
 * built, copyOnNew_ when the new record is inserted, and the latter leaves copySource_ behind for
 * the save. The Funrural texts are saved by their own statement within the record's transaction,
 * with their own conflict check and history.
 */
#include "parameters_list.h"

#include "check_window.h"
#include "compare_window.h"
#include "copy_dialogue.h"
#include "history_names.h"
#include "new_record_defaults.h"
#include "parameters_copy.h"
#include "parameters_detail.h"
#include "parameters_statements.h"
#include "validation.h"

#include <session/helpers.h>
#include <session/history_window.h>
#include <session/recorded_update.h>

#include <db/connection.h>
#include <db/database_error.h>
#include <framework/form_languages.h>
#include <i18n/language_dispatcher.h>
#include <ui/control_kinds.h>
#include <ui/dialogs.h>
#include <ui/error_reporting.h>

#include <QAction>
#include <QMenu>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace zavro::purchase_parameters {

namespace {

// MainTableAfterOpen looks up each name in MainTable, so a name listed here must be a column that
// mainTableSql() returns.
const struct {
    const char* field;
    const char* format;
} kDisplayFormats[] = {
    {"PERCENT_REBAIXAMENTO_LOTE", "##,###,##0.00"}, {"TARA_PESAGEM_FETO", "##,###,##0.000"},
    {"TARA_PESAGEM_CARCACA", "##,###,##0.000"},     {"FUNRURAL_PF_GILRAL", "##0.00"},
    {"FUNRURAL_PF_CONTRIBUICAO", "##0.00"},         {"FUNRURAL_PF_SENAR", "##0.00"},
    {"FUNRURAL_PJ_GILRAL", "##0.00"},               {"FUNRURAL_PJ_CONTRIBUICAO", "##0.00"},
    {"FUNRURAL_PJ_SENAR", "##0.00"},                {"FUNRURAL_PF_TOTAL", "##0.00"},
    {"FUNRURAL_PJ_TOTAL", "##0.00"},
};

// The tools across companies: their menu items and what they tell.
const i18n::TranslationTable& toolTexts() {
    // Built once, on the first call. The item keys repeat the object names given in the
    // constructor, and the message is fetched by its position: openCompanyAt asks for number 0, so
    // further messages belong after it.
    static const i18n::TranslationTable table = framework::textTable(
        {{{"VerificarEmpresas1"}, {"Verificar todas as empresas", "Verificar todas las empresas", "Check every company"}},
         {{"CompararEmpresas1"}, {"Comparar duas empresas", "Comparar dos empresas", "Compare two companies"}},
         {{"NovoAPartirDe1"}, {"Novo a partir de…", "Nuevo a partir de…", "New from…"}}},
        {{QStringLiteral("A empresa %1 não está na lista. Retire o filtro da lista para abri-la."),
          QStringLiteral("La empresa %1 no está en la lista. Quite el filtro de la lista para abrirla."),
          QStringLiteral("Company %1 is not in the list. Clear the list's filter to open it.")}});
    return table;
}

}  // namespace

TF_ParametrosCompraGado::TF_ParametrosCompraGado(db::Connection* database, const framework::SearchDialogs& search,
                                                 QWidget* parent)
    : TF_EntryGrid5(database, parent), search_(search) {
    setObjectName(QStringLiteral("F_ParametrosCompraGado"));
    setWindowTitle(QStringLiteral("Parâmetros"));
    MainTable.sql = mainTableSql();
    UPD_MainTable = mainTableUpdates();
    history_.watch(MainTable);
    MainTable.afterInsert = [this](db::Query&) { MainTableAfterInsert(); };
    // detailForm is read when a record is posted, not when this handler is set, so the check gets
    // the form open at that moment, or null when there is none.
    MainTable.beforePost = [this](db::Query& record) { MainTableBeforePost(record, *database_, detailForm); };

    DBGrid1 = new ui::Grid(clientArea());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataset(&MainTable);
    DBGrid1->setColumns({ui::centredTitleColumn(QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Código"), 89),
                         ui::centredTitleColumn(QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Empresa"), 519)});
    DBGrid1->setReadOnly(true);
    Grid = DBGrid1;  // the list its menu exports
    auto* layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(DBGrid1);
    Panel_ToolBar->setButtonVisible(B_Print, false);
    Imprime1->setVisible(false);
    connect(B_Novo, &QToolButton::clicked, this, [this] { ui::runAction([this] { B_NovoClick(B_Novo); }); });
    // The grid is neither B_Novo nor B_Exclui, so as a sender it falls to the last branch of
    // B_NovoClick and opens the current row for change.
    DBGrid1->onDoubleClick = [this] { ui::runAction([this] { B_NovoClick(DBGrid1); }); };

    // The tools across companies follow the list's own items.
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N4"));
    VerificarEmpresas1 = PopupMenu1->addAction(QStringLiteral("Verificar todas as empresas"));
    VerificarEmpresas1->setObjectName(QStringLiteral("VerificarEmpresas1"));
    connect(VerificarEmpresas1, &QAction::triggered, this, [this] { ui::runAction([this] { VerificarEmpresasClick(); }); });
    CompararEmpresas1 = PopupMenu1->addAction(QStringLiteral("Comparar duas empresas"));
    CompararEmpresas1->setObjectName(QStringLiteral("CompararEmpresas1"));
    connect(CompararEmpresas1, &QAction::triggered, this, [this] { ui::runAction([this] { CompararEmpresasClick(); }); });
    NovoAPartirDe1 = PopupMenu1->addAction(QStringLiteral("Novo a partir de…"));
    NovoAPartirDe1->setObjectName(QStringLiteral("NovoAPartirDe1"));
    connect(NovoAPartirDe1, &QAction::triggered, this, [this] { ui::runAction([this] { NovoAPartirDeClick(); }); });
    HistoricoAlteracoes1 = session::addHistoryItem(*PopupMenu1, [this] { HistoricoAlteracoesClick(); });
    // Without a language dispatcher the items keep the Portuguese captions set above.
    if (i18n::LanguageDispatcher* languages = framework::formLanguages())
        languages->registerForm(this, toolTexts());
}

void TF_ParametrosCompraGado::VerificarEmpresasClick() {
    TF_VerificaParametros check(database_, *this, this);
    check.Verifica();
    check.exec();
}

void TF_ParametrosCompraGado::NovoAPartirDeClick() {
    if (NO_Insert)
        return;
    // The company of the current row goes to the dialogue. A closed or empty list has no row to
    // read, so it gets an empty string.
    const QString current = MainTable.isActive() && !MainTable.isEmpty()
                                ? MainTable.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asString()
                                : QString();
    copyOnNew_ = askCopyRequest(*database_, current);
    if (!copyOnNew_)
        return;
    // MainTableAfterInsert normally takes the request. If the opening fails or ends before a
    // record is inserted, this drops it; otherwise the next plain new record would be filled as a
    // copy.
    const auto done = qScopeGuard([this] { copyOnNew_.reset(); });
    B_NovoClick(B_Novo);
}

void TF_ParametrosCompraGado::HistoricoAlteracoesClick() {
    // A detail form never shown gives the settings' captions.
    TF_ParametrosCompraGadoDetalhe catalog(*this, search_, nullptr);
    session::showHistory(*database_, this, historyTexts(&catalog), {});
}

void TF_ParametrosCompraGado::CompararEmpresasClick() {
    TF_ComparaParametros compare(database_, *this, search_, this);
    compare.B_ComparaClick();
    compare.exec();
}

void TF_ParametrosCompraGado::openCompanyAt(int company, const QString& control) {
    // A successful locate also makes the company's row the current one, which is the row
    // B_AlteraClick then opens.
    if (!MainTable.isActive() || !MainTable.locate(QStringLiteral("CODIGO_EMPRESA"), company)) {
        ui::Dialogs::messageDialog(framework::formString(toolTexts(), 0).arg(company), ui::DialogKind::Information,
                                   {ui::DialogButton::Ok});
        return;
    }
    // Set only once the company is found, so a failed search leaves no control name behind for a
    // later, unrelated opening.
    controlOnOpen_ = control;
    B_AlteraClick();
}

// The form is destroyed when this method returns, so each of the three calls at the end has to
// last for as long as the form is in use. The release guard is declared after the form and
// therefore runs first: the pointers are null before the form they point to is gone, also when a
// call throws.
void TF_ParametrosCompraGado::B_NovoClick(QObject* Sender) {
    const auto detail = std::make_unique<TF_ParametrosCompraGadoDetalhe>(*this, search_, this);
    // The exchange empties the member, so the control name serves this opening alone.
    detail->controlOnShow = std::exchange(controlOnOpen_, QString());
    if (Sender == B_Novo && copyOnNew_) {
        // The source's child lists go with the copy's save, in its transaction.
        // Once, with the copy's first save: not for a later save of it, nor
        // for another new record started in the form. The record as saved:
        // the user may have changed its company while reviewing.
        detail->OnCommit = [this, written = detail->OnCommit](bool deleting) {
            // The handler the form already had was captured before being replaced, and runs ahead
            // of the child lists. copySource_ is read here at commit time because it is still
            // unset when this handler is installed: MainTableAfterInsert fills it later.
            written(deleting);
            if (!deleting && copySource_ && MainTable.currentIsNew())
                completeCopy(*database_, MainTable, *copySource_);
        };
    }
    // Set before the operation starts, because the check before posting and writeFunruralTexts
    // reach the form through detailForm.
    F_ParametrosCompraGadoDetalhe = detail.get();
    detailForm = detail.get();
    const auto release = qScopeGuard([this] {
        detailForm = nullptr;
        F_ParametrosCompraGadoDetalhe = nullptr;
        copySource_.reset();
    });
    if (Sender == B_Novo)
        detail->NovoRegistro(MainTable);
    else if (Sender == B_Exclui)
        detail->ExcluiRegistro(MainTable, true, 0);
    else
        detail->AlteraRegistro(MainTable);
}

void TF_ParametrosCompraGado::FormShow() {
    TF_EntryGrid5::FormShow();
    B_Localiza->click();
}

void TF_ParametrosCompraGado::B_LocalizaClick() {
    TF_EntryGrid5::B_LocalizaClick();
    MainTable.reopen();
}

void TF_ParametrosCompraGado::MainTableAfterOpen() {
    TF_EntryGrid5::MainTableAfterOpen();
    for (const auto& format : kDisplayFormats)
        MainTable.fieldByName(QString::fromLatin1(format.field)).displayFormat = QString::fromLatin1(format.format);
}

void TF_ParametrosCompraGado::MainTableAfterInsert() {
    // The defaults come first so that values copied below replace them, not the reverse.
    applyNewRecordDefaults(MainTable);
    // A copy fills the one new record it was asked for.
    const std::optional<CopyRequest> copy = std::exchange(copyOnNew_, std::nullopt);
    // For a copy from company 3 to company 7, copySource_ becomes 3 and copyOnNew_ is left empty.
    // A second new record started in the same form then finds no request, which resets
    // copySource_, so company 3's child lists are not added to it.
    copySource_ = copy ? std::optional<int>(copy->source) : std::nullopt;
    if (!copy)
        return;
    copyParametersInto(MainTable, *database_, copy->source, copy->company);
    // What the copy still lacks is told before the user reviews it.
    LookupCache lookups;
    // The check reads the record as just filled, before it is posted.
    tellCopyReview(checkParameters(
        MainTable, *database_, session::ValorConfiguracaoInteiro(*database_, QStringLiteral("plano_contas_unificado")),
        lookups));
}

void TF_ParametrosCompraGado::writeFunruralTexts() {
    if (detailForm == nullptr)
        return;
    const db::Value company = MainTable.fieldByName(QStringLiteral("CODIGO_EMPRESA")).value();
    // This must come before the UPDATE below, since afterwards the query would read back this
    // save's own texts. A new record was not read from the table, so it has nothing to compare.
    if (!MainTable.currentIsNew())
        refuseTextsChangedSinceRead(company);
    db::Query texts(database_);
    // An UPDATE serves new records too: the record's own statement has already inserted the row by
    // this point.
    texts.setSql(QStringLiteral("UPDATE ZAVRO_PEC.PARAMETROS SET OBSERVACAO_FUNRURAL_FOLHA = :OBSERVACAO_FUNRURAL_FOLHA, "
                                "OBSERVACAO_FUNRURAL_RECEITA = :OBSERVACAO_FUNRURAL_RECEITA WHERE CODIGO_EMPRESA = "
                                ":CODIGO_EMPRESA"));
    texts.params.set(QStringLiteral("OBSERVACAO_FUNRURAL_FOLHA"), detailForm->funruralPayrollText());
    texts.params.set(QStringLiteral("OBSERVACAO_FUNRURAL_RECEITA"), detailForm->funruralRevenueText());
    texts.params.set(QStringLiteral("CODIGO_EMPRESA"), company.toDouble());
    texts.execSql();
    // What this save wrote over what the record was read with (the check above holds it so).
    const bool inserting = MainTable.currentIsNew();
    // One entry is made for each text that differs. If only the revenue text of company 5 was
    // edited, the result is a single Change entry for OBSERVACAO_FUNRURAL_RECEITA with the key
    // CODIGO_EMPRESA=5. For a new record the value before is null and the kind is Insert.
    std::vector<session::ColumnChange> changes;
    for (const char* column : {"OBSERVACAO_FUNRURAL_FOLHA", "OBSERVACAO_FUNRURAL_RECEITA"}) {
        const QString name = QString::fromLatin1(column);
        const db::Value before = inserting ? db::Value() : MainTable.fieldByName(name).oldValue();
        const db::Value after = *texts.params.find(name);
        if (session::historyText(before).toString() == session::historyText(after).toString())
            continue;
        changes.push_back({company, {}, QStringLiteral("ZAVRO_PEC.PARAMETROS"),
                           QStringLiteral("CODIGO_EMPRESA=") + session::historyText(company).toString(), name,
                           inserting ? session::ColumnChange::Kind::Insert : session::ColumnChange::Kind::Change,
                           before, after});
    }
    session::writeHistory(*database_, changes);
}

void TF_ParametrosCompraGado::refuseTextsChangedSinceRead(const db::Value& company) {
    // The record's own update, just sent in this transaction, holds its row.
    db::Query stored(database_);
    stored.setSql(QStringLiteral("SELECT OBSERVACAO_FUNRURAL_FOLHA, OBSERVACAO_FUNRURAL_RECEITA FROM ZAVRO_PEC.PARAMETROS "
                                 "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    stored.params.set(QStringLiteral("CODIGO_EMPRESA"), company);
    stored.open();
    // With no stored row there is nothing to compare, and no conflict is raised here.
    if (stored.isEmpty())
        return;
    // The texts are written as lines each ending in a line break; the memo reads them back without the last one.
    const auto lines = [](const db::Value& text) { return ui::memoLines(text.toString().remove(QLatin1Char('\r'))); };
    QStringList changed;
    const char* const columns[] = {"OBSERVACAO_FUNRURAL_FOLHA", "OBSERVACAO_FUNRURAL_RECEITA"};
    // The index ties each name to its place in the SELECT, so both lists must keep the same order.
    // Both sides go through the same line splitting without carriage returns, so "a\r\nb" and
    // "a\nb" count as equal.
    for (std::size_t i = 0; i < std::size(columns); ++i) {
        const QString column = QString::fromLatin1(columns[i]);
        if (lines(stored.field(static_cast<int>(i)).value()) != lines(MainTable.fieldByName(column).oldValue()))
            changed << column;
    }
    // Thrown only after both texts are compared, so the conflict names each one that changed.
    if (!changed.isEmpty())
        throw db::RecordConflict(db::DatabaseError::Category::RecordChanged,
                                 QStringLiteral("Another session changed the record since it was read (%1)")
                                     .arg(changed.join(QStringLiteral(", "))),
                                 changed, QStringLiteral("UPDATE ZAVRO_PEC.PARAMETROS"));
}

void TF_ParametrosCompraGado::AtualizaPermissaoUsuarioValorAdicionalFrete(const QString& Username,
                                                                           TPermissaoUsuario permissao) {
    session::ColumnUpdate grant{
        .table = QStringLiteral("ZAVRO_RH.FUNCIONARIO"),
        .keyColumn = QStringLiteral("USERNAME"),
        .column = QStringLiteral("PERMITE_VALOR_ADICIONAL_FRETE"),
        .value = permissao == puIncluir ? 1 : 0,
        .condition = QStringLiteral("USERNAME = DECODE(NVL(:USERNAME, 'TODOS'), 'TODOS', USERNAME, :USERNAME) "
                                    "AND USERNAME IS NOT NULL"),
        .parameters = {{QStringLiteral("USERNAME"), Username.isEmpty() ? db::Value() : db::Value(Username)}},
        .company = MainTable.isActive() && !MainTable.isEmpty()
                       ? MainTable.fieldByName(QStringLiteral("CODIGO_EMPRESA")).value()
                       : db::Value()};
    session::updateRecorded(*database_, grant);
}

void TF_ParametrosCompraGado::HabilitaDesabilitaCheckLote(QWidget* dbcbLoteAbateReservaPecuarista) {
    const db::Value manualLots = session::ValorConfiguracao(*database_, QStringLiteral("LOTES_ABATE_MANUAL_RESERVADOS"));
    // A setting with no value counts as off. With the setting at 1, lot type "M" shows the box and
    // any other type hides it. The answer holds for the moment of the call, so a change of record
    // or lot type needs another call.
    const bool visible = !manualLots.isNull() && manualLots.toDouble() == 1 &&
                         MainTable.fieldByName(QStringLiteral("TIPO_LOTE_ABATE")).asString() == QLatin1String("M");
    dbcbLoteAbateReservaPecuarista->setVisible(visible);
}

}  // namespace zavro::purchase_parameters
