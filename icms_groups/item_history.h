#pragma once

#include <session/history_rows.h>

#include <functional>

class QWidget;

namespace zavro::icms_groups {

class TF_Grupo_Icms_Item;

// How the history shows an item form's settings (names and values); the module
// sets it (none: a column's name in words and the values as stored).
extern std::function<session::SettingTexts(QWidget* itemForm)> itemHistoryTexts;

// "Histórico de alterações" in the item form's menu: the history of the item
// it shows (its taxes, price-list exclusions and benefits with it).
void addItemHistory(TF_Grupo_Icms_Item& form);

}  // namespace zavro::icms_groups
