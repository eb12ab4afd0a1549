#include "list_tools.h"

#include "base_forms.h"
#include "browse_parts.h"
#include "form_languages.h"

#include <framework/export/grid_export.h>
#include <framework/report/listing.h>

#include <i18n/language_dispatcher.h>
#include <ui/control_kinds.h>
#include <ui/error_reporting.h>
#include <ui/grid_view.h>

#include <QMenu>

namespace zavro::framework {

ListTools addListTools(QWidget& form, ToolBarStrip& toolBar, QMenu& menu, ui::Grid& list, const ListToolTexts& texts) {
    ListTools tools{
        toolBar.addButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"), texts.printHint.portuguese,
                          QStyle::SP_FileDialogDetailedView),
        toolBar.addButton(QStringLiteral("B_ExportaCSV"), QStringLiteral("Exporta CS&V"), texts.csvHint.portuguese,
                          QStyle::SP_DialogSaveButton),
        toolBar.addButton(QStringLiteral("B_ExportaXLSX"), QStringLiteral("Exporta &XLSX"), texts.xlsxHint.portuguese,
                          QStyle::SP_DialogSaveButton)};
    QObject::connect(tools.B_Imprime, &QAbstractButton::clicked, &form, [&form, &list, title = texts.title] {
        ui::runAction([&] {
            TF_Listagem5 listing;
            listing.CriaRelatorio(list);
            listing.QRLabel1->caption = formText(title);
            listing.preview(&form);
        });
    });
    for (auto [button, format] : {std::pair{tools.B_ExportaCSV, ExportFormat::Csv}, std::pair{tools.B_ExportaXLSX, ExportFormat::Xlsx}})
        QObject::connect(button, &QAbstractButton::clicked, &form, [&form, &list, title = texts.title, format] {
            ui::runAction([&] { exportGrid(list, formText(title), format, &form); });
        });

    menu.addSeparator();
    addItemClicking(&form, &menu, QStringLiteral("Imprime1"), QStringLiteral("&Imprime"),
                    QKeySequence(Qt::CTRL | Qt::Key_P), tools.B_Imprime);
    addItemClicking(&form, &menu, QStringLiteral("ExportaCSV1"), QStringLiteral("Exporta CS&V"), {}, tools.B_ExportaCSV);
    addItemClicking(&form, &menu, QStringLiteral("ExportaXLSX1"), QStringLiteral("Exporta &XLSX"), {}, tools.B_ExportaXLSX);
    attachGridMenu(&list, &menu, {});

    if (i18n::LanguageDispatcher* languages = formLanguages()) {
        i18n::TranslationTable table =
            textTable({{{"B_Imprime", "Imprime1"}, {"&Imprime", "&Imprime", "&Print"}},
                       {{"B_ExportaCSV", "ExportaCSV1"}, {"Exporta CS&V", "Exporta CS&V", "Export CS&V"}},
                       {{"B_ExportaXLSX", "ExportaXLSX1"}, {"Exporta &XLSX", "Exporta &XLSX", "Export &XLSX"}}},
                      {});
        table.properties[QStringLiteral("B_Imprime.toolTip")] = texts.printHint;
        table.properties[QStringLiteral("B_ExportaCSV.toolTip")] = texts.csvHint;
        table.properties[QStringLiteral("B_ExportaXLSX.toolTip")] = texts.xlsxHint;
        languages->registerForm(&form, table);
    }
    return tools;
}

}  // namespace zavro::framework
