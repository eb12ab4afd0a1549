#pragma once

#include <session/history_rows.h>

class QWidget;

namespace zavro::purchase_parameters {

// The readable names of the history's columns: a parameters column by its
// place and caption on the detail form (the comparison's captions), a column
// of the ICMS item by those of the item form when one is given, a child
// list's column under the list's name, and any other column under its
// table's name, in words. Either form may be null.
session::SettingNames historyNames(QWidget* parametersForm, QWidget* itemForm = nullptr);

// The names above and the values of the same forms' settings as the
// comparison window shows them: a tick as "Sim"/"Não", a choice or a list
// entry by its caption, a number or a date through its field's display
// format (when the form's record is open). Other values stay as stored.
session::SettingTexts historyTexts(QWidget* parametersForm, QWidget* itemForm = nullptr);

}  // namespace zavro::purchase_parameters
