/*
 * Builds the final classification page inside a scroll area and applies the rules by which one
 * choice shows, locks or empties other controls. The controls are bound to columns of a shared
 * record, and the rules read the controls but write to the record's fields, mostly only while it
 * is being edited. User choices reach the rules through wrapped handlers that first let the
 * control store its value. An opening goes through followOpening, which applies the same rules in
 * a gentler form that empties no lookup. The two third-party lookups are driven by a table, so
 * layout, search, emptying and validation share one description of each.
 */
#include "final_classification_tab.h"

#include "child_list.h"
#include "column_controls.h"
#include "label_layout.h"

#include <session/helpers.h>

#include <db/database_error.h>
#include <db/query.h>
#include <ui/control_kinds.h>
#include <ui/data_controls.h>
#include <ui/dialogs.h>
#include <ui/error_reporting.h>
#include <ui/keyboard.h>

#include <QBoxLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zavro::purchase_parameters {

// Describes one lookup row. code and description name columns of the parameters record, whereas
// table, column and keyColumn say where the description is fetched from when the code is
// validated. The members are pointers to string literals, so copying the struct into a handler is
// cheap and leaves nothing to free.
struct FinalClassificationTab::Integration {
    const char* label;
    const char* edit;
    const char* button;
    const char* code;
    const char* description;
    const char* search;
    const char* table;
    const char* column;
    const char* keyColumn;
    const char* notFound;
};

namespace {

// Pairs of control name and record column. The order matters: the first three belong to printer 1
// and the last three to printer 2, each in the order of the captions used in layOut.
// chkEtqSimultaneasClick walks the same table to reset the columns.
const char* const kPrinterFlags[][2] = {
    {"chkTraseiro_P1", "IMPRIMIR_P1_TRASEIRO"},   {"chkPA_P1", "IMPRIMIR_P1_PONTA_AGULHA"},
    {"chkDianteiro_P1", "IMPRIMIR_P1_DIANTEIRO"}, {"chkTraseiro_P2", "IMPRIMIR_P2_TRASEIRO"},
    {"chkPA_P2", "IMPRIMIR_P2_PONTA_AGULHA"},     {"chkDianteiro_P2", "IMPRIMIR_P2_DIANTEIRO"},
};

// The order gives the rows in the group box: the API in row 1 and the standard quality in row 2,
// below the version choice in row 0. An entry added here gets its controls, its validation and its
// emptying without further code, provided the record has both columns.
const FinalClassificationTab::Integration kIntegrations[] = {
    {"API", "edtAPIIntegracaoClassificacaoAutomatica", "btnAPIIntegracaoClassificacaoAutomatica",
     "ID_API_CLASS_AUTO_CARCACA", "DESC_API_CLASS_AUTO_CARCACA",
     "select i.id_integracao_api \"Código\", i.nome \"Descrição\" from zavro_mat.integracao_api i order by i.nome asc ",
     "ZAVRO_MAT.INTEGRACAO_API", "NOME", "ID_INTEGRACAO_API",
     "Atenção! Api de Classificação Automatizada de Carcaças não localizada. Por favor verifique!"},
    {"Qualidade Padrão", "edtQualidadePadraoCarcaca", "btnQualidadePadraoCarcaca", "ID_QUALIDADE_CARCACA_IA",
     "DESCR_QUAL_PADRAO_CARCACA",
     "select i.ID_QUALIDADE_CARCACA \"Código\", i.DESCRICAO \"Descrição\" from zavro_pec.qualidade_carcaca i order by "
     "i.ID_QUALIDADE_CARCACA ",
     "ZAVRO_PEC.QUALIDADE_CARCACA", "DESCRICAO", "ID_QUALIDADE_CARCACA",
     "Atenção! Qualidade padrão de carcaças não localizada. Por favor verifique!"},
};

// Compares with the stored item value, not the caption or index. "0" is the first item of the mode
// group; "1", "2" and an unset mode all give false.
bool before(const ui::DBRadioGroup* mode) {
    return mode->itemValue() == QLatin1String("0");
}

}  // namespace

