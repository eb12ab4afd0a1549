/*
 * Drives the dialog that copies a tax item into a new item of the same group, by simulated typing
 * and clicks, and compares the stored rows before and after. All tests but the last go through
 * `inCopy`, which opens the group's detail, makes the source item current and clicks the copy
 * button; the test's callback then runs while the modal dialog is open. What the user was told and
 * what failed gather in `user.told` and `errors`, so tests that loop over cases clear the one they
 * compare. The last test builds the dialog itself, with its own search, to drive the lookups.
 */
#include "icms_fixture.h"
#include "../framework/stored_history.h"

#include <framework/num_edit.h>
#include <framework/search/old_search_dialog.h>
#include <icms_groups/item_copy.h>
#include <icms_groups/item_storage.h>

#include <QLabel>
#include <QScopeGuard>

using namespace zavro;

namespace {

constexpr const char* kDuplicate = "Item Grupo ICMS já existe! Por favor, verifique!";

// The copy dialog over the items of group 30; item 4 is its only item for
// destination DE and order category 4 ("Venda Atacado").
class ItemCopyTest : public test::IcmsGroupsTest {
protected:
    using Copy = icms_groups::TF_Grupo_Icms_Detalhe_Copiar;

    // Opens the copy of the item with the key from group 30's detail and runs
    // `act` as soon as the dialog shows; a dialog still open is then closed.
    void inCopy(int itemKey, const std::function<void(Detail&, Copy&)>& act) {
        inDetail("B_Altera", 30, [&](Detail& detail) {
            // The query's current record and the grid's selection are set to the same item before
            // the click, so both name the source of the copy. A missing key stops here and no
            // dialog is opened.
            ASSERT_TRUE(detail.Q_Item_Grupo_Icms.locate("SEQUENCIAL_ITEM_GRUPO_ICMS", itemKey));
            detail.DBGrid1->selectRow(detail.Q_Item_Grupo_Icms.recNo());
            // This has to be registered before the click below: the click opens a modal dialog and
            // returns only when that has closed, so the callback is the only place where the test
            // can act on it.
            const auto pending = test::onNextModal(
                [&](QWidget* shown) {
                    auto* copy = dynamic_cast<Copy*>(shown);
                    ASSERT_NE(copy, nullptr);
                    // Qt gives keyboard focus only inside the active window. Activating the dialog
                    // and letting the events run first makes the typing, the exits of the edits
                    // and `focusWidget()` work in `act`.
                    QApplication::setActiveWindow(copy);
                    QCoreApplication::processEvents();
                    act(detail, *copy);
                    // A refused copy leaves the dialog open, and rejecting it ends the modal loop
                    // so that the click can return. A copy that was written or that failed has
                    // closed the dialog by itself.
                    if (copy->isVisible())
                        copy->reject();
                },
                5000, &detail);
            click(&detail, "SpeedButton2");
        });
    }
    static void type(QLineEdit* edit, const QString& text) {
        // Taking the focus also leaves the edit before, which runs its exit. The old text is
        // removed with its own key press because typing an empty text sends no keys: with "" the
        // category edit ends up empty and does not keep its "4".
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    // Sets what the copy takes from the user, as typed.
    static void setTarget(Copy& copy, const QString& destination, const QString& category, const QString& nature,
                         const QString& situation) {
        // Each edit is left when the next one takes the focus, so the first three have run their
        // exits when this returns. The situation, typed last, still has the focus then.
        type(copy.Edit1, destination);
        type(copy.nEdit2, category);
        type(copy.nEdit3, nature);
        type(copy.Edit2, situation);
    }
    // Reads the item from the table and not from the dialog's or the detail's query. An unknown
    // key gives an open query without rows, so a caller that is not sure of the key checks
    // `isEmpty()` before it reads fields.
    std::unique_ptr<db::Query> storedItem(const db::Value& key) {
        auto item = std::make_unique<db::Query>(connection.get());
        item->setSql("SELECT * FROM zavro_ven.item_grupo_icms WHERE sequencial_item_grupo_icms = :k");
        item->params.set("k", key);
        item->open();
        return item;
    }
    // The highest key of the whole table, not of one group. Plus one, before a copy, it foretells
    // the new item's key; read after a copy, it finds the newest item.
    db::Value lastItemKey() {
        return test::allRows(*connection, "SELECT MAX(sequencial_item_grupo_icms) FROM zavro_ven.item_grupo_icms")
            .front()[0];
    }
    // Counts the openings of the detail's items while the returned guard lives.
    [[nodiscard]] static auto countOpenings(Detail& detail, int& openings) {
        db::Query& items = detail.Q_Item_Grupo_Icms;
        const db::Query::Event original = items.afterOpen;
        // The counter wraps the handler that was there and still calls it, so the detail reacts to
        // an opening as usual. `openings` is held by reference and must outlive the guard.
        items.afterOpen = [&openings, original](db::Query& query) {
            ++openings;
            original(query);
        };
        // The guard puts the old handler back when it goes out of scope. If the result were
        // dropped, that would happen at once and nothing would be counted. The detail has to
        // outlive the guard, which refers to its query.
        return qScopeGuard([&items, original] { items.afterOpen = original; });
    }
};

TEST_P(ItemCopyTest, StartsWithTheSourceItem) {
    inCopy(4, [&](Detail&, Copy& copy) {
        EXPECT_EQ(copy.windowTitle(), "Copiar Item Grupo ICMS");
        // Each code is followed by the label that describes it, and the rate comes last. Numbers
        // appear with a decimal comma: the nature 5.101 as "5,101", the rate 17 as "17,00".
        const QStringList shown{copy.Edit1->text(),  copy.Label14->text(), copy.nEdit2->text(),
                                copy.Label15->text(), copy.nEdit3->text(),  copy.Label16->text(),
                                copy.Edit2->text(),  copy.Label17->text(), copy.nEdit5->text()};
        EXPECT_EQ(shown, (QStringList{"DE", "Dentro do Estado", "4", "Venda Atacado", "5,101",
                                      "Venda de produção do estabelecimento", "020", "Com redução de base de cálculo",
                                      "17,00"}));
        EXPECT_EQ(copy.findChild<QLabel*>("DBText1")->text(), "30") << "the group's code";
    });
}

// Nothing is written and the dialog stays open to correct the values.
TEST_P(ItemCopyTest, ACombinationTheGroupHoldsOrABadCategoryIsRefused) {
    const db::Value group = groupKey(30);
    const long long items = itemCount(group);
    // The first three rows show that destination and category alone make a duplicate: the nature
    // 5.949 with situation 040 is still refused, and " de " counts as DE. The last two rows take
    // SUL, which gets them past the duplicate check, so the category decides.
    const struct {
        const char* what;
        const char* destination;
        const char* category;
        const char* nature;
        const char* situation;
        const char* told;
        bool onCategory;
    } cases[] = {
        {"unchanged", "DE", "4", "5,101", "020", kDuplicate, false},
        {"another nature and situation", "DE", "4", "5.949", "040", kDuplicate, false},
        {"the destination with blanks, in lower case", " de ", "4", "5,101", "020", kDuplicate, false},
        {"an inactive category", "SUL", "3", "5,101", "020", "Atenção! Esta categoria está desativada!", true},
        {"an unknown category", "SUL", "99", "5,101", "020", "Categoria não cadastrada!", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        user.told.clear();
        inCopy(4, [&](Detail&, Copy& copy) {
            setTarget(copy, c.destination, c.category, c.nature, c.situation);
            click(&copy, "SpeedButton5");
            EXPECT_TRUE(copy.isVisible());
            // Both sides are truth values, so this checks two things: a bad category puts the
            // focus on its edit, and a duplicate must not.
            EXPECT_EQ(QApplication::focusWidget() == copy.nEdit2, c.onCategory) << "the focus on the category";
        });
        EXPECT_EQ(user.told, QStringList{QString::fromUtf8(c.told)});
        EXPECT_EQ(itemCount(group), items);
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_P(ItemCopyTest, ACopyIsANewItemOfTheGroupWithTheCopiedValuesOnly) {
    // The source loses its margin before the dialog opens, so that the copy has a NULL to deal
    // with. The copy is expected to store 0 for it, not NULL.
    connection->execute("UPDATE zavro_ven.item_grupo_icms SET margem_lucro = NULL "
                        "WHERE sequencial_item_grupo_icms = 4");
    const db::Value group = groupKey(30);
    const long long items = itemCount(group);
    // Taken before the copy, since afterwards the highest key is already the new item's. The copy
    // is expected to get the next number.
    const double nextKey = lastItemKey().toDouble() + 1;
    inCopy(4, [&](Detail& detail, Copy& copy) {
        setTarget(copy, " sul", "1", "6.101", "010");
        // The dot typed in "6.101" is turned into the decimal comma once the edit has been left,
        // and the number 6.101 is what is stored.
        EXPECT_EQ(copy.nEdit3->text(), "6,101");
        type(copy.nEdit5, "12");
        click(&copy, "SpeedButton5");
        EXPECT_FALSE(copy.isVisible());
        // Checked while the detail is still open. Its query was opened before the insert, so it
        // can find the new key only if the copy opened it again.
        EXPECT_TRUE(detail.Q_Item_Grupo_Icms.locate("SEQUENCIAL_ITEM_GRUPO_ICMS", nextKey))
            << "the items are read again";
    });
    EXPECT_TRUE(user.told.isEmpty()) << user.told.join('\n').toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(itemCount(group), items + 1);

    const auto copied = storedItem(nextKey);
    ASSERT_FALSE(copied->isEmpty());
    const auto source = storedItem(4);
    const auto value = [](const std::unique_ptr<db::Query>& item, const QString& column) {
        return item->fieldByName(column).value();
    };
    EXPECT_EQ(value(copied, "SEQUENCIAL_GRUPO_ICMS"), group);
    EXPECT_EQ(value(copied, "DESTINO"), db::Value("SUL"));
    EXPECT_EQ(value(copied, "SEQUENCIAL_CATEGORIA_PEDIDO"), db::Value(1));
    EXPECT_EQ(value(copied, "CODIGO_NATUREZA_OPERACAO"), db::Value(6.101));
    EXPECT_EQ(value(copied, "CODIGO_SITUACAO_TRIBUTARIA"), db::Value("010"));
    EXPECT_EQ(value(copied, "ALIQUOTA"), db::Value(12));
    EXPECT_EQ(value(copied, "MARGEM_LUCRO"), db::Value(0)) << "the source has no margin";
    // These columns must be equal in source and copy. The ones checked above are those the user
    // typed, the group, and the margin, whose NULL became 0.
    for (const char* column : {"REDUCAO", "OBSERVACAO", "GERA_COMISSAO", "GERA_CONTAS_RECEBER", "GERA_SAIDA_ESTOQUE",
                               "REDUCAO_SUBSTITUICAO", "ICMS_INTERNO", "ANULACAO_PROPORCIONAL", "IVA_INCISO",
                               "REGIME_RICMS_DECRETO_49113", "ALIQUOTA_CONSUMIDOR_FINAL", "REDUCAO_CONSUMIDOR_FINAL",
                               "OBSERVACAO_CONSUMIDOR_FINAL"})
        EXPECT_EQ(value(copied, column), value(source, column)) << column;
    // The copy writes what its insert names and nothing else: the source's other values are not copied.
    EXPECT_EQ(value(source, "DESCONTA_ICMS_ISENTO"), db::Value(1));
    // Only a difference from the source's 1 is required, which leaves open whether the column is
    // NULL or has a default.
    EXPECT_NE(value(copied, "DESCONTA_ICMS_ISENTO"), db::Value(1));
    EXPECT_TRUE(value(copied, "CST_CONSUMIDOR_FINAL").isNull());
    // All of it is in the history, as the new item's insert.
    EXPECT_EQ(test::unrecordedColumns(*connection, "ZAVRO_VEN.ITEM_GRUPO_ICMS", "SEQUENCIAL_ITEM_GRUPO_ICMS", nextKey),
              QStringList());
    // A history entry is written per column, so DISTINCT reduces them to one key. A second row
    // would mean that the copy had also recorded a change of the source or of another item.
    EXPECT_EQ(test::allRows(*connection, "SELECT DISTINCT sequencial_item_grupo_icms FROM zavro_pec.parametros_historico "
                                         "WHERE tabela = 'ZAVRO_VEN.ITEM_GRUPO_ICMS'"),
              std::vector<db::Row>{{db::Value(nextKey)}});

    // The copied item opens in the item form as any other.
    inItem(static_cast<int>(nextKey), [&](Item& form) { EXPECT_TRUE(form.isVisible()); });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Empty and 0 both stand for no category, stored as NULL: the second copy is
// the first one's combination.
TEST_P(ItemCopyTest, NoCategoryIsStoredAsNullAndFoundByTheDuplicateCheck) {
    const db::Value group = groupKey(30);
    const long long items = itemCount(group);
    const struct {
        const char* category;
        QStringList told;
        // Counted from the number of items before the loop, not from the previous round: the first
        // copy adds one, the second is refused, so the total is still one more.
        long long added;
    } copies[] = {{"", {}, 1}, {"0", {kDuplicate}, 1}};
    for (const auto& c : copies) {
        SCOPED_TRACE(c.category);
        user.told.clear();
        inCopy(4, [&](Detail&, Copy& copy) {
            setTarget(copy, "FE", c.category, "5,101", "020");
            click(&copy, "SpeedButton5");
        });
        EXPECT_EQ(user.told, c.told);
        EXPECT_EQ(itemCount(group), items + c.added);
    }
    const auto copied = storedItem(lastItemKey());
    EXPECT_EQ(copied->fieldByName("DESTINO").value(), db::Value("FE"));
    EXPECT_TRUE(copied->fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").isNull());
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// A failed copy (the insert refused, or a nature that is no number) leaves
// nothing; the dialog closes, the items are read again and the error is reported.
TEST_P(ItemCopyTest, AFailedCopyWritesNothing) {
    const db::Value group = groupKey(30);
    const long long items = itemCount(group);
    // Triggers are written differently on each backend, hence the native statements. Postgres
    // needs a function that raises and addresses a table within a schema; the other backend raises
    // inside the trigger and has the dotted name as one quoted table name.
    const auto refuseItemInserts = [this] {
        if (GetParam() == test::BackendKind::Postgres)
            connection->executeNative(
                "CREATE FUNCTION recusa_alteracao() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                "RAISE EXCEPTION 'inclusão recusada'; END $$;"
                "CREATE TRIGGER recusa BEFORE INSERT ON \"ZAVRO_VEN\".\"ITEM_GRUPO_ICMS\" FOR EACH ROW "
                "EXECUTE FUNCTION recusa_alteracao()");
        else
            connection->executeNative("CREATE TRIGGER recusa BEFORE INSERT ON \"ZAVRO_VEN.ITEM_GRUPO_ICMS\" "
                                      "BEGIN SELECT RAISE(ABORT, 'inclusão recusada'); END");
    };
    const struct {
        const char* what;
        const char* nature;
        std::function<void()> prepare;
    } failures[] = {
        {"a nature of operation that does not exist", "9,999", [] {}},
        {"a nature that is no number", "5,1x", [] {}},
        {"the insert refused", "5,101", refuseItemInserts},
    };
    // The order matters: the trigger made for the last case stays in the database and would refuse
    // the inserts of any case after it. The first two must fail through their nature alone.
    for (const auto& f : failures) {
        SCOPED_TRACE(f.what);
        f.prepare();
        errors.clear();
        int openings = 0;
        inCopy(4, [&](Detail& detail, Copy& copy) {
            // Counting starts when the detail has already opened its items, so the one opening
            // expected below is the reading after the failure.
            const auto counting = countOpenings(detail, openings);
            setTarget(copy, "SUL", "1", f.nature, "020");
            click(&copy, "SpeedButton5");
            EXPECT_FALSE(copy.isVisible());
        });
        EXPECT_EQ(openings, 1);
        EXPECT_EQ(errors.size(), 1);
        EXPECT_EQ(itemCount(group), items);
    }
}

TEST_P(ItemCopyTest, TheLookupsWriteTheChosenCodeAndItsDescription) {
    framework::TF_PesquisaGlobal search(connection.get());
    inDetail("B_Altera", 30, [&](Detail& detail) {
        ASSERT_TRUE(detail.Q_Item_Grupo_Icms.locate("SEQUENCIAL_ITEM_GRUPO_ICMS", 4));
        // Built directly and shown without a modal loop, so the test goes on in the same function
        // and can pass in a search whose query it can reach. The detail must already stand on the
        // source item.
        Copy copy(detail, {.global = &search}, &detail);
        copy.show();
        QApplication::setActiveWindow(&copy);
        const struct {
            QLineEdit* edit;
            db::Value code;
            const char* typed;
            QLabel* description;
            const char* described;
        } lookups[] = {
            {copy.Edit1, "SUL", "SUL", copy.Label14, "Região Sul e Sudeste"},
            {copy.nEdit2, 2, "2", copy.Label15, "Devolução de Compra"},
            {copy.nEdit3, 6.401, "6,401", copy.Label16,
             "Venda de produção do estabelecimento sujeita a ST - fora do estado"},
            {copy.Edit2, "040", "040", copy.Label17, "Isenta"},
        };
        for (const auto& l : lookups) {
            SCOPED_TRACE(l.edit->objectName().toStdString());
            const auto choose = test::onNextModal(
                [&](QWidget* dialog) {
                    // The code is looked for in the field at index 1 of whichever search is open,
                    // so one loop serves all four lookups. `code` has the type of that field while
                    // `typed` is the text expected in the edit: 6.401 becomes "6,401".
                    db::Query& rows = search.query();
                    ASSERT_TRUE(rows.locate(rows.field(1).fieldName(), l.code));
                    click(dialog, "B_OK");
                },
                5000, &detail);
            QTest::keyClick(l.edit, Qt::Key_F3);
            EXPECT_EQ(l.edit->text(), l.typed);
            EXPECT_EQ(l.description->text(), l.described);
        }
        // A category or nature of 0 is none: the description found before stays.
        QApplication::setActiveWindow(&copy);
        for (QLineEdit* edit : {static_cast<QLineEdit*>(copy.nEdit2), static_cast<QLineEdit*>(copy.nEdit3)}) {
            type(edit, "0");
            // Tab leaves the edit, which is when a code is looked up. The labels are read only
            // after the pending events have run.
            QTest::keyClick(edit, Qt::Key_Tab);
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(copy.Label15->text(), "Devolução de Compra");
        EXPECT_EQ(copy.Label16->text(), "Venda de produção do estabelecimento sujeita a ST - fora do estado");
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// A TEST_P suite runs only once it is instantiated. The parameter is the backend, which the
// trigger that refuses inserts asks for through `GetParam()`.
ZAVRO_ON_EVERY_SUITE_BACKEND(ItemCopyTest);

}  // namespace
