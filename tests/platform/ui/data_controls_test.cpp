#include <database_fixture.h>
#include <recorded_dialogs.h>

#include <db/query.h>
#include <ui/data_binding.h>
#include <ui/data_controls.h>
#include <ui/dialogs.h>

#include <QApplication>
#include <QGridLayout>
#include <QRadioButton>
#include <QTest>

#include <typeinfo>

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
    }
    db::Query query;
    test::RecordedDialogs user;
    QStringList& told = user.told;
};

TEST_P(DataControlsTest, AnEditShowsTheDisplayFormatAndWritesWhatWasTyped) {
    ui::DBEdit edit;
    edit.bind(&query, "VALOR");
    EXPECT_EQ(edit.text(), "1.234,50");
    edit.selectAll();
    QTest::keyClicks(&edit, "2,5");
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_EQ(query.state(), db::Query::State::Edit);
    EXPECT_EQ(query.fieldByName("VALOR").asFloat(), 2.5);
    EXPECT_EQ(edit.text(), "2,5") << "the control keeps what the user typed";
    query.post();
    query.next();
    EXPECT_EQ(edit.text(), "7,00");
    edit.selectAll();
    QTest::keyClicks(&edit, "sete");
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_EQ(told, QStringList{"'sete' não é um valor numérico válido"});
    EXPECT_EQ(edit.text(), "7,00");
    query.close();
    EXPECT_EQ(edit.text(), "");
}

// A control shows its own field again when that field changes, not when
// another one does: what is being typed stays.
TEST_P(DataControlsTest, AnotherFieldsNewValueLeavesTheTypingAsItIs) {
    ui::DBEdit value;
    value.bind(&query, "VALOR");
    ui::DBEdit remark;
    remark.bind(&query, "OBS");
    query.edit();
    value.selectAll();
    QTest::keyClicks(&value, "99");
    query.fieldByName("OBS").setValue("escrita enquanto se digita");
    EXPECT_EQ(value.text(), "99");
    EXPECT_EQ(remark.text(), "escrita enquanto se digita");
    query.fieldByName("VALOR").setValue(3);
    EXPECT_EQ(value.text(), "3,00");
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

TEST_P(DataControlsTest, RadioGroupsOfBothFamiliesWriteTheChosenItemsValueAtOnce) {
    ui::DBRadioGroup classic;
    ui::CxDBRadioGroup gridPack;
    for (ui::RadioButtons* group : std::initializer_list<ui::RadioButtons*>{&classic, &gridPack}) {
        SCOPED_TRACE(typeid(*group).name());
        group->setItems({"Formulário Pré-Impresso", "Formulário em Branco"}, {"P", "B"});
        dynamic_cast<ui::DataAware*>(group)->bind(&query, "TIPO");
        EXPECT_EQ(group->itemIndex(), 1);
        group->findChildren<QRadioButton*>().at(0)->click();
        EXPECT_EQ(query.state(), db::Query::State::Edit);
        EXPECT_EQ(query.fieldByName("TIPO").asString(), "P");
        query.cancel();
        EXPECT_EQ(group->itemIndex(), 1);
        query.next();
        EXPECT_EQ(group->itemIndex(), 0);
        query.first();
    }
}

TEST_P(DataControlsTest, RadioEntriesFillTheirColumnsOneAfterTheOther) {
    ui::DBRadioGroup group;
    group.setItems({"Não Calcular", "Base Única", "Base Dupla", "Outra", "Mais uma"});
    group.setColumns(2);
    const auto* grid = static_cast<QGridLayout*>(group.layout());
    const auto cell = [&](int entry) {
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(group.findChildren<QRadioButton*>().at(entry)), &row, &column, &rowSpan,
                              &columnSpan);
        return std::pair(row, column);
    };
    EXPECT_EQ(cell(0), std::pair(0, 0));
    EXPECT_EQ(cell(2), std::pair(2, 0));
    EXPECT_EQ(cell(3), std::pair(0, 1));
    EXPECT_EQ(cell(4), std::pair(1, 1));
}