// The order matters: the scrolled content needs its layout before layOut adds to it, and layOut
// must have created the radio groups before their handlers are wrapped. The page must come with a
// layout, since the scroll area is added to it.
FinalClassificationTab::FinalClassificationTab(db::Connection* database, db::Query* record,
                                               const framework::SearchDialogs& search, QWidget* page)
    : QObject(page), database_(database), record_(record) {
    // The page holds more than the form's height shows: it scrolls, so that every control can be reached.
    auto* scroll = new QScrollArea(page);
    scroll->setObjectName(QStringLiteral("sbClassificacaoFinal"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("pnlClassificacaoFinal"));
    (new QVBoxLayout(content))->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(content);
    page->layout()->addWidget(scroll);
    layOut(content, search);
    // The capture copies the group's own handler before the assignment replaces it. That handler
    // runs first so that the two rules see the new mode; calling them earlier would apply the
    // previous one.
    rdgModoClassificacaoFinal->onChoose = [this, choose = rdgModoClassificacaoFinal->onChoose](int index) {
        choose(index);
        HabilitaLocalImpressaoRastreado();
        HabilitaForaSequencia();
    };
    // Wrapped in the same way, but passing true, because a version chosen by the user may empty
    // the lookups whereas an opening may not.
    cxDBRadioGroup5->onChoose = [this, choose = cxDBRadioGroup5->onChoose](int index) {
        choose(index);
        ui::runAction([this] { cxDBRadioGroup5Click(true); });
    };
}

// Creates the controls from top to bottom, the order in which they are added to the layout. It
// runs once, from the constructor, and fills the member pointers and lists that the rule methods
// use without null checks. The page's layout must be a box layout, as the cast is unchecked.
void FinalClassificationTab::layOut(QWidget* page, const framework::SearchDialogs& search) {
    auto* layout = static_cast<QBoxLayout*>(page->layout());
    rdgModoClassificacaoFinal =
        columnControl<ui::DBRadioGroup>(page, "rdgModoClassificacaoFinal", "MODO_CLASSIFICACAO_FINAL");
    rdgModoClassificacaoFinal->setTitle(QStringLiteral("Modo de Classificação Final"));
    rdgModoClassificacaoFinal->setItems(
        {QStringLiteral("Antes da Pesagem do Abate"), QStringLiteral("Na Pesagem do Abate"),
         QStringLiteral("Após a Pesagem do Abate")},
        {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
    rdgModoClassificacaoFinal->setColumns(3);
    layout->addWidget(rdgModoClassificacaoFinal);

    auto* boxes = new QGridLayout();
    // Creates a bound check box, puts it in one grid cell and returns it, so that the callers
    // needing it later can keep the pointer while the others ignore it.
    const auto box = [page, boxes](const char* name, const char* field, const char* caption, int row, int column) {
        ui::DBCheckBox* made = columnBox(page, name, field, caption);
        boxes->addWidget(made, row, column);
        return made;
    };
    DBCheckBoxForaSequencia = columnBox(page, "DBCheckBoxForaSequencia", "EXIBIR_CARCACA_FORA_SEQUENCIA",
                                        "Exibir mensagem e solicitar confirmação na Pesagem do Abate caso a carcaça "
                                        "esteja classificada fora de sequência");
    // The long caption spans both columns, so the paired boxes start in row 1.
    boxes->addWidget(DBCheckBoxForaSequencia, 0, 0, 1, 2);
    dbchkSolicitarSenhaLeituraManual =
        box("dbchkSolicitarSenhaLeituraManual", "SOLICITA_SENHA_CLASS_FINAL", "Solicita Senha Leitura Manual", 1, 0);
    chkManterFocoCalssFinal =
        box("chkManterFocoCalssFinal", "MANTER_FOCO_CLASS_FINAL", "Manter tela sempre em Primeiro Plano", 1, 1);
    box("chkInformarCronologia", "INFORMAR_IDADE_CLASSIF_FINAL", "Informar Cronologia", 2, 0);
    box("DBCheckBox14", "UTILIZA_END_CLASS_FINAL", "Utiliza Endereçamento na Classificação Final", 2, 1);
    box("DBCheckBox38", "VALIDA_DESTINO_CAMARA", "Validar Destinos Permitidos na Câmara", 3, 0);
    box("chkLiberacaoCamara", "UTILIZA_LIBERACAO_CAMARA", "Utiliza Controle de Liberação de Câmara", 3, 1);
    layout->addLayout(boxes);

    auto* labelLine = new QHBoxLayout();
    auto* DBEdit22 = columnControl<ui::DBEdit>(page, "DBEdit22", "LAYOUT_ETIQUETA_CLASSIFICACAO");
    auto* b_Layout = searchButton(page, "b_Layout");
    labelLine->addWidget(new QLabel(QStringLiteral("Layout Etiqueta"), page));
    labelLine->addLayout(lookupRow(DBEdit22, {b_Layout}, columnControl<ui::DBText>(page, "ETIQUETA", "ETIQUETA")), 1);
    layout->addLayout(labelLine);
    framework::connectLookup(
        DBEdit22, b_Layout, search,
        {.sql =
             [this] {
                 // The text is built by a callable rather than fixed at construction, so that it
                 // takes the company from the record as it stands when the search asks for it.
                 // Only active layouts of that company are offered.
                 return QStringLiteral(
                            "SELECT id_layout_exp \"Código\", descricao \"Descrição\" "
                            "FROM zavro_ven.layout_exp WHERE ATIVO = 1 AND "
                            "codigo_empresa = ") +
                        companyNumber(record_->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value());
             },
         .defaultField = 2,
         .defaultOperator = 3},
        [this] { DBEdit22Exit(); });

    auto* DBCheckBox35 =
        columnBox(page, "DBCheckBox35", "UTILIZA_APONTAMENTO_OCORRENCIA", "Utiliza Apontamento Ocorrência Qualidade");
    chkEtqSimultaneas = columnBox(page, "chkEtqSimultaneas", "UTILIZA_ETIQUETAS_SIMULTANEAS",
                                  "Utiliza Impressão de Etiquetas Simultâneas");
    layout->addWidget(DBCheckBox35);
    // The save's rule 21 asks for one of these; the form gives the column a control of its own.
    cmbFormaImpressaoEtiqueta =
        columnControl<ui::DBComboBox>(page, "cmbFormaImpressaoEtiqueta", "DESCRICAO_FORMA_IMPRESSAO_ETQ");
    // followOpening compares the stored text with these items, so changing a caption here also
    // changes which stored records count as holding a known value.
    cmbFormaImpressaoEtiqueta->setItems(
        {QStringLiteral("Única"), QStringLiteral("Traseiro/Dianteiro"), QStringLiteral("Traseiro/PA/Dianteiro")});
    auto* printingRow = new QHBoxLayout();
    printingRow->addWidget(new QLabel(QStringLiteral("Forma de Impressão Etiqueta"), page));
    printingRow->addWidget(cmbFormaImpressaoEtiqueta);
    printingRow->addStretch(1);
    layout->addLayout(printingRow);
    layout->addWidget(chkEtqSimultaneas);
    auto* printers = new QGridLayout();
    printers->addWidget(new QLabel(QStringLiteral("Imprimir na Impressora #1:"), page), 0, 0);
    printers->addWidget(new QLabel(QStringLiteral("Imprimir na Impressora #2:"), page), 1, 0);
    const char* const captions[] = {"Traseiro", "Ponta de Agulha", "Dianteiro"};
    // Dividing by 3 gives the printer's row and the remainder gives the part. For i = 4 the box is
    // chkPA_P2, in row 1 and column 2, captioned "Ponta de Agulha". The captions therefore rely on
    // the order of kPrinterFlags.
    for (int i = 0; i < 6; ++i) {
        auto* flag = columnBox(page, kPrinterFlags[i][0], kPrinterFlags[i][1], captions[i % 3]);
        printerBoxes_ << flag;
        printers->addWidget(flag, i / 3, 1 + i % 3);
    }
    printers->setColumnStretch(4, 1);
    layout->addLayout(printers);
    // Both boxes run the same rule, which reads only chkEtqSimultaneas. A click on DBCheckBox35
    // thus also counts as a user's click there: with simultaneous printing unchecked, it writes 0
    // into empty printer flags.
    for (QAbstractButton* labels :
         {static_cast<QAbstractButton*>(chkEtqSimultaneas), static_cast<QAbstractButton*>(DBCheckBox35)})
        onClick(labels, this, [this] { chkEtqSimultaneasClick(true); });

    auto* automated = new QGroupBox(
        QStringLiteral("Classificação Automatizada de Carcaças (Integração com sistema de terceiro)"), page);
    automated->setObjectName(QStringLiteral("grbClassificacaoAutomatizada"));
    auto* automatedRows = new QGridLayout(automated);
    cxDBRadioGroup5 = columnControl<ui::CxDBRadioGroup>(automated, "cxDBRadioGroup5", "UTILIZA_CLASS_AUTO_CARCACA");
    cxDBRadioGroup5->setItems(
        {QStringLiteral("Desativado"), QStringLiteral("Versão 1.0"), QStringLiteral("Versão 2.0")},
        {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
    cxDBRadioGroup5->setColumns(3);
    automatedRows->addWidget(cxDBRadioGroup5, 0, 0, 1, 2);
    int row = 1;
    // Starts at row 1 because the version choice fills row 0 across both columns.
    for (const Integration& integration : kIntegrations) addIntegration(automated, row++, integration, search);
    automatedRows->setColumnStretch(1, 1);
    layout->addWidget(automated);

    layout->addWidget(
        columnBox(page, "DBCheckBox39", "VALIDA_CLASSIF_FINAL_BANDA",
                  "Garantir a Classificação do Animal como um Todo (quando utilizar processo por banda)"));
    layout->addWidget(columnBox(page, "DBCheckBox37", "NAO_ALTERA_CLASSIF_PONTO_ANT",
                                "Não permitir alterar dados de classificação feitos em pontos anteriores"));
    rdgLocalImpressaoRastreado =
        columnControl<ui::DBRadioGroup>(page, "rdgLocalImpressaoRastreado", "LOCAL_IMP_ETQ_RASTREABILIDADE");
    rdgLocalImpressaoRastreado->setTitle(QStringLiteral("Local Impressão Etiqueta Rastreabilidade"));
    rdgLocalImpressaoRastreado->setItems({QStringLiteral("Classificação Final"), QStringLiteral("Pesagem Abate")},
                                         {QStringLiteral("0"), QStringLiteral("1")});
    rdgLocalImpressaoRastreado->setColumns(2);
    layout->addWidget(rdgLocalImpressaoRastreado);
    layout->addStretch(1);
}

// Adds one table entry as a label, a code edit, a search button and a bound description. The group
// must already have a grid layout. The edit and the button are also kept in lists, through which
// cxDBRadioGroup5Click locks them together.
void FinalClassificationTab::addIntegration(QWidget* group, int row, const Integration& integration,
                                            const framework::SearchDialogs& search) {
    auto* grid = static_cast<QGridLayout*>(group->layout());
    auto* edit = columnControl<ui::DBEdit>(group, integration.edit, integration.code);
    auto* button = searchButton(group, integration.button);
    grid->addWidget(new QLabel(QString::fromUtf8(integration.label), group), row, 0);
    grid->addLayout(
        lookupRow(edit, {button}, columnControl<ui::DBText>(group, integration.description, integration.description)),
        row, 1);
    integrationEdits_ << edit;
    integrationButtons_ << button;
    // The exit handler holds its own copy of the entry and the edit's pointer, so one method can
    // validate both lookups and return the focus to the right edit.
    framework::connectLookup(edit, button, search,
                             {.sql = framework::fixedSql(integration.search),
                              .defaultField = 2,
                              .defaultOperator = 3,
                              .f3 = ui::LookupLink::F3::RunsExit},
                             [this, integration, edit] { integrationExit(integration, edit); });
}

// The guard used before the rules write: outside an edit, a field must not be changed by a handler
// that merely ran.
bool FinalClassificationTab::editing() const {
    return record_->isEditing();
}

// Hides the group without touching its column, so a stored print location survives a change of
// mode.
void FinalClassificationTab::HabilitaLocalImpressaoRastreado() {
    rdgLocalImpressaoRastreado->setVisible(before(rdgModoClassificacaoFinal));
}

// Only locks the box; its check mark and column keep their value when the mode moves away from
// "0".
void FinalClassificationTab::HabilitaForaSequencia() {
    DBCheckBoxForaSequencia->setEnabled(before(rdgModoClassificacaoFinal));
}

// Outside an edit it returns before the boxes are touched as well, so they keep their earlier
// enabled state. While editing, the flags are reset first and the six boxes then follow the check
// mark.
void FinalClassificationTab::chkEtqSimultaneasClick(bool byUser) {
    if (!editing())
        return;
    const bool simultaneous = chkEtqSimultaneas->isChecked();
    // The user's uncheck writes 0 into every flag, empty ones too; the opening
    // writes it over another number only, so that it changes nothing else.
    if (!simultaneous)
        for (const auto& flag : kPrinterFlags) {
            // With the box unchecked, a flag of 1 becomes 0 in both cases and a flag of 0 is not
            // written again. An empty flag becomes 0 after a click but stays empty at an opening.
            db::Field& printed = record_->fieldByName(QLatin1String(flag[1]));
            if ((byUser && printed.isNull()) || (!printed.isNull() && printed.asFloat() != 0))
                printed.setValue(0.0);
        }
    for (ui::DBCheckBox* box : printerBoxes_) box->setEnabled(simultaneous);
}

// The locks follow the version even when the record is not being edited; only the emptying needs
// both an edit and clearing. Choosing "1" during an edit locks both lookups and empties their four
// columns, while "2" unlocks them and empties nothing.
void FinalClassificationTab::cxDBRadioGroup5Click(bool clearing) {
    const bool version2 = cxDBRadioGroup5->itemValue() == QLatin1String("2");
    for (ui::DBEdit* edit : integrationEdits_) {
        edit->setEnabled(version2);
        session::HabilitaCampo(edit, version2);
    }
    for (ui::SpeedButton* button : integrationButtons_) button->setEnabled(version2);
    if (version2 || !clearing || !editing())
        return;
    // Code and description are emptied together, so that no description is left without its code.
    // Columns already empty are not written again.
    for (const Integration& integration : kIntegrations)
        for (const char* column : {integration.code, integration.description})
            record_->fieldByName(QLatin1String(column)).setValueIfDifferent(db::Value());
}

// Call it once the record is open and the general locks of the mode are set, because it overrides
// some of them. The rules run with false here, so that merely opening a record does not fill empty
// flags or empty a lookup.
void FinalClassificationTab::followOpening(bool changeMode) {
    // The column name is taken from each box's dataField property. A stored 0 counts as set and
    // locks the box just as 1 does; only an empty column leaves it usable. Outside change mode
    // both boxes keep the state they already had.
    if (changeMode)
        for (ui::DBCheckBox* box : {dbchkSolicitarSenhaLeituraManual, chkManterFocoCalssFinal})
            box->setEnabled(record_->fieldByName(box->property("dataField").toString()).isNull());
    HabilitaLocalImpressaoRastreado();
    chkEtqSimultaneas->setEnabled(true);
    chkEtqSimultaneasClick(false);
    // The label printing form is fixed on a stored record, unless it holds none of rule 21's values.
    const QString printing = record_->fieldByName(QStringLiteral("DESCRICAO_FORMA_IMPRESSAO_ETQ")).asString();
    // In change mode a stored "Única" is found in the list and locks the combo. An empty or
    // unlisted text gives -1 and leaves it usable, so that a valid form can still be chosen.
    cmbFormaImpressaoEtiqueta->setEnabled(!changeMode || cmbFormaImpressaoEtiqueta->findText(printing) < 0);
    HabilitaForaSequencia();
    cxDBRadioGroup5->setEnabled(true);
    cxDBRadioGroup5Click(false);
}

// Passes the code column and the column receiving the description; the same two are bound to the
// edit and the text beside it.
void FinalClassificationTab::DBEdit22Exit() {
    describeActiveLayout(*database_, *record_, "LAYOUT_ETIQUETA_CLASSIFICACAO", "ETIQUETA");
}

// Runs on leaving the code edit. An unset code just empties the description, a known one refreshes
// it, and an unknown one is reported and emptied. Outside an edit nothing is looked up or written.
void FinalClassificationTab::integrationExit(const Integration& integration, ui::DBEdit* edit) {
    if (!editing())
        return;
    db::Field& code = record_->fieldByName(QLatin1String(integration.code));
    db::Field& description = record_->fieldByName(QLatin1String(integration.description));
    if (unsetCode(code)) {
        description.setValueIfDifferent(db::Value());
        return;
    }
    // For the API entry this fetches NOME from ZAVRO_MAT.INTEGRACAO_API by ID_INTEGRACAO_API,
    // using the code as a number.
    const db::Value found =
        session::BuscaCampo(*database_, QLatin1String(integration.table), QLatin1String(integration.column),
                            QLatin1String(integration.keyColumn), QString(), code.asFloat());
    if (found.isNull()) {
        ui::Dialogs::messageDialog(QString::fromUtf8(integration.notFound), ui::DialogKind::Error,
                                   {ui::DialogButton::Ok});
        // Both columns must be emptied before the throw, since nothing after it runs. The focus
        // goes back only if the edit can take it, for example not while it is locked.
        code.setValue(db::Value());
        if (ui::canTakeFocus(edit))
            edit->setFocus();
        description.setValueIfDifferent(db::Value());
        // The user has already been told, so the exception serves to stop the action that
        // triggered the exit instead of letting it go on with an emptied code.
        throw db::SilentAbort();
    }
    description.setValueIfDifferent(found);
}

}  // namespace zavro::purchase_parameters
