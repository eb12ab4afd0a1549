#pragma once

#include <session/history_rows.h>

#include <functional>

class QWidget;

namespace zavro::icms_groups {

class TF_Grupo_Icms_Item;

// The readable names of an item form's settings for the history; the module
// sets it (none: a column's name in words).
extern std::function<session::SettingNames(QWidget* itemForm)> itemHistoryNames;

// "Histórico de alterações" in the item form's menu: the history of the item
// it shows (its taxes, price-list exclusions and benefits with it).
void addItemHistory(TF_Grupo_Icms_Item& form);

}  // namespace zavro::icms_groups
