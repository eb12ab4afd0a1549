// The production database's semantics, kept on every back-end: each case runs
// a translated statement against a small fixture and checks what comes back.
#include <database_fixture.h>

#include <db/database_error.h>

using namespace zavro;
using db::Value;

namespace {

// Two products serve most cases. Product 1 has a species that exists, a code and a creation time;
// product 2 points to species 7, which is not there, and has neither code nor time. Both start
// with an empty taxa, which the tests fill as they need. Changing these rows shifts the expected
// counts and orders below.
class DialectSemantics : public test::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // A DATE on the production database carries a time of day to the second. PostgreSQL's own
        // DATE would drop the 10:20:30 stored below, so a timestamp without fractions takes its
        // place.
        const QString date = onPostgres() ? "TIMESTAMP(0)" : "DATE";
        QStringList ddl{
            "CREATE TABLE \"ZAVRO_VEN.ESPECIE\" (\"ID\" NUMERIC NOT NULL PRIMARY KEY, \"DESCRICAO\" VARCHAR(40))",
            "CREATE TABLE \"ZAVRO_VEN.PRODUTO\" (\"ID\" NUMERIC NOT NULL PRIMARY KEY, \"NOME\" VARCHAR(40), "
            "\"ID_ESPECIE\" NUMERIC, \"CFOP\" VARCHAR(10), \"CRIADO\" " + date + ", \"TAXA\" NUMERIC)",
        };
        // Elsewhere the schema and table form one quoted name with a dot inside it, while
        // PostgreSQL gets a real schema. The schema is prepended last: done earlier, it would
        // shift the positions 0 and 1 that the replacements use.
        if (onPostgres()) {
            ddl[0].replace("\"ZAVRO_VEN.ESPECIE\"", "\"ZAVRO_VEN\".\"ESPECIE\"");
            ddl[1].replace("\"ZAVRO_VEN.PRODUTO\"", "\"ZAVRO_VEN\".\"PRODUTO\"");
            ddl.prepend("CREATE SCHEMA \"ZAVRO_VEN\"");
        }
        db().executeNative(ddl.join(";\n"));
        // The sequence starts at 10, clear of the ids the tests write by hand.
        db().createSequence("ZAVRO_VEN", "SQ_PRODUTO", 10);
        db().execute("INSERT INTO zavro_ven.especie (id, descricao) VALUES (1, 'Bovino')");
        db().execute("INSERT INTO zavro_ven.produto (id, nome, id_especie, cfop, criado) VALUES "
                     "(1, 'Cupim', 1, '5101', TO_DATE('15/03/2024 10:20:30', 'DD/MM/YYYY HH24:MI:SS'))");
        db().execute("INSERT INTO zavro_ven.produto (id, nome, id_especie, cfop) VALUES (2, 'Ação', 7, NULL)");
    }
};

