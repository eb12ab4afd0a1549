#include "tare_tab.h"

#include "column_controls.h"

#include <framework/detail_form.h>
#include <session/helpers.h>

#include <db/database_error.h>
#include <ui/control_kinds.h>
#include <ui/data_controls.h>
#include <ui/dialogs.h>
#include <ui/error_reporting.h>
#include <ui/grid_view.h>

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace zavro::purchase_parameters {

namespace {

const QString kGroup = QStringLiteral("ID_GRUPO_ESPECIE");
const QString kGroupName = QStringLiteral("GRUPO_DESCRICAO");
const QString kTare = QStringLiteral("TARA");

}  // namespace

TareTab::TareTab(db::Connection* database, db::Query* record, const framework::SearchDialogs& search,
                 framework::DetailForm& form, QWidget* page)
    : QObject(page),
      database_(database),
      record_(record),
      search_(search),
      form_(form),
      tares_(database, QStringLiteral("codigo_empresa")) {
    db::Query& rows = tares_.rows;
    rows.setSql(QStringLiteral(
        "SELECT t.id_tara_grupo_especie, t.id_grupo_especie, t.tara, t.codigo_empresa, g.descricao grupo_descricao "
        "FROM zavro_pec.tara_grupo_especie t, zavro_pec.grupo_especie g WHERE t.id_grupo_especie = "
        "g.id_grupo_especie AND t.codigo_empresa = :codigo_empresa"));
    tares_.updates.insertSql = QStringList{
        QStringLiteral("insert into zavro_pec.tara_grupo_especie (ID_TARA_GRUPO_ESPECIE, ID_GRUPO_ESPECIE, TARA, "
                       "CODIGO_EMPRESA) values (:ID_TARA_GRUPO_ESPECIE, :ID_GRUPO_ESPECIE, :TARA, :CODIGO_EMPRESA)")};
    tares_.updates.modifySql = QStringList{QStringLiteral(
        "update zavro_pec.tara_grupo_especie set ID_GRUPO_ESPECIE = :ID_GRUPO_ESPECIE, TARA = :TARA, CODIGO_EMPRESA = "
        ":CODIGO_EMPRESA where ID_TARA_GRUPO_ESPECIE = :OLD_ID_TARA_GRUPO_ESPECIE")};
    tares_.updates.deleteSql = QStringList{QStringLiteral(
        "delete from zavro_pec.tara_grupo_especie where ID_TARA_GRUPO_ESPECIE = :OLD_ID_TARA_GRUPO_ESPECIE")};
    rows.afterOpen = [](db::Query& opened) { opened.fieldByName(kTare).displayFormat = QStringLiteral("0.000"); };
    rows.afterInsert = [this](db::Query& added) {
        added.fieldByName(QStringLiteral("ID_TARA_GRUPO_ESPECIE"))
            .setValue(session::ProximoValorSequencia(*database_, QStringLiteral("zavro_pec.sq_tara_grupo_especie")));
        added.fieldByName(QStringLiteral("CODIGO_EMPRESA"))
            .setValue(record_->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value());
        added.fieldByName(kTare).setValue(0.0);
    };
    tares_.beforePost = [this] { qryTaraGrupoEspecieBeforePost(); };
    rows.afterScroll = [this](db::Query&) { followRows(); };
    tares_.afterWrite = [this] { followRows(); };
    layOut(page);
}

void TareTab::layOut(QWidget* page) {
    auto* tares = new QGridLayout();
    const struct {
        const char* name;
        const char* column;
        const char* caption;
    } edits[] = {{"edtTaraPesagemCarcaca", "TARA_PESAGEM_CARCACA", "Tara Pesagem Carcaça"},
                 {"edtTaraPesagemFeto", "TARA_PESAGEM_FETO", "Tara Pesagem Feto"}};
    int row = 0;
    for (const auto& edit : edits) {
        tares->addWidget(new QLabel(QString::fromUtf8(edit.caption), page), row, 0);
        auto* made = columnControl<ui::DBEdit>(page, edit.name, edit.column);
        made->setMaximumWidth(100);
        tares->addWidget(made, row++, 1);
    }
    tares->setColumnStretch(2, 1);

    auto* group = new QGroupBox(QStringLiteral("Variação por Grupo Espécie"), page);
    group->setObjectName(QStringLiteral("grbTaraGrupoEspecie"));
    grdTaraPesagem = new ui::CxGrid(group);
    grdTaraPesagem->setObjectName(QStringLiteral("grdTaraPesagem"));
    ui::GridTableView* view = grdTaraPesagem->view();
    view->setColumns(
        {{.name = kGroupName,
          .fieldName = kGroupName,
          .caption = QStringLiteral("Grupo Espécie"),
          .width = 250,
          .onButton = [this] { ui::runAction([this] { grdTaraPesagemDBTableView1Column1PropertiesButtonClick(); }); }},
         {.name = kTare,
          .fieldName = kTare,
          .caption = QStringLiteral("Tara Pesagem Carcaça"),
          .width = 140,
          .readOnly = false}});
    view->setWidensToTitles(true);
    view->setDataset(&tares_.rows);
    // A confirmed tare is written at once on a row that has its group.
    view->datasetModel()->onCellWritten = [this](int) {
        if (!tares_.rows.fieldByName(kGroup).isNull())
            tares_.rows.post();
    };
    btnInserirTaraPesagem =
        listButton(group, "btnInserirTaraPesagem", QStringLiteral("Adiciona"), QStringLiteral("Adiciona tara"));
    btnExcluirTaraPesagem =
        listButton(group, "btnExcluirTaraPesagem", QStringLiteral("Exclui"), QStringLiteral("Exclui tara"));
    (new QVBoxLayout(group))
        ->addLayout(listWithButtons(grdTaraPesagem, {btnInserirTaraPesagem, btnExcluirTaraPesagem}));
    onClick(btnInserirTaraPesagem, this, [this] { btnInserirTaraPesagemClick(); });
    onClick(btnExcluirTaraPesagem, this, [this] { btnExcluirTaraPesagemClick(); });

    auto* layout = static_cast<QBoxLayout*>(page->layout());
    layout->addLayout(tares);
    layout->addWidget(group, 1);
}

void TareTab::openFor(const db::Value& company) {
    tares_.openFor(company);
    grdTaraPesagem->view()->setReadOnly(!form_.mayWrite());
    btnInserirTaraPesagem->setEnabled(form_.mayWrite());
    followRows();
}

void TareTab::followRows() {
    tares_.enableRemove(btnExcluirTaraPesagem, form_.mayWrite());
}

void TareTab::postPending() {
    db::Query& rows = tares_.rows;
    if (rows.state() == db::Query::State::Insert && rows.fieldByName(kGroup).isNull() &&
        rows.fieldByName(kTare).asFloat() == 0) {
        rows.cancel();
        return;
    }
    tares_.postPending();
}

void TareTab::btnInserirTaraPesagemClick() {
    if (!btnInserirTaraPesagem->isEnabled() || !form_.saveRecordBeforeChild())
        return;
    postPending();
    // A new record's list is read again for the company it now holds.
    tares_.openFor(record_->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value());
    tares_.rows.append();
    followRows();
    ui::GridTableView* view = grdTaraPesagem->view();
    view->setFocus();
    view->setCurrentIndex(view->model()->index(tares_.rows.insertRow(), view->columnIndex(kGroupName)));
}

void TareTab::btnExcluirTaraPesagemClick() {
    db::Query& rows = tares_.rows;
    if (!form_.mayWrite())
        return;
    if (rows.state() == db::Query::State::Insert) {
        rows.cancel();
        followRows();
        return;
    }
    if (rows.isActive() && !rows.isEmpty())
        rows.deleteRecord();
}

void TareTab::grdTaraPesagemDBTableView1Column1PropertiesButtonClick() {
    db::Query& rows = tares_.rows;
    if (!form_.mayWrite() || (rows.state() == db::Query::State::Browse && rows.isEmpty()))
        return;
    const db::Value group = framework::runLookupSearch(
        search_, {.sql = framework::fixedSql("SELECT id_grupo_especie \"Código\", descricao \"Descrição\" FROM "
                                             "zavro_pec.grupo_especie order by descricao"),
                  .defaultField = 2,
                  .defaultOperator = 3});
    if (group.isNull())
        return;
    if (rows.state() == db::Query::State::Browse)
        rows.edit();
    rows.fieldByName(kGroup).setValue(group.toDouble());
    tares_.describe(kGroup, QStringLiteral("zavro_pec.grupo_especie"), QStringLiteral("id_grupo_especie"), kGroupName);
    // The chosen group is written at once, as a confirmed cell is.
    rows.post();
}

void TareTab::qryTaraGrupoEspecieBeforePost() {
    // The list shows only rows with a group: one without would be stored out of sight.
    if (tares_.rows.fieldByName(kGroup).isNull()) {
        ui::Dialogs::messageDialog(QStringLiteral("Informe o Grupo Espécie!"), ui::DialogKind::Warning,
                                   {ui::DialogButton::Ok});
        throw db::SilentAbort();
    }
}

}  // namespace zavro::purchase_parameters
