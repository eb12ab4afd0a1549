#include <database_fixture.h>

#include <db/database_error.h>
#include <db/query.h>
#include <db/update_sql.h>
#include <db/write_guard.h>

using namespace zavro;
using db::DatabaseError;
using db::Query;

namespace {

// Two sessions on one table of companies: this test's connection and another
// user's, each with its own list read from the database.
class WriteGuardTest : public test::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        db().executeNative("CREATE TABLE \"EMPRESA\" (\"CODIGO\" NUMERIC NOT NULL PRIMARY KEY, \"NOME\" VARCHAR(40), "
                           "\"PERCENTUAL\" NUMERIC, \"ATIVA\" NUMERIC)");
        for (int code = 1; code <= 2; ++code)
            db().execute("INSERT INTO empresa (codigo, nome, percentual, ativa) VALUES (:c, :n, 1.5, 1)",
                         {{"c", code}, {"n", QString("Empresa %1").arg(code)}});
        other = scratch().connect();
        update.modifySql = QStringList{"UPDATE empresa SET nome = :NOME, percentual = :PERCENTUAL, ativa = :ATIVA",
                                       "WHERE codigo = :OLD_CODIGO"};
        update.deleteSql = QStringList{"DELETE FROM empresa WHERE codigo = :OLD_CODIGO"};
        mine.setConnection(&db());
        mine.setSql("SELECT codigo, nome, percentual, ativa FROM empresa ORDER BY codigo");
        mine.cachedUpdates = true;
        mine.updateObject = &update;
        mine.open();
    }
    // Changes the first company's column in this session and saves.
    void save(const char* column, const db::Value& value) {
        mine.first();
        mine.edit();
        mine.fieldByName(column).setValue(value);
        mine.post();
        mine.applyUpdates();
        mine.commitUpdates();
    }
    // The category and columns of the conflict a save meets, or nothing.
    std::optional<std::pair<DatabaseError::Category, QStringList>> conflictOf(const std::function<void()>& act) {
        try {
            act();
        } catch (const db::RecordConflict& conflict) {
            return std::make_pair(conflict.category(), conflict.columns());
        }
        return std::nullopt;
    }
    db::Value stored(const char* column, int company = 1) {
        return scalar(QString("SELECT %1 FROM empresa WHERE codigo = :c").arg(column), {{"c", company}});
    }

    std::unique_ptr<db::Connection> other;
    db::UpdateSql update;
    Query mine;
};

TEST_P(WriteGuardTest, AColumnAnotherUserChangedIsNotOverwrittenAndNothingIsWritten) {
    other->execute("UPDATE empresa SET percentual = 2.5 WHERE codigo = 1");
    // Whichever column this session changes, the save would write the other user's column back.
    for (const char* changed : {"PERCENTUAL", "NOME"}) {
        SCOPED_TRACE(changed);
        const auto conflict = conflictOf([&] { save(changed, changed == QString("NOME") ? db::Value("Nova") : db::Value(9)); });
        ASSERT_TRUE(conflict.has_value());
        EXPECT_EQ(conflict->first, DatabaseError::Category::RecordChanged);
        EXPECT_EQ(conflict->second, QStringList{"percentual"});
        EXPECT_EQ(stored("percentual").toDouble(), 2.5);
        EXPECT_EQ(stored("nome").toString(), "Empresa 1");
        // The user's value stays in the record, still to be written.
        EXPECT_TRUE(mine.updatesPending());
        mine.cancelUpdates();
    }
    // The other company was not touched by anyone: it saves.
    mine.last();
    mine.edit();
    mine.fieldByName("NOME").setValue("Outra");
    mine.post();
    EXPECT_NO_THROW(mine.applyUpdates());
    EXPECT_EQ(stored("nome", 2).toString(), "Outra");
}

TEST_P(WriteGuardTest, ASessionSavesItsOwnRecordAgainAndAgain) {
    // A tick stores "1" as text in a numeric column: read back it is the number 1.
    save("ATIVA", "0");
    save("ATIVA", "1");
    save("PERCENTUAL", 3.25);
    save("NOME", db::Value());
    save("NOME", "Empresa Um");
    EXPECT_EQ(stored("ativa").toDouble(), 1);
    EXPECT_EQ(stored("percentual").toDouble(), 3.25);
    EXPECT_EQ(stored("nome").toString(), "Empresa Um");
}

TEST_P(WriteGuardTest, AChangeOrDeleteOfARecordAnotherUserDeletedIsTold) {
    other->execute("DELETE FROM empresa WHERE codigo = 1");
    const auto changed = conflictOf([&] { save("NOME", "Nova"); });
    ASSERT_TRUE(changed.has_value());
    EXPECT_EQ(changed->first, DatabaseError::Category::RecordGone);
    mine.cancelUpdates();

    mine.first();
    mine.deleteRecord();
    const auto deleted = conflictOf([&] { mine.applyUpdates(); });
    ASSERT_TRUE(deleted.has_value());
    EXPECT_EQ(deleted->first, DatabaseError::Category::RecordGone);
    EXPECT_EQ(stored("codigo", 2).toDouble(), 2);
}

