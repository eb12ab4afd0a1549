#include "parameters_copy.h"

#include "parameters_statements.h"

#include <db/connection.h>
#include <db/database_error.h>
#include <db/query.h>
#include <session/change_history.h>
#include <session/helpers.h>

namespace zavro::purchase_parameters {

const std::vector<ChildTable>& childTables() {
    static const std::vector<ChildTable> tables{
        {"ZAVRO_PEC.PARAMETROS_NATUREZA_OPERACAO", "ID_PARAMETROS_NAT_OPERACAO", "ZAVRO_PEC.SQ_PARAMETROS_NAT_OPERACAO",
         "SEQUENCIAL_CATEGORIA_ENTRADA, NATUREZA_DENTRO_ESTADO, NATUREZA_FORA_ESTADO, GERA_FINANCEIRO",
         "SEQUENCIAL_CATEGORIA_ENTRADA",
         {QStringLiteral("Naturezas da Operação por Categoria"), QStringLiteral("Naturalezas de la Operación por Categoría"),
          QStringLiteral("Natures of Operation by Category")}},
        {"ZAVRO_PEC.PARAMETROS_FUNDEINFRA", "ID_PARAMETROS_FUNDEINFRA", "ZAVRO_PEC.SQ_PARAMETROS_FUNDEINFRA",
         "CATEGORIA_ENTRADA_ISENTA, CODIGO_FORNECEDOR_ISENTO", "CATEGORIA_ENTRADA_ISENTA, CODIGO_FORNECEDOR_ISENTO",
         {QStringLiteral("Isenções Fundeinfra"), QStringLiteral("Exenciones Fundeinfra"), QStringLiteral("Fundeinfra Exemptions")}},
        {"ZAVRO_PEC.PARAMETROS_TFSA", "ID_PARAMETROS_TFSA", "ZAVRO_PEC.SQ_PARAMETROS_TFSA", "ID_ESPECIE_GADO, ALIQUOTA, TIPO",
         "ID_ESPECIE_GADO, TIPO",
         {QStringLiteral("Alíquotas TFSA"), QStringLiteral("Alícuotas TFSA"), QStringLiteral("TFSA Rates")}},
        {"ZAVRO_PEC.PARAMETROS_FUNDESA", "ID_PARAMETROS_FUNDESA", "ZAVRO_PEC.SQ_PARAMETROS_FUNDESA",
         "ID_GRUPO_ESPECIE, VALOR_INDICE", "ID_GRUPO_ESPECIE",
         {QStringLiteral("Valores Fundesa"), QStringLiteral("Valores Fundesa"), QStringLiteral("Fundesa Values")}},
        {"ZAVRO_PEC.TARA_GRUPO_ESPECIE", "ID_TARA_GRUPO_ESPECIE", "ZAVRO_PEC.SQ_TARA_GRUPO_ESPECIE",
         "ID_GRUPO_ESPECIE, TARA", "ID_GRUPO_ESPECIE",
         {QStringLiteral("Tara por Grupo Espécie"), QStringLiteral("Tara por Grupo Especie"),
          QStringLiteral("Tare by Species Group")}},
        {"ZAVRO_PEC.PARAMETROS_PERMITE_ALT_PESAGEM", "ID_PARAM_PERMITE_ALT_PESAGEM",
         "ZAVRO_PEC.SQ_PARAM_PERMITE_ALT_PESAGEM", "USUARIO", "USUARIO",
         {QStringLiteral("Usuários Autorizados a Alterar a Pesagem"),
          QStringLiteral("Usuarios Autorizados a Modificar el Pesaje"), QStringLiteral("Users Allowed to Change Weighings")}},
    };
    return tables;
}

const QStringList& companySpecificColumns() {
    static const QStringList columns{
        QStringLiteral("EMPENHO_FUNRURAL"),          QStringLiteral("EMPENHO_TRANSFERENCIA"),
        QStringLiteral("EMPENHO_ADIANTAMENTO"),      QStringLiteral("EMPENHO_ADIANTAMENTO_ICMS"),
        QStringLiteral("OBJETO_CUSTO_FATURAMENTO"),  QStringLiteral("OBJETO_CUSTO_ADIANTAMENTO"),
        QStringLiteral("ID_HISTORICO"),              QStringLiteral("CODIGO_ALMOXARIFADO_PADRAO"),
        QStringLiteral("ID_LAYOUT_ETQ_ABATE"),       QStringLiteral("ID_LAYOUT_ETQ_IDENTIFICA_ABATE"),
        QStringLiteral("LAYOUT_ETIQUETA_CLASSIFICACAO"), QStringLiteral("LOCAL_RECEBIMENTO_ANIMAIS"),
        QStringLiteral("BALANCA"),                   QStringLiteral("SERIE")};
    return columns;
}

void copyParametersInto(db::Query& record, db::Connection& database, int source, int company) {
    const auto stored = storedParameters(database, source);
    if (stored->isEmpty())
        throw db::DatabaseError(db::DatabaseError::Category::Other,
                                QStringLiteral("A empresa %1 não tem parâmetros.").arg(source));
    QStringList kept{QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("RAZAO_SOCIAL")};
    for (const QString& column : companySpecificColumns())
        kept << column << descriptionColumnsOf(column);
    for (int i = 0; i < record.fieldCount(); ++i) {
        db::Field& field = record.field(i);
        if (kept.contains(field.fieldName(), Qt::CaseInsensitive))
            field.clear();
        else if (const db::Field* from = stored->findField(field.fieldName()))
            field.setValue(from->value());
    }
    const auto name = db::openQuery(
        database, {QStringLiteral("SELECT RAZAO_SOCIAL FROM ZAVRO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :empresa")},
        {{QStringLiteral("empresa"), company}});
    record.fieldByName(QStringLiteral("CODIGO_EMPRESA")).setValue(company);
    if (!name->isEmpty())
        record.fieldByName(QStringLiteral("RAZAO_SOCIAL")).setValue(name->field(0).value());
}

namespace {

// Copies the source's rows of a list to the company, each with a key of its
// own, and returns what their inserts record; nothing when the company has rows already.
std::vector<session::ColumnChange> copyList(db::Connection& database, const ChildTable& list, int source, int company) {
    const QString table = QLatin1String(list.table);
    const QString key = QLatin1String(list.key);
    const db::Parameters companies{{QStringLiteral("empresa"), company}, {QStringLiteral("origem"), source}};
    if (!db::openQuery(database, {QStringLiteral("SELECT 1 FROM %1 WHERE CODIGO_EMPRESA = :empresa").arg(table)}, companies)
             ->isEmpty())
        return {};
    const QStringList columns = QString::fromLatin1(list.columns).split(QStringLiteral(", "));
    const auto rows = db::openQuery(
        database,
        {QStringLiteral("SELECT %1 FROM %2 WHERE CODIGO_EMPRESA = :origem ORDER BY %3").arg(list.columns, table, key)},
        companies);
    QStringList named{key, QStringLiteral("CODIGO_EMPRESA")};
    named << columns;
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (:%3)")
                               .arg(table, named.join(QStringLiteral(", ")), named.join(QStringLiteral(", :")));
    std::vector<session::ColumnChange> changes;
    for (rows->first(); !rows->eof(); rows->next()) {
        const db::Value id = session::ProximoValorSequencia(database, QLatin1String(list.sequence));
        db::Parameters row{{key, id}, {QStringLiteral("CODIGO_EMPRESA"), company}};
        for (int i = 0; i < columns.size(); ++i)
            row.set(columns[i], rows->field(i).value());
        database.execute(insert, row);
        const std::vector<session::ColumnChange> inserted = session::insertedColumns(
            {.company = company, .table = table, .key = key + u'=' + session::historyText(id).toString()}, row);
        changes.insert(changes.end(), inserted.begin(), inserted.end());
    }
    return changes;
}

}  // namespace

void completeCopy(db::Connection& database, db::Query& record, int source) {
    const int company = record.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger();
    // The Funrural texts are written by the save itself.
    const QStringList writtenBySave{QStringLiteral("OBSERVACAO_FUNRURAL_FOLHA"), QStringLiteral("OBSERVACAO_FUNRURAL_RECEITA")};
    QStringList assignments;
    db::Parameters settings;
    for (const QString& column : columnsNotInserted()) {
        if (writtenBySave.contains(column))
            continue;
        assignments << QStringLiteral("%1 = :%1").arg(column);
        settings.set(column, record.fieldByName(column).value());
    }
    // The record was inserted by this save: these settings are part of its insert.
    std::vector<session::ColumnChange> changes = session::insertedColumns(
        {.company = company, .table = QStringLiteral("ZAVRO_PEC.PARAMETROS"), .key = QStringLiteral("CODIGO_EMPRESA=%1").arg(company)}, settings);
    settings.set(QStringLiteral("empresa"), company);
    database.execute(QStringLiteral("UPDATE ZAVRO_PEC.PARAMETROS SET %1 WHERE CODIGO_EMPRESA = :empresa")
                         .arg(assignments.join(QStringLiteral(", "))),
                     settings);
    const std::vector<ChildTable>& tables = childTables();
    // A user is listed for one company only: the last list stays behind.
    for (auto list = tables.begin(); list + 1 != tables.end(); ++list) {
        const std::vector<session::ColumnChange> copied = copyList(database, *list, source, company);
        changes.insert(changes.end(), copied.begin(), copied.end());
    }
    session::writeHistory(database, changes);
}

}  // namespace zavro::purchase_parameters
