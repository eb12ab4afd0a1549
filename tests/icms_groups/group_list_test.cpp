/*
 * Drives the group list through its buttons, grid and query, then checks the outcome with separate
 * SQL on the same connection. The fixture opens the list before a test, and inDetail() runs a
 * test's typing inside the modal detail form that a button opens. Messages and questions shown to
 * the user are read from user.told, while exceptions passed to the error reporter are read from
 * errors, so a refusal by the form and one by the database can be told apart.
 */
#include "icms_fixture.h"

#include <ui/data_controls.h>

#include <QAction>
#include <QTest>

using namespace zavro;

namespace {

class GroupListTest : public test::IcmsGroupsTest {};

TEST_P(GroupListTest, ListsEveryGroupByCode) {
    EXPECT_EQ(list->windowTitle(), "Grupo Icms");
    EXPECT_EQ(list->DBGrid1->model()->headerData(0, Qt::Horizontal).toString(), "Grupo Icms");
    EXPECT_EQ(list->DBGrid1->model()->headerData(1, Qt::Horizontal).toString(), "Descrição");
    EXPECT_TRUE(test::findControl(list.get(), "B_Print")->isEnabled());
    EXPECT_FALSE(list->findChild<QAction*>("Permisses1")->isVisible());
    // groupCodes() orders by code in its own statement, so comparing the two lists checks the
    // list's order as well as its content.
    QStringList listed;
    for (list->Q_Grupo_Icms.first(); !list->Q_Grupo_Icms.eof(); list->Q_Grupo_Icms.next())
        listed << list->Q_Grupo_Icms.fieldByName("CODIGO_GRUPO_ICMS").asString();
    EXPECT_EQ(listed, groupCodes());
    list->DBGrid1->onTitleClick(1);
    list->DBGrid1->onTitleClick(1);
    // The cursor is put back on the top row, since the sort is judged by the description found
    // there.
    list->Q_Grupo_Icms.first();
    EXPECT_EQ(list->Q_Grupo_Icms.fieldByName("DESCRICAO").asString(),
              test::allRows(*connection, "SELECT MAX(descricao) FROM zavro_ven.grupo_icms").front()[0].toString())
        << "the second click on a title sorts descending";
    EXPECT_TRUE(test::grabToPng(list.get(), test::picture("F_Grupo_Icms")));
}

// A code another group has is refused, on a new group and on a changed one;
// a group keeping its own code is saved.
TEST_P(GroupListTest, AGroupCodeIsUniqueOnInsertAndOnChange) {
    // Group 0 stands for a new group, for which inDetail() locates no row. The cases share one
    // database and run in order: code 45 is added by the second, and group 10 is still there for
    // the last two because the earlier ones leave it alone.
    const struct {
        const char* button;
        int group;
        const char* code;
        bool refused;
    } cases[] = {
        {"B_Novo", 0, "20", true},
        {"B_Novo", 0, "45", false},
        {"B_Altera", 10, "20", true},
        {"B_Altera", 10, "10", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + c.code);
        // Taken afresh for each case, because the accepted insert of 45 lengthens the list.
        const QStringList before = groupCodes();
        user.told.clear();
        inDetail(c.button, c.group, [&](Detail& detail) {
            typeInto(detail.DBEdit1, c.code);
            typeInto(detail.DBEdit2, "Grupo de teste");
            click(&detail, "B_Grava");
            // A saved detail form closes itself and a refused one stays open. This has to be
            // checked inside the callback, since inDetail() closes a form that is still open once
            // the callback returns.
            EXPECT_EQ(detail.isVisible(), c.refused);
            if (c.refused) {
                // A refused save leaves the record in the state it was being edited in, so the
                // user can correct the code and save again.
                EXPECT_EQ(list->Q_Grupo_Icms.state(),
                          c.group == 0 ? db::Query::State::Insert : db::Query::State::Edit);
            }
        });
        if (c.refused) {
            EXPECT_EQ(user.told, QStringList{QStringLiteral("Atenção já existe Grupo de ICMS com o código %1 ! Por "
                                                            "favor verifique")
                                                 .arg(c.code)});
            EXPECT_EQ(groupCodes(), before);
        } else {
            EXPECT_TRUE(user.told.isEmpty());
            EXPECT_EQ(test::allRows(*connection, "SELECT descricao FROM zavro_ven.grupo_icms WHERE codigo_grupo_icms = :c",
                              {{"c", QString::fromLatin1(c.code).toInt()}})
                          .front()[0]
                          .toString(),
                      "Grupo de teste");
        }
        EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    }
}

TEST_P(GroupListTest, AFailedPostGivesUpThePendingChangesUnwritten) {
    auto& groups = list->Q_Grupo_Icms;
    ASSERT_TRUE(groups.locate("CODIGO_GRUPO_ICMS", 10));
    groups.edit();
    groups.fieldByName("DESCRICAO").setValue(QStringLiteral("Nunca gravada"));
    // Posting leaves the change to group 10 pending in the query; the table does not have it yet.
    groups.post();
    ASSERT_TRUE(groups.updatesPending());
    ASSERT_TRUE(groups.locate("CODIGO_GRUPO_ICMS", 20));
    groups.edit();
    // Code 10 belongs to another group, so this second post is refused, and the pending change of
    // group 10 is dropped along with it.
    groups.fieldByName("CODIGO_GRUPO_ICMS").setValue(10);
    EXPECT_THROW(groups.post(), db::SilentAbort);
    EXPECT_FALSE(groups.updatesPending());
    EXPECT_EQ(user.told.size(), 1);
    groups.cancel();
    EXPECT_EQ(test::allRows(*connection, "SELECT COUNT(*) FROM zavro_ven.grupo_icms WHERE descricao = 'Nunca gravada'")
                  .front()[0]
                  .toDouble(),
              0);
}

TEST_P(GroupListTest, AGroupWithItemsIsNotDeleted) {
    // Group 50 goes in by direct SQL, so the open query has to be closed and opened again before
    // it lists the group.
    connection->execute("INSERT INTO zavro_ven.grupo_icms (codigo_grupo_icms, descricao) VALUES (50, 'Sem itens')");
    list->Q_Grupo_Icms.close();
    list->Q_Grupo_Icms.open();
    const int listed = list->Q_Grupo_Icms.recordCount();

    // Reads the loaded rows by index instead of moving through the query, so that taking the list
    // of codes cannot disturb the cursor position compared below.
    const auto listedCodes = [this] {
        QStringList codes;
        db::Query& rows = list->Q_Grupo_Icms;
        for (int row = 0; row < rows.loadedCount(); ++row)
            codes << rows.loadedRow(row)[static_cast<std::size_t>(rows.fieldIndex("CODIGO_GRUPO_ICMS"))].toString();
        return codes;
    };
    const QStringList before = listedCodes();

    ASSERT_TRUE(list->Q_Grupo_Icms.locate("CODIGO_GRUPO_ICMS", 30));
    const int chosen = list->Q_Grupo_Icms.recNo();
    click(list.get(), "B_Exclui");
    EXPECT_EQ(user.told, QStringList{"Deseja excluir registro?"});
    EXPECT_EQ(errors.size(), 1) << "the database's refusal is told";
    EXPECT_TRUE(groupKey(30).toDouble() > 0);
    EXPECT_EQ(list->Q_Grupo_Icms.recordCount(), listed);
    EXPECT_EQ(listedCodes(), before) << "the refused group stays in its place";
    EXPECT_EQ(list->Q_Grupo_Icms.recNo(), chosen) << "on the group the user chose";
    EXPECT_EQ(list->Q_Grupo_Icms.fieldByName("CODIGO_GRUPO_ICMS").asInteger(), 30);
    EXPECT_FALSE(list->Q_Grupo_Icms.updatesPending());

    ASSERT_TRUE(list->Q_Grupo_Icms.locate("CODIGO_GRUPO_ICMS", 50));
    click(list.get(), "B_Exclui");
    EXPECT_TRUE(groupKey(50).isNull());
    EXPECT_EQ(list->Q_Grupo_Icms.recordCount(), listed - 1);
    // Still the one error from group 30; deleting group 50 added none.
    EXPECT_EQ(errors.size(), 1);
}

// The database gives a new group its key; the list reads it back, so that
// changing the group in the same visit of the list writes it.
TEST_P(GroupListTest, ANewGroupCanBeChangedRightAfterItIsSaved) {
    // The first pass creates group 45 with B_Novo and the second locates it in the same open list
    // and changes it with B_Altera.
    for (const char* description : {"Nova", "Nova, corrigida"}) {
        inDetail(description == QLatin1String("Nova") ? "B_Novo" : "B_Altera",
                 description == QLatin1String("Nova") ? 0 : 45, [&](Detail& detail) {
                     typeInto(detail.DBEdit1, "45");
                     typeInto(detail.DBEdit2, QString::fromUtf8(description));
                     click(&detail, "B_Grava");
                 });
        EXPECT_EQ(list->Q_Grupo_Icms.fieldByName("CODIGO_GRUPO_ICMS").asInteger(), 45);
    }
    EXPECT_EQ(test::allRows(*connection, "SELECT descricao FROM zavro_ven.grupo_icms WHERE codigo_grupo_icms = 45")
                  .front()[0]
                  .toString(),
              "Nova, corrigida");
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

ZAVRO_ON_EVERY_SUITE_BACKEND(GroupListTest);

}  // namespace
