/*
 * Posts parameter records straight through the list's MainTable and checks which rule stops them,
 * with what message, and what the post derives. A test puts the record in edit, calls makeValid,
 * changes the fields at issue and calls post(), which returns the message told or an empty text.
 * The rules reach the detail form only through DetailStandIn, which supplies the chart flag and
 * remembers the edit that was given the focus. Cases that share a record end with cancelUpdates(),
 * after a cancel() where the post was refused, so the next one starts from the stored values.
 */
#include "../framework/suite_fixture.h"

#include <db/database_error.h>
#include <purchase_parameters/parameters_list.h>

using namespace zavro;
using purchase_parameters::TF_ParametrosCompraGado;

namespace {

// The part of an open detail form the rules use: the chart flag, and where they put the focus.
class DetailStandIn : public purchase_parameters::OpenDetailForm {
public:
    // Stays 0 unless a test sets `unified`; only the test of the accounts does, so the other tests
    // post without preparing valid accounts.
    int planoContasUnificado() const override { return unified; }
    // Accepts whatever code it gets, so a refused occurrence in the cases below, such as 3, is
    // refused by a check made outside this class.
    bool ValidarOcorrenciaAcerto(const QString&) override { return true; }
    void postTfsa() override {}
    // Keeps the last name only, so it has to be cleared before each case; a name left over would
    // be taken for the focus of the next rule.
    void focusEdit(const QString& name) override { focused = name; }
    QString funruralPayrollText() const override { return {}; }
    QString funruralRevenueText() const override { return {}; }
    int unified = 0;
    QString focused;
};

class ValidationTest : public test::SuiteTest {
protected:
    // The base class goes first because the list is built on `connection`. The detail form is
    // attached before the list is shown, so that the rules find one when a record is posted.
    // first() selects the row that the tests edit, which the test of the return category takes to
    // be company 1.
    void SetUp() override {
        SuiteTest::SetUp();
        list = std::make_unique<TF_ParametrosCompraGado>(connection.get(), framework::SearchDialogs{});
        list->detailForm = &detail;
        list->show();
        list->MainTable.first();
    }
    // Gives the field of the current row, so edit() or append() comes before a value is set
    // through it.
    db::Field& field(const char* column) { return list->MainTable.fieldByName(column); }
    // A record every rule accepts, to change one thing at a time.
    void makeValid() {
        // Exactly five characters, the least that rule 11 lets through: "Loca" is refused and
        // "Curra" passes.
        field("LOCAL_RECEBIMENTO_ANIMAIS").setValue("Local");
        field("DESCRICAO_FORMA_IMPRESSAO_ETQ").setValue("Única");
        // One summary is enough: rule 34 refuses a record with none and rule 33 one with all five.
        field("EXIBIR_RESUMO_ABATE_DESTINO").setValue(1);
        // Each rate is copied from its own total and not set to a number, so the comparison in
        // rule 40 holds whatever composition is stored.
        field("FUNRURAL_PESSOA_FISICA").setValue(field("FUNRURAL_PF_TOTAL").value());
        field("FUNRURAL_PESSOA_JURIDICA").setValue(field("FUNRURAL_PJ_TOTAL").value());
        // Rules 22 to 26 and 28 look at a category that is filled in, so empty ones cannot fail;
        // the cases for those rules fill one of them again.
        for (const char* category : {"CATEGORIA_A_PRAZO", "CATEGORIA_A_VISTA", "CATEGORIA_DEVOLUCAO_ENTRADA"})
            field(category).clear();
    }
    // Posts the record; the message told, or nothing when the post went through.
    QString post() {
        // Messages of an earlier post would otherwise be counted with this one.
        user.told.clear();
        try {
            // A failed rule tells its message and then throws SilentAbort. Other exceptions are
            // not caught here, so a database error ends the test and is not mistaken for a
            // refusal. After a refusal the table may still be in edit or insert, and the caller
            // decides whether to cancel or to correct the record.
            list->MainTable.post();
        } catch (const db::SilentAbort&) {
            // value(0) yields an empty text when nothing was told, which a caller would read as a
            // post that went through. This count catches an abort without a message, and also a
            // second rule that speaks after the first.
            EXPECT_EQ(user.told.size(), 1) << "one message per failed rule";
            return user.told.value(0);
        }
        EXPECT_TRUE(user.told.isEmpty());
        return {};
    }
    std::unique_ptr<TF_ParametrosCompraGado> list;
    DetailStandIn detail;
};

// One change to an otherwise valid record and what the post must make of it.
struct RuleCase {
    const char* name;
    // Set in this order on top of makeValid, so they override its values. An empty list posts the
    // valid record as it is.
    std::vector<std::pair<const char*, db::Value>> values;
    const char* message;  // empty: the post goes through
    // A column the rule must have emptied. It is checked only when given, so null here does not
    // claim that the rule leaves the fields alone.
    const char* cleared = nullptr;
    const char* focus = "";  // the edit the rule gives the focus
};

// The number that opens a case's name is the number of its rule. Some rules have a passing case
// beside the failing one to fix the limit, for example a yield of -1 refused and 0 accepted, or
// five summaries refused and four accepted.
TEST_P(ValidationTest, TheRulesOneByOne) {
    // Code 3 is inserted as an entry type, so its refusal under rule 29 comes from the code being
    // reserved, not from a missing row or the wrong direction.
    connection->execute("INSERT INTO zavro_fis.tipo_imposto (codigo_tipo_imposto, descricao, entrada) VALUES (3, 'ICMS', 1)");
    // Type 71 exists but has entrada 0, which separates the message for an exit type from the one
    // for a missing type, tried with 999.
    connection->execute("INSERT INTO zavro_fis.tipo_imposto (codigo_tipo_imposto, descricao, entrada) VALUES (71, 'Saída', 0)");
    // Types 72 and 73 are both valid entry types. Rules 42 and 43 can therefore refuse them only
    // because the same code stands in two fields.
    connection->execute("INSERT INTO zavro_fis.tipo_imposto (codigo_tipo_imposto, descricao, entrada) VALUES (72, 'Senar', 1)");
    connection->execute("INSERT INTO zavro_fis.tipo_imposto (codigo_tipo_imposto, descricao, entrada) VALUES (73, 'Gilrat', 1)");
    // A post stops at the first rule that fails, so a case also sets what keeps the other rules
    // quiet. Case 39 turns Fundepec off, or rule 5 on having both funds could speak; case 9 gives
    // occurrence 2, or rule 8 would ask for one; case 42 empties the Funrural tax type and leaves
    // only the two equal fields to judge.
    const RuleCase cases[] = {
        {"the stored record passes", {}, ""},
        {"4 band control with badge identification",
         {{"UTILIZA_DESCLASSIFICACAO_BANDA", 1}, {"METODO_IDENTIFICA_ANIMAL_ABATE", "C"}},
         "Atenção! Quando o Método de Identificação do animal na Rastreabilidade é por \"Crahá\", não é possível utilizar "
         "o \"Controle Desclassificação por Banda\"!"},
        {"5 both funds", {{"DESCONTAR_FUNDEPEC", 1}, {"DESCONTAR_FUNDEINFRA", 1}},
         "Atenção! Não pode ativar a geração do Fundepec e Fundeinfra ao mesmo tempo. Desative uma opção!."},
        {"10 no receiving place", {{"LOCAL_RECEBIMENTO_ANIMAIS", db::Value()}},
         "Atenção! Informe o Local Recebimento de Animais - Aba Abate / Escala."},
        {"11 four characters", {{"LOCAL_RECEBIMENTO_ANIMAIS", "Loca"}},
         "Atenção! O Local Recebimento de Animais - Aba Abate / Escala - não poder ser menor que 5 caracteres."},
        {"11 five characters pass", {{"LOCAL_RECEBIMENTO_ANIMAIS", "Curra"}}, ""},
        {"21 unknown label form", {{"DESCRICAO_FORMA_IMPRESSAO_ETQ", "Dupla"}},
         "O campo \"Forma de Impressão Etiqueta\" deve conter algum dos seguintes valores:\r-> Única\r\n"
         "-> Traseiro/Dianteiro\r-> Traseiro/PA/Dianteiro"},
        {"29 an exit tax type", {{"TIPO_IMPOSTO_FUNRURAL", 71}}, "Tipo Imposto Funrural/Descontos não é do tipo entrada !",
         "TIPO_IMPOSTO_FUNRURAL"},
        {"29 a reserved tax code", {{"TIPO_IMPOSTO_FUNRURAL", 3}}, "Tipo Imposto inválido !", "TIPO_IMPOSTO_FUNRURAL"},
        {"29 a missing tax type", {{"TIPO_IMPOSTO_FUNRURAL", 999}}, "Tipo Imposto Funrural/Descontos não cadastrado !",
         "TIPO_IMPOSTO_FUNRURAL"},
        {"33 five summaries",
         {{"EXIBIR_RESUMO_ABATE_DESTINO", 1}, {"EXIBIR_RESUMO_ABATE_SEXO", 1}, {"EXIBIR_RESUMO_ABATE_PESO", 1},
          {"EXIBIR_RESUMO_ABATE_ESPECIE", 1}, {"EXIBIR_RESUMO_ABATE_CLASSIF", 1}},
         "Não é Permitido marcar os Cinco resumos para o Abate, devido ao Posicionamento de Tela, Marque no Máximo Quatro!"},
        {"34 no summary",
         {{"EXIBIR_RESUMO_ABATE_DESTINO", 0}, {"EXIBIR_RESUMO_ABATE_SEXO", 0}, {"EXIBIR_RESUMO_ABATE_PESO", 0},
          {"EXIBIR_RESUMO_ABATE_ESPECIE", 0}, {"EXIBIR_RESUMO_ABATE_CLASSIF", 0}},
         "É Necessário Marcar ao Menos um Resumo de Abate!"},
        {"34 four summaries pass",
         {{"EXIBIR_RESUMO_ABATE_DESTINO", 1}, {"EXIBIR_RESUMO_ABATE_SEXO", 1}, {"EXIBIR_RESUMO_ABATE_PESO", 1},
          {"EXIBIR_RESUMO_ABATE_ESPECIE", 1}, {"EXIBIR_RESUMO_ABATE_CLASSIF", 0}},
         ""},
        {"35 negative yield", {{"RENDIMENTO_PADRAO_CARCACA", -1}},
         "ATENÇÃO! O Redinmento Padrão da Carcaça deverá ser maior que 0 (Zero). Por favor verique."},
        {"35 zero yield passes", {{"RENDIMENTO_PADRAO_CARCACA", 0}}, ""},
        {"38 fundepec without description", {{"DESCONTAR_FUNDEPEC", 1}, {"DESCONTAR_FUNDEINFRA", 0},
                                             {"DESCRICAO_CAMPO_FUNDEPEC", db::Value()}},
         "É necessário informar a Descrição do Campo Fundepec!", nullptr, "edtDescricaoCampo"},
        {"40 individual funrural differs", {{"FUNRURAL_PESSOA_FISICA", 9.9}},
         "Atenção! O Percetual do Funrural Pessoa Física esta diferente do Total de Percentual da Composição da Alíquota - "
         "Aba Faturamento - Funrural - Composição Alíquota"},
        {"43 senar equal to gilrat", {{"TIPO_IMPOSTO_GILRAT", 73}, {"TIPO_IMPOSTO_SENAR", 73}},
         "Tipo Imposto SENAR não pode ser igual ao Tipo Imposto GILRAT! Por favor Verifique.", "TIPO_IMPOSTO_SENAR"},
        {"2 an inactive slaughter label layout", {{"ID_LAYOUT_ETQ_ABATE", 4}},
         "O Layout (4) encontra-se inativo! Por favor, verifique! ", nullptr, "dbLayoutAbate"},
        {"6 workflow without its control", {{"UTILIZA_WORKFLOW_PRECO_ACERTO", 1}, {"FORMA_CONTROLE_WORKFLOW_ACERTO", db::Value()}},
         "Atenção! Informe a Forma de Controle de Alteração de Preços no Acerto - Aba Faturamento"},
        {"7 age tolerance of zero months", {{"UTILIZA_TOLERANCIA_DESCL_IDADE", 1}, {"TOLERANCIA_MES", 0}},
         "Atenção! Informe a Tolerância para Desclassificação por Idade - Aba Abate - Rastreabilidade - Ponto de Controle - "
         "Ponto de Controle #1"},
        {"8 TFSA without occurrence", {{"TFSA_UTILIZA", 1}, {"TFSA_CODIGO_OCORRENCIA", db::Value()}},
         "Atenção! Informe o Código da Ocorrência TFSA no Acerto - Aba Faturamento / TFSA"},
        {"12 an inactive return category", {{"CATEGORIA_DEVOLUCAO_SAIDA", 3}},
         "Atenção! Esta categoria está desativada!"},
        {"19 class addressing without a warehouse",
         {{"UTILIZA_END_CLASS_FINAL", 1}, {"CODIGO_ALMOXARIFADO_PADRAO", db::Value()}},
         "Como Utiliza Endereçamento na Classificação Final, o Almoxarifado Padrão deve ser preenchido! "},
        {"20 bonus without minimum", {{"UTILIZA_BONIFICACAO_RCM", 1}, {"RCM_MINIMO", db::Value()}},
         "É necessário informar um valor para o RCM Mínimo! "},
        {"31 discount of zero", {{"UTILIZA_DESCONTO_DEFAULT_PRECO", 1}, {"PERC_DESCONTO_ACERTO_PRECO", 0}},
         "É Necessário Informar um Percentual de Desconto para o Acerto!", nullptr, "edtPercentualDescontoAbate"},
        {"32 validity without days", {{"UTILIZA_VALIDADE_OC", 1}, {"DIAS_VALIDADE_OC", db::Value()}},
         "É Necessário Informar uma quantidade de dias para Validade!", nullptr, "edtDiasValidadeOC"},
        {"37 dead animals without destination", {{"INFORMAR_ANIMAIS_MORTOS", 1}, {"TIPIFICACAO_MORTOS", db::Value()}},
         "Operação não permitida! Foi marcado o campo Informar Animais Mortos no Acerto e não foram informados todos os "
         "dados referentes ao Destino e a Qualidade. Por favor verifique."},
        {"39 fundeinfra without rate", {{"DESCONTAR_FUNDEPEC", 0}, {"DESCONTAR_FUNDEINFRA", 1},
                                        {"DESCRICAO_CAMPO_FUNDEINFRA", "Fundeinfra"}, {"ALIQUOTA_FUNDEINFRA", db::Value()}},
         "É necessário informar a Alíquota Fundeinfra!", nullptr, "edtAliquotaFundeinfra"},
        {"42 gilrat equal to the pension contribution",
         {{"TIPO_IMPOSTO_FUNRURAL", db::Value()}, {"TIPO_IMPOSTO_CONTRIBUICAO_PREV", 72}, {"TIPO_IMPOSTO_GILRAT", 72}},
         "Tipo Imposto GILRAT não pode ser igual ao Tipo Imposto Contribuição Previdenciária! Por favor Verifique.",
         "TIPO_IMPOSTO_GILRAT"},
        {"43 senar equal to the pension contribution is allowed",
         {{"TIPO_IMPOSTO_FUNRURAL", db::Value()}, {"TIPO_IMPOSTO_GILRAT", db::Value()},
          {"TIPO_IMPOSTO_CONTRIBUICAO_PREV", 72}, {"TIPO_IMPOSTO_SENAR", 72}},
         ""},
        {"44 an api that does not exist", {{"UTILIZA_CLASS_AUTO_CARCACA", 2}, {"ID_API_CLASS_AUTO_CARCACA", 999}},
         "Atenção! Api de Classificação Automatizada de Carcaças não localizada. Por favor verifique!",
         "DESC_API_CLASS_AUTO_CARCACA"},
        {"44 automatic classification without api", {{"UTILIZA_CLASS_AUTO_CARCACA", 2}, {"ID_API_CLASS_AUTO_CARCACA", 0}},
         "Atenção! É obrigatório informar a Api de Classificação Automatizada de Carcaças. Por favor verifique!",
         "ID_API_CLASS_AUTO_CARCACA"},
        {"1 an occurrence that does not deduct", {{"TFSA_CODIGO_OCORRENCIA", 3}},
         "Atenção! O tipo de ocorrência informado deve deduzir do acerto. Por favor verifique"},
        {"1 a deducting occurrence passes", {{"TFSA_CODIGO_OCORRENCIA", 2}}, ""},
        {"3 an inactive classification label layout", {{"LAYOUT_ETIQUETA_CLASSIFICACAO", 4}},
         "O Layout (4) encontra-se inativo! Por favor, verifique! ", nullptr, "DBEdit22"},
        {"9 TFSA without currency",
         {{"TFSA_UTILIZA", 1}, {"TFSA_CODIGO_OCORRENCIA", 2}, {"TFSA_CODIGO_INDICE", db::Value()}},
         "Atenção! Informe o Código da Moeda TFSA no Acerto - Aba Faturamento / TFSA"},
        {"22 a term category with its own nature", {{"CATEGORIA_A_PRAZO", 3}},
         "Categoria A Prazo Já Cadastrada na Tabela de Parametros de Natureza de Operação! Por Favor Verifique\rNa Aba "
         "Faturamento -  Natureza da Operação / Categoria - Faturamento Entrada - Grupo Categoria - Campo A Prazo. "},
        {"23 a cash category with its own nature", {{"CATEGORIA_A_VISTA", 3}},
         "Categoria A Vista Já Cadastrada na Tabela de Parametros de Natureza de Operação! Por Favor Verifique\rNa Aba "
         "Faturamento -  Natureza da Operação / Categoria - Faturamento Entrada - Grupo Categoria - A Vista. "},
        {"24 a return category with its own nature", {{"CATEGORIA_DEVOLUCAO_ENTRADA", 4}},
         "Categoria de Devolução Já Cadastrada na Tabela de Parametros de Natureza de Operação! Por Favor Verifique\rNa "
         "Aba Faturamento -  Natureza da Operação / Categoria - Devolução - Grupo Categoria - NF Entrada. "},
        {"25 an inactive term category", {{"CATEGORIA_A_PRAZO", 9}}, "Categoria a Prazo informada não está ativa! ",
         nullptr, "DBEdit6"},
        {"26 an inactive cash category", {{"CATEGORIA_A_VISTA", 9}}, "Categoria a Vista informada não está ativa! ",
         nullptr, "DBEdit7"},
        {"27 an inactive complement category", {{"CATEGORIA_COMPLEMENTO", 9}},
         "Categoria de Complemento informada não está ativa! ", nullptr, "DBEdit2"},
        {"28 an inactive entry return category", {{"CATEGORIA_DEVOLUCAO_ENTRADA", 9}},
         "Categoria de Devolução de Entrada informada não está ativa! ", nullptr, "DBEdit29"},
        {"30 a unit that does not exist", {{"UNIDADE_MEDIDA_NOTA_ENTRADA", "XX"}},
         "Atenção Unidade de Medida Nota Entrada não cadastrada!"},
        {"30 a unit not for entry invoices", {{"UNIDADE_MEDIDA_NOTA_ENTRADA", "CX"}},
         "Atenção Unidade de Medida não permitida para o Faturamento de Entrada de Matéria Prima!"},
        {"41 a missing pension tax type", {{"TIPO_IMPOSTO_CONTRIBUICAO_PREV", 999}},
         "Tipo Imposto Contribuição Previdenciária não cadastrado !", "TIPO_IMPOSTO_CONTRIBUICAO_PREV"},
    };
    // Leaves 3 as the only occurrence that does not deduct. Case 1 is then refused with 3 and
    // passes with 2, and case 9 can use 2 to get past the occurrence and reach the missing
    // currency.
    connection->execute("UPDATE zavro_pec.ocorrencia SET deduzir_acerto = CASE WHEN codigo_ocorrencia = 3 THEN 0 ELSE 1 END");
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        detail.focused.clear();
        list->MainTable.edit();
        // Has to come before the case's own values, which it would otherwise overwrite: case 10,
        // for one, empties the receiving place that this fills.
        makeValid();
        for (const auto& [column, value] : c.values)
            field(column).setValue(value);
        EXPECT_EQ(post(), QString::fromUtf8(c.message));
        if (c.cleared) {
            EXPECT_TRUE(field(c.cleared).isNull());
        }
        // Compared for all cases, so the default of an empty name also asserts that the rule gave
        // no edit the focus.
        EXPECT_EQ(detail.focused, c.focus);
        // A refused post leaves the table in edit, and that edit is dropped first. A post that
        // went through is back in Browse and has only its pending update, which cancelUpdates()
        // discards, so the next case starts from the stored record.
        if (list->MainTable.state() != db::Query::State::Browse)
            list->MainTable.cancel();
        list->MainTable.cancelUpdates();
    }
}

