/*
 * Checks, without a database, the functions that build a search's SQL text. The caller's statement
 * becomes a subselect in a list of lines, followed by two comment lines that serve as anchors. The
 * condition and the ordering each go on the line after their own anchor, so either can be replaced
 * while the other stays.
 */
#include <framework/search/search_statement.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

using namespace zavro::framework;

namespace {

TEST(SearchStatement, TheCallersStatementIsWrappedWithTheTwoAnchors) {
    EXPECT_EQ(wrappedStatement("SELECT 1 \"Um\" FROM dual"),
              (QStringList{"SELECT * FROM (", "SELECT 1 \"Um\" FROM dual", ")", "/* Clausula WHERE */",
                           "/* Clausula ORDER BY */"}));
    // The optional second argument names the first ordering column; it is trimmed and quoted.
    EXPECT_EQ(wrappedStatement("SELECT 1 \"Um\" FROM dual", " Um ").last(), "ORDER BY \"Um\"");
}

// The operator decides where the percent signs go, blanks around the value are dropped, and a
// quote inside it is doubled so that it cannot end the literal: d'água becomes '%d''água%'.
TEST(SearchStatement, EachOperatorGivesItsComparisonWithTheValueAsALiteral) {
    const struct {
        const char* operador;
        const char* valor;
        const char* comparison;
    } cases[] = {
        {"Contendo", " boi ", "LIKE '%boi%'"},
        {"Iniciado", "boi", "LIKE 'boi%'"},
        {"Finalizado", "boi", "LIKE '%boi'"},
        {"=", "5101", "= '5101'"},
        {"<>", "5101", "<> '5101'"},
        {">=", "10", ">= '10'"},
        {"Contendo", "d'água", "LIKE '%d''água%'"},
        {"=", "x'; DROP TABLE t; --", "= 'x''; DROP TABLE t; --'"},
        {"Iniciado", "50%_", "LIKE '50%_%'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Predicado(c.operador, c.valor), c.comparison) << c.operador << " " << c.valor;
}

// Column and value must be folded alike to match: SQL folds the column, while the value is already
// folded in the text, "José" to "JOSÉ".
TEST(SearchStatement, TheLetterCaseOptionWrapsTheColumnAndTheValue) {
    EXPECT_EQ(searchCondition("Razão Social", LetterCase::Upper, "Contendo", "José"),
              "WHERE UPPER(\"Razão Social\") LIKE '%JOSÉ%'");
    EXPECT_EQ(searchCondition("Nome", LetterCase::Lower, "Iniciado", "JOSÉ"), "WHERE LOWER(\"Nome\") LIKE 'josé%'");
    EXPECT_EQ(searchCondition("Nome\"X", LetterCase::AsTyped, "=", "José"), "WHERE \"Nome\"\"X\" = 'José'");
}

TEST(SearchStatement, ASearchKeepsTheSortAndASortKeepsTheSearch) {
    QStringList lines = wrappedStatement("SELECT a \"A\" FROM t", "A");
    replaceCondition(lines, "WHERE \"A\" = '1'");
    replaceOrdering(lines, "B");
    // Replaces the line with '1' instead of adding a second one, and leaves the ordering by "B" in
    // place.
    replaceCondition(lines, "WHERE \"A\" = '2'");
    EXPECT_EQ(lines, (QStringList{"SELECT * FROM (", "SELECT a \"A\" FROM t", ")", "/* Clausula WHERE */",
                                  "WHERE \"A\" = '2'", "/* Clausula ORDER BY */", "ORDER BY \"B\""}));
}

}  // namespace
