// Production-dialect text and what each back-end receives.
#include <db/database_error.h>
#include <db/dialect.h>

#include <gtest/gtest.h>
#include <qt_printers.h>

#include <QRegularExpression>

using namespace zavro::db;

namespace {

// Tells the translator which dotted names are schemas and which are routines, as the text alone
// cannot. PKG_ZAVRO.GET_EMPRESA is listed and so becomes a call even without parentheses, while
// the unlisted s.p.f keeps three separately quoted parts. A new case that uses another schema or
// routine of this kind needs its name added here.
DialectCatalog suiteCatalog() {
    DialectCatalog catalog;
    for (const char* schema : {"ZAVRO", "ZAVRO_PEC", "ZAVRO_VEN", "ZAVRO_FIS", "ZAVRO_FIN", "ZAVRO_GER", "SYS"})
        catalog.schemas.insert(QString::fromLatin1(schema));
    // Routines are listed by their full upper-case name, the form that names have after folding; a
    // routine inside a package has three parts.
    for (const char* routine : {"ZAVRO.PKG_ZAVRO.SET_EMPRESA", "ZAVRO.PKG_ZAVRO.GET_EMPRESA", "ZAVRO.PERMISSAO_EMPRESA",
                                "ZAVRO_FIN.VALOR_INDICE",
                                "ZAVRO_VEN.PKG_GRUPO_ICMS_BENEFICIOFISCAL.PPL_VARIAVEIS_DADOS_INF_EFD"})
        catalog.routines.insert(QString::fromLatin1(routine));
    return catalog;
}

// Spacing is not part of the meaning: runs of blanks become one, none inside parentheses.
QString normalized(QString text) {
    // Runs first, so that at most one blank is left beside a parenthesis for the next two steps:
    // "(  a\n)" becomes "( a )" and then "(a)". It does not spare string literals, so cases that
    // differ only in the blanks of a literal would look equal.
    text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    text.replace(QRegularExpression(QStringLiteral("\\(\\s")), QStringLiteral("("));
    text.replace(QRegularExpression(QStringLiteral("\\s\\)")), QStringLiteral(")"));
    return text.trimmed();
}

// Puts all parts of a translation on one line, so that a block can be compared as one string: an
// update followed by a commit reads "update ... ; COMMIT".
QString translated(const char* sql, Dialect dialect) {
    const TranslatedStatement statement = translateStatement(QString::fromUtf8(sql), dialect, suiteCatalog());
    QStringList parts;
    // A commit is marked by a flag and not by its text, so a word has to stand in for it here.
    for (const TranslatedPart& part : statement.parts)
        parts << (part.isCommit ? QStringLiteral("COMMIT") : normalized(part.text));
    return parts.join(QStringLiteral(" ; "));
}

// One statement in the production dialect and the text each back-end must receive. Spacing does
// not count, but letter case does: keywords stay as typed, so a lower-case "select" is expected in
// lower case, while unquoted names are folded to upper case and quoted.
struct Case {
    const char* production;
    // Schema and table melt into one quoted name, "ZAVRO_FIS.EMPRESA", and a table without an
    // alias may get its bare name as one so that EMPRESA.CODIGO_EMPRESA still resolves. SQLite
    // sorts nulls lowest and the production dialect highest, hence NULLS LAST on an ascending
    // order and NULLS FIRST on a descending one. A prefix search on UPPER of a column also gets a
    // range: 'X%' adds >= 'X' and < 'Y', with the last letter moved on by one.
    const char* sqlite;
    // Schemas stay apart from tables, but a package and its routine share one name,
    // "ZAVRO"."PKG_ZAVRO.GET_EMPRESA", as PostgreSQL has no packages. The left side of LIKE goes
    // through a text conversion because PostgreSQL has no LIKE for numbers or dates. ROUND with
    // places casts its arguments because that form exists only for NUMERIC and INTEGER. ORDER BY
    // needs no addition, since nulls already sort highest.
    const char* postgres;
};

// Several rows guard a meaning that a plain copy would change. "/" gains "* 1.0" because both
// databases cut the quotient of two integers: (3 + 4) / 2 would give 3, not 3.5. DECODE finds two
// nulls equal, so '=' is used only against the literal 1, and NULL and the column b get a
// null-aware comparison. Joining text goes through a function because "||" with a null operand
// gives null there. A subquery in FROM without an alias is given one, ZV_DERIVED_1.
const Case cases[] = {
    // Names fold to upper case and carry their schema.
    {"select codigo_empresa, razao_social nome from zavro_fis.empresa e where e.codigo_empresa = :empresa",
     "select \"CODIGO_EMPRESA\", \"RAZAO_SOCIAL\" \"NOME\" from \"ZAVRO_FIS.EMPRESA\" \"E\" where \"E\".\"CODIGO_EMPRESA\" = ?1",
     "select \"CODIGO_EMPRESA\", \"RAZAO_SOCIAL\" \"NOME\" from \"ZAVRO_FIS\".\"EMPRESA\" \"E\" where \"E\".\"CODIGO_EMPRESA\" = $1"},
    // A table without an alias answers to its own name, also with its schema in front.
    {"SELECT zavro_fis.empresa.razao_social FROM zavro_fis.empresa, zavro_fis.filial f WHERE empresa.codigo_empresa = f.codigo_empresa",
     "SELECT \"EMPRESA\".\"RAZAO_SOCIAL\" FROM \"ZAVRO_FIS.EMPRESA\" AS \"EMPRESA\", \"ZAVRO_FIS.FILIAL\" \"F\" WHERE \"EMPRESA\".\"CODIGO_EMPRESA\" = \"F\".\"CODIGO_EMPRESA\"",
     "SELECT \"ZAVRO_FIS\".\"EMPRESA\".\"RAZAO_SOCIAL\" FROM \"ZAVRO_FIS\".\"EMPRESA\", \"ZAVRO_FIS\".\"FILIAL\" \"F\" WHERE \"EMPRESA\".\"CODIGO_EMPRESA\" = \"F\".\"CODIGO_EMPRESA\""},
    // Quoted names, string literals, comments and parameters stay as written; a name used twice has one number.
    {"SELECT x \"Código\", 'it''s :not a param -- nor a comment' FROM t /* nvl(a) */ WHERE a = :1 OR b = :1 OR c = :Dois",
     "SELECT \"X\" \"Código\", 'it''s :not a param -- nor a comment' FROM \"T\" /* nvl(a) */ WHERE \"A\" = ?1 OR \"B\" = ?1 OR \"C\" = ?2",
     "SELECT \"X\" \"Código\", 'it''s :not a param -- nor a comment' FROM \"T\" /* nvl(a) */ WHERE \"A\" = $1 OR \"B\" = $1 OR \"C\" = $2"},
    // Empty text is NULL.
    {"UPDATE t SET a = '' WHERE b = ''", "UPDATE \"T\" SET \"A\" = NULL WHERE \"B\" = NULL",
     "UPDATE \"T\" SET \"A\" = NULL WHERE \"B\" = NULL"},
    {"SELECT SYSDATE, USER, NVL(a, 0) FROM DUAL", "SELECT ZV_SYSDATE(), ZV_USER(), COALESCE(\"A\", 0) FROM (SELECT CAST('X' AS VARCHAR(1)) AS \"DUMMY\") \"DUAL\"",
     "SELECT LOCALTIMESTAMP(0), UPPER(SESSION_USER), COALESCE(\"A\", 0) FROM (SELECT CAST('X' AS VARCHAR(1)) AS \"DUMMY\") \"DUAL\""},
    {"SELECT 1 FROM ZAVRO.DUAL", "SELECT 1 FROM (SELECT CAST('X' AS VARCHAR(1)) AS \"DUMMY\") \"DUAL\"", "SELECT 1 FROM (SELECT CAST('X' AS VARCHAR(1)) AS \"DUMMY\") \"DUAL\""},
    // DUAL read by a query needs no table; written, it is the table.
    {"SELECT d.dummy FROM dual d WHERE EXISTS (SELECT 1 FROM zavro.dual, t WHERE dual.dummy = t.a)",
     "SELECT \"D\".\"DUMMY\" FROM (SELECT CAST('X' AS VARCHAR(1)) AS \"DUMMY\") \"D\" WHERE EXISTS (SELECT 1 FROM (SELECT CAST('X' AS VARCHAR(1)) AS \"DUMMY\") \"DUAL\", \"T\" WHERE \"DUAL\".\"DUMMY\" = \"T\".\"A\")",
     "SELECT \"D\".\"DUMMY\" FROM (SELECT CAST('X' AS VARCHAR(1)) AS \"DUMMY\") \"D\" WHERE EXISTS (SELECT 1 FROM (SELECT CAST('X' AS VARCHAR(1)) AS \"DUMMY\") \"DUAL\", \"T\" WHERE \"DUAL\".\"DUMMY\" = \"T\".\"A\")"},
    {"UPDATE dual SET dummy = dummy", "UPDATE \"DUAL\" SET \"DUMMY\" = \"DUMMY\"", "UPDATE \"DUAL\" SET \"DUMMY\" = \"DUMMY\""},
    {"INSERT INTO dual (dummy) VALUES ('X')", "INSERT INTO \"DUAL\" (\"DUMMY\") VALUES ('X')",
     "INSERT INTO \"DUAL\" (\"DUMMY\") VALUES ('X')"},
    {"DELETE dual WHERE dummy IS NULL", "DELETE FROM \"DUAL\" WHERE \"DUMMY\" IS NULL",
     "DELETE FROM \"DUAL\" WHERE \"DUMMY\" IS NULL"},
    {"SELECT ZAVRO_VEN.SQ_ITEM_GRUPO_ICMS.NEXTVAL FROM DUAL", "SELECT ZV_NEXTVAL('ZAVRO_VEN.SQ_ITEM_GRUPO_ICMS') FROM (SELECT CAST('X' AS VARCHAR(1)) AS \"DUMMY\") \"DUAL\"",
     "SELECT nextval('\"ZAVRO_VEN\".\"SQ_ITEM_GRUPO_ICMS\"') FROM (SELECT CAST('X' AS VARCHAR(1)) AS \"DUMMY\") \"DUAL\""},
    {"SELECT DECODE(a, 1, 'um', NULL, 'nada', b, 'bê', 'outro') FROM t",
     "SELECT (CASE WHEN (\"A\") = (1) THEN 'um' WHEN (\"A\") IS (NULL) THEN 'nada' WHEN (\"A\") IS (\"B\") THEN 'bê' ELSE 'outro' END) FROM \"T\"",
     "SELECT (CASE WHEN (\"A\") = (1) THEN 'um' WHEN (\"A\") IS NOT DISTINCT FROM (NULL) THEN 'nada' WHEN (\"A\") IS NOT DISTINCT FROM (\"B\") THEN 'bê' ELSE 'outro' END) FROM \"T\""},
    {"SELECT a || ' - ' || upper(b) x, c FROM t",
     "SELECT ZV_CONCAT(\"A\", ' - ', UPPER(\"B\")) \"X\", \"C\" FROM \"T\"",
     "SELECT CONCAT(pg_temp.zv_text(\"A\"), ' - ', pg_temp.zv_upper(\"B\")) \"X\", \"C\" FROM \"T\""},
    {"SELECT * FROM t WHERE UPPER(a) LIKE 'D''Á%' OR LOWER(b) LIKE '%x%'",
     "SELECT * FROM \"T\" WHERE (UPPER(\"A\") LIKE 'D''Á%' AND UPPER(\"A\") >= 'D''Á' AND UPPER(\"A\") < 'D''Â') OR "
     "LOWER(\"B\") LIKE '%x%'",
     "SELECT * FROM \"T\" WHERE pg_temp.zv_to_char(pg_temp.zv_upper(\"A\")) LIKE 'D''Á%' ESCAPE '' OR "
     "pg_temp.zv_to_char(pg_temp.zv_lower(\"B\")) LIKE '%x%' ESCAPE ''"},
    {"SELECT * FROM t WHERE UPPER(t.a) LIKE 'X%' OR s.p.f(b) NOT LIKE :v OR (a + 1) LIKE '1%'",
     "SELECT * FROM \"T\" WHERE (UPPER(\"T\".\"A\") LIKE 'X%' AND UPPER(\"T\".\"A\") >= 'X' AND UPPER(\"T\".\"A\") < 'Y') OR "
     "\"S\".\"P\".\"F\"(\"B\") NOT LIKE ?1 OR (\"A\" + 1) LIKE '1%'",
     "SELECT * FROM \"T\" WHERE pg_temp.zv_to_char(pg_temp.zv_upper(\"T\".\"A\")) LIKE 'X%' ESCAPE '' OR "
     "pg_temp.zv_to_char(\"S\".\"P\".\"F\"(\"B\")) NOT LIKE $1 ESCAPE '' OR pg_temp.zv_to_char((\"A\" + 1)) LIKE '1%' ESCAPE ''"},
    // A backslash in a pattern is a plain character (PostgreSQL's default escape is cleared); ESCAPE is kept.
    {"SELECT * FROM t WHERE UPPER(a) LIKE UPPER(:v) || '%' AND b NOT LIKE 'x!%' ESCAPE '!' AND c LIKE -1 * 2",
     "SELECT * FROM \"T\" WHERE UPPER(\"A\") LIKE ZV_CONCAT(UPPER(?1), '%') AND \"B\" NOT LIKE 'x!%' ESCAPE '!' AND \"C\" LIKE -1 * 2",
     "SELECT * FROM \"T\" WHERE pg_temp.zv_to_char(pg_temp.zv_upper(\"A\")) LIKE CONCAT(pg_temp.zv_upper($1), '%') ESCAPE '' AND "
     "pg_temp.zv_to_char(\"B\") NOT LIKE 'x!%' ESCAPE '!' AND pg_temp.zv_to_char(\"C\") LIKE -1 * 2 ESCAPE ''"},
    {"SELECT TRUNC(SYSDATE), ROUND(a * 2, 4), SUBSTR(b, 1, 250) FROM t",
     "SELECT ZV_TRUNC(ZV_SYSDATE()), ROUND(\"A\" * 2, 4), SUBSTR(\"B\", 1, 250) FROM \"T\"",
     "SELECT pg_temp.zv_trunc(LOCALTIMESTAMP(0)), ROUND(CAST((\"A\" * 2) AS NUMERIC),CAST((4) AS INTEGER)), SUBSTR(\"B\", 1, 250) FROM \"T\""},
    {"SELECT * FROM t WHERE d = TO_DATE('31-12-2024', 'DD-MM-YYYY') AND e = DATE '2024-01-02'",
     "SELECT * FROM \"T\" WHERE \"D\" = TO_DATE('31-12-2024', 'DD-MM-YYYY') AND \"E\" = '2024-01-02 00:00:00'",
     "SELECT * FROM \"T\" WHERE \"D\" = CAST((TO_TIMESTAMP('31-12-2024', 'DD-MM-YYYY')) AS TIMESTAMP) AND \"E\" = TIMESTAMP '2024-01-02 00:00:00'"},
    {"delete zavro.zavro_session where name like '*BDE*%'",
     "delete FROM \"ZAVRO.ZAVRO_SESSION\" AS \"ZAVRO_SESSION\" where \"NAME\" like '*BDE*%'",
     "delete FROM \"ZAVRO\".\"ZAVRO_SESSION\" where pg_temp.zv_to_char(\"NAME\") like '*BDE*%' ESCAPE ''"},
    {"UPDATE ZAVRO_PEC.PARAMETROS F SET F.OBS = :obs, F.X = 1 WHERE F.CODIGO_EMPRESA = :empresa",
     "UPDATE \"ZAVRO_PEC.PARAMETROS\" AS \"F\" SET \"OBS\" = ?1, \"X\" = 1 WHERE \"F\".\"CODIGO_EMPRESA\" = ?2",
     "UPDATE \"ZAVRO_PEC\".\"PARAMETROS\" \"F\" SET \"OBS\" = $1, \"X\" = 1 WHERE \"F\".\"CODIGO_EMPRESA\" = $2"},
    {"SELECT * FROM (SELECT a FROM t) WHERE 1 = 0 ORDER BY a",
     "SELECT * FROM (SELECT \"A\" FROM \"T\") \"ZV_DERIVED_1\" WHERE 1 = 0 ORDER BY \"A\" NULLS LAST",
     "SELECT * FROM (SELECT \"A\" FROM \"T\") \"ZV_DERIVED_1\" WHERE 1 = 0 ORDER BY \"A\""},
    {"SELECT a FROM t ORDER BY a DESC FETCH FIRST 500 ROWS ONLY",
     "SELECT \"A\" FROM \"T\" ORDER BY \"A\" DESC NULLS FIRST LIMIT 500",
     "SELECT \"A\" FROM \"T\" ORDER BY \"A\" DESC LIMIT 500"},
    {"SELECT a FROM t WHERE a < :b FETCH NEXT 1 ROW ONLY", "SELECT \"A\" FROM \"T\" WHERE \"A\" < ?1 LIMIT 1",
     "SELECT \"A\" FROM \"T\" WHERE \"A\" < $1 LIMIT 1"},
    {"SELECT a, (SELECT MAX(b) FROM u) FROM t", "SELECT \"A\", (SELECT MAX(\"B\") FROM \"U\") FROM \"T\"",
     "SELECT \"A\", (SELECT MAX(\"B\") FROM \"U\") FROM \"T\""},
    {"SELECT a FROM t MINUS SELECT a FROM u", "SELECT \"A\" FROM \"T\" EXCEPT SELECT \"A\" FROM \"U\"",
     "SELECT \"A\" FROM \"T\" EXCEPT SELECT \"A\" FROM \"U\""},
    {"SELECT (a + b) / 2 FROM t", "SELECT (\"A\" + \"B\") * 1.0 / 2 FROM \"T\"", "SELECT (\"A\" + \"B\") * 1.0 / 2 FROM \"T\""},
    {"SELECT a FROM t WHERE b != 1 AND c ^= 2", "SELECT \"A\" FROM \"T\" WHERE \"B\" <> 1 AND \"C\" <> 2",
     "SELECT \"A\" FROM \"T\" WHERE \"B\" <> 1 AND \"C\" <> 2"},
    // Package routines, with and without parentheses, and blocks.
    {"SELECT ZAVRO.PKG_ZAVRO.GET_EMPRESA, ZAVRO.PERMISSAO_EMPRESA(e.codigo_empresa) FROM zavro_fis.empresa e",
     "SELECT \"ZAVRO.PKG_ZAVRO.GET_EMPRESA\"(), \"ZAVRO.PERMISSAO_EMPRESA\"(\"E\".\"CODIGO_EMPRESA\") FROM \"ZAVRO_FIS.EMPRESA\" \"E\"",
     "SELECT \"ZAVRO\".\"PKG_ZAVRO.GET_EMPRESA\"(), \"ZAVRO\".\"PERMISSAO_EMPRESA\"(\"E\".\"CODIGO_EMPRESA\") FROM \"ZAVRO_FIS\".\"EMPRESA\" \"E\""},
    {"BEGIN ZAVRO.PKG_ZAVRO.SET_EMPRESA(:empresa); END;", "SELECT \"ZAVRO.PKG_ZAVRO.SET_EMPRESA\"(?1)",
     "SELECT \"ZAVRO\".\"PKG_ZAVRO.SET_EMPRESA\"($1)"},
    {"begin update t set a = :a where b = :b; commit; null; end;",
     "update \"T\" set \"A\" = ?1 where \"B\" = ?2 ; COMMIT", "update \"T\" set \"A\" = $1 where \"B\" = $2 ; COMMIT"},
    {"SELECT T.CAMPO \"Campo\" FROM TABLE(ZAVRO_VEN.PKG_GRUPO_ICMS_BENEFICIOFISCAL.PPL_VARIAVEIS_DADOS_INF_EFD ) T",
     "SELECT \"T\".\"CAMPO\" \"Campo\" FROM \"ZAVRO_VEN.PKG_GRUPO_ICMS_BENEFICIOFISCAL.PPL_VARIAVEIS_DADOS_INF_EFD\" \"T\"",
     "SELECT \"T\".\"CAMPO\" \"Campo\" FROM \"ZAVRO_VEN\".\"PKG_GRUPO_ICMS_BENEFICIOFISCAL.PPL_VARIAVEIS_DADOS_INF_EFD\"() \"T\""},
    // Data-dictionary names with # and $.
    {"SELECT name USERNAME, user# USER_ID FROM sys.user$ u",
     "SELECT \"NAME\" \"USERNAME\", \"USER#\" \"USER_ID\" FROM \"SYS.USER$\" \"U\"",
     "SELECT \"NAME\" \"USERNAME\", \"USER#\" \"USER_ID\" FROM \"SYS\".\"USER$\" \"U\""},
    // Outer joins: inner tables first, then each outer one after the tables its conditions name.
    {"SELECT p.a, e.b FROM zavro_ven.produto p, zavro_pec.especie_gado e WHERE p.x = 1 AND p.id = e.id(+) ORDER BY p.a",
     "SELECT \"P\".\"A\", \"E\".\"B\" FROM \"ZAVRO_VEN.PRODUTO\" \"P\" LEFT JOIN \"ZAVRO_PEC.ESPECIE_GADO\" \"E\" ON (\"P\".\"ID\" = \"E\".\"ID\") WHERE \"P\".\"X\" = 1 ORDER BY \"P\".\"A\" NULLS LAST",
     "SELECT \"P\".\"A\", \"E\".\"B\" FROM \"ZAVRO_VEN\".\"PRODUTO\" \"P\" LEFT JOIN \"ZAVRO_PEC\".\"ESPECIE_GADO\" \"E\" ON (\"P\".\"ID\" = \"E\".\"ID\") WHERE \"P\".\"X\" = 1 ORDER BY \"P\".\"A\""},
    {"SELECT * FROM a, c, b, d WHERE c.k (+) = b.k AND b.j(+) = a.j AND b.z(+) = 'S' AND a.v BETWEEN 1 AND 2 AND d.w = a.w",
     "SELECT * FROM \"A\", \"D\" LEFT JOIN \"B\" ON (\"B\".\"J\" = \"A\".\"J\") AND (\"B\".\"Z\" = 'S') LEFT JOIN \"C\" ON (\"C\".\"K\" = \"B\".\"K\") WHERE \"A\".\"V\" BETWEEN 1 AND 2 AND \"D\".\"W\" = \"A\".\"W\"",
     "SELECT * FROM \"A\" CROSS JOIN \"D\" LEFT JOIN \"B\" ON (\"B\".\"J\" = \"A\".\"J\") AND (\"B\".\"Z\" = 'S') LEFT JOIN \"C\" ON (\"C\".\"K\" = \"B\".\"K\") WHERE \"A\".\"V\" BETWEEN 1 AND 2 AND \"D\".\"W\" = \"A\".\"W\""},
};

// For outer joins, the conditions marked (+) move from WHERE into ON, also those against a
// constant such as b.z(+) = 'S'. Left in WHERE they would drop the very rows that the outer join
// keeps with nulls. The order of FROM changes too: for "a, c, b, d" the inner tables A and D come
// first, then B, whose condition names A, then C, whose condition names B.
TEST(Translation, EveryCaseOnEveryBackend) {
    for (const Case& c : cases) {
        // The expected text is normalized as well, so the table may be spaced freely. The
        // production text is printed on a failure because the rows have no names.
        EXPECT_EQ(translated(c.production, Dialect::Sqlite), normalized(QString::fromUtf8(c.sqlite))) << c.production;
        // The inner tables before a LEFT JOIN are linked by CROSS JOIN here and by a comma for
        // SQLite. In PostgreSQL a JOIN binds tighter than a comma, so in "A, D LEFT JOIN B ON ..."
        // the condition could not name A.
        EXPECT_EQ(translated(c.production, Dialect::Postgres), normalized(QString::fromUtf8(c.postgres))) << c.production;
    }
}

TEST(Translation, RowsAreExpectedOnlyFromQueries) {
    // Looks at the first part only, so each sample must translate to at least one.
    const auto returns = [](const char* sql) {
        return translateStatement(QString::fromUtf8(sql), Dialect::Sqlite, suiteCatalog()).parts.front().returnsRows;
    };
    EXPECT_TRUE(returns("select 1 from dual"));
    // Neither blanks in front nor a leading WITH hides that this is a query.
    EXPECT_TRUE(returns("  WITH x AS (SELECT 1 a FROM dual) SELECT a FROM x"));
    EXPECT_FALSE(returns("update t set a = 1"));
    // The block is sent to SQLite as a SELECT that calls the routine, yet no rows are expected:
    // the flag follows what the statement was, not the text it became.
    EXPECT_FALSE(returns("BEGIN ZAVRO.PKG_ZAVRO.SET_EMPRESA(1); END;"));
}

TEST(Translation, AQuotedPseudoColumnNameIsAnAlias) {
    // The first USER is the pseudo-column and turns into a call. The second is quoted, so it stays
    // a name although it is spelled the same.
    EXPECT_EQ(translated("select user \"USER\" from dual", Dialect::Sqlite), "select ZV_USER() \"USER\" from (SELECT CAST('X' AS VARCHAR(1)) AS \"DUMMY\") \"DUAL\"");
    EXPECT_EQ(translated("SELECT SYSDATE \"SYSDATE\" FROM DUAL", Dialect::Postgres),
              "SELECT LOCALTIMESTAMP(0) \"SYSDATE\" FROM (SELECT CAST('X' AS VARCHAR(1)) AS \"DUMMY\") \"DUAL\"");
}

// Neither back-end gets a counterpart for the role statement, so it vanishes from the translation.
// Whoever runs a translation must therefore accept one that has no parts at all.
TEST(Translation, SettingTheSuiteRoleRunsNothing) {
    for (Dialect dialect : {Dialect::Sqlite, Dialect::Postgres}) {
        EXPECT_TRUE(translateStatement("SET ROLE ZAVRO_USER IDENTIFIED BY S3CR3T", dialect, suiteCatalog()).parts.empty());
        // Inside a block only the role statement drops out; the routine call after it remains as
        // the single part.
        EXPECT_EQ(translateStatement("BEGIN set role zavro_user identified by x; ZAVRO.SET_NLS_PARAMETERS; END;", dialect,
                                     suiteCatalog())
                      .parts.size(),
                  1u);
    }
}

// The production database reads the statements as written: only the
// parameters become ODBC's markers, one name per marker.
TEST(Translation, TheProductionDialectGoesAsWrittenButItsParameters) {
    const struct {
        const char* production;
        const char* sent;
        // One name per marker, in the order of the text and in the case it was written. As '?' has
        // no number, "empresa" is listed twice, where the other dialects would use the same number
        // twice. Names inside a literal or a comment, such as :y and :z, are left alone and not
        // listed.
        QStringList parameters;
    } cases[] = {
        {"select nvl(a, 0) from zavro_fis.empresa e, dual where e.codigo = :empresa or e.matriz = :empresa and b = :1",
         "select nvl(a, 0) from zavro_fis.empresa e, dual where e.codigo = ? or e.matriz = ? and b = ?",
         {"empresa", "empresa", "1"}},
        {"  UPDATE t SET a = '' WHERE b = 'x :y' /* :z */ ;  ", "UPDATE t SET a = '' WHERE b = 'x :y' /* :z */", {}},
        {"SELECT 1 FROM dual\n/", "SELECT 1 FROM dual", {}},
        // PL/SQL keeps its closing ';'.
        {"begin UPDATE ZAVRO_PEC.PARAMETROS SET X = :X WHERE C = :C ; commit; end ;",
         "begin UPDATE ZAVRO_PEC.PARAMETROS SET X = ? WHERE C = ? ; commit; end ;", {"X", "C"}},
        {"SET ROLE ZAVRO_USER IDENTIFIED BY S3CR3T", "SET ROLE ZAVRO_USER IDENTIFIED BY S3CR3T", {}},
    };
    // The rows also show what is cut and what is kept. Blanks around a statement, its closing ';'
    // and a '/' on a line of its own go away, while nvl, the empty literal and SET ROLE stay,
    // though the other dialects rewrite or drop them.
    for (const auto& c : cases) {
        // Names are not resolved for this dialect, so the catalog can be empty.
        const TranslatedStatement statement = translateStatement(QString::fromUtf8(c.production), Dialect::Production, {});
        // Ends the test if there is no part, because front() below would be undefined on an empty
        // list.
        ASSERT_EQ(statement.parts.size(), 1u) << c.production;
        EXPECT_EQ(statement.parts.front().text.toStdString(), c.sent) << c.production;
        EXPECT_EQ(statement.parts.front().parameters, c.parameters) << c.production;
    }
    EXPECT_TRUE(translateStatement("SELECT 1 FROM dual", Dialect::Production, {}).parts.front().returnsRows);
    // A block returns no rows here either, although its text goes out unchanged.
    EXPECT_FALSE(translateStatement("BEGIN ZAVRO.SET_NLS_PARAMETERS; END;", Dialect::Production, {}).parts.front().returnsRows);
    // A COMMIT of its own ends the session's transaction, as on the other back-ends.
    EXPECT_TRUE(translateStatement("COMMIT", Dialect::Production, {}).parts.front().isCommit);
}

TEST(Translation, WhatCannotBeCarriedOverFailsNamingTheConstruct) {
    const struct {
        const char* sql;
        // Syntax stands for text that is broken in itself, such as an open literal or a missing
        // operand. Translation stands for constructs the translator gives up on: the outer joins
        // it cannot order or mix with JOIN, and a block without END.
        DatabaseError::Category category;
        // Compared in full, so a change of wording has to be made here too. The alias appears
        // folded: u in the statement is reported as U. In the circle row T may only follow U and U
        // only T, so neither can be placed first.
        const char* message;
    } failures[] = {
        {"SELECT 'open FROM t", DatabaseError::Category::Syntax, "Unterminated string literal in statement"},
        {"SELECT \"open FROM t", DatabaseError::Category::Syntax, "Unterminated quoted name in statement"},
        {"SELECT a /* open FROM t", DatabaseError::Category::Syntax, "Unterminated comment in statement"},
        {"SELECT (a FROM t", DatabaseError::Category::Syntax, "Unbalanced parentheses in statement"},
        {"SELECT DECODE(a, 1) FROM t", DatabaseError::Category::Syntax, "DECODE needs at least three arguments"},
        {"SELECT a FROM t WHERE t.b = u.c(+) AND u.d = t.e(+)", DatabaseError::Category::Translation,
         "Cannot translate outer join: alias U is not in the FROM list"},
        {"SELECT * FROM s, t, u WHERE t.a(+) = u.a AND u.b(+) = t.b AND s.c = t.c", DatabaseError::Category::Translation,
         "Cannot translate outer join: outer joins that depend on each other in a circle"},
        {"SELECT * FROM t JOIN v ON v.a = t.a, u WHERE t.a = u.a(+)", DatabaseError::Category::Translation,
         "Cannot translate outer join: \"(+)\" mixed with JOIN syntax"},
        {"SELECT * FROM t, u WHERE a = u.a(+) + t.b(+)", DatabaseError::Category::Translation,
         "Cannot translate outer join: \"(+)\" on two tables in one condition"},
        {"BEGIN x(1);", DatabaseError::Category::Translation, "Cannot translate statement: a block without END"},
        {"SELECT a || FROM t", DatabaseError::Category::Syntax, "Missing operand after \"||\""},
    };
    for (const auto& f : failures) {
        // Both dialects must refuse a statement with the same category and message, so the error
        // may not depend on which back-end is in use.
        for (Dialect dialect : {Dialect::Sqlite, Dialect::Postgres}) {
            try {
                translateStatement(QString::fromUtf8(f.sql), dialect, suiteCatalog());
                // Reached only when nothing was thrown. It records the failure without leaving the
                // test, so the remaining rows and the other dialect still run.
                ADD_FAILURE() << "translated: " << f.sql;
            } catch (const DatabaseError& e) {
                EXPECT_EQ(e.category(), f.category) << f.sql;
                EXPECT_EQ(e.message(), QString::fromUtf8(f.message)) << f.sql;
            }
        }
    }
}

}  // namespace
