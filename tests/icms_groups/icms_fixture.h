#pragma once

#include "../framework/suite_fixture.h"

#include <modal_driver.h>

#include <db/database_error.h>
#include <framework/search/old_search_dialog.h>
#include <framework/search/word_search_dialog.h>
#include <icms_groups/group_detail.h>
#include <icms_groups/group_list.h>
#include <icms_groups/item_form.h>
#include <ui/data_controls.h>
#include <ui/error_reporting.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

namespace zavro::test {

// The ICMS group list on the demo data, with the errors it reports recorded.
class IcmsGroupsTest : public SuiteTest {
protected:
    using Detail = icms_groups::TF_Grupo_Icms_Detalhe;

    void SetUp() override {
        SuiteTest::SetUp();
        connection->execute("BEGIN ZAVRO.PKG_ZAVRO.SET_EMPRESA(:empresa); END;", {{"empresa", 1}});
        ui::setErrorReporter([this](const std::exception& error) {
            const auto* database = dynamic_cast<const db::DatabaseError*>(&error);
            errors << (database ? database->message() : QString::fromUtf8(error.what()));
        });
        search = std::make_unique<framework::TF_PesquisaGlobal>(connection.get());
        wordSearch = std::make_unique<framework::TF_PesquisaGlobal5>(connection.get());
        list = std::make_unique<icms_groups::TF_Grupo_Icms>(
            connection.get(), framework::SearchDialogs{.global = search.get(), .global5 = wordSearch.get()});
        list->show();
        QApplication::setActiveWindow(list.get());
    }
    void TearDown() override {
        list.reset();
        search.reset();
        wordSearch.reset();
        ui::setErrorReporter({});
    }

    // Clicks a tool-bar button of the list on the group's row (none for a new
    // one) and runs `act` in the detail form as soon as it shows; a form still
    // open afterwards is closed without saving.
    void inDetail(const char* button, int groupCode, const std::function<void(Detail&)>& act) {
        if (groupCode != 0) {
            ASSERT_TRUE(list->Q_Grupo_Icms.locate("CODIGO_GRUPO_ICMS", groupCode));
        }
        const auto pending = onNextModal([&](QWidget* shown) {
            QApplication::setActiveWindow(shown);
            QCoreApplication::processEvents();
            act(*list->detail());
            if (shown->isVisible())
                static_cast<QDialog*>(shown)->reject();
        });
        click(list.get(), button);
    }
    using Item = icms_groups::TF_Grupo_Icms_Item;

    // Opens the item form on a stored item of group 30 (or a new one when the
    // key is 0) and runs `act` in it; a form still open afterwards is closed
    // without saving, answering No to any question (or given up when the
    // focused field refuses to be left).
    void inItem(int itemKey, const std::function<void(Item&)>& act) {
        inDetail("B_Altera", 30, [&](Detail& detail) {
            if (itemKey != 0) {
                ASSERT_TRUE(detail.Q_Item_Grupo_Icms.locate("SEQUENCIAL_ITEM_GRUPO_ICMS", itemKey));
            }
            const auto shown = test::onNextModal(
                [&](QWidget* form) {
                    QApplication::setActiveWindow(form);
                    QCoreApplication::processEvents();
                    act(*icms_groups::F_Grupo_Icms_Item);
                    if (form->isVisible()) {
                        user.answer = ui::DialogButton::No;
                        static_cast<QDialog*>(form)->close();
                    }
                    // A field left refusing its value keeps the form open.
                    if (form->isVisible())
                        static_cast<QDialog*>(form)->reject();
                },
                5000, &detail);
            click(&detail, itemKey != 0 ? "b_modifica" : "b_adiciona");
        });
    }
    // Clicks a button of the item form and runs `act` in the form it opens;
    // a form still open afterwards is closed unsaved.
    template <class Form>
    static void inSubForm(Item& item, QAbstractButton* button, const std::function<void(Form&)>& act) {
        const auto shown = test::onNextModal(
            [&](QWidget* form) {
                QApplication::setActiveWindow(form);
                QCoreApplication::processEvents();
                act(*static_cast<Form*>(form));
                if (form->isVisible())
                    static_cast<QDialog*>(form)->reject();
            },
            5000, &item);
        button->click();
    }
    static db::Field& field(Item& form, const char* name) { return form.MainTable->fieldByName(name); }
    static void typeInto(ui::DBEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    // Runs `act` in the group detail, which should open the item form; closes
    // it unsaved and gives the items query's state it showed with.
    static db::Query::State itemFormOpenedBy(Detail& detail, const std::function<void()>& act) {
        db::Query::State shownWith = db::Query::State::Inactive;
        const auto pending = onNextModal(
            [&](QWidget* form) {
                shownWith = detail.Q_Item_Grupo_Icms.state();
                static_cast<QDialog*>(form)->reject();
            },
            5000, &detail);
        act();
        return shownWith;
    }
    static void click(QWidget* form, const char* button) {
        static_cast<QAbstractButton*>(findControl(form, button))->click();
    }
    // The key of the group with the code, as stored.
    db::Value groupKey(int code) {
        const auto found = allRows(*connection, "SELECT sequencial_grupo_icms FROM zavro_ven.grupo_icms "
                                                "WHERE codigo_grupo_icms = :c", {{"c", code}});
        return found.empty() ? db::Value() : found.front()[0];
    }
    QStringList groupCodes() {
        QStringList codes;
        for (const db::Row& row : allRows(*connection, "SELECT codigo_grupo_icms FROM zavro_ven.grupo_icms "
                                                       "ORDER BY codigo_grupo_icms"))
            codes << row[0].toString();
        return codes;
    }
    long long itemCount(const db::Value& group) {
        return static_cast<long long>(
            allRows(*connection, "SELECT COUNT(*) FROM zavro_ven.item_grupo_icms WHERE sequencial_grupo_icms = :g",
                    {{"g", group}})
                .front()[0]
                .toDouble());
    }

    std::unique_ptr<framework::TF_PesquisaGlobal> search;
    std::unique_ptr<framework::TF_PesquisaGlobal5> wordSearch;
    std::unique_ptr<icms_groups::TF_Grupo_Icms> list;
    QStringList errors;
};

}  // namespace zavro::test
