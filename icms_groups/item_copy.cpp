/*
 * Builds and runs the dialog that copies an ICMS group item. The constructor lays out an origin
 * box of texts bound to the detail form's live queries and a destination box of edits, then links
 * the edits that have a search button to their lookups. Showing the dialog refills the destination
 * from the current source record, and leaving a lookup edit refreshes the description beside it.
 * The copy button checks the category, looks for an existing item, inserts, then closes and
 * reopens the item query; the reopening comes last because the source values are read from that
 * same query.
 */
#include "item_copy.h"

#include "group_detail.h"
#include "item_copy_storage.h"
#include "item_searches.h"

#include <framework/num_edit.h>
#include <session/helpers.h>

#include <db/display_format.h>
#include <db/query.h>
#include <ui/data_controls.h>
#include <ui/dialogs.h>
#include <ui/error_reporting.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

namespace zavro::icms_groups {

namespace {

// A value chosen in a search as an edit shows it: numbers with the decimal comma.
QString typedText(const db::Value& chosen) {
    return chosen.type() == db::Value::Type::Number ? db::formatNumber(chosen.toDouble(), QString())
                                                    : chosen.toString();
}

ui::SpeedButton* searchButton(QWidget* parent, const char* name) {
    auto* button = new ui::SpeedButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(QStringLiteral("..."));
    return button;
}

// The ignored horizontal size hint keeps a long description from widening the dialog; the label
// gets whatever width its stretching column has left.
QLabel* descriptionLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

}  // namespace

// The item query must already have its connection, which is dereferenced here. Both the detail
// form and that connection are kept by reference, so they have to outlive the dialog.
TF_Grupo_Icms_Detalhe_Copiar::TF_Grupo_Icms_Detalhe_Copiar(TF_Grupo_Icms_Detalhe& detail,
                                                           const framework::SearchDialogs& search, QWidget* parent)
    : TF_Single_Form(parent), detail_(detail), database_(*detail.Q_Item_Grupo_Icms.connection()) {
    setObjectName(QStringLiteral("F_Grupo_Icms_Detalhe_Copiar"));
    setWindowTitle(QStringLiteral("Copiar Item Grupo ICMS"));
    resize(554, 345);

    SpeedButton5 = Panel_ToolBar->addButton(QStringLiteral("SpeedButton5"), QStringLiteral("&Copiar"), QString(),
                                            QStyle::SP_CustomBase);
    SpeedButton5->setMinimumWidth(70);
    // Going through ui::runAction means that what the handler throws, such as a failed insert,
    // arrives there and does not travel through Qt's signal delivery.
    connect(SpeedButton5, &QToolButton::clicked, this, [this] { ui::runAction([this] { SpeedButton5Click(); }); });

    auto* layout = new QVBoxLayout(clientArea());
    layout->addWidget(originGroup());
    layout->addWidget(destinationGroup());
    layout->addStretch(1);
    // Has to follow destinationGroup(), which creates the edits and buttons linked here.
    connectLookups(search);
}

// The detail form's own query, not a snapshot: moving or reopening it changes what the origin box
// shows and what a copy would take.
db::Query& TF_Grupo_Icms_Detalhe_Copiar::source() const { return detail_.Q_Item_Grupo_Icms; }

QGroupBox* TF_Grupo_Icms_Detalhe_Copiar::originGroup() {
    auto* group = new QGroupBox(QStringLiteral("Origem"), clientArea());
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto* grid = new QGridLayout(group);
    const struct {
        const char* caption;
        const char* code;
        const char* description;
        bool ofGroup = false;  // read from the group list, not from the source item
    } rows[] = {
        {"Grupo ICMS", "CODIGO_GRUPO_ICMS", nullptr, true},
        {"Destino", "DESTINO", "DESCRICAO_DESTINO"},
        {"Categoria Pedido", "SEQUENCIAL_CATEGORIA_PEDIDO", "DESCRICAO_CATEGORIA"},
        {"Natureza Operação", "CODIGO_NATUREZA_OPERACAO", "NOME"},
        {"Situação Tributária", "CODIGO_SITUACAO_TRIBUTARIA", "DESCRICAO_SITUACAO_TRIBUTARIA"},
        {"Alíquota", "ALIQUOTA", nullptr},
    };
    // Numbers the texts in order of creation, the code before the description: the group is
    // DBText1, the destination DBText2 and DBText3, and so on to the rate, DBText10. A row
    // inserted in the middle renames all the texts after it.
    int texts = 0;
    const auto dataText = [&](const char* field, bool ofGroup) {
        auto* text = new ui::DBText(group);
        text->setObjectName(QStringLiteral("DBText%1").arg(++texts));
        // Only the group code is bound to the group list; the descriptions are always bound to the
        // item query, which therefore has to supply them as fields of its own.
        text->bind(ofGroup ? &detail_.group() : &source(), QLatin1String(field));
        text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        return text;
    };
    int row = 0;
    for (const auto& r : rows) {
        // The captions hold accented letters in UTF-8, so they need fromUtf8; the field names are
        // plain ASCII and can go through QLatin1String.
        grid->addWidget(new QLabel(QString::fromUtf8(r.caption), group), row, 0);
        grid->addWidget(dataText(r.code, r.ofGroup), row, 1);
        if (r.description)
            grid->addWidget(dataText(r.description, false), row, 2);
        ++row;
    }
    // After six rows the counter stands at 6, so row - 1 is 5, the rate's row. It has no
    // description, which leaves column 2 free for the percent sign. The rate must stay last in the
    // table for this to hold.
    grid->addWidget(new QLabel(QStringLiteral("%"), group), row - 1, 2);
    grid->setColumnMinimumWidth(1, 70);
    grid->setColumnStretch(2, 1);
    return group;
}

QGroupBox* TF_Grupo_Icms_Detalhe_Copiar::destinationGroup() {
    auto* group = new QGroupBox(QStringLiteral("Destino"), clientArea());
    group->setObjectName(QStringLiteral("GroupBox2"));
    Edit1 = new ui::Edit(group);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setUpperCase(true);
    nEdit2 = new framework::TNumEdit(group);
    nEdit2->setObjectName(QStringLiteral("nEdit2"));
    nEdit2->setDecimals(0);
    // The nature is edited as text, unlike the category and the rate, so it can be empty or hold
    // something that is no number. It is turned into a number only in nEdit3Exit and when the copy
    // is made.
    nEdit3 = new ui::Edit(group);
    nEdit3->setObjectName(QStringLiteral("nEdit3"));
    nEdit3->setUpperCase(true);
    nEdit3->setFullStopAsComma(true);
    Edit2 = new ui::Edit(group);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    nEdit5 = new framework::TNumEdit(group);
    nEdit5->setObjectName(QStringLiteral("nEdit5"));
    nEdit5->setDecimals(2);
    B_Destino = searchButton(group, "B_Destino");
    B_Categoria = searchButton(group, "B_Categoria");
    B_Natureza = searchButton(group, "B_Natureza");
    B_Situacao = searchButton(group, "B_Situacao");
    Label14 = descriptionLabel(group, "Label14");
    Label15 = descriptionLabel(group, "Label15");
    Label16 = descriptionLabel(group, "Label16");
    Label17 = descriptionLabel(group, "Label17");

    auto* grid = new QGridLayout(group);
    // The table copies the pointers as they are now, so every widget it names must have been
    // created above. A null button marks a row without a lookup, whose description is then not
    // read either.
    const struct {
        const char* caption;
        ui::Edit* edit;
        ui::SpeedButton* button;
        QLabel* description;
    } rows[] = {
        {"Destino", Edit1, B_Destino, Label14},
        {"Categoria Pedido", nEdit2, B_Categoria, Label15},
        {"Natureza Operação", nEdit3, B_Natureza, Label16},
        {"Situação Tributária", Edit2, B_Situacao, Label17},
        {"Alíquota", nEdit5, nullptr, nullptr},
    };
    int row = 0;
    for (const auto& r : rows) {
        grid->addWidget(new QLabel(QString::fromUtf8(r.caption), group), row, 0);
        r.edit->setFixedWidth(80);
        grid->addWidget(r.edit, row, 1);
        if (r.button) {
            grid->addWidget(r.button, row, 2);
            grid->addWidget(r.description, row, 3);
        }
        ++row;
    }
    // Five rows leave the counter at 5, so this is row 4, the rate's, where column 2 is free
    // because it has no search button. Here too the rate must stay last.
    grid->addWidget(new QLabel(QStringLiteral("%"), group), row - 1, 2);
    grid->setColumnStretch(3, 1);
    return group;
}

void TF_Grupo_Icms_Detalhe_Copiar::connectLookups(const framework::SearchDialogs& search) {
    using framework::connectLookup;
    // F3 in an edit clicks its button.
    constexpr auto kClicksButton = ui::LookupLink::F3::WhenButtonEnabled;
    // The returned function runs long after this method has ended, so it captures the edit pointer
    // by value; a reference to the parameter would dangle.
    const auto intoText = [](ui::Edit* edit) {
        return [edit](const db::Value& chosen) { edit->setText(typedText(chosen)); };
    };
    connectLookup(Edit1, B_Destino, search,
                  oldestSearch("Select descricao \"Descrição\", codigo_regiao_uf \"Região UF\" from zavro_fis.regiao_uf",
                               2, false, kClicksButton),
                  intoText(Edit1), [this] { Edit1Exit(); });
    // Offers only categories with ativa = 1, the same condition nEdit2Exit uses to find the
    // description; change the two together. The chosen value is set as a number, without passing
    // through text.
    connectLookup(nEdit2, B_Categoria, search,
                  oldestSearch("Select descricao \"Descrição\", sequencial_categoria_pedido \"Categoria Pedido\" from "
                               "zavro_ven.categoria_pedido where ativa = 1",
                               2, true, kClicksButton),
                  [this](const db::Value& chosen) { nEdit2->setValue(chosen.toDouble()); }, [this] { nEdit2Exit(); });
    connectLookup(nEdit3, B_Natureza, search,
                  oldestSearch("Select nome \"Descrição\", codigo_natureza_operacao \"Natureza Operação\" from "
                               "zavro_mat.natureza_operacao",
                               2, false, kClicksButton),
                  intoText(nEdit3), [this] { nEdit3Exit(); });
    connectLookup(Edit2, B_Situacao, search,
                  oldestSearch("Select descricao \"Descrição\", codigo_situacao_tributaria \"Situação Tributária\" from "
                               "zavro_fis.situacao_tributaria",
                               2, false, kClicksButton),
                  intoText(Edit2), [this] { Edit2Exit(); });
}

// The shared lookup behind the four exit handlers, which differ in table, column and key; only the
// category adds a condition.
QString TF_Grupo_Icms_Detalhe_Copiar::description(const char* table, const char* column, const char* key,
                                                  const char* condition, const db::Value& value) const {
    return session::BuscaCampo(database_, QLatin1String(table), QLatin1String(column), QLatin1String(key),
                               QLatin1String(condition), value)
        .toString();
}

// Looks up on every exit, with an empty edit too, where the category and nature handlers leave the
// label alone.
void TF_Grupo_Icms_Detalhe_Copiar::Edit1Exit() {
    Label14->setText(description("zavro_fis.regiao_uf", "descricao", "codigo_regiao_uf", "", Edit1->text()));
}

void TF_Grupo_Icms_Detalhe_Copiar::nEdit2Exit() {
    // 0 stands for no category: the description is left as it is.
    const double category = nEdit2->value();
    if (category != 0)
        Label15->setText(description("zavro_ven.categoria_pedido", "descricao", "sequencial_categoria_pedido",
                                     " ativa = 1 ", category));
}

void TF_Grupo_Icms_Detalhe_Copiar::nEdit3Exit() {
    // Empty and "0" stand for no nature: the description is left as it is;
    // text that is no number names no nature.
    const QString typed = nEdit3->text().trimmed();
    if (typed.isEmpty() || typed == QLatin1String("0"))
        return;
    // Typing "abc" gives no number, so no lookup is made and the label is cleared, and the
    // previous nature's name does not stay beside the new text.
    const std::optional<double> nature = db::parseNumber(typed);
    Label16->setText(nature ? description("zavro_mat.natureza_operacao", "nome", "codigo_natureza_operacao", "",
                                          *nature)
                            : QString());
}

// The situation is looked up as text, not as a number, so leading zeros count: "00" and "0" are
// different codes.
void TF_Grupo_Icms_Detalhe_Copiar::Edit2Exit() {
    Label17->setText(
        description("zavro_fis.situacao_tributaria", "descricao", "codigo_situacao_tributaria", "", Edit2->text()));
}

void TF_Grupo_Icms_Detalhe_Copiar::showEvent(QShowEvent* event) {
    TF_Single_Form::showEvent(event);
    // A spontaneous show event comes from the window system, for instance when a minimized window
    // is restored. Refilling then would overwrite what the user has typed, so only a show made by
    // the program loads the source item.
    if (!event->spontaneous())
        ui::runAction([this] { FormShow(); });
}

// The descriptions come from the source record's own fields, so filling the form needs no lookup.
// Every edit and label is set, which leaves nothing over from an earlier showing.
void TF_Grupo_Icms_Detalhe_Copiar::FormShow() {
    db::Query& item = source();
    const auto text = [&item](const char* field) { return item.fieldByName(QLatin1String(field)).asString(); };
    Edit1->setText(text("DESTINO"));
    Label14->setText(text("DESCRICAO_DESTINO"));
    nEdit2->setValue(item.fieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO")).asFloat());
    Label15->setText(text("DESCRICAO_CATEGORIA"));
    nEdit3->setText(text("CODIGO_NATUREZA_OPERACAO"));
    Label16->setText(text("NOME"));
    Edit2->setText(text("CODIGO_SITUACAO_TRIBUTARIA"));
    Label17->setText(text("DESCRICAO_SITUACAO_TRIBUTARIA"));
    nEdit5->setValue(item.fieldByName(QStringLiteral("ALIQUOTA")).asFloat());
}

// Up to the insert, a refusal returns with the dialog still open and the typed values kept, so the
// user can correct them. From the try block on, the dialog closes whatever happens.
void TF_Grupo_Icms_Detalhe_Copiar::SpeedButton5Click() {
    if (!session::ValidaCategoriaPedido(database_, nEdit2->value())) {
        nEdit2->setFocus();
        return;
    }
    // The nature stays empty for now: itemCopyExists reads only the destination and the category
    // from the target, and converting the nature can throw, which belongs inside the try block
    // below.
    ItemCopyTarget target{.destination = Edit1->text(),
                          .category = nEdit2->value(),
                          .nature = {},
                          .situation = Edit2->text(),
                          .rate = nEdit5->value()};
    if (itemCopyExists(database_, source(), target)) {
        ui::Dialogs::messageDialog(QStringLiteral("Item Grupo ICMS já existe! Por favor, verifique!"),
                                   ui::DialogKind::Information, {ui::DialogButton::Ok});
        return;
    }
    // Whether the insert went through or not, the dialog closes and the items
    // are read again; a failure is then reported as any other.
    db::Query& items = detail_.Q_Item_Grupo_Icms;
    // Must not run before insertItemCopy has finished, because reopening the query can change the
    // current record from which the copied columns are read.
    const auto closeAndReadItemsAgain = [this, &items] {
        close();
        items.reopen();
    };
    try {
        // A nature that is no number is refused here, as a failed insert is.
        target.nature = db::commaDecimalValue(nEdit3->text());
        insertItemCopy(database_, source(), target);
    } catch (...) {
        // The bare throw that follows passes on the original exception with its type unchanged, so
        // the caller can still tell one kind of failure from another.
        closeAndReadItemsAgain();
        throw;
    }
    closeAndReadItemsAgain();
}

}  // namespace zavro::icms_groups
