/*
 * Builds three Funrural pages over one parameters record: the general settings, the note texts
 * with their substitution fields, and the composition of the rate from three parts, each with a
 * figure for individuals (PF) and for companies (PJ). Codes are chosen or typed in lookup edits,
 * which fill description columns of the same record. sumParts keeps the two totals, both while a
 * part is typed and on the exit handlers. With a record loaded, lockStoredTaxType decides whether
 * its tax type can still be chosen, and an observer on the record opens the choice again once that
 * column is emptied.
 */
#include "funrural_tab.h"

#include "column_controls.h"
#include "commitment_search.h"
#include "tax_type_check.h"
#include "ui_detail_frame.h"

#include <session/code_description.h>
#include <session/helpers.h>

#include <db/display_format.h>
#include <db/query.h>
#include <ui/control_colours.h>
#include <ui/data_controls.h>
#include <ui/error_reporting.h>

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>
#include <functional>

namespace zavro::purchase_parameters {

namespace {

// A read-only cell of the composition, greyed.
ui::DBEdit* readOnlyCell(QWidget* parent, const char* name, const char* column) {
    auto* cell = columnControl<ui::DBEdit>(parent, name, column);
    // Cells made here are also gathered in readOnlyCells_, so that keepComputedCellsReadOnly can
    // set this state again later.
    cell->setReadOnly(true);
    ui::setBackgroundColour(cell, ui::buttonFaceColour());
    return cell;
}

}  // namespace

// The frame serves only to reach the pages during construction; database and record are kept by
// address and must outlive the tab.
FunruralTab::FunruralTab(db::Connection* database, db::Query* record, const framework::SearchDialogs& search,
                         const int& planoContasUnificado, Ui::ParametersDetailFrame& frame, QObject* parent)
    : QObject(parent),
      database_(database),
      record_(record),
      search_(search),
      planoContasUnificado_(planoContasUnificado) {
    layOutGeneral(frame.TabSFunruralGeral);
    layOutDanfe(frame);
    layOutComposition(frame.tbsComposicaoAliquota);
}

void FunruralTab::layOutGeneral(QWidget* page) {
    auto* group = new QGroupBox(page);
    group->setObjectName(QStringLiteral("gbFunruralGeral"));
    auto* grid = new QGridLayout(group);
    // Texts are read as UTF-8 because captions hold accents.
    const auto label = [group](const char* text) { return new QLabel(QString::fromUtf8(text), group); };
    auto* freeValue = columnControl<ui::DBCheckBox>(group, "DBCheckBox2", "DIGITA_FUNRURAL_ORDEM_COMPRA");
    freeValue->setText(QStringLiteral("Digita Valor Livre Funrural"));
    auto* fixedRate = columnControl<ui::DBCheckBox>(group, "DBCheckBox6", "UTILIZA_ALIQUOTA_DESCONTO");
    fixedRate->setText(QStringLiteral("Alíquota Fixa"));
    auto* individuals = columnControl<ui::DBEdit>(group, "DBEdit19", "FUNRURAL_PESSOA_FISICA");
    auto* companies = columnControl<ui::DBEdit>(group, "DBEdit20", "FUNRURAL_PESSOA_JURIDICA");
    auto* commitment = columnControl<ui::DBEdit>(group, "DBEdit9", "EMPENHO_FUNRURAL");
    auto* commitmentButton = searchButton(group, "SpeedButton8");
    auto* showOnNote = columnControl<ui::DBRadioGroup>(group, "cxDBRadioGroup2", "DESTACA_FUNRURAL_NOTA");
    // Texts and stored values pair up by position: choosing the second text writes "1" to
    // DESTACA_FUNRURAL_NOTA. Reordering one list without the other would change the meaning of
    // stored records.
    showOnNote->setItems({QStringLiteral("Desconta Funrural no Total dos Produtos e no Valor da Nota"),
                          QStringLiteral("Desconta Funrural no Valor da Nota (Destaca Funrural)"),
                          QStringLiteral("Destaca Funrural, sem desconto no Valor da Nota e no Total dos Produtos")},
                         {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
    // These three controls are kept as members because lockStoredTaxType enables and disables them
    // together.
    dbtTipoImpostoFunrural_ = columnControl<ui::DBEdit>(group, "dbtTipoImpostoFunrural", "TIPO_IMPOSTO_FUNRURAL");
    b_TipoFunrural_ = searchButton(group, "b_TipoFunrural");
    TxtTipoImpostoFunrural_ = columnControl<ui::DBText>(group, "TxtTipoImpostoFunrural", "DESCRICAO_IMPOSTO_FUNRURAL");
    // Kept as a member because showUnifiedChartCaptions changes its text.
    lblEmpenhoFunrural_ = label("Empenho FUNRURAL");
    lblEmpenhoFunrural_->setObjectName(QStringLiteral("lblEmpenhoFunrural"));

    grid->addWidget(freeValue, 0, 0, 1, 2);
    grid->addWidget(label("Descrição do campo"), 1, 0);
    grid->addWidget(columnControl<ui::DBEdit>(group, "DBEdit17", "DESCRICAO_FUNRURAL"), 1, 1);
    grid->addWidget(fixedRate, 2, 0, 1, 2);
    auto* rates = new QHBoxLayout();
    rates->addWidget(label("Pessoa Física"));
    rates->addLayout(unitRow(individuals, QStringLiteral("%")));
    rates->addSpacing(20);
    rates->addWidget(label("Pessoa Jurídica"));
    rates->addLayout(unitRow(companies, QStringLiteral("%")));
    rates->addStretch(1);
    grid->addLayout(rates, 3, 0, 1, 2);
    grid->addWidget(lblEmpenhoFunrural_, 4, 0);
    grid->addLayout(
        lookupRow(commitment, {commitmentButton},
                  columnControl<ui::DBText>(group, "DBTextDescricaoEmpenhoFunrural", "DESCRICAO_EMPENHO_FUNRURAL"), 90),
        4, 1);
    grid->addWidget(showOnNote, 5, 0, 1, 2);
    grid->addWidget(label("Tipo Imposto Funrural/Descontos"), 6, 0);
    grid->addLayout(lookupRow(dbtTipoImpostoFunrural_, {b_TipoFunrural_}, TxtTipoImpostoFunrural_, 90), 6, 1);
    grid->setColumnStretch(1, 1);
    page->layout()->addWidget(group);
    // The stretch takes the spare height, so the group stays at the top. The page must have a box
    // layout for this cast.
    static_cast<QBoxLayout*>(page->layout())->addStretch(1);

    // The search text is built anew at each search, so it follows the company and the chart of
    // accounts setting in force at that moment. Fixed text would keep those of the time the page
    // was laid out.
    framework::connectLookup(commitment, commitmentButton, search_,
                             {.sql =
                                  [this] {
                                      return commitmentSearchSql(
                                          planoContasUnificado_,
                                          record_->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value());
                                  }},
                             [this] { DBEdit9Exit(); });
    connectTaxType(dbtTipoImpostoFunrural_, b_TipoFunrural_,
                   {.codeColumn = "TIPO_IMPOSTO_FUNRURAL",
                    .descriptionColumn = "DESCRICAO_IMPOSTO_FUNRURAL",
                    .notRegistered = "Tipo Imposto Funrural/Descontos não cadastrado !",
                    .notEntry = "Tipo Imposto Funrural/Descontos não é do tipo entrada !"});
}

// The note text page already holds its memos when this runs, so controls are added around them
// instead of laying the page out anew.
void FunruralTab::layOutDanfe(Ui::ParametersDetailFrame& frame) {
    auto* mode = new QWidget(frame.TabSFunruralObs);
    auto* modeLine = new QHBoxLayout(mode);
    modeLine->setContentsMargins(0, 0, 0, 0);
    modeLine->addWidget(new QLabel(QStringLiteral("Modo Exibição Nota Produtor"), mode));
    auto* modes = columnControl<ui::DBRadioGroup>(mode, "cxDBRadioGroup6", "MODO_NOTA_PRODUTOR_OBS");
    modes->setItems({QStringLiteral("Resumido"), QStringLiteral("Detalhado")},
                    {QStringLiteral("R"), QStringLiteral("D")});
    modes->setColumns(2);
    modeLine->addWidget(modes);
    modeLine->addStretch(1);
    // Position 0 puts the display mode above what the page already contains.
    static_cast<QBoxLayout*>(frame.TabSFunruralObs->layout())->insertWidget(0, mode);

    const std::pair<ui::DBMemo*, const char*> memos[] = {{frame.mmDadosFolha, "bAdicionaVariavelFolha"},
                                                         {frame.mmDadosReceita, "bAdicionaVariavelReceita"}};
    // Each memo is taken out of its group's column and put back in a row with a search button
    // beside it. The row goes to the end of that column, and the memo's parent must have a box
    // layout.
    for (const auto& [memo, name] : memos) {
        QWidget* group = memo->parentWidget();
        auto* column = static_cast<QBoxLayout*>(group->layout());
        column->removeWidget(memo);
        auto* add = searchButton(group, name);
        add->setToolTip(QStringLiteral("Campos de Substituição   F3 "));
        auto* row = new QHBoxLayout();
        row->addWidget(memo, 1);
        row->addWidget(add, 0, Qt::AlignTop);
        column->addLayout(row);
        // The pointer is copied into the handler, as the loop's binding no longer exists when the
        // button is pressed.
        onClick(add, this, [this, memo = memo] { addSubstitutionField(memo); });
    }
}

// One grid holds the headings in row 0, the three parts in rows 1 to 3 and the totals in row 4.
void FunruralTab::layOutComposition(QWidget* page) {
    auto* table = new QWidget(page);
    table->setObjectName(QStringLiteral("pnlComposicaoAliquota"));
    auto* grid = new QGridLayout(table);
    grid->setHorizontalSpacing(4);
    const auto heading = [table](const char* text) {
        auto* label = new QLabel(QString::fromUtf8(text), table);
        label->setAlignment(Qt::AlignCenter);
        return label;
    };
    // Spans the three columns of code, search button and description; column 0 is left to the
    // captions of the lines.
    grid->addWidget(heading("Tipo Imposto"), 0, 1, 1, 3);
    grid->addWidget(heading("Pessoa Física"), 0, 4);
    grid->addWidget(heading("Pessoa Juridica"), 0, 5);

    // Each watcher carries the exit handler of one total, the first for individuals and the second
    // for companies. Their cells are added below, line by line.
    auto* individualsTotal = new FocusWatch(this, true, [this] { edtFUNRURAL_PF_CONTRIBUICAOExit(); });
    auto* companiesTotal = new FocusWatch(this, false, [this] { edtFUNRURAL_PJ_CONTRIBUICAOExit(); });
    const struct {
        const char* caption;
        const char* edit;
        const char* button;
        const char* code;
        const char* descriptionEdit;
        const char* description;
        // "GILRAL" here names the columns FUNRURAL_PF_GILRAL and FUNRURAL_PJ_GILRAL, although the
        // tax type columns of that line end in GILRAT. sumParts uses the same three suffixes, so a
        // part added or renamed here has to be changed there too.
        const char* part;  // the column's suffix of the parts
        // Holds the code and description columns again, for the check of the tax type, together
        // with that line's own messages. They must match the columns the line's cells show.
        TaxTypeEdit check;
    } rows[] = {
        {"Contribuição Previdenciária",
         "edtTipoImpostoPrevidencia",
         "btnTipoImpostoPrevidencia",
         "TIPO_IMPOSTO_CONTRIBUICAO_PREV",
         "edtDescImpostoPrevidencia",
         "DESC_IMPOSTO_CONTRIBUICAO_PREV",
         "CONTRIBUICAO",
         {.codeColumn = "TIPO_IMPOSTO_CONTRIBUICAO_PREV",
          .descriptionColumn = "DESC_IMPOSTO_CONTRIBUICAO_PREV",
          .notRegistered = "Tipo Imposto Contribuição Previdenciária não cadastrado !",
          .notEntry = "Tipo Imposto Contribuição Previdenciária não é do tipo entrada !"}},
        {"GILRAT",
         "edtTipoImpostoGilrat",
         "btnTipoImpostoGilrat",
         "TIPO_IMPOSTO_GILRAT",
         "edtDescImpostoGilrat",
         "DESC_TIPO_IMPOSTO_GILRAT",
         "GILRAL",
         {.codeColumn = "TIPO_IMPOSTO_GILRAT",
          .descriptionColumn = "DESC_TIPO_IMPOSTO_GILRAT",
          .notRegistered = "Tipo Imposto GILRAT não cadastrado !",
          .notEntry = "Tipo Imposto Gilrat não é do tipo entrada !"}},
        {"SENAR",
         "edtTipoImpostoSENAR",
         "btnTipoImpostoSENAR",
         "TIPO_IMPOSTO_SENAR",
         "edtDescImpostoSENAR",
         "DESC_TIPO_IMPOSTO_SENAR",
         "SENAR",
         {.codeColumn = "TIPO_IMPOSTO_SENAR",
          .descriptionColumn = "DESC_TIPO_IMPOSTO_SENAR",
          .notRegistered = "Tipo Imposto SENAR não cadastrado !",
          .notEntry = "Tipo Imposto SENAR não é do tipo entrada !"}},
    };
    int line = 1;
    for (const auto& row : rows) {
        auto* code = columnControl<ui::DBEdit>(table, row.edit, row.code);
        code->setMaximumWidth(60);
        auto* search = searchButton(table, row.button);
        auto* description = readOnlyCell(table, row.descriptionEdit, row.description);
        readOnlyCells_ << description;
        // The part makes both column and object names: "SENAR" gives the column FUNRURAL_PF_SENAR
        // in the edit edtFUNRURAL_PF_SENAR, and the same with PJ.
        const QByteArray individuals = QByteArray("FUNRURAL_PF_") + row.part;
        const QByteArray companies = QByteArray("FUNRURAL_PJ_") + row.part;
        auto* individual = columnControl<ui::DBEdit>(table, ("edt" + individuals).constData(), individuals.constData());
        auto* company = columnControl<ui::DBEdit>(table, ("edt" + companies).constData(), companies.constData());
        grid->addWidget(new QLabel(QString::fromUtf8(row.caption), table), line, 0);
        grid->addWidget(code, line, 1);
        grid->addWidget(search, line, 2);
        grid->addWidget(description, line, 3);
        grid->addWidget(individual, line, 4);
        grid->addWidget(company, line, 5);
        connectTaxType(code, search, row.check);
        // The totals follow the parts as they are typed, not only once a part is left.
        for (auto [cell, person] : {std::pair{individual, "PF"}, std::pair{company, "PJ"}})
            connect(cell, &QLineEdit::textEdited, this, [this, cell = cell, person = person] { sumParts(person, cell); });
        // The individuals' watcher also takes the description cell of the line, while the
        // companies' one takes just the PJ part.
        for (QWidget* cell : {static_cast<QWidget*>(individual), static_cast<QWidget*>(description)})
            individualsTotal->watch(cell);
        companiesTotal->watch(company);
        ++line;
    }
    // Shows the tax type column that is chosen on the general page, so it is read-only here.
    // Column 2 stays empty in this line, as there is no search button.
    auto* funruralCode = readOnlyCell(table, "edtTipoImpostoFunrural", "TIPO_IMPOSTO_FUNRURAL");
    funruralCode->setMaximumWidth(60);
    auto* funruralName = readOnlyCell(table, "edtDescImpostoFunrural", "DESCRICAO_IMPOSTO_FUNRURAL");
    grid->addWidget(new QLabel(QStringLiteral("FUNRURAL"), table), line, 0);
    grid->addWidget(funruralCode, line, 1);
    grid->addWidget(funruralName, line, 3);
    // Nothing is typed into these two; sumParts writes their columns.
    auto* individualsSum = readOnlyCell(table, "edtFUNRURAL_PF_TOTAL", "FUNRURAL_PF_TOTAL");
    auto* companiesSum = readOnlyCell(table, "edtFUNRURAL_PJ_TOTAL", "FUNRURAL_PJ_TOTAL");
    grid->addWidget(individualsSum, line, 4);
    grid->addWidget(companiesSum, line, 5);
    // Together with the three descriptions added in the loop, these are the cells that must never
    // become writable.
    readOnlyCells_ << funruralCode << funruralName << individualsSum << companiesSum;
    for (QWidget* cell : {static_cast<QWidget*>(funruralCode), static_cast<QWidget*>(funruralName)})
        individualsTotal->watch(cell);
    grid->setColumnStretch(3, 1);
    page->layout()->addWidget(table);
    static_cast<QBoxLayout*>(page->layout())->addStretch(1);
}

// Adds the tab's own search, database and record, so that the general tax type and those of the
// three parts are checked in the same way.
void FunruralTab::connectTaxType(ui::DBEdit* edit, ui::SpeedButton* search, const TaxTypeEdit& check) {
    connectTaxTypeLookup(edit, search, search_, *database_, *record_, check);
}

// Changes the caption alone; the search behind the edit reads planoContasUnificado_ by itself. The
// cast relies on layOutGeneral having made the member as a QLabel.
void FunruralTab::showUnifiedChartCaptions(bool unified) {
    static_cast<QLabel*>(lblEmpenhoFunrural_)
        ->setText(unified ? QStringLiteral("C. Contábil FUNRURAL") : QStringLiteral("Empenho FUNRURAL"));
}

namespace {

// Runs `emptied` when the column becomes empty in the record being edited.
class ColumnEmptied : public db::QueryObserver {
public:
    // The column is turned into its index once, so each notice needs just a comparison of numbers.
    // The record's fields must therefore be known when this is made.
    ColumnEmptied(db::Query& record, const QString& column, std::function<void()> emptied)
        : record_(&record), column_(record.fieldIndex(column)), emptied_(std::move(emptied)) {
        record_->addObserver(this);
    }
    // Leaves the record's list of observers, so that the record can't call an object that is gone.
    ~ColumnEmptied() override {
        if (record_ != nullptr)
            record_->removeObserver(this);
    }
    // The test of isEditing leaves out a column that is null merely because another record was
    // loaded. Only emptying it during an edit counts.
    void fieldChanged(db::Query& query, int field) override {
        if (field == column_ && query.isEditing() && query.field(field).isNull())
            emptied_();
    }
    // The record may end before its observer; the null pointer then keeps the destructor from
    // touching it.
    void queryDestroyed(db::Query&) override { record_ = nullptr; }

private:
    db::Query* record_;
    int column_;
    std::function<void()> emptied_;
};

}  // namespace

// Locks a stored tax type that acceptedTaxType passes, and leaves the choice open when the column
// is empty or the stored code is turned down. It has to run again for each record shown, as it
// judges the value held at the time of the call.
void FunruralTab::lockStoredTaxType() {
    const db::Value code = record_->fieldByName(QStringLiteral("TIPO_IMPOSTO_FUNRURAL")).value();
    // A null code settles the test at once, so no lookup is made for it.
    const bool choosable = code.isNull() || !acceptedTaxType(*database_, code);
    // Works both ways: true opens the edit, button and description, false locks them. It captures
    // just this, so the observer can keep a copy after the method has returned.
    const auto unlock = [this](bool usable) {
        session::HabilitaCampo(dbtTipoImpostoFunrural_, usable);
        b_TipoFunrural_->setEnabled(usable);
        TxtTipoImpostoFunrural_->setEnabled(usable);
    };
    unlock(choosable);
    // One observer serves the whole life of the tab. Later calls set the lock again but don't add
    // a second observer, which would run the same unlocking twice.
    if (!taxTypeEmptied_)
        taxTypeEmptied_ = std::make_unique<ColumnEmptied>(*record_, QStringLiteral("TIPO_IMPOSTO_FUNRURAL"),
                                                          [unlock] { unlock(true); });
}

// Meant to follow any step that makes the page's edits writable as a whole, since the totals and
// descriptions would otherwise accept typing.
void FunruralTab::keepComputedCellsReadOnly() {
    for (ui::DBEdit* cell : readOnlyCells_) cell->setReadOnly(true);
}

// Takes the commitment code from the record and fills the description column shown beside the
// edit.
void FunruralTab::DBEdit9Exit() {
    session::describeCode(*database_, *record_, "ZAVRO_GER.EMPENHO", "DESCRICAO", "CODIGO_EMPENHO", "EMPENHO_FUNRURAL",
                          "DESCRICAO_EMPENHO_FUNRURAL");
}

// Adds the three parts of one person, "PF" or "PJ", into that person's total. While a cell is
// being typed in, its text stands in for its column, which doesn't hold the new figure yet: with
// 0.1 and 1.2 stored and "0.2" typed as SENAR, the total becomes 1.5.
void FunruralTab::sumParts(const char* person, ui::DBEdit* typing) {
    // Moving the focus through a record that is only being browsed must not change it.
    if (!record_->isEditing())
        return;
    const QString prefix = QStringLiteral("FUNRURAL_%1_").arg(QLatin1String(person));
    // A double gives 0.1 + 0.2 as 0.30000000000000004; scaled by 1e6, rounded and scaled back it
    // is 0.3. Six decimals are kept, so parts finer than that would be cut in the total.
    double total = 0;
    for (const char* part : {"GILRAL", "CONTRIBUICAO", "SENAR"}) {
        const QString column = prefix + QLatin1String(part);
        // The part being typed counts as it reads (a text that is no number yet counts as 0).
        total += typing != nullptr && typing->dataField().compare(column, Qt::CaseInsensitive) == 0
                     ? db::parseNumber(typing->text()).value_or(0)
                     : record_->fieldByName(column).asFloat();
    }
    // The sum of decimal parts, without the binary remainder a double adds to it.
    record_->fieldByName(prefix + QStringLiteral("TOTAL")).setValueIfDifferent(std::round(total * 1e6) / 1e6);
}

// Without a typing cell all three parts are read from the record, so the stored figures replace
// the total shown during typing.
void FunruralTab::edtFUNRURAL_PF_CONTRIBUICAOExit() {
    sumParts("PF");
}

void FunruralTab::edtFUNRURAL_PJ_CONTRIBUICAOExit() {
    sumParts("PJ");
}

// Lets the user pick a marker from a fixed list and puts it into the note text where the cursor
// stands.
void FunruralTab::addSubstitutionField(ui::DBMemo* memo) {
    memo->setFocus();
    // The choices are constant rows selected from DUAL, so a further marker is one more SELECT in
    // the union. Its first column is the marker and the second its meaning, which is the field
    // searched by default.
    const db::Value chosen = framework::runLookupSearch(
        search_, {.sql = framework::fixedSql("SELECT '<aliquota_funrural>' \"Campo\", 'Percentual aliquota funrural "
                                             "aplicado' \"Significado\" FROM DUAL UNION ALL SELECT '<valor_funrural>' "
                                             "\"Campo\", 'Valor funrural calculado' \"Significado\" FROM DUAL ORDER BY "
                                             "\"Campo\""),
                  .defaultField = 2});
    if (chosen.isNull())
        return;
    // The search dialog takes the focus, so it is given back for typing to go on after the marker.
    memo->setFocus();
    // textCursor returns a copy, but inserting through it changes the memo's own document.
    // Selected text is replaced by the marker.
    memo->textCursor().insertText(chosen.toString());
}

}  // namespace zavro::purchase_parameters
