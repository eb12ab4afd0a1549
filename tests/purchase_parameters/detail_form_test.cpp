/*
 * Drives the purchase parameters' detail form as a user would and checks what it locks, shows,
 * tells and stores. A test picks a row in the list, opens the form through a button, key or double
 * click, and works in it from a handler that runs while the form is modal; what reached the
 * database is read after the form has closed. The form edits the list's own MainTable, so field()
 * sees the record being edited. Messages to the user gather in user.told and exceptions in errors,
 * and both keep growing until a test clears them.
 */
#include "detail_fixture.h"

#include <QMenu>

#include <purchase_parameters/general_tab.h>
#include <suite_db/readable_error.h>
#include <ui/grid_view.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>

using namespace zavro;

namespace {

using DetailFormTest = test::ParametersDetailTest;

// Tells whether a user could change the control's content. A read-only text control still counts
// as enabled, so isEnabled() alone would report a locked edit as editable. The three text classes
// are cast separately because each has its own isReadOnly(); buttons, grids and the like are
// judged by isEnabled(). The control must not be null.
bool editable(const QWidget* control) {
    if (auto* line = qobject_cast<const QLineEdit*>(control))
        return line->isEnabled() && !line->isReadOnly();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(control))
        return plain->isEnabled() && !plain->isReadOnly();
    if (auto* rich = qobject_cast<const QTextEdit*>(control))
        return rich->isEnabled() && !rich->isReadOnly();
    return control->isEnabled();
}

// Pages are compared by object name, not by index, so the expectations don't depend on the order
// of the tabs. The page control must exist and have a current page.
QString currentPage(const char* pageControl) {
    return DetailFormTest::control<QTabWidget>(pageControl)->currentWidget()->objectName();
}

// Opens the same controls twice, for a stored record and for a new one, to show that the locks
// come from the mode and not from the controls themselves.
TEST_P(DetailFormTest, AStoredRecordOpensWithTheSettingsFixedAtCreationLocked) {
    // The flag holds for change mode only. In a new record every control listed here has to be
    // editable, so that half needs no column of its own.
    const struct {
        const char* control;
        bool editableWhenChanging;
    } cases[] = {
        {"DBEdit1", false},           {"b_empresa", false},        {"edtDiasLimiteAbate", false},
        {"rgModeloNpr", false},       {"memoObservacaoNpr", false}, {"cbImprimeImpostoLivros", false},
        {"SpeedButton11", false},     {"DBEdit39", false},         {"grdLinhaProducao", false},
        {"cbLayoutAcerto", false},    {"DBEdit19", true},           {"mmDadosFolha", true},      {"mmDadosReceita", true},
    };
    inDetail("B_Altera", 1, [&](Detail& detail) {
        EXPECT_EQ(detail.windowTitle(), "Detalhe dos Parâmetros");
        EXPECT_EQ(control<QLabel>("DBText1")->text(), "Frigorífico Boa Vista Ltda");
        EXPECT_EQ(currentPage("PageControl1"), "TabSheet2");
        EXPECT_EQ(currentPage("PageControl3"), "TabSheet5");
        EXPECT_EQ(currentPage("PageControl5"), "TabSheetFaturamentoEntrada");
        EXPECT_EQ(detail.general()->Q_LinhaProducao().recordCount(), 2) << "the lines of company 1";
        for (const auto& c : cases)
            EXPECT_EQ(editable(control<QWidget>(c.control)), c.editableWhenChanging) << c.control;
        EXPECT_TRUE(test::grabToPng(&detail, test::picture("parametros_detalhe_alteracao")));
    });
    // Company 1 only places the list's cursor here; the checks show that the new record takes
    // neither its code nor its production lines.
    inDetail("B_Novo", 1, [&](Detail& detail) {
        EXPECT_TRUE(detail.general()->Q_LinhaProducao().isEmpty()) << "a new record has no company yet";
        EXPECT_EQ(control<QLineEdit>("DBEdit1")->text(), "");
        for (const auto& c : cases)
            EXPECT_TRUE(editable(control<QWidget>(c.control))) << c.control;
        EXPECT_TRUE(test::grabToPng(&detail, test::picture("parametros_detalhe_inclusao")));
    });
}

