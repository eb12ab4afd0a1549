#pragma once

#include "base_forms.h"

#include <i18n/translation_table.h>

#include <initializer_list>

namespace zavro::framework {

// The buttons both browse generations share, in tool-bar order.
struct BrowseButtons {
    ui::SpeedButton* B_Novo;
    ui::SpeedButton* B_Altera;
    ui::SpeedButton* B_Exclui;
};
BrowseButtons addRecordButtons(ToolBarStrip* strip);
ui::SpeedButton* addFilterButton(ToolBarStrip* strip);
ui::SpeedButton* addPrintButton(ToolBarStrip* strip);

// The pop-up menu both browse generations share: each item clicks its button.
struct BrowseMenu {
    QAction* Novo1;
    QAction* Altera1;
    QAction* Exclui1;
    QAction* Filtro1;
    QAction* Imprime1;
    QAction* Sair1;
};
BrowseMenu addBrowseMenu(QWidget* form, QMenu* menu, const BrowseButtons& buttons, ui::SpeedButton* filter,
                         ui::SpeedButton* print, ui::SpeedButton* exit);

// A form's texts: the same caption for several controls, and the numbered strings.
struct ControlTexts {
    std::initializer_list<const char*> controls;
    i18n::Texts texts;
};
i18n::TranslationTable textTable(std::initializer_list<ControlTexts> labels, std::vector<i18n::Texts> strings);

}  // namespace zavro::framework
