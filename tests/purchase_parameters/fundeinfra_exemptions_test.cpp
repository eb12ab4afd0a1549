/*
 * Checks how the purchase parameters' detail window adds, removes and retypes the categories and
 * suppliers exempt from Fundeinfra. The tests work through the grids and their buttons, then
 * compare what is shown with the rows of zavro_pec.parametros_fundeinfra. On a stored record an
 * exemption is written the moment it is chosen or typed, not with the record, so exempt() can be
 * read while the window is open. A new record has to be saved first, which the last test stops by
 * giving no company.
 */
#include "detail_fixture.h"

#include <purchase_parameters/fundeinfra_exemptions.h>
#include <ui/grid_view.h>

using namespace zavro;

namespace {

// The entry categories and suppliers exempt from Fundeinfra.
class FundeinfraExemptionsTest : public test::ParametersDetailTest {
protected:
    // Categories and suppliers share one table in separate columns, so rows with a null in the
    // asked column are skipped. The column name goes in through arg(), which fills both %1,
    // because SQL cannot bind an identifier; the company is bound.
    QStringList exempt(const char* column, int company) {
        QStringList codes;
        for (const auto& row :
             rows(QStringLiteral("SELECT %1 FROM zavro_pec.parametros_fundeinfra WHERE codigo_empresa = :c AND %1 IS "
                                 "NOT NULL ORDER BY 1")
                      .arg(QString::fromLatin1(column)),
                  {{"c", company}}))
            codes << row[0].toString();
        return codes;
    }
    std::vector<db::Row> rows(const QString& sql, const db::Parameters& parameters) {
        return test::allRows(*connection, sql, parameters);
    }
    static int shownRows(const char* grid) { return control<ui::CxGrid>(grid)->view()->model()->rowCount(); }
};

// Only active categories of the purchase that print a return note and are not
// yet exempt are offered; a removed one is offered again.
TEST_P(FundeinfraExemptionsTest, ACategoryIsOfferedUntilItIsExempt) {
    inDetail("B_Altera", 1, [&](Detail& detail) {
        showPage("tsCategoriaEntrada");
        QStringList offered;
        {
            const auto pending = choosing("1", &offered);
            control<QAbstractButton>("btnInsertCategoriaEntrada")->click();
        }
        backToDetail();
        // Category 4 is already exempt, so only 1 and 2 are offered; once 1 is chosen, the next
        // search offers 2 alone.
        EXPECT_EQ(offered, QStringList({"1", "2"}));
        EXPECT_EQ(exempt("categoria_entrada_isenta", 1), QStringList({"1", "4"}));
        EXPECT_EQ(shownRows("cxGridCategoriaEntrada"), 2);
        EXPECT_TRUE(detail.findChild<QAbstractButton*>("btnDeleteCategoriaEntrada")->isEnabled());
        {
            // An empty choice adds nothing and only collects the list: the exempt codes are still
            // 1 and 4 afterwards.
            const auto pending = choosing("", &offered);
            control<QAbstractButton>("btnInsertCategoriaEntrada")->click();
        }
        backToDetail();
        EXPECT_EQ(offered, QStringList({"2"}));

        db::Query& categories = detail.fundeinfra().Q_Fundeinfra_Categoria();
        // Deleting acts on the current row, so category 1 has to be located first; otherwise 4
        // could go instead.
        ASSERT_TRUE(categories.locate("categoria_entrada_isenta", 1));
        EXPECT_EQ(categories.fieldByName("descricao_Categoria").asString(), "Compra de Gado a Prazo");
        user.answer = ui::DialogButton::No;
        control<QAbstractButton>("btnDeleteCategoriaEntrada")->click();
        EXPECT_EQ(exempt("categoria_entrada_isenta", 1), QStringList({"1", "4"})) << "kept on No";
        user.answer = ui::DialogButton::Yes;
        control<QAbstractButton>("btnDeleteCategoriaEntrada")->click();
        // Questions land in user.told too: one asked before No, one before Yes.
        EXPECT_EQ(user.told.count("Deseja excluir registro?"), 2);
        EXPECT_EQ(exempt("categoria_entrada_isenta", 1), QStringList({"4"}));
        {
            const auto pending = choosing("", &offered);
            control<QAbstractButton>("btnInsertCategoriaEntrada")->click();
        }
        backToDetail();
        EXPECT_EQ(offered, QStringList({"1", "2"}));
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// A code typed over is written at once and its description follows; a code of
// no supplier is told and the row kept to be mended, nothing written.
TEST_P(FundeinfraExemptionsTest, ACodeTypedOverIsWrittenAndDescribed) {
    const QStringList before = exempt("codigo_fornecedor_isento", 1);
    ASSERT_EQ(before.size(), 1);
    // Taken from the stored code so that the typed one differs from it: 1 becomes 2, anything else
    // becomes 1.
    const QString other = before.front() == "1" ? "2" : "1";
    inDetail("B_Altera", 1, [&](Detail&) {
        showPage("tsFornecedor");
        ui::GridTableView* view = control<ui::CxGrid>("cxGridFornecedor")->view();
        ASSERT_EQ(view->model()->rowCount(), 1);
        user.told.clear();
        typeInCell("cxGridFornecedor", 0, 0, "99");
        key(Qt::Key_Return);
        EXPECT_EQ(user.told, QStringList{"Fornecedor não cadastrado!"});
        EXPECT_EQ(exempt("codigo_fornecedor_isento", 1), before) << "nothing written";
        EXPECT_EQ(view->model()->rowCount(), 1) << "the row stays";
        user.told.clear();
        // The row left over from 99 is typed over again; the single code expected afterwards shows
        // it was replaced, not added to.
        typeInCell("cxGridFornecedor", 0, 0, other);
        key(Qt::Key_Return);
        EXPECT_TRUE(user.told.isEmpty()) << user.told.join('\n').toStdString();
        EXPECT_EQ(exempt("codigo_fornecedor_isento", 1), QStringList{other});
        EXPECT_EQ(view->model()->index(0, 1).data().toString(),
                  other == "1" ? "Transportadora Rodoboi Ltda" : "Cooperativa dos Pecuaristas de Goiás");
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// A new record without a company: the supplier search offers the active
// suppliers; the save before the row stops on the missing company and nothing is added.
TEST_P(FundeinfraExemptionsTest, ANewRecordIsSavedBeforeItsFirstExemption) {
    inDetail("B_Novo", 0, [&](Detail&) {
        showPage("tsFornecedor");
        QStringList offered;
        {
            const auto pending = choosing("1", &offered);
            control<QAbstractButton>("btnInsertFornecedor")->click();
        }
        backToDetail();
        // Both suppliers are offered, as a new record has none exempt yet.
        EXPECT_EQ(offered, QStringList({"1", "2"}));
        EXPECT_FALSE(user.told.isEmpty()) << "the save told why it stopped";
        // Counted over every company, because a row written without one would escape exempt().
        EXPECT_EQ(rows("SELECT COUNT(*) FROM zavro_pec.parametros_fundeinfra", {}).front()[0].toDouble(), 2);
        EXPECT_EQ(shownRows("cxGridFornecedor"), 0);
    });
}

ZAVRO_ON_EVERY_SUITE_BACKEND(FundeinfraExemptionsTest);

}  // namespace
