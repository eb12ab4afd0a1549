#include "helpers.h"

#include <db/connection.h>
#include <db/database_error.h>
#include <db/query.h>
#include <db/record_changes.h>
#include <ui/control_colours.h>
#include <ui/control_locking.h>
#include <ui/data_controls.h>
#include <ui/dialogs.h>

namespace zavro::session {

namespace {

db::Value firstValue(db::Query& query, const QString& column) {
    if (query.isEmpty())
        return {};
    return column.isEmpty() ? query.field(0).value() : query.fieldByName(column).value();
}

const QString kMarker = QStringLiteral("*BDE*");

}  // namespace

db::Value BuscaCampo(db::Connection& database, const QString& table, const QString& column, const QString& keyColumn,
                     const QString& condition, const db::Value& key) {
    QStringList lines{QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :1").arg(column, table, keyColumn)};
    if (!condition.isEmpty())
        lines << QStringLiteral("AND (%1)").arg(condition);
    const auto query =
        db::openQuery(database, lines, {{QStringLiteral("1"), db::Value(key.isNull() ? QString() : key.toString())}});
    return firstValue(*query, QString());
}

db::Value ValorConfiguracao(db::Connection& database, const QString& column) {
    const auto query = db::openQuery(database, {QStringLiteral("SELECT %1 FROM ZAVRO.CONFIG_ZAVRO").arg(column)});
    return firstValue(*query, column);
}

int ValorConfiguracaoInteiro(db::Connection& database, const QString& column) {
    const db::Value value = ValorConfiguracao(database, column);
    return value.isNull() ? 0 : static_cast<int>(value.toDouble());
}

int EmpresaSessao(db::Connection& database) {
    const auto query =
        db::openQuery(database, {QStringLiteral("select ZAVRO.PKG_ZAVRO.Get_Empresa EMPRESA from dual")});
    return query->fieldByName(QStringLiteral("EMPRESA")).asInteger();
}

QString NomeEmpresa(db::Connection& database, double company) {
    if (company <= 0)
        return QStringLiteral("<Todas>");
    const auto query = db::openQuery(
        database, {QStringLiteral("select RAZAO_SOCIAL NOME from ZAVRO_FIS.EMPRESA WHERE Codigo_Empresa=:empresa")},
        {{QStringLiteral("empresa"), company}});
    return firstValue(*query, QStringLiteral("NOME")).toString().toUpper();
}

QString RamoAtividadeEmpresa(db::Connection& database, double company) {
    const auto query = db::openQuery(
        database,
        {QStringLiteral("SELECT RAMO_ATIVIDADE FROM ZAVRO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA")},
        {{QStringLiteral("CODIGO_EMPRESA"), company}});
    return query->isEmpty() ? QString() : query->fieldByName(QStringLiteral("RAMO_ATIVIDADE")).asString();
}

QImage LogotipoEmpresa(db::Connection& database) {
    try {
        const auto query =
            db::openQuery(database, {QStringLiteral("SELECT LOGOTIPO FROM ZAVRO_FIS.EMPRESA WHERE CODIGO_EMPRESA = "
                                                    "ZAVRO.PKG_ZAVRO.GET_EMPRESA")});
        const db::Value logo = firstValue(*query, QStringLiteral("LOGOTIPO"));
        return logo.isNull() ? QImage() : QImage::fromData(logo.toBlob());
    } catch (const std::exception&) {
        return {};
    }
}

QString UsuarioBanco(db::Connection& database) {
    const auto query = db::openQuery(database, {QStringLiteral("select user \"USER\" from dual")});
    return query->fieldByName(QStringLiteral("USER")).asString();
}

QDateTime DataHoraServidor(db::Connection& database) {
    const auto query = db::openQuery(database, {QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL")});
    return query->field(0).asDateTime();
}

double ProximoValorSequencia(db::Connection& database, const QString& sequence) {
    const QString name = sequence.trimmed();
    try {
        const auto query =
            db::openQuery(database, {QStringLiteral("SELECT %1.NEXTVAL SEQUENCIAL FROM DUAL").arg(name)});
        return query->fieldByName(QStringLiteral("SEQUENCIAL")).asFloat();
    } catch (const std::exception&) {
        throw db::DatabaseError(db::DatabaseError::Category::Other, QStringLiteral("Sequence %1 não existe!").arg(name));
    }
}

bool PossuiRole(db::Connection& database, const QString& role) {
    const auto query = db::openQuery(
        database,
        {QStringLiteral("SELECT name USERNAME, user# USER_ID"), QStringLiteral("FROM sys.user$"),
         QStringLiteral("WHERE exists (select *"), QStringLiteral("from sys.sysauth$ privs, sys.user$ role"),
         QStringLiteral("where privs.grantee# = user$.user# and privs.privilege# = role.user#"),
         QStringLiteral("and role.name = :ROLE)"), QStringLiteral("AND name = USER")},
        {{QStringLiteral("ROLE"), role}});
    return !query->isEmpty();
}

QString CategoriaPedidoInvalida(db::Connection& database, double sequencial, ui::DialogIcon* icon) {
    if (sequencial == 0)
        return {};
    const auto query = db::openQuery(database,
                                     {QStringLiteral("Select Ativa from zavro_ven.categoria_pedido where "
                                                     "sequencial_categoria_pedido = :sequencial_categoria_pedido")},
                                     {{QStringLiteral("sequencial_categoria_pedido"), sequencial}});
    const bool missing = query->isEmpty();
    if (!missing && query->fieldByName(QStringLiteral("ATIVA")).asFloat() != 0)
        return {};
    if (icon != nullptr)
        *icon = missing ? ui::DialogIcon::Warning : ui::DialogIcon::Error;
    return missing ? QStringLiteral("Categoria não cadastrada!") : QStringLiteral("Atenção! Esta categoria está desativada!");
}

bool ValidaCategoriaPedido(db::Connection& database, double sequencial) {
    ui::DialogIcon icon = ui::DialogIcon::Warning;
    const QString problem = CategoriaPedidoInvalida(database, sequencial, &icon);
    if (problem.isEmpty())
        return true;
    ui::Dialogs::messageBox(problem, QStringLiteral("Atenção"), icon, {ui::DialogButton::Ok});
    return false;
}

double LayoutExportacaoAtivo(db::Connection& database, double layout) {
    const auto query = db::openQuery(
        database, {QStringLiteral("SELECT ativo FROM zavro_ven.layout_exp WHERE id_layout_exp = :id_layout_exp")},
        {{QStringLiteral("id_layout_exp"), layout}});
    return firstValue(*query, QStringLiteral("ATIVO")).toDouble();
}

int EntidadeAtiva(db::Connection& database, double entity) {
    const auto query = db::openQuery(
        database, {QStringLiteral("select ativa from zavro_ven.entidade where id_entidade = :id_entidade")},
        {{QStringLiteral("id_entidade"), entity}});
    return static_cast<int>(firstValue(*query, QStringLiteral("ATIVA")).toDouble());
}

bool TributacaoMonofasica(db::Connection& database, const QString& code) {
    const auto query =
        db::openQuery(database,
                      {QStringLiteral("select st.tributacao_monofasica from zavro_fis.situacao_tributaria st "
                                      "where nvl(st.tributacao_monofasica,0) = 1 and "
                                      "st.codigo_situacao_tributaria = :codigo_situacao_tributaria")},
                      {{QStringLiteral("codigo_situacao_tributaria"), code}});
    if (query->isEmpty() || code.size() < 3)
        return false;
    bool digits = false;
    const int ending = code.right(2).toInt(&digits);
    return digits && (ending == 2 || ending == 15 || ending == 53 || ending == 61);
}

bool RegistroAlterado(const db::Query* query) { return db::recordHasChanges(query); }

db::Value Iif(const db::Value& condition, const db::Value& whenTrue, const db::Value& whenFalse) {
    bool number = false;
    const double value = condition.toDouble(&number);
    const bool holds = number ? value != 0 : condition.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    return holds ? whenTrue : whenFalse;
}

void HabilitaControles(QWidget* container, bool enable) { ui::setControlsEnabled(container, enable); }

void HabilitaCampo(QWidget* control, bool editable) { ui::setFieldEditable(control, editable); }

int DiferimentoSituacao(db::Connection& database, const QString& code) {
    const auto query = db::openQuery(database,
                                     {QStringLiteral("select diferimento from Zavro_fis.Situacao_Tributaria "
                                                     "where codigo_situacao_tributaria = :codigo_situacao_tributaria")},
                                     {{QStringLiteral("codigo_situacao_tributaria"), code}});
    // A situation that exists without a flag has no deferral; one that does not exist cannot be converted.
    if (query->isEmpty())
        throw db::DatabaseError(db::DatabaseError::Category::Other, QStringLiteral("'' não é um valor inteiro válido"));
    return static_cast<int>(query->field(0).asFloat());
}

void HabilitaDiferimento(db::Connection& database, const QString& code, ui::DBEdit* edit, int flag) {
    if (flag == -1 && !code.isEmpty())
        flag = DiferimentoSituacao(database, code);
    if (flag == 1) {
        edit->setEnabled(true);
        ui::setBackgroundColour(edit, ui::windowColour());
        return;
    }
    edit->setEnabled(false);
    if (db::Field* field = edit->binding().link().field())
        field->setValue(0);
    ui::setBackgroundColour(edit, ui::menuColour());
}

QString LeParametrosSessao(db::Connection& database) {
    QStringList lines;
    {
        const auto query = db::openQuery(
            database, {QStringLiteral("select * from zavro.zavro_session where name like '*BDE*%' order by n_value")});
        for (query->first(); !query->eof(); query->next())
            lines << query->fieldByName(QStringLiteral("NAME")).asString().remove(kMarker) + QLatin1Char('=') +
                         query->fieldByName(QStringLiteral("C_VALUE")).asString();
    }
    database.execute(QStringLiteral("delete zavro.zavro_session where name like '*BDE*%'"));
    return lines.join(QLatin1Char('\n'));
}

}  // namespace zavro::session
