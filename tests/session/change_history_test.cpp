// The history a save writes: one row per column it changed, in its own
// transaction, with what this session read and wrote.
#include "../framework/suite_fixture.h"

#include <db/database_error.h>
#include <db/query.h>
#include <session/change_history.h>
#include <session/history_rows.h>

using namespace zavro;
using db::Value;

namespace {

struct Stored {
    QString user, table, key, column, kind;
    Value company, before, after;
    bool operator==(const Stored&) const = default;
};

void PrintTo(const Stored& row, std::ostream* out) {
    *out << row.table.toStdString() << " " << row.key.toStdString() << " " << row.column.toStdString() << " "
         << row.kind.toStdString() << " " << row.before.toString().toStdString() << " -> "
         << row.after.toString().toStdString();
}

// A company's tares as the tare page writes them, with their history.
class ChangeHistoryTest : public test::SuiteTest {
protected:
    std::unique_ptr<db::Query> tares(db::Connection& on, int company) {
        auto list = std::make_unique<db::Query>(&on);
        list->setSql(QStringLiteral("SELECT ID_TARA_GRUPO_ESPECIE, CODIGO_EMPRESA, ID_GRUPO_ESPECIE, TARA FROM "
                                    "ZAVRO_PEC.TARA_GRUPO_ESPECIE WHERE CODIGO_EMPRESA = :empresa "
                                    "ORDER BY ID_TARA_GRUPO_ESPECIE"));
        list->params.set(QStringLiteral("empresa"), company);
        list->cachedUpdates = true;
        list->updateObject = &updates;
        history.watch(*list);
        list->open();
        return list;
    }
    std::vector<Stored> stored(db::Connection& on) {
        std::vector<Stored> rows;
        for (const db::Row& row : test::allRows(on, QStringLiteral(
                 "SELECT USUARIO, TABELA, CHAVE, COLUNA, OPERACAO, CODIGO_EMPRESA, VALOR_ANTERIOR, VALOR_NOVO FROM "
                 "ZAVRO_PEC.PARAMETROS_HISTORICO ORDER BY ID_PARAMETROS_HISTORICO")))
            rows.push_back({row[0].toString(), row[1].toString(), row[2].toString(), row[3].toString(),
                            row[4].toString(), row[5], row[6], row[7]});
        return rows;
    }
    std::vector<Stored> stored() { return stored(*connection); }
    QString user() { return test::allRows(*connection, QStringLiteral("SELECT USER FROM DUAL")).front()[0].toString(); }
    QString key(db::Query& list) {
        return QStringLiteral("ID_TARA_GRUPO_ESPECIE=%1").arg(list.fieldByName("ID_TARA_GRUPO_ESPECIE").asInteger());
    }

