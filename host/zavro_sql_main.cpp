// zavro-sql: runs production-dialect statements on any back-end, showing the
// translated text on standard error and the rows as tab-separated lines.
#include <db/connection.h>
#include <db/database_error.h>
#include <db/url_display.h>
#include <suite_db/suite_routines.h>

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

using namespace zavro;

namespace {

const char* const kUsage = "usage: zavro-sql URL [--translate-only|--prepare-only] [--param NAME=VALUE]... STATEMENT|-\n";

int usage() {
    std::fprintf(stderr, "%s", kUsage);
    return 2;
}

int help() {
    std::printf("%s\n"
                "Runs production-dialect statements on a database: the translated text goes to standard error,\n"
                "the rows to standard output as tab-separated lines after a header line of column names.\n\n"
                "  URL               sqlite:/path/file.db, postgresql://user@host:port/database or odbc:DSN=name\n"
                "  --translate-only  print the translated text only, run nothing\n"
                "  --prepare-only    prepare every translated statement without running it\n"
                "  --param NAME=VALUE  a value for the statement's :NAME parameter (repeatable)\n"
                "  STATEMENT|-       the statement, or - to read several, one per line, from standard input\n"
                "  --help            print this text, and stop\n",
                kUsage);
    return 0;
}

QString cellText(const db::Value& value) {
    QString text = value.toString();
    text.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

void printRows(db::Connection& connection, const QString& sql, const db::Parameters& parameters) {
    QTextStream out(stdout);
    const auto source = connection.openRows(sql, parameters);
    QStringList header;
    for (const db::Column& column : source->columns())
        header << column.name;
    out << header.join(QLatin1Char('\t')) << '\n';
    std::vector<db::Row> rows;
    bool more = true;
    while (more) {
        rows.clear();
        more = source->fetch(rows, 500);
        for (const db::Row& row : rows) {
            QStringList cells;
            for (const db::Value& value : row)
                cells << cellText(value);
            out << cells.join(QLatin1Char('\t')) << '\n';
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h")))
        return help();
    if (arguments.size() < 2)
        return usage();
    const QString url = arguments.takeFirst();
    bool translateOnly = false;
    bool prepareOnly = false;
    db::Parameters parameters;
    QStringList statements;
    while (!arguments.isEmpty()) {
        const QString argument = arguments.takeFirst();
        if (argument == u"--translate-only") {
            translateOnly = true;
        } else if (argument == u"--prepare-only") {
            prepareOnly = true;
        } else if (argument == u"--param" && !arguments.isEmpty()) {
            const QString assignment = arguments.takeFirst();
            const qsizetype equals = assignment.indexOf(u'=');
            if (equals <= 0)
                return usage();
            parameters.set(assignment.left(equals), assignment.mid(equals + 1));
        } else if (argument == u"-") {
            QTextStream in(stdin);
            for (QString line; in.readLineInto(&line);) {
                if (!line.trimmed().isEmpty())
                    statements << line;
            }
        } else {
            statements << argument;
        }
    }
    if (statements.isEmpty())
        return usage();
    int status = 0;
    try {
        // The suite's routines come with the connection, so statements may call them.
        const auto connection = suite::openSuiteConnection(url);
        for (const QString& sql : statements) {
            try {
                const db::TranslatedStatement& translated = connection->translate(sql);
                for (const db::TranslatedPart& part : translated.parts)
                    std::fprintf(stderr, "%s\n", qPrintable(part.isCommit ? QStringLiteral("COMMIT") : part.text));
                if (translateOnly)
                    continue;
                if (prepareOnly) {
                    connection->startTransaction();
                    try {
                        for (const db::TranslatedPart& part : translated.parts) {
                            if (!part.isCommit)
                                connection->prepareOnly(part);
                        }
                    } catch (...) {
                        connection->rollback();
                        throw;
                    }
                    connection->rollback();
                    continue;
                }
                if (translated.parts.size() == 1 && translated.parts.front().returnsRows)
                    printRows(*connection, sql, parameters);
                else
                    std::printf("%lld rows changed\n", connection->execute(sql, parameters));
            } catch (const db::DatabaseError& e) {
                std::fprintf(stderr, "error: %s\n", qPrintable(db::withoutSecrets(e.message())));
                status = 1;
            }
        }
    } catch (const db::DatabaseError& e) {
        std::fprintf(stderr, "error: %s\n", qPrintable(db::withoutSecrets(e.message())));
        return 2;
    }
    return status;
}
