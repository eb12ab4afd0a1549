/*
 * Reads the schema files from the application's resources once and serves their tables, sequences
 * and indexes as lists. The three accessors share one merged SchemaFile, so the references they
 * return stay valid until the program ends.
 */
#include "suite_tables.h"

#include "schema_file.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace zavro::suite {

namespace {

// The schema files, read in the order of their names (parents first).
const SchemaFile& suiteSchema() {
    // A local static is built on the first call, by one thread; if the lambda throws, the next
    // call tries again.
    static const SchemaFile schema = [] {
        SchemaFile all;
        const QDir folder(QStringLiteral(":/suite_db/schema"));
        // Name order decides table order, so a file must sort after the files whose tables it
        // refers to.
        for (const QString& name : folder.entryList({QStringLiteral("*.schema")}, QDir::Files, QDir::Name)) {
            QFile file(folder.filePath(name));
            if (!file.open(QIODevice::ReadOnly))
                throw std::runtime_error("cannot read the schema file " + name.toStdString());
            SchemaFile part = parseSchema(QString::fromUtf8(file.readAll()), name);
            for (TableDefinition& table : part.tables)
                all.tables.push_back(std::move(table));
            all.sequences << part.sequences;
            for (IndexDefinition& index : part.indexes)
                all.indexes.push_back(std::move(index));
        }
        return all;
    }();
    return schema;
}

}  // namespace

const std::vector<TableDefinition>& suiteTables() { return suiteSchema().tables; }

const QStringList& suiteSequences() { return suiteSchema().sequences; }

const std::vector<IndexDefinition>& suiteIndexes() { return suiteSchema().indexes; }

}  // namespace zavro::suite
