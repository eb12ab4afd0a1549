#include <database_fixture.h>

#include <db/query.h>
#include <ui/data_controls.h>
#include <ui/dialogs.h>

#include <QRadioButton>
#include <QTest>

using namespace zavro;

namespace {

class DataControlsTest : public test::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        db().executeNative("CREATE TABLE \"P\" (\"ID\" NUMERIC NOT NULL PRIMARY KEY, \"VALOR\" NUMERIC, \"ATIVO\" NUMERIC, "
                           "\"TIPO\" VARCHAR(1), \"OBS\" VARCHAR(500), \"DIA\" " +
                           QString(onPostgres() ? "TIMESTAMP(0)" : "DATE") + ")");
        db().execute("INSERT INTO p (id, valor, ativo, tipo, obs, dia) VALUES (1, 1234.5, 1, 'B', 'primeira', "
                     "TO_DATE('15/03/2024', 'DD/MM/YYYY'))");
        db().execute("INSERT INTO p (id, valor, ativo, tipo, obs) VALUES (2, 7, 0, 'P', NULL)");
        query.setConnection(&db());
        query.cachedUpdates = true;
        query.setSql("SELECT id, valor, ativo, tipo, obs, dia FROM p ORDER BY id");
        query.open();
        query.fieldByName("VALOR").displayFormat = "##,###,##0.00";
        ui::Dialogs::setResponder([this](const ui::DialogRequest& request) {
            told << request.text;
            return ui::DialogAnswer{ui::DialogButton::Ok, {}};
        });
    }
    void TearDown() override {
        ui::Dialogs::setResponder({});
        DatabaseTest::TearDown();
    }
    db::Query query;
    QStringList told;
};

TEST_P(DataControlsTest, AnEditShowsTheDisplayFormatAndWritesWhatWasTyped) {
    ui::DBEdit edit;
    edit.bind(&query, "VALOR");
    EXPECT_EQ(edit.text(), "1.234,50");
    edit.setText("2,5");
    edit.setModified(true);
    Q_EMIT edit.returnPressed();
    EXPECT_EQ(query.state(), db::Query::State::Edit);
    EXPECT_EQ(query.fieldByName("VALOR").asFloat(), 2.5);
    EXPECT_EQ(edit.text(), "2,5") << "the control keeps what the user typed";
    query.post();
    query.next();
    EXPECT_EQ(edit.text(), "7,00");
    edit.setText("sete");
    edit.setModified(true);
    Q_EMIT edit.returnPressed();
    EXPECT_EQ(told, QStringList{"'sete' não é um valor numérico válido"});
    EXPECT_EQ(edit.text(), "7,00");
    query.close();
    EXPECT_EQ(edit.text(), "");
}

TEST_P(DataControlsTest, ACheckBoxStoresOneOrZero) {
    ui::DBCheckBox box;
    box.bind(&query, "ATIVO");
    EXPECT_TRUE(box.isChecked());
    box.click();
    EXPECT_EQ(query.fieldByName("ATIVO").value(), db::Value(0));
    box.click();
    EXPECT_EQ(query.fieldByName("ATIVO").value(), db::Value(1));
    query.cancel();
    query.next();
    EXPECT_FALSE(box.isChecked());
}

TEST_P(DataControlsTest, ARadioGroupStoresItsItemsValueAndMayPostAtOnce) {
    ui::DBRadioGroup group;
    group.setItems({"Formulário Pré-Impresso", "Formulário em Branco"}, {"P", "B"});
    group.bind(&query, "TIPO");
    EXPECT_EQ(group.itemIndex(), 1);
    group.setPostsAtOnce(true);
    group.findChildren<QRadioButton*>().at(0)->click();
    EXPECT_EQ(query.state(), db::Query::State::Browse);
    EXPECT_EQ(query.fieldByName("TIPO").asString(), "P");
    EXPECT_TRUE(query.updatesPending());
    query.fieldByName("ID");  // the record stays current
    query.next();
    EXPECT_EQ(group.itemIndex(), 0);
}

TEST_P(DataControlsTest, AMemoKeepsToItsLength) {
    ui::DBMemo memo;
    memo.setMaxLength(10);
    memo.bind(&query, "OBS");
    EXPECT_EQ(memo.toPlainText(), "primeira");
    memo.setPlainText("um texto bem mais longo");
    EXPECT_EQ(memo.toPlainText(), "um texto b");
}

TEST_P(DataControlsTest, ADateEditShowsTheDateAndAnEmptyOneForNull) {
    ui::DBDateEdit edit;
    edit.bind(&query, "DIA");
    EXPECT_EQ(edit.date(), QDate(2024, 3, 15));
    EXPECT_EQ(edit.text(), "15/03/2024");
    query.next();
    EXPECT_EQ(edit.date(), edit.minimumDate());
    EXPECT_EQ(edit.text(), " ");
}

TEST_P(DataControlsTest, AComboBoxStoresTheChosenItemsValue) {
    ui::DBComboBox combo;
    combo.setItems({"Layout A", "Layout B"}, {"A", "B"});
    combo.bind(&query, "TIPO");
    EXPECT_EQ(combo.currentText(), "Layout B");
    combo.setCurrentIndex(0);
    Q_EMIT combo.activated(0);
    EXPECT_EQ(query.fieldByName("TIPO").asString(), "A");
    query.cancel();
    query.next();
    EXPECT_EQ(combo.currentIndex(), -1) << "P is none of the items";
}

ZAVRO_ON_EVERY_BACKEND(DataControlsTest);

}  // namespace
