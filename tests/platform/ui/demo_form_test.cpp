/*
 * Builds one form with a text box, number, date, spin, check box, radio group, memo, lookup row
 * and banded grid, all fed by a single query, then checks texts and painted colours and saves a
 * picture. The query is opened in the fixture and stands on record 1, so the controls show that
 * record as soon as they are bound. Locking is applied to two fields after binding, and the form
 * must be shown and its events run before anything is measured or grabbed.
 */
#include <database_fixture.h>
#include <modal_driver.h>

#include <db/query.h>
#include <ui/control_colours.h>
#include <ui/control_locking.h>
#include <ui/data_controls.h>
#include <ui/grid_view.h>
#include <ui/lookup_link.h>

#include <QApplication>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace zavro;

namespace {

// A form of every kind over one record, drawn to PNG (in the test's working
// folder) so that its look can be checked by eye as well.
class DemoFormTest : public test::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // The date column differs by backend: PostgreSQL's DATE has no time of day, so a timestamp
        // without fractions of a second is used there.
        db().executeNative("CREATE TABLE \"D\" (\"ID\" NUMERIC NOT NULL PRIMARY KEY, \"NOME\" VARCHAR(40), "
                           "\"VALOR\" NUMERIC, \"ATIVO\" VARCHAR(1), \"MODELO\" VARCHAR(1), \"OBS\" VARCHAR(500), "
                           "\"INICIO\" " + QString(onPostgres() ? "TIMESTAMP(0)" : "DATE") + ", \"QTDE\" NUMERIC)");
        db().execute("INSERT INTO d VALUES (1, 'Frigorífico Central', 1234567.891, '1', 'C', 'Observações da NPR', "
                     "TO_DATE('02/01/2025', 'DD/MM/YYYY'), 120)");
        db().execute("INSERT INTO d VALUES (2, 'Açougue Sul', 15, '0', 'S', NULL, NULL, 4)");
        query.setConnection(&db());
        query.setSql("SELECT id, nome, valor, ativo, modelo, obs, inicio, qtde FROM d ORDER BY id");
        query.open();
        query.fieldByName("VALOR").displayFormat = "#,##0.00";
    }
    db::Query query;
};

// Renders the whole form and reads one pixel near the top centre of the control, so the colour
// found is the one really drawn, not the one a palette or style sheet claims.
QColor paintedBackground(QWidget* form, QWidget* control) {
    const QImage image = form->grab().toImage();
    // Inside the frame, above the text, whatever the text's alignment and font.
    const QPoint inside = control->mapTo(form, QPoint(control->width() / 2, 3));
    // The grabbed image is in device pixels while the point is in logical ones: at a ratio of 2,
    // point (100, 3) is read at (200, 6).
    return image.pixelColor(inside * image.devicePixelRatio());
}

TEST_P(DemoFormTest, LockedFieldsArePaintedMenuGreyAndEditableOnesWhite) {
    QWidget form;
    form.resize(640, 640);
    auto* layout = new QVBoxLayout(&form);
    auto* fields = new QFormLayout;
    layout->addLayout(fields);
    auto* name = new ui::DBEdit;
    auto* value = new ui::CxDBCalcEdit;
    auto* start = new ui::CxDBDateEdit;
    auto* amount = new ui::CxDBSpinEdit;
    auto* active = new ui::DBCheckBox;
    active->setText("Ativo");
    auto* model = new ui::CxDBRadioGroup;
    model->setTitle("Impressão NPR");
    // Captions and stored values pair up by position. Record 1 holds 'C', the second value, so the
    // item index expected further down is 1.
    model->setItems({"Modelo sem Contrato", "Modelo com Contrato"}, {"S", "C"});
    auto* notes = new ui::DBRichMemo;
    notes->setMaxLength(500);
    auto* lookup = new QWidget;
    auto* lookupRow = new QHBoxLayout(lookup);
    lookupRow->setContentsMargins(0, 0, 0, 0);
    auto* company = new ui::DBEdit;
    auto* search = new ui::SpeedButton;
    search->setText("...");
    auto* companyName = new QLabel("Empresa de demonstração");
    lookupRow->addWidget(company);
    lookupRow->addWidget(search);
    lookupRow->addWidget(companyName, 1);
    new ui::LookupLink(company, search);
    fields->addRow("Nome", name);
    fields->addRow("Valor", value);
    fields->addRow("Início", start);
    fields->addRow("Quantidade", amount);
    fields->addRow("Empresa", lookup);
    fields->addRow("", active);
    layout->addWidget(model);
    layout->addWidget(notes);
    auto* grid = new ui::CxGrid;
    grid->setBands({{"Cadastro"}, {"Valores"}});
    // Each column's band is an index into the list given to setBands: the tick and the name stand
    // under "Cadastro", the value under "Valores".
    grid->view()->setColumns({{.name = "grdAtivo", .fieldName = "ATIVO", .caption = "", .width = 30, .checkBox = true,
                               .band = 0},
                              {.name = "grdNome", .fieldName = "NOME", .caption = "Nome", .width = 200, .band = 0},
                              {.name = "grdValor", .fieldName = "VALOR", .caption = "Valor", .width = 120, .band = 1}});
    grid->view()->setDataset(&query);
    grid->setFooterCount("grdNome", "Total:,0");
    layout->addWidget(grid, 1);
    name->bind(&query, "NOME");
    value->bind(&query, "VALOR");
    start->bind(&query, "INICIO");
    amount->bind(&query, "QTDE");
    active->bind(&query, "ATIVO");
    model->bind(&query, "MODELO");
    notes->bind(&query, "OBS");
    company->bind(&query, "ID");
    // One field is locked and one left editable, so that the pixel checks below can tell the two
    // colours apart.
    ui::setFieldEditable(name, false);
    ui::setFieldEditable(value, true);
    form.show();
    QApplication::setActiveWindow(&form);
    QCoreApplication::processEvents();

    // 1234567.891 goes through "#,##0.00": it is rounded to two decimals and grouped in thousands.
    EXPECT_EQ(value->text(), "1.234.567,89");
    EXPECT_EQ(start->text(), "02/01/2025");
    EXPECT_EQ(model->itemIndex(), 1);
    // Both records have a name, so the footer counts two, although the other controls show only
    // the first.
    EXPECT_EQ(grid->footerText(), "Total:2");
    EXPECT_EQ(paintedBackground(&form, name), ui::menuColour());
    EXPECT_EQ(paintedBackground(&form, value), ui::windowColour());
    EXPECT_TRUE(test::grabToPng(&form, test::picture("demo_form")));
}

ZAVRO_ON_EVERY_BACKEND(DemoFormTest);

}  // namespace
