/*
 * Drives Query, an editable dataset over one SELECT, against real databases and reads the table
 * back directly to see what was written. A change runs from edit or append through setting fields
 * to post; with cached updates it then waits in memory until applyUpdates writes it, and
 * commitUpdates makes it the new base. The fixture stores three rows and an UpdateSql with the
 * insert, update and delete statements. Each test sets the connection itself before it opens the
 * query, and some first change the SQL, the batch size or the mode.
 */
#include <database_fixture.h>

#include <db/database_error.h>
#include <db/query.h>
#include <db/update_sql.h>

using namespace zavro;
using db::DatabaseError;
using db::Query;

namespace {

// A small parameters-like table: a key, a text, a number with decimals and a date.
class QueryTest : public test::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // Names are quoted in upper case because translated statements fold their names to upper
        // case and quote them.
        db().executeNative(
            "CREATE TABLE \"EMPRESA\" (\"CODIGO\" NUMERIC NOT NULL PRIMARY KEY, \"NOME\" VARCHAR(40) NOT NULL, "
            "\"PERCENTUAL\" NUMERIC, \"INICIO\" " + QString(onPostgres() ? "TIMESTAMP(0)" : "DATE") + ")");
        // PERCENTUAL becomes 1.5, 3 and 4.5, and INICIO stays null; the locate test counts on
        // both.
        for (int code = 1; code <= 3; ++code)
            db().execute("INSERT INTO empresa (codigo, nome, percentual) VALUES (:c, :n, :p)",
                         {{"c", code}, {"n", QString("Empresa %1").arg(code)}, {"p", code * 1.5}});
        update.insertSql = QStringList{"INSERT INTO empresa (codigo, nome, percentual, inicio)",
                                       "VALUES (:CODIGO, :NOME, :PERCENTUAL, :INICIO)"};
        // :OLD_CODIGO takes the key as it was fetched, so the row is found even when the edit
        // changes CODIGO itself.
        update.modifySql = QStringList{"UPDATE empresa SET codigo = :CODIGO, nome = :NOME, percentual = :PERCENTUAL,",
                                       "inicio = :INICIO WHERE codigo = :OLD_CODIGO"};
        update.deleteSql = QStringList{"DELETE FROM empresa WHERE codigo = :OLD_CODIGO"};
        // The order by code fixes the positions: until a test edits, code 1 is record 0 and code 3
        // is record 2.
        query.setSql("SELECT codigo, nome, percentual, inicio FROM empresa\n/* Clausula WHERE */\nORDER BY codigo");
        query.cachedUpdates = true;
        query.updateObject = &update;
    }

    // Reads through the connection and not through `query`, so cached edits do not show here.
    QStringList namesInDatabase() {
        QStringList names;
        for (const db::Row& row : rows("SELECT nome FROM empresa ORDER BY codigo"))
            names << row[0].toString();
        return names;
    }

    // Declared before `query`, which keeps a pointer to it: members are destroyed in reverse
    // order, so it outlives that pointer.
    db::UpdateSql update;
    Query query;
};

TEST_P(QueryTest, OpensWithFieldsOfTheirClassAndNavigates) {
    query.setConnection(&db());
    query.open();
    ASSERT_EQ(query.fieldCount(), 4);
    EXPECT_EQ(query.field(0).fieldName(), "CODIGO");
    // Field names match in any letter case.
    EXPECT_EQ(query.fieldByName("percentual").fieldClass(), db::FieldClass::Float);
    EXPECT_EQ(query.fieldByName("Inicio").fieldClass(), db::FieldClass::DateTime);
    EXPECT_TRUE(query.bof());
    QStringList seen;
    while (!query.eof()) {
        seen << query.fieldByName("NOME").asString();
        query.next();
    }
    EXPECT_EQ(seen, (QStringList{"Empresa 1", "Empresa 2", "Empresa 3"}));
    // Running into eof leaves the last record current, so one step back lands on code 2, not 3.
    query.prior();
    EXPECT_EQ(query.fieldByName("CODIGO").asFloat(), 2);
    query.last();
    EXPECT_TRUE(query.eof());
    EXPECT_EQ(query.recordCount(), 3);
    EXPECT_THROW(query.fieldByName("NAO_EXISTE"), DatabaseError);
}

