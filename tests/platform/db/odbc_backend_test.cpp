// What only the ODBC back-end does: how it reads its drivers' errors and the
// database they name, how the translations' placeholders become ODBC's
// markers, and the production dialect sent as written through a real driver.
#include <database_fixture.h>

#include <db/database_error.h>
#include <db/odbc_backend.h>
#include <db/odbc_errors.h>
#include <db/odbc_markers.h>

using namespace zavro;
using db::DatabaseError;
using db::Value;
using Category = db::DatabaseError::Category;
namespace odbc = db::odbc;

namespace {

TEST(OdbcErrors, EachDriversWordsBecomeTheLayersCategory) {
    const struct {
        // The database is part of the key: state HY000 with code 3113 is ConnectionLost for Oracle
        // but Other for an unknown vendor.
        odbc::Dbms dbms;
        const char* state;
        // The code alone is not enough either. SQLite's 19 covers unique, foreign key, not null,
        // check and raised errors, so the words of the message must part them, while Oracle's
        // shared state 23000 is split by 1, 2291, 1400 and 2290.
        int native;
        const char* message;
        Category category;
        // The message without the bracketed names in front and without SQLite's repeated code at
        // the end: "[SQLite]database is locked (5)" becomes "database is locked". Null means that
        // only the category is checked.
        const char* shown;
    } cases[] = {
        // psqlODBC passes the server's SQLSTATE on.
        {odbc::Dbms::Postgres, "23505", 1, "ERROR: duplicate key value violates unique constraint \"t_pkey\"",
         Category::UniqueViolation, "ERROR: duplicate key value violates unique constraint \"t_pkey\""},
        {odbc::Dbms::Postgres, "23503", 1, "ERROR: insert violates foreign key", Category::ForeignKeyViolation, nullptr},
        {odbc::Dbms::Postgres, "23502", 1, "ERROR: null value", Category::NotNullViolation, nullptr},
        {odbc::Dbms::Postgres, "23514", 1, "ERROR: check", Category::CheckViolation, nullptr},
        {odbc::Dbms::Postgres, "42601", 1, "ERROR: syntax error", Category::Syntax, nullptr},
        {odbc::Dbms::Postgres, "42P01", 1, "ERROR: relation does not exist", Category::UndefinedObject, nullptr},
        {odbc::Dbms::Postgres, "55P03", 1, "ERROR: canceling statement due to lock timeout", Category::Busy, nullptr},
        {odbc::Dbms::Postgres, "P0001", 1, "ERROR: ORA-20001: raised", Category::Raised, nullptr},
        {odbc::Dbms::Postgres, "08S01", 0, "[unixODBC]Communication link failure", Category::ConnectionLost,
         "Communication link failure"},
        // SQLite's driver says HY000 and gives SQLite's code, repeated after the message.
        {odbc::Dbms::Sqlite, "HY000", 19, "[SQLite]UNIQUE constraint failed: T.ID (19)", Category::UniqueViolation,
         "UNIQUE constraint failed: T.ID"},
        {odbc::Dbms::Sqlite, "HY000", 19, "[SQLite]FOREIGN KEY constraint failed (19)", Category::ForeignKeyViolation, nullptr},
        {odbc::Dbms::Sqlite, "HY000", 19, "[SQLite]NOT NULL constraint failed: T.ID (19)", Category::NotNullViolation, nullptr},
        {odbc::Dbms::Sqlite, "HY000", 19, "[SQLite]CHECK constraint failed: NOME too long (19)", Category::ValueTooLong, nullptr},
        {odbc::Dbms::Sqlite, "HY000", 19, "[SQLite]ORA-20001: Empresa sem parâmetros (19)", Category::Raised,
         "ORA-20001: Empresa sem parâmetros"},
        {odbc::Dbms::Sqlite, "HY000", 1, "[SQLite]near \"SELEKT\": syntax error (1)", Category::Syntax, nullptr},
        {odbc::Dbms::Sqlite, "HY000", 1, "[SQLite]no such table: T (1)", Category::UndefinedObject, nullptr},
        {odbc::Dbms::Sqlite, "HY000", 5, "[SQLite]database is locked (5)", Category::Busy, "database is locked"},
        // Oracle's driver: the standard classes, and its own numbers where the state says little.
        {odbc::Dbms::Oracle, "23000", 1, "[Oracle][ODBC][Ora]ORA-00001: unique constraint (ZAVRO.PK) violated",
         Category::UniqueViolation, "ORA-00001: unique constraint (ZAVRO.PK) violated"},
        {odbc::Dbms::Oracle, "23000", 2291, "[Oracle][ODBC][Ora]ORA-02291: integrity constraint violated - parent key not found",
         Category::ForeignKeyViolation, nullptr},
        {odbc::Dbms::Oracle, "23000", 1400, "[Oracle][ODBC][Ora]ORA-01400: cannot insert NULL", Category::NotNullViolation, nullptr},
        {odbc::Dbms::Oracle, "23000", 2290, "[Oracle][ODBC][Ora]ORA-02290: check constraint violated", Category::CheckViolation, nullptr},
        {odbc::Dbms::Oracle, "HY000", 12899, "[Oracle][ODBC][Ora]ORA-12899: value too large for column", Category::ValueTooLong, nullptr},
        {odbc::Dbms::Oracle, "42S02", 942, "[Oracle][ODBC][Ora]ORA-00942: table or view does not exist",
         Category::UndefinedObject, nullptr},
        {odbc::Dbms::Oracle, "42000", 933, "[Oracle][ODBC][Ora]ORA-00933: SQL command not properly ended", Category::Syntax, nullptr},
        {odbc::Dbms::Oracle, "HY000", 20001, "[Oracle][ODBC][Ora]ORA-20001: Empresa sem parâmetros", Category::Raised, nullptr},
        {odbc::Dbms::Oracle, "HY000", 30006, "[Oracle][ODBC][Ora]ORA-30006: resource busy", Category::Busy, nullptr},
        {odbc::Dbms::Oracle, "HYT00", 1013, "[Oracle][ODBC][Ora]ORA-01013: user requested cancel", Category::Busy, nullptr},
        {odbc::Dbms::Oracle, "HY000", 3113, "[Oracle][ODBC][Ora]ORA-03113: end-of-file on communication channel",
         Category::ConnectionLost, nullptr},
        {odbc::Dbms::Other, "HY000", 3113, "[Vendor]something", Category::Other, "something"},
    };
    for (const auto& c : cases) {
        // The message goes through UTF-8 because some rows hold accented words; the state is plain
        // ASCII.
        const odbc::Diagnostic diagnostic{QString::fromLatin1(c.state), c.native, QString::fromUtf8(c.message)};
        EXPECT_EQ(odbc::categoryOf(diagnostic, c.dbms), c.category) << c.message;
        if (c.shown) {
            EXPECT_EQ(odbc::messageOf(diagnostic).toStdString(), c.shown) << c.message;
        }
    }
}

TEST(OdbcErrors, TheDatabaseTheDriverNamesChoosesTheDialect) {
    // A database with no dialect of its own, such as the last row, gets Production, which means
    // its SQL is sent as written.
    const struct {
        const char* name;
        db::Dialect dialect;
    } cases[] = {
        {"PostgreSQL", db::Dialect::Postgres},
        {"SQLite", db::Dialect::Sqlite},
        {"Oracle", db::Dialect::Production},
        {"Microsoft SQL Server", db::Dialect::Production},
    };
    for (const auto& c : cases)
        EXPECT_EQ(odbc::dialectOf(odbc::dbmsNamed(QString::fromLatin1(c.name))), c.dialect) << c.name;
}

TEST(OdbcMarkers, EveryPlaceholderBecomesAMarkerThatNamesItsValue) {
    const struct {
        const char* translated;
        const char* sent;
        // For each marker in order, the zero-based index of the value it takes. ODBC's '?' carries
        // no number, so the order has to be kept beside the text: "$1 + $2 ... $1" becomes three
        // markers that take values 0, 1 and 0.
        std::vector<int> values;
    } cases[] = {
        {"SELECT $1 + $2 FROM t WHERE a = $1", "SELECT ? + ? FROM t WHERE a = ?", {0, 1, 0}},
        {"SELECT ?2, ?1, ?2", "SELECT ?, ?, ?", {1, 0, 1}},
        {"UPDATE t SET a = ? WHERE b = ? OR c = ?", "UPDATE t SET a = ? WHERE b = ? OR c = ?", {0, 1, 2}},
        // Literals, quoted names and casts are no placeholders.
        {"SELECT '$1 ?', \"?1\", x::numeric FROM t WHERE a = $1", "SELECT '$1 ?', \"?1\", x::numeric FROM t WHERE a = ?", {0}},
    };
    for (const auto& c : cases) {
        const odbc::MarkedStatement marked(QString::fromUtf8(c.translated));
        EXPECT_EQ(marked.text().toStdString(), c.sent) << c.translated;
        std::vector<int> values;
        for (int marker = 0; marker < marked.markers(); ++marker)
            values.push_back(marked.valueOf(marker));
        EXPECT_EQ(values, c.values) << c.translated;
    }
    // A type name given for a value wraps its marker in a CAST, and an empty one leaves the marker
    // bare. "? IS NULL" gives a server nothing to infer the type from, so $1 needs the cast, while
    // $2 is compared with a number.
    EXPECT_EQ(odbc::MarkedStatement("SELECT 1 WHERE $1 IS NULL AND $2 = 0").text({"TEXT", ""}),
              "SELECT 1 WHERE CAST(? AS TEXT) IS NULL AND ? = 0");
}

TEST(OdbcConnection, AConnectionThatFailsIsToldWithoutItsPassword) {
    try {
        db::Connection::open("odbc:DSN=zavro_no_such_source;UID=zavro;PWD=s3cret");
        FAIL() << "opened a data source that does not exist";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.category(), Category::ConnectionLost);
        // The source and the user stay readable so that the failure can be traced, and the
        // password shows as ***. What follows the parenthesis depends on the installed driver
        // manager, so only the start is compared.
        EXPECT_TRUE(e.message().startsWith("Cannot connect through ODBC to DSN=zavro_no_such_source;UID=zavro;PWD=*** ("))
            << e.message().toStdString();
        // The driver's own words in the tail could repeat the connection string, so the whole
        // message is searched.
        EXPECT_FALSE(e.message().contains("s3cret"));
    }
}