// Many cases pin a point where a plain SQLite or PostgreSQL would answer differently. NULL joined
// to text counts as empty, so product 2 gives "Ação - ". LIKE minds the case, so 'cupim' does not
// find Cupim. 10 / 3 is no whole-number division, so it rounds to 3.33. Equality with '' finds
// nothing, since empty text is NULL. TO_CHAR with '9999' keeps a place for the sign, so 2 comes
// back five characters wide.
TEST_P(DialectSemantics, ValuesComeBackAsTheProductionDatabaseGivesThem) {
    const struct {
        const char* sql;
        Value expected;
    } cases[] = {
        {"SELECT NVL(cfop, 'nenhum') FROM zavro_ven.produto WHERE id = 2", Value("nenhum")},
        {"SELECT DECODE(cfop, NULL, 'nulo', '5101', 'venda', 'outro') FROM zavro_ven.produto WHERE id = 2", Value("nulo")},
        {"SELECT DECODE(cfop, NULL, 'nulo', '5101', 'venda', 'outro') FROM zavro_ven.produto WHERE id = 1", Value("venda")},
        {"SELECT nome || ' - ' || cfop FROM zavro_ven.produto WHERE id = 2", Value("Ação - ")},
        {"SELECT UPPER(nome) FROM zavro_ven.produto WHERE id = 2", Value("AÇÃO")},
        {"SELECT COUNT(*) FROM zavro_ven.produto WHERE nome LIKE 'cupim'", Value(0)},
        {"SELECT COUNT(*) FROM zavro_ven.produto WHERE nome LIKE 'Cup%'", Value(1)},
        {"SELECT COUNT(*) FROM zavro_ven.produto WHERE cfop = ''", Value(0)},
        {"SELECT SUBSTR(nome, 2, 3) FROM zavro_ven.produto WHERE id = 1", Value("upi")},
        {"SELECT ROUND(10 / 3, 2) FROM dual", Value(3.33)},
        {"SELECT TO_CHAR(criado, 'DD/MM/YYYY HH24:MI') FROM zavro_ven.produto WHERE id = 1", Value("15/03/2024 10:20")},
        {"SELECT TRUNC(criado) FROM zavro_ven.produto WHERE id = 1", Value(QDateTime(QDate(2024, 3, 15), QTime(0, 0)))},
        {"SELECT criado FROM zavro_ven.produto WHERE id = 1", Value(QDateTime(QDate(2024, 3, 15), QTime(10, 20, 30)))},
        {"SELECT RPAD(' ', 3) || 'x' FROM dual", Value("   x")},
        {"SELECT TO_CHAR(5.101) FROM dual", Value("5,101")},
        {"SELECT TO_CHAR(id, '9999') FROM zavro_ven.produto WHERE id = 2", Value("    2")},
        {"SELECT id FROM zavro_ven.produto WHERE id = 1 MINUS SELECT id FROM zavro_ven.produto WHERE id = 2", Value(1)},
        {"SELECT COUNT(*) FROM (SELECT id FROM zavro_ven.produto) WHERE 1 = 1", Value(2)},
        {"SELECT TO_DATE('15/03/2024', 'DD-MM-YYYY') FROM dual", Value(QDateTime(QDate(2024, 3, 15), QTime(0, 0)))},
        {"SELECT COUNT(*) FROM zavro_ven.produto WHERE UPPER(nome) LIKE '%AÇÃ%'", Value(1)},
        // DUAL is there on a database that has no such table.
        {"SELECT d.dummy || dual.dummy FROM dual d, zavro_ven.dual WHERE d.dummy = 'X'", Value("XX")},
        {"SELECT COUNT(*) FROM dual", Value(1)},
        // A text code compared as a number: "05101" and " 5101" are 5101.
        {"SELECT COUNT(*) FROM zavro_ven.produto WHERE TO_NUMBER(cfop) = 5101", Value(1)},
        {"SELECT TO_NUMBER(' 05101 ') FROM dual", Value(5101)},
        {"SELECT TO_NUMBER(taxa) FROM zavro_ven.produto WHERE id = 1", Value()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(scalar(c.sql), c.expected) << c.sql;
}

// Text that holds no number is an error, as on the production database; a
// bound number finds a text code written with zeros before it.
TEST_P(DialectSemantics, ToNumberConvertsTextOrFails) {
    // The name is 'Cupim'. An SQLite cast would quietly turn it into 0, so an exception is what
    // proves the conversion strict.
    EXPECT_THROW(scalar("SELECT TO_NUMBER(nome) FROM zavro_ven.produto WHERE id = 1"), db::DatabaseError);
    // The zero in front matters: as text '060' differs from '60', and only the conversion of the
    // column makes it meet the bound 60.0. Product 1, with 5101, must stay out.
    db().execute("UPDATE zavro_ven.produto SET cfop = '060' WHERE id = 2");
    EXPECT_EQ(scalar("SELECT id FROM zavro_ven.produto WHERE TO_NUMBER(cfop) = :n", {{"n", 60.0}}), Value(2));
}

// Where the production database puts empty values in a sorted list: last
// ascending, first descending, unless the statement says where.
TEST_P(DialectSemantics, EmptyValuesSortWhereTheProductionDatabasePutsThem) {
    // Products 3 and 4 get a taxa and no cfop; 1 and 2 keep their empty taxa. Ordering by taxa, id
    // DESC therefore gives 4 (1), 3 (2), then the empty ones as 2, 1. By cfop DESC, id, the empty
    // codes of 2, 3 and 4 come first and 1 ends the list.
    db().execute("INSERT INTO zavro_ven.produto (id, nome, taxa) VALUES (3, 'Picanha', 2)");
    db().execute("INSERT INTO zavro_ven.produto (id, nome, taxa) VALUES (4, 'Fraldinha', 1)");
    // One empty value between 1 and 2, so that its place in the result comes from the sort and not
    // from the order in which the rows were made.
    const char* const values = "(SELECT 1 x FROM dual UNION ALL SELECT NULL FROM dual UNION ALL SELECT 2 FROM dual)";
    const struct {
        QString sql;
        QStringList expected;
    } cases[] = {
        {QString("SELECT x FROM %1 ORDER BY x").arg(values), {"1", "2", ""}},
        {QString("SELECT x FROM %1 ORDER BY x ASC").arg(values), {"1", "2", ""}},
        {QString("SELECT x FROM %1 ORDER BY x DESC").arg(values), {"", "2", "1"}},
        {QString("SELECT x FROM %1 ORDER BY x NULLS FIRST").arg(values), {"", "1", "2"}},
        {QString("SELECT x FROM %1 ORDER BY x DESC NULLS LAST").arg(values), {"2", "1", ""}},
        {QString("SELECT x FROM %1 ORDER BY 1").arg(values), {"1", "2", ""}},
        // A row limit cuts the ordered rows.
        {QString("SELECT x FROM %1 ORDER BY x DESC FETCH FIRST 2 ROWS ONLY").arg(values), {"", "2"}},
        {QString("SELECT x FROM %1 ORDER BY x FETCH NEXT (1 + 0) ROW ONLY").arg(values), {"1"}},
        {"SELECT id FROM zavro_ven.produto ORDER BY taxa, id DESC", {"4", "3", "2", "1"}},
        {"SELECT id FROM zavro_ven.produto ORDER BY cfop DESC, id", {"2", "3", "4", "1"}},
        {"SELECT id FROM (SELECT id, cfop \"Código\" FROM zavro_ven.produto ORDER BY id) ORDER BY \"Código\", id",
         {"1", "2", "3", "4"}},
        {"SELECT id FROM zavro_ven.produto WHERE id IN (SELECT id FROM zavro_ven.produto ORDER BY taxa DESC) "
         "ORDER BY NVL(taxa, 0) DESC, id",
         {"3", "4", "1", "2"}},
    };
    // An empty value becomes an empty string here, which is what "" stands for in the expected
    // lists. The whole list is compared, so a missing or extra row fails as well as a wrong order.
    for (const auto& c : cases) {
        QStringList got;
        for (const db::Row& row : rows(c.sql))
            got << row[0].toString();
        EXPECT_EQ(got, c.expected) << c.sql.toStdString();
    }
}

// A number turned into text implicitly is written as the session prints it: a
// decimal comma, no trailing zeros, whole numbers without a decimal part and
// no zero before the comma.
TEST_P(DialectSemantics, NumbersConcatenatedAreWrittenAsTheSessionPrintsThem) {
    // Only product 1 gets a number. Product 2 keeps its empty taxa for the case where 'a' joined
    // to two NULLs must still give "a".
    db().execute("UPDATE zavro_ven.produto SET taxa = 26.78 WHERE id = 1");
    const struct {
        const char* sql;
        const char* expected;
    } cases[] = {
        {"SELECT 'UPF-RS - ' || taxa FROM zavro_ven.produto WHERE id = 1", "UPF-RS - 26,78"},
        {"SELECT taxa || '' FROM zavro_ven.produto WHERE id = 1", "26,78"},
        {"SELECT id || '/' || id_especie FROM zavro_ven.produto WHERE id = 1", "1/1"},
        {"SELECT 5.0 || 'x' FROM dual", "5x"},
        {"SELECT 0.5 || '' FROM dual", ",5"},
        {"SELECT -0.25 || '' FROM dual", "-,25"},
        {"SELECT 10 / 4 || '' FROM dual", "2,5"},
        {"SELECT TO_CHAR(0.5) FROM dual", ",5"},
        {"SELECT 'a' || NULL || taxa FROM zavro_ven.produto WHERE id = 2", "a"},
        {"SELECT nome || cfop FROM zavro_ven.produto WHERE id = 1", "Cupim5101"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(scalar(c.sql).toString().toStdString(), c.expected) << c.sql;
}

// The (+) marks the side that may be missing. Product 2 names species 7, which has no row, so it
// must come back with an empty description; an inner join would return one row and fail the size
// check.
TEST_P(DialectSemantics, OuterJoinsKeepTheRowsWithoutAPartner) {
    const auto result = rows("SELECT p.nome, e.descricao FROM zavro_ven.produto p, zavro_ven.especie e "
                             "WHERE p.id_especie = e.id(+) ORDER BY p.id");
    ASSERT_EQ(result.size(), 2u);
    EXPECT_EQ(result[0][1], Value("Bovino"));
    EXPECT_TRUE(result[1][1].isNull());
}

TEST_P(DialectSemantics, AParameterUsedTwiceTakesOneValueAndEmptyTextBindsNull) {
    // The value 1 fits product 1 through both columns, and it is counted once. Were the second use
    // of :id left unbound or given another value, the statement would fail or the count could
    // differ.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM zavro_ven.produto WHERE id = :id OR id_especie = :id", {{"id", 1}}).toDouble(), 1);
    // Only product 2 has an empty cfop, and :vazio must arrive as NULL for it to be counted. Bound
    // as a real empty string, the second condition would be false and the count 0.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM zavro_ven.produto WHERE cfop IS NULL AND :vazio IS NULL", {{"vazio", ""}}).toDouble(), 1);
    // Text against a number column and a number against a text code convert as on the production database.
    EXPECT_EQ(scalar("SELECT nome FROM zavro_ven.produto WHERE id = :id", {{"id", "2"}}), Value("Ação"));
    EXPECT_EQ(scalar("SELECT nome FROM zavro_ven.produto WHERE cfop = :cfop", {{"cfop", 5101}}), Value("Cupim"));
}

// In PostgreSQL a backslash in a LIKE pattern escapes the next character unless told otherwise.
// Read that way, a\_b would find the plain "a_b"; here it must find a backslash followed by one
// character of any kind, so "a\_b" and "a\xb".
TEST_P(DialectSemantics, ABackslashInALikePatternIsAPlainCharacter) {
    // The C++ literals double each backslash, so the third text stored is a\xb, four characters
    // long. The ids come from the sequence, starting at 10, and so stay clear of species 1.
    for (const char* nome : {"a_b", "a\\_b", "a\\xb", "termina\\"})
        db().execute("INSERT INTO zavro_ven.especie (id, descricao) VALUES (zavro_ven.sq_produto.nextval, :d)", {{"d", nome}});
    const struct {
        const char* pattern;
        QStringList matches;
    } cases[] = {
        {"a\\_b", {"a\\_b", "a\\xb"}},
        {"%\\", {"termina\\"}},
        {"a\\%", {"a\\_b", "a\\xb"}},
    };
    // Sorting by the description fixes the order in which matches are compared. The parameters are
    // optional because the same helper runs patterns written into the statement and patterns bound
    // to it.
    const auto matching = [this](const QString& condition, const db::Parameters& parameters = {}) {
        QStringList found;
        for (const db::Row& row : rows("SELECT descricao FROM zavro_ven.especie WHERE " + condition + " ORDER BY descricao", parameters))
            found << row[0].toString();
        return found;
    };
    for (const auto& c : cases) {
        const QString pattern = QString::fromUtf8(c.pattern);
        // Literal and bound patterns are both tried, since the translation can see the text of the
        // first but not the value of the second.
        EXPECT_EQ(matching("descricao LIKE '" + pattern + "'"), c.matches) << c.pattern;
        EXPECT_EQ(matching("descricao LIKE :p", {{"p", pattern}}), c.matches) << c.pattern;
        // The search dialogs' "Iniciado" on UPPER, which takes the index-friendly form.
        if (pattern.endsWith('%')) {
            // Both sides are upper-cased, so the matches stay those of the original pattern: A\%
            // still finds "a\_b" and "a\xb".
            EXPECT_EQ(matching("UPPER(descricao) LIKE '" + pattern.toUpper() + "'"), c.matches) << c.pattern;
        }
    }
    // An escape character named by the statement still has its effect: the underscore is then
    // literal, which leaves out "a\xb" and "a\_b".
    EXPECT_EQ(matching("descricao LIKE 'a!_b' ESCAPE '!'"), QStringList{"a_b"});
}

// PostgreSQL gives an untyped parameter the type of what stands beside it, so NVL(:taxa, 0) would
// make it a whole number and 33.33 would be refused or rounded. The three writes store 33.33, 0
// for the NULL and 0.5, and their sum of 33.83 shows that no fraction was lost.
TEST_P(DialectSemantics, AFractionBindsWhereADefaultIsAWholeNumber) {
    db().execute("UPDATE zavro_ven.produto SET taxa = NVL(:taxa, 0) WHERE id = :id", {{"taxa", 33.33}, {"id", 1}});
    db().execute("UPDATE zavro_ven.produto SET taxa = NVL(:taxa, 0) WHERE id = :id", {{"taxa", Value()}, {"id", 2}});
    db().execute("INSERT INTO zavro_ven.produto (id, taxa) VALUES (NVL(:id, 0), NVL(:taxa, 0))", {{"id", 3}, {"taxa", 0.5}});
    EXPECT_EQ(scalar("SELECT SUM(taxa) FROM zavro_ven.produto").toDouble(), 33.83);
    // 5e9 lies beyond a 32-bit integer, whose limit is 2,147,483,647. The text "33.33" must
    // compare as a number and find product 1. The last case expects 0 rows: rounding 1.5 to 2 or
    // cutting it to 1 would find a product.
    const struct {
        const char* sql;
        Value parameter;
        Value expected;
    } cases[] = {
        {"SELECT NVL(:p, 0) FROM dual", 33.33, 33.33},
        {"SELECT NVL(:p, 0) FROM dual", 7, 7},
        {"SELECT NVL(:p, 0) FROM dual", 5e9, 5e9},
        {"SELECT DECODE(id, 1, :p, 0) FROM zavro_ven.produto WHERE id = 1", -1.25, -1.25},
        {"SELECT :p + 1 FROM dual", 1.5, 2.5},
        {"SELECT COUNT(*) FROM zavro_ven.produto WHERE taxa = NVL(:p, 0)", "33.33", 1},
        {"SELECT COUNT(*) FROM zavro_ven.produto WHERE id = NVL(:p, 0)", 1.5, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(scalar(c.sql, {{"p", c.parameter}}), c.expected) << c.sql << " " << c.parameter.toString().toStdString();
}

TEST_P(DialectSemantics, SequencesBlocksAndPseudoColumns) {
    // The first value handed out is the start value itself, 10, and the next is one higher.
    EXPECT_EQ(scalar("SELECT ZAVRO_VEN.SQ_PRODUTO.NEXTVAL FROM DUAL").toDouble(), 10);
    EXPECT_EQ(scalar("SELECT ZAVRO_VEN.SQ_PRODUTO.NEXTVAL FROM DUAL").toDouble(), 11);
    // SYSDATE has to be in the local time of the test process; a UTC clock would be off by the
    // whole zone difference. The absolute value allows for either clock being slightly ahead.
    const QDateTime now = scalar("SELECT SYSDATE FROM DUAL").toDateTime();
    EXPECT_LT(std::abs(now.secsTo(QDateTime::currentDateTime())), 5);
    EXPECT_FALSE(scalar("SELECT USER FROM DUAL").toString().isEmpty());

    // The COMMIT inside the block makes 'Fraldinha' permanent, yet the connection must still be in
    // a transaction afterwards. If it were not, the next update would commit at once and the name
    // would read 'Desfeito' after the rollback.
    db().startTransaction();
    db().execute("BEGIN UPDATE zavro_ven.produto SET nome = :nome WHERE id = 1; COMMIT; END;", {{"nome", "Fraldinha"}});
    db().execute("UPDATE zavro_ven.produto SET nome = 'Desfeito' WHERE id = 1");
    db().rollback();
    EXPECT_EQ(scalar("SELECT nome FROM zavro_ven.produto WHERE id = 1"), Value("Fraldinha"));
}

// PostgreSQL does not accept an alias before the column being set, and a DELETE there needs its
// FROM, so both forms depend on the translation. The returned 1 is the number of rows changed.
TEST_P(DialectSemantics, UpdatesWithAliasesAndDeletesWithoutFrom) {
    EXPECT_EQ(db().execute("UPDATE zavro_ven.produto P SET P.NOME = 'Picanha' WHERE P.ID = 1"), 1);
    EXPECT_EQ(scalar("SELECT nome FROM zavro_ven.produto WHERE id = 1"), Value("Picanha"));
    EXPECT_EQ(db().execute("DELETE zavro_ven.produto WHERE id = 2"), 1);
}

TEST_P(DialectSemantics, TextLongerThanItsColumnIsRefused) {
    if (!onPostgres())
        GTEST_SKIP() << "SQLite keeps declared lengths through the schema's checks (suite_db)";
    try {
        // The column is declared VARCHAR(10), so eleven characters are the shortest text that must
        // be refused. PostgreSQL enforces the length itself, while SQLite ignores the number in
        // the declaration.
        db().execute("UPDATE zavro_ven.produto SET cfop = :c WHERE id = 1", {{"c", QString(11, 'x')}});
        FAIL() << "an overlong text was stored";
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.category(), db::DatabaseError::Category::ValueTooLong);
    }
}

ZAVRO_ON_EVERY_DB_BACKEND(DialectSemantics);

}  // namespace
