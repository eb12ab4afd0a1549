#include "browse_parts.h"

#include <QAction>
#include <QMenu>

namespace zavro::framework {

BrowseButtons addRecordButtons(ToolBarStrip* strip) {
    return {strip->addButton(QStringLiteral("B_Novo"), QStringLiteral("&Novo"), QStringLiteral("Cria um novo registro"),
                             QStyle::SP_FileIcon),
            strip->addButton(QStringLiteral("B_Altera"), QStringLiteral("&Altera"),
                             QStringLiteral("Altera o registro corrente"), QStyle::SP_FileDialogDetailedView),
            strip->addButton(QStringLiteral("B_Exclui"), QStringLiteral("&Exclui"),
                             QStringLiteral("Exclui o registro corrente"), QStyle::SP_TrashIcon)};
}

ui::SpeedButton* addFilterButton(ToolBarStrip* strip) {
    return strip->addButton(QStringLiteral("B_Filtro"), QStringLiteral("&Filtro"), QStringLiteral("Filtra os dados"),
                            QStyle::SP_FileDialogListView);
}

ui::SpeedButton* addPrintButton(ToolBarStrip* strip) {
    return strip->addButton(QStringLiteral("B_Print"), QStringLiteral("&Imprime"),
                            QStringLiteral("Imprime relatório de conferência"), QStyle::SP_DialogSaveButton);
}

BrowseMenu addBrowseMenu(QWidget* form, QMenu* menu, const BrowseButtons& buttons, ui::SpeedButton* filter,
                         ui::SpeedButton* print, ui::SpeedButton* exit) {
    menu->setObjectName(QStringLiteral("PopupMenu1"));
    BrowseMenu items{};
    items.Novo1 = addItemClicking(form, menu, QStringLiteral("Novo1"), QStringLiteral("&Novo"),
                                  QKeySequence(Qt::Key_Insert), buttons.B_Novo);
    items.Altera1 = addItemClicking(form, menu, QStringLiteral("Altera1"), QStringLiteral("&Altera"),
                                    QKeySequence(Qt::ALT | Qt::Key_Return), buttons.B_Altera);
    items.Exclui1 = addItemClicking(form, menu, QStringLiteral("Exclui1"), QStringLiteral("&Exclui"),
                                    QKeySequence(Qt::CTRL | Qt::Key_Delete), buttons.B_Exclui);
    menu->addSeparator()->setObjectName(QStringLiteral("N1"));
    items.Filtro1 = addItemClicking(form, menu, QStringLiteral("Filtro1"), QStringLiteral("&Filtro"),
                                    QKeySequence(Qt::CTRL | Qt::Key_F), filter);
    items.Imprime1 = addItemClicking(form, menu, QStringLiteral("Imprime1"), QStringLiteral("&Imprime"),
                                     QKeySequence(Qt::CTRL | Qt::Key_P), print);
    menu->addSeparator()->setObjectName(QStringLiteral("N2"));
    items.Sair1 = addItemClicking(form, menu, QStringLiteral("Sair1"), QStringLiteral("&Sair"),
                                  QKeySequence(Qt::ALT | Qt::Key_F4), exit);
    form->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(form, &QWidget::customContextMenuRequested, form,
                     [form, menu](const QPoint& at) { menu->popup(form->mapToGlobal(at)); });
    return items;
}

i18n::TranslationTable textTable(std::initializer_list<ControlTexts> labels, std::vector<i18n::Texts> strings) {
    i18n::TranslationTable table;
    for (const ControlTexts& label : labels) {
        for (const char* control : label.controls)
            table.properties[QString::fromLatin1(control) + QStringLiteral(".text")] = label.texts;
    }
    table.strings = std::move(strings);
    return table;
}

}  // namespace zavro::framework
