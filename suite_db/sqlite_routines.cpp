// The suite's routines on the embedded database, one C++ function each.
#include "readable_error.h"
#include "suite_routines.h"

#include <db/database_error.h>

#include <optional>

namespace zavro::suite {

namespace {

// Per-connection state of ZAVRO.PKG_ZAVRO, as the package keeps it per session.
struct PackageState {
    // Null until SET_EMPRESA is called, and again after it is called with NULL.
    db::Value company;
};

// Gives the first column of the first row and asks for no more than one row. No row at all and a
// row holding NULL both come back as null, so the callers that test for existence select the
// constant 1.
db::Value firstValue(db::Connection& connection, const QString& sql, const db::Parameters& parameters = {}) {
    const auto rows = connection.openRows(sql, parameters);
    std::vector<db::Row> read;
    rows->fetch(read, 1);
    return read.empty() ? db::Value() : read.front().front();
}

// A code argument: NULL or a number, as the server's routines declare it.
const db::Value& requireNumber(const db::Value& value, const char* routine) {
    // NULL passes whatever the conversion says. The argument itself is returned, so the check can
    // stand directly inside a parameter list.
    bool isNumber = false;
    value.toDouble(&isNumber);
    if (!value.isNull() && !isNumber)
        throw db::DatabaseError(db::DatabaseError::Category::Parameter,
                                QStringLiteral("%1: \"%2\" is not a number").arg(QLatin1String(routine), value.toString()));
    return value;
}

}  // namespace

void registerSqliteRoutines(db::Connection& connection) {
    // The usual case, where the connection that gets the functions is also the one their queries
    // run on.
    registerSqliteRoutines(connection, [&connection](const QString& name, int arguments, db::NativeFunction function) {
        connection.registerFunction(name, arguments, std::move(function));
    });
}

// The routines run their SQL on sessionConnection, while registerRoutine decides where they are
// installed; the two need not be the same connection.
void registerSqliteRoutines(db::Connection& sessionConnection, const RoutineRegistration& registerRoutine) {
    // The setter and getter below share this state and keep it alive between them. Each
    // registration makes a new one, so connections registered separately do not see each other's
    // company.
    auto state = std::make_shared<PackageState>();
    // The routines keep this plain pointer, so the connection must outlive every use of them.
    db::Connection* session = &sessionConnection;

    // The company is stored as a double whatever numeric form it came in.
    registerRoutine(QStringLiteral("ZAVRO.PKG_ZAVRO.SET_EMPRESA"), 1, [state](const auto& arguments) {
        requireNumber(arguments.at(0), "ZAVRO.PKG_ZAVRO.SET_EMPRESA");
        state->company = arguments.at(0).isNull() ? db::Value() : db::Value(arguments.at(0).toDouble());
        return db::Value();
    });
    registerRoutine(QStringLiteral("ZAVRO.PKG_ZAVRO.GET_EMPRESA"), 0,
                                [state](const auto&) { return state->company; });
    // One routine for each of the three columns. A column name cannot be a bound parameter, so it
    // is put into the SQL text, from this fixed list only. Each lambda holds its own copy because
    // the loop's string is gone by the time it is called. A user with no row gets NULL.
    for (const char* right : {"NO_INSERT", "NO_UPDATE", "NO_DELETE"}) {
        const QString column = QString::fromLatin1(right);
        registerRoutine(QStringLiteral("ZAVRO.PKG_ZAVRO.GET_") + column, 0, [session, column](const auto&) {
            return firstValue(*session, QStringLiteral("SELECT %1 FROM ZAVRO.USUARIO_PERMISSAO WHERE USUARIO = USER").arg(column));
        });
    }
    // Accepted and ignored, so that SQL which calls it still runs on SQLite.
    registerRoutine(QStringLiteral("ZAVRO.SET_NLS_PARAMETERS"), 0, [](const auto&) { return db::Value(); });
    // Answers 1 or 0, never NULL. A NULL company equals no row and gives 0.
    registerRoutine(QStringLiteral("ZAVRO.PERMISSAO_EMPRESA"), 1, [session](const auto& arguments) {
        const db::Value found = firstValue(
            *session, QStringLiteral("SELECT 1 FROM ZAVRO.USUARIO_EMPRESA WHERE USUARIO = USER AND CODIGO_EMPRESA = :empresa"),
            {{QStringLiteral("empresa"), requireNumber(arguments.at(0), "ZAVRO.PERMISSAO_EMPRESA")}});
        return db::Value(found.isNull() ? 0 : 1);
    });
    // The index's value on a date: the last value informed up to that date.
    registerRoutine(QStringLiteral("ZAVRO_FIN.VALOR_INDICE"), 2, [session](const auto& arguments) {
        // Only a real date value or NULL goes through. With a NULL date the comparison finds
        // nothing, and the answer is NULL.
        if (arguments.at(1).type() != db::Value::Type::DateTime && !arguments.at(1).isNull())
            throw db::DatabaseError(db::DatabaseError::Category::Parameter,
                                    QStringLiteral("ZAVRO_FIN.VALOR_INDICE: \"%1\" is no date").arg(arguments.at(1).toString()));
        // The inner query finds the latest date that is not after the one asked for. With values
        // on the 1st and the 10th, the 5th gets the value of the 1st, and a day before the 1st
        // gets NULL.
        return firstValue(*session,
                          QStringLiteral("SELECT VALOR FROM ZAVRO_FIN.INDICE_VALOR WHERE CODIGO_INDICE = :indice AND DATA = "
                                         "(SELECT MAX(DATA) FROM ZAVRO_FIN.INDICE_VALOR WHERE CODIGO_INDICE = :indice "
                                         "AND DATA <= :data)"),
                          {{QStringLiteral("indice"), requireNumber(arguments.at(0), "ZAVRO_FIN.VALOR_INDICE")},
                           {QStringLiteral("data"), arguments.at(1)}});
    });
    // Answers 1 as soon as one account names this one as its parent, otherwise 0.
    registerRoutine(QStringLiteral("ZAVRO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS"), 1, [session](const auto& arguments) {
        const db::Value child = firstValue(
            *session, QStringLiteral("SELECT 1 FROM ZAVRO_FIS.CONTA_CONTABIL WHERE CODIGO_CONTA_PAI = :conta"),
            {{QStringLiteral("conta"), requireNumber(arguments.at(0), "ZAVRO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS")}});
        return db::Value(child.isNull() ? 0 : 1);
    });
    // The on-line accounting of a company's parameters: an error marked
    // CTB_ONLINE when it finds inconsistencies, which grava_inconsistencia records.
    registerRoutine(QStringLiteral("ZAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL.CONTABILIZA"), 1, [session](const auto& arguments) {
        // COUNT gives a row even when nothing matches, so a company without inconsistencies
        // compares 0 > 0 and the routine returns NULL.
        const db::Value found = firstValue(
            *session, QStringLiteral("SELECT COUNT(*) FROM ZAVRO_FIS.V_INCONSISTENCIA_PARAMETROS WHERE CODIGO_EMPRESA = :empresa"),
            {{QStringLiteral("empresa"), requireNumber(arguments.at(0), "ZAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL.CONTABILIZA")}});
        if (found.toDouble() > 0)
            throw db::DatabaseError(db::DatabaseError::Category::Raised,
                                    QStringLiteral("ORA-20001: CTB_ONLINE: a contabilização encontrou %1 inconsistência(s)")
                                        .arg(found.toDouble()));
        return db::Value();
    });
    // Copies the rows of the view that CONTABILIZA counts, but for the company held in the package
    // state and not for an argument. SET_EMPRESA must have been called with the same company
    // before; while it is NULL no row is copied. Nothing here removes rows written by earlier
    // calls.
    registerRoutine(QStringLiteral("ZAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA"), 0, [session](const auto&) {
        session->execute(QStringLiteral(
            "INSERT INTO ZAVRO_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DATA, ESPECIE, DOCUMENTO, CHAVE, DESCRICAO_ERRO) "
            "SELECT CODIGO_EMPRESA, SYSDATE, 'PARAMETROS', DOCUMENTO, CHAVE, DESCRICAO_ERRO "
            "FROM ZAVRO_FIS.V_INCONSISTENCIA_PARAMETROS WHERE CODIGO_EMPRESA = ZAVRO.PKG_ZAVRO.GET_EMPRESA"));
        return db::Value();
    });
    registerRoutine(QStringLiteral("ZAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA"), 0,
                                [](const auto&) { return db::Value(); });
    // The formula of a tax benefit in a state (a third argument is accepted and ignored).
    registerRoutine(QStringLiteral("ZAVRO_VEN.PKG_GRUPO_ICMS_BENEFICIOFISCAL.FORMULA_BENEFICIO"), -1,
                                [session](const auto& arguments) {
        // The routine is registered with -1, which for SQLite means any number of arguments, so
        // the count has to be checked here.
        if (arguments.size() < 2 || arguments.size() > 3)
            throw db::DatabaseError(db::DatabaseError::Category::Parameter,
                                    QStringLiteral("FORMULA_BENEFICIO takes a benefit and a state"));
        // A NULL benefit or state matches no row and gives NULL, as does a pair without a formula.
        return firstValue(*session,
                          QStringLiteral("SELECT FORMULA FROM ZAVRO_VEN.BENEFICIO_FISCAL_FORMULA "
                                         "WHERE CODIGO_BENEFICIO_FISCAL = :beneficio AND UF = :uf"),
                          {{QStringLiteral("beneficio"), arguments[0]}, {QStringLiteral("uf"), arguments[1]}});
    });
    // Makes readableErrorMessage callable from SQL.
    registerRoutine(QStringLiteral("ZAVRO.PKG_ERRO.MENSAGEM_ERRO"), 1, [](const auto& arguments) {
        return db::Value(readableErrorMessage(arguments.at(0).toString()));
    });
}

std::unique_ptr<db::Connection> openSuiteConnection(const QString& url) {
    auto connection = db::Connection::open(url);
    // SQLite does not store such functions in the database file, so each new connection has to
    // register them before the suite's SQL can use them. The routines point at the Connection
    // object itself, whose address stays the same when the returned unique_ptr is moved.
    if (connection->dialect() == db::Dialect::Sqlite)
        registerSqliteRoutines(*connection);
    return connection;
}

}  // namespace zavro::suite
