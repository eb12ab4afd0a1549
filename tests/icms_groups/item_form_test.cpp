/*
 * Drives the edit form of a single tax item and checks which pages and controls it offers, what it
 * writes into the fields and what it tells the user. Each test opens the form through `inItem`,
 * with an item's key or with 0 for a new item, and works on the controls in a callback while the
 * form is open. Settings and rows that a test needs are changed on the connection before that.
 * Codes are checked when their edit is left, so most steps type, press Tab and let the events run
 * before they look at messages, focus or enabled controls.
 */
#include "icms_fixture.h"

#include <icms_groups/item_form.h>
#include <session/change_history.h>
#include <session/history_window.h>
#include "ui_item_form.h"
#include <ui/control_colours.h>
#include <ui/page_tabs.h>

#include <QAction>
#include <QComboBox>
#include <QRadioButton>

using namespace zavro;

namespace {

class ItemFormTest : public test::IcmsGroupsTest {
protected:
    // Tells whether the page is offered, not whether it is the one in front: in the first test
    // three pages count as shown while only `TabGeral` is current.
    static bool pageShown(Item& form, QWidget* page) {
        return ui::isPageVisible(form.controls().PageControl1, page);
    }
};

TEST_P(ItemFormTest, AStoredItemOpensWithItsDescriptionsAndPages) {
    inItem(4, [&](Item& form) {
        Ui::ItemFormFrame& ui = form.controls();
        // The blank at the end belongs to the title, and the comparison is exact.
        EXPECT_EQ(form.windowTitle(), "Item Grupo Icms ");
        EXPECT_EQ(ui.DBEdit4->text(), "DE");
        EXPECT_EQ(ui.DBText2->text(), "Dentro do Estado");
        EXPECT_FALSE(ui.DBText3->text().isEmpty());
        EXPECT_FALSE(ui.DBText4->text().isEmpty());
        EXPECT_EQ(ui.Label7->text(), "Situação Tributária");
        EXPECT_TRUE(pageShown(form, ui.TabGeral));
        EXPECT_TRUE(pageShown(form, ui.TabImpostoAgregado));
        EXPECT_TRUE(pageShown(form, ui.TabProdutoPauta)) << "the session's company is a meat packer";
        EXPECT_FALSE(pageShown(form, ui.tbsDIFAL)) << "inside the state";
        EXPECT_FALSE(pageShown(form, ui.TabSheet2));
        EXPECT_FALSE(pageShown(form, ui.TBS_Fundersul));
        EXPECT_FALSE(pageShown(form, ui.TabSheet1));
        EXPECT_EQ(ui.PageControl1->currentWidget(), ui.TabGeral);
        for (QWidget* flag : {ui.AdrockDBCheckBox1, ui.AdrockDBCheckBox2, ui.AdrockDBCheckBox3, ui.AdrockDBCheckBox4})
            EXPECT_FALSE(flag->isEnabled()) << flag->objectName().toStdString() << ": set only on a new item";
        EXPECT_TRUE(test::grabToPng(&form, test::picture("F_Grupo_Icms_Item")));
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Showing an item applies its rules, which write only what differs: an item
// opened and closed untouched asks nothing. A new item starts from its
// defaults, which are no change of the user's: untouched, it asks nothing too.
TEST_P(ItemFormTest, AnItemOpenedAndClosedUntouchedAsksNothing) {
    const auto keys = test::allRows(*connection, "SELECT sequencial_item_grupo_icms FROM zavro_ven.item_grupo_icms "
                                                 "WHERE sequencial_grupo_icms = 3 AND sequencial_item_grupo_icms > 2");
    // Without items the loop below would pass without having checked anything.
    ASSERT_FALSE(keys.empty());
    for (const db::Row& row : keys) {
        const int key = static_cast<int>(row[0].toDouble());
        user.told.clear();
        inItem(key, [](Item&) {});
        EXPECT_TRUE(user.told.isEmpty()) << key << ": " << user.told.join('\n').toStdString();
    }
    user.told.clear();
    inItem(0, [](Item&) {});
    EXPECT_TRUE(user.told.isEmpty()) << "a new item's defaults: " << user.told.join('\n').toStdString();
    // The counterpart of the silence above: with one typed change, both a stored item and a new
    // one must ask. This shows that the earlier closings were quiet because nothing had changed.
    for (const int key : {4, 0}) {
        user.told.clear();
        inItem(key, [](Item& form) {
            typeInto(form.controls().DBEdit11, "5");
            QTest::keyClick(form.controls().DBEdit11, Qt::Key_Tab);
        });
        EXPECT_EQ(user.told, QStringList{"Dados alterados. Deseja gravar o registro?"})
            << key << ": a typed change is asked about";
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// A value typed and not yet left is taken before closing decides whether to ask,
// whether the user closes with Escape or with "Sair".
TEST_P(ItemFormTest, ClosingWithAValueStillBeingTypedAsks) {
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape" : "Sair");
        user.told.clear();
        inItem(4, [&](Item& form) {
            // There is no Tab here, unlike in the test before: the "5" is still only in the edit
            // when the form is asked to close, and must count as a change all the same.
            typeInto(form.controls().DBEdit11, "5");
            user.answer = ui::DialogButton::Cancel;
            if (escape)
                QTest::keyClick(form.controls().DBEdit11, Qt::Key_Escape);
            else
                click(&form, "B_Sair");
            EXPECT_TRUE(form.isVisible()) << "Cancelar keeps the form";
            EXPECT_EQ(form.controls().DBEdit11->text(), "5");
        });
        // The question comes twice: for the close tried in the callback, which Cancel stops, and
        // again when the form, still changed, is closed after the callback.
        EXPECT_EQ(user.told, (QStringList{"Dados alterados. Deseja gravar o registro?",
                                          "Dados alterados. Deseja gravar o registro?"}));
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// A save of an item another user changed since it was read is refused; the
// item opened again shows what is stored and saves.
TEST_P(ItemFormTest, AStaleSaveRefusedThenReopenedShowsWhatIsStored) {
    // A second connection to the same database plays the other user. Reading through it later
    // shows what was committed and not what the form holds.
    const auto otherUser = suite::openSuiteConnection(scratch.url());
    const auto storedOf = [&](const char* column) {
        // A column name cannot be bound as a parameter, so it is put into the text. The callers
        // pass fixed names only.
        return test::allRows(*otherUser, QStringLiteral("SELECT %1 FROM zavro_ven.item_grupo_icms "
                                                        "WHERE sequencial_item_grupo_icms = 4")
                                             .arg(QString::fromLatin1(column)))
            .front()[0];
    };
    inItem(4, [&](Item& form) {
        // The order makes the conflict: the form has read the row, the other user then stores 7,
        // and only after that is 5 typed into the same column and saved.
        otherUser->execute("UPDATE zavro_ven.item_grupo_icms SET desconto_suframa = 7 WHERE sequencial_item_grupo_icms = 4");
        typeInto(form.controls().DBEdit11, "5");
        click(&form, "B_Grava");
        EXPECT_TRUE(form.isVisible()) << "refused";
    });
    // The next line reads the first error, so the test has to stop here if there is none.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("DESCONTO_SUFRAMA")) << errors[0].toStdString();
    EXPECT_EQ(storedOf("desconto_suframa").toDouble(), 7);
    inItem(4, [&](Item& form) {
        EXPECT_EQ(field(form, "DESCONTO_SUFRAMA").asFloat(), 7) << "opened again, it shows what is stored";
        typeInto(form.controls().DBEdit11, "5");
        click(&form, "B_Grava");
        EXPECT_FALSE(form.isVisible());
    });
    // Still the one error of the refused save: the second save added none, and its 5 has replaced
    // the other user's 7.
    EXPECT_EQ(errors.size(), 1) << errors.join('\n').toStdString();
    EXPECT_EQ(storedOf("desconto_suframa").toDouble(), 5);
}

// Choosing a page puts the focus where its work starts: the benefit grid, the price list's first control.
TEST_P(ItemFormTest, ChoosingAPageFocusesWhereItsWorkStarts) {
    inItem(4, [&](Item& form) {
        Ui::ItemFormFrame& ui = form.controls();
        ui.PageControl1->setCurrentWidget(ui.TabS_BeneficioFiscal);
        QCoreApplication::processEvents();
        // The grid passes the focus to its inner view, so that is the widget to compare with, not
        // the grid itself.
        EXPECT_EQ(QApplication::focusWidget(), ui.Grid_BeneficioFiscal->view());
        ui.PageControl1->setCurrentWidget(ui.TabProdutoPauta);
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), ui.CkB_NaoUtilizaPautaICMS);
    });
}

// The DIEF page follows the nature of operation: an unknown or empty nature hides the previous one's page.
TEST_P(ItemFormTest, TheDiefPageFollowsTheNature) {
    inItem(4, [&](Item& form) {
        Ui::ItemFormFrame& ui = form.controls();
        // The order is chosen so that each hiding follows a showing: "9,999" and the empty nature
        // must take away the page that "5,401" brought, and the second "5,401" must bring it back.
        for (const auto& [nature, shown] :
             {std::pair{"5,401", true}, std::pair{"9,999", false}, std::pair{"5,401", true}, std::pair{"", false}}) {
            SCOPED_TRACE(nature);
            user.told.clear();
            typeInto(ui.DBEdit2, QString::fromLatin1(nature));
            // An empty text has no keys to type, so Delete empties the edit in that case.
            if (!*nature)
                QTest::keyClick(ui.DBEdit2, Qt::Key_Delete);
            QTest::keyClick(ui.DBEdit2, Qt::Key_Tab);
            QCoreApplication::processEvents();
            EXPECT_EQ(pageShown(form, ui.tabDief), shown);
        }
    });
}

TEST_P(ItemFormTest, ANewItemStartsFromTheDefaultsWithItsFlagsOpen) {
    inItem(0, [&](Item& form) {
        Ui::ItemFormFrame& ui = form.controls();
        EXPECT_EQ(form.MainTable->state(), db::Query::State::Insert);
        EXPECT_EQ(field(form, "MOTREDADREM").asInteger(), 9);
        // A new item has no rate yet, which is NULL and not 0. A 0 is what a situation such as 040
        // writes.
        EXPECT_TRUE(field(form, "ALIQUOTA").isNull());
        // The same four flags are disabled on a stored item, as the first test checks.
        for (QWidget* flag : {ui.AdrockDBCheckBox1, ui.AdrockDBCheckBox2, ui.AdrockDBCheckBox3, ui.AdrockDBCheckBox4})
            EXPECT_TRUE(flag->isEnabled()) << flag->objectName().toStdString();
        EXPECT_TRUE(pageShown(form, ui.tbsDIFAL)) << "no destination yet";
    });
}

TEST_P(ItemFormTest, TheCountryDecidesTheLayout) {
    connection->execute("UPDATE zavro.config_zavro SET codigo_pais_empresa = 5860");
    connection->execute("UPDATE zavro_fis.empresa SET id_pais = 2 WHERE codigo_empresa = 1");
    inItem(4, [&](Item& form) {
        Ui::ItemFormFrame& ui = form.controls();
        // The same label reads "Situação Tributária" in the first test, for the same item under
        // the unchanged settings.
        EXPECT_EQ(ui.Label7->text(), "Rubro");
        EXPECT_FALSE(ui.PnlDesconto->isVisible());
        EXPECT_FALSE(ui.PageControl1->isVisible());
        EXPECT_TRUE(ui.DBEditInciso->isVisible());
        EXPECT_TRUE(ui.DBEditInciso->isEnabled());
        EXPECT_FALSE(pageShown(form, ui.TabGeral));
    });
}

// Single-phase situations: the rate is an ad rem value per litre.
TEST_P(ItemFormTest, SingleSituationsShowTheAdRemControls) {
    // The three items share the labels and the disabled `DBEdit5` and differ in the rest: item 10
    // has only the search button, item 11 also an enabled destination rate, item 13 neither.
    const struct {
        int item;
        bool destinationEnabled;
        bool searchShown;
    } cases[] = {{10, false, true}, {11, true, true}, {13, false, false}};
    connection->execute("UPDATE zavro_ven.item_grupo_icms SET sequencial_grupo_icms = 3 WHERE sequencial_item_grupo_icms "
                        "IN (10, 11, 13)");
    for (const auto& c : cases) {
        inItem(c.item, [&](Item& form) {
            Ui::ItemFormFrame& ui = form.controls();
            EXPECT_EQ(ui.Label5->text(), "Valor ad rem ICMS") << c.item;
            EXPECT_EQ(ui.Label8->text(), "Por Litro") << c.item;
            EXPECT_FALSE(ui.DBEdit5->isEnabled()) << c.item;
            EXPECT_EQ(ui.Edt_AliquotaDestino->isEnabled(), c.destinationEnabled) << c.item;
            EXPECT_EQ(ui.SpB_TributacaoMonofasica->isVisible(), c.searchShown) << c.item;
        });
    }
}

// Opening an item keeps what the user stored: the final consumer's own
// reduction, and an account of another company than the session's.
TEST_P(ItemFormTest, OpeningAnItemKeepsItsStoredValues) {
    connection->execute("UPDATE zavro.config_zavro SET plano_contas_unificado = 1");
    connection->execute("UPDATE zavro_ven.item_grupo_icms SET reducao_consumidor_final = 10, "
                        "conta_contabil_retencao = 4 WHERE sequencial_item_grupo_icms = 1");
    inItem(1, [&](Item& form) {
        // Read from the form's fields and not from the table, since nothing is saved here: a rule
        // that replaced the 10 or the account on showing the item would be seen only in the
        // fields.
        EXPECT_EQ(field(form, "REDUCAO_CONSUMIDOR_FINAL").asFloat(), 10);
        EXPECT_EQ(field(form, "CONTA_CONTABIL_RETENCAO").asInteger(), 4);
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_P(ItemFormTest, TheFundersulCodesAreDescribedAndCheckedOnLeaving) {
    connection->execute("UPDATE zavro.config_zavro SET utiliza_fundersul = 1");
    // Company 1 and supplier 2 exist and get their descriptions; the species 99 does not exist. It
    // stands for a code that was stored once and names nothing now.
    connection->execute("UPDATE zavro_ven.item_grupo_icms SET gerar_titulo_pagar_fundersul = 1, empresa_local_fundersul = 1, "
                        "especie_fundersul = 99, fornecedor_fundersul = 2 WHERE sequencial_item_grupo_icms = 4");
    inItem(4, [&](Item& form) {
        Ui::ItemFormFrame& ui = form.controls();
        EXPECT_TRUE(pageShown(form, ui.TBS_Fundersul));
        EXPECT_TRUE(user.told.isEmpty()) << "a stale code is not told at show";
        EXPECT_EQ(ui.LBL_DescEmpresa->text(), "Frigorífico Boa Vista Ltda");
        EXPECT_EQ(ui.LBL_DescFornecedor->text(), "Cooperativa dos Pecuaristas de Goiás");
        EXPECT_TRUE(ui.LBL_DescEspecie->text().isEmpty());

        ui.PageControl1->setCurrentWidget(ui.TBS_Fundersul);
        // The flag is stored as 1, so two clicks turn it off and on again. The item ends with the
        // same flag, but the switch's rule has run in both directions before the edits are used.
        ui.DBCHK_GeraTituloPagar->click();
        ui.DBCHK_GeraTituloPagar->click();
        // A disabled edit takes neither focus nor keys, so the cases below would have nothing to
        // check.
        ASSERT_TRUE(ui.DBE_Especie->isEnabled());
        const struct {
            ui::DBEdit* edit;
            const char* typed;
            const char* told;
        } cases[] = {
            {ui.DBE_Especie, "99", "Espécie não encontrada, por favor, verifique!"},
            {ui.DBE_Fornecedor, "999", "Fornecedor não encontrado. por favor, verifique!"},
            {ui.DBE_Aliquota, "-1", "A Porcentagem da Aliquota não pode ser negativa. Verifique!"},
            // Typed by hand, as the searches offer them: another company's account, an inactive cost object.
            {ui.DBE_ContaContabil, "1130401", "Conta Contábil não encontrada, por favor, verifique"},
            {ui.DBE_ContaContabil, "1140299", "Conta Contábil não encontrada, por favor, verifique"},
            {ui.DBE_ObjetoCusto, "390", "Objeto Custo não encontrado, por favor, verifique!"},
        };
        for (const auto& c : cases) {
            // Cleared before the typing, which takes the focus out of the edit refused in the case
            // before. The exact comparison below would therefore also catch a second message from
            // that edit.
            user.told.clear();
            typeInto(c.edit, c.typed);
            QTest::keyClick(c.edit, Qt::Key_Tab);
            QCoreApplication::processEvents();
            EXPECT_EQ(user.told, QStringList{QString::fromUtf8(c.told)}) << c.typed;
            EXPECT_EQ(QApplication::focusWidget(), c.edit) << "the focus stays";
        }
        // A company code that names no company empties the stale description.
        user.told.clear();
        typeInto(ui.DBE_EmpresaLocal, "99");
        QTest::keyClick(ui.DBE_EmpresaLocal, Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_EQ(user.told, QStringList{"Empresa não encontrada. Verifique!"});
        // The label held the stored company's name until now, so being empty shows that the failed
        // lookup cleared it.
        EXPECT_TRUE(ui.LBL_DescEmpresa->text().isEmpty());
    });
}

TEST_P(ItemFormTest, ChoosingARadioEntryStoresItAndAppliesItsRule) {
    // Item 6 is used because its destination lies outside the state. Item 4 has its destination
    // inside, and its DIFAL page is hidden.
    inItem(6, [&](Item& form) {
        Ui::ItemFormFrame& ui = form.controls();
        ASSERT_TRUE(pageShown(form, ui.tbsDIFAL)) << "outside the state";
        ui.PageControl1->setCurrentWidget(ui.tbsDIFAL);
        // The second button of the group stands for "P". With it the rate has to be NULL and its
        // edit hidden, so the rule is checked on the field as well as on the control.
        ui.rdgAliqFundoPobreza->findChildren<QRadioButton*>().at(1)->click();
        EXPECT_EQ(field(form, "TIPO_FUNDO_POBREZA_DIFAL").asString(), "P");
        EXPECT_TRUE(field(form, "ALIQUOTA_FUNDO_POBREZA_DIFAL").isNull());
        EXPECT_FALSE(ui.edtAliquotaFundoPobreza->isVisibleTo(&form));

        EXPECT_FALSE(ui.DBEdit_CODIGO_DAE->isEnabled()) << "GNRE";
        // The DIFAL page is still in front here. `click()` needs a button that is enabled, not one
        // that can be seen, so the document type can be switched from there. "D" is also what
        // opens the edit for the DAE code.
        ui.cxDBRG_TipoDocumentoIcmsstAntec->findChildren<QRadioButton*>().at(1)->click();
        EXPECT_EQ(field(form, "TIPO_DOCUMENTO_ICMSST_ANTEC").asString(), "D");
        EXPECT_TRUE(ui.DBEdit_CODIGO_DAE->isEnabled());
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Leaving the tax situation applies the situation's rules, or refuses a code
// that does not exist and keeps the user in the edit.
TEST_P(ItemFormTest, LeavingTheTaxSituationAppliesItsRules) {
    const struct {
        const char* typed;
        const char* told;
        bool rateEnabled;
        bool substitutionEnabled;
    } cases[] = {
        {"999", "Situação Tributária do ICMS informada não encontrada!", true, false},
        {"040", nullptr, false, false},
        {"060", nullptr, true, true},
        {"010", nullptr, true, true},
    };
    for (const auto& c : cases) {
        user.told.clear();
        // The form is opened anew for each code, so the rules of one situation do not start from
        // the controls another one left.
        inItem(4, [&](Item& form) {
            Ui::ItemFormFrame& ui = form.controls();
            typeInto(ui.DBEdit3, c.typed);
            QTest::keyClick(ui.DBEdit3, Qt::Key_Tab);
            QCoreApplication::processEvents();
            if (c.told) {
                // Compared inside the callback, before the closing of the form could add a
                // question of its own.
                EXPECT_EQ(user.told, QStringList{QString::fromUtf8(c.told)});
                EXPECT_EQ(QApplication::focusWidget(), ui.DBEdit3);
                // Leaves the callback only. The loop goes on with the next code, and the checks
                // below are for accepted codes.
                return;
            }
            EXPECT_FALSE(ui.DBText4->text().isEmpty()) << c.typed;
            EXPECT_EQ(ui.DBEdit5->isEnabled(), c.rateEnabled) << c.typed;
            // A disabled rate must also be 0: with 040 the item's former rate may not stay behind
            // in the field where the user can no longer change it.
            if (!c.rateEnabled) {
                EXPECT_EQ(field(form, "ALIQUOTA").asFloat(), 0) << c.typed;
            }
            EXPECT_EQ(ui.GroupBox1->isEnabled(), c.substitutionEnabled) << c.typed;
            // Expected from the code itself: of the three accepted situations only 060 opens this
            // switch, although 010 enables the substitution group too.
            EXPECT_EQ(ui.cxCalculaICMSRetido->isEnabled(), QLatin1String(c.typed) == QLatin1String("060")) << c.typed;
        });
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// A search button that takes the focus into its edit leaves the edit the user
// was in: that edit's exit runs first, and its refusal stops the search.
TEST_P(ItemFormTest, ASearchButtonLeavesTheEditBeingTypedIn) {
    inItem(4, [&](Item& form) {
        Ui::ItemFormFrame& ui = form.controls();
        typeInto(ui.DBEdit3, "999");
        // `click()` does not move the focus by itself, so "999" can be refused only because the
        // button's own action takes the focus out of that edit.
        ui.b_destino->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(user.told, QStringList{"Situação Tributária do ICMS informada não encontrada!"});
        EXPECT_EQ(QApplication::focusWidget(), ui.DBEdit3);
    });
    EXPECT_TRUE(errors.isEmpty()) << "no search was opened: " << errors.join('\n').toStdString();
}

// A check that fails on save keeps the item in edit on the form, on the page
// and in the edit it names.
TEST_P(ItemFormTest, AFailedCheckKeepsTheItemInEditWhereItIsFixed) {
    connection->execute("UPDATE zavro.config_zavro SET utiliza_icms_st_antecipado = 1");
    inItem(4, [&](Item& form) {
        Ui::ItemFormFrame& ui = form.controls();
        ui.PageControl1->setCurrentWidget(ui.TabSheet2);
        ui.cxDBRG_TipoDocumentoIcmsstAntec->findChildren<QRadioButton*>().at(1)->click();
        // Another page is brought to the front before the save, so the checks on page and focus
        // below can hold only if the failed save goes back to the page of the missing code.
        ui.PageControl1->setCurrentWidget(ui.TabGeral);
        click(&form, "B_Grava");
        QCoreApplication::processEvents();
        // The blank after the exclamation mark is part of the message.
        EXPECT_EQ(user.told, QStringList{"Para o Tipo Documento DAE o Código do DAE deve ser Informado! "});
        EXPECT_TRUE(form.isVisible());
        // The item is still in edit, so the user can type the missing code and save again without
        // losing the other changes.
        EXPECT_EQ(form.MainTable->state(), db::Query::State::Edit);
        EXPECT_EQ(ui.PageControl1->currentWidget(), ui.TabSheet2);
        EXPECT_EQ(QApplication::focusWidget(), ui.DBEdit_CODIGO_DAE);
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// The Simples Nacional retention follows its exception switch alone: with a
// situation without substitution ("000") it is typed and saved.
TEST_P(ItemFormTest, TheSimplesNacionalRetentionFollowsItsSwitchAlone) {
    inItem(4, [&](Item& form) {
        Ui::ItemFormFrame& ui = form.controls();
        ui.PageControl1->setCurrentWidget(ui.tabSimplesNacional);
        ui.ckbPossuiExcecaoSimplesNacional->click();
        typeInto(ui.edtCSTSimplesNacional, "000");
        QTest::keyClick(ui.edtCSTSimplesNacional, Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_FALSE(ui.pSubstituicaoTributaria->isEnabled()) << "no substitution for 000";
        EXPECT_TRUE(ui.edtRetencaoSimplesNacional->isEnabled());
        // Checked besides `isEnabled()`, because a Qt edit can be enabled and still refuse typing.
        // The exception switch works through this property on the edits of the page.
        EXPECT_FALSE(ui.edtRetencaoSimplesNacional->isReadOnly());
        typeInto(ui.edtAliquotaSimplesNacional, "12");
        QTest::keyClick(ui.edtAliquotaSimplesNacional, Qt::Key_Tab);
        typeInto(ui.edtRetencaoSimplesNacional, "2");
        QTest::keyClick(ui.edtRetencaoSimplesNacional, Qt::Key_Tab);
        QCoreApplication::processEvents();
        field(form, "OBSERVACAO_SIMPLES_NACIONAL").setValue("Retenção do Simples");
        click(&form, "B_Grava");
        EXPECT_FALSE(form.isVisible()) << user.told.join('\n').toStdString();
    });
    // Read from the table after the form has closed, so the 2 typed must really have been saved.
    const auto stored = test::allRows(*connection, "SELECT retencao_simples_nacional FROM zavro_ven.item_grupo_icms "
                                                   "WHERE sequencial_item_grupo_icms = 4");
    EXPECT_EQ(stored.front()[0].toDouble(), 2);
}

TEST_P(ItemFormTest, TheSimplesNacionalExceptionOpensItsPage) {
    inItem(4, [&](Item& form) {
        Ui::ItemFormFrame& ui = form.controls();
        ui.PageControl1->setCurrentWidget(ui.tabSimplesNacional);
        // The state before the switch is checked first: the rate is read-only and the search
        // button disabled, so the opposite result after the click comes from the switch.
        EXPECT_TRUE(ui.edtAliquotaSimplesNacional->isReadOnly());
        EXPECT_FALSE(ui.btnCSTSimplesNacional->isEnabled());
        ui.ckbPossuiExcecaoSimplesNacional->click();
        EXPECT_FALSE(ui.edtAliquotaSimplesNacional->isReadOnly());
        EXPECT_TRUE(ui.btnCSTSimplesNacional->isEnabled());
        // The contrast to "000" in the test before: 010 has substitution, so leaving the edit
        // fills in the description and opens the substitution panel. The retained ICMS switch
        // stays disabled, as its counterpart does for 010 outside this page.
        typeInto(ui.edtCSTSimplesNacional, "010");
        QTest::keyClick(ui.edtCSTSimplesNacional, Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_EQ(field(form, "DESCRICAO_CST_SIMPLES_NACIONAL").asString(),
                  "Tributada e com cobrança do ICMS por substituição tributária");
        EXPECT_TRUE(ui.pSubstituicaoTributaria->isEnabled());
        EXPECT_FALSE(ui.edtMargemSimples->isReadOnly());
        EXPECT_FALSE(ui.cxICMSRetidoSimples->isEnabled());
        EXPECT_TRUE(user.told.isEmpty()) << user.told.join('\n').toStdString();
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_P(ItemFormTest, ItsMenuOpensTheHistoryOfTheItemShown) {
    // Two items get a history entry each. The window opened from item 4 must show one row, so a
    // missing filter on the key would be noticed.
    for (const int item : {4, 5})
        session::writeHistory(*connection, {{.item = item, .table = QStringLiteral("ZAVRO_VEN.ITEM_GRUPO_ICMS"),
                                             .key = QStringLiteral("SEQUENCIAL_ITEM_GRUPO_ICMS=%1").arg(item),
                                             .column = QStringLiteral("ALIQUOTA"), .after = item}});
    inItem(4, [&](Item& form) {
        // Registered before the menu action is triggered, since the history window is modal and
        // `trigger()` returns only after the callback has rejected it.
        const auto pending = test::onNextModal([](QWidget* shown) {
            auto& window = *static_cast<session::TF_HistoricoAlteracoes*>(shown);
            // `isHidden()` is true only for a widget hidden in its own right, so this does not
            // depend on whether the window around it is already on the screen.
            EXPECT_TRUE(window.cmbEmpresa->isHidden()) << "an item's history belongs to no company";
            db::Query& rows = window.Q_Historico;
            ASSERT_FALSE(rows.isEmpty());
            EXPECT_EQ(rows.recordCount(), 1);
            EXPECT_EQ(rows.fieldByName("CHAVE").asString(), "SEQUENCIAL_ITEM_GRUPO_ICMS=4");
            static_cast<QDialog*>(shown)->reject();
        }, 5000, &form);
        form.findChild<QAction*>("HistoricoAlteracoes1")->trigger();
    });
}

// Runs the tests above once per backend; without an instantiation a TEST_P suite runs none.
ZAVRO_ON_EVERY_SUITE_BACKEND(ItemFormTest);

}  // namespace
