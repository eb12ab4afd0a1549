/*
 * Turns what an ODBC driver reports into the terms the other back-ends use. The reported database
 * name becomes a Dbms, which picks both the dialect and the way errors are read. An error is
 * classed by its SQLSTATE first, and its native code is consulted only when the state settles
 * nothing. The functions keep no state between calls beyond constant tables built on first use.
 */
#include "odbc_errors.h"

#include "sqlite_backend.h"

#include <sqlite3.h>

#include <QHash>
#include <QRegularExpression>

namespace zavro::db::odbc {

namespace {

using Category = DatabaseError::Category;

Category byState(const QString& state) {
    static const QHash<QString, Category> known = {
        {QStringLiteral("23505"), Category::UniqueViolation},
        {QStringLiteral("23503"), Category::ForeignKeyViolation},
        {QStringLiteral("23502"), Category::NotNullViolation},
        {QStringLiteral("23514"), Category::CheckViolation},
        {QStringLiteral("22001"), Category::ValueTooLong},
        {QStringLiteral("42000"), Category::Syntax},
        {QStringLiteral("42601"), Category::Syntax},
        {QStringLiteral("42S02"), Category::UndefinedObject},  // table or view
        {QStringLiteral("42S12"), Category::UndefinedObject},  // index
        {QStringLiteral("42S22"), Category::UndefinedObject},  // column
        {QStringLiteral("42P01"), Category::UndefinedObject},
        {QStringLiteral("42703"), Category::UndefinedObject},
        {QStringLiteral("42883"), Category::UndefinedObject},
        {QStringLiteral("P0001"), Category::Raised},
        // The statement waited longer than the session waits for a lock.
        {QStringLiteral("HYT00"), Category::Busy},
        {QStringLiteral("HYT01"), Category::Busy},
        {QStringLiteral("55P03"), Category::Busy},
    };
    // Whole classes are matched by prefix before the table is consulted: 08S01 and PostgreSQL's
    // 57P01 both mean the session is gone, while 57014, a cancelled query, does not match and ends
    // as Other.
    if (state.startsWith(QStringLiteral("08")) || state.startsWith(QStringLiteral("57P")))
        return Category::ConnectionLost;
    // Other doubles as "not settled": a general state such as HY000 or 23000 is absent from the
    // table, and categoryOf then turns to the native code.
    return known.value(state, Category::Other);
}

// Oracle's own error numbers (ORA-nnnnn), for the states its driver reports
// for many errors at once.
Category byOracleCode(int code) {
    switch (code) {
        case 1:
            return Category::UniqueViolation;
        case 2291:
        case 2292:
            return Category::ForeignKeyViolation;
        case 1400:
        case 1407:
            return Category::NotNullViolation;
        case 2290:
            return Category::CheckViolation;
        case 1401:
        case 12899:
            return Category::ValueTooLong;
        case 54:     // resource busy (NOWAIT)
        case 30006:  // resource busy, WAIT timeout expired
            return Category::Busy;
        case 28:     // session killed
        case 1012:   // not logged on
        case 3113:   // end-of-file on communication channel
        case 3114:   // not connected
        case 3135:   // connection lost contact
            return Category::ConnectionLost;
        default:
            // Oracle leaves 20000 to 20999 to errors raised by application code, so 20001 gives
            // Raised and 21000 gives Other.
            return code >= 20000 && code <= 20999 ? Category::Raised : Category::Other;
    }
}

// SQLite's driver gives the primary result code; the message tells which
// constraint failed, as the extended code would.
Category bySqliteCode(int code, const QString& message) {
    // Only the primary constraint code is refined. Any other code, or a constraint message with
    // none of these beginnings, goes on unchanged.
    int extended = code;
    if (code == SQLITE_CONSTRAINT) {
        const struct {
            const char* start;
            int extended;
        } constraints[] = {
            {"UNIQUE constraint failed", SQLITE_CONSTRAINT_UNIQUE},
            {"FOREIGN KEY constraint failed", SQLITE_CONSTRAINT_FOREIGNKEY},
            {"NOT NULL constraint failed", SQLITE_CONSTRAINT_NOTNULL},
            {"CHECK constraint failed", SQLITE_CONSTRAINT_CHECK},
        };
        for (const auto& constraint : constraints) {
            // The match is at the start of the text, so the message must come through messageOf
            // first: with a driver's bracketed name still in front, no entry would match.
            if (message.startsWith(QLatin1String(constraint.start)))
                extended = constraint.extended;
        }
    }
    return sqliteErrorCategory(extended, message);
}

}  // namespace

Dbms dbmsNamed(const QString& name) {
    // Names are compared by prefix and without regard to case, so anything after the product name
    // does not matter. An empty or unknown name ends as Other.
    if (name.startsWith(QStringLiteral("PostgreSQL"), Qt::CaseInsensitive))
        return Dbms::Postgres;
    if (name.startsWith(QStringLiteral("SQLite"), Qt::CaseInsensitive))
        return Dbms::Sqlite;
    if (name.startsWith(QStringLiteral("Oracle"), Qt::CaseInsensitive))
        return Dbms::Oracle;
    return Dbms::Other;
}

Dialect dialectOf(Dbms dbms) {
    switch (dbms) {
        case Dbms::Postgres:
            return Dialect::Postgres;
        case Dbms::Sqlite:
            return Dialect::Sqlite;
        case Dbms::Oracle:
        case Dbms::Other:
            break;
    }
    return Dialect::Production;
}

DatabaseError::Category categoryOf(const Diagnostic& diagnostic, Dbms dbms) {
    // A state found in the table wins over the native code. For Oracle's 23000 with code 2291 the
    // table gives Other, and byOracleCode then gives ForeignKeyViolation.
    const Category standard = byState(diagnostic.sqlState);
    if (standard != Category::Other)
        return standard;
    switch (dbms) {
        case Dbms::Oracle:
            return byOracleCode(diagnostic.nativeCode);
        case Dbms::Sqlite:
            return bySqliteCode(diagnostic.nativeCode, messageOf(diagnostic));
        case Dbms::Postgres:
        case Dbms::Other:
            break;
    }
    return Category::Other;
}

QString messageOf(const Diagnostic& diagnostic) {
    // Only the unbroken run of brackets at the very start goes; brackets later in the message
    // stay, as they may belong to the error itself.
    static const QRegularExpression tags(QStringLiteral(R"(^(\[[^\]]*\])+)"));
    QString message = diagnostic.message.trimmed();
    message.remove(tags);
    // With native code 19, "[A][B] x failed (19)" loses its tags, then the five characters "
    // (19)", and the last trim leaves "x failed". A number that differs from the native code is
    // kept.
    const QString code = QStringLiteral(" (%1)").arg(diagnostic.nativeCode);
    if (diagnostic.nativeCode != 0 && message.endsWith(code))
        message.chop(code.size());
    return message.trimmed();
}

}  // namespace zavro::db::odbc
