/*
 * Opens the detail form of the purchase parameters, works its tabs through the widgets and checks
 * the result in the controls, in the fields of the open record and in the database. A test passes
 * inDetail the button that opens the form, a company (0 for a new record) and a callback that runs
 * while the form is open; stored values are read after it. The messages shown gather in
 * `user.told`, so a test that expects several clears it in between. Rows changed by SQL are
 * prepared before the form opens, and the list is read again where it already holds them.
 */
#include "detail_fixture.h"

#include <purchase_parameters/entry_note_tab.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

using namespace zavro;

namespace {

// Traceability, stock movements, advance and entry-note observations.
class TraceabilityStockTest : public test::ParametersDetailTest {
protected:
    // The statement goes past the list's dataset, so MainTable is closed and opened again to read
    // the changed row; a form opened next then starts from the new values.
    void update(const QString& sql) {
        connection->execute(sql);
        list->MainTable.close();
        list->MainTable.open();
    }
    // Qt reports a widget as disabled when a parent of it is, so false can come from a locked page
    // or panel as well as from the control itself.
    static bool enabled(const char* name) { return control<QWidget>(name)->isEnabled(); }
    // An edit can be locked by being disabled or by being read-only; both count as not editable
    // here, so the tests do not depend on which of the two the form uses.
    static bool editable(const char* name) {
        auto* edit = control<QLineEdit>(name);
        return edit->isEnabled() && !edit->isReadOnly();
    }
    // Clicks the item of a radio group shown with `caption`.
    static void choose(const char* group, const char* caption) {
        // The whole text must match. A caption that fits no button clicks nothing, and that shows
        // only in the expectation after the call. A disabled item is not chosen either, because
        // click() does nothing on it.
        for (QRadioButton* item : control<QWidget>(group)->findChildren<QRadioButton*>())
            if (item->text() == QString::fromUtf8(caption))
                item->click();
    }
};

// On a new record each traceability choice drives the controls it governs.
TEST_P(TraceabilityStockTest, TraceabilityControlsFollowTheirChoices) {
    inDetail("B_Novo", 0, [&](Detail&) {
        showPage("TabSheetIdentificacaoAnimal");
        EXPECT_TRUE(enabled("cxDBSpinEdit2")) << "a new record identifies by badge";
        // Switched away and back, so that both directions of the rule are seen and not only the
        // state a new record starts with.
        choose("DBRadioGroup1", "Etiqueta");
        EXPECT_FALSE(enabled("cxDBSpinEdit2"));
        choose("DBRadioGroup1", "Crachá");
        EXPECT_TRUE(enabled("cxDBSpinEdit2"));
        EXPECT_FALSE(editable("DBEditToleranciaMeses")) << "the tolerance waits for its box";
        control<QAbstractButton>("DBCheckBoxUtilizaToleranciaDesclassificacaoIdadePonto1")->click();
        EXPECT_TRUE(editable("DBEditToleranciaMeses"));
        EXPECT_FALSE(enabled("DBChkBxConfirmaGenero"));
        control<QAbstractButton>("DBChckInformaGeneroPonto1")->click();
        EXPECT_TRUE(enabled("DBChkBxConfirmaGenero"));
        auto* points = control<QComboBox>("cmbPontoControle");
        // A failed ASSERT returns from the callback, so item 2 is not read from a shorter list.
        ASSERT_EQ(points->count(), 3);
        EXPECT_EQ(points->itemText(2), "Classificação Final") << "in their order";
        EXPECT_EQ(points->currentText(), "Calha de Sangria") << "a new record's point";

        // The page has to be shown first: isVisible() is false for a control whose parent is
        // hidden, and the check below would then hold for the wrong reason.
        showPage("TabSheet18");
        EXPECT_FALSE(control<QWidget>("rdgLocalImpressaoRastreado")->isVisible()) << "classified at the weighing";
        EXPECT_FALSE(enabled("DBCheckBoxForaSequencia"));
        choose("rdgModoClassificacaoFinal", "Antes da Pesagem do Abate");
        EXPECT_TRUE(control<QWidget>("rdgLocalImpressaoRastreado")->isVisible());
        EXPECT_TRUE(enabled("DBCheckBoxForaSequencia"));

        EXPECT_FALSE(enabled("chkTraseiro_P1"));
        // The box for simultaneous labels governs the six part flags of P1 and P2: ticked, it
        // opens them; unticked further down, it has to reset and lock them.
        control<QAbstractButton>("chkEtqSimultaneas")->click();
        EXPECT_TRUE(enabled("chkTraseiro_P1"));
        control<QAbstractButton>("chkTraseiro_P1")->click();
        control<QAbstractButton>("chkDianteiro_P2")->click();
        // One flag is made null by hand, so the uncheck below meets a mix: two flags that were
        // clicked, an empty one and three left as the new record gave them.
        field("IMPRIMIR_P2_PONTA_AGULHA").setValue(db::Value());
        control<QAbstractButton>("chkEtqSimultaneas")->click();
        // The user's uncheck: every flag 0, the empty one too.
        for (const char* flag : {"IMPRIMIR_P1_TRASEIRO", "IMPRIMIR_P1_PONTA_AGULHA", "IMPRIMIR_P1_DIANTEIRO",
                                 "IMPRIMIR_P2_TRASEIRO", "IMPRIMIR_P2_PONTA_AGULHA", "IMPRIMIR_P2_DIANTEIRO"}) {
            // Null is checked apart from the value, because the uncheck must write a real 0 and
            // not leave an empty field that might read as one.
            EXPECT_FALSE(field(flag).isNull()) << flag;
            EXPECT_EQ(field(flag).asFloat(), 0) << flag;
        }
        EXPECT_FALSE(enabled("chkDianteiro_P2"));

        EXPECT_FALSE(editable("edtAPIIntegracaoClassificacaoAutomatica"));
        choose("cxDBRadioGroup5", "Versão 2.0");
        EXPECT_TRUE(editable("edtAPIIntegracaoClassificacaoAutomatica"));
        EXPECT_TRUE(enabled("btnQualidadePadraoCarcaca"));
        // Both edits resolve their code when they are left: API 1 and quality 2 get their
        // descriptions, which gives the switch back to version 1.0 something to empty.
        leaveWith("edtAPIIntegracaoClassificacaoAutomatica", "1");
        leaveWith("edtQualidadePadraoCarcaca", "2");
        EXPECT_EQ(field("DESC_API_CLASS_AUTO_CARCACA").asString(), "Classificação Automática de Carcaças");
        EXPECT_EQ(field("DESCR_QUAL_PADRAO_CARCACA").asString(), "Condenada");
        // Going back to version 1.0 clears both codes along with their descriptions. This is wider
        // than what a save does: SavingWithoutTheAutomatedClassificationKeepsTheStandardQuality
        // expects the stored quality to survive.
        choose("cxDBRadioGroup5", "Versão 1.0");
        EXPECT_FALSE(editable("edtQualidadePadraoCarcaca"));
        for (const char* column : {"ID_API_CLASS_AUTO_CARCACA", "DESC_API_CLASS_AUTO_CARCACA",
                                   "ID_QUALIDADE_CARCACA_IA", "DESCR_QUAL_PADRAO_CARCACA"})
            EXPECT_TRUE(field(column).isNull()) << column;
    });
    EXPECT_TRUE(user.told.isEmpty()) << user.told.join(" / ").toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// A code that does not exist is told: the reason, the API (F3 checks it) and
// the standard quality are emptied, an inactive classification layout is kept.
TEST_P(TraceabilityStockTest, TheTraceabilityLookupsCheckTheirCodes) {
    // HEM becomes a reason that exists but is inactive, and layout 3 a layout of company 2. Both
    // are changed before the form opens, so its lookups find them this way.
    connection->execute("UPDATE zavro_pec.motivo_desclassificacao SET ativo = 0 WHERE sigla = 'HEM'");
    connection->execute("UPDATE zavro_ven.layout_exp SET codigo_empresa = 2 WHERE id_layout_exp = 3");
    inDetail("B_Novo", 0, [&](Detail&) {
        showPage("TabSheetIdentificacaoAnimal");
        QStringList offered;
        {
            // The answer to the search is arranged before the click that opens it and is held for
            // this block only. With an empty code nothing is picked, and `offered` receives the
            // codes the search listed.
            const auto pending = choosing("", &offered);
            control<QAbstractButton>("btnEtqIdRastreabilidade")->click();
        }
        backToDetail();
        EXPECT_TRUE(offered.isEmpty()) << "no company yet: no layout, and no faulty statement";
        // The search filters by the company in the record, so setting it to 2 is enough to have
        // layout 3, moved there above, offered alone.
        field("CODIGO_EMPRESA").setValue(2);
        {
            const auto pending = choosing("3", &offered);
            control<QAbstractButton>("btnEtqIdRastreabilidade")->click();
        }
        backToDetail();
        EXPECT_EQ(offered, QStringList{"3"}) << "the company's layouts";
        EXPECT_EQ(field("DESCRICAO_LAYOUT_ID").asString(), "Etiqueta de Identificação");
        leaveWith("DBEdit34", "CAN");
        EXPECT_EQ(field("DESCRICAO_MOTIVO_DESCLASSIFICA").asString(), "Desclassificado na Canaleta");
        // HEM is in the table, so its refusal shows that the lookup asks for an active reason and
        // not just for an existing one. The field is emptied, unlike the inactive layout 4 below,
        // whose code stays.
        leaveWith("DBEdit34", "HEM");
        EXPECT_EQ(user.told, QStringList{"Motivo Desclassificação não encontrado, ou não esta ativo!"});
        EXPECT_TRUE(field("MOTIVO_DESCLASSIFICA_CANALETA").isNull());
        user.told.clear();
        leaveWith("DBEdit34", "");
        EXPECT_TRUE(user.told.isEmpty()) << "an empty reason is no error";

        showPage("TabSheet18");
        leaveWith("DBEdit22", "4");
        EXPECT_EQ(user.told, QStringList{"O Layout (4) encontra-se inativo! Por favor, verifique! "});
        EXPECT_EQ(field("LAYOUT_ETIQUETA_CLASSIFICACAO").asString(), "4") << "the code stays";
        user.told.clear();
        // The API and quality edits are locked until version 2.0 is chosen, so this has to come
        // before typing in them.
        choose("cxDBRadioGroup5", "Versão 2.0");
        auto* api = control<QLineEdit>("edtAPIIntegracaoClassificacaoAutomatica");
        // Typed by keyboard and not through leaveWith, because F3 must check the code while the
        // edit still has the focus. 9 is no API: the field is emptied and the focus stays there
        // for a correction.
        api->setFocus();
        type("9");
        key(Qt::Key_F3);
        EXPECT_EQ(
            user.told,
            QStringList{"Atenção! Api de Classificação Automatizada de Carcaças não localizada. Por favor verifique!"});
        EXPECT_TRUE(field("ID_API_CLASS_AUTO_CARCACA").isNull());
        EXPECT_EQ(QApplication::focusWidget(), api);
        user.told.clear();
        leaveWith("edtQualidadePadraoCarcaca", "9");
        EXPECT_EQ(user.told, QStringList{"Atenção! Qualidade padrão de carcaças não localizada. Por favor verifique!"});
        EXPECT_TRUE(field("ID_QUALIDADE_CARCACA_IA").isNull());
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Change mode locks the sub-tab and gives back, after the locks, what stays
// usable; a granted qualification stays granted; insert mode leaves the
// tolerance to its box.
TEST_P(TraceabilityStockTest, ChangeModeLocksTraceabilityButItsExceptions) {
    // The stored row has the tolerance box ticked, which on a new record would open the months
    // edit, so the lock expected below can only come from change mode. The value 2 for the
    // automated classification is what leaves the quality edit usable.
    update(
        "UPDATE zavro_pec.parametros SET utiliza_tolerancia_descl_idade = 1, habilitado_ue = 1, "
        "solicita_senha_class_final = 1, utiliza_class_auto_carcaca = 2 WHERE codigo_empresa = 1");
    inDetail("B_Altera", 1, [&](Detail&) {
        showPage("TabSheet18");
        for (const char* locked :
             {"rgPontoLeituraCrachaRastreab", "DBRadioGroup1", "DBCheckBox15", "rdgModoClassificacaoFinal",
              "DBCheckBox14", "dbchkSolicitarSenhaLeituraManual", "DB_Habilitado_ue", "DBCheckBox31"})
            EXPECT_FALSE(enabled(locked)) << locked;
        EXPECT_FALSE(editable("DBEditToleranciaMeses")) << "change mode keeps the tolerance locked";
        EXPECT_FALSE(editable("DBEdit22"));
        // These sit on the locked sub-tab too, so they are usable only if the form enables them
        // after it has applied the locks; in the other order the locks would win.
        for (const char* usable :
             {"chkEtqSimultaneas", "chkManterFocoCalssFinal", "DBMemo3", "cxDBRadioGroup5",
              "btnAPIIntegracaoClassificacaoAutomatica", "cxDBSpinEdit2", "DBCheckBoxForaSequencia"})
            EXPECT_TRUE(enabled(usable)) << usable;
        EXPECT_TRUE(editable("edtQualidadePadraoCarcaca")) << "version 2.0";
    });
    update(
        "UPDATE zavro_pec.parametros SET utiliza_tolerancia_descl_idade = 0, utiliza_class_auto_carcaca = 0 WHERE "
        "codigo_empresa = 1");
    inDetail("B_Altera", 1, [&](Detail&) {
        // A new record is started from a form opened for change, so the locks made for company 1
        // have to be lifted again. Its qualification was granted and therefore fixed; the new
        // record has none, and the control opens.
        control<QAbstractButton>("B_Novo")->click();
        EXPECT_TRUE(enabled("DB_Habilitado_ue")) << "a new record is not qualified";
        EXPECT_FALSE(editable("DBEditToleranciaMeses")) << "insert mode: the unchecked box keeps it locked";
        EXPECT_TRUE(enabled("DBCheckBoxUtilizaToleranciaDesclassificacaoIdadePonto1"));
    });
    EXPECT_TRUE(user.told.isEmpty()) << user.told.join(" / ").toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// A movement of the other operation has no description; in change mode a
// yield or reclassification movement not yet set can still be set.
TEST_P(TraceabilityStockTest, StockMovementsAreTypedOfTheirOperation) {
    // Company 2 now has a yield of 0, an empty entry movement and a filled exit movement, so one
    // record shows both sides of the rule: what was never set stays open, what is set is locked.
    update("UPDATE zavro_pec.parametros SET rendimento_padrao_carcaca = 0 WHERE codigo_empresa = 2");
    inDetail("B_Altera", 2, [&](Detail&) {
        showPage("tbEstoque");
        EXPECT_TRUE(editable("edtRendimentoPadraoCarcaca")) << "a yield of 0 was never set";
        EXPECT_TRUE(editable("DBEntClass")) << "empty";
        EXPECT_TRUE(enabled("b_classent"));
        EXPECT_FALSE(editable("DBSaiClass")) << "filled";
        EXPECT_FALSE(enabled("b_classsaid"));
        EXPECT_FALSE(editable("edtTipoMovimentacaoSaida"));
    });
    inDetail("B_Novo", 0, [&](Detail&) {
        showPage("tbEstoque");
        // The cases run in order on one record. 10 is a movement of the other operation, so the
        // exit description stays empty; 20 fills it. 11 fills the entry description, and the empty
        // code after it must take that text away again.
        const struct {
            const char* edit;
            const char* typed;
            const char* descriptionColumn;
            const char* description;
        } cases[] = {
            {"edtTipoMovimentacaoSaida", "10", "DESCRICAO_TIPO_MOV_SAIDA", ""},
            {"edtTipoMovimentacaoSaida", "20", "DESCRICAO_TIPO_MOV_SAIDA", "Saída para Abate"},
            {"DBEntClass", "11", "DESC_MOV_CL_ENT", "Entrada por Classificação"},
            {"DBEntClass", "", "DESC_MOV_CL_ENT", ""},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.edit) + " " + c.typed);
            leaveWith(c.edit, QString::fromLatin1(c.typed));
            EXPECT_EQ(field(c.descriptionColumn).asString(), QString::fromUtf8(c.description));
        }
        QStringList offered;
        {
            // The search behind the button has to filter by operation as the typed code does, so
            // only 20, 21 and 22 may be listed.
            const auto pending = choosing("", &offered);
            control<QAbstractButton>("b_motDev")->click();
        }
        backToDetail();
        EXPECT_EQ(offered, QStringList({"20", "21", "22"})) << "exit movements only";
    });
    // Movement 10, typed as an exit, tells nothing: the empty description is the only sign of a
    // wrong operation.
    EXPECT_TRUE(user.told.isEmpty()) << user.told.join(" / ").toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// The history code typed gives the stored key and its description; emptied, both are emptied.
TEST_P(TraceabilityStockTest, TheAdvanceHistoryIsStoredByItsKey) {
    inDetail("B_Novo", 0, [&](Detail&) {
        // Company 4 gives the new record the key under which it is read back below, with stored
        // and with B_Altera.
        field("CODIGO_EMPRESA").setValue(4);
        // Without this the save would be refused: the default rate of a new record differs from
        // the total of its composition, which rule 40 in validation_test.cpp compares.
        field("FUNRURAL_PESSOA_FISICA").setValue(0);
        showPage("TabSheet3");
        EXPECT_TRUE(control<QWidget>("panelHistorico")->isVisible());
        leaveWith("DBEdit35", "");
        leaveWith("DBEdit35", "102");
        // The user types the code, 102, but the record keeps the key, 2. Both the field and the
        // stored row are checked for the key.
        EXPECT_EQ(field("ID_HISTORICO").asFloat(), 2);
        EXPECT_EQ(field("DESCRICAO_HISTORICO").asString(), "Frete sobre compra de gado");
        control<QAbstractButton>("B_Grava")->click();
    });
    EXPECT_EQ(stored("ID_HISTORICO", 4).toDouble(), 2);
    list->MainTable.close();
    list->MainTable.open();
    inDetail("B_Novo", 0, [&](Detail&) {
        showPage("TabSheet3");
        leaveWith("DBEdit35", "101");
        leaveWith("DBEdit35", "");
        EXPECT_TRUE(field("ID_HISTORICO").isNull());
        EXPECT_TRUE(field("DESCRICAO_HISTORICO").isNull());
    });
    // The statement has no WHERE, so it sets valor_n to 0 in all rows of the table. The panel is
    // then hidden, yet the edit behind it must still turn the stored key 2 back into the code 102.
    connection->execute("UPDATE zavro_fis.parametro_contabil SET valor_n = 0");
    inDetail("B_Altera", 4, [&](Detail&) {
        showPage("TabSheet3");
        EXPECT_FALSE(control<QWidget>("panelHistorico")->isVisible());
        EXPECT_EQ(control<QLineEdit>("DBEdit35")->text(), "102") << "read back through its key";
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// A state's GTA flag is written when its row is left, also in change mode;
// leaving the form without saving and "&Grava" both write a pending one.
TEST_P(TraceabilityStockTest, TheGtaFlagOfAStateIsWrittenAtOnce) {
    // Asks the database and not the grid, so a tick still pending in the dataset is not counted.
    // GO is in the results without being ticked by this test.
    const auto flags = [this] {
        QStringList ticked;
        for (const auto& row : test::allRows(*connection,
                                             "SELECT uf FROM zavro_mat.estado WHERE imprime_gta_nota = 1 "
                                             "ORDER BY uf"))
            ticked << row[0].toString();
        return ticked;
    };
    inDetail("B_Altera", 1, [&](Detail& detail) {
        showPage("TabSheet4");
        EXPECT_FALSE(editable("DBEDTlDescricaoNPR")) << "the tab is locked";
        auto* view = control<ui::CxGrid>("cxGridImprimeGTA")->view();
        db::Query& states = detail.entryNote().Q_Imprime_GTA();
        ASSERT_TRUE(states.locate("UF", "MT"));
        view->setFocus();
        // locate moved the dataset to the state, so recNo() is its row in the grid; column 2 holds
        // the tick box. Setting the check state only makes the flag pending, and the Down key then
        // leaves the row and writes it.
        view->model()->setData(view->model()->index(states.recNo(), 2), Qt::Checked, Qt::CheckStateRole);
        key(Qt::Key_Down);
        EXPECT_EQ(flags(), QStringList({"GO", "MT"}));
        ASSERT_TRUE(states.locate("UF", "SP"));
        // SP is ticked without leaving its row, so the flag is still pending when B_Sair closes
        // the form.
        view->model()->setData(view->model()->index(states.recNo(), 2), Qt::Checked, Qt::CheckStateRole);
        control<QAbstractButton>("B_Sair")->click();
    });
    EXPECT_EQ(flags(), QStringList({"GO", "MT", "SP"})) << "closing wrote the pending flag, the record unsaved";
    inDetail("B_Altera", 1, [&](Detail& detail) {
        db::Query& states = detail.entryNote().Q_Imprime_GTA();
        ASSERT_TRUE(states.locate("UF", "RS"));
        auto* view = control<ui::CxGrid>("cxGridImprimeGTA")->view();
        // As with SP, the row is not left: B_Grava itself has to write the flag of RS before the
        // form closes.
        view->model()->setData(view->model()->index(states.recNo(), 2), Qt::Checked, Qt::CheckStateRole);
        control<QAbstractButton>("B_Grava")->click();
        EXPECT_FALSE(detail.isVisible()) << user.told.join(" / ").toStdString();
    });
    EXPECT_EQ(flags(), QStringList({"GO", "MT", "RS", "SP"})) << "the save wrote the pending flag";
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Saving with the automated classification off empties the API, not the standard quality.
TEST_P(TraceabilityStockTest, SavingWithoutTheAutomatedClassificationKeepsTheStandardQuality) {
    update(
        "UPDATE zavro_pec.parametros SET utiliza_class_auto_carcaca = 1, id_api_class_auto_carcaca = 1, "
        "id_qualidade_carcaca_ia = 2 WHERE codigo_empresa = 1");
    // Nothing is edited in the form, so the emptied API is the work of the save alone.
    inDetail("B_Altera", 1, [&](Detail&) { control<QAbstractButton>("B_Grava")->click(); });
    EXPECT_TRUE(user.told.isEmpty()) << user.told.join(" / ").toStdString();
    EXPECT_TRUE(stored("ID_API_CLASS_AUTO_CARCACA", 1).isNull());
    EXPECT_EQ(stored("ID_QUALIDADE_CARCACA_IA", 1).toDouble(), 2);
}

// The label printing form is fixed on a stored record that holds one of rule
// 21's values, and can be chosen on one that holds none (the demo's company 3).
TEST_P(TraceabilityStockTest, TheLabelPrintingFormCanBeChosenWhereTheSaveWouldRefuseIt) {
    // Company 1 holds a form the save accepts, such as "Única", and the choice is fixed. Company 3
    // holds none, so a locked control would leave a record that the save keeps refusing.
    for (const auto& [company, usable] : {std::pair{1, false}, std::pair{3, true}}) {
        SCOPED_TRACE(company);
        inDetail("B_Altera", company, [&](Detail&) {
            showPage("TabSheet18");
            EXPECT_EQ(enabled("cmbFormaImpressaoEtiqueta"), usable);
        });
    }
    inDetail("B_Novo", 0, [&](Detail&) {
        showPage("TabSheet18");
        EXPECT_TRUE(enabled("cmbFormaImpressaoEtiqueta"));
        EXPECT_EQ(field("DESCRICAO_FORMA_IMPRESSAO_ETQ").asString(), "Única") << "a new record's default";
    });
}

// TEST_P only defines the tests; they run through an instantiation like this one, once for each
// backend it supplies.
ZAVRO_ON_EVERY_SUITE_BACKEND(TraceabilityStockTest);

}  // namespace
