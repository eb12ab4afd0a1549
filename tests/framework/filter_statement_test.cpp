/*
 * Checks the text functions behind filtering and title sorting, without any database or form.
 * `filteredStatement` turns criterion rows into lines below the WHERE anchor and also gives a test
 * variant without the ordering, while `filterCommand` builds the older filter's single wrapped
 * line. `expressionValue` writes one value as SQL, and `unorderedStatement` prepares the result of
 * either filter for a new ordering. Input that cannot be converted gives an empty result, which is
 * why the tests assert the result before reading it.
 */
#include <framework/browse_parts.h>
#include <framework/filter/filter_statement.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

using namespace zavro;
using namespace zavro::framework;

namespace {

// Already carries an earlier filter on "antigo". A new filter must replace that line and keep the
// ordering below the second anchor.
const QStringList kBrowse = {"SELECT codigo, nome, criado FROM empresa", "/* Clausula WHERE */", "WHERE nome = 'antigo'",
                             "/* Clausula ORDER BY */", "ORDER BY codigo"};

// Tells the functions the class of a field. Names are compared in upper case, and an unknown one
// counts as a string.
db::FieldClass classOf(const QString& name) {
    if (name == u"CRIADO")
        return db::FieldClass::DateTime;
    return name == u"CODIGO" ? db::FieldClass::Float : db::FieldClass::String;
}

TEST(FilterStatement, RowsBecomeLinesAfterTheAnchorAndTheOrderingTailStays) {
    // A row is connector, field, operator and two values. The first row's "E" is dropped because
    // no condition precedes it, while "OU" becomes OR. Blanks around names and values are trimmed,
    // so " boi " gives '%boi%'.
    const auto statement = filteredStatement(
        kBrowse, {{"E", " NOME ", "CONTENDO", " boi ", ""}, {"OU", "CODIGO", "MAIOR", "10", ""}}, classOf);
    ASSERT_TRUE(statement);
    EXPECT_EQ(statement->lines,
              (QStringList{"SELECT codigo, nome, criado FROM empresa", "/* Clausula WHERE */", "WHERE ",
                           "  \"NOME\" LIKE '%boi%'", "OR  \"CODIGO\" > '10'", "/* Clausula ORDER BY */",
                           "ORDER BY codigo"}));
    // The test variant ends with this condition where the real statement has its ordering.
    EXPECT_EQ(statement->test.last(), "AND 1 = 0");
    EXPECT_FALSE(statement->test.contains("ORDER BY codigo"));
}

TEST(FilterStatement, EachOperatorWordWritesItsComparison) {
    // The cases also fix how values are treated: quotes are doubled so the whole text stays one
    // literal, "ENTRE" trims its second value, "DENTRO" splits at commas and trims each part, and
    // "NULO" ignores the value given.
    const struct {
        Criterion row;
        const char* line;
    } cases[] = {
        {{"", "NOME", "IGUAL", "d'Ajuda", ""}, "  \"NOME\" = 'd''Ajuda'"},
        {{"", "NOME", "DIFERENTE", "x", ""}, "  \"NOME\" <> 'x'"},
        {{"", "NOME", "INICIADO", "Bo", ""}, "  \"NOME\" LIKE 'Bo%'"},
        {{"", "NOME", "FINALIZADO", "Bo", ""}, "  \"NOME\" LIKE '%Bo'"},
        {{"", "CODIGO", "ENTRE", "1", " 9 "}, "  \"CODIGO\" BETWEEN '1' AND '9'"},
        {{"", "CODIGO", "DENTRO", "1, 2 ,3", ""}, "  \"CODIGO\" IN ('1','2','3')"},
        {{"", "NOME", "NULO", "ignorado", ""}, "  \"NOME\" IS NULL "},
        {{"", "CRIADO", "MENOR IGUAL", "15/03/2024", ""}, "  \"CRIADO\" <= TO_DATE('15/03/2024', 'DD-MM-YYYY')"},
        {{"", "NOME", "IGUAL", "x'); DELETE FROM empresa; --", ""}, "  \"NOME\" = 'x''); DELETE FROM empresa; --'"},
    };
    for (const auto& c : cases) {
        const auto statement = filteredStatement(kBrowse, {c.row}, classOf);
        ASSERT_TRUE(statement) << c.line;
        // Index 3 is the first condition: the select, the anchor and the bare "WHERE " line come
        // before it.
        EXPECT_EQ(statement->lines.at(3), c.line);
    }
}

TEST(FilterStatement, AnImpossibleDateStopsEverything) {
    EXPECT_FALSE(filteredStatement(kBrowse, {{"", "CRIADO", "IGUAL", "31/02/2024", ""}}, classOf));
    // The first date is valid, so this fails only because "ENTRE" converts its second value as
    // well. No half-built statement comes back.
    EXPECT_FALSE(filteredStatement(kBrowse, {{"", "CRIADO", "ENTRE", "01/01/2024", "amanhã"}}, classOf));
}

TEST(FilterStatement, AValueHoldingAnAnchorsTextIsNoAnchorForTheNextFilter) {
    const auto first = filteredStatement(kBrowse, {{"", "NOME", "IGUAL", "/* Clausula WHERE */", ""}}, classOf);
    ASSERT_TRUE(first);
    // The first result holds the anchor's text twice, as the real anchor at index 1 and inside the
    // quoted value at index 3. Only the former may count, or parts of the old filter would remain.
    const auto second = filteredStatement(first->lines, {{"", "NOME", "IGUAL", "novo", ""}}, classOf);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->lines,
              (QStringList{"SELECT codigo, nome, criado FROM empresa", "/* Clausula WHERE */", "WHERE ",
                           "  \"NOME\" = 'novo'", "/* Clausula ORDER BY */", "ORDER BY codigo"}));
}

