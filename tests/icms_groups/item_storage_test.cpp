/*
 * Checks how items of an ICMS group travel between the query and the table: the defaults of a new
 * row, the filling of empty values, the precision of rates and the display formats. The query is
 * wired as the group detail uses it, with cached updates, an update object and hooks after opening
 * and inserting. Tests change fields, call save, and then read the table with a separate SELECT,
 * so they see what was stored and not what the query still holds.
 */
#include "icms_fixture.h"

#include <icms_groups/item_storage.h>

using namespace zavro;

namespace {

// The items query of one group, as the group detail reads and writes it.
class ItemStorageTest : public test::SuiteTest {
protected:
    // The hooks are assigned before open because opening triggers afterOpen, which sets the
    // display formats. The insert hook receives group key 3, the same group the query is opened
    // for.
    void SetUp() override {
        SuiteTest::SetUp();
        items.setConnection(connection.get());
        items.sql = icms_groups::itemsStatement();
        updates = icms_groups::itemUpdates();
        items.cachedUpdates = true;
        items.updateObject = &updates;
        items.afterOpen = [](db::Query& opened) { icms_groups::setItemDisplayFormats(opened); };
        items.afterInsert = [this](db::Query& inserted) {
            icms_groups::applyNewItemDefaults(*connection, inserted, 3);
        };
        items.params.set("sequencial_grupo_icms", 3);
        items.open();
    }
    // With cached updates, posting alone does not reach the table: the change is applied through
    // the update object and then committed in the cache.
    void save() {
        items.post();
        items.applyUpdates();
        items.commitUpdates();
    }
    // The column name is placed in the text because a bind parameter cannot stand for a column.
    // The row must exist, since the first one is taken unchecked.
    db::Value stored(const char* column, const db::Value& key) {
        return test::allRows(*connection,
                             QStringLiteral("SELECT %1 FROM zavro_ven.item_grupo_icms WHERE sequencial_item_grupo_icms = :k")
                                 .arg(QString::fromLatin1(column)),
                             {{"k", key}})
            .front()[0];
    }
    db::Query items{nullptr};
    db::UpdateSql updates;
};

TEST_P(ItemStorageTest, ANewItemStartsFromItsDefaults) {
    // Reading the sequence uses up a number, so the appended item is expected to get the one after
    // it.
    const double next = test::allRows(*connection, "SELECT zavro_ven.sq_item_grupo_icms.NEXTVAL FROM dual")
                            .front()[0]
                            .toDouble() + 1;
    items.append();
    const struct {
        const char* field;
        db::Value value;
    } expected[] = {
        {"SEQUENCIAL_ITEM_GRUPO_ICMS", next},
        {"SEQUENCIAL_GRUPO_ICMS", 3},
        {"TIPO_FUNDO_POBREZA_DIFAL", "G"},
        {"TIPO_DOCUMENTO_ICMSST_ANTEC", "G"},
        {"FORMA_DIFAL_NAO_CONTRIBUINTE", "U"},
        {"FORMA_DIFAL_CONSUMIDOR_FINAL", "N"},
        {"MOTREDADREM", 9},
        {"REDUCAO", 0},
        {"GERA_COMISSAO", 0},
        {"ALIQUOTA_FUNDEINFRA", 0},
        {"NAO_UTILIZAR_PAUTA_ICMS_ST", 0},
        {"ALIQUOTA", db::Value()},
        {"MARGEM_LUCRO", db::Value()},
        {"ALIQUOTA_SIMPLES_NACIONAL", db::Value()},
        {"CST_CONSUMIDOR_FINAL", db::Value()},
        {"DESTINO", db::Value()},
    };
    // Null expectations matter as much as the others: a rate nobody entered must stay empty
    // instead of becoming 0.
    for (const auto& e : expected)
        EXPECT_EQ(items.fieldByName(e.field).value(), e.value) << e.field;
}

// Empty values a column never keeps are filled on the way to the table; some
// only when the item is new, others only when it is changed.
TEST_P(ItemStorageTest, EmptyValuesAreFilledDifferentlyOnInsertAndOnChange) {
    const char* const emptied[] = {"MARGEM_LUCRO", "REDUCAO_ST_ANTECIPADO", "CALCULA_ICMSST_RETIDO_SSN",
                                   "NAO_UTILIZAR_PAUTA_ICMS", "FORMA_DIFAL_NAO_CONTRIBUINTE",
                                   "FORMA_DIFAL_CONSUMIDOR_FINAL", "MOTREDADREM"};
    // Appending fills in the defaults, so the columns are emptied afterwards to reach the save as
    // null.
    items.append();
    const db::Value key = items.fieldByName("SEQUENCIAL_ITEM_GRUPO_ICMS").value();
    items.fieldByName("DESTINO").setValue(" fe ");
    items.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").setValue(1);
    for (const char* column : emptied)
        items.fieldByName(column).setValue(db::Value());
    save();
    // Typed as " fe ", the destination is stored trimmed and in capitals.
    EXPECT_EQ(stored("DESTINO", key), "FE");
    // MOTREDADREM, for example, stays null when emptied on a new item but becomes 9 when emptied
    // on a change; REDUCAO_ST_ANTECIPADO goes the other way, 0 and then null.
    const struct {
        const char* column;
        db::Value afterInsert;
        db::Value afterChange;
    } cases[] = {
        {"MARGEM_LUCRO", 0, 0},
        {"REDUCAO_ST_ANTECIPADO", 0, db::Value()},
        {"CALCULA_ICMSST_RETIDO_SSN", 0, db::Value()},
        {"NAO_UTILIZAR_PAUTA_ICMS", 0, 0},
        {"FORMA_DIFAL_NAO_CONTRIBUINTE", db::Value(), "U"},
        {"FORMA_DIFAL_CONSUMIDOR_FINAL", db::Value(), "N"},
        {"MOTREDADREM", db::Value(), 9},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stored(c.column, key), c.afterInsert) << c.column;

    // Reopening loads the stored row, so the second save is a change of an existing item and not a
    // continued insert.
    items.close();
    items.open();
    ASSERT_TRUE(items.locate("SEQUENCIAL_ITEM_GRUPO_ICMS", key));
    items.edit();
    for (const char* column : emptied)
        items.fieldByName(column).setValue(db::Value());
    save();
    for (const auto& c : cases)
        EXPECT_EQ(stored(c.column, key), c.afterChange) << c.column;
}

// Rates with decimals pass through the expressions that fill empty values.
TEST_P(ItemStorageTest, RatesWithDecimalsAreStoredAsTyped) {
    // An expression that settled on a whole-number type would cut 17.5 to 17; both the insert and
    // the change are tried.
    const char* const columns[] = {"MARGEM_LUCRO", "ICMS_INTERNO", "REDUCAO_ST_ANTECIPADO", "ANULACAO_PROPORCIONAL"};
    items.append();
    const db::Value key = items.fieldByName("SEQUENCIAL_ITEM_GRUPO_ICMS").value();
    items.fieldByName("DESTINO").setValue("DE");
    for (const char* column : columns)
        items.fieldByName(column).setValue(17.5);
    save();
    ASSERT_TRUE(items.locate("SEQUENCIAL_ITEM_GRUPO_ICMS", key));
    items.edit();
    for (const char* column : columns) {
        EXPECT_EQ(stored(column, key), 17.5) << column;
        items.fieldByName(column).setValue(33.33);
    }
    save();
    for (const char* column : columns)
        EXPECT_EQ(stored(column, key), 33.33) << column;
}

// ALIQUOTA shows at least two decimals and as many as six when they are there, while REDUCAO pads
// 33.33 to four.
TEST_P(ItemStorageTest, NumbersShowInTheirFormats) {
    ASSERT_FALSE(items.isEmpty());
    const struct {
        const char* field;
        double value;
        const char* shown;
    } cases[] = {
        {"ALIQUOTA", 17, "17,00"},
        {"ALIQUOTA", 1.123456, "1,123456"},
        {"REDUCAO", 33.33, "33,3300"},
        {"ANULACAO_PROPORCIONAL", 1.5, "1,500"},
        {"MARGEM_LUCRO", 1234.5, "1.234,50"},
    };
    items.edit();
    for (const auto& c : cases) {
        items.fieldByName(c.field).setValue(c.value);
        EXPECT_EQ(items.fieldByName(c.field).displayText(), c.shown) << c.field;
    }
    // The values were set only to be displayed, so the edit is dropped.
    items.cancel();
}

ZAVRO_ON_EVERY_SUITE_BACKEND(ItemStorageTest);

}  // namespace