TEST_P(QueryTest, CachedEditsAreWrittenOnlyWhenApplied) {
    query.setConnection(&db());
    query.open();
    query.edit();
    query.fieldByName("NOME").setValue("Alterada");
    query.post();
    query.next();
    query.deleteRecord();
    query.append();
    query.fieldByName("CODIGO").setValue(9);
    query.fieldByName("NOME").setValue("Nova");
    // Text is read as a user types it, with the day first.
    query.fieldByName("INICIO").setAsString("31/12/2024");
    query.post();
    EXPECT_TRUE(query.updatesPending());
    // Three changes are posted by now, and the table still holds the rows of SetUp.
    EXPECT_EQ(namesInDatabase(), (QStringList{"Empresa 1", "Empresa 2", "Empresa 3"}));

    db().startTransaction();
    query.applyUpdates();
    db().commit();
    // Comes after the commit because it ends the pending state; called earlier, a commit that
    // failed would leave nothing to apply again.
    query.commitUpdates();
    EXPECT_FALSE(query.updatesPending());
    EXPECT_EQ(namesInDatabase(), (QStringList{"Alterada", "Empresa 3", "Nova"}));
    EXPECT_EQ(scalar("SELECT inicio FROM empresa WHERE codigo = 9").toDateTime(), QDateTime(QDate(2024, 12, 31), QTime(0, 0)));
}

TEST_P(QueryTest, OldValuesReadTheRecordAsFetched) {
    query.setConnection(&db());
    query.open();
    query.edit();
    query.fieldByName("CODIGO").setValue(7);
    EXPECT_EQ(query.fieldByName("CODIGO").oldValue().toDouble(), 1);
    query.post();
    query.edit();
    query.fieldByName("CODIGO").setValue(8);
    query.post();
    // A second post does not move the old value. The row in the database still has key 1, and the
    // UPDATE must look for that one.
    EXPECT_EQ(query.fieldByName("CODIGO").oldValue().toDouble(), 1);
    query.applyUpdates();
    query.commitUpdates();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM empresa WHERE codigo = 8").toDouble(), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM empresa WHERE codigo = 1").toDouble(), 0);
    // After commitUpdates the written key 8 is the old value for the next edit.
    EXPECT_EQ(query.fieldByName("CODIGO").oldValue().toDouble(), 8);
}

TEST_P(QueryTest, AnAbortBeforePostLeavesTheRecordInEditWithNothingWritten) {
    query.setConnection(&db());
    int refusals = 1;
    query.beforePost = [&](Query& q) {
        // The counter drops only when the name is empty, so the hook refuses one post and would
        // let a later one through.
        if (q.fieldByName("NOME").asString().isEmpty() && refusals-- > 0)
            throw db::SilentAbort();
    };
    query.open();
    query.edit();
    query.fieldByName("NOME").clear();
    EXPECT_THROW(query.post(), db::SilentAbort);
    EXPECT_EQ(query.state(), Query::State::Edit);
    EXPECT_FALSE(query.updatesPending());
    query.fieldByName("NOME").setValue("Corrigida");
    query.post();
    query.applyUpdates();
    EXPECT_EQ(namesInDatabase().first(), "Corrigida");
}