// The production dialect goes as written, with values bound at its markers,
// through a driver to a database that reads such SQL as it is.
class ProductionDialectTest : public test::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // The name P is unquoted here and in the statements under test, so PostgreSQL folds both
        // to the same name. Only the date, long text and binary columns need a type name for each
        // database.
        db().executeNative(QStringLiteral("CREATE TABLE P (ID NUMERIC NOT NULL PRIMARY KEY, TAXA NUMERIC, NOME VARCHAR(40), "
                                          "CRIADO %1, OBS %2, FOTO %3)")
                               .arg(onPostgres() ? "TIMESTAMP(0)" : "DATE", onPostgres() ? "TEXT" : "CLOB",
                                    onPostgres() ? "BYTEA" : "BLOB"));
        // A second connection to the scratch database, with the dialect forced to Production
        // although PostgreSQL or SQLite answers. openOdbc takes the connection string without the
        // "odbc:" that the URL starts with, so the prefix is cut off.
        backend = db::openOdbc(scratch().url().mid(QStringLiteral("odbc:").size()), db::Dialect::Production);
    }
    void TearDown() override {
        // The second connection goes first, so that it is no longer open on the scratch database
        // when the fixture tears down.
        backend.reset();
        DatabaseTest::TearDown();
    }
    // The values of a part, one per marker, by name.
    static std::vector<Value> valuesOf(const db::TranslatedPart& part, const db::Parameters& parameters) {
        std::vector<Value> values;
        // The result of find is dereferenced unchecked, so `parameters` must hold each name the
        // part lists. A name listed twice pushes its value twice, which keeps the values in step
        // with the markers.
        for (const QString& name : part.parameters)
            values.push_back(*parameters.find(name));
        return values;
    }
    db::TranslatedPart part(const char* sql) {
        // Production text is not resolved against a catalog, so an empty one will do. The
        // statement must yield at least one part, since front() on an empty list is undefined.
        return db::translateStatement(QString::fromUtf8(sql), db::Dialect::Production, {}).parts.front();
    }
    std::unique_ptr<db::Backend> backend;
};