TEST_P(DetailFormTest, ShowingATabShowsItsFirstInnerTab) {
    // Each case moves the inner control to the page "elsewhere", leaves the outer page and returns
    // to it, and expects "shown". In the first one PageControl3 is put on TabSheet19 and must be
    // back on TabSheet5 once TabSheet1 of PageControl1 is shown again.
    const struct {
        const char* pageControl;
        const char* page;
        const char* inner;
        const char* elsewhere;
        const char* shown;
    } cases[] = {
        {"PageControl1", "TabSheet1", "PageControl3", "TabSheet19", "TabSheet5"},
        {"PageControl1", "TabSheet1", "PgCFunrural", "tbsComposicaoAliquota", "TabSFunruralGeral"},
        {"PageControl3", "TabSheet5", "PgCFunrural", "tbsComposicaoAliquota", "TabSFunruralGeral"},
        {"PgCFunrural", "TabSFunruralObs", "PgCObsFunruralDanfe", "TabSDanfeReceita", "TabSDanfeFolha"},
        {"PageControl2", "Geral", "pgctrlPesagem", "tbRemocaoCupim", "tbTaraPesagem"},
        {"PageControl2", "tbRastreabilidade", "PageControl4", "TabSheet11", "TabSheet9"},
        {"PageControl4", "TabSheet10", "PageControl7", "TabSheet18", "TabSheetIdentificacaoAnimal"},
    };
    inDetail("B_Altera", 1, [&](Detail&) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.page);
            auto* outer = control<QTabWidget>(c.pageControl);
            auto* inner = control<QTabWidget>(c.inner);
            outer->setCurrentIndex(0);
            // Ending on index 1 makes the later step to index 0 a real page change. The tested
            // page is therefore shown anew even if it is the first one; selecting a page that is
            // already current would signal nothing.
            outer->setCurrentIndex(1);
            // Without this move the inner control might still stand on its first page, and the
            // check would pass with no reset at all.
            inner->setCurrentWidget(control<QWidget>(c.elsewhere));
            outer->setCurrentIndex(0);
            outer->setCurrentWidget(control<QWidget>(c.page));
            EXPECT_EQ(currentPage(c.inner), c.shown);
        }
        // Coming back to "Abate" shows the inner pages again from their first.
        control<QTabWidget>("PageControl1")->setCurrentWidget(control<QWidget>("Pesagem"));
        control<QTabWidget>("PageControl2")->setCurrentWidget(control<QWidget>("tbRastreabilidade"));
        // From here on only the outermost control is switched, so TabSheet9 at the end shows that
        // the reset also reaches a page control nested further down.
        control<QTabWidget>("PageControl4")->setCurrentWidget(control<QWidget>("TabSheet11"));
        control<QTabWidget>("PageControl1")->setCurrentWidget(control<QWidget>("TabSheet2"));
        control<QTabWidget>("PageControl1")->setCurrentWidget(control<QWidget>("Pesagem"));
        EXPECT_EQ(currentPage("PageControl4"), "TabSheet9");
    });
}

