#pragma once

#include "../framework/suite_fixture.h"

#include <modal_driver.h>

#include <db/database_error.h>
#include <framework/search/word_search_dialog.h>
#include <purchase_parameters/parameters_detail.h>
#include <purchase_parameters/parameters_list.h>
#include <ui/error_reporting.h>
#include <ui/grid_view.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <vector>

namespace zavro::test {

// The list of parameters with its search dialog, and a way to work in the
// detail form it opens as a person would.
class ParametersDetailTest : public SuiteTest {
public:
    template <typename Control>
    static Control* control(const char* name) {
        return purchase_parameters::F_ParametrosCompraGadoDetalhe->findChild<Control*>(name);
    }

protected:
    using Detail = purchase_parameters::TF_ParametrosCompraGadoDetalhe;

    void SetUp() override {
        SuiteTest::SetUp();
        ui::setErrorReporter([this](const std::exception& error) {
            const auto* database = dynamic_cast<const db::DatabaseError*>(&error);
            errors << (database ? database->message() : QString::fromUtf8(error.what()));
        });
        search = std::make_unique<framework::TF_PesquisaGlobal5>(connection.get());
        list = std::make_unique<purchase_parameters::TF_ParametrosCompraGado>(
            connection.get(), framework::SearchDialogs{.global5 = search.get()});
        list->show();
        QApplication::setActiveWindow(list.get());
    }
    void TearDown() override { ui::setErrorReporter({}); }

    // Clicks a tool-bar button of the list on the company's row and runs `act`
    // in the detail form as soon as it shows; a form still open afterwards is
    // closed without saving.
    void inDetail(const char* button, int company, const std::function<void(Detail&)>& act) {
        goTo(company);
        const auto pending = onNextModal([&](QWidget* shown) {
            QApplication::setActiveWindow(shown);
            QCoreApplication::processEvents();
            act(*purchase_parameters::F_ParametrosCompraGadoDetalhe);
            if (shown->isVisible())
                static_cast<QDialog*>(shown)->reject();
        });
        static_cast<QAbstractButton*>(findControl(list.get(), button))->click();
    }
    void goTo(int company) {
        db::Query& rows = list->MainTable;
        for (rows.first(); !rows.eof(); rows.next()) {
            if (rows.fieldByName("CODIGO_EMPRESA").asInteger() == company)
                return;
        }
    }
    db::Field& field(const char* name) { return list->MainTable.fieldByName(name); }
    db::Value stored(const char* column, int company) {
        const auto rows = allRows(*connection,
                                  QStringLiteral("SELECT %1 FROM zavro_pec.parametros WHERE codigo_empresa = :c")
                                      .arg(QString::fromLatin1(column)),
                                  {{"c", company}});
        return rows.empty() ? db::Value() : rows.front()[0];
    }
    static void key(Qt::Key pressed, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QCoreApplication::processEvents();
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        QTest::keyClick(target, pressed, modifiers);
        QCoreApplication::processEvents();
    }
    static void type(const QString& text) {
        QTest::keyClicks(QApplication::focusWidget(), text);
        QCoreApplication::processEvents();
    }
    // Shows a page of the form's tab tree, with the pages it lies in, the outermost
    // first (showing a tab may show a default page inside it).
    static void showPage(const char* page) {
        std::vector<std::pair<QTabWidget*, QWidget*>> path;
        for (QWidget* shown = control<QWidget>(page); shown->parentWidget() != nullptr; shown = shown->parentWidget()) {
            if (auto* pages = qobject_cast<QTabWidget*>(shown->parentWidget()->parentWidget());
                pages != nullptr && pages->indexOf(shown) >= 0)
                path.emplace_back(pages, shown);
        }
        for (auto step = path.rbegin(); step != path.rend(); ++step) step->first->setCurrentWidget(step->second);
    }
    // Types into an edit (emptying it for an empty text) and leaves it with Tab.
    static void leaveWith(const char* edit, const QString& text) {
        auto* typed = control<QLineEdit>(edit);
        typed->setFocus();
        typed->selectAll();
        if (text.isEmpty())
            key(Qt::Key_Delete);
        else
            type(text);
        key(Qt::Key_Tab);
    }
    // Types over a grid cell as a person would, leaving its editor open.
    static void typeInCell(const char* grid, int row, int column, const QString& text) {
        ui::GridTableView* view = control<ui::CxGrid>(grid)->view();
        view->setFocus();
        view->setCurrentIndex(view->model()->index(row, column));
        key(Qt::Key_F2);
        static_cast<QLineEdit*>(QApplication::focusWidget())->selectAll();
        type(text);
    }
    // Acts on the search dialog the next key or click opens over the detail form.
    static PendingModal inSearch(const std::function<void(QWidget*)>& act) {
        return onNextModal(
            [act](QWidget* shown) {
                QApplication::setActiveWindow(shown);
                QCoreApplication::processEvents();
                act(shown);
            },
            5000, purchase_parameters::F_ParametrosCompraGadoDetalhe);
    }

    // In the search the next key or click opens: the codes it offers (its first
    // column) go into `offered`, and the row of `chosen` is taken (an empty or
    // missing code cancels the search).
    PendingModal choosing(const QString& chosen, QStringList* offered = nullptr) {
        return inSearch([this, chosen, offered](QWidget* shown) {
            db::Query& rows = search->query();
            if (offered != nullptr) {
                offered->clear();
                for (rows.first(); !rows.eof(); rows.next()) *offered << rows.field(0).asString();
            }
            if (chosen.isEmpty() || !rows.locate(rows.field(0).fieldName(), chosen)) {
                key(Qt::Key_Escape);
                return;
            }
            shown->findChild<QAbstractButton*>("B_OK")->click();
        });
    }
    // The rows of a child table of the company, one text per row with the columns joined by "|".
    QStringList childRows(const char* table, const char* columns, int company) {
        QStringList texts;
        for (const auto& row :
             allRows(*connection,
                     QStringLiteral("SELECT %1 FROM zavro_pec.%2 WHERE codigo_empresa = :c ORDER BY 1")
                         .arg(QString::fromLatin1(columns), QString::fromLatin1(table)),
                     {{"c", company}})) {
            QStringList values;
            for (const db::Value& value : row) values << value.toString();
            texts << values.join('|');
        }
        return texts;
    }

    // The offscreen platform gives no window back the activation when a dialog over it closes.
    static void backToDetail() {
        QApplication::setActiveWindow(purchase_parameters::F_ParametrosCompraGadoDetalhe);
        QCoreApplication::processEvents();
    }

    std::unique_ptr<framework::TF_PesquisaGlobal5> search;
    std::unique_ptr<purchase_parameters::TF_ParametrosCompraGado> list;
    QStringList errors;
};

}  // namespace zavro::test