TEST_P(DataControlsTest, MemosKeepToTheirLengthAndWriteWhenTheFocusLeaves) {
    QWidget form;
    auto* memo = new ui::DBMemo(&form);
    auto* rich = new ui::DBRichMemo(&form);
    auto* other = new ui::Edit(&form);
    memo->setMaxLength(10);
    rich->setMaxLength(12);
    memo->bind(&query, "OBS");
    rich->bind(&query, "OBS");
    form.show();
    QApplication::setActiveWindow(&form);
    EXPECT_EQ(memo->toPlainText(), "primeira");
    EXPECT_EQ(rich->toPlainText(), "primeira");
    memo->setFocus();
    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, " e mais longa");
    EXPECT_EQ(memo->toPlainText(), "primeira e");
    EXPECT_EQ(query.state(), db::Query::State::Browse) << "nothing is written while typing";
    other->setFocus();
    EXPECT_EQ(query.fieldByName("OBS").asString(), "primeira e");
    EXPECT_EQ(rich->toPlainText(), "primeira e");
    rich->setFocus();
    rich->moveCursor(QTextCursor::End);
    QTest::keyClicks(rich, "xyz");
    EXPECT_EQ(rich->toPlainText(), "primeira exy");
    other->setFocus();
    EXPECT_EQ(query.fieldByName("OBS").asString(), "primeira exy");
}

TEST_P(DataControlsTest, DateEditsShowTheDateAndAnEmptyOneForNull) {
    QWidget form;
    auto* classic = new ui::DBDateEdit(&form);
    auto* gridPack = new ui::CxDBDateEdit(&form);
    auto* other = new ui::Edit(&form);
    form.show();
    QApplication::setActiveWindow(&form);
    for (ui::NullableDateEdit* edit : std::initializer_list<ui::NullableDateEdit*>{classic, gridPack}) {
        SCOPED_TRACE(typeid(*edit).name());
        query.first();
        dynamic_cast<ui::DataAware*>(edit)->bind(&query, "DIA");
        EXPECT_EQ(edit->date(), QDate(2024, 3, 15));
        EXPECT_EQ(edit->text(), "15/03/2024");
        edit->setFocus();
        edit->setDate(QDate(2024, 4, 1));
        other->setFocus();
        EXPECT_EQ(query.fieldByName("DIA").asDateTime(), QDateTime(QDate(2024, 4, 1), QTime(0, 0)));
        edit->setFocus();
        edit->setChosenDate(QDate());
        other->setFocus();
        EXPECT_TRUE(query.fieldByName("DIA").isNull());
        query.cancel();
        query.next();
        EXPECT_EQ(edit->chosenDate(), QDate());
        EXPECT_EQ(edit->text(), " ");
    }
}

TEST_P(DataControlsTest, GridPackNumberEditsShowBrazilianSeparatorsAndSpinEditsMayWriteAtOnce) {
    QWidget form;
    auto* calc = new ui::CxDBCalcEdit(&form);
    auto* spin = new ui::CxDBSpinEdit(&form);
    auto* other = new ui::Edit(&form);
    calc->bind(&query, "VALOR");
    spin->bind(&query, "ATIVO");
    form.show();
    QApplication::setActiveWindow(&form);
    EXPECT_EQ(calc->text(), "1.234,50");
    EXPECT_EQ(spin->value(), 1);
    calc->setFocus();
    calc->selectAll();
    QTest::keyClicks(calc, "10,25");
    other->setFocus();
    EXPECT_EQ(query.fieldByName("VALOR").asFloat(), 10.25);
    spin->setValue(4);
    EXPECT_EQ(query.fieldByName("ATIVO").asInteger(), 1) << "a plain spin edit writes when left";
    spin->setPostsAtOnce(true);
    spin->setValue(5);
    EXPECT_EQ(query.fieldByName("ATIVO").asInteger(), 5);
}

