/*
 * Runs the tax rules of an ICMS group item against a real query row and a bare ControlStates, so
 * that the values a rule writes and the states it gives the controls can be read back with no
 * window open. A test sets columns on the item being edited, calls a rule on an ItemTaxRules built
 * over the shared row, connection and states, then checks fields, states and messages. What passes
 * from one rule call to the next lives in the row and the states, so loops must restore whatever
 * an earlier case changed. The tests themselves never post the item.
 */
#include "../framework/suite_fixture.h"

#include <db/database_error.h>
#include <icms_groups/item_rules.h>
#include <icms_groups/item_storage.h>

#include <optional>

using namespace zavro;
using icms_groups::ControlStates;
using icms_groups::ItemSwitches;
using icms_groups::ItemTaxRules;
using icms_groups::Shade;

namespace {

// The tax rules on a stored item of group 30 in edit, without a form: the
// controls' states are kept in ControlStates.
class ItemRulesTest : public test::SuiteTest {
protected:
    // The steps depend on each other: the company is set before the query reads, and the row is
    // found before it is put in edit.
    void SetUp() override {
        SuiteTest::SetUp();
        // Company 1 is the one the expectations below are written for: its PIS/COFINS defaults,
        // and which accounts count as its own.
        connection->execute("BEGIN ZAVRO.PKG_ZAVRO.SET_EMPRESA(:empresa); END;", {{"empresa", 1}});
        items = std::make_unique<db::Query>(connection.get());
        items->sql = icms_groups::itemsStatement();
        // This is the group's internal key; the 30 named above the class is its number.
        items->params.set("sequencial_grupo_icms", 3);
        items->open();
        // A failed assertion in SetUp keeps the test body from running, so no test can go on with
        // some other row in edit.
        ASSERT_TRUE(items->locate("SEQUENCIAL_ITEM_GRUPO_ICMS", 1));
        items->edit();
    }

    // Each call builds a new rules object over the same row and states. The controls go in as a
    // pointer because the rules also run without any, as the last test does with nullptr.
    ItemTaxRules rules(const ItemSwitches& switches = {}) { return {*items, *connection, &controls, switches}; }
    void set(const char* column, const db::Value& value) { items->fieldByName(column).setValue(value); }
    db::Field& field(const char* column) { return items->fieldByName(column); }
    // Runs a rule; what it told the user (empty when it passed).
    QString outcome(const std::function<void()>& rule) {
        // Messages of an earlier rule are dropped, so the result speaks of this rule alone.
        user.told.clear();
        try {
            rule();
        } catch (const db::SilentAbort&) {
            // A rule that aborted without a message would return an empty string, just like one
            // that passed; this check tells the two apart. Other exceptions are not caught and
            // fail the test.
            EXPECT_FALSE(user.told.isEmpty()) << "a refusal is told";
        }
        return user.told.join('\n');
    }

