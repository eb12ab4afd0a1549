/*
 * Exercises a database connection against a small scratch table: autocommit and transactions, the
 * statement watch, statements held back for the next one, attached connections, error categories,
 * batched reading, long values, C++ routines and a lost session. The fixture makes the table
 * before each test, so counts start from zero and the tests don't depend on each other. Where it
 * matters whether a write was really committed, a second connection to the same scratch database
 * reads it back. The two tests of a lost session run on PostgreSQL alone, since they end a server
 * process.
 */
#include <database_fixture.h>

#include <db/database_error.h>

using namespace zavro;
using db::DatabaseError;

namespace {

// The table is created natively under quoted upper-case names, while the tests write a plain
// lower-case t. PostgreSQL folds unquoted names to lower case, so those statements find "T" there
// only because they go through the connection's translation.
class ConnectionTest : public test::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        db().executeNative("CREATE TABLE \"T\" (\"ID\" NUMERIC NOT NULL PRIMARY KEY, \"NOME\" VARCHAR(20))");
    }
    double count() { return scalar("SELECT COUNT(*) FROM t").toDouble(); }
};

TEST_P(ConnectionTest, StatementsCommitAtOnceOutsideATransaction) {
    EXPECT_EQ(db().execute("INSERT INTO t (id, nome) VALUES (1, 'um')"), 1);
    // The row is counted from a second connection because the first would also see its own
    // uncommitted insert.
    auto other = scratch().connect();
    EXPECT_EQ(test::allRows(*other, "SELECT nome FROM t").size(), 1u);
}

TEST_P(ConnectionTest, RollbackUndoesTheTransaction) {
    db().startTransaction();
    EXPECT_TRUE(db().inTransaction());
    db().execute("INSERT INTO t (id, nome) VALUES (1, 'um')");
    db().rollback();
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(count(), 0);
    db().startTransaction();
    db().execute("INSERT INTO t (id, nome) VALUES (2, 'dois')");
    db().commit();
    EXPECT_EQ(count(), 1);
}

// The expected texts come from translate() itself, so the test holds on each back-end whatever SQL
// the translation yields. Values are compared in the order of the parameters in the statement.
TEST_P(ConnectionTest, TheStatementWatchSeesEachStatementSentAsTranslatedWithItsValues) {
    std::vector<std::pair<QString, std::vector<db::Value>>> seen;
    db().setStatementWatch([&seen](const db::TranslatedPart& part, const std::vector<db::Value>& values) {
        seen.emplace_back(part.text, values);
    });
    db().execute("INSERT INTO t (id, nome) VALUES (:id, :nome)", {{"id", 1}, {"nome", "um"}});
    EXPECT_EQ(scalar("SELECT nome FROM t WHERE id = :id", {{"id", 1}}).toString(), "um");
    // An empty function takes the watch off. The count() after it must leave no trace, which is
    // why two statements are expected and not three.
    db().setStatementWatch({});
    count();
    ASSERT_EQ(seen.size(), 2u) << "the statements sent while watched";
    EXPECT_EQ(seen[0].first, db().translate("INSERT INTO t (id, nome) VALUES (:id, :nome)").parts.front().text);
    EXPECT_EQ(seen[0].second, (std::vector<db::Value>{1, "um"}));
    EXPECT_EQ(seen[1].first, db().translate("SELECT nome FROM t WHERE id = :id").parts.front().text);
    EXPECT_EQ(seen[1].second, std::vector<db::Value>{1});
}

// Rows 1, 2 and 3 are committed, 4 is rolled back, 5 and 6 fall with the failed commit, and 7 is
// written outside a transaction, so the count goes from 3 to 4.
TEST_P(ConnectionTest, AStatementHeldForTheNextOneRunsBeforeItAndOnlyWithItsTransaction) {
    const db::TranslatedPart insert = db().translate("INSERT INTO t (id, nome) VALUES (:id, :nome)").parts.front();
    // Held back, it still comes before what the transaction does next: a read, a write, the commit.
    db().startTransaction();
    db().executeWithNext(insert, {1, "um"});
    EXPECT_EQ(count(), 1);
    db().executeWithNext(insert, {2, "dois"});
    EXPECT_EQ(db().execute("UPDATE t SET nome = 'DOIS' WHERE id = 2"), 1);
    db().executeWithNext(insert, {3, "três"});
    db().commit();
    EXPECT_EQ(count(), 3);
    // A rollback drops it; one that fails fails the commit, and the transaction writes nothing.
    db().startTransaction();
    db().executeWithNext(insert, {4, "quatro"});
    db().rollback();
    db().startTransaction();
    db().execute("INSERT INTO t (id, nome) VALUES (5, 'cinco')");
    // Id 1 is already stored, so this insert must fail, but the error may surface only at the
    // commit: neither this call nor the next one stands inside the try block. Id 6, held after the
    // failing one, must not be written either.
    db().executeWithNext(insert, {1, "repetido"});
    db().executeWithNext(insert, {6, "seis"});
    try {
        db().commit();
        ADD_FAILURE() << "the commit went through";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.category(), DatabaseError::Category::UniqueViolation) << error.message().toStdString();
    }
    // The failed commit has to end the transaction by itself, as no rollback is called here. Were
    // it still open, the insert of row 7 below would be held back instead of running at once.
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(count(), 3);
    // Outside a transaction it runs at once.
    db().executeWithNext(insert, {7, "sete"});
    auto other = scratch().connect();
    EXPECT_EQ(test::allRows(*other, "SELECT nome FROM t").size(), 4u);
}