TEST_P(ProductionDialectTest, StatementsGoAsWrittenAndEachMarkerTakesItsValue) {
    // 3000 letters that take two bytes each in UTF-8 make 6000 bytes, and the ending shows whether
    // the tail was cut.
    const QString memo = QString(3000, u'ç') + QStringLiteral("fim");
    // The length is explicit because the first byte is zero and would end a C string at once. The
    // byte 0xff is not valid UTF-8, so a driver path that treated the photo as text would damage
    // it.
    const QByteArray photo("\x00\x01\xff zavro", 9);
    // Whole seconds only, because the PostgreSQL column is TIMESTAMP(0) and would round a fraction
    // away.
    const QDateTime created(QDate(2024, 3, 15), QTime(10, 20, 30));
    const db::Parameters written{{"id", 7}, {"taxa", 33.33}, {"nome", "Ação"}, {"criado", created}, {"obs", memo}, {"foto", photo}};
    const db::TranslatedPart insert =
        part("INSERT INTO P (ID, TAXA, NOME, CRIADO, OBS, FOTO) VALUES (:id, :taxa, :nome, :criado, :obs, :foto)");
    EXPECT_EQ(insert.text, "INSERT INTO P (ID, TAXA, NOME, CRIADO, OBS, FOTO) VALUES (?, ?, ?, ?, ?, ?)");
    EXPECT_EQ(backend->execute(insert, valuesOf(insert, written)), 1);

    // A name used twice is bound twice, with its one value.
    const db::TranslatedPart select = part("SELECT ID, TAXA, NOME, CRIADO, OBS, FOTO FROM P WHERE ID = :id OR TAXA = :id");
    // One entry per marker, not per distinct name. The row is found by ID = 7; TAXA holds 33.33,
    // so the second marker is there only to be bound.
    EXPECT_EQ(select.parameters, QStringList({"id", "id"}));
    const auto source = backend->query(select, valuesOf(select, {{"id", 7}}));
    std::vector<db::Row> rows;
    // The body is empty because fetch gathers the records in `rows` itself, at most 10 a call,
    // until it returns false.
    while (source->fetch(rows, 10)) {
    }
    ASSERT_EQ(rows.size(), 1u);
    const std::vector<Value> expected{7, 33.33, "Ação", created, memo, photo};
    EXPECT_EQ(rows.front(), expected);
    // Columns count from zero, so these are OBS and FOTO. Their class has to come from the column
    // types the driver reports, as the SQL says nothing about them.
    EXPECT_EQ(source->columns()[4].fieldClass, db::FieldClass::Memo);
    EXPECT_EQ(source->columns()[5].fieldClass, db::FieldClass::Blob);
}

// Only the ODBC kinds are listed, since SetUp relies on a URL that starts with "odbc:".
INSTANTIATE_TEST_SUITE_P(Backends, ProductionDialectTest,
                         ::testing::Values(test::BackendKind::OdbcPostgres, test::BackendKind::OdbcSqlite),
                         test::backendName);

}  // namespace
