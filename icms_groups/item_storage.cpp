/*
 * Builds the SQL that reads, inserts, updates and deletes the items of an ICMS group, and gives a
 * new item its starting values. One column table feeds both the insert and the update, so their
 * columns and parameters stay in step, while the delete and the reading statement are fixed text.
 * The number formats and the zero defaults are tables of field names as well, applied to the items
 * query by name. A new item receives its key, group and defaults as field values in the query, and
 * the generated insert takes its parameters under the same names.
 */
#include "item_storage.h"

#include <session/helpers.h>

#include <db/query.h>

namespace zavro::icms_groups {

namespace {

// How a column's parameter is written: as it stands, or through an expression
// that replaces an empty value ("%1" stands for the parameter).
struct StoredColumn {
    // Serves twice: as the column name in the statement and, after a colon, as the parameter name.
    const char* name;
    // Null means the bare parameter. The two expressions are separate because some columns replace
    // an empty value in one statement only: REDUCAO_ST_ANTECIPADO does so in the insert,
    // MOTREDADREM in the update.
    const char* onInsert = nullptr;
    const char* onModify = nullptr;
};

// A destination typed as " de " is stored as "DE", the spelling usaDifal compares DESTINO with.
constexpr const char* kUpperTrimmed = "UPPER(TRIM(%1))";
// The replacement runs in the database, so an empty field is stored as 0 without the form having
// to fill it in.
constexpr const char* kZeroWhenNull = "NVL(%1, 0)";

// Every column of ZAVRO_VEN.ITEM_GRUPO_ICMS, in the table's order.
const StoredColumn kColumns[] = {
    {"SEQUENCIAL_ITEM_GRUPO_ICMS"},
    {"DESTINO", kUpperTrimmed, kUpperTrimmed},
    {"SEQUENCIAL_GRUPO_ICMS"},
    {"CODIGO_NATUREZA_OPERACAO"},
    {"SEQUENCIAL_CATEGORIA_PEDIDO"},
    {"CODIGO_SITUACAO_TRIBUTARIA"},
    {"ALIQUOTA"},
    {"REDUCAO"},
    {"OBSERVACAO"},
    {"GERA_COMISSAO"},
    {"GERA_CONTAS_RECEBER"},
    {"GERA_SAIDA_ESTOQUE"},
    {"MARGEM_LUCRO", kZeroWhenNull, kZeroWhenNull},
    {"REDUCAO_SUBSTITUICAO", kZeroWhenNull, kZeroWhenNull},
    {"ICMS_INTERNO", kZeroWhenNull, kZeroWhenNull},
    {"ANULACAO_PROPORCIONAL", kZeroWhenNull, kZeroWhenNull},
    {"REGIME_RICMS_DECRETO_49113"},
    {"DESCONTO_SUFRAMA"},
    {"EMPRESA_LOCAL_RETENCAO"},
    {"ESPECIE_RETENCAO"},
    {"GERAR_TITULO_PAGAR_RETENCAO"},
    {"FORNECEDOR_RETENCAO"},
    {"OBJETO_CUSTO_RETENCAO"},
    {"ALIQUOTA_CREDITO_PRESUMIDO"},
    {"ALIQUOTA_RETENCAO"},
    {"CONTA_CONTABIL_RETENCAO"},
    {"IVA"},
    {"ICMS_INTERNO_DESTINO"},
    {"ICMS_OPERACAO"},
    {"GERAR_TITULO_PAGAR_ICMSST_ANT"},
    {"DESCONTA_ICMS_ISENTO"},
    {"ALIQUOTA_DESCONTO_ICMS_ISENTO"},
    {"AGREGAR_IPI_ICMS"},
    {"REDUCAO_ST_ANTECIPADO", kZeroWhenNull},
    {"IVA_INCISO"},
    {"ALIQUOTA_CREDITO_PRESUMIDO_MT"},
    {"ALIQUOTA_INTERNA_DEST_DIFAL"},
    {"ALIQ_INT_REDUCAO_DEST_DIFAL"},
    {"TIPO_FUNDO_POBREZA_DIFAL"},
    {"ALIQUOTA_FUNDO_POBREZA_DIFAL"},
    {"ALIQUOTA_CONSUMIDOR_FINAL"},
    {"REDUCAO_CONSUMIDOR_FINAL"},
    {"OBSERVACAO_CONSUMIDOR_FINAL"},
    {"ALIQUOTA_DESONERACAO_BENEFICIO"},
    {"ALIQUOTA_FUNDERSUL"},
    {"GERAR_TITULO_PAGAR_FUNDERSUL"},
    {"EMPRESA_LOCAL_FUNDERSUL"},
    {"ESPECIE_FUNDERSUL"},
    {"FORNECEDOR_FUNDERSUL"},
    {"CONTA_CONTABIL_FUNDERSUL"},
    {"OBJETO_CUSTO_FUNDERSUL"},
    {"CALCULA_ICMSST_RETIDO_ANT", kZeroWhenNull, kZeroWhenNull},
    {"POSSUI_EXCEC_SIMPLES_NACIONAL", kZeroWhenNull, kZeroWhenNull},
    {"CST_SIMPLES_NACIONAL"},
    {"ALIQUOTA_SIMPLES_NACIONAL"},
    {"REDUCAO_SIMPLES_NACIONAL"},
    {"OBSERVACAO_SIMPLES_NACIONAL"},
    {"CST_CONSUMIDOR_FINAL"},
    {"RETENCAO_SIMPLES_NACIONAL"},
    {"PRESUMIDO_SIMPLES_NACIONAL"},
    {"MARGEM_LUCRO_SSN"},
    {"REDUCAO_SUBSTITUICAO_SSN"},
    {"ANULACAO_PROPORCIONAL_SSN"},
    {"ICMS_INTERNO_SSN"},
    {"CALCULA_ICMSST_RETIDO_SSN", kZeroWhenNull},
    {"MARGEM_LUCRO_SSC"},
    {"REDUCAO_SUBSTITUICAO_SSC"},
    {"ANULACAO_PROPORCIONAL_SSC"},
    {"ICMS_INTERNO_SSC"},
    {"CALCULA_ICMSST_RETIDO_SSC", kZeroWhenNull},
    {"ICMS_DIFERIDO"},
    {"ICMS_DIFERIDO_SIMPLES_NACIONAL"},
    {"ICMS_DIFERIDO_CONSUMIDOR_FINAL"},
    {"TIPO_DOCUMENTO_ICMSST_ANTEC"},
    {"CODIGO_DAE"},
    {"OPERACAO_ST_DIEF"},
    {"OPERACAO_ST_DIEF_SEM"},
    {"POSSUI_EXCECAO_BASE_PIS_COFINS"},
    {"DEDUZ_ICMS_BASE_PIS"},
    {"DEDUZ_ICMS_BASE_COFINS"},
    {"DEDUZ_FECP_BASE_PIS"},
    {"DEDUZ_FECP_BASE_COFINS"},
    {"FORMA_DIFAL_NAO_CONTRIBUINTE", nullptr, "NVL(%1, 'U')"},
    {"FORMA_DIFAL_CONSUMIDOR_FINAL", nullptr, "NVL(%1, 'N')"},
    {"ALIQUOTA_FUNDEINFRA"},
    {"NAO_UTILIZAR_PAUTA_ICMS", kZeroWhenNull, kZeroWhenNull},
    {"NAO_UTILIZAR_PAUTA_ICMS_ST", kZeroWhenNull, kZeroWhenNull},
    {"MOTREDADREM", nullptr, "NVL(%1, 9)"},
    {"ADREMICMSRETEN"},
    {"ADREMICMSRET"},
    {"ALIQUOTA_DESTINO"},
};

// Puts the parameter in the place of the expression's %1: MARGEM_LUCRO with kZeroWhenNull gives
// "NVL(:MARGEM_LUCRO, 0)", while ALIQUOTA, which has no expression, gives ":ALIQUOTA".
QString valueOf(const StoredColumn& column, const char* expression) {
    const QString parameter = QLatin1Char(':') + QLatin1String(column.name);
    return expression ? QString::fromLatin1(expression).arg(parameter) : parameter;
}

// The last line of a list of columns ends without a comma.
QString listed(const QString& line, bool last) { return last ? line : line + QLatin1Char(','); }

// Fills names and values in one pass over kColumns, so entries at the same position belong to the
// same column, as an insert requires. A new table column needs just one row in kColumns to reach
// both this statement and the update.
QStringList insertStatement() {
    QStringList names;
    QStringList values;
    const auto count = std::size(kColumns);
    for (std::size_t i = 0; i < count; ++i) {
        const bool last = i + 1 == count;
        names << listed(QStringLiteral("  ") + QLatin1String(kColumns[i].name), last);
        values << listed(QStringLiteral("  ") + valueOf(kColumns[i], kColumns[i].onInsert), last);
    }
    // The pieces are lines of a single statement, not separate statements: the names stand between
    // the first two fixed parts, the values between the last two.
    return QStringList{QStringLiteral("insert into Zavro_Ven.Item_Grupo_Icms (")}
           << names << QStringLiteral(") values (") << values << QStringLiteral(")");
}

// Gives lines such as "  MARGEM_LUCRO = NVL(:MARGEM_LUCRO, 0),", with the expression taken from
// onModify.
QStringList modifyStatement() {
    QStringList lines{QStringLiteral("update Zavro_Ven.Item_Grupo_Icms set")};
    const auto count = std::size(kColumns);
    // Starts at 1 to leave out SEQUENCIAL_ITEM_GRUPO_ICMS, which identifies the row and is not
    // changed. The key therefore has to stay the first row of kColumns: a column placed before it
    // would be left out of the update.
    for (std::size_t i = 1; i < count; ++i)
        lines << listed(QStringLiteral("  %1 = %2").arg(QLatin1String(kColumns[i].name),
                                                       valueOf(kColumns[i], kColumns[i].onModify)),
                        i + 1 == count);
    return lines << QStringLiteral("where SEQUENCIAL_ITEM_GRUPO_ICMS = :OLD_SEQUENCIAL_ITEM_GRUPO_ICMS");
}

// Groups the fields by pattern. A field belongs in one row only: setItemDisplayFormats goes
// through the rows in order, so the later pattern would win for a field listed twice.
const struct {
    const char* format;
    std::initializer_list<const char*> fields;
} kDisplayFormats[] = {
    {",0.00########", {"ALIQUOTA", "ADREMICMSRET", "ALIQUOTA_DESTINO"}},
    {",0.0000",
     {"REDUCAO", "REDUCAO_SUBSTITUICAO", "REDUCAO_ST_ANTECIPADO", "ICMS_DIFERIDO", "ICMS_DIFERIDO_SIMPLES_NACIONAL",
      "ICMS_DIFERIDO_CONSUMIDOR_FINAL", "ALIQUOTA_FUNDEINFRA"}},
    {",0.000", {"ANULACAO_PROPORCIONAL"}},
    {",0.00",
     {"MARGEM_LUCRO",
      "ICMS_INTERNO",
      "DESCONTO_SUFRAMA",
      "IVA",
      "ICMS_INTERNO_DESTINO",
      "ICMS_OPERACAO",
      "ALIQUOTA_DESCONTO_ICMS_ISENTO",
      "ALIQUOTA_CREDITO_PRESUMIDO_MT",
      "ALIQUOTA_INTERNA_DEST_DIFAL",
      "ALIQ_INT_REDUCAO_DEST_DIFAL",
      "ALIQUOTA_FUNDO_POBREZA_DIFAL",
      "ALIQUOTA_CONSUMIDOR_FINAL",
      "REDUCAO_CONSUMIDOR_FINAL",
      "ALIQUOTA_DESONERACAO_BENEFICIO",
      "ALIQUOTA_SIMPLES_NACIONAL",
      "REDUCAO_SIMPLES_NACIONAL",
      "RETENCAO_SIMPLES_NACIONAL",
      "PRESUMIDO_SIMPLES_NACIONAL",
      "MARGEM_LUCRO_SSN",
      "REDUCAO_SUBSTITUICAO_SSN",
      "ANULACAO_PROPORCIONAL_SSN",
      "ICMS_INTERNO_SSN",
      "MARGEM_LUCRO_SSC",
      "REDUCAO_SUBSTITUICAO_SSC",
      "ANULACAO_PROPORCIONAL_SSC",
      "ICMS_INTERNO_SSC"}},
};

// The columns a new item starts at zero.
const char* const kZeroDefaults[] = {
    "REDUCAO",
    "REDUCAO_ST_ANTECIPADO",
    "GERA_COMISSAO",
    "GERA_CONTAS_RECEBER",
    "GERA_SAIDA_ESTOQUE",
    "REGIME_RICMS_DECRETO_49113",
    "DESCONTO_SUFRAMA",
    "ALIQUOTA_RETENCAO",
    "GERAR_TITULO_PAGAR_RETENCAO",
    "IVA",
    "ICMS_INTERNO_DESTINO",
    "ICMS_OPERACAO",
    "GERAR_TITULO_PAGAR_ICMSST_ANT",
    "DESCONTA_ICMS_ISENTO",
    "ALIQUOTA_DESCONTO_ICMS_ISENTO",
    "AGREGAR_IPI_ICMS",
    "ALIQUOTA_CREDITO_PRESUMIDO_MT",
    "ALIQUOTA_INTERNA_DEST_DIFAL",
    "ALIQ_INT_REDUCAO_DEST_DIFAL",
    "ALIQUOTA_FUNDO_POBREZA_DIFAL",
    "ALIQUOTA_DESONERACAO_BENEFICIO",
    "ALIQUOTA_FUNDERSUL",
    "GERAR_TITULO_PAGAR_FUNDERSUL",
    "CALCULA_ICMSST_RETIDO_ANT",
    "POSSUI_EXCEC_SIMPLES_NACIONAL",
    "RETENCAO_SIMPLES_NACIONAL",
    "PRESUMIDO_SIMPLES_NACIONAL",
    "MARGEM_LUCRO_SSN",
    "REDUCAO_SUBSTITUICAO_SSN",
    "ANULACAO_PROPORCIONAL_SSN",
    "ICMS_INTERNO_SSN",
    "CALCULA_ICMSST_RETIDO_SSN",
    "MARGEM_LUCRO_SSC",
    "REDUCAO_SUBSTITUICAO_SSC",
    "ANULACAO_PROPORCIONAL_SSC",
    "ICMS_INTERNO_SSC",
    "CALCULA_ICMSST_RETIDO_SSC",
    "ICMS_DIFERIDO",
    "ICMS_DIFERIDO_SIMPLES_NACIONAL",
    "ICMS_DIFERIDO_CONSUMIDOR_FINAL",
    "POSSUI_EXCECAO_BASE_PIS_COFINS",
    "DEDUZ_ICMS_BASE_PIS",
    "DEDUZ_ICMS_BASE_COFINS",
    "DEDUZ_FECP_BASE_PIS",
    "DEDUZ_FECP_BASE_COFINS",
    "ALIQUOTA_FUNDEINFRA",
    "ADREMICMSRET",
    "ALIQUOTA_DESTINO",
    "NAO_UTILIZAR_PAUTA_ICMS",
    "NAO_UTILIZAR_PAUTA_ICMS_ST",
};

}  // namespace

// Reads from a view, which also supplies NOME for the sorting, a column that kColumns does not
// have. Writing goes to the table itself, through itemUpdates.
QStringList itemsStatement() {
    return {QStringLiteral("select * from( Select /*PRG# 4433*/ * from Zavro_Ven.V_Item_Grupo_Icms where "
                           "sequencial_grupo_icms = :sequencial_grupo_icms order by destino, "
                           "SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, NOME )")};
}

// The insert and the update are generated from kColumns; the delete needs no column but the key,
// so it is written out.
db::UpdateSql itemUpdates() {
    db::UpdateSql updates;
    updates.insertSql = insertStatement();
    updates.modifySql = modifyStatement();
    updates.deleteSql = QStringList{QStringLiteral(
        "delete from Zavro_Ven.Item_Grupo_Icms where SEQUENCIAL_ITEM_GRUPO_ICMS = :OLD_SEQUENCIAL_ITEM_GRUPO_ICMS")};
    return updates;
}

// Each field is looked up by name and keeps its own format, so the query must already have its
// fields, including every one named in kDisplayFormats.
void setItemDisplayFormats(db::Query& items) {
    for (const auto& format : kDisplayFormats)
        for (const char* field : format.fields)
            items.fieldByName(QLatin1String(field)).displayFormat = QLatin1String(format.format);
}

// MARGEM_LUCRO, REDUCAO_SUBSTITUICAO, ICMS_INTERNO and ANULACAO_PROPORCIONAL get no value here:
// they start empty, and the insert stores 0 if they stay so.
std::vector<std::pair<QString, db::Value>> newItemDefaults() {
    // "U", "N" and 9 are also what modifyStatement stores when FORMA_DIFAL_NAO_CONTRIBUINTE,
    // FORMA_DIFAL_CONSUMIDOR_FINAL or MOTREDADREM is empty. The insert has no such expression for
    // these three, so a new item depends on the values given here. Change both places together.
    std::vector<std::pair<QString, db::Value>> defaults{
        {QStringLiteral("TIPO_FUNDO_POBREZA_DIFAL"), QStringLiteral("G")},
        {QStringLiteral("TIPO_DOCUMENTO_ICMSST_ANTEC"), QStringLiteral("G")},
        {QStringLiteral("FORMA_DIFAL_NAO_CONTRIBUINTE"), QStringLiteral("U")},
        {QStringLiteral("FORMA_DIFAL_CONSUMIDOR_FINAL"), QStringLiteral("N")},
        {QStringLiteral("MOTREDADREM"), 9},
    };
    // No column of kZeroDefaults is also in the list above, so none is set twice.
    for (const char* column : kZeroDefaults)
        defaults.emplace_back(QLatin1String(column), 0);
    return defaults;
}

// The query must already stand on the new row, since the values go straight into its current
// fields. The key is drawn here because the insert takes it as a parameter. A number drawn for an
// item that is then dropped does not go back to the sequence.
void applyNewItemDefaults(db::Connection& database, db::Query& items, int groupKey) {
    const auto set = [&items](const QString& field, const db::Value& value) {
        items.fieldByName(field).setValue(value);
    };
    set(QStringLiteral("SEQUENCIAL_ITEM_GRUPO_ICMS"),
        session::ProximoValorSequencia(database, QStringLiteral("zavro_ven.sq_item_grupo_icms")));
    set(QStringLiteral("SEQUENCIAL_GRUPO_ICMS"), groupKey);
    // The defaults hold neither the key nor the group, so this loop leaves the two values set
    // above as they are.
    for (const auto& [field, value] : newItemDefaults())
        set(field, value);
}

}  // namespace zavro::icms_groups
