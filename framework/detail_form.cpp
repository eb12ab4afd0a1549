#include "detail_form.h"

#include "browse_parts.h"
#include "form_languages.h"
#include "search/search_statement.h"

#include <db/record_changes.h>
#include <i18n/language_dispatcher.h>
#include <ui/dialogs.h>
#include <ui/error_reporting.h>
#include <ui/grid_view.h>
#include <ui/keyboard.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QToolBar>
#include <QVBoxLayout>

#include <utility>

namespace zavro::framework {

const i18n::TranslationTable& TF_DetailGrid5::texts() {
    static const i18n::TranslationTable table = textTable(
        {
            {{"B_Novo", "Novo1"}, {"&Novo", "&Nuevo", "&New"}},
            {{"B_Grava", "Grava1"}, {"&Grava", "", ""}},
            {{"B_Sair", "Sair1"}, {"&Sair", "&Salir", "E&xit"}},
            {{"Adiciona1"}, {"&Adiciona", "&Añade", "&Adds"}},
            {{"Modifica1"}, {"&Modifica", "", ""}},
            {{"Exclui1"}, {"&Exclui", "&Borra", "&Delete"}},
        },
        {{QStringLiteral("Deseja excluir registro?"), QStringLiteral("Desea borrar el registro?"),
          QStringLiteral("Do you delete record?")},
         {QStringLiteral("Dados alterados. Deseja gravar o registro?"), QStringLiteral("Desea gravar el registro?"),
          QStringLiteral("Do you save record?")}});
    return table;
}

DetailForm::DetailForm(db::Connection* database, QWidget* parent, const DetailFormLook& look)
    : QDialog(parent), Panel_ToolBar(new ToolBarStrip(this, false)), PopupMenu1(new QMenu(this)),
      PopupMenu2(new QMenu(this)), database_(database), clientArea_(new QWidget(this)) {
    setObjectName(look.name);
    setWindowTitle(look.name);
    Qt::WindowFlags flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                            Qt::WindowCloseButtonHint;
    if (look.resizable)
        flags |= Qt::WindowMaximizeButtonHint;
    setWindowFlags(flags);
    resize(look.size);
    if (!look.resizable)
        setSizeGripEnabled(false);
    B_Novo = Panel_ToolBar->addButton(QStringLiteral("B_Novo"), QStringLiteral("&Novo"), look.newHint,
                                      QStyle::SP_FileIcon);
    B_Grava = Panel_ToolBar->addButton(QStringLiteral("B_Grava"), QStringLiteral("&Grava"), look.saveHint,
                                       QStyle::SP_DialogSaveButton);
    if (look.separators)
        Panel_ToolBar->ToolBar1->addSeparator();
    B_Sair = Panel_ToolBar->addButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), look.exitHint,
                                      QStyle::SP_DialogCloseButton);
    connect(B_Novo, &QToolButton::clicked, this, [this] { B_NovoClick(); });
    connect(B_Grava, &QToolButton::clicked, this, [this] { B_GravaClick(); });
    connect(B_Sair, &QToolButton::clicked, this, &QWidget::close);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Novo1 = addItemClicking(this, PopupMenu1, QStringLiteral("Novo1"), QStringLiteral("&Novo"),
                            QKeySequence(Qt::Key_Insert), B_Novo);
    Grava1 = addItemClicking(this, PopupMenu1, QStringLiteral("Grava1"), QStringLiteral("&Grava"),
                             QKeySequence(Qt::CTRL | Qt::Key_S), B_Grava);
    if (look.separators)
        PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N1"));
    Sair1 = addItemClicking(this, PopupMenu1, QStringLiteral("Sair1"), QStringLiteral("&Sair"),
                            QKeySequence(Qt::Key_Escape), B_Sair);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(mapToGlobal(at)); });
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    const auto gridItem = [this](const char* name, const QString& caption, const QKeySequence& shortcut) {
        QAction* item = PopupMenu2->addAction(caption);
        item->setObjectName(QString::fromLatin1(name));
        item->setShortcut(shortcut);
        item->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        return item;
    };
    Adiciona1 = gridItem("Adiciona1", QStringLiteral("&Adiciona"), QKeySequence(Qt::Key_Insert));
    Modifica1 = gridItem("Modifica1", QStringLiteral("&Modifica"), look.modifyShortcut);
    Exclui1 = gridItem("Exclui1", QStringLiteral("&Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel_ToolBar);
    layout->addWidget(clientArea_, 1);
    enterMovesFocus_ = new ui::EnterMovesFocus(this);
}

void DetailForm::switchOffEnterMovesFocus() { delete std::exchange(enterMovesFocus_, nullptr); }

TF_DetailGrid5::TF_DetailGrid5(db::Connection* database, QWidget* parent)
    : DetailForm(database, parent,
                 {QStringLiteral("F_DetailGrid5"), QSize(525, 347), false, true,
                  QStringLiteral("Gravar e inserir um registro"), QStringLiteral("Gravar e fechar a tela"),
                  QStringLiteral("Fechar a janela"), QKeySequence(Qt::Key_Return)}) {
    if (i18n::LanguageDispatcher* languages = formLanguages())
        languages->registerForm(this, texts());
}

TF_DetailGrid2::TF_DetailGrid2(db::Connection* database, QWidget* parent)
    : DetailForm(database, parent,
                 {QStringLiteral("F_DetailGrid2"), QSize(535, 245), true, false,
                  QStringLiteral("Grava e insere um novo registro"), QStringLiteral("Grava e fecha a tela"),
                  QStringLiteral("Fechar a tela"), QKeySequence(Qt::ALT | Qt::Key_Return)}) {
    for (ui::SpeedButton* button : {B_Novo, B_Grava, B_Sair})
        button->setFixedWidth(76);
}

QString TF_DetailGrid5::text(std::size_t index) const { return formString(texts(), index); }

void TF_DetailGrid5::CliqueTitulo(ui::DatasetTableView* grid, int column) {
    db::Query* query = grid->dataset();
    const int field = grid->datasetModel() ? grid->datasetModel()->fieldIndex(column) : -1;
    if (!query || !query->isActive() || field < 0)
        return;
    QStringList lines = query->sql;
    const int orderByLine = lastAnchorLine(lines, kOrderByAnchor, 1);
    if (orderByLine >= 0)
        lines.remove(orderByLine, lines.size() - orderByLine);
    else
        lines << kWhereAnchor;
    lines << kOrderByAnchor << QStringLiteral("ORDER BY ") + quotedName(query->field(field).fieldName());
    reopenUnderHourglass(*query, lines);
}

void DetailForm::FormShow() {
    if (FirstTabField && FirstTabField->isEnabled() && FirstTabField->focusPolicy() != Qt::NoFocus)
        FirstTabField->setFocus();
}

void DetailForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A window restored from the task bar is shown again by the system: no new visit.
    if (event->spontaneous())
        return;
    if (showHandlerAttached_)
        FormShow();
    takeShownRecord();
    if (SaveObjectsNow)
        lock();
}

