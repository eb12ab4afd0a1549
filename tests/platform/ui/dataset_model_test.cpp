/*
 * Drives ui::DatasetModel over a 500-row query and checks which rows it holds, how edits, inserts,
 * deletes and closing reach it, and how much a QTableView makes it load. The fixture fills the
 * table and sets up the query with its update statements but leaves it unconnected, so each test
 * connects and opens it, in one case after the model is built. Rows arrive in batches of 50, and
 * the row counts checked in the tests rest on that number.
 */
#include <database_fixture.h>

#include <db/query.h>
#include <db/update_sql.h>
#include <ui/dataset_model.h>

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QTableView>

using namespace zavro;

namespace {

class DatasetModelTest : public test::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        db().executeNative("CREATE TABLE \"T\" (\"ID\" NUMERIC NOT NULL PRIMARY KEY, \"NOME\" VARCHAR(20), \"VALOR\" NUMERIC)");
        db().startTransaction();
        for (int id = 1; id <= 500; ++id)
            db().execute("INSERT INTO t (id, nome, valor) VALUES (:id, :nome, :valor)",
                         {{"id", id}, {"nome", QString("Nome %1").arg(id)}, {"valor", id * 1000.5}});
        db().commit();
        query.setSql("SELECT id, nome, valor FROM t ORDER BY id");
        query.setFetchBatch(50);
        update.insertSql = QStringList{"INSERT INTO t (id, nome, valor) VALUES (:ID, :NOME, :VALOR)"};
        // Only NOME is written back by an edit; a change to VALOR would need its own assignment
        // here to reach the table.
        update.modifySql = QStringList{"UPDATE t SET nome = :NOME WHERE id = :OLD_ID"};
        update.deleteSql = QStringList{"DELETE FROM t WHERE id = :OLD_ID"};
        query.cachedUpdates = true;
        query.updateObject = &update;
    }
    db::Query query{nullptr};
    db::UpdateSql update;
};

TEST_P(DatasetModelTest, ShowsFetchedRowsThroughDisplayFormatsAndFetchesOnlyWhenAsked) {
    query.setConnection(&db());
    ui::DatasetModel model(query);
    // Attached before open(), so the change from an empty to a filled model is checked too. In
    // Fatal mode the first inconsistent signal or index aborts the program.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    query.open();
    query.fieldByName("VALOR").displayFormat = "##,###,##0.00";
    query.fieldByName("NOME").displayLabel = "Nome";
    EXPECT_LT(model.rowCount(), 500);
    EXPECT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Nome");
    // Row 1 holds id 2, so its value is 2 * 1000.5 = 2001, shown with two decimals.
    EXPECT_EQ(model.data(model.index(1, 2), Qt::DisplayRole).toString(), "2.001,00");
    EXPECT_TRUE(model.canFetchMore({}));
    const int before = model.rowCount();
    model.fetchMore({});
    EXPECT_EQ(model.rowCount(), before + 50);
    EXPECT_EQ(query.loadedCount(), before + 50);
}

TEST_P(DatasetModelTest, FollowsEditsInsertsDeletesAndClose) {
    query.setConnection(&db());
    query.open();
    ui::DatasetModel model(query);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    query.edit();
    query.fieldByName("NOME").setValue("Alterado");
    query.post();
    EXPECT_EQ(model.data(model.index(0, 1), Qt::DisplayRole).toString(), "Alterado");
    const int before = model.rowCount();
    // The current record is still row 0, and insert() puts the new one in front of it, which is
    // why id 1000 is then found at row 0.
    query.insert();
    query.fieldByName("ID").setValue(1000);
    query.post();
    EXPECT_EQ(model.rowCount(), before + 1);
    EXPECT_EQ(model.data(model.index(0, 0), Qt::DisplayRole).toString(), "1000");
    // The posted row is still the current one, so this removes id 1000 and the count falls back.
    query.deleteRecord();
    EXPECT_EQ(model.rowCount(), before);
    query.close();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);
}

TEST_P(DatasetModelTest, AGridOnAModelReadsOnlyWhatItShows) {
    query.setConnection(&db());
    query.open();
    ui::DatasetModel model(query);
    QTableView view;
    view.setModel(&model);
    view.resize(400, 300);
    view.show();
    QCoreApplication::processEvents();
    EXPECT_LT(query.loadedCount(), 500);
    view.scrollToBottom();
    QCoreApplication::processEvents();
    // More than one batch of 50 must have been read, since the view asks the model for more rows
    // when it reaches the end of those it has.
    EXPECT_GT(query.loadedCount(), 50);
}

ZAVRO_ON_EVERY_BACKEND(DatasetModelTest);

}  // namespace
