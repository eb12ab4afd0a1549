/*
 * Supplies the database side of the fiscal benefits attached to an ICMS item: the statement that
 * reads them, the statements that write them, display formats, starting values and the duplicate
 * check with its messages. One column list feeds the insert and update statements, so a stored
 * column is added in one place for writing and separately in the reading statement. The code "CP"
 * runs through it all: it is the starting benefit, and the duplicate check treats it by company
 * and UF where other benefits count once per item.
 */
#include "item_benefits.h"

#include <session/helpers.h>

#include <db/connection.h>
#include <db/query.h>

#include <QStringList>

namespace zavro::icms_groups {

namespace {

// The table's columns, the key and the owning item first.
const char* const kColumns[] = {
    "ID_GRUPO_ICMS_BENEFICIO_FISCAL",
    "SEQUENCIAL_ITEM_GRUPO_ICMS",
    "BENEFICIO_FISCAL",
    "CODIGO_EMPRESA",
    "UF",
    "ALIQUOTA_CREDITO_PRESUMIDO",
    "ALIQUOTA_RETENCAO",
    "DECRETO",
    "CODIGO_AJUSTE",
    "ID_HISTORICO_ICMS",
    "OBSERVACAO",
    "GERAR_TITULO_PAGAR_RETENCAO",
    "EMPRESA_LOCAL_RETENCAO",
    "ESPECIE_RETENCAO",
    "FORNECEDOR_RETENCAO",
    "CONTA_CONTABIL_RETENCAO",
    "OBJETO_CUSTO_RETENCAO",
    "CODIGO_AJUSTE_APURACAO",
    "ALIQUOTA_CUSTO_ICMS",
    "ALIQUOTA_BENEFICIO_FISCAL",
    "REDUCAO_BENEFICIO_FISCAL",
    "POSSUI_RESOLUCAO_SEFAZ_33"
};

}  // namespace

// Reads the benefits of one item, bound as :sequencial_item_grupo_icms. The inner join leaves out
// a benefit whose code is not in v_beneficio_fiscal; the other joins are left joins, so a missing
// company, supplier or account only leaves its name null. Joined names and calculated columns are
// not in kColumns and are therefore not written back.
QString benefitsStatement() {
    // The two *_beneficio columns pick a pair of rates by the UF. With a null UF they show
    // aliquota_beneficio_fiscal and reducao_beneficio_fiscal, null counting as 0; with a UF they
    // show aliquota_credito_presumido and aliquota_retencao. A row with presumed credit 2 and
    // benefit rate 4 thus shows 2 when it has a UF and 4 when it has none.
    return QStringLiteral(
        "select tmp.* from(select g.id_grupo_icms_beneficio_fiscal , g.sequencial_item_grupo_icms , g.codigo_empresa , "
        "emp_grupo_icms.razao_social , g.beneficio_fiscal , b.descricao_beneficio_fiscal , g.uf , "
        "g.aliquota_credito_presumido , g.aliquota_retencao , "
        "decode(g.uf,null,nvl(g.aliquota_beneficio_fiscal,0),g.aliquota_credito_presumido)aliquota_credito_beneficio , "
        "decode(g.uf,null,nvl(g.reducao_beneficio_fiscal,0),g.aliquota_retencao)aliquota_retencao_beneficio , "
        "g.aliquota_custo_icms , g.decreto , nvl(zavro_ven.pkg_grupo_icms_beneficiofiscal.formula_beneficio("
        "g.beneficio_fiscal , g.uf ,'N' ),'Fórmula para Cálculo ainda não definida! Realize a parametrização no "
        "Cadastro de Fórmulas Benefício Fiscal')formula , g.codigo_ajuste , g.id_historico_icms , h.descricao "
        "historico_icms , g.observacao , g.gerar_titulo_pagar_retencao , g.empresa_local_retencao , e.razao_social "
        "nome_empresa , g.especie_retencao , es.codigo_especie , es.descricao nome_especie , g.fornecedor_retencao , "
        "f.razao_social nome_fornecedor , g.conta_contabil_retencao , cc.descricao nome_conta_contabil , cc.conta , "
        "g.objeto_custo_retencao , ob.descricao nome_obj_custo , g.codigo_ajuste_apuracao , g.aliquota_beneficio_fiscal "
        ", g.reducao_beneficio_fiscal , nvl(g.possui_resolucao_sefaz_33,0)possui_resolucao_sefaz_33 from "
        "zavro_ven.grupo_icms_beneficio_fiscal g inner join zavro_ven.v_beneficio_fiscal b on (g.beneficio_fiscal = "
        "b.codigo_beneficio_fiscal) left join zavro_fis.empresa emp_grupo_icms on (g.codigo_empresa = "
        "emp_grupo_icms.codigo_empresa) left join zavro_fis.empresa e on (g.empresa_local_retencao = e.codigo_empresa) "
        "left join zavro_mat.fornecedor f on (g.fornecedor_retencao = f.codigo_fornecedor) left join "
        "zavro_fis.conta_contabil cc on (g.conta_contabil_retencao = cc.codigo_conta_contabil) left join "
        "zavro_ger.objeto_custo ob on (g.objeto_custo_retencao = ob.codigo_objeto_custo) left join "
        "zavro_fin.especie_titulo es on (g.especie_retencao = es.sequencial_especie_titulo) left join "
        "zavro_fis.historico_icms h on (g.id_historico_icms = h.id_historico_icms) where g.sequencial_item_grupo_icms = "
        ":sequencial_item_grupo_icms )tmp order by tmp.codigo_empresa, tmp.uf");
}

db::UpdateSql benefitUpdates() {
    QStringList names;
    QStringList parameters;
    QStringList assignments;
    // Names and parameters are filled in the same pass, so the nth value in the insert belongs to
    // the nth column whatever the order of kColumns.
    for (const char* column : kColumns) {
        names << QLatin1String(column);
        parameters << QLatin1Char(':') + QLatin1String(column);
    }
    // Starts at 2 to leave out the key and the owning item, so a change cannot move a benefit to
    // another item. This relies on those two staying first in kColumns: 22 columns are inserted
    // and 20 are updated, each as in "UF = :UF".
    for (std::size_t i = 2; i < std::size(kColumns); ++i)
        assignments << QStringLiteral("%1 = :%1").arg(QLatin1String(kColumns[i]));
    db::UpdateSql updates;
    updates.insertSql = QStringList{QStringLiteral("insert into zavro_ven.grupo_icms_beneficio_fiscal (%1) values (%2)")
                                        .arg(names.join(QStringLiteral(", ")), parameters.join(QStringLiteral(", ")))};
    // The row is found by the key it had when it was read, through the old_ parameter; the same
    // holds for the deletion.
    updates.modifySql = QStringList{QStringLiteral("update zavro_ven.grupo_icms_beneficio_fiscal set %1 where "
                                                   "id_grupo_icms_beneficio_fiscal = :old_id_grupo_icms_beneficio_fiscal")
                                        .arg(assignments.join(QStringLiteral(", ")))};
    updates.deleteSql = QStringList{QStringLiteral(
        "delete zavro_ven.grupo_icms_beneficio_fiscal where id_grupo_icms_beneficio_fiscal = "
        ":old_id_grupo_icms_beneficio_fiscal")};
    return updates;
}

// Only the displayed text changes, not the values: a stored rate of 4 shows two decimals and a
// calculated one three. The calculated columns exist only in the result of benefitsStatement(), so
// the query must be that one.
void setBenefitDisplayFormats(db::Query& benefits) {
    for (const char* rate : {"ALIQUOTA_CREDITO_PRESUMIDO", "ALIQUOTA_RETENCAO", "ALIQUOTA_CUSTO_ICMS"})
        benefits.fieldByName(QLatin1String(rate)).displayFormat = QStringLiteral(",0.00");
    for (const char* rate : {"ALIQUOTA_CREDITO_BENEFICIO", "ALIQUOTA_RETENCAO_BENEFICIO"})
        benefits.fieldByName(QLatin1String(rate)).displayFormat = QStringLiteral(",0.000");
}

// Fills a benefit just inserted. The key is drawn from the sequence now and not at saving, so the
// row already has one to give to Fn_VerificaBeneficioFiscal(); a number drawn for an abandoned
// benefit is not used again.
void applyNewBenefitDefaults(db::Connection& database, db::Query& benefits, const db::Value& item) {
    const auto set = [&benefits](const char* column, const db::Value& value) {
        benefits.fieldByName(QLatin1String(column)).setValue(value);
    };
    set("ID_GRUPO_ICMS_BENEFICIO_FISCAL",
        session::ProximoValorSequencia(database, QStringLiteral("ZAVRO_VEN.SQ_GRUPO_ICMS_BENEFICIO_FISCAL")));
    set("SEQUENCIAL_ITEM_GRUPO_ICMS", item);
    set("BENEFICIO_FISCAL", QStringLiteral("CP"));
    // These start at 0 rather than null. ALIQUOTA_BENEFICIO_FISCAL and REDUCAO_BENEFICIO_FISCAL
    // are not set here; benefitsStatement() turns their nulls into 0 where it shows them.
    for (const char* zero : {"ALIQUOTA_CREDITO_PRESUMIDO", "ALIQUOTA_RETENCAO", "GERAR_TITULO_PAGAR_RETENCAO",
                             "ALIQUOTA_CUSTO_ICMS", "POSSUI_RESOLUCAO_SEFAZ_33"})
        set(zero, 0);
}

// Tells whether the item already has another such benefit. If an item holds "CP" for company 1 and
// UF RJ, a second "CP" for company 1 and SP gives false, and one for company 1 and RJ gives true.
// For any other code a second row on the same item is enough, whatever its company and UF. Only
// rows already in the database are counted, not those waiting in a cache.
bool Fn_VerificaBeneficioFiscal(db::Connection& database, const QString& P_BeneficioFiscal, const QString& p_uf,
                                const db::Value& P_CodigoEmpresa, const db::Value& P_IdGrupoIcmsBeneficioFiscal,
                                const db::Value& P_SequencialItemGrupoIcms) {
    const bool presumedCredit = P_BeneficioFiscal == QLatin1String("CP");
    db::Query count(&database);
    count.sql = QStringList{QStringLiteral("select count(id_grupo_icms_beneficio_fiscal) qtde "),
                            QStringLiteral(" from zavro_ven.grupo_icms_beneficio_fiscal "),
                            QStringLiteral("where beneficio_fiscal = :beneficio_fiscal ")};
    if (presumedCredit)
        count.sql << QStringLiteral("  and uf = :uf ") << QStringLiteral("   and codigo_empresa = :codigo_empresa ");
    // The benefit's own row is left out, so saving it again does not make it its own duplicate.
    // The key must not be null: in SQL a comparison with null matches no row, and the count would
    // be 0.
    count.sql << QStringLiteral("  and id_grupo_icms_beneficio_fiscal <> :id_grupo_icms_beneficio_fiscal ")
              << QStringLiteral("  and sequencial_item_grupo_icms = :sequencial_item_grupo_icms ");
    count.params.set(QStringLiteral("beneficio_fiscal"), P_BeneficioFiscal);
    // The statement names these two parameters only for "CP", so they are set under the same
    // condition.
    if (presumedCredit) {
        count.params.set(QStringLiteral("uf"), p_uf);
        count.params.set(QStringLiteral("codigo_empresa"), P_CodigoEmpresa);
    }
    count.params.set(QStringLiteral("id_grupo_icms_beneficio_fiscal"), P_IdGrupoIcmsBeneficioFiscal);
    count.params.set(QStringLiteral("sequencial_item_grupo_icms"), P_SequencialItemGrupoIcms);
    count.open();
    // A count without grouping returns exactly one row, even when nothing matches, so the field
    // can be read without testing for an empty result.
    return count.field(0).asFloat() > 0;
}

namespace {

QString quoted(const QString& value) {
    return QLatin1Char('"') + value + QLatin1Char('"');
}

// The common beginning of both messages. It ends right after the closing quote, so what is
// appended has to bring its own leading space. The names are joined on and not passed through
// arg(), so a percent sign in one stays plain text.
QString alreadyHas(const QString& itemName, const QString& benefit) {
    return QStringLiteral("Atenção! Para o Grupo Icms ") + quoted(itemName) +
           QStringLiteral(", já existe Benefício Fiscal do ") + quoted(benefit);
}

}  // namespace

QString duplicateBenefitMessage(const QString& itemName, const QString& benefit) {
    return alreadyHas(itemName, benefit) + QStringLiteral(" cadastado.");
}

// The counterpart for a benefit checked by company and UF, naming both; the shorter overload suits
// the benefits that are checked by item alone.
QString duplicateBenefitMessage(const QString& itemName, const QString& benefit, const QString& company,
                                const QString& uf) {
    return alreadyHas(itemName, benefit) + QStringLiteral(" cadastado para Empresa ") + quoted(company) +
           QStringLiteral(" e UF ") + quoted(uf) + QLatin1Char('.');
}

}  // namespace zavro::icms_groups
