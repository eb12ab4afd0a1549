#include "weighing_permissions.h"

#include "column_controls.h"

#include <framework/detail_form.h>
#include <session/helpers.h>

#include <ui/control_kinds.h>
#include <ui/dialogs.h>
#include <ui/grid_view.h>

#include <QBoxLayout>
#include <QGroupBox>

namespace zavro::purchase_parameters {

WeighingPermissions::WeighingPermissions(db::Connection* database, db::Query* record,
                                         const framework::SearchDialogs& search, framework::DetailForm& form,
                                         QWidget* page)
    : QObject(page),
      database_(database),
      record_(record),
      search_(search),
      form_(form),
      users_(database, QStringLiteral("CODIGO_EMPRESA")) {
    db::Query& rows = users_.rows;
    rows.setSql(QStringLiteral(
        "SELECT * FROM ZAVRO_PEC.PARAMETROS_PERMITE_ALT_PESAGEM PEC WHERE PEC.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    users_.updates.insertSql = QStringList{QStringLiteral(
        "insert into ZAVRO_PEC.PARAMETROS_PERMITE_ALT_PESAGEM (ID_PARAM_PERMITE_ALT_PESAGEM, CODIGO_EMPRESA, USUARIO) "
        "values (:ID_PARAM_PERMITE_ALT_PESAGEM, :CODIGO_EMPRESA, :USUARIO)")};
    users_.updates.modifySql = QStringList{
        QStringLiteral("update ZAVRO_PEC.PARAMETROS_PERMITE_ALT_PESAGEM set ID_PARAM_PERMITE_ALT_PESAGEM = "
                       ":ID_PARAM_PERMITE_ALT_PESAGEM, CODIGO_EMPRESA = :CODIGO_EMPRESA, USUARIO = :USUARIO where "
                       "ID_PARAM_PERMITE_ALT_PESAGEM = :OLD_ID_PARAM_PERMITE_ALT_PESAGEM")};
    users_.updates.deleteSql = QStringList{
        QStringLiteral("delete from ZAVRO_PEC.PARAMETROS_PERMITE_ALT_PESAGEM where ID_PARAM_PERMITE_ALT_PESAGEM = "
                       ":OLD_ID_PARAM_PERMITE_ALT_PESAGEM")};
    users_.beforePost = [this, &posted = rows] {
        if (posted.state() != db::Query::State::Insert)
            return;
        posted.fieldByName(QStringLiteral("ID_PARAM_PERMITE_ALT_PESAGEM"))
            .setValue(
                session::ProximoValorSequencia(*database_, QStringLiteral("ZAVRO_PEC.SQ_PARAM_PERMITE_ALT_PESAGEM")));
        posted.fieldByName(QStringLiteral("CODIGO_EMPRESA"))
            .setValue(record_->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value());
    };
    rows.afterScroll = [this](db::Query&) { followRows(); };
    users_.afterWrite = [this] { followRows(); };
    layOut(page);
}

void WeighingPermissions::layOut(QWidget* page) {
    auto* group = new QGroupBox(QStringLiteral("Usuários com Permissões para Alterações nas Pesagens do Abate"), page);
    group->setObjectName(QStringLiteral("grbUsuariosAlteracaoPesagem"));
    auto* grid = new ui::CxGrid(group);
    grid->setObjectName(QStringLiteral("grdUsuario"));
    grid->view()->setColumns({{.name = QStringLiteral("USUARIO"),
                               .fieldName = QStringLiteral("USUARIO"),
                               .caption = QStringLiteral("Usuários Autorizados"),
                               .width = 250}});
    grid->view()->setReadOnly(true);
    grid->view()->setDataset(&users_.rows);
    B_AdicionaUsuario =
        listButton(group, "B_AdicionaUsuario", QStringLiteral("Adiciona"), QStringLiteral("Inclui Usuário"));
    B_ExcluiUsuario = listButton(group, "B_ExcluiUsuario", QStringLiteral("Exclui"), QStringLiteral("Exclui Usuário"));
    (new QVBoxLayout(group))->addLayout(listWithButtons(grid, {B_AdicionaUsuario, B_ExcluiUsuario}));
    static_cast<QBoxLayout*>(page->layout())->addWidget(group, 1);
    onClick(B_AdicionaUsuario, this, [this] { B_AdicionaUsuarioClick(); });
    onClick(B_ExcluiUsuario, this, [this] { B_ExcluiUsuarioClick(); });
}

void WeighingPermissions::openFor(const db::Value& company) {
    users_.openFor(company);
    B_AdicionaUsuario->setEnabled(form_.mayWrite());
    followRows();
}

void WeighingPermissions::followRows() {
    users_.enableRemove(B_ExcluiUsuario, form_.mayWrite());
}

void WeighingPermissions::B_AdicionaUsuarioClick() {
    if (!B_AdicionaUsuario->isEnabled())
        return;
    const db::Value user = framework::runLookupSearch(
        search_,
        {.sql = framework::fixedSql("SELECT USERNAME \"Usuário\", NOME \"Nome\" FROM ZAVRO_rh.funcionario WHERE "
                                    "username IS NOT NULL AND situacao = 'A'AND NOT EXISTS(SELECT USUARIO FROM "
                                    "ZAVRO_PEC.PARAMETROS_PERMITE_ALT_PESAGEM WHERE USUARIO = USERNAME)"),
         .defaultField = 2,
         .defaultOperator = 3});
    if (user.isNull())
        return;
    // Only a new record is saved first, so that the user belongs to a stored
    // company; a stored record's pending changes stay in the form, unsaved.
    if (record_->state() == db::Query::State::Insert) {
        if (!form_.saveRecordBeforeChild())
            return;
        users_.openFor(record_->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value());
    }
    db::Query& rows = users_.rows;
    rows.insert();
    rows.fieldByName(QStringLiteral("USUARIO")).setValue(user.toString());
    rows.post();
}

void WeighingPermissions::B_ExcluiUsuarioClick() {
    if (!B_ExcluiUsuario->isEnabled() || users_.rows.isEmpty())
        return;
    if (ui::Dialogs::messageDialog(QStringLiteral("Deseja excluir registro?"), ui::DialogKind::Confirmation,
                                   {ui::DialogButton::Yes, ui::DialogButton::No}) != ui::DialogButton::Yes)
        return;
    users_.rows.deleteRecord();
}

}  // namespace zavro::purchase_parameters
