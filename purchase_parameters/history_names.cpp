#include "history_names.h"

#include "parameters_copy.h"
#include "settings_catalog.h"

#include <framework/form_languages.h>

#include <QHash>

namespace zavro::purchase_parameters {

namespace {

// The tables a history row may name beyond the child lists a copy carries.
const QHash<QString, i18n::Texts>& otherTables() {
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

QHash<QString, QString> placesOf(QWidget* form) {
    QHash<QString, QString> places;
    if (form == nullptr)
        return places;
    for (const Setting& setting : settingsOf(form)) {
        // A control without a caption of its own is placed under its column's name: that is said in words.
        const QString column = setting.column.toUpper();
        Setting named = setting;
        if (!named.path.isEmpty() && named.path.last().compare(column, Qt::CaseInsensitive) == 0)
            named.path.last() = session::columnInWords(column);
        places.insert(column, named.place());
    }
    return places;
}

}  // namespace

session::SettingNames historyNames(QWidget* parametersForm, QWidget* itemForm) {
    QHash<QString, QString> tableNames;
    for (const ChildTable& list : childTables())
        tableNames.insert(QString::fromLatin1(list.table), framework::formText(list.caption));
    for (auto table = otherTables().begin(); table != otherTables().end(); ++table)
        tableNames.insert(table.key(), framework::formText(table.value()));
    QHash<QString, QHash<QString, QString>> places;
    places.insert(QStringLiteral("ZAVRO_PEC.PARAMETROS"), placesOf(parametersForm));
    places.insert(QStringLiteral("ZAVRO_VEN.ITEM_GRUPO_ICMS"), placesOf(itemForm));
    return [tableNames, places](const QString& table, const QString& column) {
        if (const QString place = places.value(table).value(column); !place.isEmpty())
            return place;
        return QStringLiteral("%1 › %2").arg(tableNames.value(table, table), session::columnInWords(column));
    };
}

}  // namespace zavro::purchase_parameters