TEST_P(DetailFormTest, TheSuiteConfigurationShapesTheForm) {
    // The NULL case expects the same as 0 and 2: settings left empty count as accounts not unified
    // and the owner's panel not shown.
    const struct {
        const char* setting;
        const char* transferLabel;
        int unified;
        bool ownerShown;
    } cases[] = {
        {"plano_contas_unificado = 1, utiliza_ordem_recebimento = 1", "Conta Contábil", 1, true},
        {"plano_contas_unificado = 0, utiliza_ordem_recebimento = 2", "Empenho", 0, false},
        {"plano_contas_unificado = NULL, utiliza_ordem_recebimento = NULL", "Empenho", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        // The setting is stored before the form opens, because the checks run as soon as it shows.
        // Each case opens the form again.
        connection->execute(QStringLiteral("UPDATE zavro.config_zavro SET %1").arg(QString::fromLatin1(c.setting)));
        inDetail("B_Altera", 1, [&](Detail& detail) {
            EXPECT_EQ(detail.plano_contas_unificado, c.unified);
            EXPECT_EQ(control<QLabel>("lblEmpenhoTransferencia")->text(), c.transferLabel);
            EXPECT_EQ(control<QLabel>("lblEmpenhoFunrural")->text(),
                      c.unified == 1 ? "C. Contábil FUNRURAL" : "Empenho FUNRURAL");
            // isVisible() is true only if all parents are shown as well, so the first case also
            // relies on the panel lying on a page that is open from the start.
            EXPECT_EQ(control<QWidget>("pnlOrdemRecebimento")->isVisible(), c.ownerShown);
            // The blank at the end of "Empenho Compra " is part of the text compared; trimming it
            // breaks the check.
            EXPECT_EQ(control<QLabel>("lblEmpenhoCompra")->text(),
                      c.unified == 1 ? "Conta Contábil Compra" : "Empenho Compra ");
            EXPECT_EQ(control<QLabel>("lblEmpenhoAdiantamentoIcms")->text(),
                      c.unified == 1 ? "C. Contábil Adiantamento ICMS" : "Empenho Adiantamento ICMS");
        });
    }
}

TEST_P(DetailFormTest, SavingWritesTheTickedProductionLineOnlyAndTheFunruralTexts) {
    inDetail("B_Altera", 1, [&](Detail& detail) {
        db::Query& lines = detail.general()->Q_LinhaProducao();
        lines.moveTo(1);
        lines.edit();
        // The row is left in edit without a post, so storing it is up to the form when the record
        // is saved.
        lines.fieldByName("PESAGEM_ITEM_RECEBIMENTO").setValue(1);
        control<QPlainTextEdit>("mmDadosFolha")->setFocus();
        type("Contribuicao: 1,5%");
        key(Qt::Key_Return);
        type("Retida pelo adquirente");
        control<QAbstractButton>("B_Grava")->click();
        EXPECT_FALSE(detail.isVisible()) << user.told.join('\n').toStdString();
    });
    // Reads the table itself, not the form's query, which holds only company 1's lines. The order
    // by id fixes which line each index below means.
    const auto lines = test::allRows(*connection, "SELECT id_linha_producao, pesagem_item_recebimento FROM "
                                                  "zavro_pcp.linha_producao ORDER BY id_linha_producao");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0][1].toDouble(), 1);
    EXPECT_EQ(lines[1][1].toDouble(), 1) << "ticked";
    EXPECT_EQ(lines[2][1].toDouble(), 0) << "the line of another company";
    // One Return was typed, yet two line ends are expected: every line is stored with "\r\n" after
    // it, the last one included.
    EXPECT_EQ(stored("OBSERVACAO_FUNRURAL_FOLHA", 1).toString(), "Contribuicao: 1,5%\r\nRetida pelo adquirente\r\n");
}

// Goes through three kinds of bad input on one new record: a text that is no number, a text too
// long for its memo, and keys the database refuses. The first is told through user.told, the
// refusals arrive in errors.
TEST_P(DetailFormTest, BadInputIsToldAndNothingIsWritten) {
    inDetail("B_Novo", 0, [&](Detail& detail) {
        control<QLineEdit>("DBEdit1")->setFocus();
        // Company 1 already has a record, so this key is what makes the first save fail further
        // down.
        type("1");
        key(Qt::Key_Tab);
        control<QLineEdit>("edtDiasLimiteAbate")->setFocus();
        type("abc");
        key(Qt::Key_Tab);
        EXPECT_EQ(user.told.value(0), "'abc' não é um valor numérico válido");
        EXPECT_TRUE(field("DIAS_LIMITE_ABATE").isNull());
        control<QTextEdit>("memoObservacaoNpr")->setFocus();
        // One character more than the memo takes: of 501 typed, 500 stay.
        type(QString(501, 'x'));
        EXPECT_EQ(control<QTextEdit>("memoObservacaoNpr")->toPlainText().size(), 500);
        // The Funrural rate of a new record matches its (empty) composition, so the checks before saving pass.
        control<QLineEdit>("DBEdit19")->setFocus();
        control<QLineEdit>("DBEdit19")->selectAll();
        type("0");
        // Drops the message about 'abc', so the empty list expected after the save speaks for the
        // save alone.
        user.told.clear();
        control<QAbstractButton>("B_Grava")->click();
        EXPECT_EQ(user.told, QStringList());
        EXPECT_TRUE(detail.isVisible()) << "the record stays in the form";
        // A refused save must leave the record open for correction; the second attempt below
        // continues with this same record.
        EXPECT_NE(list->MainTable.state(), db::Query::State::Browse);
        EXPECT_EQ(field("CODIGO_EMPRESA").asInteger(), 1);
        ASSERT_EQ(errors.size(), 1);
        EXPECT_EQ(suite::readableErrorMessage(errors.value(0)), "Já existe um registro com esta chave.");
        // 99 gets past the duplicate key and fails on the reference instead. Either of two
        // messages is accepted for that.
        field("CODIGO_EMPRESA").setValue(99);
        control<QAbstractButton>("B_Grava")->click();
        EXPECT_TRUE(detail.isVisible());
        ASSERT_EQ(errors.size(), 2);
        EXPECT_TRUE(suite::readableErrorMessage(errors.value(1)).startsWith("Registro referenciado não encontrado") ||
                    suite::readableErrorMessage(errors.value(1)).startsWith("O registro está ligado a outro cadastro"))
            << errors.value(1).toStdString();
    });
    EXPECT_EQ(test::allRows(*connection, "SELECT COUNT(*) FROM zavro_pec.parametros").front()[0].toDouble(), 3);
    // stored() gives an empty value for a missing row too, so this holds when no record 99 exists.
    EXPECT_TRUE(stored("OBSERVACAO_NPR", 99).isNull());
}

