// What the detail form's saves leave in the history: the record's columns and
// every child list's rows, each written under the company shown.
#include "detail_fixture.h"
#include "../framework/stored_history.h"

#include <purchase_parameters/entry_note_tab.h>
#include <purchase_parameters/fundeinfra_exemptions.h>
#include <purchase_parameters/fundesa_tab.h>
#include <purchase_parameters/general_tab.h>
#include <purchase_parameters/operation_natures.h>
#include <purchase_parameters/tare_tab.h>
#include <purchase_parameters/tfsa_rates.h>
#include <purchase_parameters/tfsa_tab.h>
#include <purchase_parameters/weighing_permissions.h>
#include <session/change_history.h>

namespace zavro::test {
namespace {

using ChangeHistoryFormTest = ParametersDetailTest;

// Changes one column in a row of seven child lists, deletes a weighing user and saves the record,
// then reads every touched table's history back once the form is closed. The leading 1 in the
// expected texts is the company the form was opened on, so a change written under another company
// fails.
TEST_P(ChangeHistoryFormTest, EveryChildListAndTheRecordAreRecordedUnderTheCompanyShown) {
    // The query is fetched through a function because it belongs to a tab of the open form and
    // can't be reached before inDetail has shown it.
    struct Change {
        const char* table;
        std::function<db::Query&(Detail&)> list;
        const char* column;
    };
    const std::vector<Change> changes{
        {"ZAVRO_PEC.PARAMETROS_NATUREZA_OPERACAO", [](Detail& d) -> db::Query& { return d.natures().Q_Paramentros_Natureza_Operacao(); }, "GERA_FINANCEIRO"},
        {"ZAVRO_PEC.PARAMETROS_TFSA", [](Detail& d) -> db::Query& { return d.tfsa().rates().Q_TFSA(); }, "ALIQUOTA"},
        {"ZAVRO_PEC.PARAMETROS_FUNDESA", [](Detail& d) -> db::Query& { return d.fundesa().Q_Fundesa(); }, "VALOR_INDICE"},
        {"ZAVRO_PEC.PARAMETROS_FUNDEINFRA", [](Detail& d) -> db::Query& { return d.fundeinfra().Q_Fundeinfra_Categoria(); }, "CATEGORIA_ENTRADA_ISENTA"},
        {"ZAVRO_PEC.TARA_GRUPO_ESPECIE", [](Detail& d) -> db::Query& { return d.tares().qryTaraGrupoEspecie(); }, "TARA"},
        {"ZAVRO_PCP.LINHA_PRODUCAO", [](Detail& d) -> db::Query& { return d.general()->Q_LinhaProducao(); }, "PESAGEM_ITEM_RECEBIMENTO"},
        {"ZAVRO_MAT.ESTADO", [](Detail& d) -> db::Query& { return d.entryNote().Q_Imprime_GTA(); }, "IMPRIME_GTA_NOTA"},
    };
    // Filled in the order of changes, so the index alone ties an expected text to its table in the
    // loop after the form closes.
    std::vector<QString> expected;
    inDetail("B_Altera", 1, [&](Detail& detail) {
        for (const Change& change : changes) {
            db::Query& rows = change.list(detail);
            ASSERT_TRUE(rows.isActive() && !rows.isEmpty()) << change.table;
            rows.first();
            db::Field& field = rows.fieldByName(QLatin1String(change.column));
            // Read before setValue, since both the new value and the expected text are made from
            // it. A GERA_FINANCEIRO of 0 turns to 1, while a TARA of 1 goes to 2 instead of 0,
            // because a weight must not be taken for a flag.
            const double before = field.asFloat();
            // A flag turns over, a code names the other demo category, an amount grows by one.
            const double after = QLatin1String(change.column) == u"CATEGORIA_ENTRADA_ISENTA" ? (before == 3 ? 4 : 3)
                                 : (before == 0 || before == 1) && QLatin1String(change.column) != u"TARA"
                                     ? 1 - before
                                     : before + 1;
            // Each child row is posted on its own here, whereas the record below waits for the
            // save button.
            rows.edit();
            field.setValue(after);
            rows.post();
            expected.push_back(QStringLiteral("1 %1:A:%2>%3").arg(QLatin1String(change.column),
                                                                  session::historyText(before).toString(),
                                                                  session::historyText(after).toString()));
        }
        // A weighing user given up: the row's columns, as they were.
        db::Query& users = detail.weighingUsers().qryUsuario();
        ASSERT_FALSE(users.isEmpty());
        users.first();
        users.deleteRecord();
        // And the record itself, saved.
        detail.MainTable->fieldByName(QStringLiteral("SERIE")).setValue(QStringLiteral("Z9"));
        control<QAbstractButton>("B_Grava")->click();
    });
    // The whole history of a table must be this single text, so a second column recorded by the
    // same post fails too.
    for (std::size_t i = 0; i < changes.size(); ++i)
        EXPECT_EQ(historyOf(*connection, QLatin1String(changes[i].table)), QStringList{expected[i]}) << changes[i].table;
    const QStringList users = historyOf(*connection, QStringLiteral("ZAVRO_PEC.PARAMETROS_PERMITE_ALT_PESAGEM"));
    // A deleted row is expected as E, with the old value before the ">" and nothing after it, one
    // text per column.
    EXPECT_TRUE(users.contains(QStringLiteral("1 CODIGO_EMPRESA:E:1>"))) << users.join(u'|').toStdString();
    EXPECT_EQ(users.size(), 3) << users.join(u'|').toStdString();  // key, company, user
    const QStringList record = historyOf(*connection, QStringLiteral("ZAVRO_PEC.PARAMETROS"));
    // Only the SERIE change is asked for, so other columns recorded by the same save don't matter.
    EXPECT_TRUE(record.contains(QStringLiteral("1 SERIE:A:1>Z9"))) << record.join(u'|').toStdString();
}

ZAVRO_ON_EVERY_SUITE_BACKEND(ChangeHistoryFormTest);

}  // namespace
}  // namespace zavro::test
