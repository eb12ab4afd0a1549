/*
 * Checks when recordHasChanges says that the current record of a dataset holds a change. In edit
 * it goes by the text of the fields against their old values, except for a large text, which
 * counts as soon as it is written; a new record counts once a field has a value. With no dataset,
 * no record or no edit under way the answer is false.
 */
#include <database_fixture.h>

#include <db/query.h>
#include <db/record_changes.h>

using namespace zavro;
using db::Query;
using db::recordHasChanges;

namespace {

class RecordChangesTest : public test::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        db().executeNative(QString("CREATE TABLE \"R\" (\"ID\" NUMERIC NOT NULL PRIMARY KEY, \"PRECO\" NUMERIC, "
                                   "\"NOME\" VARCHAR(20), \"OBS\" %1)")
                               .arg(onPostgres() ? "TEXT" : "CLOB"));
        // NOME is null and PRECO has a decimal so that the tests can type equal values in another
        // form.
        db().execute("INSERT INTO r (id, preco, nome, obs) VALUES (1, 10.5, NULL, 'longa')");
        query.setConnection(&db());
        query.cachedUpdates = true;
        query.setSql("SELECT id, preco, nome, obs FROM r");
    }
    Query query;
};

TEST_P(RecordChangesTest, NoDatasetOrNoRecordHoldsNoChange) {
    EXPECT_FALSE(recordHasChanges(nullptr));
    EXPECT_FALSE(recordHasChanges(&query)) << "closed";
    query.setSql("SELECT id, preco, nome, obs FROM r WHERE 1 = 0");
    query.open();
    EXPECT_FALSE(recordHasChanges(&query));
}

TEST_P(RecordChangesTest, InEditOnlyATextThatDiffersCounts) {
    query.open();
    query.edit();
    EXPECT_FALSE(recordHasChanges(&query));
    // Typed with a comma, it becomes the same number as the stored 10.5, so both give the same
    // text.
    query.fieldByName("PRECO").setAsString("10,5");
    EXPECT_FALSE(recordHasChanges(&query)) << "the same number typed again";
    query.fieldByName("NOME").setValue(QString());
    EXPECT_FALSE(recordHasChanges(&query)) << "empty text and null are equal";
    query.fieldByName("PRECO").setAsString("11");
    EXPECT_TRUE(recordHasChanges(&query));
    query.cancel();
    EXPECT_FALSE(recordHasChanges(&query)) << "in browse nothing shows a change";
}

TEST_P(RecordChangesTest, ALargeTextCountsOnceWrittenEvenWithTheSameValue) {
    query.open();
    query.edit();
    // The value equals the stored one, yet it counts: the write itself leaves a mark, and the
    // contents are not compared.
    query.fieldByName("OBS").setValue(QString("longa"));
    EXPECT_TRUE(recordHasChanges(&query));
    query.cancel();
    query.edit();
    EXPECT_FALSE(recordHasChanges(&query)) << "the mark goes with the edit that set it";
}

TEST_P(RecordChangesTest, ANewRecordWithAnyValueCounts) {
    query.open();
    query.append();
    EXPECT_FALSE(recordHasChanges(&query));
    // The key alone is enough, as no field of a new record has to differ from a stored one.
    query.fieldByName("ID").setValue(2);
    EXPECT_TRUE(recordHasChanges(&query));
}

ZAVRO_ON_EVERY_DB_BACKEND(RecordChangesTest);

}  // namespace