void DetailForm::takeShownRecord() {
    shownRecord_ = MainTable && MainTable->state() == db::Query::State::Edit ? db::recordTexts(*MainTable) : QStringList();
}

bool DetailForm::hasUnsavedChanges() const {
    if (MainTable->updatesPending())
        return true;
    if (MainTable->state() == db::Query::State::Edit && !shownRecord_.isEmpty())
        return db::recordTexts(*MainTable) != shownRecord_;
    return db::recordHasChanges(MainTable);
}

void DetailForm::closeEvent(QCloseEvent* event) {
    if (MainTable && !NO_Update && !askBeforeClosing()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

bool DetailForm::askBeforeClosing() {
    const bool editing = MainTable->isEditing();
    // What is being typed counts, in both generations: the cell goes into its
    // row (unposted) and the field is left, its exit handler run.
    if (editing) {
        takeTypedCell(false);
        if (!ui::runAction([this] { leaveFocusedField(false); }))
            return false;
    }
    const bool recordChanged = MainTable->cachedUpdates && hasUnsavedChanges();
    const bool rowTyped = editing && childRowBeingTyped();
    if (!recordChanged && !rowTyped)
        return true;
    // Nothing is written before the user answers.
    const ui::DialogButton answer =
        ui::Dialogs::messageDialog(closingQuestion(), ui::DialogKind::Confirmation,
                                   {ui::DialogButton::Yes, ui::DialogButton::No, ui::DialogButton::Cancel});
    if (answer == ui::DialogButton::Yes)
        return ui::runAction([this, recordChanged] {
            if (recordChanged)
                Grava();
            else
                postChildRows();
        });
    if (answer != ui::DialogButton::No)
        return false;
    for (db::Query* list : childRowLists())
        if (list->isEditing())
            list->cancel();
    Cancela();
    return true;
}

}  // namespace zavro::framework