TEST_P(DetailFormTest, TheSettlementOccurrenceOfAReturnMustBeADebit) {
    // An empty code and "0" both count as not given. 9 is unknown, 3 exists but is no debit, and 1
    // is accepted, which shows as an empty message.
    const struct {
        const char* code;
        const char* told;
    } cases[] = {
        {"", "Ocorrência Acerto não informada!"},
        {"0", "Ocorrência Acerto não informada!"},
        {"9", "Ocorrência não cadastrada!"},
        {"3", "Ocorrência não permitida! Informe apenas ocorrências do tipo Débito"},
        {"1", ""},
    };
    inDetail("B_Altera", 1, [&](Detail& detail) {
        for (const auto& c : cases) {
            user.told.clear();
            // The return value and the message must agree: true exactly when nothing is told. The
            // list is cleared for each case, as value(0) would otherwise return an earlier
            // message.
            EXPECT_EQ(detail.ValidarOcorrenciaAcerto(c.code), *c.told == '\0') << c.code;
            EXPECT_EQ(user.told.value(0), QString::fromUtf8(c.told)) << c.code;
        }
        // The same rule has to stop a save as well. With this flag set, occurrence 3 is refused
        // and the form stays open.
        field("SOMA_DEVOLUCAO_NOTA_ENTRADA").setValue(1);
        field("CODIGO_OCORRENCIA_DEV_PFISICA").setValue(3);
        user.told.clear();
        control<QAbstractButton>("B_Grava")->click();
        EXPECT_TRUE(detail.isVisible());
        EXPECT_EQ(user.told, QStringList{"Ocorrência não permitida! Informe apenas ocorrências do tipo Débito"});
    });
}

TEST_P(DetailFormTest, NewSavesTheRecordThenStartsAnotherWithTheDefaults) {
    inDetail("B_Altera", 1, [&](Detail& detail) {
        // Empties a required field, so the first click on the form's own B_Novo has to stop at the
        // check before saving.
        field("LOCAL_RECEBIMENTO_ANIMAIS").clear();
        control<QAbstractButton>("B_Novo")->click();
        EXPECT_EQ(user.told, QStringList{"Atenção! Informe o Local Recebimento de Animais - Aba Abate / Escala."});
        EXPECT_EQ(list->MainTable.state(), db::Query::State::Edit) << "stays on the record";
        field("LOCAL_RECEBIMENTO_ANIMAIS").setValue("Curral Norte");
        control<QAbstractButton>("B_Novo")->click();
        EXPECT_TRUE(detail.isVisible());
        EXPECT_EQ(list->MainTable.state(), db::Query::State::Insert);
        // "Local" is the default. Had the values of the saved record been carried over, "Curral
        // Norte" would stand here.
        EXPECT_EQ(field("LOCAL_RECEBIMENTO_ANIMAIS").asString(), "Local");
        EXPECT_TRUE(field("CODIGO_EMPRESA").isNull());
        EXPECT_TRUE(editable(control<QWidget>("DBEdit1"))) << "the opening ran again for the new record";
        EXPECT_TRUE(detail.general()->Q_LinhaProducao().isEmpty());
    });
    // The new record was dropped when the form closed, but the one saved on the way to it stays
    // stored.
    EXPECT_EQ(stored("LOCAL_RECEBIMENTO_ANIMAIS", 1).toString(), "Curral Norte");
}

