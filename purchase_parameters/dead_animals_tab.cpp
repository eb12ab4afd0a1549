#include "dead_animals_tab.h"

#include "child_list.h"
#include "dead_animal_settings.h"
#include "column_controls.h"
#include "ui_detail_frame.h"

#include <session/code_description.h>
#include <session/helpers.h>

#include <db/database_error.h>
#include <db/query.h>
#include <ui/control_colours.h>
#include <ui/data_controls.h>
#include <ui/dialogs.h>
#include <ui/error_reporting.h>
#include <ui/keyboard.h>

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace zavro::purchase_parameters {

// One of the four lookups: a destination or a quality, in transit or in quarantine.
struct DeadAnimalsTab::Lookup {
    const char* label;
    const char* edit;
    const char* button;
    const char* code;
    const char* description;
    bool destination;
    bool quarantine;
};

namespace {

const char* const kDestinations =
    "Select id_tipificacao_gado \"Código\", descricao \"Descrição\" From zavro_pec.tipificacao_gado where graxaria = 0 "
    "order by id_tipificacao_gado ";
const char* const kQualities =
    "Select id_qualidade_carcaca \"Código\", descricao \"Descrição\" From zavro_pec.qualidade_carcaca order by "
    "id_qualidade_carcaca ";

}  // namespace

DeadAnimalsTab::DeadAnimalsTab(db::Connection* database, db::Query* record, const framework::SearchDialogs& search,
                               Ui::ParametersDetailFrame& frame, QObject* parent)
    : QObject(parent), database_(database), record_(record), search_(search) {
    QWidget* page = frame.TabSheetAnimaisMortos;
    auto* box = columnControl<ui::DBCheckBox>(page, "DBChk_AnimaisMortos", "INFORMAR_ANIMAIS_MORTOS");
    box->setText(QStringLiteral("Informar Animais Mortos no Acerto"));
    DBChk_AnimaisMortos = box;
    GroupBoxAnimaisMortos = new QGroupBox(page);
    GroupBoxAnimaisMortos->setObjectName(QStringLiteral("GroupBoxAnimaisMortos"));
    auto* column = new QVBoxLayout(GroupBoxAnimaisMortos);
    const struct {
        const char* title;
        Lookup destination;
        Lookup quality;
    } groups[] = {
        {"Mortos em Viagem",
         {"Destino", "DBEditDestino", "b_Destino", "TIPIFICACAO_MORTOS", "DESCRICAO_DESTINO_MORTOS", true, false},
         {"Qualidade", "DBEditQualidade", "b_Qualidade", "QUALIDADE_MORTOS", "DESCRICAO_QUALIDADE_MORTOS", false,
          false}},
        {"Mortos em Sequestro",
         {"Destino", "edtDestinoSequestro", "btnDestinoSequestro", "TIPIFICACAO_SEQUESTRO", "DESCRICAO_DESTINO_SEQUEST",
          true, true},
         {"Qualidade", "edtQualidadeSequestro", "btnQualidadeSequestro", "QUALIDADE_SEQUESTRO",
          "DESCRICAO_QUALIDADE_SEQUEST", false, true}},
    };
    for (const auto& group : groups) {
        auto* frameGroup = new QGroupBox(QString::fromUtf8(group.title), GroupBoxAnimaisMortos);
        auto* grid = new QGridLayout(frameGroup);
        grid->setColumnStretch(1, 1);
        addLookup(frameGroup, 0, group.destination);
        addLookup(frameGroup, 1, group.quality);
        column->addWidget(frameGroup);
    }
    auto* layout = static_cast<QBoxLayout*>(page->layout());
    layout->addWidget(box);
    layout->addWidget(GroupBoxAnimaisMortos);
    layout->addStretch(1);
    // The box writes its column first; the user's uncheck then empties the settings.
    onClick(box, this, [this] { DBChk_AnimaisMortosClick(true); });
}

void DeadAnimalsTab::addLookup(QGroupBox* group, int row, const Lookup& lookup) {
    auto* grid = static_cast<QGridLayout*>(group->layout());
    auto* edit = columnControl<ui::DBEdit>(group, lookup.edit, lookup.code);
    auto* button = searchButton(group, lookup.button);
    grid->addWidget(new QLabel(QString::fromUtf8(lookup.label), group), row, 0);
    grid->addLayout(lookupRow(edit, {button}, columnControl<ui::DBText>(group, lookup.description, lookup.description)),
                    row, 1);
    edits_ << edit;
    buttons_ << button;
    framework::connectLookup(edit, button, search_,
                             {.sql = framework::fixedSql(lookup.destination ? kDestinations : kQualities),
                              .defaultField = 2,
                              .defaultOperator = 3,
                              .f3 = ui::LookupLink::F3::WhenButtonEnabled},
                             [this, edit, lookup] { checkedExit(edit, lookup); });
}

bool DeadAnimalsTab::editing() const {
    return record_->isEditing();
}

void DeadAnimalsTab::enableLookups(bool on) {
    for (ui::DBEdit* edit : edits_) ui::setEnabledColoured(edit, on);
    for (ui::SpeedButton* button : buttons_) button->setEnabled(on);
}

void DeadAnimalsTab::DBChk_AnimaisMortosClick(bool clearing) {
    const bool on = record_->fieldByName(QStringLiteral("INFORMAR_ANIMAIS_MORTOS")).asFloat() == 1;
    enableLookups(on);
    if (on || !clearing)
        return;
    clearDeadAnimalSettings(*record_);
}

void DeadAnimalsTab::applyModeLock(bool changeMode) {
    if (!changeMode) {
        // A new record starts with the four lookups usable, whatever the record shown before.
        session::HabilitaControles(GroupBoxAnimaisMortos, true);
        enableLookups(true);
        DBChk_AnimaisMortos->setEnabled(true);
        return;
    }
    // Opening does not empty the settings: only the user's uncheck does.
    DBChk_AnimaisMortos->setEnabled(false);
    DBChk_AnimaisMortosClick(false);
    if (record_->fieldByName(QStringLiteral("INFORMAR_ANIMAIS_MORTOS")).asFloat() == 1) {
        session::HabilitaControles(GroupBoxAnimaisMortos, false);
        return;
    }
    session::HabilitaControles(GroupBoxAnimaisMortos, true);
    DBChk_AnimaisMortos->setEnabled(true);
    // Unlocking gives back the buttons; they wait for the box like the edits.
    DBChk_AnimaisMortosClick(false);
}

void DeadAnimalsTab::checkedExit(ui::DBEdit* edit, const Lookup& lookup) {
    if (!editing())
        return;
    db::Field& code = record_->fieldByName(QLatin1String(lookup.code));
    db::Field& name = record_->fieldByName(QLatin1String(lookup.description));
    if (unsetCode(code)) {
        name.setValueIfDifferent(db::Value());
        return;
    }
    const db::Value found =
        lookup.destination
            ? session::BuscaCampo(*database_, QStringLiteral("ZAVRO_PEC.TIPIFICACAO_GADO"), QStringLiteral("DESCRICAO"),
                                  QStringLiteral("ID_TIPIFICACAO_GADO"), QStringLiteral("graxaria = 0"), code.asFloat())
            : session::BuscaCampo(*database_, QStringLiteral("ZAVRO_PEC.QUALIDADE_CARCACA"),
                                  QStringLiteral("DESCRICAO"), QStringLiteral("ID_QUALIDADE_CARCACA"), QString(),
                                  code.asFloat());
    if (!found.isNull()) {
        name.setValueIfDifferent(found);
        return;
    }
    if (lookup.destination)
        ui::Dialogs::messageDialog(QStringLiteral("Destino não cadastrado ou configurado como \"Graxaria\"!"),
                                   ui::DialogKind::Error, {ui::DialogButton::Ok});
    else
        ui::Dialogs::messageDialog(QStringLiteral("Qualidade não Cadastrada no Sistema!"), ui::DialogKind::Warning,
                                   {ui::DialogButton::Ok});
    name.setValueIfDifferent(db::Value());
    // A quality dead in transit keeps the typed code.
    if (lookup.destination || lookup.quarantine)
        code.setValue(db::Value());
    if (ui::canTakeFocus(edit))
        edit->setFocus();
    throw db::SilentAbort();
}

}  // namespace zavro::purchase_parameters
