#include "tfsa_rates.h"

#include "column_controls.h"

#include <framework/detail_form.h>
#include <session/helpers.h>

#include <db/database_error.h>
#include <ui/control_kinds.h>
#include <ui/dialogs.h>
#include <ui/error_reporting.h>
#include <ui/grid_view.h>

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>

namespace zavro::purchase_parameters {

namespace {

const QString kSpecies = QStringLiteral("ID_ESPECIE_GADO");
const QString kSpeciesName = QStringLiteral("Descrição Espécie");
const QString kType = QStringLiteral("TIPO");

[[noreturn]] void refuse(const QString& message) {
    ui::Dialogs::messageBox(message, QStringLiteral("Atenção"), ui::DialogIcon::Warning, {ui::DialogButton::Ok});
    throw db::SilentAbort();
}

}  // namespace

TfsaRates::TfsaRates(db::Connection* database, db::Query* record, const framework::SearchDialogs& search,
                     framework::DetailForm& form, QWidget* parent)
    : QObject(parent),
      database_(database),
      record_(record),
      search_(search),
      form_(form),
      rates_(database, QStringLiteral("codigo_empresa")),
      Q_PesquisaTipo(database) {
    db::Query& rows = rates_.rows;
    rows.setSql(QStringLiteral(
        "select * from( select pt.id_parametros_tfsa, pt.codigo_empresa, pt.id_especie_gado, eg.descricao "
        "\"Descrição Espécie\", pt.aliquota, pt.tipo from zavro_pec.parametros_tfsa pt, zavro_pec.parametros p, "
        "zavro_pec.especie_gado eg where pt.codigo_empresa = p.codigo_empresa and pt.id_especie_gado = "
        "eg.id_especie_gado and pt.codigo_empresa = :codigo_empresa )"));
    rates_.updates.insertSql = QStringList{QStringLiteral(
        "INSERT INTO ZAVRO_PEC.PARAMETROS_TFSA ( ID_PARAMETROS_TFSA, CODIGO_EMPRESA, ID_ESPECIE_GADO, ALIQUOTA, TIPO ) "
        "VALUES ( :ID_PARAMETROS_TFSA, :CODIGO_EMPRESA, :ID_ESPECIE_GADO, :ALIQUOTA, :TIPO )")};
    rates_.updates.modifySql = QStringList{QStringLiteral(
        "UPDATE ZAVRO_PEC.PARAMETROS_TFSA SET ID_PARAMETROS_TFSA = :ID_PARAMETROS_TFSA, CODIGO_EMPRESA = "
        ":CODIGO_EMPRESA, ID_ESPECIE_GADO = :ID_ESPECIE_GADO, ALIQUOTA = :ALIQUOTA, TIPO = :TIPO WHERE "
        "ID_PARAMETROS_TFSA = :OLD_ID_PARAMETROS_TFSA")};
    rates_.updates.deleteSql = QStringList{
        QStringLiteral("delete from ZAVRO_PEC.PARAMETROS_TFSA where ID_PARAMETROS_TFSA = :OLD_ID_PARAMETROS_TFSA")};
    rows.afterOpen = [](db::Query& opened) {
        opened.fieldByName(QStringLiteral("ALIQUOTA")).displayFormat = QStringLiteral("##,###,##0.000000");
    };
    rows.afterInsert = [this](db::Query& added) {
        added.fieldByName(QStringLiteral("CODIGO_EMPRESA"))
            .setValue(record_->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value());
        added.fieldByName(kType).setValue(QStringLiteral("A"));
        added.fieldByName(QStringLiteral("ID_PARAMETROS_TFSA"))
            .setValue(session::ProximoValorSequencia(*database_, QStringLiteral("ZAVRO_PEC.SQ_PARAMETROS_TFSA")));
    };
    rates_.beforePost = [this] { Q_TFSABeforePost(); };
    Q_PesquisaTipo.setSql(QStringLiteral(
        "select * from ( select 'V' tipo ,'Por Valor do Animal Abatido' descricao from dual union all select 'A' tipo "
        ",'Por Animal Abatido' descricao from dual ) t order by 1"));
    layOut(parent);
}

void TfsaRates::layOut(QWidget* parent) {
    cxGridTFSA = new ui::CxGrid(parent);
    cxGridTFSA->setObjectName(QStringLiteral("cxGridTFSA"));
    ui::GridTableView* view = cxGridTFSA->view();
    view->setWidensToTitles(true);
    view->setDataset(&rates_.rows);
    readTypes();
    view->datasetModel()->onCellWritten = [this, view](int column) {
        const ui::GridColumn* written = view->columnAt(column);
        if (written->fieldName == kSpecies)
            describeSpecies();
        // The type is written as soon as it is chosen (a row has its species by then).
        if (written->fieldName == kType)
            rates_.rows.post();
    };
    b_Adiciona = listButton(parent, "b_Adiciona", QStringLiteral("Adiciona"), QStringLiteral("Adiciona (Insert)"));
    b_Exclui = listButton(parent, "b_Exclui", QStringLiteral("Exclui"), QStringLiteral("Exclui (Ctrl+Del)"));
    b_Exclui->setEnabled(false);
    layout_ = listWithButtons(cxGridTFSA, {b_Adiciona, b_Exclui});

    auto* PopupMenu3 = new QMenu(view);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    const auto item = [view, PopupMenu3](const char* name, const QString& text, const QKeySequence& shortcut,
                                         ui::SpeedButton* button) {
        auto* action = new QAction(text, view);
        action->setObjectName(QLatin1String(name));
        // The menu shows the key; the grid itself takes it (onAddRow, onDeleteRow).
        action->setShortcut(shortcut);
        action->setShortcutContext(Qt::WidgetShortcut);
        PopupMenu3->addAction(action);
        // The menu acts as its button, while the button may.
        connect(action, &QAction::triggered, button, [button] {
            if (button->isEnabled())
                button->click();
        });
        return action;
    };
    QAction* add = item("Adiciona1", QStringLiteral("&Adiciona"), QKeySequence(Qt::Key_Insert), b_Adiciona);
    // "&Modifica" (Enter) is there but hidden, and does nothing: Enter moves through the cells.
    auto* modify = new QAction(QStringLiteral("&Modifica"), view);
    modify->setObjectName(QStringLiteral("Modifica1"));
    modify->setShortcut(QKeySequence(Qt::Key_Return));
    modify->setShortcutContext(Qt::WidgetShortcut);
    modify->setVisible(false);
    PopupMenu3->addAction(modify);
    QAction* remove = item("Exclui1", QStringLiteral("&Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete), b_Exclui);
    view->onAddRow = [add] { add->trigger(); };
    view->onDeleteRow = [remove] { remove->trigger(); };
    view->addsRowBelowLast = false;
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, PopupMenu3,
            [view, PopupMenu3](const QPoint& at) { PopupMenu3->popup(view->viewport()->mapToGlobal(at)); });

    onClick(b_Adiciona, this, [this] { b_AdicionaClick(); });
    onClick(b_Exclui, this, [this] { b_ExcluiClick(); });
}

void TfsaRates::readTypes() {
    Q_PesquisaTipo.reopen();
    QStringList texts;
    QStringList values;
    for (Q_PesquisaTipo.first(); !Q_PesquisaTipo.eof(); Q_PesquisaTipo.next()) {
        values << Q_PesquisaTipo.fieldByName(QStringLiteral("tipo")).asString();
        texts << Q_PesquisaTipo.fieldByName(QStringLiteral("descricao")).asString();
    }
    cxGridTFSA->view()->setColumns(
        {{.name = kSpecies,
          .fieldName = kSpecies,
          .caption = QStringLiteral("Código Espécie"),
          .width = 90,
          .readOnly = false,
          .onButton = [this] { ui::runAction([this] { cxGridTFSADBTableView1Column1PropertiesButtonClick(); }); }},
         {.name = kSpeciesName, .fieldName = kSpeciesName, .caption = kSpeciesName, .width = 220},
         {.name = QStringLiteral("ALIQUOTA"),
          .fieldName = QStringLiteral("ALIQUOTA"),
          .caption = QStringLiteral("Alíquota"),
          .width = 110,
          .readOnly = false},
         {.name = kType,
          .fieldName = kType,
          .caption = QStringLiteral("Tipo"),
          .width = 200,
          .readOnly = false,
          .pickList = texts,
          .pickValues = values,
          // A row without its species is never written: the type waits for it.
          .editableWhen =
              [view = cxGridTFSA->view()](int row) {
                  return !view->model()->index(row, 0).data(Qt::EditRole).toString().isEmpty();
              }}});
}

void TfsaRates::openFor(const db::Value& company) {
    rates_.openFor(company);
}

void TfsaRates::enableButtons(bool on) {
    const bool acting = on && form_.mayWrite();
    b_Adiciona->setEnabled(acting);
    b_Exclui->setEnabled(acting);
}

void TfsaRates::postPending() {
    db::Query& rows = rates_.rows;
    if (rows.state() == db::Query::State::Insert && rows.fieldByName(kSpecies).isNull() &&
        rows.fieldByName(QStringLiteral("ALIQUOTA")).isNull()) {
        rows.cancel();
        return;
    }
    rates_.postPending();
}

void TfsaRates::b_AdicionaClick() {
    if (!b_Adiciona->isEnabled() || !form_.saveRecordBeforeChild())
        return;
    rates_.rows.insert();
    cxGridTFSA->view()->setFocus();
    b_Exclui->setEnabled(true);
}

void TfsaRates::b_ExcluiClick() {
    if (!b_Exclui->isEnabled())
        return;
    db::Query& rows = rates_.rows;
    if (rows.state() != db::Query::State::Insert && rows.isEmpty())
        return;
    rows.deleteRecord();
}

void TfsaRates::cxGridTFSADBTableView1Column1PropertiesButtonClick() {
    const db::Value chosen = framework::runLookupSearch(
        search_, {.sql = framework::fixedSql("select eg.id_especie_gado \"Código\" ,eg.descricao \"Descrição\" from "
                                             "zavro_pec.especie_gado eg"),
                  .defaultField = 2,
                  .defaultOperator = 3});
    if (chosen.isNull())
        return;
    db::Query& rows = rates_.rows;
    if (rows.state() == db::Query::State::Browse)
        rows.edit();
    rows.fieldByName(kSpecies).setValue(chosen.toDouble());
    describeSpecies();
}

void TfsaRates::describeSpecies() {
    rates_.describe(kSpecies, QStringLiteral("ZAVRO_PEC.ESPECIE_GADO"), kSpecies, kSpeciesName);
}

void TfsaRates::Q_TFSABeforePost() {
    db::Query& rows = rates_.rows;
    // The list shows only rows of a known species: another would be stored out of sight.
    const db::Value species = rows.fieldByName(kSpecies).value();
    if (species.isNull())
        refuse(QStringLiteral("Informe a Espécie de Gado!"));
    if (db::openQuery(*database_,
                      {QStringLiteral("select 1 from zavro_pec.especie_gado where id_especie_gado = :id_especie_gado")},
                      {{QStringLiteral("id_especie_gado"), species.toDouble()}})
            ->isEmpty())
        refuse(QStringLiteral("Espécie de Gado não cadastrada!"));
    const auto same = db::openQuery(
        *database_,
        {QStringLiteral("select 1 reg from zavro_pec.parametros_tfsa pt where pt.codigo_empresa = :codigo_empresa and "
                        "pt.id_especie_gado = :id_especie_gado and pt.id_parametros_tfsa <> :id_parametros_tfsa ")},
        {{QStringLiteral("codigo_empresa"), rows.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat()},
         {QStringLiteral("id_especie_gado"), species.toDouble()},
         {QStringLiteral("id_parametros_tfsa"), rows.fieldByName(QStringLiteral("ID_PARAMETROS_TFSA")).asFloat()}});
    if (!same->isEmpty())
        refuse(QStringLiteral("Somente é permitido um parametro para cada Espécie de Gado!"));
}

}  // namespace zavro::purchase_parameters
