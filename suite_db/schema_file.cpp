/*
 * Reads the description line by line in a single pass. An unindented line starts an object or sets
 * the version, and an indented one belongs to the table or view most recently started, even if a
 * sequence, index or since line stands between them. Keywords match in lower case only, while
 * object and column names are turned to upper case. The first bad line ends the parse with an
 * exception, so a caller never gets half a schema.
 */
#include "schema_file.h"

#include <QStringList>

#include <optional>

#include <stdexcept>

namespace zavro::suite {

namespace {

[[noreturn]] void fail(const QString& fileName, int line, const QString& why) {
    throw std::runtime_error(QStringLiteral("%1:%2: %3").arg(fileName).arg(line).arg(why).toStdString());
}

}  // namespace

SchemaFile parseSchema(const QString& text, const QString& fileName) {
    SchemaFile schema;
    std::vector<TableDefinition>& tables = schema.tables;
    QStringList& sequences = schema.sequences;
    // Holds for each table, view and index until the next since line; sequences are stored without
    // a version.
    int since = 1;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int number = 1; number <= lines.size(); ++number) {
        const QString& line = lines[number - 1];
        // Skipping blank lines here is what lets the code below call line.front() and take a first
        // word without checking. It also drops blank and '#' lines inside a view's SELECT.
        if (line.trimmed().isEmpty() || line.trimmed().startsWith(u'#'))
            continue;
        // simplified() folds runs of blanks and tabs into one space, so the split yields no empty
        // words, and it removes the carriage return of a Windows line end.
        QStringList words = line.simplified().split(QLatin1Char(' '));
        if (!line.front().isSpace() && words.size() == 2 && words[0] == u"sequence") {
            sequences.push_back(words[1].toUpper());
            continue;
        }
        if (!line.front().isSpace() && words.size() == 2 && words[0] == u"since") {
            bool ok = false;
            since = words[1].toInt(&ok);
            if (!ok || since < 1)
                fail(fileName, number, QStringLiteral("\"since\" needs a schema version"));
            continue;
        }
        if (!line.front().isSpace() && words[0] == u"index") {
            if (words.size() < 4 || !words[1].contains(u'.'))
                fail(fileName, number, QStringLiteral("expected \"index SCHEMA.NAME SCHEMA.TABLE COLUMN...\""));
            const QString name = words[1].toUpper();
            // "present" counts as the flag only after at least one column; as the fourth word it
            // is itself a column name. With six words, "index A.I A.T X Y present", mid(3, 2)
            // leaves X and Y.
            const bool present = words.size() > 4 && words.last() == u"present";
            QStringList columns;
            for (const QString& column : words.mid(3, present ? words.size() - 4 : -1))
                columns << column.toUpper();
            schema.indexes.push_back(
                {name.section(u'.', 0, 0), name.section(u'.', 1), words[2].toUpper(), columns, since, present});
            continue;
        }
        if (!line.front().isSpace()) {
            // "table NAME only sqlite": an object one back-end has in a form of its own.
            std::optional<db::Dialect> only;
            // The two extra words are cut off so that the check below sees the plain form. With an
            // unknown back-end they stay, and the line fails there.
            if (words.size() == 4 && words[2] == u"only" && (words[3] == u"sqlite" || words[3] == u"postgres")) {
                only = words[3] == u"sqlite" ? db::Dialect::Sqlite : db::Dialect::Postgres;
                words = words.mid(0, 2);
            }
            if (words.size() != 2 || (words[0] != u"table" && words[0] != u"view"))
                fail(fileName, number, QStringLiteral("expected \"table SCHEMA.NAME\" or \"view SCHEMA.NAME\""));
            const QString name = words[1].toUpper();
            TableDefinition table;
            // A name without a dot gets an empty schema, which createTableSql and createViewSql
            // render as the bare name.
            table.schema = name.contains(u'.') ? name.section(u'.', 0, 0) : QString();
            table.name = name.contains(u'.') ? name.section(u'.', 1) : name;
            // The single blank is all that sets a view apart from a table until its first line
            // arrives; the trim done when that line is appended removes it.
            if (words[0] == u"view")
                table.viewSql = QStringLiteral(" ");  // the lines below fill it
            table.only = only;
            table.since = since;
            tables.push_back(table);
            continue;
        }
        if (tables.empty())
            fail(fileName, number, QStringLiteral("a column before any table"));
        // The reference is taken anew for each line, because adding a table can move the vector's
        // elements.
        TableDefinition& table = tables.back();
        // Views are handled before any column parsing, and their lines keep their case and line
        // breaks.
        if (table.isView()) {
            table.viewSql = (table.viewSql + u'\n' + line.trimmed()).trimmed();
            continue;
        }
        ColumnDefinition column;
        column.name = words.takeFirst().toUpper();
        const QString type = words.isEmpty() ? QString() : words.takeFirst();
        if (type == u"number") {
            column.type = ColumnType::Number;
        } else if (type == u"text") {
            bool ok = false;
            // With no word left, ok stays false, so a missing length fails just as "text notnull"
            // or "text 0" does.
            column.length = words.isEmpty() ? 0 : words.takeFirst().toInt(&ok);
            if (!ok || column.length <= 0)
                fail(fileName, number, QStringLiteral("a text column needs its length"));
            column.type = ColumnType::Text;
        } else if (type == u"date") {
            column.type = ColumnType::Date;
        } else if (type == u"clob") {
            column.type = ColumnType::Clob;
        } else if (type == u"blob") {
            column.type = ColumnType::Blob;
        } else {
            fail(fileName, number, QStringLiteral("unknown column type \"%1\"").arg(type));
        }
        // The options may come in any order. An auto on a column that is not a number, or an arrow
        // with nothing after it, ends in the "unexpected" error.
        while (!words.isEmpty()) {
            const QString word = words.takeFirst();
            if (word == u"key") {
                // Marking several columns builds a composite key in the order of their lines.
                table.primaryKey << column.name;
            } else if (word == u"auto" && column.type == ColumnType::Number) {
                column.autoKey = true;
            } else if (word == u"notnull") {
                column.notNull = true;
            } else if (word == u"->" && !words.isEmpty()) {
                const QStringList target = words.takeFirst().toUpper().split(u'.');
                if (target.size() != 3)
                    fail(fileName, number, QStringLiteral("a reference is SCHEMA.TABLE.COLUMN"));
                // ZAVRO_FIS.EMPRESA.CODIGO_EMPRESA splits into the table ZAVRO_FIS.EMPRESA and the
                // column CODIGO_EMPRESA. Each arrow makes a foreign key of one column.
                table.foreignKeys.push_back({{column.name}, target[0] + u'.' + target[1], {target[2]}});
            } else {
                fail(fileName, number, QStringLiteral("unexpected \"%1\"").arg(word));
            }
        }
        table.columns.push_back(column);
    }
    return schema;
}

}  // namespace zavro::suite