TEST_P(QueryTest, AFailedApplyKeepsTheCacheForARetry) {
    query.setConnection(&db());
    query.open();
    query.edit();
    query.fieldByName("NOME").setValue("Primeira");
    query.post();
    query.append();
    query.fieldByName("CODIGO").setValue(2);  // already taken
    query.fieldByName("NOME").setValue("Duplicada");
    query.post();
    try {
        query.applyUpdates();
        FAIL() << "a duplicate key was written";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.category(), DatabaseError::Category::UniqueViolation);
    }
    // applyUpdates was called with no transaction open and leaves none behind. The changed name of
    // code 1 is not in the table either, so the failure undid the batch as a whole.
    EXPECT_FALSE(db().inTransaction());
    EXPECT_TRUE(query.updatesPending());
    EXPECT_EQ(namesInDatabase(), (QStringList{"Empresa 1", "Empresa 2", "Empresa 3"}));
    // The refused record is still in the cache as a new one, so giving it a free key is enough for
    // the retry.
    query.last();
    query.edit();
    query.fieldByName("CODIGO").setValue(4);
    query.post();
    query.applyUpdates();
    query.commitUpdates();
    EXPECT_EQ(namesInDatabase(), (QStringList{"Primeira", "Empresa 2", "Empresa 3", "Duplicada"}));
}

TEST_P(QueryTest, CancelUpdatesRestoresEveryRecord) {
    query.setConnection(&db());
    query.open();
    query.edit();
    query.fieldByName("NOME").setValue("X");
    query.post();
    query.last();
    query.deleteRecord();
    query.append();
    query.fieldByName("CODIGO").setValue(5);
    // NOME is missing although the column is NOT NULL; the post succeeds because it reaches only
    // the cache.
    query.post();
    query.cancelUpdates();
    EXPECT_FALSE(query.updatesPending());
    EXPECT_EQ(query.recordCount(), 3);
    query.first();
    EXPECT_EQ(query.fieldByName("NOME").asString(), "Empresa 1");
}

TEST_P(QueryTest, WithoutCachedUpdatesAPostIsWrittenAtOnce) {
    query.cachedUpdates = false;
    query.setConnection(&db());
    query.open();
    query.edit();
    query.fieldByName("CODIGO").setValue(2);
    // Key 2 is taken, and without the cache the database refuses it at the post. The record stays
    // in edit, so the key can be put back and the post repeated.
    EXPECT_THROW(query.post(), DatabaseError);
    EXPECT_EQ(query.state(), Query::State::Edit);
    query.fieldByName("CODIGO").setValue(1);
    query.fieldByName("NOME").setValue("Direta");
    query.post();
    EXPECT_EQ(namesInDatabase().first(), "Direta");
    query.deleteRecord();
    EXPECT_EQ(namesInDatabase().size(), 2);
}

TEST_P(QueryTest, EventsRunInOrderAndEditOnAnEmptyDatasetInserts) {
    QStringList events;
    query.setConnection(&db());
    query.setSql("SELECT codigo, nome, percentual, inicio FROM empresa WHERE codigo > :maior");
    // No code is above 100, so the query opens empty and edit() has to start a new record.
    query.params.set("maior", 100);
    query.afterOpen = [&](Query&) { events << "afterOpen"; };
    query.beforeInsert = [&](Query&) { events << "beforeInsert"; };
    // Runs between beforeInsert and afterInsert, which makes it the place for default values; the
    // 2.5 set here is still there after the post.
    query.onNewRecord = [&](Query& q) {
        events << "onNewRecord";
        q.fieldByName("PERCENTUAL").setValue(2.5);
    };
    query.afterInsert = [&](Query&) { events << "afterInsert"; };
    query.beforePost = [&](Query&) { events << "beforePost"; };
    query.afterPost = [&](Query&) { events << "afterPost"; };
    query.open();
    EXPECT_TRUE(query.isEmpty());
    EXPECT_TRUE(query.eof() && query.bof());
    query.edit();
    EXPECT_EQ(query.state(), Query::State::Insert);
    query.fieldByName("CODIGO").setValue(101);
    query.fieldByName("NOME").setValue("Nova");
    query.post();
    EXPECT_EQ(events, (QStringList{"afterOpen", "beforeInsert", "onNewRecord", "afterInsert", "beforePost", "afterPost"}));
    EXPECT_EQ(query.fieldByName("PERCENTUAL").asFloat(), 2.5);
}

