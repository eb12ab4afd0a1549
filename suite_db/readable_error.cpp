/*
 * Recognises SQLite and PostgreSQL errors by phrases of their English text and answers in
 * Portuguese. The tests run in order and the first that fits decides, so the narrower ones must
 * stay ahead of the wider.
 */
#include "readable_error.h"

#include <QRegularExpression>

namespace zavro::suite {

namespace {

// An empty result means no match, which the callers take as "not this kind of error".
QString captured(const QString& text, const char* pattern) {
    const QRegularExpressionMatch match = QRegularExpression(QString::fromLatin1(pattern)).match(text);
    return match.hasMatch() ? match.captured(1) : QString();
}

}  // namespace

QString readableErrorMessage(const QString& text) {
    if (text.contains(QStringLiteral("UNIQUE constraint failed")) || text.contains(QStringLiteral("duplicate key value")))
        return QStringLiteral("Já existe um registro com esta chave.");
    if (text.contains(QStringLiteral("FOREIGN KEY constraint failed")))
        return QStringLiteral("O registro está ligado a outro cadastro: o registro referenciado não existe ou há "
                              "registros que dependem deste.");
    if (text.contains(QStringLiteral("violates foreign key constraint"))) {
        // PostgreSQL names two tables here, and the pattern tied to the end of the text takes the
        // second, the dependent one. It needs the bare message, with no prefix before it and no
        // detail after it.
        if (text.startsWith(QStringLiteral("update or delete")))
            return QStringLiteral("Não é possível excluir ou alterar: existem registros dependentes em %1.")
                .arg(captured(text, "on table \"([^\"]+)\"\\s*$"));
        return QStringLiteral("Registro referenciado não encontrado (%1).")
            .arg(captured(text, "constraint \"([^\"]+)\""));
    }
    // The greedy \S* runs to the last dot, so "ZAVRO_PEC.PARAMETROS.MODELO_NPR" gives MODELO_NPR.
    QString column = captured(text, "NOT NULL constraint failed: \\S*\\.(\\w+)");
    if (column.isEmpty())
        column = captured(text, "null value in column \"([^\"]+)\"");
    if (!column.isEmpty())
        return QStringLiteral("O campo %1 é obrigatório.").arg(column);
    // On SQLite this is the name columnSql gives its length check, ending in the column. It must
    // be tested before the CHECK rule below, which would report "value" as the rule. PostgreSQL's
    // "type character varying(20)" is left to the next test, which takes the 20.
    column = captured(text, "value too long for (\\S+)");
    if (!column.isEmpty() && !column.startsWith(QStringLiteral("type")))
        return QStringLiteral("Valor muito longo para o campo %1.").arg(column);
    const QString limit = captured(text, "value too long for type [a-z ]+\\((\\d+)\\)");
    if (!limit.isEmpty())
        return QStringLiteral("Valor muito longo: o campo aceita no máximo %1 caracteres.").arg(limit);
    QString rule = captured(text, "CHECK constraint failed: (\\S+)");
    if (rule.isEmpty())
        rule = captured(text, "violates check constraint \"([^\"]+)\"");
    if (!rule.isEmpty())
        return QStringLiteral("Valor não permitido (regra %1).").arg(rule);
    return text;
}

}  // namespace zavro::suite
