#pragma once

#include <i18n/translation_table.h>

class QMenu;
class QWidget;

namespace zavro::ui {
class Grid;
class SpeedButton;
}  // namespace zavro::ui

namespace zavro::framework {

class ToolBarStrip;

// What a window's list tools call the list, in the three languages: the title
// it is printed and exported under, and the buttons' hints.
struct ListToolTexts {
    i18n::Texts title;
    i18n::Texts printHint;
    i18n::Texts csvHint;
    i18n::Texts xlsxHint;
};

struct ListTools {
    ui::SpeedButton* B_Imprime;
    ui::SpeedButton* B_ExportaCSV;
    ui::SpeedButton* B_ExportaXLSX;
};

// Print and export of a window's list: "Imprime", "Exporta CSV" and "Exporta
// XLSX" on its tool bar after the buttons it has, and the same items after
// those of its pop-up menu (Ctrl+P prints), which opens on the list too. The
// list prints through the listing report and exports under its title; the
// captions and hints follow the user's language.
ListTools addListTools(QWidget& form, ToolBarStrip& toolBar, QMenu& menu, ui::Grid& list, const ListToolTexts& texts);

}  // namespace zavro::framework
