/*
 * Drives the detail form of an ICMS group from its list. inDetail presses a button of the list for
 * a group code, 0 going with a new group, and hands the open form to a lambda that types, clicks
 * and checks. The list's Q_Grupo_Icms holds the group's record and the form's Q_Item_Grupo_Icms
 * its items, and both are compared with what the database holds. Messages to the user gather in
 * user.told, their reply comes from user.answer and failures gather in errors, so loops clear
 * user.told before a new pass.
 */
#include "icms_fixture.h"

#include <framework/search/search_statement.h>
#include <ui/data_controls.h>

#include <QAction>
#include <QMenu>
#include <QTest>

using namespace zavro;

namespace {

class GroupDetailTest : public test::IcmsGroupsTest {
protected:
    // An item of the group with the code, with no rows depending on it.
    void addItem(int key, int groupCode, const char* destination, const char* name) {
        // The nature of operation goes in first because the item refers to it. Its code is derived
        // from the item's key, 900 giving 7900, so each added item has a name of its own.
        connection->execute("INSERT INTO zavro_mat.natureza_operacao (codigo_natureza_operacao, nome) "
                            "VALUES (:k, :n)",
                            {{"k", 7000 + key}, {"n", QString::fromLatin1(name)}});
        connection->execute("INSERT INTO zavro_ven.item_grupo_icms (sequencial_item_grupo_icms, destino, "
                            "sequencial_grupo_icms, codigo_natureza_operacao, sequencial_categoria_pedido, "
                            "codigo_situacao_tributaria, aliquota) VALUES (:k, :d, :g, :n, 1, '000', 12)",
                            {{"k", key}, {"d", QString::fromLatin1(destination)}, {"g", groupKey(groupCode)},
                             {"n", 7000 + key}});
    }
    // Reads the items in the query's present order, which is what the sorting test compares, and
    // leaves the cursor at the end.
    QStringList listedItems(Detail& detail, const char* field) {
        QStringList values;
        db::Query& items = detail.Q_Item_Grupo_Icms;
        for (items.first(); !items.eof(); items.next())
            values << items.fieldByName(field).asString();
        return values;
    }
};

TEST_P(GroupDetailTest, ShowsTheGroupItsItemsAndTheConfiguration) {
    // The NULL must reach the form as 0, so the three settings are expected as 1, 0, 1.
    connection->execute("UPDATE zavro.config_zavro SET plano_contas_unificado = 1, utiliza_credito_presumido = NULL, "
                        "utiliza_icms_st_antecipado = 1");
    inDetail("B_Altera", 30, [&](Detail& detail) {
        EXPECT_EQ(detail.windowTitle(), "Grupo Icms Detalhe");
        EXPECT_EQ(detail.DBEdit1->text(), "30");
        EXPECT_EQ(QApplication::focusWidget(), detail.DBEdit1);
        EXPECT_EQ(detail.Q_Item_Grupo_Icms.recordCount(), itemCount(groupKey(30)));
        EXPECT_EQ(std::tuple(detail.plano_contas_unificado, detail.utiliza_credito_presumido,
                             detail.utiliza_ICMS_ST_antecipado),
                  std::tuple(1, 0, 1));
        QStringList captions;
        for (int column = 0; column < detail.DBGrid1->model()->columnCount(); ++column)
            captions << detail.DBGrid1->model()->headerData(column, Qt::Horizontal).toString();
        EXPECT_EQ(captions, (QStringList{"Destino", "Categoria Pedido", "Nat. Operação", "Situação Trib.", "Nome",
                                         "Alíquota", "Redução"}));
        QStringList menu;
        for (QAction* item : detail.findChild<QMenu*>("PopupMenu2")->actions())
            menu << item->objectName();
        EXPECT_EQ(menu, (QStringList{"Adiciona1", "Modifica1", "Exclui1", "Copiar1"}));
        EXPECT_EQ(detail.Imprime1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
        EXPECT_TRUE(test::grabToPng(&detail, test::picture("F_Grupo_Icms_Detalhe")));
    });
}

// Adding or changing an item of a group never saved saves the group first;
// the items then belong to it.
TEST_P(GroupDetailTest, ANewGroupIsSavedBeforeItsFirstItemAndTheItemBelongsToIt) {
    // The first pass saves group 45, so the second needs 46: a code already in use would be
    // refused.
    int code = 45;
    for (const char* button : {"b_adiciona", "b_modifica"}) {
        SCOPED_TRACE(button);
        user.told.clear();
        inDetail("B_Novo", 0, [&](Detail& detail) {
            EXPECT_TRUE(detail.Q_Item_Grupo_Icms.isEmpty()) << "a group not yet saved has no items";
            typeInto(detail.DBEdit1, QString::number(code));
            typeInto(detail.DBEdit2, "Venda Interestadual");
            const db::Query::State shownWith = itemFormOpenedBy(detail, [&] { click(&detail, button); });
            EXPECT_EQ(shownWith, db::Query::State::Insert) << "the item form opens on a new item of the saved group";
            const db::Value saved = groupKey(code);
            // A failed ASSERT leaves just this lambda, not the test, so the loop still goes on to
            // the next button.
            ASSERT_FALSE(saved.isNull());
            // After saving, the list must stand on the new record and hold it in Edit, with the
            // same key as the database, since the items are attached to that group.
            db::Query& group = list->Q_Grupo_Icms;
            EXPECT_EQ(group.fieldByName("CODIGO_GRUPO_ICMS").asInteger(), code) << "the list found the saved group";
            EXPECT_EQ(group.state(), db::Query::State::Edit);
            EXPECT_EQ(group.fieldByName("SEQUENCIAL_GRUPO_ICMS").value(), saved);

            // The insert started for the item form is dropped and a fresh one begun. No group key
            // is set among the fields, so the count of 1 below proves that the item receives the
            // saved group's key without help from the test.
            db::Query& items = detail.Q_Item_Grupo_Icms;
            items.cancel();
            items.append();
            items.fieldByName("DESTINO").setValue("de");
            items.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").setValue(1);
            items.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").setValue("000");
            items.fieldByName("DESCRICAO_SITUACAO_TRIBUTARIA").setValue("Tributada integralmente");
            items.post();
            // post alone leaves the change pending in the query; it has to be applied before
            // itemCount can see it in the database.
            items.applyUpdates();
            items.commitUpdates();
            EXPECT_EQ(itemCount(saved), 1);
        });
        ++code;
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_P(GroupDetailTest, ADuplicateCodeStopsBeforeTheItems) {
    inDetail("B_Novo", 0, [&](Detail& detail) {
        typeInto(detail.DBEdit1, "20");
        click(&detail, "b_adiciona");
        // Still in Insert, the record was not posted, and the form stays open so that the code can
        // be corrected.
        EXPECT_EQ(list->Q_Grupo_Icms.state(), db::Query::State::Insert);
        EXPECT_TRUE(detail.isVisible());
    });
    EXPECT_EQ(user.told, QStringList{"Atenção já existe Grupo de ICMS com o código 20 ! Por favor verifique"});
    // The count is taken from the stored codes: group 20 is there once, as before.
    EXPECT_EQ(groupCodes().count("20"), 1);
}

TEST_P(GroupDetailTest, TheItemsFollowTheGroupAtEachOpening) {
    // Going back to 30 after 40 catches a form that keeps the items of the group shown before,
    // provided the two groups differ in their number of items.
    for (int code : {30, 40, 30}) {
        inDetail("B_Altera", code, [&](Detail& detail) {
            EXPECT_EQ(detail.Q_Item_Grupo_Icms.recordCount(), itemCount(groupKey(code))) << code;
        });
    }
}

// The items are read again at every show: a closed detail lets them go, so
// that no result is left arriving, but keeps items whose changes wait to be saved.
TEST_P(GroupDetailTest, ClosingTheDetailClosesItsItemsUnlessChangesWait) {
    inDetail("B_Altera", 30, [&](Detail& detail) { EXPECT_TRUE(detail.Q_Item_Grupo_Icms.isActive()); });
    EXPECT_FALSE(list->detail()->Q_Item_Grupo_Icms.isActive());
    // This time a change is posted but not applied, so it waits in the query when the form closes.
    inDetail("B_Altera", 30, [&](Detail& detail) {
        db::Query& items = detail.Q_Item_Grupo_Icms;
        ASSERT_TRUE(items.isActive());
        ASSERT_FALSE(items.eof());
        items.edit();
        items.fieldByName("ALIQUOTA").setValue(18);
        items.post();
        ASSERT_TRUE(items.updatesPending());
    });
    db::Query& items = list->detail()->Q_Item_Grupo_Icms;
    EXPECT_TRUE(items.isActive());
    EXPECT_TRUE(items.updatesPending());
    // The new rate is still on the current row, so closing kept the changed data and not merely
    // the open query.
    EXPECT_EQ(items.fieldByName("ALIQUOTA").asFloat(), 18);
}

TEST_P(GroupDetailTest, TheItemKeysOfTheGridAct) {
    inDetail("B_Altera", 30, [&](Detail& detail) {
        detail.DBGrid1->setFocus();
        // With No as the answer, Ctrl+Delete gets as far as its question and the item stays.
        user.answer = ui::DialogButton::No;
        // Pairs a key with the state the item query must be in when the item form appears: Insert
        // starts a new item, Alt+Return edits the current one.
        const struct {
            QKeyCombination key;
            db::Query::State itemFormWith;
        } opening[] = {{Qt::Key_Insert, db::Query::State::Insert},
                       {QKeyCombination(Qt::ALT | Qt::Key_Return), db::Query::State::Edit}};
        for (const auto& o : opening) {
            const db::Query::State shownWith = itemFormOpenedBy(detail, [&] {
                QTest::keyClick(detail.DBGrid1, o.key.key(), o.key.keyboardModifiers());
            });
            EXPECT_EQ(shownWith, o.itemFormWith) << QKeySequence(o.key).toString().toStdString();
        }
        QTest::keyClick(detail.DBGrid1, Qt::Key_Delete, Qt::ControlModifier);
        // user.told is not cleared after the two opening keys, so a single entry also shows that
        // they asked nothing.
        EXPECT_EQ(user.told, QStringList{"Deseja excluir registro?"});
    });
}

// Saved while the list shows only some groups: the new group is not among
// them, so no row of the list is its record and no item is added to another.
TEST_P(GroupDetailTest, ANewGroupOutsideTheFilteredListStopsBeforeItsItems) {
    list->Q_Grupo_Icms.close();
    // The filter keeps codes below 35: group 30 would be listed, while 45, saved below, falls
    // outside.
    list->Q_Grupo_Icms.setSql("select * from ( Select * From Zavro_Ven.V_Grupo_Icms order by codigo_grupo_icms ) "
                              "where codigo_grupo_icms < 35");
    list->Q_Grupo_Icms.open();
    bool closed = false;
    inDetail("B_Novo", 0, [&](Detail& detail) {
        typeInto(detail.DBEdit1, "45");
        typeInto(detail.DBEdit2, "Fora do filtro");
        click(&detail, "b_adiciona");
        // Read inside the lambda, because this must show that the click itself closed the form,
        // before inDetail ends.
        closed = !detail.isVisible();
    });
    EXPECT_TRUE(closed);
    EXPECT_FALSE(groupKey(45).isNull());
    ASSERT_EQ(user.told.size(), 1);
    EXPECT_EQ(user.told.front(), "O grupo 45 foi gravado, mas não está entre os grupos da lista filtrada. Abra-o pela "
                                 "lista para incluir os itens.");
    // The list must be left with no half-entered record and nothing pending, or a later save could
    // write it again.
    EXPECT_EQ(list->Q_Grupo_Icms.state(), db::Query::State::Browse);
    EXPECT_FALSE(list->Q_Grupo_Icms.updatesPending());
}

TEST_P(GroupDetailTest, DeletingAnItemAsksRunsByKeyAndReadsTheListAgain) {
    // The item has no dependent rows, so the database has no reason to refuse the delete.
    addItem(900, 30, "SUL", "Item sem dependentes");
    const db::Value group = groupKey(30);
    const long long before = itemCount(group);
    // No comes first because Yes removes the item that both passes must locate. With 5 items
    // before, the count stays 5 after No and becomes 4 after Yes.
    for (const auto answer : {ui::DialogButton::No, ui::DialogButton::Yes}) {
        user.answer = answer;
        user.told.clear();
        inDetail("B_Altera", 30, [&](Detail& detail) {
            ASSERT_TRUE(detail.Q_Item_Grupo_Icms.locate("SEQUENCIAL_ITEM_GRUPO_ICMS", 900));
            click(&detail, "b_exclui");
            // The form's count must match the database after either answer, which after Yes
            // requires the items to be read again.
            EXPECT_EQ(detail.Q_Item_Grupo_Icms.recordCount(), itemCount(group));
        });
        EXPECT_EQ(user.told, QStringList{"Deseja excluir registro?"});
        EXPECT_EQ(itemCount(group), answer == ui::DialogButton::Yes ? before - 1 : before);
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_P(GroupDetailTest, AnItemWithTaxesIsNotDeletedAndTheListStays) {
    const db::Value group = groupKey(30);
    const long long before = itemCount(group);
    inDetail("B_Altera", 30, [&](Detail& detail) {
        // Item 1 has tax rows depending on it, so its delete reaches the database and is refused
        // there.
        ASSERT_TRUE(detail.Q_Item_Grupo_Icms.locate("SEQUENCIAL_ITEM_GRUPO_ICMS", 1));
        click(&detail, "b_exclui");
        // The cursor still stands on the same item, where a fresh read would have moved it if item
        // 1 were not the first row.
        EXPECT_EQ(detail.Q_Item_Grupo_Icms.fieldByName("SEQUENCIAL_ITEM_GRUPO_ICMS").asInteger(), 1)
            << "the list is not read again";
    });
    EXPECT_EQ(errors.size(), 1) << "the database's refusal is told";
    EXPECT_EQ(itemCount(group), before);
}

TEST_P(GroupDetailTest, CopyingTakesExactlyOneSelectedItem) {
    // Selecting rows 0 and 1 together needs at least two items in the grid.
    addItem(900, 30, "SUL", "Segundo item");
    const struct {
        // No row and two rows must both bring the message; one row opens the copy form. The single
        // row is the second one, so a copy form opened for it depends on the selection made here.
        std::vector<int> rows;
        bool opens;
    } cases[] = {{{}, false}, {{0, 1}, false}, {{1}, true}};
    inDetail("B_Altera", 30, [&](Detail& detail) {
        for (const auto& c : cases) {
            user.told.clear();
            detail.DBGrid1->clearSelection();
            for (int row : c.rows)
                detail.DBGrid1->selectionModel()->select(detail.DBGrid1->model()->index(row, 0),
                                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
            // Declared anew for each case, it stays empty when no dialog appears, which is what
            // the refused cases expect.
            QString shown;
            // Set up before the action is triggered, because a modal dialog holds up the caller
            // until it is closed; the callback notes its name and rejects it.
            const auto copy = test::onNextModal(
                [&](QWidget* dialog) {
                    shown = dialog->objectName();
                    static_cast<QDialog*>(dialog)->reject();
                },
                5000, &detail);
            detail.findChild<QAction*>("Copiar1")->trigger();
            EXPECT_EQ(user.told, c.opens ? QStringList() : QStringList{"Selecione um registro!!!"}) << c.rows.size();
            EXPECT_EQ(shown, c.opens ? "F_Grupo_Icms_Detalhe_Copiar" : "") << c.rows.size();
        }
    });
}

TEST_P(GroupDetailTest, ATitleClickSortsTheItemsAscending) {
    // Destination and name run in opposite directions: by destination Zebu comes before Angus, by
    // name after it. An order left on the destination therefore fails the check.
    addItem(900, 30, "AAA", "Zebu");
    addItem(901, 30, "ZZZ", "Angus");
    inDetail("B_Altera", 30, [&](Detail& detail) {
        // The second click on the same title must keep the ascending order, not reverse it.
        for (int click = 0; click < 2; ++click) {
            // Columns count from 0, so 4 is the fifth one, Nome.
            detail.DBGrid1->onTitleClick(4);
            QStringList names = listedItems(detail, "NOME");
            QStringList sorted = names;
            // QString's own comparison goes by character code, so the check relies on the database
            // ordering these names the same way.
            std::sort(sorted.begin(), sorted.end());
            EXPECT_EQ(names, sorted) << click;
        }
        // The ORDER BY must directly follow the anchor at the end of the statement, even after two
        // clicks; a second clause added straight below the first would break this.
        EXPECT_EQ(detail.Q_Item_Grupo_Icms.sql.mid(detail.Q_Item_Grupo_Icms.sql.size() - 2),
                  (QStringList{framework::kOrderByAnchor, "ORDER BY \"NOME\""}));
        EXPECT_EQ(detail.Q_Item_Grupo_Icms.recordCount(), itemCount(groupKey(30))) << "the group is kept";
    });
}

TEST_P(GroupDetailTest, CtrlPShowsTheCheckListingInThePreview) {
    inDetail("B_Altera", 30, [&](Detail& detail) {
        QString shown;
        // The handler must be waiting before the action runs: it records the preview's title and
        // rejects the dialog so that trigger can return.
        const auto preview = test::onNextModal(
            [&](QWidget* dialog) {
                shown = dialog->windowTitle();
                static_cast<QDialog*>(dialog)->reject();
            },
            5000, &detail);
        detail.Imprime1->trigger();
        EXPECT_EQ(shown, "Visualização");
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Tests written with TEST_P run only once their suite is instantiated with parameters, so a new
// fixture needs a line like this one.
ZAVRO_ON_EVERY_SUITE_BACKEND(GroupDetailTest);

}  // namespace