// A transaction started through the attached connection shows on the owner, and its rollback
// undoes the insert for both. Detaching takes the session away from the module alone: the owner
// stays alive, while a statement on the module now throws.
TEST_P(ConnectionTest, AnAttachedConnectionSharesTheSessionAndNeverClosesIt) {
    db::Connection module;
    module.attach(db());
    module.startTransaction();
    EXPECT_TRUE(db().inTransaction());
    module.execute("INSERT INTO t (id, nome) VALUES (1, 'um')");
    module.rollback();
    module.detach();
    EXPECT_FALSE(module.isConnected());
    EXPECT_TRUE(db().isAlive());
    EXPECT_EQ(count(), 0);
    EXPECT_THROW(module.execute("DELETE FROM t"), DatabaseError);
}

// The cases run in one session without any cleaning up in between, so each also shows that the
// error before it left the connection working. The last two are a parameter given no value and a
// text literal without its closing quote.
TEST_P(ConnectionTest, ErrorsCarryACategoryAndLeaveTheConnectionUsable) {
    db().execute("INSERT INTO t (id, nome) VALUES (1, 'um')");
    const struct {
        const char* sql;
        DatabaseError::Category category;
    } cases[] = {
        {"INSERT INTO t (id, nome) VALUES (1, 'de novo')", DatabaseError::Category::UniqueViolation},
        {"INSERT INTO t (id, nome) VALUES (NULL, 'x')", DatabaseError::Category::NotNullViolation},
        {"SELEKT * FROM t", DatabaseError::Category::Syntax},
        {"SELECT * FROM nao_existe", DatabaseError::Category::UndefinedObject},
        {"SELECT * FROM t WHERE id = :faltando", DatabaseError::Category::Parameter},
        {"SELECT 'sem fim FROM t", DatabaseError::Category::Syntax},
    };
    for (const auto& c : cases) {
        try {
            db().execute(c.sql);
            ADD_FAILURE() << "no error for " << c.sql;
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.category(), c.category) << c.sql << ": " << e.message().toStdString();
            EXPECT_FALSE(e.message().isEmpty());
        }
    }
    // Still the one row inserted at the start: none of the six failures wrote anything.
    EXPECT_EQ(count(), 1);
}

TEST_P(ConnectionTest, AFailedStatementInsideATransactionWritesNothingAfterRollback) {
    db().startTransaction();
    db().execute("INSERT INTO t (id, nome) VALUES (1, 'um')");
    // The repeated key fails inside the open transaction. PostgreSQL then refuses further
    // statements until the transaction ends, so the rollback has to come before count().
    EXPECT_THROW(db().execute("INSERT INTO t (id, nome) VALUES (1, 'um')"), DatabaseError);
    db().rollback();
    EXPECT_EQ(count(), 0);
}

TEST_P(ConnectionTest, RowsArriveInBatchesAndOtherStatementsMayRunMeanwhile) {
    db().startTransaction();
    for (int id = 1; id <= 1000; ++id)
        db().execute("INSERT INTO t (id, nome) VALUES (:id, :nome)", {{"id", id}, {"nome", QString::number(id)}});
    db().commit();
    // The order by id lets the last row be checked by its value, 1000.
    auto source = db().openRows("SELECT id FROM t ORDER BY id");
    std::vector<db::Row> rows;
    EXPECT_TRUE(source->fetch(rows, 20));
    ASSERT_EQ(rows.size(), 20u);
    // Another statement while the first is still open.
    EXPECT_EQ(count(), 1000);
    // fetch adds to the rows already in the vector, so the 20 of the first batch count towards the
    // final 1000. The interleaved count() must not have dropped or repeated a row.
    while (source->fetch(rows, 300)) {
    }
    ASSERT_EQ(rows.size(), 1000u);
    EXPECT_EQ(rows.back().front().toDouble(), 1000);
}

TEST_P(ConnectionTest, AbandoningAnOpenResultLeavesTheConnectionFree) {
    // With 300 rows, the triple cross join below gives 300 x 300 x 300 = 27 million rows, of which
    // five are asked for.
    for (int id = 1; id <= 300; ++id)
        db().execute("INSERT INTO t (id) VALUES (:id)", {{"id", id}});
    // The second result is far larger than what the server sends ahead: it is stopped, never read to its end.
    for (const char* sql : {"SELECT id FROM t", "SELECT a.id FROM t a, t b, t c"}) {
        {
            // The inner block destroys the open result before count() runs, and that destruction
            // is the abandoning under test.
            auto source = db().openRows(sql);
            std::vector<db::Row> rows;
            source->fetch(rows, 5);
        }
        EXPECT_EQ(count(), 300) << sql;
    }
}

