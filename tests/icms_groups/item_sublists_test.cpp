/*
 * Drives the item form's two sub-lists, aggregated taxes and products excluded from the price
 * list, through their real buttons and dialogs. A test opens an item with inItem, opens a detail
 * form with inSubForm, types and clicks in it, and after closing compares the table with what is
 * expected. Messages to the user gather in user.told and unexpected failures in errors, which the
 * tests expect to stay empty. The lists hang on the item's key, which is why a new item has to be
 * saved before its first row.
 */
#include "icms_fixture.h"

#include <icms_groups/item_price_list_form.h>
#include <icms_groups/item_tax_form.h>
#include "ui_item_form.h"
#include <ui/control_colours.h>

#include <QAction>

using namespace zavro;

namespace {

// The item form's aggregated taxes and price-list exclusions, and their forms.
class ItemSubListsTest : public test::IcmsGroupsTest {
protected:
    using TaxForm = icms_groups::TF_Grupo_Icms_Item_Imposto;
    using ProductForm = icms_groups::TF_GrupoIcmsItemProdutoPauta;

    // Takes a statement with the item as :i and returns its first column as text, in the order the
    // statement gives.
    QStringList stored(const char* sql, int item) {
        QStringList values;
        for (const db::Row& row : test::allRows(*connection, sql, {{"i", item}}))
            values << row[0].toString();
        return values;
    }
    // Sorted by the stored order and not by type, so a test can see where a new tax was placed.
    QStringList taxTypes(int item) {
        return stored("SELECT codigo_tipo_imposto FROM zavro_ven.item_grupo_icms_imposto "
                      "WHERE sequencial_item_grupo_icms = :i ORDER BY ordem",
                      item);
    }
    QStringList excludedProducts(int item) {
        return stored("SELECT sequencial_produto FROM zavro_ven.item_grupo_icms_produto_pauta "
                      "WHERE sequencial_item_grupo_icms = :i ORDER BY sequencial_produto",
                      item);
    }
};

// Modify and delete act on a row: with no rows their buttons and menu items are off.
TEST_P(ItemSubListsTest, TheListsShowTheItemsRowsAndTheirButtonsFollowThem) {
    // The two items complement each other: 4 has taxes but no products, 3 has a product but no
    // taxes. Both lists are thus seen filled and empty.
    const struct {
        int item;
        QStringList taxes;
        int products;
    } cases[] = {{4, {"Fundeinfra", "Fundepec"}, 0}, {3, {}, 1}};
    for (const auto& c : cases) {
        inItem(c.item, [&](Item& form) {
            Ui::ItemFormFrame& ui = form.controls();
            QStringList names;
            // Walks the form's own query, so the order compared is the one the user sees.
            for (form.Q_Imposto.first(); !form.Q_Imposto.eof(); form.Q_Imposto.next())
                names << form.Q_Imposto.fieldByName("DESCRICAO_TIPO_IMPOSTO").asString();
            EXPECT_EQ(names, c.taxes);
            EXPECT_EQ(form.Q_ItemProdutosPauta.recordCount(), c.products);
            EXPECT_EQ(ui.b_modifica->isEnabled(), !c.taxes.isEmpty());
            EXPECT_EQ(ui.b_exclui->isEnabled(), !c.taxes.isEmpty());
            // The menu action must follow the same state as the button, or it would offer to
            // modify a row that is not there.
            EXPECT_EQ(form.findChild<QAction*>("Modifica1")->isEnabled(), !c.taxes.isEmpty());
            EXPECT_EQ(ui.b_ExcluiProduto->isEnabled(), c.products > 0);
            EXPECT_TRUE(ui.b_adiciona->isEnabled());
        });
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_P(ItemSubListsTest, ANewTaxComesAfterTheStoredOnesAndIsStoredWithItsForm) {
    inItem(4, [&](Item& form) {
        inSubForm<TaxForm>(form, form.controls().b_adiciona, [&](TaxForm& tax) {
            EXPECT_EQ(tax.windowTitle(), "Detalhes Impostos Agregados");
            // The item has two taxes, so the new one is proposed with order 3.
            EXPECT_EQ(tax.DBEdit3->text(), "3");
            EXPECT_EQ(form.Q_Imposto.fieldByName("ALIQUOTA").asFloat(), 0);
            EXPECT_FALSE(tax.DBFormula->isReadOnly()) << "the demo user is an administrator";
            typeInto(tax.DBEdit1, "22");
            // Leaving the edit is what looks up the type; the description can be read once the
            // pending events have run.
            QTest::keyClick(tax.DBEdit1, Qt::Key_Tab);
            QCoreApplication::processEvents();
            EXPECT_EQ(tax.DBText4->text(), "Fundesa");
            // Typed with a decimal comma, as the user would.
            typeInto(tax.DBEdit2, "1,5");
            click(&tax, "B_Grava");
            EXPECT_FALSE(tax.isVisible());
        });
        EXPECT_EQ(form.Q_Imposto.recordCount(), 3);
        EXPECT_TRUE(form.controls().b_modifica->isEnabled());
    });
    // Type 22 comes last because of its order; 21 before 20 shows that the list does not go by
    // type.
    EXPECT_EQ(taxTypes(4), (QStringList{"21", "20", "22"}));
    EXPECT_TRUE(user.told.isEmpty()) << user.told.join('\n').toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// A tax of an unknown type would be stored and never listed again.
TEST_P(ItemSubListsTest, ATaxWithoutAKnownTypeIsRefused) {
    // An unknown code and an empty one are refused alike.
    for (const char* typed : {"999", ""}) {
        user.told.clear();
        inItem(4, [&](Item& form) {
            inSubForm<TaxForm>(form, form.controls().b_adiciona, [&](TaxForm& tax) {
                typeInto(tax.DBEdit1, typed);
                click(&tax, "B_Grava");
                EXPECT_TRUE(tax.isVisible()) << typed;
                // The form is still open with a tax that cannot be saved, so a question asked on
                // closing is answered with No and the tax is dropped.
                user.answer = ui::DialogButton::No;
            });
        });
        // Asking for the first message with value gives an empty string if nothing was told, so
        // the test fails cleanly instead of reading past the list.
        EXPECT_EQ(user.told.value(0), "Informe um Tipo Imposto cadastrado!") << typed;
    }
    EXPECT_EQ(taxTypes(4), (QStringList{"21", "20"}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_P(ItemSubListsTest, OnlyAnAdministratorChangesTheFormulas) {
    // Takes away the grant that makes the demo user an administrator; with it, the formula is
    // editable, as the test of a new tax shows.
    connection->execute("DELETE FROM sys.sysauth$ WHERE privilege# = 3");
    inItem(4, [&](Item& form) {
        inSubForm<TaxForm>(form, form.controls().b_modifica, [&](TaxForm& tax) {
            for (ui::DBMemo* formula : {tax.DBFormula, tax.DBFormulaDevolucao}) {
                EXPECT_TRUE(formula->isReadOnly());
                EXPECT_EQ(ui::backgroundColour(formula), ui::menuColour());
            }
            // The restriction covers the two formulas only; the rate can still be changed.
            EXPECT_FALSE(tax.DBEdit2->isReadOnly());
        });
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_P(ItemSubListsTest, TheTaxTypeSearchOffersTheOutgoingTypesOfTheCompanysCountry) {
    inItem(4, [&](Item& form) {
        inSubForm<TaxForm>(form, form.controls().b_modifica, [&](TaxForm& tax) {
            QStringList offered;
            // The handler is set up before the button is clicked, because the click does not
            // return until the modal search has closed.
            const auto chosen = test::onNextModal(
                [&](QWidget* dialog) {
                    db::Query& types = search->query();
                    for (types.first(); !types.eof(); types.next())
                        offered << types.field(0).asString();
                    // The dialog must be closed on this path too, or the click that opened it
                    // would never return.
                    if (!types.locate("Nome", "PIS")) {
                        ADD_FAILURE() << "PIS is not offered";
                        static_cast<QDialog*>(dialog)->reject();
                        return;
                    }
                    // The key press needs the grid to have focus, and focus needs an active
                    // window. Return on the located row chooses it.
                    QApplication::setActiveWindow(dialog);
                    test::findControl(dialog, "DBGrid1")->setFocus();
                    QTest::keyClick(test::findControl(dialog, "DBGrid1"), Qt::Key_Return);
                },
                5000, &tax);
            tax.b_tipo_imposto->click();
            // Sorted first, since the test is about which types are offered and not their order.
            offered.sort();
            EXPECT_EQ(offered, (QStringList{"COFINS", "Fundeinfra", "Fundepec", "Fundesa", "ICMS", "PIS"}));
            // The choice writes the type's code to the tax row, and the description shown follows
            // it.
            EXPECT_EQ(form.Q_Imposto.fieldByName("CODIGO_TIPO_IMPOSTO").asInteger(), 30);
            EXPECT_EQ(tax.DBText4->text(), "PIS");
        });
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// A new item has no key for its rows until it is saved: it is saved first,
// and a check that refuses it opens no form.
TEST_P(ItemSubListsTest, ANewItemIsSavedBeforeItsFirstRow) {
    const db::Value group = groupKey(30);
    const long long before = itemCount(group);
    // Item 0 opens the form on a new item.
    inItem(0, [&](Item& form) {
        Ui::ItemFormFrame& ui = form.controls();
        ui.PageControl1->setCurrentWidget(ui.TabImpostoAgregado);
        bool opened = false;
        // The item has no tax situation yet, so the save before the sub-form is refused and the
        // callback never runs.
        inSubForm<TaxForm>(form, ui.b_adiciona, [&](TaxForm&) { opened = true; });
        EXPECT_FALSE(opened);
        EXPECT_EQ(user.told, QStringList{"É necessário informar a Situação Tributária do ICMS"});
        // The refused save leaves the item as it was, still being inserted, so the user can
        // complete it.
        EXPECT_EQ(form.MainTable->state(), db::Query::State::Insert);

        typeInto(ui.DBEdit4, "DE");
        typeInto(ui.DBEdit3, "000");
        // The check before saving looks at the description of the situation, and leaving the edit
        // is what fills it in.
        QTest::keyClick(ui.DBEdit3, Qt::Key_Tab);
        QCoreApplication::processEvents();
        user.told.clear();
        ui.PageControl1->setCurrentWidget(ui.TabProdutoPauta);
        inSubForm<ProductForm>(form, ui.b_AdicionaProduto, [&](ProductForm&) { opened = true; });
        EXPECT_TRUE(opened) << user.told.join('\n').toStdString() << errors.join('\n').toStdString();
        EXPECT_EQ(form.MainTable->state(), db::Query::State::Edit) << "the saved item goes on being edited";
        EXPECT_TRUE(ui.AdrockDBCheckBox1->isEnabled()) << "a new item's flags stay open until the visit ends";
        user.told.clear();
        form.close();
        EXPECT_TRUE(user.told.isEmpty()) << "nothing changed since it was saved";
    });
    // Two attempts and a reopened edit must still add up to a single new item.
    EXPECT_EQ(itemCount(group), before + 1);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Only a product of the item's group is described and stored; the code is
// looked up as it is typed, and text that is no number is not looked up.
TEST_P(ItemSubListsTest, AnExcludedProductIsOneOfTheGroups) {
    inItem(3, [&](Item& form) {
        inSubForm<ProductForm>(form, form.controls().b_AdicionaProduto, [&](ProductForm& product) {
            EXPECT_EQ(product.windowTitle(), "Detalhes Produtos que não incide sobre a Pauta");
            // A null message means that the case only checks the description and does not press
            // save.
            const struct {
                const char* typed;
                const char* description;
                const char* told;
            } cases[] = {
                {"", "", "Por favor informe um produto!"},
                {"1004", "Alcatra Bovina Resfriada", nullptr},
                {"1003", "", "O produto informado não pertence a este Grupo de Icms!"},
                {"10x", "", nullptr},
                {"1006", "Costela Bovina Congelada", nullptr},
            };
            for (const auto& c : cases) {
                SCOPED_TRACE(c.typed);
                user.told.clear();
                // No key leaves the edit here, so the description has to follow the typing itself.
                typeInto(product.edtProduto, c.typed);
                EXPECT_EQ(product.txtProduto->text(), c.description);
                if (c.told) {
                    click(&product, "B_Grava");
                    EXPECT_EQ(user.told, QStringList{QString::fromUtf8(c.told)});
                    EXPECT_TRUE(product.isVisible());
                }
            }
            user.told.clear();
            // Saves 1006, which the last case left in the edit; the order of the cases therefore
            // matters.
            click(&product, "B_Grava");
            EXPECT_FALSE(product.isVisible()) << user.told.join('\n').toStdString() << errors.join('\n').toStdString();
        });
        EXPECT_TRUE(form.controls().b_ExcluiProduto->isEnabled());
    });
    // The table holds product keys and not the codes typed. One of the two was already there, as
    // item 3 starts with one product.
    EXPECT_EQ(excludedProducts(3), (QStringList{"5", "6"}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_P(ItemSubListsTest, DeletingAnExcludedProductAsksFirst) {
    // No comes first and must leave the row in place, so that Yes still finds it. As it is the
    // only one, its removal also turns the button off.
    for (const auto answer : {ui::DialogButton::No, ui::DialogButton::Yes}) {
        inItem(3, [&](Item& form) {
            user.answer = answer;
            form.controls().b_ExcluiProduto->click();
            EXPECT_EQ(form.controls().b_ExcluiProduto->isEnabled(), answer == ui::DialogButton::No);
        });
    }
    EXPECT_TRUE(excludedProducts(3).isEmpty());
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

ZAVRO_ON_EVERY_SUITE_BACKEND(ItemSubListsTest);

}  // namespace
