#pragma once

#include <QString>
#include <QStringList>

namespace zavro::framework {

// How a word search compares: both sides in upper case, both in lower case,
// or as typed.
enum class LetterCase { Upper, Lower, AsTyped };

inline const QString kWhereAnchor = QStringLiteral("/* Clausula WHERE */");
inline const QString kOrderByAnchor = QStringLiteral("/* Clausula ORDER BY */");

// The index of the last line from `first` on that is the anchor (blanks
// around it allowed), or -1. A line merely holding the anchor's text, such as
// a filter value, is no anchor.
int lastAnchorLine(const QStringList& lines, const QString& anchor, qsizetype first = 0);

// A name in double quotes, inner double quotes doubled.
QString quotedName(const QString& name);
// A text literal in single quotes, inner single quotes doubled: nothing typed
// can change the statement it goes into.
QString textLiteral(const QString& value);

// The caller's statement wrapped so that a search and a sort can be put in
// and taken out: the caller's columns are addressed by their aliases.
QStringList wrappedStatement(const QString& sql, const QString& orderField = {});

// The comparison of a word search for an operator of the list ("Iniciado",
// "Finalizado", "Contendo", "=", "<", ...) and the typed value (trimmed).
QString Predicado(const QString& operador, const QString& valor);

// The condition line of a word search on a column.
QString searchCondition(const QString& column, LetterCase letterCase, const QString& operador, const QString& valor);

// Puts a condition line after the last WHERE anchor, in place of whatever
// stood between it and the last ORDER BY anchor.
void replaceCondition(QStringList& lines, const QString& conditionLine);
// Puts the ordering by a column after the last ORDER BY anchor, in place of
// whatever followed it.
void replaceOrdering(QStringList& lines, const QString& column);

}  // namespace zavro::framework