    db::UpdateSql updates{
        {QStringLiteral("INSERT INTO ZAVRO_PEC.TARA_GRUPO_ESPECIE (ID_TARA_GRUPO_ESPECIE, CODIGO_EMPRESA, ID_GRUPO_ESPECIE, "
                        "TARA) VALUES (:ID_TARA_GRUPO_ESPECIE, :CODIGO_EMPRESA, :ID_GRUPO_ESPECIE, :TARA)")},
        {QStringLiteral("UPDATE ZAVRO_PEC.TARA_GRUPO_ESPECIE SET ID_GRUPO_ESPECIE = :ID_GRUPO_ESPECIE, TARA = :TARA "
                        "WHERE ID_TARA_GRUPO_ESPECIE = :OLD_ID_TARA_GRUPO_ESPECIE")},
        {QStringLiteral("DELETE FROM ZAVRO_PEC.TARA_GRUPO_ESPECIE WHERE ID_TARA_GRUPO_ESPECIE = :OLD_ID_TARA_GRUPO_ESPECIE")}};
    session::ChangeHistory history;
};

TEST_P(ChangeHistoryTest, AChangeAnInsertAndADeleteRecordTheirColumnsWithTheServersTimeAndUser) {
    const auto list = tares(*connection, 1);
    const QString me = user();
    const QString changedKey = key(*list);
    list->edit();
    list->fieldByName("TARA").setValue(2.25);
    list->post();
    list->append();
    list->fieldByName("ID_TARA_GRUPO_ESPECIE").setValue(900);
    list->fieldByName("CODIGO_EMPRESA").setValue(1);
    list->fieldByName("ID_GRUPO_ESPECIE").setValue(1);
    list->post();
    const Value before = test::allRows(*connection, QStringLiteral("SELECT SYSDATE FROM DUAL")).front()[0];
    list->applyUpdates();
    list->commitUpdates();
    list->last();
    list->prior();  // the second stored tare: group 2, 1.2
    const QString deletedKey = key(*list);
    list->deleteRecord();
    list->applyUpdates();
    list->commitUpdates();

    const QString table = QStringLiteral("ZAVRO_PEC.TARA_GRUPO_ESPECIE");
    EXPECT_EQ(stored(), (std::vector<Stored>{
                            {me, table, changedKey, "TARA", "A", 1, "1.5", "2.25"},
                            {me, table, "ID_TARA_GRUPO_ESPECIE=900", "ID_TARA_GRUPO_ESPECIE", "I", 1, {}, "900"},
                            {me, table, "ID_TARA_GRUPO_ESPECIE=900", "CODIGO_EMPRESA", "I", 1, {}, "1"},
                            {me, table, "ID_TARA_GRUPO_ESPECIE=900", "ID_GRUPO_ESPECIE", "I", 1, {}, "1"},
                            {me, table, deletedKey, "ID_TARA_GRUPO_ESPECIE", "E", 1,
                             deletedKey.section(u'=', 1), {}},
                            {me, table, deletedKey, "CODIGO_EMPRESA", "E", 1, "1", {}},
                            {me, table, deletedKey, "ID_GRUPO_ESPECIE", "E", 1, "2", {}},
                            {me, table, deletedKey, "TARA", "E", 1, "1.2", {}},
                        }));
    // The server's clock, to the second.
    const auto times = test::allRows(*connection, QStringLiteral("SELECT MIN(DATA_ALTERACAO) FROM ZAVRO_PEC.PARAMETROS_HISTORICO"));
    EXPECT_LE(std::abs(times.front()[0].toDateTime().secsTo(before.toDateTime())), 5);
}

TEST_P(ChangeHistoryTest, ARolledBackOrGuardRefusedSaveLeavesNoRow) {
    const auto list = tares(*connection, 1);
    list->edit();
    list->fieldByName("TARA").setValue(7.0);
    list->post();
    connection->startTransaction();
    list->applyUpdates();
    EXPECT_EQ(stored().size(), 1u);  // inside the save's own transaction
    connection->rollback();
    EXPECT_TRUE(stored().empty());

    // Another session changed the tare since it was read: the write guard refuses the save, and its history.
    const auto other = suite::openSuiteConnection(scratch.url());
    other->execute(QStringLiteral("UPDATE ZAVRO_PEC.TARA_GRUPO_ESPECIE SET TARA = 9 WHERE ID_TARA_GRUPO_ESPECIE = :id"),
                   {{"id", list->fieldByName("ID_TARA_GRUPO_ESPECIE").value()}});
    EXPECT_THROW(list->applyUpdates(), db::RecordConflict);
    EXPECT_TRUE(stored().empty());
}

TEST_P(ChangeHistoryTest, TwoSessionsSavingTwoCompaniesAtOnceEachRecordOnlyTheirOwn) {
    const auto second = suite::openSuiteConnection(scratch.url());
    connection->execute(QStringLiteral("INSERT INTO ZAVRO_PEC.TARA_GRUPO_ESPECIE (ID_TARA_GRUPO_ESPECIE, CODIGO_EMPRESA, "
                                       "ID_GRUPO_ESPECIE, TARA) VALUES (800, 3, 1, 4)"));
    const auto first = tares(*connection, 1);
    db::UpdateSql secondUpdates = updates;
    session::ChangeHistory secondHistory;
    auto other = std::make_unique<db::Query>(second.get());
    other->sql = first->sql;
    other->params.set(QStringLiteral("empresa"), 3);
    other->cachedUpdates = true;
    other->updateObject = &secondUpdates;
    secondHistory.watch(*other);
    other->open();
    for (db::Query* list : {first.get(), other.get()}) {
        list->edit();
        list->fieldByName("TARA").setValue(list == first.get() ? 5.5 : 6.5);
        list->post();
    }
    // Both saves under way at once where the server allows it; SQLite lets one writer at a time.
    connection->startTransaction();
    first->applyUpdates();
    if (GetParam() == test::BackendKind::Postgres) {
        second->startTransaction();
        other->applyUpdates();
        connection->commit();
        second->commit();
    } else {
        connection->commit();
        other->applyUpdates();
    }
    const std::vector<Stored> rows = stored();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].company, Value(1));
    EXPECT_EQ(rows[0].after, Value("5.5"));
    EXPECT_EQ(rows[0].before, Value("1.5"));
    EXPECT_EQ(rows[1].company, Value(3));
    EXPECT_EQ(rows[1].key, "ID_TARA_GRUPO_ESPECIE=800");
    EXPECT_EQ(rows[1].before, Value("4"));
    EXPECT_EQ(rows[1].after, Value("6.5"));
}

