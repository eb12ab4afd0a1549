/*
 * Drives the parameters detail through its buttons, edits and grids, then compares what the
 * widgets show with the rows the database holds. A test prepares rows by SQL where it needs them,
 * opens a record with inDetail() and acts on it in the lambda. What must outlast the detail is
 * mostly read back by SQL after that call. Two logs from the fixture carry the outcome: user.told
 * holds the messages and questions shown, errors the failures raised. Both keep growing during a
 * test, so user.told is cleared before a step whose messages are compared on their own. An answer
 * or a search choice has to be set up before the click or key that asks for it.
 */
#include "detail_fixture.h"
#include "../framework/stored_history.h"

#include <purchase_parameters/hump_products.h>
#include <purchase_parameters/tare_tab.h>
#include <purchase_parameters/weighing_permissions.h>

#include <ui/data_controls.h>

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimeEdit>

using namespace zavro;

namespace {

// The slaughter weighing settings with their three lists, and the schedule settings.
class WeighingScheduleTest : public test::ParametersDetailTest {
protected:
    // Changes parameters rows behind the form's back. MainTable is closed and opened again because
    // an open dataset goes on holding the values it fetched, and the detail would start from
    // those. SQL on other tables, or SQL meant to go unnoticed by the form, calls
    // connection->execute() directly.
    void update(const char* sql) {
        connection->execute(QString::fromUtf8(sql));
        list->MainTable.close();
        list->MainTable.open();
    }
    // An edit can be locked by being disabled or by being read-only, so both are tested. A false
    // result does not tell which of the two it was.
    static bool editable(const char* name) {
        auto* edit = control<QLineEdit>(name);
        return edit->isEnabled() && !edit->isReadOnly();
    }
    // Takes any control, as it asks for a plain QWidget. Qt also reports a widget as disabled when
    // a parent of it is, so a locked panel counts for what lies on it.
    static bool enabled(const char* name) { return control<QWidget>(name)->isEnabled(); }
    // Presses F3 on a grid's cell, choosing `code` in the search it opens.
    void chooseInCell(const char* grid, int row, int column, const QString& code) {
        ui::GridTableView* view = control<ui::CxGrid>(grid)->view();
        // The key goes to a cell, so the grid gets the focus and its current index first; without
        // that F3 could reach another cell or control.
        view->setFocus();
        view->setCurrentIndex(view->model()->index(row, column));
        {
            // The choice must be waiting before F3 is pressed, since the search opens during that
            // call. The block ends its life before the test returns to the detail.
            const auto pending = choosing(code);
            key(Qt::Key_F3);
        }
        backToDetail();
    }
    // The company's tares as "group|tare", sorted.
    QStringList tares(int company) {
        QStringList rows = childRows("tara_grupo_especie", "id_grupo_especie, tara", company);
        // The sort is by text, not by number: "1|0" comes before "1|1.5" and "1|1.5" before
        // "1|2.75". Expected lists have to be written in that order, and a group 10 would come
        // before group 2.
        rows.sort();
        return rows;
    }
    QStringList humpProducts() {
        QStringList texts;
        // Reads all hump products, with no company in the condition. A product whose species is
        // still null gives an empty second part, as in "1003|".
        for (const auto& row : test::allRows(*connection,
                                             "SELECT codigo_produto, id_especie_gado_cupim FROM zavro_ven.produto "
                                             "WHERE produto_cupim = 1 ORDER BY 1"))
            texts << row[0].toString() + "|" + row[1].toString();
        return texts;
    }
};

// What each mode locks on the two sub-tabs, and what stays usable in both.
TEST_P(WeighingScheduleTest, TheModesLockTheFixedSettingsOnly) {
    // Ticks the label box in company 1's stored record. Change mode then shows the print-time
    // combo locked although its box is ticked, which an unticked box could not prove.
    update("UPDATE zavro_pec.parametros SET etq_abate_sem_rastreabilidade = 1 WHERE codigo_empresa = 1");
    const struct {
        const char* button;
        int company;
        // Tells whether the fixed settings can be edited: false when an existing record is
        // changed, true on a new one, which is opened with company 0.
        bool fixedUsable;
    } modes[] = {{"B_Altera", 1, false}, {"B_Novo", 0, true}};
    for (const auto& mode : modes) {
        SCOPED_TRACE(mode.button);
        inDetail(mode.button, mode.company, [&](Detail&) {
            showPage("Geral");
            EXPECT_EQ(editable("DBEdit8"), mode.fixedUsable);
            EXPECT_EQ(editable("dbLayoutAbate"), mode.fixedUsable);
            EXPECT_EQ(enabled("DBComboBox8"), mode.fixedUsable) << "the carcass label's port";
            EXPECT_EQ(enabled("cxDBTimeEdit1"), mode.fixedUsable);
            EXPECT_EQ(enabled("cxDBTimeEdit2"), mode.fixedUsable);
            EXPECT_EQ(enabled("cxDBSpinEdit1"), mode.fixedUsable);
            EXPECT_EQ(enabled("cmbTipoLote"), mode.fixedUsable);
            EXPECT_FALSE(enabled("cmbQuandoImprimir")) << "whatever the label box says";
            EXPECT_FALSE(enabled("dbcbUtilizaPistolaTipificacao")) << "no statement stores it";
            for (const char* usable :
                 {"DBCBPortaImpressoraRomaneioAbate", "chkResumoDestino", "chkResumoClassificacao", "cmbFormaEscala",
                  "rb_razao_social", "rb_outra", "edtTaraPesagemCarcaca", "btnInserirTaraPesagem", "B_AdicionaUsuario",
                  "btnIncluirProduto", "rgRemocaoCupim"})
                EXPECT_TRUE(enabled(usable)) << usable;
            // Company 1 was stored with the box ticked and a new record starts with it clear, so
            // the expected state is the opposite of fixedUsable in both modes.
            EXPECT_EQ(control<QAbstractButton>("DBCheckBox27")->isChecked(), !mode.fixedUsable);
            // Only on a new record does the combo follow the box: one click ticks it and unlocks
            // the combo, the second clears it and locks the combo again.
            if (mode.fixedUsable) {
                control<QAbstractButton>("DBCheckBox27")->click();
                EXPECT_TRUE(enabled("cmbQuandoImprimir"));
                control<QAbstractButton>("DBCheckBox27")->click();
                EXPECT_FALSE(enabled("cmbQuandoImprimir"));
            }
        });
    }
    // Errors are gathered during the whole test and checked once at the end; joining them puts
    // their texts in the failure message.
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// An inactive or unknown layout is told and kept without a description; an active one is described.
TEST_P(WeighingScheduleTest, TheLabelLayoutMustBeActive) {
    const struct {
        const char* typed;
        // A null here means that no message may appear at all; the loop turns it into an empty
        // list.
        const char* told;
        const char* description;
    } cases[] = {
        {"2", nullptr, "Etiqueta de Abate 100x150"},
        {"4", "O Layout (4) encontra-se inativo! Por favor, verifique! ", "Etiqueta de Abate 100x150"},
        {"99", "O Layout (99) encontra-se inativo! Por favor, verifique! ", "Etiqueta de Abate 100x150"},
    };
    inDetail("B_Novo", 0, [&](Detail&) {
        showPage("Geral");
        // The rows run one after another on the same unsaved record, so each starts from the code
        // and description the one before it left. All three expect the same description text.
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed);
            // Without this the message for layout 4 would still be in the list when 99 is
            // compared.
            user.told.clear();
            leaveWith("dbLayoutAbate", QString::fromLatin1(c.typed));
            EXPECT_EQ(user.told, c.told ? QStringList{QString::fromUtf8(c.told)} : QStringList());
            EXPECT_EQ(field("ID_LAYOUT_ETQ_ABATE").asString(), QString::fromLatin1(c.typed)) << "the code stays";
            EXPECT_EQ(field("DESCRICAO_LAYOUT_ABATE").asString(), QString::fromUtf8(c.description));
        }
        QStringList offered;
        {
            // The search also reports the codes it offers. Layout 4, refused when typed above,
            // must be missing from them, and choosing 3 must replace the description.
            const auto pending = choosing("3", &offered);
            control<QAbstractButton>("btnLayoutAbate")->click();
        }
        backToDetail();
        EXPECT_EQ(offered, QStringList({"1", "2", "3"})) << "active layouts only";
        EXPECT_EQ(field("DESCRICAO_LAYOUT_ABATE").asString(), "Etiqueta de Identificação");
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// A tare row is added with the tare 0, written once its group is chosen (a
// group may repeat), its tare written when confirmed, and removed without a question.
TEST_P(WeighingScheduleTest, ATareIsWrittenPerSpeciesGroup) {
    const QStringList before = tares(1);
    inDetail("B_Altera", 1, [&](Detail& detail) {
        showPage("tbTaraPesagem");
        // A reference to the dataset behind the grid, so state and fields read later are the live
        // ones.
        db::Query& rows = detail.tares().qryTaraGrupoEspecie();
        control<QAbstractButton>("btnInserirTaraPesagem")->click();
        ASSERT_EQ(rows.state(), db::Query::State::Insert);
        EXPECT_EQ(rows.fieldByName("TARA").asFloat(), 0);
        EXPECT_EQ(rows.fieldByName("CODIGO_EMPRESA").asFloat(), 1);
        // The row is still pending, so its place comes from insertRow(). Column 0 is the group and
        // choosing it posts the row, which is why the database shows "1|0" before a tare is typed.
        chooseInCell("grdTaraPesagem", rows.insertRow(), 0, "1");
        EXPECT_EQ(tares(1), QStringList({"1|0", "1|1.5", "2|1.2"})) << "a second row for the group";
        EXPECT_EQ(rows.fieldByName("GRUPO_DESCRICAO").asString(), "Machos");
        // Once posted, the row is found by recNo(). The tare is typed with a decimal comma: "2,75"
        // is stored as 2.75 and shown as "2,750". Group 1's older row keeps its 1.5, so the write
        // must hit one row and not the whole group.
        typeInCell("grdTaraPesagem", rows.recNo(), 1, "2,75");
        key(Qt::Key_Return);
        EXPECT_EQ(tares(1), QStringList({"1|1.5", "1|2.75", "2|1.2"}));
        EXPECT_EQ(control<ui::CxGrid>("grdTaraPesagem")->view()->model()->index(rows.recNo(), 1).data().toString(),
                  "2,750");
        // Removes the current row, the one just added. Comparing with the list taken at the start
        // shows that group 1's other row survived.
        control<QAbstractButton>("btnExcluirTaraPesagem")->click();
        EXPECT_TRUE(user.told.isEmpty()) << "no question";
    });
    EXPECT_EQ(tares(1), before);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// A tare another user changed meanwhile is not written over: the change is
// refused and the list shows what is stored.
TEST_P(WeighingScheduleTest, ATareAnotherUserChangedIsNotWrittenOver) {
    inDetail("B_Altera", 1, [&](Detail& detail) {
        showPage("tbTaraPesagem");
        db::Query& rows = detail.tares().qryTaraGrupoEspecie();
        rows.first();
        // Run while the detail is open, so the dataset still holds the old tare while the table
        // already has 9. Reopening the dataset here would remove the conflict under test.
        connection->execute("UPDATE zavro_pec.tara_grupo_especie SET tara = 9 WHERE codigo_empresa = 1 AND "
                            "id_grupo_especie = 1");
        typeInCell("grdTaraPesagem", 0, 1, "2,75");
        key(Qt::Key_Return);
        // The refused write must raise exactly one error, so this test does not end with the usual
        // check for none.
        EXPECT_EQ(errors.size(), 1);
        EXPECT_EQ(tares(1), QStringList({"1|9", "2|1.2"}));
        // Finds the row by its group again, so the check does not depend on where the refusal left
        // the cursor.
        ASSERT_TRUE(rows.locate("ID_GRUPO_ESPECIE", 1));
        EXPECT_EQ(rows.fieldByName("TARA").asFloat(), 9);
    });
}

// A row without its group is never stored: an untouched one is dropped by
// the save, one with a tare stops the save until a group is chosen.
TEST_P(WeighingScheduleTest, ATareRowWithoutItsGroupIsNotStored) {
    const QStringList before = tares(1);
    // Set inside the lambda and checked after it, because the second save closes the detail and
    // its visibility then no longer tells about the first.
    bool open = false;
    inDetail("B_Altera", 1, [&](Detail& detail) {
        showPage("tbTaraPesagem");
        db::Query& rows = detail.tares().qryTaraGrupoEspecie();
        control<QAbstractButton>("btnInserirTaraPesagem")->click();
        // Fills the tare and leaves the group empty. Return confirms the cell, but the row must
        // stay in Insert state instead of being posted.
        typeInCell("grdTaraPesagem", rows.insertRow(), 1, "3");
        key(Qt::Key_Return);
        EXPECT_EQ(rows.state(), db::Query::State::Insert) << "not written without a group";
        control<QAbstractButton>("B_Grava")->click();
        open = detail.isVisible();
        EXPECT_EQ(user.told, QStringList{"Informe o Grupo Espécie!"});
        // Discards the refused row and adds a fresh one that nobody types in. The same save button
        // must now drop the row silently and close the detail.
        control<QAbstractButton>("btnExcluirTaraPesagem")->click();
        control<QAbstractButton>("btnInserirTaraPesagem")->click();
        user.told.clear();
        control<QAbstractButton>("B_Grava")->click();
        EXPECT_TRUE(user.told.isEmpty()) << user.told.join(" / ").toStdString();
        EXPECT_FALSE(detail.isVisible()) << "the untouched row was dropped and the record saved";
    });
    EXPECT_TRUE(open) << "the first save stopped";
    EXPECT_EQ(tares(1), before);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// A new record is saved before its first tare, so that the row has its
// company; when that save is refused no row is added.
TEST_P(WeighingScheduleTest, ANewRecordIsSavedBeforeItsFirstTare) {
    inDetail("B_Novo", 0, [&](Detail& detail) {
        showPage("tbTaraPesagem");
        db::Query& rows = detail.tares().qryTaraGrupoEspecie();
        // The record has no company yet, so the save that the button starts is refused and the
        // tare dataset must not enter Insert state.
        control<QAbstractButton>("btnInserirTaraPesagem")->click();
        EXPECT_FALSE(user.told.isEmpty()) << "the save without a company told why it stopped";
        EXPECT_NE(rows.state(), db::Query::State::Insert);
        user.told.clear();
        // Gives the new record the values it is saved with here. The next click on the same button
        // then stores the record first and adds the row after it.
        field("CODIGO_EMPRESA").setValue(4);
        field("FUNRURAL_PESSOA_FISICA").setValue(0);
        control<QAbstractButton>("btnInserirTaraPesagem")->click();
        ASSERT_EQ(rows.state(), db::Query::State::Insert) << user.told.join(" / ").toStdString();
        chooseInCell("grdTaraPesagem", rows.insertRow(), 0, "2");
    });
    // The test never presses B_Grava, so finding company 4 stored shows that adding the tare saved
    // the record.
    EXPECT_EQ(stored("CODIGO_EMPRESA", 4).toDouble(), 4);
    EXPECT_EQ(tares(4), QStringList{"2|0"});
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// The users offered are active employees listed for no company; a user is
// added at once and removed after the question; an empty list removes nothing.
TEST_P(WeighingScheduleTest, UsersAllowedToChangeWeighingsAreListedForOneCompany) {
    // Lists JBSOUZA for company 2, which must keep him out of the search opened for company 1. It
    // is also the row that the end of the test deletes to get an empty list.
    connection->execute(
        "INSERT INTO zavro_pec.parametros_permite_alt_pesagem (id_param_permite_alt_pesagem, "
        "codigo_empresa, usuario) VALUES (900, 2, 'JBSOUZA')");
    const auto users = [this](int company) { return childRows("parametros_permite_alt_pesagem", "usuario", company); };
    const QStringList before = users(1);
    // Kept for comparison, as the field is changed in the form below while the table must still
    // hold this value after a user is added.
    const db::Value serie = stored("SERIE", 1);
    inDetail("B_Altera", 1, [&](Detail& detail) {
        showPage("tbPermissaoAlteracaoPesagem");
        field("SERIE").setValue("Z9");  // a pending change of the record
        QStringList offered;
        {
            const auto pending = choosing("CHPRADO", &offered);
            control<QAbstractButton>("B_AdicionaUsuario")->click();
        }
        backToDetail();
        EXPECT_EQ(offered, QStringList{"CHPRADO"}) << "JBSOUZA is listed for company 2";
        EXPECT_EQ(users(1), QStringList{"CHPRADO"} + before) << "the session's user is listed already";
        EXPECT_EQ(stored("SERIE", 1), serie) << "the stored record is not saved by the add";
        EXPECT_EQ(field("SERIE").asString(), "Z9") << "nor its change lost";
        // Puts the cursor on the added user, since the delete button works on the current row and
        // the users listed before must stay.
        ASSERT_TRUE(detail.weighingUsers().qryUsuario().locate("USUARIO", "CHPRADO"));
        // Answered No first, so the question appears and the list keeps its extra row; the same
        // click answered Yes then removes it.
        user.answer = ui::DialogButton::No;
        control<QAbstractButton>("B_ExcluiUsuario")->click();
        EXPECT_EQ(user.told, QStringList{"Deseja excluir registro?"});
        EXPECT_EQ(users(1).size(), before.size() + 1);
        user.answer = ui::DialogButton::Yes;
        control<QAbstractButton>("B_ExcluiUsuario")->click();
    });
    EXPECT_EQ(users(1), before);
    // The delete question was asked twice above; only an empty list can show that none is asked
    // below.
    user.told.clear();
    inDetail("B_Altera", 2, [&](Detail& detail) {
        // Deletes through the dataset, not the button, to reach the empty list without a question.
        // The button must then turn disabled, and click() on a disabled Qt button does nothing.
        detail.weighingUsers().qryUsuario().deleteRecord();
        EXPECT_FALSE(enabled("B_ExcluiUsuario")) << "an empty list";
        control<QAbstractButton>("B_ExcluiUsuario")->click();
    });
    EXPECT_TRUE(user.told.isEmpty());
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// On a new record the user is added to the record saved first, with its company.
TEST_P(WeighingScheduleTest, ANewRecordIsSavedBeforeItsFirstUser) {
    inDetail("B_Novo", 0, [&](Detail&) {
        field("CODIGO_EMPRESA").setValue(4);
        field("FUNRURAL_PESSOA_FISICA").setValue(0);
        showPage("tbPermissaoAlteracaoPesagem");
        {
            const auto pending = choosing("CHPRADO");
            // The user is chosen while the record is still unsaved. The row needs the company of a
            // stored record, so the button has to save that one first.
            control<QAbstractButton>("B_AdicionaUsuario")->click();
        }
        backToDetail();
        EXPECT_EQ(control<ui::CxGrid>("grdUsuario")->view()->model()->rowCount(), 1);
    });
    EXPECT_EQ(stored("CODIGO_EMPRESA", 4).toDouble(), 4);
    EXPECT_EQ(childRows("parametros_permite_alt_pesagem", "usuario", 4), QStringList{"CHPRADO"});
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Marking a hump product, choosing its species and unmarking it are written
// at once for every company; unmarking keeps the species.
TEST_P(WeighingScheduleTest, HumpProductsAreMarkedForEveryCompany) {
    // Opened on company 2 only to have a company shown: the products have none of their own, but
    // the history checked at the end names it.
    inDetail("B_Altera", 2, [&](Detail& detail) {
        showPage("tbRemocaoCupim");
        QStringList offered;
        {
            const auto pending = choosing("1003", &offered);
            control<QAbstractButton>("btnIncluirProduto")->click();
        }
        backToDetail();
        EXPECT_FALSE(offered.contains("1001")) << "already a hump product";
        // 1003 is marked in the table at once, without B_Grava, and has no species yet, hence the
        // empty part after the bar.
        EXPECT_EQ(humpProducts(), QStringList({"1001|1", "1003|"}));
        db::Query& products = detail.humpProducts().Q_Produto();
        ASSERT_TRUE(products.locate("CODIGO_PRODUTO", 1003));
        // Column 2 is the species. Choosing 3 is written straight away too, and the description
        // beside it must follow.
        chooseInCell("grdProdutoCupim", products.recNo(), 2, "3");
        EXPECT_EQ(humpProducts(), QStringList({"1001|1", "1003|3"}));
        EXPECT_EQ(products.fieldByName("DESCRICAO_ESPECIE").asString(), "Novilha");
        user.answer = ui::DialogButton::Yes;
        control<QAbstractButton>("btnExcluiProduto")->click();
        EXPECT_EQ(user.told, QStringList{"Deseja excluir registro?"});
    });
    EXPECT_EQ(humpProducts(), QStringList({"1001|1"}));
    // humpProducts() no longer returns 1003 once the mark is gone, so its species is read directly
    // to show that 3 is still there.
    EXPECT_EQ(test::allRows(*connection,
                            "SELECT id_especie_gado_cupim FROM zavro_ven.produto WHERE codigo_produto = "
                            "1003")
                  .front()[0]
                  .toDouble(),
              3);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    // The mark, the species and the unmark, under the company shown.
    EXPECT_EQ(test::historyOf(*connection, "ZAVRO_VEN.PRODUTO"),
              QStringList({"2 PRODUTO_CUPIM:A:0>1", "2 ID_ESPECIE_GADO_CUPIM:A:>3", "2 PRODUTO_CUPIM:A:1>0"}));
}

// A user who may not change records changes none of the three lists.
TEST_P(WeighingScheduleTest, NothingIsWrittenWithoutTheRightToChange) {
    // Taken away before the detail is opened. The record can still be opened with B_Altera, and
    // the buttons and grids must then show the lock.
    forbid(0, 1, 0);
    inDetail("B_Altera", 1, [&](Detail&) {
        for (const char* button : {"btnInserirTaraPesagem", "btnExcluirTaraPesagem", "B_AdicionaUsuario",
                                   "B_ExcluiUsuario", "btnIncluirProduto", "btnExcluiProduto"})
            EXPECT_FALSE(enabled(button)) << button;
        for (const char* grid : {"grdTaraPesagem", "grdProdutoCupim"}) {
            auto* model = control<ui::CxGrid>(grid)->view()->model();
            // Goes through all columns, as some cells take typed text and others a search; each
            // must lack the editable flag.
            for (int column = 0; column < model->columnCount(); ++column)
                EXPECT_FALSE(model->flags(model->index(0, column)) & Qt::ItemIsEditable)
                    << grid << " " << column << ": no cell typed in, no cell's search (F3) run";
        }
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// The schedule's times are stored in date columns and read back as typed on both back-ends.
TEST_P(WeighingScheduleTest, TheScheduleTimesReadBackAsTyped) {
    inDetail("B_Novo", 0, [&](Detail&) {
        field("CODIGO_EMPRESA").setValue(4);
        field("FUNRURAL_PESSOA_FISICA").setValue(0);
        showPage("tbEscala");
        EXPECT_TRUE(control<QRadioButton>("rb_razao_social")->isChecked()) << "a new record names the company";
        EXPECT_FALSE(control<QWidget>("DBEdit27")->isVisible());
        auto* start = control<QTimeEdit>("cxDBTimeEdit1");
        start->setFocus();
        start->setTime(QTime(6, 15));
        // Moving the focus away makes the form leave the time edit before the save, as a user
        // tabbing on would.
        control<QWidget>("cxDBSpinEdit1")->setFocus();
        control<QAbstractButton>("B_Grava")->click();
    });
    // With the company's own name chosen, no text is stored: null is what stands for "Razão
    // Social".
    EXPECT_TRUE(stored("IDENTIFICACAO_EMPRESA_ESCALA", 4).isNull());
    // The list was opened before company 4 existed, so it is reopened for B_Altera to find the new
    // record. The time then comes from the database and not from the edit it was typed in.
    list->MainTable.close();
    list->MainTable.open();
    QString shown;
    inDetail("B_Altera", 4, [&](Detail&) { shown = control<QTimeEdit>("cxDBTimeEdit1")->text(); });
    EXPECT_EQ(shown, "06:15");
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// A record with its own identification opens on "Outra" with the text
// editable, also in change mode; "Razão Social" empties it, and "Outra" then
// shows an empty edit the text can be typed back into.
TEST_P(WeighingScheduleTest, TheCompanyIsIdentifiedByItsNameOrAnotherText) {
    // A text in this column is what makes the form open on "Outra"; with null it opens on "Razão
    // Social".
    update(
        "UPDATE zavro_pec.parametros SET identificacao_empresa_escala = 'Frigorífico Zavro' WHERE codigo_empresa = 1");
    inDetail("B_Altera", 1, [&](Detail&) {
        showPage("tbImpressaoEscala");
        EXPECT_TRUE(control<QRadioButton>("rb_outra")->isChecked());
        EXPECT_EQ(control<QLineEdit>("DBEdit27")->text(), "Frigorífico Zavro");
        EXPECT_TRUE(control<QWidget>("DBEdit27")->isVisible());
        EXPECT_FALSE(control<QLineEdit>("DBEdit27")->isReadOnly()) << "what Razão Social empties can be typed back";
        // The click clears the field itself and not just the edit, so going back to "Outra" cannot
        // bring the old text back.
        control<QRadioButton>("rb_razao_social")->click();
        EXPECT_TRUE(field("IDENTIFICACAO_EMPRESA_ESCALA").isNull());
        EXPECT_FALSE(control<QWidget>("DBEdit27")->isVisible());
        control<QRadioButton>("rb_outra")->click();
        EXPECT_TRUE(control<QWidget>("DBEdit27")->isVisible());
        EXPECT_EQ(control<QLineEdit>("DBEdit27")->text(), "");
        leaveWith("DBEdit27", "Zavro Carnes");
        control<QAbstractButton>("B_Grava")->click();
    });
    EXPECT_EQ(stored("IDENTIFICACAO_EMPRESA_ESCALA", 1).toString(), "Zavro Carnes");
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// A stored receiving place the save would refuse can be mended in change
// mode; one of blanks only is told once on leaving and keeps the focus.
TEST_P(WeighingScheduleTest, TheReceivingPlaceCanAlwaysBeMended) {
    // Stores a place too poor for the save to accept. Company 1 is left as it is, to show that the
    // edit stays locked in change mode when the stored place is acceptable.
    update("UPDATE zavro_pec.parametros SET local_recebimento_animais = 'Cur' WHERE codigo_empresa = 2");
    const struct {
        int company;
        bool editable;
    } cases[] = {{1, false}, {2, true}};
    for (const auto& c : cases) {
        inDetail("B_Altera", c.company, [&](Detail&) {
            showPage("tbEscala");
            EXPECT_EQ(editable("dbeLocalRecebimentoAnimais"), c.editable) << c.company;
        });
    }
    inDetail("B_Altera", 2, [&](Detail& detail) {
        showPage("tbEscala");
        // Leaving with blanks must give the message once, not again when the focus is put back,
        // and the edit must have the focus so the text can be mended.
        leaveWith("dbeLocalRecebimentoAnimais", "   ");
        EXPECT_EQ(user.told, QStringList{"Atenção! Informe o Local Recebimento de Animais."});
        EXPECT_EQ(QApplication::focusWidget(), control<QWidget>("dbeLocalRecebimentoAnimais"));
        leaveWith("dbeLocalRecebimentoAnimais", "Curral Norte");
        control<QAbstractButton>("B_Grava")->click();
        EXPECT_FALSE(detail.isVisible());
    });
    EXPECT_EQ(stored("LOCAL_RECEBIMENTO_ANIMAIS", 2).toString(), "Curral Norte");
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Choosing the lot type shows the reservation box for manual lots when the suite allows reserving them.
TEST_P(WeighingScheduleTest, TheLotTypeShowsTheReservationBox) {
    // A setting of the whole suite, not of a parameters row, so the list needs no reopening; it is
    // set before the detail opens.
    connection->execute("UPDATE zavro.config_zavro SET lotes_abate_manual_reservados = 1");
    inDetail("B_Novo", 0, [&](Detail&) {
        showPage("tbLoteAbate");
        auto* types = control<QComboBox>("cmbTipoLote");
        EXPECT_FALSE(control<QWidget>("dbcbLoteAbateReservaPecuarista")->isVisible()) << "automatic lots by default";
        for (const auto& [type, shown] : {std::pair{"Manual", true}, std::pair{"Automático", false}}) {
            types->setCurrentIndex(types->findText(QString::fromUtf8(type)));
            // Qt emits activated() only when a user picks an entry, not on setCurrentIndex(), so
            // the signal is sent by hand to run the form's reaction.
            Q_EMIT types->activated(types->currentIndex());
            EXPECT_EQ(control<QWidget>("dbcbLoteAbateReservaPecuarista")->isVisible(), shown) << type;
        }
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// TEST_P only defines the tests; they run once the suite is instantiated, which this does for its
// back-ends. Expected texts and values therefore have to hold on each of them.
ZAVRO_ON_EVERY_SUITE_BACKEND(WeighingScheduleTest);

}  // namespace
