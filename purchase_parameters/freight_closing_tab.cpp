/*
 * Shows the users who hold the additional freight value permission and lets them be added, removed
 * one by one, or revoked all together. The check box is not bound to a column: its state is
 * derived from whether the query returns a user. Grants and revocations go through the parameters
 * list's routine, after which the query is read again so the grid shows the stored state. The
 * form's write permission and the grid's selection together decide which buttons work. Call
 * showUsers at each opening, because the constructor sets the query's text but does not open it.
 */
#include "freight_closing_tab.h"

#include "column_controls.h"
#include "parameters_list.h"
#include "ui_detail_frame.h"

#include <framework/detail_form.h>
#include <session/helpers.h>

#include <db/database_error.h>
#include <ui/control_kinds.h>
#include <ui/dialogs.h>
#include <ui/error_reporting.h>
#include <ui/grid_view.h>

#include <QItemSelectionModel>

#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>

namespace zavro::purchase_parameters {

// The list and the form are kept by reference and must outlive the tab, whereas the search dialogs
// are held as a copy.
FreightClosingTab::FreightClosingTab(db::Connection* database, TF_ParametrosCompraGado& list,
                                     const framework::SearchDialogs& search, framework::DetailForm& form,
                                     Ui::ParametersDetailFrame& frame, QObject* parent)
    : QObject(parent),
      Q_UsuarioValorAdicionalFrete(database),
      database_(database),
      list_(list),
      search_(search),
      form_(form) {
    // NVL makes an empty flag count as 0, so employees never given the permission are left out.
    // There is no company filter, which is why a change here is seen from every company.
    Q_UsuarioValorAdicionalFrete.setSql(QStringLiteral(
        "SELECT F.USERNAME FROM ZAVRO_RH.FUNCIONARIO F WHERE NVL(F.PERMITE_VALOR_ADICIONAL_FRETE, 0) = 1 "
        "ORDER BY F.USERNAME ASC"));
    QWidget* page = frame.TabSheetFechamentoFrete;
    ckbUtilizaPermissaoInformarValorAdicionalFrete =
        new QCheckBox(QStringLiteral("Utiliza Permissão para Informar Valor Adicional no Frete"), page);
    ckbUtilizaPermissaoInformarValorAdicionalFrete->setObjectName(
        QStringLiteral("ckbUtilizaPermissaoInformarValorAdicionalFrete"));
    auto* group = new QGroupBox(page);
    group->setObjectName(QStringLiteral("gbUsuarioValorAdicionalFrete"));
    auto* users = users_ = new ui::CxGrid(group);
    users->setObjectName(QStringLiteral("cxGridUsuarioValorAdicionalFrete"));
    users->view()->setColumns({{.name = QStringLiteral("USERNAME"),
                                .fieldName = QStringLiteral("USERNAME"),
                                .caption = QStringLiteral("Usuário"),
                                .width = 250}});
    users->view()->setReadOnly(true);
    users->view()->setDataset(&Q_UsuarioValorAdicionalFrete);
    BtnIncluirUsuarioValorAdicionalFrete = listButton(group, "BtnIncluirUsuarioValorAdicionalFrete",
                                                      QStringLiteral("Adiciona"), QStringLiteral("Inclui usuário"));
    BtnExcluirUsuarioValorAdicionalFrete = listButton(group, "BtnExcluirUsuarioValorAdicionalFrete",
                                                      QStringLiteral("Exclui"), QStringLiteral("Exclui usuário"));
    (new QVBoxLayout(group))
        ->addLayout(
            listWithButtons(users, {BtnIncluirUsuarioValorAdicionalFrete, BtnExcluirUsuarioValorAdicionalFrete}));
    auto* layout = static_cast<QBoxLayout*>(page->layout());
    layout->addWidget(ckbUtilizaPermissaoInformarValorAdicionalFrete);
    layout->addWidget(group, 1);

    onClick(ckbUtilizaPermissaoInformarValorAdicionalFrete, this,
            [this] { ckbUtilizaPermissaoInformarValorAdicionalFreteClick(); });
    onClick(BtnIncluirUsuarioValorAdicionalFrete, this, [this] { BtnIncluirUsuarioValorAdicionalFreteClick(); });
    onClick(BtnExcluirUsuarioValorAdicionalFrete, this, [this] { BtnExcluirUsuarioValorAdicionalFreteClick(); });
    // Connected after setDataset, since a Qt view that receives a new model also receives a new
    // selection model, and a connection to the former one would no longer fire.
    connect(users->view()->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { followSelection(); });
}

// Needs both conditions: usersEnabled_ carries the write permission and the list's state, and the
// selection supplies the user to revoke.
void FreightClosingTab::followSelection() {
    BtnExcluirUsuarioValorAdicionalFrete->setEnabled(usersEnabled_ && users_->view()->selectedRowCount() > 0);
}

// Reading again may drop the selection, so the remove button is brought into line at once. The
// check box is left alone: after the last user is removed it stays checked over an empty list.
void FreightClosingTab::readUsers() {
    Q_UsuarioValorAdicionalFrete.reopen();
    followSelection();
}

// The first read is needed to learn whether someone holds the permission. With no holder the query
// is then closed again; with one or more it is read once more by the call below.
void FreightClosingTab::showUsers() {
    readUsers();
    const bool held = !Q_UsuarioValorAdicionalFrete.isEmpty();
    HabilitaUsuariosValorAdicionalFrete(held);
    // Set, not clicked: opening revokes nothing.
    ckbUtilizaPermissaoInformarValorAdicionalFrete->setChecked(held);
}

// Separates showing from acting: on a visit that may not write, enable = true still reads and
// shows the users but keeps the buttons off. usersEnabled_ must be set before the read, because
// followSelection uses it.
void FreightClosingTab::HabilitaUsuariosValorAdicionalFrete(bool enable) {
    const bool acting = enable && form_.mayWrite();
    usersEnabled_ = acting;
    BtnIncluirUsuarioValorAdicionalFrete->setEnabled(acting);
    if (enable)
        readUsers();
    else
        Q_UsuarioValorAdicionalFrete.close();
    followSelection();
}

// Qt has already flipped the box when the click arrives, so isChecked gives the new state and each
// refusal has to put the old one back. Checking the box grants nothing by itself; it only opens
// the list so that users can be added.
void FreightClosingTab::ckbUtilizaPermissaoInformarValorAdicionalFreteClick() {
    QCheckBox* box = ckbUtilizaPermissaoInformarValorAdicionalFrete;
    const bool checked = box->isChecked();
    // A visit that may not write changes no one's permission.
    if (!form_.mayWrite()) {
        // setChecked does not emit clicked, so restoring the mark does not call this handler
        // again.
        box->setChecked(!checked);
        return;
    }
    if (checked) {
        HabilitaUsuariosValorAdicionalFrete(true);
        return;
    }
    // With no user listed there is nothing to revoke, so the list closes without a question.
    if (Q_UsuarioValorAdicionalFrete.isActive() && !Q_UsuarioValorAdicionalFrete.isEmpty()) {
        // Revoking every user of every company cannot be undone: asked first.
        if (ui::Dialogs::messageDialog(QStringLiteral("Deseja excluir a permissão de todos os usuários?"),
                                       ui::DialogKind::Confirmation,
                                       {ui::DialogButton::Yes, ui::DialogButton::No}) != ui::DialogButton::Yes) {
            box->setChecked(true);
            return;
        }
        // Passing no user name makes the routine revoke the permission of all users, which is why
        // it is reached only after a Yes.
        list_.AtualizaPermissaoUsuarioValorAdicionalFrete(QString(), puExcluir);
    }
    HabilitaUsuariosValorAdicionalFrete(false);
}

// Picks a user, checks that the entity behind the name is active and only then grants the
// permission. The grant is stored at once and does not wait for the parameters record to be saved.
void FreightClosingTab::BtnIncluirUsuarioValorAdicionalFreteClick() {
    const db::Value user = framework::runLookupSearch(
        search_, {.sql = framework::fixedSql("SELECT f.USERNAME \"Usuário\", f.NOME \"Nome\" FROM "
                                             "ZAVRO_rh.V_FUNCIONARIO_ATIVO f, zavro_ven.v_entidade e WHERE username IS "
                                             "NOT NULL AND situacao = 'A' AND f.id_entidade = e.id_entidade "),
                  .defaultField = 2});
    // Without a chosen user, nothing is checked or granted.
    if (user.isNull())
        return;
    const db::Value entity =
        session::BuscaCampo(*database_, QStringLiteral("ZAVRO_rh.V_FUNCIONARIO_ATIVO"), QStringLiteral("ID_ENTIDADE"),
                            QStringLiteral("USERNAME"), QString(), user.toString());
    // The search already filters on situacao = 'A', but the entity is checked separately, and a
    // result of 0 stops the action before the grant.
    if (session::EntidadeAtiva(*database_, entity.toDouble()) == 0) {
        ui::Dialogs::messageDialog(QStringLiteral("Atenção! Esse Usuário encontra-se inativado no Sistema. Verificar o "
                                                  "Cadastro de Entidades! "),
                                   ui::DialogKind::Error, {ui::DialogButton::Ok});
        throw db::SilentAbort();
    }
    list_.AtualizaPermissaoUsuarioValorAdicionalFrete(user.toString(), puIncluir);
    readUsers();
}

void FreightClosingTab::BtnExcluirUsuarioValorAdicionalFreteClick() {
    // Only the row the user sees selected; without a user name the routine would revoke everyone's permission.
    const QModelIndexList selected = users_->view()->selectionModel()->selectedRows();
    // The button's state is tested again because the method is public and can be called without a
    // click. Exactly one row is required, as the question and the routine deal with a single user.
    if (!BtnExcluirUsuarioValorAdicionalFrete->isEnabled() || selected.size() != 1 ||
        !Q_UsuarioValorAdicionalFrete.isActive())
        return;
    // The grid's row number is used as the query's position, so the grid must show the rows in the
    // query's order. The name is read before the question, so the user being revoked is settled
    // before the dialog opens.
    Q_UsuarioValorAdicionalFrete.moveTo(selected.front().row());
    const QString user = Q_UsuarioValorAdicionalFrete.fieldByName(QStringLiteral("USERNAME")).asString();
    if (user.isEmpty())
        return;
    if (ui::Dialogs::messageDialog(QStringLiteral("Deseja excluir a permissão do usuário?"),
                                   ui::DialogKind::Confirmation,
                                   {ui::DialogButton::Yes, ui::DialogButton::No}) != ui::DialogButton::Yes)
        return;
    list_.AtualizaPermissaoUsuarioValorAdicionalFrete(user, puExcluir);
    readUsers();
}

}  // namespace zavro::purchase_parameters