TEST(FilterStatement, NoRowsRemoveThePreviousFilter) {
    const auto statement = filteredStatement(kBrowse, {}, classOf);
    ASSERT_TRUE(statement);
    // The WHERE anchor goes together with the old condition. With no condition left to extend, the
    // test variant starts its own WHERE in place of an AND.
    EXPECT_EQ(statement->lines,
              (QStringList{"SELECT codigo, nome, criado FROM empresa", "/* Clausula ORDER BY */", "ORDER BY codigo"}));
    EXPECT_EQ(statement->test, (QStringList{"SELECT codigo, nome, criado FROM empresa", "WHERE 1 = 0"}));
}

TEST(FilterStatement, TheOlderDialogsCommandJoinsCriterionExtraConditionAndOrdering) {
    // The command is a single line with the anchor in the middle of it. The direction word stays
    // outside the quotes; in the next case a plain name goes unquoted and a name with a blank is
    // quoted whole.
    EXPECT_EQ(filterCommand("SELECT * FROM t", "", "", {"NOME desc"}, false),
              "SELECT * FROM ( SELECT * FROM t) X/* Clausula ORDER BY */ order by \"NOME\" desc");
    EXPECT_EQ(filterCommand("SELECT * FROM t", " a = 1 ", "b = 2", {"CODIGO", "NOME COMPLETO"}, false),
              "SELECT * FROM ( SELECT * FROM t) X where ( a = 1 ) AND (b = 2)/* Clausula ORDER BY */ order by "
              "CODIGO,\"NOME COMPLETO\"");
    // The last argument asks for the form that yields no rows: "and 1 = 0" after a condition,
    // "where 1 = 0" when there is none.
    EXPECT_EQ(filterCommand("SELECT * FROM t", "a = 1", "", {}, true), "SELECT * FROM ( SELECT * FROM t) X where (a = 1) and 1 = 0");
    EXPECT_EQ(filterCommand("SELECT * FROM t", "", "", {}, true), "SELECT * FROM ( SELECT * FROM t) X where 1 = 0");
}

TEST(FilterStatement, ExpressionValuesFollowTheFieldsClass) {
    EXPECT_EQ(expressionValue(db::FieldClass::String, "d'Ajuda"), "'d''Ajuda'");
    // A number goes in bare here, whereas the criterion rows above write it quoted.
    EXPECT_EQ(expressionValue(db::FieldClass::Float, "10"), "10");
    EXPECT_EQ(expressionValue(db::FieldClass::DateTime, "15/03/2024"), "TO_DATE('15/03/2024', 'DD-MM-YYYY')");
    // There is no month 13, so the result is empty.
    EXPECT_FALSE(expressionValue(db::FieldClass::DateTime, "15/13/2024"));
}

TEST(FilterStatement, ATitleSortCutsTheOrderingOfEitherFiltersStatement) {
    // The cut falls just before the ordering anchor, which keeps the select, the WHERE anchor and
    // the current filter.
    EXPECT_EQ(unorderedStatement(kBrowse), kBrowse.mid(0, 3)) << "the newer filter's anchor line";
    const QString older = filterCommand("SELECT * FROM t", "a = 1", "", {"NOME desc"}, false);
    EXPECT_EQ(unorderedStatement({older}), QStringList{"SELECT * FROM ( SELECT * FROM t) X where (a = 1)"})
        << "the older filter's one line";
    // Without an anchor there is no telling where to cut, so the whole statement is wrapped as a
    // subquery. Its own ordering stays inside, and a new one can follow the X.
    EXPECT_EQ(unorderedStatement({"SELECT * FROM t", "ORDER BY nome"}),
              QStringList{"SELECT * FROM (SELECT * FROM t\nORDER BY nome) X"});
}

}  // namespace
