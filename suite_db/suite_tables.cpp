#include "suite_tables.h"

#include "schema_file.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace zavro::suite {

// The schema files, read in the order of their names (parents first).
const std::vector<TableDefinition>& suiteTables() {
    static const std::vector<TableDefinition> tables = [] {
        std::vector<TableDefinition> all;
        const QDir folder(QStringLiteral(":/suite_db/schema"));
        for (const QString& name : folder.entryList({QStringLiteral("*.schema")}, QDir::Files, QDir::Name)) {
            QFile file(folder.filePath(name));
            if (!file.open(QIODevice::ReadOnly))
                throw std::runtime_error("cannot read the schema file " + name.toStdString());
            for (TableDefinition& table : parseSchema(QString::fromUtf8(file.readAll()), name))
                all.push_back(std::move(table));
        }
        return all;
    }();
    return tables;
}

}  // namespace zavro::suite