TEST_P(WriteGuardTest, AnEmptyColumnReadAsZeroIsNoOtherUsersChange) {
    db().execute("UPDATE empresa SET ativa = NULL WHERE codigo = 1");
    mine.close();
    mine.setSql("SELECT codigo, nome, percentual, NVL(ativa, 0) ativa FROM empresa ORDER BY codigo");
    mine.open();
    EXPECT_FALSE(conflictOf([&] { save("NOME", "Nova"); }).has_value());
    EXPECT_EQ(stored("nome").toString(), "Nova");
}

TEST_P(WriteGuardTest, AColumnWrittenThroughAnExpressionIsGuardedToo) {
    update.modifySql = QStringList{"UPDATE empresa SET nome = UPPER(TRIM(:NOME)), percentual = NVL(:PERCENTUAL, 30)",
                                   "WHERE codigo = :OLD_CODIGO"};
    // This session's own saves: what it wrote is the expression of what it holds.
    save("NOME", " nova ");
    save("PERCENTUAL", db::Value());
    save("NOME", "outra");
    EXPECT_EQ(stored("nome").toString(), "OUTRA");
    EXPECT_EQ(stored("percentual").toDouble(), 30);
    // Another user's change of either column is not written over.
    for (const char* changed : {"nome = 'Dela'", "percentual = 7"}) {
        SCOPED_TRACE(changed);
        other->execute(QString("UPDATE empresa SET %1 WHERE codigo = 1").arg(changed));
        const auto conflict = conflictOf([&] { save("NOME", "minha"); });
        ASSERT_TRUE(conflict.has_value());
        EXPECT_EQ(conflict->first, DatabaseError::Category::RecordChanged);
        mine.cancelUpdates();
        mine.close();
        mine.open();
    }
}

TEST_P(WriteGuardTest, ARecordWrittenAtOnceIsGuardedInATransactionOfItsOwn) {
    mine.close();
    mine.cachedUpdates = false;
    mine.open();
    const auto post = [&](const char* name) {
        mine.first();
        mine.edit();
        mine.fieldByName("NOME").setValue(name);
        mine.post();
    };
    post("Nova");
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(stored("nome").toString(), "Nova");
    other->execute("UPDATE empresa SET percentual = 2.5 WHERE codigo = 1");
    const auto conflict = conflictOf([&] { post("Minha"); });
    ASSERT_TRUE(conflict.has_value());
    EXPECT_EQ(conflict->second, QStringList{"percentual"});
    EXPECT_FALSE(db().inTransaction()) << "nothing left locked";
    EXPECT_EQ(stored("nome").toString(), "Nova");
}

TEST_P(WriteGuardTest, ACommentBeforeTheConditionStillGuardsOnlyTheRecord) {
    update.modifySql = QStringList{"UPDATE empresa -- as empresas do grupo", "SET nome = :NOME WHERE codigo = :OLD_CODIGO"};
    other->execute("UPDATE empresa SET nome = 'Outra' WHERE codigo = 2");
    EXPECT_FALSE(conflictOf([&] { save("NOME", "Nova"); }).has_value());
    EXPECT_EQ(stored("nome").toString(), "Nova");
}

TEST_P(WriteGuardTest, StatementsItCannotReadAreWrittenAsBefore) {
    // No WHERE, or a block: written as they stand, whatever rows they reach.
    for (const char* statement : {"UPDATE empresa SET nome = :NOME", "BEGIN UPDATE empresa SET nome = :NOME WHERE codigo = 9; END;"}) {
        SCOPED_TRACE(statement);
        update.modifySql = QStringList{statement};
        other->execute("UPDATE empresa SET percentual = 7 WHERE codigo = 1");
        EXPECT_FALSE(conflictOf([&] { save("NOME", "Sem guarda"); }).has_value());
    }
}

ZAVRO_ON_EVERY_DB_BACKEND(WriteGuardTest);

TEST(SameStoredValue, TellsTheSameValueWrittenAndReadBack) {
    const struct {
        db::Value a;
        db::Value b;
        bool same;
    } cases[] = {{db::Value(1), db::Value("1"), true},       {db::Value(0.1 + 0.2), db::Value(0.3), true},
                 {db::Value(), db::Value(""), true},         {db::Value(), db::Value(0), true},
                 {db::Value(), db::Value(1), false},         {db::Value(""), db::Value("0"), false},
                 {db::Value("A"), db::Value("a"), false},    {db::Value("x"), db::Value(1), false},
                 {db::Value(QDate(2026, 1, 2)), db::Value(QDateTime(QDate(2026, 1, 2), QTime(0, 0))), true},
                 {db::Value(QDate(2026, 1, 2)), db::Value(QDate(2026, 1, 3)), false},
                 {db::Value(""), db::Value(0), true},
                 {db::Value(QDateTime(QDate(2026, 1, 2), QTime(10, 0, 0, 400))),
                  db::Value(QDateTime(QDate(2026, 1, 2), QTime(10, 0))), true}};
    for (const auto& [a, b, same] : cases)
        EXPECT_EQ(db::sameStoredValue(a, b), same) << a.toString().toStdString() << " / " << b.toString().toStdString();
}

}  // namespace
