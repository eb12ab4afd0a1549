#pragma once

#include <QString>
#include <QStringList>

#include <db/dialect.h>

#include <optional>

#include <vector>

namespace zavro::suite {

enum class ColumnType { Number, Text, Date, Clob, Blob };

struct ColumnDefinition {
    QString name;
    ColumnType type = ColumnType::Number;
    int length = 0;          // text only
    bool notNull = false;
    bool autoKey = false;    // the database numbers new rows
};

struct ForeignKey {
    QStringList columns;
    QString table;           // SCHEMA.TABLE
    QStringList referenced;
};

// One table of the suite's schema, from which each back-end's DDL is rendered.
struct TableDefinition {
    QString schema;
    QString name;
    std::vector<ColumnDefinition> columns;
    QStringList primaryKey;
    std::vector<ForeignKey> foreignKeys = {};
    // A view instead of a table: its SELECT in the production dialect.
    QString viewSql = {};
    bool isView() const { return !viewSql.isEmpty(); }
    // Set when only one back-end has the object in this form.
    std::optional<db::Dialect> only = {};
    bool existsOn(db::Dialect dialect) const { return !only || *only == dialect; }
    // The schema version that added the object.
    int since = 1;
};

// An index of a table, its columns in order: one the statements' order or
// conditions need, beside the keys'.
struct IndexDefinition {
    QString schema;
    QString name;
    QString table;  // SCHEMA.TABLE
    QStringList columns;
    int since = 1;
    // Only the rows whose first column has a value (a partial index).
    bool firstColumnPresent = false;
};

ColumnDefinition number(const QString& name, bool notNull = false);
ColumnDefinition text(const QString& name, int length, bool notNull = false);
ColumnDefinition date(const QString& name, bool notNull = false);
ColumnDefinition clob(const QString& name);
ColumnDefinition blob(const QString& name);

}  // namespace zavro::suite
