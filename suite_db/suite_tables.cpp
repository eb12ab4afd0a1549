#include "suite_tables.h"

namespace zavro::suite {

const std::vector<TableDefinition>& suiteTables() {
    static const std::vector<TableDefinition> tables = {
        {QString(), QStringLiteral("DUAL"), {text(QStringLiteral("DUMMY"), 1)}, {}},
        {QStringLiteral("ZAVRO"), QStringLiteral("ZV_SCHEMA_VERSION"), {number(QStringLiteral("VERSAO"), true)}, {}},
        // Settings that the host hands over to a module, read and consumed by the module.
        {QStringLiteral("ZAVRO"),
         QStringLiteral("ZAVRO_SESSION"),
         {text(QStringLiteral("NAME"), 100, true), text(QStringLiteral("C_VALUE"), 4000),
          number(QStringLiteral("N_VALUE"))},
         {}},
    };
    return tables;
}

}  // namespace zavro::suite