TEST_P(DetailFormTest, DeleteAsksFirstAndADoubleClickOpensTheRow) {
    goTo(2);
    static_cast<QAbstractButton*>(test::findControl(list.get(), "B_Exclui"))->click();
    EXPECT_EQ(user.told, QStringList{"Deseja excluir registro?"});
    EXPECT_TRUE(stored("CODIGO_EMPRESA", 2).isNull()) << "deleted";
    EXPECT_EQ(purchase_parameters::F_ParametrosCompraGadoDetalhe, nullptr) << "released";

    goTo(1);
    bool changing = false;
    // Registered before the double click, since that call comes back only after the modal form has
    // closed. The mode is noted inside the handler because the form's controls can be reached only
    // while it is open.
    const auto pending = test::onNextModal([&](QWidget* shown) {
        changing = list->MainTable.state() == db::Query::State::Edit && !editable(control<QWidget>("DBEdit1"));
        static_cast<QDialog*>(shown)->reject();
    });
    auto* grid = list->findChild<ui::Grid*>("DBGrid1");
    // The record number serves as the row index of the grid's model, which gives the spot on
    // screen to click for company 1.
    const QRect row = grid->visualRect(grid->model()->index(list->MainTable.recNo(), 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_TRUE(changing);
    EXPECT_EQ(list->MainTable.state(), db::Query::State::Browse) << "nothing kept after closing";

    // Below the last row the current record opens too; on an empty list, a new one.
    std::vector<db::Query::State> opened;
    const auto below = test::onNextModal([&](QWidget* shown) {
        opened.push_back(list->MainTable.state());
        static_cast<QDialog*>(shown)->reject();
    });
    // Two pixels above the lower edge. The rows must not fill the viewport, or the click would
    // land on one of them.
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, QPoint(10, grid->viewport()->height() - 2));
    list->MainTable.close();
    // Added to the end of the list's SQL, so this works only while a WHERE may follow there. The
    // query is closed first and opened again to take the new text.
    list->MainTable.sql << "WHERE 1 = 0";  // an empty list
    list->MainTable.open();
    const auto empty = test::onNextModal([&](QWidget* shown) {
        opened.push_back(list->MainTable.state());
        static_cast<QDialog*>(shown)->reject();
    });
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(opened, (std::vector<db::Query::State>{db::Query::State::Edit, db::Query::State::Insert}));
}

// Nothing inside the form is focused by the test: every step relies on the focus the form sets
// itself, beginning with the company edit that receives the "4".
TEST_P(DetailFormTest, ANewCompanyWithTheKeyboardOnly) {
    QStringList focusWalk;
    const auto pending = test::onNextModal([&](QWidget* shown) {
        QApplication::setActiveWindow(shown);
        QCoreApplication::processEvents();
        type("4");
        key(Qt::Key_Return);
        EXPECT_EQ(control<QLabel>("DBText1")->text(), "Pantanal Alimentos Ltda");
        // The first save is refused because the new record's rate differs from the total of its
        // still empty composition. Typing 0 further down makes the two equal, and the same
        // shortcut then closes the form.
        key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(user.told, QStringList{"Atenção! O Percetual do Funrural Pessoa Física esta diferente do Total de "
                                         "Percentual da Composição da Alíquota - Aba Faturamento - Funrural - "
                                         "Composição Alíquota"});
        EXPECT_TRUE(shown->isVisible());
        // Enter took the focus from the company on to the tabs: on to "Faturamento", through the invoicing
        // settings and down to the Funrural rate.
        ASSERT_TRUE(QApplication::focusWidget()->inherits("QTabBar")) << QApplication::focusWidget()->objectName().toStdString();
        key(Qt::Key_Right);
        // The limit of 40 steps turns a broken tab order into a failure instead of an endless
        // loop; the names collected on the way are printed with it.
        for (int step = 0; step < 40 && QApplication::focusWidget() != control<QWidget>("DBEdit19"); ++step) {
            focusWalk << QApplication::focusWidget()->objectName();
            key(Qt::Key_Tab);
        }
        ASSERT_EQ(QApplication::focusWidget(), control<QWidget>("DBEdit19")) << focusWalk.join(", ").toStdString();
        // No selectAll() is needed as in the test of bad input, since a QLineEdit selects its text
        // when Tab brings the focus.
        type("0");
        EXPECT_TRUE(test::grabToPng(shown, test::picture("parametros_detalhe_funrural")));
        key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(shown->isVisible());
    });
    list->findChild<QWidget*>("DBGrid1")->setFocus();
    key(Qt::Key_Insert);
    EXPECT_EQ(stored("FUNRURAL_PESSOA_FISICA", 4).toDouble(), 0);
    EXPECT_EQ(stored("LOCAL_RECEBIMENTO_ANIMAIS", 4).toString(), "Local") << "the new record's defaults";
}

TEST_P(DetailFormTest, ARuleFocusesItsEditOnlyWhereTheUserIs) {
    QString onGeneral;
    QString tabAfterwards;
    QString onInvoicing;
    inDetail("B_Altera", 2, [&](Detail& detail) {
        auto* tabs = control<QTabWidget>("PageControl1");
        tabs->setCurrentWidget(control<QWidget>("TabSheet2"));
        // The edit is locked in change mode but still takes the focus, which gives the skipped
        // call below a known place to leave it.
        control<QWidget>("DBEdit1")->setFocus();
        detail.focusEdit("DBEdit19");  // on "Faturamento", not shown
        onGeneral = QApplication::focusWidget()->objectName();
        tabAfterwards = tabs->currentWidget()->objectName();
        tabs->setCurrentWidget(control<QWidget>("TabSheet1"));
        // The same call as before; only the page shown differs, so the page is what decides.
        detail.focusEdit("DBEdit19");
        onInvoicing = QApplication::focusWidget()->objectName();
    });
    EXPECT_EQ(onGeneral, "DBEdit1") << "the edit on another tab is skipped";
    EXPECT_EQ(tabAfterwards, "TabSheet2") << "the user's tab stays";
    EXPECT_EQ(onInvoicing, "DBEdit19");
}

TEST_P(DetailFormTest, SavingBeforeAChildRowLocksWhatChangeModeLocks) {
    // The three start values are the opposite of what is expected, so the test also fails if the
    // form never opens and the handler doesn't run.
    bool saved = false;
    bool companyEditable = true;
    bool funruralEditable = false;
    inDetail("B_Novo", 0, [&](Detail& detail) {
        field("CODIGO_EMPRESA").setValue(4);
        // A rate of 0 matches the empty composition; otherwise the checks before saving would
        // refuse the record.
        field("FUNRURAL_PESSOA_FISICA").setValue(0);
        saved = detail.saveRecordBeforeChild();
        // Asked while the form is still open after the save, as the locks must change without
        // opening it again.
        companyEditable = editable(control<QWidget>("DBEdit1"));
        funruralEditable = editable(control<QWidget>("DBEdit19"));
    });
    EXPECT_TRUE(saved) << user.told.join(" / ").toStdString();
    EXPECT_EQ(stored("LOCAL_RECEBIMENTO_ANIMAIS", 4).toString(), "Local") << "stored before the child row";
    EXPECT_FALSE(companyEditable) << "a column only the insert writes can no longer be typed in";
    EXPECT_TRUE(funruralEditable);
}

// The GTA states' grid and the production lines' grid offer the form's second
// pop-up menu ("&Adiciona", "&Modifica", "&Exclui").
TEST_P(DetailFormTest, TheGridsWithoutAMenuOfTheirOwnOfferTheFormsSecondOne) {
    inDetail("B_Altera", 1, [&](Detail& detail) {
        auto* menu = detail.findChild<QMenu*>("PopupMenu2");
        ASSERT_NE(menu, nullptr);
        for (const char* name : {"cxGridImprimeGTA", "grdLinhaProducao"}) {
            SCOPED_TRACE(name);
            ui::GridTableView* view = control<ui::CxGrid>(name)->view();
            // Checked on its own because the signal is emitted by hand below and would reach the
            // menu under any policy. Qt itself sends it for a right click only with this one.
            EXPECT_EQ(view->contextMenuPolicy(), Qt::CustomContextMenu);
            Q_EMIT view->customContextMenuRequested(QPoint(5, 5));
            EXPECT_TRUE(menu->isVisible());
            // Hidden again so that the second grid can't pass with the menu the first one opened.
            menu->hide();
        }
    });
}

// Value-parameterised tests run only once their suite is instantiated, so the tests above depend
// on this line.
ZAVRO_ON_EVERY_SUITE_BACKEND(DetailFormTest);

}  // namespace
