/*
 * Adds a history command to the item form's PopupMenu1, or nothing when the form has no such menu.
 * The item's key, the connection and the setting texts are read when the command is chosen, so the
 * window shows the item then on the form.
 */
#include "item_history.h"

#include "item_form.h"

#include <session/history_window.h>

#include <QMenu>

namespace zavro::icms_groups {

std::function<session::SettingTexts(QWidget* itemForm)> itemHistoryTexts;

void addItemHistory(TF_Grupo_Icms_Item& form) {
    auto* menu = form.findChild<QMenu*>(QStringLiteral("PopupMenu1"), Qt::FindDirectChildrenOnly);
    if (menu == nullptr)
        return;
    session::addHistoryItem(*menu, [&form] {
        session::HistoryFilter filter;
        const db::Value item = form.MainTable->fieldByName(QStringLiteral("SEQUENCIAL_ITEM_GRUPO_ICMS")).value();
        // A new item has no history yet: no key reads no row.
        filter.item = item.isNull() ? db::Value(-1) : item;
        session::showHistory(*form.MainTable->connection(), &form,
                             itemHistoryTexts ? itemHistoryTexts(&form) : session::SettingTexts(), filter);
    });
}

}  // namespace zavro::icms_groups
