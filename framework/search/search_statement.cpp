/*
 * Writes the SQL text of the search dialogs as a list of lines, with two comment lines as anchors.
 * wrappedStatement lays out the anchors, and replaceCondition and replaceOrdering later exchange
 * only the lines behind their own anchor, so a search keeps the sort and a sort keeps the search.
 */
#include "search_statement.h"

namespace zavro::framework {

int lastAnchorLine(const QStringList& lines, const QString& anchor, qsizetype first) {
    // Going backwards finds the wrapper's anchors before any equal line in the caller's own
    // statement.
    for (qsizetype i = lines.size() - 1; i >= first; --i) {
        if (lines[i].trimmed() == anchor)
            return static_cast<int>(i);
    }
    return -1;
}

QString quotedName(const QString& name) {
    QString inner = name;
    return QLatin1Char('"') + inner.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QString textLiteral(const QString& value) {
    QString inner = value;
    return QLatin1Char('\'') + inner.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

QStringList wrappedStatement(const QString& sql, const QString& orderField) {
    QStringList lines{QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(")"), kWhereAnchor, kOrderByAnchor};
    if (!orderField.isEmpty())
        lines << QStringLiteral("ORDER BY ") + quotedName(orderField.trimmed());
    return lines;
}

QString Predicado(const QString& operador, const QString& valor) {
    const QString value = valor.trimmed();
    if (operador == u"Contendo")
        return QStringLiteral("LIKE ") + textLiteral(QLatin1Char('%') + value + QLatin1Char('%'));
    if (operador == u"Iniciado")
        return QStringLiteral("LIKE ") + textLiteral(value + QLatin1Char('%'));
    if (operador == u"Finalizado")
        return QStringLiteral("LIKE ") + textLiteral(QLatin1Char('%') + value);
    // Other operators go in unchanged and the value is still a quoted text: "<" with " 10 " gives
    // < '10'.
    return operador + QLatin1Char(' ') + textLiteral(value);
}

// Column "Nome", upper case, "Contendo" and "ana" give WHERE UPPER("Nome") LIKE '%ANA%'.
QString searchCondition(const QString& column, LetterCase letterCase, const QString& operador, const QString& valor) {
    QString expression = quotedName(column);
    QString value = valor;
    if (letterCase == LetterCase::Upper) {
        expression = QStringLiteral("UPPER(%1)").arg(expression);
        value = value.toUpper();
    } else if (letterCase == LetterCase::Lower) {
        expression = QStringLiteral("LOWER(%1)").arg(expression);
        value = value.toLower();
    }
    return QStringLiteral("WHERE ") + expression + QLatin1Char(' ') + Predicado(operador, value);
}

void replaceCondition(QStringList& lines, const QString& conditionLine) {
    const int where = lastAnchorLine(lines, kWhereAnchor);
    const int orderBy = lastAnchorLine(lines, kOrderByAnchor);
    if (where < 0)
        return;
    // The anchor and the previous condition go; the ORDER BY anchor and what follows it stay.
    const int count = orderBy > where ? orderBy - where : static_cast<int>(lines.size()) - where;
    lines.remove(where, count);
    // Both inserts use the same index, so the anchor, inserted last, ends up above the condition.
    lines.insert(where, conditionLine);
    lines.insert(where, kWhereAnchor);
}

void replaceOrdering(QStringList& lines, const QString& column) {
    const int orderBy = lastAnchorLine(lines, kOrderByAnchor);
    if (orderBy >= 0)
        lines.remove(orderBy, lines.size() - orderBy);
    lines << kOrderByAnchor << QStringLiteral("ORDER BY ") + quotedName(column);
}

}  // namespace zavro::framework