// Account 1130401 is refused in the three fields where it is tried, while 2110101 is accepted in
// the other three. Each refusal names its own field, which shows that the right rule spoke.
TEST_P(ValidationTest, UnderTheUnifiedChartTheAccountsMustBeLeavesOfTheCompany) {
    detail.unified = 1;
    // Shared by three of the messages. The one for the transfer account is written out in full
    // below because its wording differs slightly ("a empresa", not "á empresa").
    const QString tail = " inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário "
                         "configurá-la no cadastro de Plano de Contas! ";
    const struct {
        const char* name;
        std::vector<std::pair<const char*, db::Value>> accounts;
        QString message;
    } cases[] = {
        {"13", {{"EMPENHO_FUNRURAL", 1130401}}, "Conta Contábil Funrural" + tail},
        {"14", {{"EMPENHO_TRANSFERENCIA", 1130401}},
         "Conta Contábil Transferência inválida, não pertencente a empresa ou não visível no Módulo Financeiro! É "
         "necessário configurá-la no cadastro de Plano de Contas! "},
        {"15", {{"EMPENHO_ADIANTAMENTO", db::Value()}}, "Conta Contábil Compra" + tail},
        {"16", {{"EMPENHO_ADIANTAMENTO_ICMS", 1130401}}, "Conta Contábil Adiantamento ICMS" + tail},
        {"accounts of the company pass", {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        list->MainTable.edit();
        makeValid();
        // Valid accounts go in first and the case then replaces one of them, so a single account
        // is wrong at a time.
        for (const char* account : {"EMPENHO_FUNRURAL", "EMPENHO_ADIANTAMENTO", "EMPENHO_ADIANTAMENTO_ICMS"})
            field(account).setValue(2110101);
        // The transfer account may be empty, as the last case posts it that way. The advance
        // account may not: case 15 clears it and is refused.
        field("EMPENHO_TRANSFERENCIA").clear();
        for (const auto& [column, value] : c.accounts)
            field(column).setValue(value);
        EXPECT_EQ(post(), c.message);
        if (list->MainTable.state() != db::Query::State::Browse)
            list->MainTable.cancel();
        list->MainTable.cancelUpdates();
    }
}

// Category 3 is the inactive one that rule 12 refuses when it is newly set. Here it is already
// stored, and the number of statements sent shows whether the post looked it up again.
TEST_P(ValidationTest, AnUnchangedInactiveReturnCategoryIsNotCheckedAgain) {
    connection->execute("UPDATE zavro_pec.parametros SET categoria_devolucao_saida = 3 WHERE codigo_empresa = 1");
    // Opened again so that 3 is the value the record was read with; set through the field, it
    // would count as a change and be refused.
    list->MainTable.close();
    list->MainTable.open();
    list->MainTable.edit();
    makeValid();
    // Counted from after makeValid, so the difference holds only what the post itself sends.
    const long long before = connection->statementsSent();
    EXPECT_EQ(post(), "") << "stored before it was made inactive";
    const long long unchanged = connection->statementsSent() - before;
    list->MainTable.cancelUpdates();
    // The same preparation as for the first post, so the two posts differ in nothing but the
    // category.
    list->MainTable.edit();
    makeValid();
    field("CATEGORIA_DEVOLUCAO_SAIDA").setValue(2);
    // Taken after the category is set, so that the count again covers the post alone. With n
    // statements for the unchanged category, n + 1 are expected here: the extra one is the lookup
    // of category 2.
    const long long beforeChanged = connection->statementsSent();
    EXPECT_EQ(post(), "");
    EXPECT_EQ(connection->statementsSent() - beforeChanged, unchanged + 1) << "only a changed category is looked up";
    list->MainTable.cancelUpdates();
}

// The first refusal of a new record is rule 40, so its other defaults already satisfy the rules,
// and once the composition is filled in the post goes through.
TEST_P(ValidationTest, AFreshRecordWithItsDefaultsStopsAtTheFunruralComposition) {
    list->MainTable.append();
    field("CODIGO_EMPRESA").setValue(4);
    EXPECT_EQ(post(), "Atenção! O Percetual do Funrural Pessoa Física esta diferente do Total de Percentual da Composição "
                      "da Alíquota - Aba Faturamento - Funrural - Composição Alíquota");
    // The refused post leaves the record in insert, so it is corrected in place and posted again.
    // The parts 0.1 + 2.0 + 0.2 make 2.3, but the total is set by hand here, and it is the total
    // that the rule compares with the rate.
    field("FUNRURAL_PF_GILRAL").setValue(0.1);
    field("FUNRURAL_PF_CONTRIBUICAO").setValue(2.0);
    field("FUNRURAL_PF_SENAR").setValue(0.2);
    field("FUNRURAL_PF_TOTAL").setValue(2.3);
    EXPECT_EQ(post(), "");
    EXPECT_EQ(field("FORMA_IMPRESSAO_ETIQUETA").asString(), "UN") << "derived from the description";
}

// The post fills two stored columns from what the user sees: the short code of the label form from
// its description, and the key of the ICMS group from its code.
TEST_P(ValidationTest, DerivationsOfTheLabelFormAndTheIcmsGroup) {
    list->MainTable.edit();
    makeValid();
    // Replaces the "Única" of makeValid, which gives "UN" in the test above; this description must
    // give "TP".
    field("DESCRICAO_FORMA_IMPRESSAO_ETQ").setValue("Traseiro/PA/Dianteiro");
    // An emptied code must empty the key as well, or the record would go on pointing to the group
    // it had before.
    field("CODIGO_GRUPO_ICMS").clear();
    EXPECT_EQ(post(), "");
    EXPECT_EQ(field("FORMA_IMPRESSAO_ETIQUETA").asString(), "TP");
    EXPECT_TRUE(field("SEQUENCIAL_GRUPO_ICMS").isNull());
    list->MainTable.cancelUpdates();
}

// The record stores the group by its key: a code of no group is refused
// rather than kept with the key of the group before it.
TEST_P(ValidationTest, TheIcmsGroupIsStoredByTheKeyOfItsCode) {
    list->MainTable.edit();
    makeValid();
    // Code 20 belongs to the group with key 2; code and key differ, so storing the code by mistake
    // would show.
    field("CODIGO_GRUPO_ICMS").setValue(20);
    EXPECT_EQ(post(), "");
    EXPECT_EQ(field("SEQUENCIAL_GRUPO_ICMS").asFloat(), 2);
    // The first post is not cancelled, so the record still has key 2 and the values of makeValid.
    // Code 99 belongs to no group: the post is refused and the key is still 2 afterwards.
    list->MainTable.edit();
    field("CODIGO_GRUPO_ICMS").setValue(99);
    EXPECT_EQ(post(), "Grupo ICMS não cadastrado!");
    EXPECT_EQ(field("SEQUENCIAL_GRUPO_ICMS").asFloat(), 2);
    list->MainTable.cancelUpdates();
}

ZAVRO_ON_EVERY_SUITE_BACKEND(ValidationTest);

}  // namespace
