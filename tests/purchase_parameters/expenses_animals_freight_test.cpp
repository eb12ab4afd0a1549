/*
 * Drives the purchase parameters' detail window through its widgets and checks the dead-animal
 * settings, the boxes that unlock other controls, and the freight closing permission. Record
 * settings live in the window's fields until B_Grava writes them, so those tests compare field()
 * while it is open and stored() afterwards. The freight permission is different: it sits in the
 * employee table and is compared through permitted() while the window is still open, with no save.
 * Messages gather in user.told, and user.answer must be set before the click that raises a
 * question.
 */
#include "detail_fixture.h"

#include <purchase_parameters/freight_closing_tab.h>

#include <QCheckBox>
#include <QLineEdit>

using namespace zavro;

namespace {

// Accessory expenses, dead animals, bonus and the freight closing permission.
class ExpensesAnimalsFreightTest : public test::ParametersDetailTest {
protected:
    QStringList permitted() {
        QStringList users;
        for (const auto& row : test::allRows(*connection,
                                             "SELECT id_funcionario FROM zavro_rh.funcionario WHERE "
                                             "permite_valor_adicional_frete = 1 ORDER BY 1"))
            users << row[0].toString();
        return users;
    }
    // The list has its rows loaded before a test changes them by SQL; closing and opening its
    // table fetches them anew, so the detail opens on the changed record.
    void readListAgain() {
        list->MainTable.close();
        list->MainTable.open();
    }
    static QCheckBox* freightBox() { return control<QCheckBox>("ckbUtilizaPermissaoInformarValorAdicionalFrete"); }
};

// The dead-animal settings follow their box; a rendering destination is
// refused, an unknown quality told (the quarantine's code emptied), and only
// the user's uncheck empties the eight columns.
TEST_P(ExpensesAnimalsFreightTest, DeadAnimalSettingsFollowTheirBox) {
    connection->execute(
        "UPDATE zavro_pec.parametros SET tipificacao_mortos = 2, qualidade_mortos = 1 WHERE "
        "codigo_empresa = 1");
    readListAgain();
    // One row per edit left. A null told means the code is accepted without a word, and code is
    // what the column holds afterwards: 9 in DBEditQualidade is told yet stays 9, while 9 in
    // edtQualidadeSequestro is told and leaves the column empty.
    const struct {
        const char* edit;
        const char* typed;
        const char* told;
        const char* code;
        const char* column;
    } cases[] = {
        {"DBEditDestino", "1", "Destino não cadastrado ou configurado como \"Graxaria\"!", "", "TIPIFICACAO_MORTOS"},
        {"DBEditDestino", "2", nullptr, "2", "TIPIFICACAO_MORTOS"},
        {"DBEditQualidade", "9", "Qualidade não Cadastrada no Sistema!", "9", "QUALIDADE_MORTOS"},
        {"edtQualidadeSequestro", "9", "Qualidade não Cadastrada no Sistema!", "", "QUALIDADE_SEQUESTRO"},
        {"edtQualidadeSequestro", "2", nullptr, "2", "QUALIDADE_SEQUESTRO"},
    };
    inDetail("B_Altera", 1, [&](Detail&) {
        showPage("TabSheetAnimaisMortos");
        EXPECT_EQ(field("TIPIFICACAO_MORTOS").asInteger(), 2) << "opening empties nothing";
        EXPECT_EQ(field("QUALIDADE_MORTOS").asInteger(), 1) << "opening empties nothing";
        EXPECT_TRUE(control<QWidget>("DBChk_AnimaisMortos")->isEnabled()) << "a company that does not report may";
        EXPECT_FALSE(control<QWidget>("DBEditDestino")->isEnabled());
        control<QAbstractButton>("DBChk_AnimaisMortos")->click();
        EXPECT_TRUE(control<QWidget>("DBEditDestino")->isEnabled());
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.edit) + " " + c.typed);
            user.told.clear();
            leaveWith(c.edit, QString::fromLatin1(c.typed));
            EXPECT_EQ(user.told, c.told ? QStringList{QString::fromUtf8(c.told)} : QStringList());
            EXPECT_EQ(field(c.column).asString(), QString::fromLatin1(c.code));
            // A refused code is cleared so that the next case does not start from it; whatever
            // this tells is dropped by the clear at the top of the loop.
            if (c.told)
                leaveWith(c.edit, "");
        }
        control<QAbstractButton>("DBChk_AnimaisMortos")->click();
        // TIPIFICACAO_MORTOS and QUALIDADE_SEQUESTRO still hold 2 from their accepted cases, so a
        // null here comes from the uncheck. QUALIDADE_MORTOS would prove nothing, as the loop has
        // already emptied its edit.
        for (const char* column : {"TIPIFICACAO_MORTOS", "QUALIDADE_SEQUESTRO", "DESCRICAO_QUALIDADE_SEQUEST"})
            EXPECT_TRUE(field(column).isNull()) << column;
    });
    connection->execute(
        "UPDATE zavro_pec.parametros SET informar_animais_mortos = 1, tipificacao_mortos = 2, "
        "qualidade_mortos = 1, tipificacao_sequestro = 2, qualidade_sequestro = 2 WHERE codigo_empresa = 1");
    readListAgain();
    inDetail("B_Altera", 1, [&](Detail&) {
        showPage("TabSheetAnimaisMortos");
        EXPECT_FALSE(control<QWidget>("DBChk_AnimaisMortos")->isEnabled()) << "a reporting company keeps its settings";
        EXPECT_FALSE(control<QWidget>("b_Destino")->isEnabled());
        control<QAbstractButton>("B_Novo")->click();
        EXPECT_TRUE(control<QWidget>("DBChk_AnimaisMortos")->isEnabled()) << "a new record may choose";
        EXPECT_TRUE(control<QWidget>("DBEditDestino")->isEnabled());
        EXPECT_FALSE(control<QLineEdit>("DBEditDestino")->isReadOnly());
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// A stored record holding a destination under an unchecked box opens as stored
// and loses the eight settings only when it is saved.
TEST_P(ExpensesAnimalsFreightTest, SettingsOfACompanyThatDoesNotReportGoOnSaving) {
    connection->execute(
        "UPDATE zavro_pec.parametros SET informar_animais_mortos = 0, tipificacao_mortos = 2, qualidade_mortos = 1, "
        "tipificacao_sequestro = 2, qualidade_sequestro = 2 WHERE codigo_empresa = 1");
    readListAgain();
    inDetail("B_Altera", 1, [&](Detail& detail) {
        EXPECT_EQ(field("TIPIFICACAO_MORTOS").asInteger(), 2) << "opening keeps them";
        user.told.clear();
        // The box is not touched, so the emptying has to come from the save itself. A stopped save
        // would leave the window visible, and its messages are printed with the failure.
        control<QAbstractButton>("B_Grava")->click();
        EXPECT_FALSE(detail.isVisible()) << user.told.join('\n').toStdString();
    });
    for (const char* column : {"TIPIFICACAO_MORTOS", "QUALIDADE_MORTOS", "TIPIFICACAO_SEQUESTRO", "QUALIDADE_SEQUESTRO"})
        EXPECT_TRUE(stored(column, 1).isNull()) << column;
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// The inner boxes of the ICMS of origin wait for the print box; the bonus edits for theirs.
TEST_P(ExpensesAnimalsFreightTest, InnerSettingsWaitForTheirBox) {
    inDetail("B_Novo", 0, [&](Detail&) {
        showPage("DespesasAcessorias");
        // DBCheckBox34 is seen locked before the click and DBCheckBox16 released after it, so
        // neither box is followed through both states; the bonus edits below are split the same
        // way.
        EXPECT_FALSE(control<QWidget>("DBCheckBox34")->isEnabled());
        control<QAbstractButton>("DBCheckBox30")->click();
        EXPECT_TRUE(control<QWidget>("DBCheckBox16")->isEnabled());
        showPage("TabBonificacao");
        control<QAbstractButton>("DBCkB_Bonificacao")->click();
        EXPECT_TRUE(control<QWidget>("DBEdit_RCMMin")->isEnabled());
        control<QAbstractButton>("DBCkB_Bonificacao")->click();
        EXPECT_FALSE(control<QWidget>("DBEdit_IndiceMax")->isEnabled());
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Opening shows who holds the freight permission and revokes nothing; a user
// whose entity is inactive is refused; a row without user name revokes no one;
// unchecking revokes everyone only after its question.
TEST_P(ExpensesAnimalsFreightTest, TheFreightPermissionIsChangedOnlyAsAsked) {
    // Employee 1 already holds the permission; employee 3, who has no user name, joins him, giving
    // the list 1, 3 below.
    connection->execute("UPDATE zavro_rh.funcionario SET permite_valor_adicional_frete = 1 WHERE id_funcionario = 3");
    // The new employee carries situacao 'A' himself, so the refusal expected later comes from
    // entity 4 and not from this row.
    connection->execute(
        "INSERT INTO zavro_rh.funcionario (id_funcionario, id_entidade, nome, username, situacao) "
        "VALUES (4, 4, 'Pedro Inativo', 'PINATIVO', 'A')");
    inDetail("B_Altera", 1, [&](Detail& detail) {
        showPage("TabSheetFechamentoFrete");
        EXPECT_TRUE(freightBox()->isChecked());
        EXPECT_EQ(permitted(), QStringList({"1", "3"})) << "opening revokes nothing";
        db::Query& users = detail.freight().Q_UsuarioValorAdicionalFrete;
        ui::GridTableView* grid = control<ui::CxGrid>("cxGridUsuarioValorAdicionalFrete")->view();
        auto* revoke = control<QAbstractButton>("BtnExcluirUsuarioValorAdicionalFrete");
        grid->clearSelection();  // as a Ctrl+click on the highlighted row does
        EXPECT_FALSE(revoke->isEnabled()) << "no user selected";
        revoke->click();
        EXPECT_EQ(permitted(), QStringList({"1", "3"})) << "nothing selected, no one revoked";
        // Null finds employee 3's row. It is an ASSERT because the grid row is then taken from
        // recNo(), which after a failed search could point at some other user.
        ASSERT_TRUE(users.locate("USERNAME", db::Value()));
        grid->selectRow(users.recNo());
        EXPECT_TRUE(revoke->isEnabled());
        user.told.clear();
        revoke->click();
        EXPECT_TRUE(user.told.isEmpty());
        EXPECT_EQ(permitted(), QStringList({"1", "3"})) << "no user name, no one revoked";

        {
            // The choice is prepared before the click that opens the search, and the braces end
            // pending before backToDetail().
            const auto pending = choosing("PINATIVO");
            control<QAbstractButton>("BtnIncluirUsuarioValorAdicionalFrete")->click();
        }
        backToDetail();
        EXPECT_EQ(user.told.value(0),
                  "Atenção! Esse Usuário encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
        {
            const auto pending = choosing("CHPRADO");
            control<QAbstractButton>("BtnIncluirUsuarioValorAdicionalFrete")->click();
        }
        backToDetail();
        // Employee 2 is added at once, with the window still open, while the refused employee 4 is
        // missing.
        EXPECT_EQ(permitted(), QStringList({"1", "2", "3"}));
        user.answer = ui::DialogButton::No;
        freightBox()->click();
        EXPECT_TRUE(freightBox()->isChecked());
        EXPECT_EQ(permitted(), QStringList({"1", "2", "3"}));
        user.answer = ui::DialogButton::Yes;
        freightBox()->click();
        // Revoking goes by user name: 1 and 2 lose the permission, and 3, without one, keeps it
        // even after Yes.
        EXPECT_EQ(permitted(), QStringList{"3"}) << "every user with a name";
        EXPECT_FALSE(control<QWidget>("BtnIncluirUsuarioValorAdicionalFrete")->isEnabled());
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// A user who may not change records changes no one's permission.
TEST_P(ExpensesAnimalsFreightTest, WithoutTheRightToChangeThePermissionStays) {
    forbid(0, 1, 0);
    inDetail("B_Altera", 1, [&](Detail&) {
        showPage("TabSheetFechamentoFrete");
        // The first click must bounce back to checked; the second is made on that box, and the
        // button for adding users must still be locked after it.
        freightBox()->click();
        EXPECT_TRUE(freightBox()->isChecked());
        freightBox()->click();
        EXPECT_FALSE(control<QWidget>("BtnIncluirUsuarioValorAdicionalFrete")->isEnabled());
    });
    EXPECT_EQ(permitted(), QStringList({"1"}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// TEST_P bodies run only once their suite is instantiated, so without this line none of the tests
// above would run.
ZAVRO_ON_EVERY_SUITE_BACKEND(ExpensesAnimalsFreightTest);

}  // namespace
