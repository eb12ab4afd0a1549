#include "filter_statement.h"

#include <db/display_format.h>
#include <framework/search/search_statement.h>

namespace zavro::framework {

namespace {

struct OperatorWord {
    QString word;
    QString databaseOperator;
};

const std::vector<OperatorWord>& operatorWords() {
    static const std::vector<OperatorWord> words = {
        {QStringLiteral("CONTENDO"), QStringLiteral("LIKE")},       {QStringLiteral("DENTRO"), QStringLiteral("IN")},
        {QStringLiteral("DIFERENTE"), QStringLiteral("<>")},        {QStringLiteral("ENTRE"), QStringLiteral("BETWEEN")},
        {QStringLiteral("FINALIZADO"), QStringLiteral("LIKE")},     {QStringLiteral("IGUAL"), QStringLiteral("=")},
        {QStringLiteral("INICIADO"), QStringLiteral("LIKE")},       {QStringLiteral("MAIOR"), QStringLiteral(">")},
        {QStringLiteral("MAIOR IGUAL"), QStringLiteral(">=")},      {QStringLiteral("MENOR"), QStringLiteral("<")},
        {QStringLiteral("MENOR IGUAL"), QStringLiteral("<=")},      {QStringLiteral("NULO"), QStringLiteral("IS NULL")},
    };
    return words;
}

QString databaseOperator(const QString& word) {
    for (const OperatorWord& entry : operatorWords()) {
        if (entry.word == word)
            return entry.databaseOperator;
    }
    return QStringLiteral("=");
}

QString dateLiteral(const QDate& day) {
    return QStringLiteral("TO_DATE('%1', 'DD-MM-YYYY')").arg(day.toString(QStringLiteral("dd/MM/yyyy")));
}

// The operand of one criterion; nothing when a date does not read.
std::optional<QString> operand(const Criterion& criterion, db::FieldClass fieldClass) {
    const QString word = criterion.operador.trimmed();
    const QString value = criterion.valor1.trimmed();
    if (word == u"NULO")
        return QString();
    if (word == u"DENTRO") {
        QStringList elements;
        for (const QString& element : value.split(QLatin1Char(','))) {
            const std::optional<QString> written = valueLiteral(fieldClass, element.trimmed());
            if (!written)
                return std::nullopt;
            elements << *written;
        }
        return QLatin1Char('(') + elements.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    if (word == u"ENTRE") {
        const std::optional<QString> from = valueLiteral(fieldClass, value);
        const std::optional<QString> to = valueLiteral(fieldClass, criterion.valor2.trimmed());
        if (!from || !to)
            return std::nullopt;
        return *from + QStringLiteral(" AND ") + *to;
    }
    if (word == u"INICIADO")
        return valueLiteral(fieldClass, value + QLatin1Char('%'));
    if (word == u"FINALIZADO")
        return valueLiteral(fieldClass, QLatin1Char('%') + value);
    if (word == u"CONTENDO")
        return valueLiteral(fieldClass, QLatin1Char('%') + value + QLatin1Char('%'));
    return valueLiteral(fieldClass, value);
}

}  // namespace

const QStringList& filterOperators() {
    static const QStringList words = [] {
        QStringList all;
        for (const OperatorWord& entry : operatorWords())
            all << entry.word;
        return all;
    }();
    return words;
}

std::optional<QString> valueLiteral(db::FieldClass fieldClass, const QString& value) {
    if (fieldClass != db::FieldClass::DateTime)
        return textLiteral(value);
    const std::optional<QDateTime> day = db::parseDate(value);
    if (!day)
        return std::nullopt;
    return dateLiteral(day->date());
}

std::optional<FilteredStatement> filteredStatement(const QStringList& statement, const std::vector<Criterion>& criteria,
                                                   const std::function<db::FieldClass(const QString&)>& classOf) {
    QStringList working = statement;
    QStringList tail;
    const int where = lastAnchorLine(working, kWhereAnchor);
    const int orderBy = lastAnchorLine(working, kOrderByAnchor);
    if (orderBy >= 0) {
        tail = working.mid(orderBy);
        working = working.mid(0, orderBy);
    }
    if (where >= 0 && where < working.size())
        working = working.mid(0, where);
    for (std::size_t i = 0; i < criteria.size(); ++i) {
        const Criterion& row = criteria[i];
        QString connector;
        if (i > 0)
            connector = row.conector.trimmed() == u"OU" ? QStringLiteral("OR") : QStringLiteral("AND");
        const QString field = row.campo.trimmed();
        const std::optional<QString> written = operand(row, classOf(field));
        if (!written)
            return std::nullopt;
        if (i == 0)
            working << kWhereAnchor << QStringLiteral("WHERE ");
        working << connector + QStringLiteral("  ") + quotedName(field) + QLatin1Char(' ') +
                       databaseOperator(row.operador.trimmed()) + QLatin1Char(' ') + *written;
    }
    FilteredStatement result;
    result.test = working;
    result.test << (criteria.empty() ? QStringLiteral("WHERE 1 = 0") : QStringLiteral("AND 1 = 0"));
    result.lines = working + tail;
    return result;
}

std::optional<QString> expressionValue(db::FieldClass fieldClass, const QString& value) {
    if (fieldClass == db::FieldClass::String || fieldClass == db::FieldClass::Memo)
        return textLiteral(value);
    if (fieldClass == db::FieldClass::DateTime)
        return valueLiteral(fieldClass, value);
    return value;
}

QString orderingText(const QStringList& entries) {
    QStringList written;
    for (const QString& entry : entries) {
        if (entry.contains(QLatin1Char(' ')) || entry.contains(QLatin1Char(',')) || entry.contains(QLatin1Char('"')))
            written << quotedName(entry);
        else
            written << entry;
    }
    return written.join(QLatin1Char(',')).trimmed().replace(QStringLiteral(" desc\""), QStringLiteral("\" desc"));
}

QString filterCommand(const QString& baseStatement, const QString& criterion, const QString& extraCondition,
                      const QStringList& ordering, bool test) {
    const QString memo = criterion.trimmed();
    const QString extra = extraCondition.trimmed();
    QString condition;
    if (!memo.isEmpty() && !extra.isEmpty())
        condition = QStringLiteral("(") + criterion + QStringLiteral(") AND (") + extraCondition + QStringLiteral(")");
    else if (!memo.isEmpty())
        condition = QStringLiteral("(") + criterion + QStringLiteral(")");
    else if (!extra.isEmpty())
        condition = QStringLiteral("(") + extraCondition + QStringLiteral(")");
    QString command = QStringLiteral("SELECT * FROM ( ") + baseStatement + QStringLiteral(") X");
    if (!condition.isEmpty())
        command += QStringLiteral(" where ") + condition.trimmed() + (test ? QStringLiteral(" and 1 = 0") : QString());
    else if (test)
        command += QStringLiteral(" where 1 = 0");
    if (!ordering.isEmpty())
        command += kOrderByAnchor + QStringLiteral(" order by ") + orderingText(ordering);
    return command;
}

}  // namespace zavro::framework
