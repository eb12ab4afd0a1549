#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

namespace zavro::db {

enum class Dialect { Sqlite, Postgres };

// What the translation needs to know about the objects of one database:
// names are upper case.
struct DialectCatalog {
    QSet<QString> schemas;         // ZAVRO_PEC
    QSet<QString> routines;        // ZAVRO.PERMISSAO_EMPRESA, ZAVRO.PKG_ZAVRO.GET_EMPRESA
    QSet<QString> tables;          // tables and views: ZAVRO_PEC.PARAMETROS, DUAL
};

// One statement ready for a back-end: the text with numbered placeholders and
// the parameter names in placeholder order (a name used twice has one number).
struct TranslatedPart {
    QString text;
    QStringList parameters;
    bool returnsRows = false;
    bool isCommit = false;
};

// A production-dialect statement becomes one part, or several for an
// anonymous block.
struct TranslatedStatement {
    std::vector<TranslatedPart> parts;
};

// Translates a statement of the production dialect; throws DatabaseError
// (Translation or Syntax) for what it cannot carry over faithfully.
TranslatedStatement translateStatement(const QString& sql, Dialect dialect,
                                       const DialectCatalog& catalog);

}  // namespace zavro::db