TEST_P(ChangeHistoryTest, ALongTextWithQuotesAndLineBreaksComesBackWhole) {
    QString text = QStringLiteral("'aspas' \"duplas\"\r\nlinha 2\n\tçã € ");
    while (text.size() < 4000)
        text += QStringLiteral("x'\n");
    text.truncate(4000);
    db::UpdateSql texts{{}, {QStringLiteral("UPDATE ZAVRO_PEC.PARAMETROS SET OBSERVACAO_FUNRURAL_FOLHA = "
                             ":OBSERVACAO_FUNRURAL_FOLHA WHERE CODIGO_EMPRESA = :OLD_CODIGO_EMPRESA")}, {}};
    db::Query record(connection.get());
    record.setSql(QStringLiteral("SELECT CODIGO_EMPRESA, OBSERVACAO_FUNRURAL_FOLHA FROM ZAVRO_PEC.PARAMETROS WHERE "
                                 "CODIGO_EMPRESA = 1"));
    record.cachedUpdates = true;
    record.updateObject = &texts;
    history.watch(record);
    record.open();
    record.edit();
    record.fieldByName("OBSERVACAO_FUNRURAL_FOLHA").setValue(text);
    record.post();
    record.applyUpdates();
    const std::vector<Stored> rows = stored();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].after.toString(), text);
    EXPECT_EQ(rows[0].key, "CODIGO_EMPRESA=1");

    // And so it reads in the window's rows.
    session::HistoryFilter company;
    company.company = 1;
    const auto read = session::historyRows(*connection, company, {});
    std::vector<db::Row> shown;
    read->fetch(shown, 10);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0][5].toString(), text);
    EXPECT_EQ(shown[0][3], Value("Observacao funrural folha"));
}

// The rows come a screen at a time: read in any step, every row of the
// company comes once, newest first, and a filtered setting skips the others.
TEST_P(ChangeHistoryTest, ReadPageByPageEveryRowComesOnceNewestFirst) {
    std::vector<session::ColumnChange> changes;
    for (int i = 0; i < 250; ++i)
        changes.push_back({.company = i % 5 == 0 ? 2 : 1, .table = QStringLiteral("ZAVRO_PEC.PARAMETROS"),
                           .key = QStringLiteral("K"), .column = i % 2 == 0 ? QStringLiteral("SERIE") : QStringLiteral("TARA"),
                           .after = i});
    session::writeHistory(*connection, changes);
    const struct {
        const char* setting;
        int step;
    } cases[] = {{"", 7}, {"", 300}, {"serie", 33}, {"tara", 1000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        QStringList expected;
        for (int i = 249; i >= 0; --i) {
            if (i % 5 != 0 && (!*c.setting || (QLatin1String(c.setting) == u"serie") == (i % 2 == 0)))
                expected << QString::number(i);
        }
        session::HistoryFilter filter;
        filter.company = 1;
        filter.setting = QLatin1String(c.setting);
        const auto read = session::historyRows(*connection, filter, {});
        std::vector<db::Row> rows;
        while (read->fetch(rows, c.step)) {
        }
        QStringList values;
        for (const db::Row& row : rows)
            values << row[5].toString();
        EXPECT_EQ(values, expected);
    }
}

ZAVRO_ON_EVERY_SUITE_BACKEND(ChangeHistoryTest);

TEST(HistoryText, WritesValuesInOneFixedForm) {
    const struct {
        Value value;
        Value text;
    } cases[] = {
        {Value(2.5), "2.5"},
        {Value(3), "3"},
        {Value(-0.125), "-0.125"},
        {Value(0.1 + 0.2), "0.3"},
        {Value(QDate(2026, 3, 9)), "2026-03-09"},
        {Value(QDate(2026, 3, 9), QTime(14, 5, 7)), "2026-03-09 14:05:07"},
        {Value("texto"), "texto"},
        {Value(QByteArray("abc")), "(3 bytes)"},
        {Value(), Value()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(session::historyText(c.value), c.text) << c.text.toString().toStdString();
}

}  // namespace
