// The checks an item passes before it is saved, in their order: the first
// that fails is told and stops the save, the item staying in edit.
#include "item_rules.h"

#include <session/helpers.h>

#include <db/connection.h>
#include <db/database_error.h>
#include <ui/dialogs.h>


namespace zavro::icms_groups {

namespace {

// The match is exact text, so leading zeros count: "2" does not match "002".
bool isOneOf(const QString& code, std::initializer_list<const char*> codes) {
    for (const char* candidate : codes)
        if (code == QLatin1String(candidate))
            return true;
    return false;
}

// A rate after its reduction, in percent.
double effectiveRate(double rate, double reduction) { return rate - reduction / 100 * rate; }

}  // namespace

// The order matters because several steps write to the record: a step that stops the save leaves
// the later ones unrun, and what earlier ones wrote stays in the item being edited. The session
// switches decide which of the middle checks run, while the first three steps and the last three
// apply to every item.
void ItemTaxRules::beforePost() {
    checkOrderCategory();
    verificarRed();
    // The stored species key follows the code the user typed. With no code the lookup is skipped
    // and ESPECIE_RETENCAO keeps what it holds.
    if (!isEmpty("CODIGO_ESPECIE"))
        setField("ESPECIE_RETENCAO",
                 session::BuscaCampo(database_, QStringLiteral("ZAVRO_FIN.ESPECIE_TITULO"),
                                     QStringLiteral("sequencial_especie_titulo"), QStringLiteral("Codigo_especie"),
                                     QString(), field("CODIGO_ESPECIE").value()));
    checkExemptDiscount();
    // This runs whether or not a payable title is ticked, and it can empty the cost object. An
    // empty account gets through it and is refused only by the payable title check further down.
    if (switches_.plano_contas_unificado == 1 && switches_.utiliza_credito_presumido == 1)
        checkPresumedCreditAccount();
    if (switches_.utiliza_ICMS_ST_antecipado == 1)
        checkAdvanceSubstitution();
    // Here the presumed credit switch is enough; the unified chart of accounts is not required.
    // The rate is tested both for being empty and for 0, since a typed 0 is a value but makes no
    // title. The cost object is missing from the list because checkPresumedCreditAccount deals
    // with it.
    if (switches_.utiliza_credito_presumido == 1 && ticked("GERAR_TITULO_PAGAR_RETENCAO") &&
        (isEmpty("EMPRESA_LOCAL_RETENCAO") || isEmpty("CODIGO_ESPECIE") || isEmpty("FORNECEDOR_RETENCAO") ||
         isEmpty("CONTA") || isEmpty("ALIQUOTA_RETENCAO") || number("ALIQUOTA_RETENCAO") == 0))
        refuseOnPage(
            QStringLiteral("Quando marcar o campo \"Gerar Título a Pagar\" na aba Crédito "
                           "Presumido, é necessário informar os campos: Alíquota Retenção, "
                           "Empresa Local, Espécie, Fornecedor e Conta Contábil! "),
            "TabSheet1");
    // A destination rate above 0 is what turns the DIFAL rules on; otherwise the reduction and
    // poverty fund columns are not looked at.
    if (number("ALIQUOTA_INTERNA_DEST_DIFAL") > 0)
        checkDifal();
    if (ticked("POSSUI_EXCEC_SIMPLES_NACIONAL"))
        checkSimplesNacional();
    checkDaeCode();
    // The null test keeps a missing DESTINO null instead of replacing it with trimmed text.
    if (!field("DESTINO").isNull())
        setField("DESTINO", text("DESTINO").trimmed());
    checkBySituation();
}

void ItemTaxRules::checkOrderCategory() {
    const db::Field& category = field("SEQUENCIAL_CATEGORIA_PEDIDO");
    // Nullness is compared apart from the text, so going from null to an empty text, or back,
    // still counts as a change.
    const bool changed = category.value().isNull() != category.oldValue().isNull() ||
                         category.value().toString() != category.oldValue().toString();
    // An edit that leaves the category alone is not checked again, so an older item stays editable
    // even if its category would no longer be accepted.
    if (item_.state() != db::Query::State::Insert && !changed)
        return;
    if (session::ValidaCategoriaPedido(database_, category.asFloat()))
        return;
    if (canFocus("DBEdit1"))
        focus("DBEdit1");
    // Unlike the other checks this one shows no message of its own; the exception alone ends the
    // save.
    throw db::SilentAbort();
}

void ItemTaxRules::checkExemptDiscount() {
    // The check box's state is the form's: without a form there is nothing to check.
    if (!controls_)
        return;
    // A ticked box that is disabled counts as not discounting, so its rate is cleared below and
    // not demanded.
    const bool discounting = enabled("dbcheckDescontaIcmsIsento") && ticked("DESCONTA_ICMS_ISENTO");
    if (discounting && number("ALIQUOTA_DESCONTO_ICMS_ISENTO") == 0)
        refuse(QStringLiteral("É necessário informar a Aliquota de Desconto do Icms Isento na Aba Geral! "),
               ui::DialogKind::Error);
    // A leftover rate must not outlive its option: with the box unticked and a rate of 5, both the
    // rate and the tick are saved as 0.
    if (!discounting && number("ALIQUOTA_DESCONTO_ICMS_ISENTO") > 0) {
        setField("ALIQUOTA_DESCONTO_ICMS_ISENTO", 0);
        setField("DESCONTA_ICMS_ISENTO", 0);
    }
}

void ItemTaxRules::checkPresumedCreditAccount() {
    // This must come first, because the three values below are read from Q_ContaContabil as this
    // call leaves it.
    verifica_conta_contabil(number("CONTA"));
    const double costCentre = Q_ContaContabil.fieldByName(QStringLiteral("possui_centro_custo")).asFloat();
    const double costObjects = Q_ContaContabil.fieldByName(QStringLiteral("possui_objeto_custo")).asFloat();
    // This is the account's internal key, which the cost object links refer to, and not the
    // account number held in CONTA.
    const db::Value accountKey = Q_ContaContabil.fieldByName(QStringLiteral("codigo_conta_contabil")).value();
    if (costCentre == 1 && isEmpty("OBJETO_CUSTO_RETENCAO"))
        refuseOnPage(
            QStringLiteral("É necessário informar o Objeto de Custo na Aba Crédito Presumido! "),
            "TabSheet1");
    // Any positive count means the account restricts its cost objects, so the chosen one has to be
    // active and linked to it. An empty cost object is refused here too, since a comparison with
    // null finds no row.
    if (costObjects >= 1) {
        const auto allowed = db::openQuery(
            database_,
            {QStringLiteral(
                 "SELECT /*PRG# 4049*/ O.CODIGO_OBJETO_CUSTO \"Objeto Custo\", O.DESCRICAO \"Descrição\" FROM "
                 "ZAVRO_GER.OBJETO_CUSTO O WHERE O.ATIVO = 1 "),
             QStringLiteral("   AND EXISTS (SELECT 1 FROM zavro_fis.conta_contabil_objeto_custo co WHERE "
                            "co.codigo_objeto_custo = o.codigo_objeto_custo "),
             QStringLiteral("                  AND co.codigo_conta_contabil = :codigo_conta_contabil)"),
             QStringLiteral("   AND O.codigo_objeto_custo = :codigo_objeto_custo")},
            {{QStringLiteral("codigo_conta_contabil"), accountKey},
             {QStringLiteral("codigo_objeto_custo"), field("OBJETO_CUSTO_RETENCAO").value()}});
        if (allowed->isEmpty())
            refuseOnPage(
                QStringLiteral("Objeto de Custo Crédito Presumido não permitido para esta Conta "
                               "Contábil! Verificar Tabela de Rateio! "),
                "TabSheet1");
    }
    // An account without a cost centre keeps no cost object; the code and its displayed name are
    // emptied together so that they cannot disagree.
    if (costCentre == 0) {
        setField("OBJETO_CUSTO_RETENCAO", db::Value());
        setField("NOME_OBJ_CUSTO", db::Value());
    }
    if (isEmpty("CONTA"))
        return;
    // The account must be active, visible to finance, without child accounts, and owned by the
    // session company or by a company that lists it as a branch. The company parameter occurs
    // twice in the text but is bound once, by name.
    const auto account = db::openQuery(
        database_,
        {QStringLiteral(" SELECT /*PRG# 4049*/ CC.CONTA  "), QStringLiteral("    FROM ZAVRO_FIS.CONTA_CONTABIL CC   "),
         QStringLiteral("   WHERE CC.ATIVA                   = 1    "),
         QStringLiteral("     AND CC.VISIVEL_FINANCEIRO      = 1     "),
         QStringLiteral("     AND ((CC.CODIGO_EMPRESA = :CODIGO_EMPRESA) OR  "),
         QStringLiteral("            (       CODIGO_EMPRESA IN (SELECT E.CODIGO_EMPRESA  "),
         QStringLiteral("                                         FROM ZAVRO_FIS.FILIAL E   "),
         QStringLiteral("                                        WHERE E.CODIGO_EMPRESA_FILIAL = "
                        ":CODIGO_EMPRESA))) "),
         QStringLiteral("     AND ZAVRO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) "
                        "= 0           "),
         QStringLiteral("    AND CC.CONTA = :CONTA    ")},
        {{QStringLiteral("CODIGO_EMPRESA"), session::EmpresaSessao(database_)},
         {QStringLiteral("CONTA"), field("CONTA").value()}});
    if (account->isEmpty())
        refuseOnPage(
            QStringLiteral("Conta Contábil Crédito Presumido inválida, não pertencente á empresa "
                           "ou não visível no Módulo Financeiro! É necessário configurá-la no "
                           "cadastro de Plano de Contas! "),
            "TabSheet1");
}

void ItemTaxRules::checkAdvanceSubstitution() {
    const double internal = number("ICMS_INTERNO_DESTINO");
    const double operation = number("ICMS_OPERACAO");
    // The dependency runs one way: 18 with an operation rate of 0 is refused, while 0 with an
    // operation rate of 12 passes here.
    if (internal > 0 && operation == 0)
        refuse(QStringLiteral("Na aba Substituição Tributária Antecipada, se o campo \"ICMS Interno do Destino\" estiver "
                              "preenchido, o campo \"ICMS Sobre Operação\" também deverá conter valor ! "),
               ui::DialogKind::Error);
    // The message asks for 1 to 100; 0 has always been accepted.
    if (internal < 0 || internal > 100 || operation < 0 || operation > 100)
        refuse(QStringLiteral("Os Campos ICMS Interno do Destino e ICMS Sobre Operação da aba Substituição Tributária "
                              "Antecipada , devem ser preenchidos com valor entre 1 e 100! "),
               ui::DialogKind::Error);
    // A payable title needs both rates, so the pair 0 and 12 that passed above is refused once the
    // box is ticked.
    if (ticked("GERAR_TITULO_PAGAR_ICMSST_ANT") && (internal == 0 || operation == 0))
        refuse(QStringLiteral("Quando marcar o campo \"Gerar Título a Pagar\" na aba Substituição Tributária Antecipada, "
                              "é necessário informar os campos: ICMS Interno do Destino e ICMS Sobre Operação! "),
               ui::DialogKind::Error);
}

void ItemTaxRules::checkDifal() {
    // Each row ties a column to its message and to the edit that gets the focus; another
    // percentage to be checked needs only a new row.
    const struct {
        const char* column;
        const char* message;
        const char* edit;
    } ranges[] = {
        {"ALIQUOTA_INTERNA_DEST_DIFAL", "O valor do campo alíquota interna destino deve ser entre 0 e 100!",
         "edtAliquotaInternaDestino"},
        {"ALIQ_INT_REDUCAO_DEST_DIFAL", "O valor do campo alíquota interna redução destino deve ser entre 0 e 100!",
         "edtAliquotaInternaReducaoDestino"},
        {"ALIQUOTA_FUNDO_POBREZA_DIFAL", "O valor do campo alíquota fundo pobreza deve ser entre 0 e 100!",
         "edtAliquotaFundoPobreza"},
    };
    // Empty columns pass, and both limits are allowed: 0 and 100 are accepted, 100.01 is not.
    for (const auto& range : ranges)
        if (!isEmpty(range.column) && (number(range.column) < 0 || number(range.column) > 100))
            refuseFocusAfter(QString::fromUtf8(range.message), ui::DialogKind::Information, range.edit);
    // Both sides are compared after their reductions. An origin of 18 reduced by 10 gives 16.2, so
    // a plain destination of 17 passes, but a destination of 18 reduced by 20 gives 14.4 and is
    // refused.
    const double origin = effectiveRate(number("ALIQUOTA"), number("REDUCAO"));
    const double destination = effectiveRate(number("ALIQUOTA_INTERNA_DEST_DIFAL"), number("ALIQ_INT_REDUCAO_DEST_DIFAL"));
    // Equal rates pass, also when their arithmetic differs in the last binary digit.
    if (origin - destination > 1e-9)
        refuseFocusAfter(QStringLiteral("O valor da Alíquota Interna Destino deve ser maior que o valor da Alíquota!"),
                         ui::DialogKind::Information, "edtAliquotaInternaDestino");
}

void ItemTaxRules::checkSimplesNacional() {
    // The order of the rows decides which message the user sees first when several fields are
    // empty.
    const struct {
        const char* column;
        const char* message;
        const char* edit;
    } required[] = {
        {"ALIQUOTA_SIMPLES_NACIONAL", "Informar o Alíquota referente a Aba Simples Nacional ! ",
         "edtAliquotaSimplesNacional"},
        {"REDUCAO_SIMPLES_NACIONAL", "Informar o Redução referente a Aba Simples Nacional ! ", "edtReducaoSimplesNacional"},
        {"OBSERVACAO_SIMPLES_NACIONAL", "Informar o Observação referente a Aba Simples Nacional ! ",
         "memObsSimplesNacional"},
        {"RETENCAO_SIMPLES_NACIONAL", "Informar a Retenção de Crédito Presumido referente a Aba Simples Nacional ! ",
         "edtRetencaoSimplesNacional"},
        {"PRESUMIDO_SIMPLES_NACIONAL", "Informar o Crédito Presumido referente a Aba Simples Nacional ! ",
         "edtPresumidoSimplesNacional"},
    };
    // Only emptiness is tested; no range or zero check is made on these rates here.
    for (const auto& value : required)
        if (isEmpty(value.column))
            refuseFocusAfter(QString::fromUtf8(value.message), ui::DialogKind::Error, value.edit);
}

// The code belongs to document type "D" alone: there it is required, and for another type a filled
// one is removed so that it is not saved with the wrong document. A code made only of spaces
// counts as blank.
void ItemTaxRules::checkDaeCode() {
    const bool blank = text("CODIGO_DAE").trimmed().isEmpty();
    if (text("TIPO_DOCUMENTO_ICMSST_ANTEC") != QLatin1String("D")) {
        if (!blank)
            setField("CODIGO_DAE", db::Value());
        return;
    }
    if (!blank)
        return;
    refuseOnPage(QStringLiteral("Para o Tipo Documento DAE o Código do DAE deve ser Informado! "),
                 "TabSheet2", "DBEdit_CODIGO_DAE");
}

void ItemTaxRules::checkBySituation() {
    const QString code = text("CODIGO_SITUACAO_TRIBUTARIA");
    // Empty and 0 are treated alike, so a typed 0 does not satisfy a required rate.
    const auto zero = [this](const char* column) { return isEmpty(column) || number(column) == 0; };
    if (isOneOf(code, {"002", "015", "053"}) && zero("ALIQUOTA"))
        refuse(QStringLiteral("Atenção! O campo \"Valor ad rem ICMS\" deve ser informado."), ui::DialogKind::Error);
    // Situation 015 gets a default destination rate where the other gaps are refused. The ALIQUOTA
    // test comes first, so the default is written only once that rate is present.
    if (code == QLatin1String("015") && zero("ALIQUOTA_DESTINO"))
        setField("ALIQUOTA_DESTINO", 0.3333);
    if (code == QLatin1String("061") && zero("ADREMICMSRET"))
        refuse(QStringLiteral("Atenção! O campo \"Alíquota ad rem ICMS Retido anteriormente\" deve ser informado."),
               ui::DialogKind::Error);
    // The remaining rules concern these four situations, which need both ALIQUOTA and
    // ICMS_INTERNO; other codes are finished here.
    if (!isOneOf(code, {"010", "070", "110", "170"}))
        return;
    if (zero("ALIQUOTA"))
        refuse(QStringLiteral("Atenção! O campo \"Aliquota\" deve ser informado."), ui::DialogKind::Error);
    if (zero("ICMS_INTERNO"))
        refuse(QStringLiteral("Atenção! O campo \"ICMS Interno do Destino\" do grupo \"Parâmetros Substituição "
                              "Tributária\" da aba \"Geral\" deve ser informado."),
               ui::DialogKind::Error);
}

}  // namespace zavro::icms_groups
