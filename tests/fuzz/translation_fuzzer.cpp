// libFuzzer target: any text given to the translation either translates or
// fails with a DatabaseError; it never crashes, hangs or trips a sanitizer.
#include <db/database_error.h>
#include <db/dialect.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const zavro::db::DialectCatalog catalog = [] {
        zavro::db::DialectCatalog c;
        c.schemas = {QStringLiteral("ZAVRO"), QStringLiteral("ZAVRO_PEC"), QStringLiteral("ZAVRO_VEN"),
                     QStringLiteral("ZAVRO_FIS"), QStringLiteral("SYS")};
        c.routines = {QStringLiteral("ZAVRO.PKG_ZAVRO.GET_EMPRESA"), QStringLiteral("ZAVRO.PERMISSAO_EMPRESA")};
        return c;
    }();
    const QString sql = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (auto dialect : {zavro::db::Dialect::Sqlite, zavro::db::Dialect::Postgres}) {
        try {
            zavro::db::translateStatement(sql, dialect, catalog);
        } catch (const zavro::db::DatabaseError&) {
        }
    }
    return 0;
}