    // Created in SetUp because it is built with the connection.
    std::unique_ptr<db::Query> items;
    // Starts out default-constructed. Loops that need a clean start assign a new ControlStates.
    ControlStates controls;
};

// Leaving the tax situation: each situation's attributes decide the rate,
// reduction, substitution, deferral and single-phase controls.
TEST_P(ItemRulesTest, TheTaxSituationDecidesTheRateAndReductionControls) {
    // The rows start from the same values, so each differs only by its code. Code 000 keeps the
    // rate 17 but clears the reduction from 5 to 0, while 040 does the reverse: rate 0, reduction
    // still 5. The empty code leaves both as they were and their controls enabled.
    const struct {
        const char* code;
        bool rate;        // DBEdit5 enabled
        bool reduction;   // DBEdit6 enabled
        double aliquota;  // after the rule, from 17
        double reducao;   // after the rule, from 5
        bool substitution;
        bool deferral;
        // Also tells the single-phase codes apart further down, where the expected caption is
        // compared with the plain one.
        const char* rateCaption;
        bool monophase;  // the ad rem search button shown
    } cases[] = {
        {"000", true, false, 17, 0, false, false, "Alíquota", false},
        {"020", true, true, 17, 5, false, false, "Alíquota", false},
        {"040", false, true, 0, 5, false, false, "Alíquota", false},  // taxation 2 with a reduction type, as on opening
        {"051", true, true, 17, 5, false, true, "Alíquota", false},
        {"010", true, false, 17, 0, true, false, "Alíquota", false},
        {"060", true, false, 17, 0, true, false, "Alíquota", false},
        {"002", false, false, 17, 0, false, false, "Valor ad rem ICMS", true},
        {"015", false, true, 17, 5, false, false, "Valor ad rem ICMS", true},
        {"053", false, false, 17, 0, false, true, "Valor ad rem ICMS", true},
        {"061", false, false, 0, 0, false, false, "Valor ad rem ICMS", false},
        {"", true, true, 17, 5, false, false, "Alíquota", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Without fresh states and values a case would inherit the previous one's result: 040 sets
        // the rate to 0, and 051 after it expects to find 17.
        controls = ControlStates();
        set("ALIQUOTA", 17);
        set("REDUCAO", 5);
        set("ALIQUOTA_DESTINO", 0);
        set("ICMS_DIFERIDO", 4);
        set("CODIGO_SITUACAO_TRIBUTARIA", c.code);
        // An empty code passes without a message too; only a code that is not found is refused, as
        // a later test shows.
        EXPECT_EQ(outcome([&] { rules().DBEdit3Exit(); }), "");
        EXPECT_EQ(controls.isEnabled("DBEdit5"), c.rate);
        EXPECT_EQ(controls.isEnabled("DBEdit6"), c.reduction);
        EXPECT_EQ(field("ALIQUOTA").asFloat(), c.aliquota);
        EXPECT_EQ(field("REDUCAO").asFloat(), c.reducao);
        EXPECT_EQ(controls.isEnabled("GroupBox1"), c.substitution);
        // Substitution alone is not enough here: 010 enables the group box but not this check box,
        // 060 enables both.
        EXPECT_EQ(controls.isEnabled("cxCalculaICMSRetido"), QLatin1String(c.code) == QLatin1String("060"));
        EXPECT_EQ(controls.isEnabled("dbIcmsDiferidoGeral"), c.deferral);
        // The 4 set above survives only where deferral applies, in 051 and 053; elsewhere the rule
        // resets it to 0.
        EXPECT_EQ(field("ICMS_DIFERIDO").asFloat(), c.deferral ? 4 : 0);
        EXPECT_EQ(controls.caption("Label5"), QString::fromUtf8(c.rateCaption));
        EXPECT_EQ(controls.isShown("SpB_TributacaoMonofasica"), c.monophase);
        // The caption is used rather than the monophase column because 061 has the ad rem caption
        // but no search button.
        const bool singlePhase = QString::fromUtf8(c.rateCaption) != "Alíquota";
        EXPECT_EQ(controls.isShown("Edt_AliquotaDestino"), singlePhase);
        // For the other situations the destination rate is expected to be hidden, so the enabled
        // states are not compared.
        if (singlePhase) {
            EXPECT_EQ(controls.isEnabled("Edt_AliquotaDestino"), QLatin1String(c.code) == QLatin1String("015"));
            EXPECT_EQ(controls.isEnabled("Edt_AliquotaIcmsRetido"), QLatin1String(c.code) == QLatin1String("061"));
        }
        // The rule fills in 0.3333 for 015 although the field held 0 before; the other codes leave
        // 0.
        EXPECT_EQ(field("ALIQUOTA_DESTINO").asFloat(), QLatin1String(c.code) == QLatin1String("015") ? 0.3333 : 0);
        // The first character is the terminator only for the empty code, the one case in which no
        // description may be found on the row.
        EXPECT_EQ(field("DESCRICAO_SITUACAO_TRIBUTARIA").isNull(), *c.code == '\0');
    }
}

// Situation 002 disables the rate and the reduction, so 020 has to enable them again instead of
// relying on their initial state. The caption and the reduction reason must go back as well.
TEST_P(ItemRulesTest, LeavingASinglePhaseSituationMakesTheRateAndReductionUsableAgain) {
    // The states are deliberately not reset between the two codes: what 002 did to them is what
    // 020 has to undo.
    for (const char* code : {"002", "020"}) {
        set("CODIGO_SITUACAO_TRIBUTARIA", code);
        rules().DBEdit3Exit();
    }
    EXPECT_TRUE(controls.isEnabled("DBEdit5"));
    EXPECT_TRUE(controls.isEnabled("DBEdit6"));
    EXPECT_EQ(controls.caption("Label5"), "Alíquota");
    EXPECT_FALSE(controls.isShown("RdG_MotivoReducao"));
}

// The three edits have their own columns and exit rules but share one message, so a single loop
// covers them through pointers to member functions.
TEST_P(ItemRulesTest, ASituationThatDoesNotExistIsRefusedInEachOfItsThreeEdits) {
    const struct {
        const char* column;
        void (ItemTaxRules::*exit)();
        const char* edit;
    } cases[] = {
        {"CODIGO_SITUACAO_TRIBUTARIA", &ItemTaxRules::DBEdit3Exit, "DBEdit3"},
        {"CST_SIMPLES_NACIONAL", &ItemTaxRules::edtCSTSimplesNacionalExit, "edtCSTSimplesNacional"},
        {"CST_CONSUMIDOR_FINAL", &ItemTaxRules::edt_CST_CONSUMIDOR_FINALExit, "edt_CST_CONSUMIDOR_FINAL"},
    };
    // Columns already tried keep their 999. An exit rule that judged another edit's column would
    // therefore focus the wrong control and fail the check at the end of the loop.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        set(c.column, "999");
        EXPECT_EQ(outcome([&] {
                      ItemTaxRules itemRules = rules();
                      (itemRules.*c.exit)();
                  }),
                  "Situação Tributária do ICMS informada não encontrada!");
        // The states are not reset here, but each case expects a different edit, so focus left by
        // the previous one cannot pass for this one.
        EXPECT_EQ(controls.focused(), c.edit);
    }
}

// A situation stored without a substitution or deferral flag has neither;
// "010" is read as text, not as the number 10, except where the final
// consumer's page reads it as a number.
TEST_P(ItemRulesTest, ASituationWithoutFlagsHasNoSubstitutionNorDeferral) {
    // With its flags in place 051 has deferral, as the table of the first test shows; after this
    // update a disabled deferral control can only come from the null flag.
    connection->execute("UPDATE zavro_fis.situacao_tributaria SET substituicao_tributaria = NULL, diferimento = NULL "
                        "WHERE codigo_situacao_tributaria = '051'");
    set("CODIGO_SITUACAO_TRIBUTARIA", "051");
    EXPECT_EQ(outcome([&] { rules().DBEdit3Exit(); }), "");
    EXPECT_FALSE(controls.isEnabled("GroupBox1"));
    EXPECT_FALSE(controls.isEnabled("dbIcmsDiferidoGeral"));

    set("CST_CONSUMIDOR_FINAL", "010");
    set("MARGEM_LUCRO_SSC", 30);
    // Showing the page applies the rule to the code already on the row, without the user leaving
    // the edit.
    rules().consumidorFinalPageShown();
    EXPECT_TRUE(controls.isEnabled("pSubstituicaoTributariaC"));
    EXPECT_TRUE(controls.isEditable("edtMargemC"));
    EXPECT_EQ(field("MARGEM_LUCRO_SSC").asFloat(), 30) << "010 has substitution: its margin stays";
    // The page reads the final consumer's code as a number: "10" is "010".
    set("CST_CONSUMIDOR_FINAL", "10");
    rules().consumidorFinalPageShown();
    EXPECT_TRUE(controls.isEditable("edtMargemC"));
    EXPECT_EQ(field("MARGEM_LUCRO_SSC").asFloat(), 30);
    set("CST_CONSUMIDOR_FINAL", "000");
    // Code 000 has no substitution, so the margin edit becomes read-only, takes the button face
    // shade, and the 30 kept so far is cleared to 0.
    rules().consumidorFinalPageShown();
    EXPECT_FALSE(controls.isEditable("edtMargemC"));
    EXPECT_EQ(controls.shade("edtMargemC"), Shade::ButtonFace);
    EXPECT_EQ(field("MARGEM_LUCRO_SSC").asFloat(), 0);
}

// The presumed credit is the rate less its reduction (rounded to cents) less
// the retention; one already entered is kept, and a negative one becomes 0.
TEST_P(ItemRulesTest, ThePresumedCreditFollowsTheRateReductionAndRetention) {
    // Worked example with a reduction: 33.33% of 17.5 is 5.83275, rounded to 5.83; 17.5 less 5.83
    // is 11.67, less the retention 1.5 is 10.17. A retention of 20 on a rate of 12 would give -8
    // and becomes 0. A credit of 3 already on the row stays, but a stored -2 does not count as
    // entered and is calculated again as 10.5.
    const struct {
        double aliquota;
        // No value stands for a null column, which counts as no reduction: 12 less 1.5 is 10.5.
        std::optional<double> reducao;
        double retention;
        std::optional<double> before;
        double after;
    } cases[] = {
        {17.5, 0, 1.5, std::nullopt, 16},
        {17.5, 33.33, 1.5, std::nullopt, 10.17},
        {12, std::nullopt, 1.5, std::nullopt, 10.5},
        {12, 0, 20, std::nullopt, 0},
        {12, 0, 1.5, 3, 3},
        {12, 0, 1.5, -2, 10.5},
        {0, 0, 1.5, std::nullopt, 0},
    };
    // Two pages apply the same calculation to their own retention and credit columns, so both run
    // through the same cases.
    const struct {
        const char* retention;
        const char* credit;
        void (ItemTaxRules::*exit)();
    } pages[] = {
        {"RETENCAO_SIMPLES_NACIONAL", "PRESUMIDO_SIMPLES_NACIONAL", &ItemTaxRules::edtRetencaoSimplesNacionalExit},
        {"ALIQUOTA_RETENCAO", "ALIQUOTA_CREDITO_PRESUMIDO", &ItemTaxRules::DBEdit17Exit},
    };
    // Every case writes all four inputs, nulls included. A credit left over from the previous case
    // would otherwise be taken for an entered one and kept.
    for (const auto& page : pages)
        for (const auto& c : cases) {
            // The -99 stands for an empty credit in the trace, as no case starts from that value.
            SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4").arg(page.credit).arg(c.aliquota).arg(c.retention).arg(c.before.value_or(-99)).toStdString());
            set("ALIQUOTA", c.aliquota);
            set("REDUCAO", c.reducao ? db::Value(*c.reducao) : db::Value());
            set(page.retention, c.retention);
            set(page.credit, c.before ? db::Value(*c.before) : db::Value());
            ItemTaxRules itemRules = rules();
            (itemRules.*page.exit)();
            // The tolerance absorbs floating-point noise only; an unrounded reduction would give
            // 10.16725 and fail.
            EXPECT_NEAR(field(page.credit).asFloat(), c.after, 1e-9);
        }
}

// Switching the exception on copies the company's four deduction settings to the item and opens
// their controls; switching it off sets the four to 0 and disables them.
TEST_P(ItemRulesTest, ThePisCofinsExceptionTakesTheCompanyDefaults) {
    set("POSSUI_EXCECAO_BASE_PIS_COFINS", 1);
    // The handler takes no argument, so the flag has to be on the row before it is called.
    rules().DBCB_POSSUI_EXCECAO_BASE_PIS_COFINSClick();
    EXPECT_EQ(field("DEDUZ_ICMS_BASE_PIS").asFloat(), 1);
    EXPECT_EQ(field("DEDUZ_ICMS_BASE_COFINS").asFloat(), 1);
    EXPECT_EQ(field("DEDUZ_FECP_BASE_PIS").asFloat(), 0);
    EXPECT_EQ(field("DEDUZ_FECP_BASE_COFINS").asFloat(), 0);
    EXPECT_TRUE(controls.isEnabled("DBCB_DEDUZ_ICMS_BASE_PIS"));

    set("POSSUI_EXCECAO_BASE_PIS_COFINS", 0);
    rules().DBCB_POSSUI_EXCECAO_BASE_PIS_COFINSClick();
    // The two ICMS columns held 1 from the first half, so their 0 shows that they were really
    // reset.
    for (const char* column : {"DEDUZ_ICMS_BASE_PIS", "DEDUZ_ICMS_BASE_COFINS", "DEDUZ_FECP_BASE_PIS", "DEDUZ_FECP_BASE_COFINS"})
        EXPECT_EQ(field(column).asFloat(), 0) << column;
    EXPECT_FALSE(controls.isEnabled("DBCB_DEDUZ_FECP_BASE_COFINS"));
}

// An in-state destination hides the DIFAL page, and what was typed there must not stay behind
// unseen.
TEST_P(ItemRulesTest, TheDifalPageGoesForAnInStateDestination) {
    set("DESTINO", "DE");
    set("ALIQUOTA_INTERNA_DEST_DIFAL", 18);
    set("TIPO_FUNDO_POBREZA_DIFAL", "P");
    // The page is brought to the front first, so the rule also has to move the user off the page
    // it hides.
    controls.activatePage("tbsDIFAL");
    rules().usaDifal();
    EXPECT_FALSE(controls.isShown("tbsDIFAL"));
    EXPECT_EQ(field("ALIQUOTA_INTERNA_DEST_DIFAL").asFloat(), 0);
    // The type goes back to G, the value a new item starts with, rather than to null.
    EXPECT_EQ(field("TIPO_FUNDO_POBREZA_DIFAL").asString(), "G");
    EXPECT_EQ(controls.activePage(), "TabGeral");
}

// Another company's account is no account of this one: no key, no cost object.
TEST_P(ItemRulesTest, AnAccountWithOneCostObjectImposesItAndSeveralLeaveTheChoice) {
    // The rule receives the account's number and stores its key: 2110101 becomes key 2. That
    // account has one cost object, 100, which is filled in and cannot be changed. 1140201 has
    // several, so the field stays empty and open for a choice. 2110205 keeps its key but has no
    // cost object, so there is nothing to choose.
    const struct {
        double conta;
        std::optional<int> costObject;
        bool choosable;
        // Zero is what the column reads as when the account gave no key.
        int accountKey;
    } cases[] = {
        {2110101, 100, false, 2},
        {1140201, std::nullopt, true, 6},
        {2110205, std::nullopt, false, 3},
        {1130401, std::nullopt, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.conta);
        set("OBJETO_CUSTO_RETENCAO", db::Value());
        // The cost object was emptied just before, so a value found afterwards was put there by
        // this call.
        rules().verifica_conta_contabil(c.conta);
        EXPECT_EQ(field("OBJETO_CUSTO_RETENCAO").isNull(), !c.costObject);
        if (c.costObject) {
            EXPECT_EQ(field("OBJETO_CUSTO_RETENCAO").asInteger(), *c.costObject);
        }
        EXPECT_EQ(controls.isEnabled("DBEdit16"), c.choosable);
        EXPECT_EQ(field("CONTA_CONTABIL_RETENCAO").asInteger(), c.accountKey);
    }
    set("CONTA_CONTABIL_RETENCAO", 4);
    set("OBJETO_CUSTO_RETENCAO", 100);
    // The same account lost its key in the loop above. With true as second argument the account is
    // merely shown, and the key 4 and cost object 100 on the row must survive.
    rules().verifica_conta_contabil(1130401, true);
    EXPECT_EQ(field("CONTA_CONTABIL_RETENCAO").asInteger(), 4) << "shown, another company's account keeps its key";
    EXPECT_EQ(field("OBJETO_CUSTO_RETENCAO").asInteger(), 100);
}

// The checks before a save, each case on the stored item (situation 000,
// rate 17, destination "DE") with one change: the first failing check is told
// and focuses its control, or brings its page to the front (the presumed
// credit's page, never shown otherwise, is shown then).
TEST_P(ItemRulesTest, TheFirstFailingCheckIsToldAndFocusesItsControl) {
    const ItemSwitches none;
    // The third switch turns on the checks of the advance substitution page. The case "ST advance
    // off" repeats the refused values 17 and 0 without it and passes.
    const ItemSwitches stAdvance{0, 0, 1};
    // The credit account cases run with the first two switches on; the retention payable case
    // needs just the second.
    const ItemSwitches credit{1, 1, 0};
    // The DIFAL cases compare rates after reduction: 18 against 20 is refused, but 20 reduced by
    // 10% is 18, and equal rates pass. For the credit account 1140201 an empty cost object is
    // refused as missing, 100 as belonging elsewhere, and 310 is accepted. A DAE code of blanks
    // counts as missing.
    const struct {
        const char* name;
        ItemSwitches switches;
        // Pairs of column and value laid over the stored item; an empty value sets the column to
        // null.
        std::vector<std::pair<const char*, db::Value>> values;
        const char* told;
        const char* focus;
        // Cases that leave this out expect the general page to stay in front, even when they are
        // refused.
        const char* page = "TabGeral";
    } cases[] = {
        {"stored item passes", none, {}, "", ""},
        {"no situation", none, {{"DESCRICAO_SITUACAO_TRIBUTARIA", {}}, {"TIPO_DOCUMENTO_ICMSST_ANTEC", "D"}},
         "É necessário informar a Situação Tributária do ICMS", "DBEdit3"},
        {"category changed to none", none, {{"SEQUENCIAL_CATEGORIA_PEDIDO", 999}}, "Categoria não cadastrada!", "DBEdit1"},
        {"category changed to inactive", none, {{"SEQUENCIAL_CATEGORIA_PEDIDO", 3}},
         "Atenção! Esta categoria está desativada!", "DBEdit1"},
        {"category emptied", none, {{"SEQUENCIAL_CATEGORIA_PEDIDO", {}}}, "", ""},
        {"discount without its rate", none, {{"DESCONTA_ICMS_ISENTO", 1}, {"ALIQUOTA_DESCONTO_ICMS_ISENTO", 0}},
         "É necessário informar a Aliquota de Desconto do Icms Isento na Aba Geral! ", ""},
        {"ST advance: operation missing", stAdvance, {{"ICMS_INTERNO_DESTINO", 17}, {"ICMS_OPERACAO", 0}},
         "Na aba Substituição Tributária Antecipada, se o campo \"ICMS Interno do Destino\" estiver preenchido, o campo "
         "\"ICMS Sobre Operação\" também deverá conter valor ! ",
         ""},
        {"ST advance: out of range", stAdvance, {{"ICMS_INTERNO_DESTINO", 17}, {"ICMS_OPERACAO", 101}},
         "Os Campos ICMS Interno do Destino e ICMS Sobre Operação da aba Substituição Tributária Antecipada , devem ser "
         "preenchidos com valor entre 1 e 100! ",
         ""},
        {"ST advance: zeros pass", stAdvance, {{"ICMS_INTERNO_DESTINO", 0}, {"ICMS_OPERACAO", 0}}, "", ""},
        {"ST advance: payable without rates", stAdvance, {{"GERAR_TITULO_PAGAR_ICMSST_ANT", 1}},
         "Quando marcar o campo \"Gerar Título a Pagar\" na aba Substituição Tributária Antecipada, é necessário informar "
         "os campos: ICMS Interno do Destino e ICMS Sobre Operação! ",
         ""},
        {"ST advance off", none, {{"ICMS_INTERNO_DESTINO", 17}, {"ICMS_OPERACAO", 0}}, "", ""},
        {"retention payable on a page never shown", ItemSwitches{0, 1, 0}, {{"GERAR_TITULO_PAGAR_RETENCAO", 1}},
         "Quando marcar o campo \"Gerar Título a Pagar\" na aba Crédito Presumido, é necessário informar os campos: "
         "Alíquota Retenção, Empresa Local, Espécie, Fornecedor e Conta Contábil! ",
         "", "TabSheet1"},
        {"DIFAL 18 over 12", none, {{"ALIQUOTA", 12}, {"ALIQUOTA_INTERNA_DEST_DIFAL", 18}}, "", ""},
        {"DIFAL 18 under 20", none, {{"ALIQUOTA", 20}, {"ALIQUOTA_INTERNA_DEST_DIFAL", 18}},
         "O valor da Alíquota Interna Destino deve ser maior que o valor da Alíquota!", "edtAliquotaInternaDestino"},
        {"DIFAL equal effective rates", none,
         {{"ALIQUOTA", 20}, {"REDUCAO", 10}, {"ALIQUOTA_INTERNA_DEST_DIFAL", 18}}, "", ""},
        {"DIFAL reduction out of range", none,
         {{"ALIQUOTA_INTERNA_DEST_DIFAL", 18}, {"ALIQ_INT_REDUCAO_DEST_DIFAL", 101}},
         "O valor do campo alíquota interna redução destino deve ser entre 0 e 100!", "edtAliquotaInternaReducaoDestino"},
        {"Simples Nacional complete without situation", none,
         {{"POSSUI_EXCEC_SIMPLES_NACIONAL", 1}, {"ALIQUOTA_SIMPLES_NACIONAL", 12}, {"REDUCAO_SIMPLES_NACIONAL", 0},
          {"OBSERVACAO_SIMPLES_NACIONAL", "Art. 1"}, {"RETENCAO_SIMPLES_NACIONAL", 1}, {"PRESUMIDO_SIMPLES_NACIONAL", 11}},
         "", ""},
        {"Simples Nacional without remarks", none,
         {{"POSSUI_EXCEC_SIMPLES_NACIONAL", 1}, {"ALIQUOTA_SIMPLES_NACIONAL", 12}, {"REDUCAO_SIMPLES_NACIONAL", 0}},
         "Informar o Observação referente a Aba Simples Nacional ! ", "memObsSimplesNacional"},
        {"DAE without its code", none, {{"TIPO_DOCUMENTO_ICMSST_ANTEC", "D"}, {"CODIGO_DAE", "  "}},
         "Para o Tipo Documento DAE o Código do DAE deve ser Informado! ", "DBEdit_CODIGO_DAE", "TabSheet2"},
        {"ad rem rate missing", none, {{"CODIGO_SITUACAO_TRIBUTARIA", "002"}, {"ALIQUOTA", 0}},
         "Atenção! O campo \"Valor ad rem ICMS\" deve ser informado.", ""},
        {"retained ad rem missing", none, {{"CODIGO_SITUACAO_TRIBUTARIA", "061"}},
         "Atenção! O campo \"Alíquota ad rem ICMS Retido anteriormente\" deve ser informado.", ""},
        {"ST situation without rate", none, {{"CODIGO_SITUACAO_TRIBUTARIA", "010"}, {"ALIQUOTA", 0}},
         "Atenção! O campo \"Aliquota\" deve ser informado.", ""},
        {"ST situation without internal rate", none, {{"CODIGO_SITUACAO_TRIBUTARIA", "170"}, {"ICMS_INTERNO", 0}},
         "Atenção! O campo \"ICMS Interno do Destino\" do grupo \"Parâmetros Substituição Tributária\" da aba \"Geral\" "
         "deve ser informado.",
         ""},
        {"credit account with several cost objects, none chosen", credit, {{"CONTA", 1140201}},
         "É necessário informar o Objeto de Custo na Aba Crédito Presumido! ", "", "TabSheet1"},
        {"credit cost object not the account's", credit, {{"CONTA", 1140201}, {"OBJETO_CUSTO_RETENCAO", 100}},
         "Objeto de Custo Crédito Presumido não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ", "",
         "TabSheet1"},
        {"credit account and cost object", credit, {{"CONTA", 1140201}, {"OBJETO_CUSTO_RETENCAO", 310}}, "", ""},
        {"credit account hidden from finance", credit, {{"CONTA", 1140202}},
         "Conta Contábil Crédito Presumido inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É "
         "necessário configurá-la no cadastro de Plano de Contas! ",
         "", "TabSheet1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cancelling drops the previous case's values and editing starts again from the stored
        // row, so a failure can only come from this case's own changes.
        items->cancel();
        items->edit();
        controls = ControlStates();
        // The starting point of a visit: the general page in front and the two optional pages
        // hidden, so that a check which needs one must show it itself.
        controls.activatePage("TabGeral");
        controls.setShown("TabSheet1", false);
        controls.setShown("TabSheet2", false);
        for (const auto& [column, value] : c.values)
            set(column, value);
        EXPECT_EQ(outcome([&] { rules(c.switches).beforePost(); }), QString::fromUtf8(c.told));
        // An empty name means that no control was focused, which is expected for passing cases and
        // for several refusals that only tell their message.
        EXPECT_EQ(controls.focused(), c.focus);
        EXPECT_EQ(controls.activePage(), c.page);
        // A hidden page may appear only when the failing check belongs to it; the other one must
        // stay hidden.
        for (const char* hidden : {"TabSheet1", "TabSheet2"})
            EXPECT_EQ(controls.isShown(hidden), QLatin1String(c.page) == QLatin1String(hidden)) << hidden;
    }
}

// Some inconsistencies are repaired instead of refused: blanks around the destination, a DAE code
// on a document that is not a DAE, and a discount whose check box is disabled.
TEST_P(ItemRulesTest, TheSaveCorrectsSilently) {
    set("DESTINO", "  DE ");
    set("TIPO_DOCUMENTO_ICMSST_ANTEC", "G");
    set("CODIGO_DAE", "1234");
    set("DESCONTA_ICMS_ISENTO", 1);
    set("ALIQUOTA_DESCONTO_ICMS_ISENTO", 5);
    // The disabled check box means that the discount does not apply, so both its flag 1 and its
    // rate 5 go to 0. With the box enabled, a missing rate is refused instead.
    controls.setEnabled("dbcheckDescontaIcmsIsento", false);
    EXPECT_EQ(outcome([&] { rules().beforePost(); }), "");
    EXPECT_EQ(field("DESTINO").asString(), "DE");
    EXPECT_TRUE(field("CODIGO_DAE").isNull());
    EXPECT_EQ(field("ALIQUOTA_DESCONTO_ICMS_ISENTO").asFloat(), 0);
    EXPECT_EQ(field("DESCONTA_ICMS_ISENTO").asFloat(), 0);

    set("CODIGO_SITUACAO_TRIBUTARIA", "015");
    set("ALIQUOTA_DESTINO", db::Value());
    // The save fills the empty destination rate with the same 0.3333 as leaving the situation edit
    // does, so an item saved without that exit gets it too.
    EXPECT_EQ(outcome([&] { rules().beforePost(); }), "");
    EXPECT_EQ(field("ALIQUOTA_DESTINO").asFloat(), 0.3333);
}

// Without a form the checks on its controls are left out; the others still run.
TEST_P(ItemRulesTest, WithoutAFormTheChecksOnItsControlsAreLeftOut) {
    set("DESCONTA_ICMS_ISENTO", 1);
    set("ALIQUOTA_DESCONTO_ICMS_ISENTO", 0);
    // The same discount values are refused in the table of cases above, where the rules have
    // controls.
    ItemTaxRules headless(*items, *connection, nullptr, {});
    EXPECT_EQ(outcome([&] { headless.beforePost(); }), "");
    set("TIPO_DOCUMENTO_ICMSST_ANTEC", "D");
    // This check needs nothing but the row's fields, so it holds without a form as well.
    EXPECT_EQ(outcome([&] { headless.beforePost(); }), "Para o Tipo Documento DAE o Código do DAE deve ser Informado! ");
}

// Parameterised tests run only once they are instantiated; this does it for the suite's database
// backends.
ZAVRO_ON_EVERY_SUITE_BACKEND(ItemRulesTest);

}  // namespace