TEST_P(QueryTest, WritingOutsideEditIsRefused) {
    query.setConnection(&db());
    query.open();
    EXPECT_THROW(query.fieldByName("NOME").setValue("x"), DatabaseError);
    query.edit();
    EXPECT_THROW(query.fieldByName("PERCENTUAL").setAsString("doze"), DatabaseError);
    // The refused text did not end the edit, so the same field takes a readable number next.
    query.fieldByName("PERCENTUAL").setAsString("1.234,5");
    EXPECT_EQ(query.fieldByName("PERCENTUAL").asFloat(), 1234.5);
}

TEST_P(QueryTest, LargeResultsArriveInBatches) {
    db().startTransaction();
    for (int code = 10; code < 1010; ++code)
        db().execute("INSERT INTO empresa (codigo, nome) VALUES (:c, 'x')", {{"c", code}});
    db().commit();
    query.setConnection(&db());
    query.setFetchBatch(50);
    query.open();
    EXPECT_EQ(query.loadedCount(), 50);
    EXPECT_TRUE(query.canFetchMore());
    query.moveTo(120);
    // Positions count from zero, so record 120 needs 121 rows, and three batches of 50 make 150.
    EXPECT_EQ(query.loadedCount(), 150);
    // Counting reads the result to its end: 3 rows from SetUp plus 1000 added here.
    EXPECT_EQ(query.recordCount(), 1003);
    EXPECT_FALSE(query.canFetchMore());
}

TEST_P(QueryTest, AUnidirectionalWalkHoldsOneBatchAndStaysReadOnly) {
    db().startTransaction();
    for (int code = 10; code < 260; ++code)
        db().execute("INSERT INTO empresa (codigo, nome) VALUES (:c, 'x')", {{"c", code}});
    db().commit();
    query.setConnection(&db());
    query.unidirectional = true;
    query.setFetchBatch(40);
    query.open();
    int seen = 0;
    double last = 0;
    while (!query.eof()) {
        ++seen;
        last = query.fieldByName("CODIGO").asFloat();
        // One batch of 40 plus the current record, which may be held while the next batch comes
        // in.
        EXPECT_LE(query.loadedCount(), 41);
        query.next();
    }
    // 3 rows from SetUp plus the codes 10 to 259.
    EXPECT_EQ(seen, 253);
    EXPECT_EQ(last, 259);
    EXPECT_EQ(query.fieldByName("CODIGO").asFloat(), 259) << "the last record stays current at Eof";
    EXPECT_EQ(query.recNo(), 252);
    // Earlier batches are no longer held, so there is no way back to the first record.
    EXPECT_THROW(query.first(), DatabaseError);
    EXPECT_THROW(query.edit(), DatabaseError);
}

TEST_P(QueryTest, LocateMovesToTheFirstMatchReadingOnAndKeepsTheRecordWhenNoneMatches) {
    query.setConnection(&db());
    // With one row to a batch, locate has to read on to find code 3.
    query.setFetchBatch(1);
    query.open();
    const struct {
        const char* field;
        db::Value value;
        int row;  // -1: none matches
    } cases[] = {
        {"CODIGO", 3, 2},          // beyond the first batch
        {"codigo", "2", 1},        // a number matches its text
        {"NOME", "Empresa 1", 0},
        {"PERCENTUAL", 4.5, 2},
        {"INICIO", db::Value(), 0},  // null matches null
        {"NOME", "Empresa 9", -1},
        {"CODIGO", "dois", -1},
    };
    for (const auto& c : cases) {
        // Starting at record 1 shows that the search begins at the top, since a match at 0 is
        // found, and that a failed search leaves the position alone.
        query.moveTo(1);
        EXPECT_EQ(query.locate(c.field, c.value), c.row >= 0) << c.field;
        EXPECT_EQ(query.recNo(), c.row >= 0 ? c.row : 1) << c.field;
    }
    EXPECT_THROW(query.locate("NADA", 1), DatabaseError);
}

ZAVRO_ON_EVERY_DB_BACKEND(QueryTest);

}  // namespace