TEST_P(DataControlsTest, ATimeEditStoresTheTimeOnTheCalendarsFirstDay) {
    QWidget form;
    auto* edit = new ui::CxDBTimeEdit(&form);
    auto* other = new ui::Edit(&form);
    edit->bind(&query, "DIA");
    form.show();
    QApplication::setActiveWindow(&form);
    EXPECT_EQ(edit->text(), "00:00");
    edit->setFocus();
    edit->setTime(QTime(6, 30));
    other->setFocus();
    EXPECT_EQ(query.fieldByName("DIA").asDateTime(), QDateTime(QDate(1899, 12, 30), QTime(6, 30)));
    EXPECT_EQ(edit->text(), "06:30");
}

TEST_P(DataControlsTest, ALookupComboBoxStoresTheKeyAndShowsTheDescription) {
    db::Query list(&db());
    list.setSql("SELECT id, obs FROM p WHERE obs IS NOT NULL ORDER BY id");
    ui::DBLookupComboBox combo;
    combo.setListSource(&list, "ID", "OBS");
    combo.bind(&query, "ATIVO");
    EXPECT_EQ(combo.count(), 0);
    list.open();
    ASSERT_EQ(combo.count(), 1);
    EXPECT_EQ(combo.currentText(), "primeira") << "ATIVO 1 is the key of the first row";
    query.next();
    EXPECT_EQ(combo.currentIndex(), -1);
    combo.setCurrentIndex(0);
    Q_EMIT combo.activated(0);
    EXPECT_EQ(query.fieldByName("ATIVO").asInteger(), 1);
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

// A combo box that takes typing shows a stored text that is none of its
// items, and writes what was typed when it is left.
TEST_P(DataControlsTest, AComboBoxTakingTypingStoresTheTypedText) {
    QWidget form;
    auto* combo = new ui::DBComboBox(&form);
    auto* other = new ui::Edit(&form);
    combo->setItems({"LPT1", "COM1"});
    combo->setTyping(true);
    combo->bind(&query, "OBS");
    form.show();
    QApplication::setActiveWindow(&form);
    EXPECT_EQ(combo->currentText(), "primeira");
    combo->setFocus();
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), "\\\\srv\\etq");
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(combo->count(), 2) << "a typed port is no new item";
    other->setFocus();
    EXPECT_EQ(query.fieldByName("OBS").asString(), "\\\\srv\\etq");
    combo->setCurrentIndex(1);
    Q_EMIT combo->activated(1);
    EXPECT_EQ(query.fieldByName("OBS").asString(), "COM1");
}

TEST_P(DataControlsTest, ControlsNamingTheirColumnInAPropertyAreBoundByTheForm) {
    QWidget form;
    auto* value = new ui::DBEdit(&form);
    value->setProperty("dataField", "VALOR");
    auto* kind = new ui::DBComboBox(&form);
    kind->setItems({"B", "P"});
    kind->setProperty("dataField", "TIPO");
    kind->setProperty("dataSource", "DS_Outro");
    auto* unbound = new ui::DBEdit(&form);
    db::Query other(&db());
    other.setSql("SELECT 'P' AS tipo FROM p WHERE id = 1");
    other.open();
    QStringList asked;
    ui::bindDataControls(&form, [&](const QString& source) {
        asked << source;
        return source.isEmpty() ? &query : &other;
    });
    EXPECT_EQ(asked, (QStringList{"", "DS_Outro"}));
    EXPECT_EQ(value->text(), "1.234,50");
    EXPECT_EQ(kind->currentText(), "P");
    EXPECT_EQ(unbound->binding().link().query(), nullptr);
}

ZAVRO_ON_EVERY_BACKEND(DataControlsTest);

}  // namespace
