/*
 * Builds the two functions a history display uses: one turns a table and column into a readable
 * name, the other turns a stored value into the text the form would show. Captions, field classes
 * and formats are gathered from the forms once and captured in maps, so later changes to a form
 * are not picked up. The name function keeps only strings, while the value function still uses the
 * forms' controls and must not be called after they are destroyed. Whatever the maps do not cover
 * falls back to the table's name or the stored text.
 */
#include "history_names.h"

#include "parameters_copy.h"
#include "settings_catalog.h"

#include <framework/form_languages.h>

#include <db/field.h>
#include <ui/field_binding.h>

#include <QCheckBox>
#include <QDateTime>
#include <QHash>

#include <optional>

namespace zavro::purchase_parameters {

namespace {

// The tables a history row may name beyond the child lists a copy carries.
const QHash<QString, i18n::Texts>& otherTables() {
    // Built on the first call and shared afterwards. Keys are matched exactly, so a new table must
    // be entered in upper case with its schema, as the history names it.
    static const QHash<QString, i18n::Texts> tables{
        {QStringLiteral("ZAVRO_PEC.PARAMETROS"),
         {QStringLiteral("Outras configurações"), QStringLiteral("Otras configuraciones"), QStringLiteral("Other settings")}},
        {QStringLiteral("ZAVRO_MAT.ESTADO"),
         {QStringLiteral("Dados GTA"), QStringLiteral("Datos GTA"), QStringLiteral("GTA Data")}},
        {QStringLiteral("ZAVRO_PCP.LINHA_PRODUCAO"),
         {QStringLiteral("Linhas de Produção"), QStringLiteral("Líneas de Producción"), QStringLiteral("Production Lines")}},
        {QStringLiteral("ZAVRO_VEN.PRODUTO"),
         {QStringLiteral("Produtos Cupim"), QStringLiteral("Productos Giba"), QStringLiteral("Hump Products")}},
        {QStringLiteral("ZAVRO_RH.FUNCIONARIO"),
         {QStringLiteral("Usuários Valor Adicional Frete"), QStringLiteral("Usuarios Valor Adicional Flete"),
          QStringLiteral("Additional Freight Value Users")}},
        {QStringLiteral("ZAVRO_VEN.GRUPO_ICMS"),
         {QStringLiteral("Grupo ICMS"), QStringLiteral("Grupo ICMS"), QStringLiteral("ICMS Group")}},
        {QStringLiteral("ZAVRO_VEN.ITEM_GRUPO_ICMS"),
         {QStringLiteral("Item do Grupo ICMS"), QStringLiteral("Ítem del Grupo ICMS"), QStringLiteral("ICMS Group Item")}},
        {QStringLiteral("ZAVRO_VEN.ITEM_GRUPO_ICMS_IMPOSTO"),
         {QStringLiteral("Impostos Agregados"), QStringLiteral("Impuestos Agregados"), QStringLiteral("Aggregated Taxes")}},
        {QStringLiteral("ZAVRO_VEN.ITEM_GRUPO_ICMS_PRODUTO_PAUTA"),
         {QStringLiteral("Produtos Fora da Pauta"), QStringLiteral("Productos Fuera de la Pauta"),
          QStringLiteral("Products Outside the Price List")}},
        {QStringLiteral("ZAVRO_VEN.GRUPO_ICMS_BENEFICIO_FISCAL"),
         {QStringLiteral("Benefícios Fiscais"), QStringLiteral("Beneficios Fiscales"), QStringLiteral("Tax Benefits")}},
    };
    return tables;
}

// Maps each upper-case column to its place on the form. If two settings share a column the later
// one wins, and a null form gives an empty map, which sends its columns to the table-name
// fallback.
QHash<QString, QString> placesOf(QWidget* form) {
    QHash<QString, QString> places;
    if (form == nullptr)
        return places;
    for (const Setting& setting : settingsOf(form)) {
        // A control without a caption of its own is placed under its column's name: that is said in words.
        const QString column = setting.column.toUpper();
        // Works on a copy because the last step of the path may be replaced before place() puts
        // the path together. The emptiness test has to come first, as last() needs at least one
        // element.
        Setting named = setting;
        if (!named.path.isEmpty() && named.path.last().compare(column, Qt::CaseInsensitive) == 0)
            named.path.last() = session::columnInWords(column);
        places.insert(column, named.place());
    }
    return places;
}

// How one setting shows a value the history stored in its fixed form.
struct ShownSetting {
    Setting setting;
    std::optional<db::FieldClass> fieldClass;  // unknown while the form's record is closed
    QString displayFormat;

