#include <database_fixture.h>

#include <db/connection.h>
#include <db/database_error.h>
#include <db/query.h>
#include <db/update_sql.h>

#include <QProcess>

#include <sqlite3.h>

using namespace zavro;

namespace {

// Two programs, each its own session, save the same company's counter at
// once: every save is written whole or refused and told, none is lost.
class TwoSessionsTest : public test::DatabaseTest {};

// What SQLite's own check of a database file says ("ok" when sound).
std::string integrityCheck(const QString& path) {
    sqlite3* file = nullptr;
    std::string verdict;
    if (sqlite3_open_v2(path.toUtf8().constData(), &file, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
        sqlite3_exec(
            file, "PRAGMA integrity_check",
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) += values[0] ? values[0] : "";
                return 0;
            },
            &verdict, nullptr);
    sqlite3_close(file);
    return verdict;
}

TEST_P(TwoSessionsTest, SavesOfOneRecordAreWrittenOrToldNeverLost) {
    db().executeNative("CREATE TABLE \"EMPRESA\" (\"CODIGO\" NUMERIC NOT NULL PRIMARY KEY, \"CONTADOR\" NUMERIC)");
    db().execute("INSERT INTO empresa (codigo, contador) VALUES (1, 0)");
    constexpr int kSaves = 150;
    QProcess first;
    QProcess second;
    for (QProcess* saver : {&first, &second})
        saver->start(ZAVRO_CONCURRENT_SAVER, {scratch().url(), "1", QString::number(kSaves)});
    int written = 0;
    int refused = 0;
    for (QProcess* saver : {&first, &second}) {
        ASSERT_TRUE(saver->waitForFinished(120000));
        ASSERT_EQ(saver->exitCode(), 0) << saver->readAllStandardError().toStdString();
        const QStringList counts = QString::fromLatin1(saver->readAllStandardOutput()).trimmed().split(' ');
        ASSERT_EQ(counts.size(), 3);
        written += counts[0].toInt();
        refused += counts[1].toInt();
        // A session waits for the other's write lock rather than fail.
        EXPECT_EQ(counts[2].toInt(), 0) << saver->readAllStandardError().toStdString();
    }
    EXPECT_EQ(written + refused, 2 * kSaves);
    EXPECT_GT(written, kSaves / 2);
    // Every written save counted once: no save overwrote another.
    EXPECT_EQ(scalar("SELECT contador FROM empresa WHERE codigo = 1").toDouble(), written);
    if (!onPostgres()) {
        EXPECT_EQ(integrityCheck(scratch().sqliteFile()), "ok");
    }
}

// A save that finds the record held by another session's write waits for it
// as long as the session is told to, then fails as Busy having written nothing;
// once the other session is done, the same save goes through.
TEST_P(TwoSessionsTest, ASaveHeldUpByAnotherSessionIsToldBusyAndWritesNothing) {
    if (GetParam() == test::BackendKind::OdbcSqlite)
        GTEST_SKIP() << "SQLite's ODBC driver waits for a lock as long as its Timeout setting says; a session cannot shorten it";
    db().executeNative("CREATE TABLE \"EMPRESA\" (\"CODIGO\" NUMERIC NOT NULL PRIMARY KEY, \"CONTADOR\" NUMERIC)");
    db().execute("INSERT INTO empresa (codigo, contador) VALUES (1, 0)");
    const std::unique_ptr<db::Connection> other = db::Connection::open(scratch().url());
    other->startTransaction();
    other->execute("UPDATE empresa SET contador = 5 WHERE codigo = 1");

    db::UpdateSql update;
    update.modifySql = QStringList{"UPDATE empresa SET contador = :CONTADOR WHERE codigo = :OLD_CODIGO"};
    db::Query record(&db());
    record.setSql("SELECT codigo, contador FROM empresa WHERE codigo = 1");
    record.cachedUpdates = true;
    record.updateObject = &update;
    record.open();
    record.edit();
    record.fieldByName("CONTADOR").setValue(1);
    record.post();
    db().setLockWait(std::chrono::milliseconds(200));
    try {
        record.applyUpdates();
        ADD_FAILURE() << "the held record was written";
    } catch (const db::DatabaseError& error) {
        EXPECT_EQ(error.category(), db::DatabaseError::Category::Busy) << error.message().toStdString();
    }
    EXPECT_FALSE(db().inTransaction());
    EXPECT_TRUE(record.updatesPending()) << "the change stays for another try";
    other->rollback();
    record.applyUpdates();
    record.commitUpdates();
    EXPECT_EQ(scalar("SELECT contador FROM empresa WHERE codigo = 1").toDouble(), 1);
}

ZAVRO_ON_EVERY_DB_BACKEND(TwoSessionsTest);

}  // namespace
