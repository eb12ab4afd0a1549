#include "icms_fixture.h"

#include <icms_groups/benefit_form.h>
#include <icms_groups/benefit_remarks.h>
#include "ui_item_form.h"

#include <ui/data_controls.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>

using namespace zavro;

namespace {

// The form of one tax benefit of an item, opened from the item form's benefit page.
class BenefitFormTest : public test::IcmsGroupsTest {
protected:
    using BenefitForm = icms_groups::TF_Grupo_Icms_Item_BeneficioFiscal;

    // Changes the item's benefit of that state in the benefit form; closed unsaved afterwards.
    static void inBenefit(Item& item, const char* state, const std::function<void(BenefitForm&)>& act) {
        ASSERT_TRUE(item.Qr_BeneficioFiscal.locate("UF", state));
        inSubForm<BenefitForm>(item, item.controls().Spb_AtualizaBeneficioFiscal, act);
    }
    static void leaveWith(ui::Edit* edit, const QString& text) {
        typeInto(static_cast<ui::DBEdit*>(edit), text);
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClick(edit, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    static db::Field& benefit(BenefitForm& form, const char* column) { return form.MainTable->fieldByName(column); }
    static bool shown(BenefitForm& form, const char* panel) { return !form.findChild<QWidget*>(panel)->isHidden(); }
    // Picks a benefit in the form's list as a person would.
    static void choose(BenefitForm& form, const QString& description) {
        QComboBox* list = form.DBLookupComboBox1;
        const int index = list->findText(description);
        ASSERT_GE(index, 0) << description.toStdString();
        list->setCurrentIndex(index);
        Q_EMIT list->activated(index);
        QCoreApplication::processEvents();
    }
    db::Row storedBenefit(int item, const char* uf, const char* columns) {
        const auto rows = test::allRows(*connection,
                                        QStringLiteral("SELECT %1 FROM zavro_ven.grupo_icms_beneficio_fiscal WHERE "
                                                       "sequencial_item_grupo_icms = :i AND uf = :uf")
                                            .arg(QLatin1String(columns)),
                                        {{"i", item}, {"uf", uf}});
        return rows.empty() ? db::Row() : rows.front();
    }
};

// A stored benefit keeps its code and company; its code decides the panels and the height.
TEST_P(BenefitFormTest, AStoredBenefitShowsThePanelsOfItsCodeWithCodeAndCompanyLocked) {
    const struct {
        const char* state;
        int height;
        bool presumedCredit;
    } cases[] = {{"GO", 638, true}, {"MT", 638, true}};
    inItem(4, [&](Item& item) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.state);
            inBenefit(item, c.state, [&](BenefitForm& form) {
                EXPECT_EQ(form.windowTitle(), "Detalhes Benefício Fiscal");
                EXPECT_EQ(form.height(), c.height);
                EXPECT_FALSE(form.DBLookupComboBox1->isEnabled());
                EXPECT_FALSE(form.Edit_CodigoEmpresa->isEnabled());
                EXPECT_FALSE(form.SpB_Empresa->isEnabled());
                for (const char* panel : {"Pnl_Empresa", "Pnl_Aliquota", "Pnl_Descreto", "Pnl_GeraTitulo"})
                    EXPECT_EQ(shown(form, panel), c.presumedCredit) << panel;
                EXPECT_NE(shown(form, "Pnl_PossuiResolucao"), c.presumedCredit);
                EXPECT_TRUE(shown(form, "Pnl_ApuracaoEFD"));
                EXPECT_EQ(form.DBLookupComboBox1->currentText(), "Crédito presumido de ICMS");
            });
        }
        // The "ID" benefit has no state: it is the list's other row.
        ASSERT_TRUE(item.Qr_BeneficioFiscal.locate("BENEFICIO_FISCAL", "ID"));
        inSubForm<BenefitForm>(item, item.controls().Spb_AtualizaBeneficioFiscal, [&](BenefitForm& form) {
            EXPECT_EQ(form.height(), 400);
            EXPECT_TRUE(shown(form, "Pnl_PossuiResolucao"));
            EXPECT_EQ(form.Pnl_PossuiResolucao->height(), 95);
            for (const char* panel : {"Pnl_Empresa", "Pnl_Aliquota", "Pnl_Descreto", "Pnl_GeraTitulo"})
                EXPECT_FALSE(shown(form, panel)) << panel;
            EXPECT_TRUE(form.CkB_PossuiResolucao->isChecked());
            EXPECT_FALSE(form.Edit_ReducaoBeneficioFiscal->isEnabled());
        });
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// A new presumed credit typed as a person would: each code fills its names,
// and the save stores the species and the account by their keys.
TEST_P(BenefitFormTest, ANewPresumedCreditIsFilledFromItsCodesAndStoredByItsKeys) {
    inItem(2, [&](Item& item) {
        EXPECT_FALSE(item.controls().Spb_AtualizaBeneficioFiscal->isEnabled());
        EXPECT_FALSE(item.controls().Spb_ExcluirBeneficioFiscal->isEnabled());
        inSubForm<BenefitForm>(item, item.controls().Spb_AdicionarBeneficioFiscal, [&](BenefitForm& form) {
            EXPECT_TRUE(form.DBLookupComboBox1->isEnabled());
            EXPECT_EQ(form.DBLookupComboBox1->currentText(), "Crédito presumido de ICMS");
            EXPECT_FALSE(form.DBEdit17->isEnabled());
            leaveWith(form.Edit_CodigoEmpresa, "4");
            EXPECT_EQ(benefit(form, "RAZAO_SOCIAL").asString(), "Pantanal Alimentos Ltda");
            EXPECT_EQ(benefit(form, "UF").asString(), "MS");
            EXPECT_EQ(form.DBMemo2->toPlainText(),
                      "BASE_ICMS * (ALIQUOTA_CREDITO_PRESUMIDO - ALIQUOTA_RETENCAO) / 100");
            leaveWith(form.DBEdit3, "5");
            leaveWith(form.DBEdit4, "Decreto 1/2026");
            form.DBCheckBox1->click();
            QCoreApplication::processEvents();
            EXPECT_TRUE(form.DBEdit17->isEnabled());
            EXPECT_TRUE(form.B_Objeto_Custo->isEnabled());
            leaveWith(form.DBEdit17, "2");
            leaveWith(form.DBEdit12, "1");
            EXPECT_EQ(benefit(form, "NOME_EMPRESA").asString(), "Frigorífico Boa Vista Ltda");
            leaveWith(form.DBEdit13, "np");
            EXPECT_EQ(benefit(form, "CODIGO_ESPECIE").asString(), "NP");
            EXPECT_EQ(benefit(form, "NOME_ESPECIE").asString(), "Nota Promissória Rural");
            leaveWith(form.DBEdit14, "2");
            EXPECT_EQ(benefit(form, "NOME_FORNECEDOR").asString(), "Cooperativa dos Pecuaristas de Goiás");
            leaveWith(form.DBEdit15, "1140201");
            EXPECT_EQ(benefit(form, "NOME_CONTA_CONTABIL").asString(), "ICMS Crédito Presumido a Recuperar");
            leaveWith(form.DBEdit16, "310");
            EXPECT_EQ(benefit(form, "NOME_OBJ_CUSTO").asString(), "Crédito Presumido de ICMS - Desossa");
            leaveWith(form.DBEdit1, "MS10000001");
            leaveWith(form.DBEdit5, "MS020001");
            leaveWith(form.DBEdit2, "1");
            EXPECT_EQ(form.DBText1->text(), "Crédito presumido na compra de gado");
            form.DBM_Observacao->setFocus();
            QTest::keyClicks(form.DBM_Observacao, "Credito presumido");
            click(&form, "B_Grava");
            EXPECT_FALSE(form.isVisible()) << user.told.join('\n').toStdString();
        });
        // The list is read again: the new benefit is in it.
        EXPECT_EQ(item.Qr_BeneficioFiscal.recordCount(), 1);
        EXPECT_TRUE(item.controls().Spb_AtualizaBeneficioFiscal->isEnabled());
    });
    const db::Row stored =
        storedBenefit(2, "MS",
                      "codigo_empresa, especie_retencao, conta_contabil_retencao, objeto_custo_retencao, "
                      "aliquota_retencao, observacao");
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(stored[0].toDouble(), 4);
    EXPECT_EQ(stored[1].toDouble(), 2);
    EXPECT_EQ(stored[2].toDouble(), 6);
    EXPECT_EQ(stored[3].toDouble(), 310);
    EXPECT_EQ(stored[4].toDouble(), 2);
    EXPECT_EQ(stored[5].toString(), "Credito presumido");
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Unknown codes are told, their names emptied and the focus kept; an emptied code empties its names.
TEST_P(BenefitFormTest, LeavingACodeFillsOrEmptiesItsNamesOrRefusesIt) {
    const struct {
        const char* edit;
        const char* typed;
        const char* told;
        const char* column;
        const char* name;
    } cases[] = {
        {"Edit_CodigoEmpresa", "99", "Empresa não cadastrada.", "RAZAO_SOCIAL", ""},
        {"DBEdit12", "99", "Empresa Local não cadastrada.", "NOME_EMPRESA", ""},
        {"DBEdit13", "XX", "Espécie não cadastrada.", "ESPECIE_RETENCAO", ""},
        {"DBEdit14", "99", "Fornecedor não cadastrado.", "NOME_FORNECEDOR", ""},
        {"DBEdit2", "99", "Histórico não cadastrado.", "HISTORICO_ICMS", ""},
        {"DBEdit15", "999", "Conta Desativada!!", "NOME_CONTA_CONTABIL", ""},
        {"DBEdit15", "1140202", "Conta não permitida para Financeiro!!", "NOME_CONTA_CONTABIL", ""},
        {"DBEdit16", "999", "Objeto de Custo não cadastrado!", "NOME_OBJ_CUSTO", ""},
        {"DBEdit16", "390", "Objeto de Custo não está Ativo!", "NOME_OBJ_CUSTO", ""},
        {"DBEdit2", "", nullptr, "HISTORICO_ICMS", ""},
        {"DBEdit13", "", nullptr, "NOME_ESPECIE", ""},
        {"DBEdit16", "300", nullptr, "NOME_OBJ_CUSTO", "Crédito Presumido de ICMS - Abate"},
    };
    inItem(4, [&](Item& item) {
        inBenefit(item, "GO", [&](BenefitForm& form) {
            for (const auto& c : cases) {
                SCOPED_TRACE(std::string(c.edit) + " " + c.typed);
                user.told.clear();
                auto* edit = form.findChild<ui::DBEdit*>(c.edit);
                // The company is locked on a stored benefit; the rule reads the field.
                if (!edit->isEnabled()) {
                    benefit(form, "CODIGO_EMPRESA").setValue(QString::fromUtf8(c.typed).toDouble());
                    EXPECT_THROW(form.rules().Edit_CodigoEmpresaExit(QString()), db::SilentAbort);
                } else {
                    leaveWith(edit, QString::fromUtf8(c.typed));
                }
                EXPECT_EQ(user.told, c.told ? QStringList{QString::fromUtf8(c.told)} : QStringList());
                EXPECT_EQ(benefit(form, c.column).asString(), QString::fromUtf8(c.name));
                if (c.told && edit->isEnabled()) {
                    EXPECT_EQ(QApplication::focusWidget(), edit);
                    // Emptied, the refused code is left without another word.
                    edit->selectAll();
                    QTest::keyClick(edit, Qt::Key_Delete);
                }
            }
        });
    });
}

// The presumed-credit rate a retention leaves, computed by the database, never below 0.
TEST_P(BenefitFormTest, LeavingTheRetentionRateProposesThePresumedCredit) {
    const struct {
        double rate;
        double reduction;
        const char* presumed;  // before leaving; empty: none
        const char* retention;
        double expected;
    } cases[] = {
        {18, 0, "", "3", 15}, {18, 0, "", "20", 0}, {18, 33.33, "0", "3", 9},  // 18 − round(5.9994, 2) − 3
        {18, 0, "7", "3", 7},                                                  // a rate already given stays
        {0, 0, "", "3", 0},                                                    // no item rate, nothing proposed
    };
    inItem(4, [&](Item& item) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.reduction);
            item.MainTable->fieldByName("ALIQUOTA").setValue(c.rate);
            item.MainTable->fieldByName("REDUCAO").setValue(c.reduction);
            inBenefit(item, "GO", [&](BenefitForm& form) {
                if (*c.presumed)
                    benefit(form, "ALIQUOTA_CREDITO_PRESUMIDO").setValue(QString::fromUtf8(c.presumed).toDouble());
                else
                    benefit(form, "ALIQUOTA_CREDITO_PRESUMIDO").setValue(db::Value());
                leaveWith(form.DBEdit17, QString::fromUtf8(c.retention));
                EXPECT_NEAR(benefit(form, "ALIQUOTA_CREDITO_PRESUMIDO").asFloat(), c.expected, 1e-9);
            });
        }
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Unticking the payable title empties the retention; the SEFAZ 33 box takes the item's rates.
TEST_P(BenefitFormTest, TheRetentionAndResolutionBoxesSetTheirFields) {
    inItem(4, [&](Item& item) {
        const double itemRate = item.MainTable->fieldByName("ALIQUOTA").asFloat();
        inBenefit(item, "GO", [&](BenefitForm& form) {
            ASSERT_TRUE(form.DBCheckBox1->isChecked());
            form.DBCheckBox1->click();
            QCoreApplication::processEvents();
            EXPECT_EQ(benefit(form, "ALIQUOTA_RETENCAO").asFloat(), 0);
            for (const char* column :
                 {"EMPRESA_LOCAL_RETENCAO", "NOME_EMPRESA", "ESPECIE_RETENCAO", "CODIGO_ESPECIE", "NOME_ESPECIE",
                  "FORNECEDOR_RETENCAO", "NOME_FORNECEDOR", "CONTA", "NOME_CONTA_CONTABIL", "OBJETO_CUSTO_RETENCAO",
                  "NOME_OBJ_CUSTO", "CONTA_CONTABIL_RETENCAO"})
                EXPECT_TRUE(benefit(form, column).isNull()) << column;
            for (QWidget* control : {static_cast<QWidget*>(form.DBEdit17), static_cast<QWidget*>(form.DBEdit16),
                                     static_cast<QWidget*>(form.B_ContaContabil)})
                EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
        });
        ASSERT_TRUE(item.Qr_BeneficioFiscal.locate("BENEFICIO_FISCAL", "ID"));
        inSubForm<BenefitForm>(item, item.controls().Spb_AtualizaBeneficioFiscal, [&](BenefitForm& form) {
            form.CkB_PossuiResolucao->click();
            EXPECT_EQ(benefit(form, "REDUCAO_BENEFICIO_FISCAL").asFloat(), 0);
            benefit(form, "ALIQUOTA_BENEFICIO_FISCAL").setValue(db::Value());
            form.CkB_PossuiResolucao->click();
            EXPECT_EQ(benefit(form, "ALIQUOTA_BENEFICIO_FISCAL").asFloat(), itemRate);
            EXPECT_EQ(benefit(form, "REDUCAO_BENEFICIO_FISCAL").asFloat(),
                      item.MainTable->fieldByName("REDUCAO").asFloat());
        });
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Choosing "ID" for a new benefit leaves only its panels; what the user typed
// in the others stays, and choosing back shows it again with the height.
TEST_P(BenefitFormTest, ChoosingAnotherCodeShowsItsPanelsAndKeepsWhatWasTyped) {
    inItem(2, [&](Item& item) {
        inSubForm<BenefitForm>(item, item.controls().Spb_AdicionarBeneficioFiscal, [&](BenefitForm& form) {
            leaveWith(form.Edit_CodigoEmpresa, "1");
            leaveWith(form.DBEdit4, "Decreto 1/2026");
            benefit(form, "GERAR_TITULO_PAGAR_RETENCAO").setValue(1);
            benefit(form, "CONTA").setValue(1140201);
            choose(form, "ICMS desonerado");
            EXPECT_EQ(benefit(form, "BENEFICIO_FISCAL").asString(), "ID");
            EXPECT_EQ(benefit(form, "DESCRICAO_BENEFICIO_FISCAL").asString(), "ICMS desonerado");
            EXPECT_EQ(form.height(), 400);
            EXPECT_FALSE(shown(form, "Pnl_Empresa"));
            form.CkB_PossuiResolucao->click();
            EXPECT_EQ(benefit(form, "POSSUI_RESOLUCAO_SEFAZ_33").asFloat(), 1);
            choose(form, "Crédito presumido de ICMS");
            EXPECT_EQ(form.height(), 638);
            EXPECT_TRUE(shown(form, "Pnl_Empresa"));
            EXPECT_EQ(benefit(form, "CODIGO_EMPRESA").asInteger(), 1) << "what was typed stays";
            EXPECT_EQ(benefit(form, "DECRETO").asString(), "Decreto 1/2026");
            EXPECT_EQ(benefit(form, "GERAR_TITULO_PAGAR_RETENCAO").asFloat(), 1);
            EXPECT_EQ(benefit(form, "CONTA").asFloat(), 1140201);
        });
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// A company that already has a presumed credit in its state on the item is
// told on leaving the company, and the user goes on.
TEST_P(BenefitFormTest, ACompanyWithTheSameBenefitIsToldButNotStopped) {
    inItem(4, [&](Item& item) {
        const QString name = item.MainTable->fieldByName("NOME").asString();
        inSubForm<BenefitForm>(item, item.controls().Spb_AdicionarBeneficioFiscal, [&](BenefitForm& form) {
            leaveWith(form.Edit_CodigoEmpresa, "1");
            EXPECT_EQ(user.told,
                      QStringList{"Atenção! Para o Grupo Icms \"" + name +
                                  "\", já existe Benefício Fiscal do \"Crédito presumido de ICMS\" cadastado "
                                  "para Empresa \"Frigorífico Boa Vista Ltda\" e UF \"GO\"."});
            EXPECT_EQ(benefit(form, "UF").asString(), "GO");
            EXPECT_EQ(QApplication::focusWidget(), form.DBEdit3);
        });
    });
}

// Showing a stored benefit under a unified chart keeps its account and cost
// object, even when the session company cannot see the account.
TEST_P(BenefitFormTest, ShowingAStoredBenefitKeepsItsRetentionAccount) {
    connection->execute("UPDATE zavro.config_zavro SET plano_contas_unificado = 1");
    connection->execute("UPDATE zavro_fis.conta_contabil SET codigo_empresa = 3 WHERE codigo_conta_contabil = 6");
    inItem(4, [&](Item& item) {
        inBenefit(item, "GO", [&](BenefitForm& form) {
            EXPECT_EQ(benefit(form, "CONTA_CONTABIL_RETENCAO").asInteger(), 6);
            EXPECT_EQ(benefit(form, "OBJETO_CUSTO_RETENCAO").asInteger(), 300);
            EXPECT_FALSE(form.DBEdit16->isEnabled()) << "no cost object to choose for an account not found";
        });
    });
    const db::Row stored = storedBenefit(4, "GO", "conta_contabil_retencao, objeto_custo_retencao");
    EXPECT_EQ(stored[0].toDouble(), 6);
    EXPECT_EQ(stored[1].toDouble(), 300);
}

// The account is stored by its key under any chart; under a unified chart its
// cost objects decide the cost-object edit and the search. An account the
// session company cannot see is refused, under either chart.
TEST_P(BenefitFormTest, TheRetentionAccountIsStoredByItsKeyAndNarrowsTheCostObjects) {
    const struct {
        int unified;
        const char* account;
        db::Value key;
        bool costObjectEditable;
        const char* imposed;       // the cost object an account with one imposes
        bool searchesAccountOnly;  // the search lists only the account's own cost objects
        const char* told;
    } cases[] = {
        {0, "1140201", 6, true, nullptr, false, nullptr},
        {0, "1130401", db::Value(), true, nullptr, false, "Conta Desativada!!"},  // another company's account
        {1, "1140201", 6, true, nullptr, true, nullptr},
        {1, "2110101", 2, false, "100", false, nullptr},
        {1, "1130401", db::Value(), false, nullptr, false, "Conta Desativada!!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.unified) + " " + c.account);
        connection->execute("UPDATE zavro.config_zavro SET plano_contas_unificado = :u", {{"u", c.unified}});
        inItem(4, [&](Item& item) {
            inBenefit(item, "GO", [&](BenefitForm& form) {
                user.told.clear();
                leaveWith(form.DBEdit15, QString::fromLatin1(c.account));
                EXPECT_EQ(benefit(form, "CONTA_CONTABIL_RETENCAO").value(), c.key);
                EXPECT_EQ(form.DBEdit16->isEnabled(), c.costObjectEditable);
                EXPECT_EQ(user.told, c.told ? QStringList{QString::fromUtf8(c.told)} : QStringList());
                if (c.told) {
                    EXPECT_TRUE(benefit(form, "NOME_CONTA_CONTABIL").isNull()) << "the name goes with the key";
                    EXPECT_EQ(QApplication::focusWidget(), form.DBEdit15) << "the focus stays";
                }
                if (c.imposed) {
                    EXPECT_EQ(benefit(form, "OBJETO_CUSTO_RETENCAO").asString(), c.imposed);
                }
                const QString search = form.rules().costObjectSearch();
                EXPECT_EQ(search.contains("conta_contabil_objeto_custo"), c.searchesAccountOnly);
                // Whatever it lists, the search runs.
                EXPECT_NO_THROW(test::allRows(*connection, search));
                // An emptied account keeps no key.
                leaveWith(form.DBEdit15, "");
                EXPECT_TRUE(benefit(form, "CONTA_CONTABIL_RETENCAO").isNull());
            });
        });
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// The account chosen in its search shows in its edit, with its name, and is stored by its key.
TEST_P(BenefitFormTest, TheAccountChosenInItsSearchShowsInItsEdit) {
    inItem(4, [&](Item& item) {
        inBenefit(item, "GO", [&](BenefitForm& form) {
            benefit(form, "CONTA").setValue(db::Value());
            form.DBEdit15->setFocus();
            const auto pending = test::onNextModal(
                [&](QWidget* search) {
                    QApplication::setActiveWindow(search);
                    QCoreApplication::processEvents();
                    db::Query& rows = wordSearch->query();
                    ASSERT_TRUE(rows.locate(rows.field(1).fieldName(), 1140201));
                    click(search, "B_OK");
                },
                5000, &form);
            QTest::keyClick(form.DBEdit15, Qt::Key_F3);
            QCoreApplication::processEvents();
            EXPECT_EQ(form.DBEdit15->text(), "1140201");
            EXPECT_EQ(benefit(form, "CONTA_CONTABIL_RETENCAO").asInteger(), 6);
            EXPECT_FALSE(benefit(form, "NOME_CONTA_CONTABIL").isNull());
        });
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// The remark's substitution fields are those of the benefit's own code, found
// by the word search and put in at the caret.
TEST_P(BenefitFormTest, ASubstitutionFieldGoesInAtTheCaret) {
    inItem(4, [&](Item& item) {
        inBenefit(item, "GO", [&](BenefitForm& form) {
            form.DBM_Observacao->setFocus();
            form.DBM_Observacao->selectAll();
            const auto pending = test::onNextModal(
                [](QWidget* search) {
                    QApplication::setActiveWindow(search);
                    QCoreApplication::processEvents();
                    QTest::keyClicks(QApplication::focusWidget(), "total da");
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                },
                5000, &form);
            QTest::keyClick(form.DBM_Observacao, Qt::Key_F3);
            QCoreApplication::processEvents();
            EXPECT_EQ(form.DBM_Observacao->toPlainText(), "VALOR_OPERACAO");
            // A code with a quote in it is searched as text, not as part of the statement.
            for (const char* code : {"CP", "C'P"}) {
                benefit(form, "BENEFICIO_FISCAL").setValue(QString::fromLatin1(code));
                const auto rows = test::allRows(*connection, form.rules().substitutionFieldsSearch());
                EXPECT_EQ(rows.size(), std::string(code) == "CP" ? 5u : 0u) << code;
            }
        });
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// The picker offers the remarks other benefits of the code use, and gives
// back the chosen one; with none, it leaves the benefit's own.
TEST_P(BenefitFormTest, ThePickerReplacesTheRemarkWithAnotherBenefitsOne) {
    using Picker = icms_groups::TF_Grupo_Icms_Item_BeneficioFiscal_DadosAdicionais;
    const struct {
        const char* state;
        const char* remarkAfter;
    } cases[] = {
        {"GO", "Crédito presumido conforme Decreto nº 231/2015: VALOR_CREDITO_PRESUMIDO"},
        {nullptr, "ICMS desonerado de VALOR_ICMS_DESONERADO (Resolução SEFAZ nº 33)"},  // the only "ID"
    };
    inItem(4, [&](Item& item) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.remarkAfter);
            if (c.state) {
                ASSERT_TRUE(item.Qr_BeneficioFiscal.locate("UF", c.state));
            } else {
                ASSERT_TRUE(item.Qr_BeneficioFiscal.locate("BENEFICIO_FISCAL", "ID"));
            }
            inSubForm<BenefitForm>(item, item.controls().Spb_AtualizaBeneficioFiscal, [&](BenefitForm& form) {
                bool stayedOpen = false;
                const auto pending = test::onNextModal(
                    [&](QWidget* shown) {
                        auto* picker = static_cast<Picker*>(shown);
                        EXPECT_EQ(picker->windowTitle(), "Detalhes Benefício Fiscal Observações Anteriores");
                        picker->B_Grava->click();
                        stayedOpen = picker->isVisible();
                        if (stayedOpen)
                            picker->reject();
                    },
                    5000, &form);
                form.B_SubstituirVariavelDados->click();
                EXPECT_EQ(stayedOpen, c.state == nullptr);
                EXPECT_EQ(benefit(form, "OBSERVACAO").asString(), QString::fromUtf8(c.remarkAfter));
            });
        }
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Deleting asks first; the list is read again after it.
// A remark shows its first line in the picker's list; F4 shows it whole in a
// read-only pop-up of the column's width, which Escape closes.
TEST_P(BenefitFormTest, ThePickerShowsALongRemarkWholeInItsPopUp) {
    const QString remark = QStringLiteral("Crédito presumido\nconforme Decreto nº 231/2015");
    connection->execute("UPDATE zavro_ven.grupo_icms_beneficio_fiscal SET observacao = :o WHERE beneficio_fiscal = 'CP'",
                        {{"o", remark}});
    icms_groups::TF_Grupo_Icms_Item_BeneficioFiscal_DadosAdicionais picker(*connection);
    picker.Qr_Formulas.params.set("beneficio_fiscal", QStringLiteral("CP"));
    picker.Qr_Formulas.params.set("id_grupo_icms_beneficio_fiscal", 0);
    picker.Qr_Formulas.open();
    picker.show();
    QApplication::setActiveWindow(&picker);
    auto* view = picker.View_Formula;
    view->setCurrentIndex(view->model()->index(0, 0));
    view->setFocus();
    QTest::keyClick(view, Qt::Key_F4);
    const QPointer<QFrame> popup = picker.findChild<QFrame*>("MemoPopup");
    ASSERT_FALSE(popup.isNull());
    EXPECT_EQ(popup->width(), 660);
    auto* text = popup->findChild<QPlainTextEdit*>();
    EXPECT_EQ(text->toPlainText(), remark);
    EXPECT_TRUE(text->isReadOnly());
    QTest::keyClick(text, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_TRUE(popup.isNull() || !popup->isVisible());
}

TEST_P(BenefitFormTest, ABenefitIsDeletedAfterTheQuestion) {
    inItem(4, [&](Item& item) {
        ASSERT_TRUE(item.Qr_BeneficioFiscal.locate("UF", "MT"));
        item.controls().Spb_ExcluirBeneficioFiscal->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(user.told, QStringList{"Deseja excluir registro?"});
        EXPECT_EQ(item.Qr_BeneficioFiscal.recordCount(), 2);
        EXPECT_FALSE(item.Qr_BeneficioFiscal.locate("UF", "MT"));
    });
    EXPECT_TRUE(storedBenefit(4, "MT", "uf").empty());
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

ZAVRO_ON_EVERY_SUITE_BACKEND(BenefitFormTest);

}  // namespace