    // The order of the tests matters: a tick box holding something like "2" is returned untouched,
    // then a setting with its own `shown` gets the raw text, and only then does the field's class
    // decide how to parse. Text that cannot be parsed comes back as stored.
    QString shown(const QString& stored) const {
        // A tick shows only what a tick holds.
        if (qobject_cast<QCheckBox*>(setting.control) != nullptr && stored != u"0" && stored != u"1")
            return stored;
        if (setting.shown)
            return setting.valueText(stored, displayFormat);
        // An empty optional equals no class, so a setting without a known field skips both
        // branches and keeps its stored text.
        if (fieldClass == db::FieldClass::Float) {
            bool number = false;
            const double read = stored.toDouble(&number);
            return number ? setting.valueText(read, displayFormat) : stored;
        }
        if (fieldClass == db::FieldClass::DateTime) {
            // Length tells the two stored forms apart: yyyy-MM-dd has 10 characters and is read as
            // a date at midnight, while the form with a time has 19. An invalid date also makes
            // the QDateTime invalid, so the check below covers both.
            const QDateTime read = stored.size() > 10
                                       ? QDateTime::fromString(stored, QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                       : QDateTime(QDate::fromString(stored, Qt::ISODate), QTime(0, 0));
            return read.isValid() ? setting.valueText(read, displayFormat) : stored;
        }
        return stored;
    }
};

QHash<QString, ShownSetting> shownSettingsOf(QWidget* form) {
    QHash<QString, ShownSetting> shown;
    if (form == nullptr)
        return shown;
    for (Setting& setting : settingsOf(form)) {
        ShownSetting entry{setting, std::nullopt, QString()};
        // A control that is not data-aware, or whose link has no field at this moment, keeps an
        // empty class and format.
        if (auto* bound = dynamic_cast<ui::DataAware*>(setting.control)) {
            if (const db::Field* field = bound->binding().link().field()) {
                entry.fieldClass = field->fieldClass();
                entry.displayFormat = field->displayFormat;
            }
        }
        // The entry holds its own copy of the setting, so moving it leaves setting.column intact
        // for the key.
        shown.insert(setting.column.toUpper(), std::move(entry));
    }
    return shown;
}

}  // namespace

session::SettingTexts historyTexts(QWidget* parametersForm, QWidget* itemForm) {
    QHash<QString, QHash<QString, ShownSetting>> settings;
    settings.insert(QStringLiteral("ZAVRO_PEC.PARAMETROS"), shownSettingsOf(parametersForm));
    settings.insert(QStringLiteral("ZAVRO_VEN.ITEM_GRUPO_ICMS"), shownSettingsOf(itemForm));
    // The map is captured by value, as the function outlives this call; Qt's implicit sharing
    // keeps that copy cheap.
    return {historyNames(parametersForm, itemForm),
            [settings](const QString& table, const QString& column, const QString& stored) {
                const auto forms = settings.constFind(table);
                if (forms == settings.constEnd())
                    return stored;
                // Column keys were stored in upper case and the lookup is exact, so a column in
                // another case would return its value unchanged.
                const auto found = forms->constFind(column);
                return found == forms->constEnd() ? stored : found->shown(stored);
            }};
}

session::SettingNames historyNames(QWidget* parametersForm, QWidget* itemForm) {
    QHash<QString, QString> tableNames;
    for (const ChildTable& list : childTables())
        tableNames.insert(QString::fromLatin1(list.table), framework::formText(list.caption));
    // Runs after the child lists, so a table present in both takes its caption from here. The
    // texts are resolved now, not when a name is asked for.
    for (auto table = otherTables().begin(); table != otherTables().end(); ++table)
        tableNames.insert(table.key(), framework::formText(table.value()));
    QHash<QString, QHash<QString, QString>> places;
    places.insert(QStringLiteral("ZAVRO_PEC.PARAMETROS"), placesOf(parametersForm));
    places.insert(QStringLiteral("ZAVRO_VEN.ITEM_GRUPO_ICMS"), placesOf(itemForm));
    return [tableNames, places](const QString& table, const QString& column) {
        // A missing table and a missing column both end in an empty string, so one test covers the
        // two.
        if (const QString place = places.value(table).value(column); !place.isEmpty())
            return place;
        // A column of ZAVRO_VEN.PRODUTO is thus headed by the caption "Produtos Cupim", and an
        // unlisted table by its raw name. Passing both texts to one arg() call keeps a percent
        // sign in the first from being taken for a placeholder.
        return QStringLiteral("%1 › %2").arg(tableNames.value(table, table), session::columnInWords(column));
    };
}

}  // namespace zavro::purchase_parameters