// Memos and pictures of any length are written and read whole, in every script.
TEST_P(ConnectionTest, LongTextsAndBytesComeBackWhole) {
    db().executeNative(QString("CREATE TABLE \"L\" (\"ID\" NUMERIC NOT NULL PRIMARY KEY, \"OBS\" %1, \"FOTO\" %2)")
                           .arg(onPostgres() ? "TEXT" : "CLOB", onPostgres() ? "BYTEA" : "BLOB"));
    // The repeated text mixes accented letters with a character outside the 16-bit range, which
    // takes two QChars. It is 14 QChars long, so the memo holds 280,000.
    const QString memo = QString("Observação 🐂 ").repeated(20000);
    QByteArray photo(100000, '\0');
    // Since 7 is odd, i * 7 taken modulo 256 passes through all 256 byte values, zero included. A
    // picture cut at a zero byte or converted as text would not compare equal.
    for (int i = 0; i < photo.size(); ++i)
        photo[i] = static_cast<char>(i * 7);
    db().execute("INSERT INTO l (id, obs, foto) VALUES (1, :obs, :foto)", {{"obs", memo}, {"foto", photo}});
    const auto read = rows("SELECT obs, foto, LENGTH(obs) FROM l WHERE id = 1");
    ASSERT_EQ(read.size(), 1u);
    // The comparison sits inside EXPECT_TRUE so that a failure prints the length and not the whole
    // memo.
    EXPECT_TRUE(read[0][0] == db::Value(memo)) << "a memo of " << read[0][0].toString().size() << " characters";
    EXPECT_TRUE(read[0][1] == db::Value(photo)) << "a picture of " << read[0][1].toBlob().size() << " bytes";
}

// A routine written in C++ runs where the database is SQLite, also through its
// ODBC driver; a server keeps its routines in its own language.
TEST_P(ConnectionTest, RoutinesWrittenInCppRunOnSqliteAndAreRefusedByAServer) {
    const auto twice = [](const std::vector<db::Value>& arguments) { return db::Value(arguments.at(0).toDouble() * 2); };
    if (onPostgres()) {
        // The refusal has to come at registration, before a statement could call the routine.
        EXPECT_THROW(db().registerFunction("ZAVRO.PKG_TESTE.DOBRO", 1, twice), DatabaseError);
        return;
    }
    db().registerFunction("ZAVRO.PKG_TESTE.DOBRO", 1, twice);
    EXPECT_EQ(scalar("SELECT zavro.pkg_teste.dobro(:n) FROM dual", {{"n", 21}}).toDouble(), 42);
}

TEST_P(ConnectionTest, ALostConnectionIsReportedAsSuch) {
    if (!onPostgres())
        GTEST_SKIP() << "an embedded database has no server to lose";
    // The session asks for its own process id, and a second connection then terminates that
    // process. The loss is noticed only when the next statement is sent.
    const double pid = scalar("SELECT pg_backend_pid()").toDouble();
    scratch().connect()->execute("SELECT pg_terminate_backend(:pid)", {{"pid", pid}});
    try {
        db().execute("DELETE FROM t");
        ADD_FAILURE() << "the statement ran on a terminated session";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.category(), DatabaseError::Category::ConnectionLost) << e.sqlState().toStdString() << " " << e.message().toStdString();
    }
    // Asking whether the connection is alive must not reopen it, otherwise this would be true.
    EXPECT_FALSE(db().isAlive());
    // The next statement outside a transaction opens the session again, helpers and all.
    int restored = 0;
    // The callback is set after the loss and must run once for the one reopening. The table is
    // empty, so the query truncates 0 + 7.9 to 7.
    db().setAfterReconnect([&] { ++restored; });
    EXPECT_EQ(scalar("SELECT TRUNC(COUNT(*) + 7.9) FROM t").toDouble(), 7);
    EXPECT_TRUE(db().isAlive());
    EXPECT_EQ(restored, 1);
}

TEST_P(ConnectionTest, ASessionLostInsideATransactionRollsBackWithoutAnotherError) {
    if (!onPostgres())
        GTEST_SKIP() << "an embedded database has no server to lose";
    db().execute("INSERT INTO t (id, nome) VALUES (1, 'um')");
    const double pid = scalar("SELECT pg_backend_pid()").toDouble();
    db().startTransaction();
    db().execute("DELETE FROM t");
    scratch().connect()->execute("SELECT pg_terminate_backend(:pid)", {{"pid", pid}});
    // The commit must throw and not reopen the session quietly, because the deletion was never
    // committed. The connection then leaves the transaction, which lets count() run on a new
    // session and find the row again.
    EXPECT_THROW(db().commit(), DatabaseError);
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(count(), 1) << "the deletion died with the session";
}

ZAVRO_ON_EVERY_DB_BACKEND(ConnectionTest);

}  // namespace
