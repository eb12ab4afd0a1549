#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

namespace zavro::db {

// Sqlite and Postgres are the stand-in databases, reached natively or through
// ODBC; Production is the suite's own database (reached through ODBC), which
// reads the module's statements as they are written.
enum class Dialect { Sqlite, Postgres, Production };

// What the translation needs to know about the objects of one database:
// names are upper case.
struct DialectCatalog {
    QSet<QString> schemas;         // ZAVRO_PEC
    QSet<QString> routines;        // ZAVRO.PERMISSAO_EMPRESA, ZAVRO.PKG_ZAVRO.GET_EMPRESA
    QSet<QString> tables;          // tables and views: ZAVRO_PEC.PARAMETROS, DUAL
};

// One statement ready for a back-end: the text with numbered placeholders and
// the parameter names in placeholder order (a name used twice has one number).
// The production dialect writes plain `?` markers instead, and then lists one
// name per marker, so that a name used twice is bound twice with one value.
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
