#include "detail_form.h"

#include "browse_parts.h"
#include "entry_grid5.h"
#include "form_languages.h"
#include "search/search_statement.h"

#include <db/connection.h>
#include <db/database_error.h>
#include <db/record_changes.h>
#include <db/record_reread.h>
#include <i18n/language_dispatcher.h>
#include <ui/dialogs.h>
#include <ui/error_reporting.h>
#include <ui/grid_view.h>
#include <ui/keyboard.h>
#include <ui/lookup_link.h>

#include <utility>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <typeinfo>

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

void DetailForm::readRights() {
    const UserRights rights = readUserRights(database_);
    NO_Insert = rights.noInsert;
    NO_Update = rights.noUpdate;
    NO_Delete = rights.noDelete;
}

void DetailForm::restoreSavedStates() {
    if (SavedObjectsCount <= 0)
        return;
    showHandlerAttached_ = SavedObjects[0].OnShow;
    for (int i = 1; i < SavedObjectsCount; ++i) {
        const TSavedObject& saved = SavedObjects[static_cast<std::size_t>(i)];
        if (auto* button = qobject_cast<QToolButton*>(saved.SavedObject))
            button->setEnabled(saved.Enabled);
        else if (auto* item = qobject_cast<QAction*>(saved.SavedObject))
            item->setEnabled(saved.Enabled);
        else if (auto* grid = dynamic_cast<ui::DatasetTableView*>(saved.SavedObject))
            grid->setReadOnly(saved.ReadOnly);
    }
}

void DetailForm::NovoRegistro(db::Query& MTable) {
    MainTable = &MTable;
    readOnlyVisit_ = false;
    readRights();
    restoreSavedStates();
    SavedObjectsCount = 0;
    SaveObjectsNow = false;
    Novo();
    exec();
    endVisit();
}

void DetailForm::AlteraRegistro(db::Query& MTable) {
    MainTable = &MTable;
    readRights();
    if (!showHandlerAttached_ && SavedObjectsCount > 0)
        showHandlerAttached_ = SavedObjects[0].OnShow;
    SaveObjectsNow = NO_Update;
    readOnlyVisit_ = NO_Update;
    Altera();
    exec();
    endVisit();
}

void DetailForm::lock() {
    SavedObjects[0] = {this, QStringLiteral("TForm"), true, false, showHandlerAttached_};
    showHandlerAttached_ = false;
    SavedObjectsCount = 1;
    const auto save = [this](QObject* object, const char* kind, bool enabled, bool readOnly) {
        // The first 512 are locked; any beyond the capacity are left as they are.
        if (SavedObjectsCount >= static_cast<int>(SavedObjects.size()))
            return false;
        SavedObjects[static_cast<std::size_t>(SavedObjectsCount++)] = {object, QString::fromLatin1(kind), enabled,
                                                                       readOnly, false};
        return true;
    };
    for (QObject* component : findChildren<QObject*>()) {
        if (typeid(*component) == typeid(ui::SpeedButton) && component != B_Sair) {
            auto* button = static_cast<ui::SpeedButton*>(component);
            if (save(button, "TSpeedButton", button->isEnabled(), false))
                button->setEnabled(false);
        } else if (typeid(*component) == typeid(QAction) && component != Sair1 &&
                   !static_cast<QAction*>(component)->isSeparator()) {
            auto* item = static_cast<QAction*>(component);
            if (save(item, "TMenuItem", item->isEnabled(), false))
                item->setEnabled(false);
        } else if (auto* grid = dynamic_cast<ui::DatasetTableView*>(component)) {
            // Every data grid, the grid pack's views too: a ticked cell would be written at once.
            if (save(grid, "TDBGrid", true, grid->isReadOnly()))
                grid->setReadOnly(true);
        }
    }
    SaveObjectsNow = false;
}

void DetailForm::deleteInTransaction(db::Query& MTable) {
    MainTable = &MTable;
    inTransaction(
        [this] {
            MainTable->deleteRecord();
            MainTable->applyUpdates();
            OnCommit(true);
        },
        [this] { Cancela(); });
    MainTable->commitUpdates();
}

void TF_DetailGrid5::ExcluiRegistro(db::Query& MTable, bool Pergunta, int Retorno) {
    if (Pergunta) {
        const ui::DialogButton answer = ui::Dialogs::messageDialog(text(0), ui::DialogKind::Confirmation,
                                                                   {ui::DialogButton::Yes, ui::DialogButton::No});
        Retorno = answer == ui::DialogButton::Yes ? 6 : 7;
    }
    if (Retorno == 6)
        deleteInTransaction(MTable);
}

void TF_DetailGrid2::ExcluiRegistro(db::Query& MTable) {
    if (ui::Dialogs::messageDialog(QStringLiteral("Deseja excluir registro?"), ui::DialogKind::Confirmation,
                                   {ui::DialogButton::Yes, ui::DialogButton::No}) == ui::DialogButton::Yes)
        deleteInTransaction(MTable);
}

void DetailForm::ConsultaRegistro(db::Query& MTable) {
    MainTable = &MTable;
    readOnlyVisit_ = true;
    const bool saving = Grava1->isEnabled();
    const bool adding = Novo1->isEnabled();
    for (QObject* control : std::initializer_list<QObject*>{B_Grava, B_Novo})
        static_cast<QWidget*>(control)->setEnabled(false);
    Grava1->setEnabled(false);
    Novo1->setEnabled(false);
    exec();
    afterViewing(saving, adding);
}

void DetailForm::afterViewing(bool couldSave, bool couldAdd) {
    B_Grava->setEnabled(couldSave);
    Grava1->setEnabled(couldSave);
    B_Novo->setEnabled(couldAdd);
    Novo1->setEnabled(couldAdd);
}

void TF_DetailGrid2::afterViewing(bool, bool) { DetailForm::afterViewing(true, true); }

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

void DetailForm::Novo() { MainTable->append(); }

void DetailForm::Altera() {
    if (MainTable->state() == db::Query::State::Browse)
        MainTable->edit();
}

void DetailForm::Cancela() {
    MainTable->cancel();
    MainTable->cancelUpdates();
}

void DetailForm::inTransaction(const std::function<void()>& step, const std::function<void()>& undo) {
    db::Connection* connection = MainTable->connection();
    if (!connection->inTransaction())
        connection->startTransaction();
    try {
        step();
        if (connection->inTransaction())
            connection->commit();
    } catch (...) {
        if (connection->inTransaction())
            connection->rollback();
        undo();
        throw;
    }
}

void DetailForm::Grava() {
    // A post takes what every control shows: the focused one may hold a change it has yet to write.
    QWidget* focus = QApplication::focusWidget();
    if (auto* focused = dynamic_cast<ui::DataAware*>(focus);
        focused && isAncestorOf(focus) && !focused->binding().commit())
        throw db::SilentAbort();
    postTypedChildRows();
    try {
        inTransaction(
            [this] {
                MainTable->post();
                MainTable->applyUpdates();
                OnCommit(false);
            },
            [this] { Altera(); });
    } catch (const db::RecordConflict&) {
        // The user's values stay on screen; once the form closes, the list shows what is stored.
        refusedAsStale_ = true;
        throw;
    }
    MainTable->commitUpdates();
}

void DetailForm::endVisit() {
    if (MainTable->isEditing())
        MainTable->cancel();
    if (std::exchange(refusedAsStale_, false))
        ui::runAction([this] { db::readRecordAgain(*MainTable); });
}

void TF_DetailGrid2::Grava() {
    ExecutaOnExit();
    DetailForm::Grava();
}

void TF_DetailGrid2::ExecutaOnExit() { leaveFocusedField(true); }

void TF_DetailGrid5::ExecutaOnExit() { leaveFocusedField(false); }

void DetailForm::leaveFocusedField(bool dataAwareEditOnly) {
    QWidget* focused = QApplication::focusWidget();
    if (!focused || !isAncestorOf(focused))
        return;
    if (dataAwareEditOnly && dynamic_cast<ui::DBEdit*>(focused) == nullptr)
        return;
    ui::LookupLink* lookup = ui::LookupLink::of(focused);
    std::function<void()> handler;
    if (lookup)
        std::swap(handler, lookup->onExit);
    struct GiveBack {
        ui::LookupLink* lookup;
        std::function<void()>& handler;
        QWidget* focused;
        ~GiveBack() {
            if (lookup)
                lookup->onExit = handler;
            if (ui::canTakeFocus(focused))
                focused->setFocus();
        }
    } giveBack{lookup, handler, focused};
    // Leaving the field writes its text into the record; its exit handler is
    // detached meanwhile, so that it runs once, here, before the save goes on.
    focused->clearFocus();
    // A locked edit's value is not the user's to change: its handler stays out of it.
    if (handler && lookup->editWritable())
        handler();
}

void DetailForm::takeTypedCell(bool post) {
    for (QWidget* inside = QApplication::focusWidget(); inside != nullptr && isAncestorOf(inside);
         inside = inside->parentWidget()) {
        if (auto* grid = dynamic_cast<ui::DatasetTableView*>(inside)) {
            grid->commitEditor(post);
            return;
        }
    }
}

void DetailForm::postTypedChildRows() {
    takeTypedCell(true);
    postChildRows();
}

bool DetailForm::childRowBeingTyped() {
    const std::vector<db::Query*> lists = childRowLists();
    return std::any_of(lists.begin(), lists.end(),
                       [](const db::Query* list) { return list->isEditing() && db::recordHasChanges(list); });
}

void DetailForm::takeFieldAndSave() {
    if (exitsFieldFirst())
        ExecutaOnExit();
    Grava();
}

bool DetailForm::B_NovoClick() {
    return ui::runAction([this] {
        takeFieldAndSave();
        Novo();
        FormShow();
        takeShownRecord();
    });
}

bool DetailForm::saveRecordBeforeChild() {
    if (!mayWrite())
        return false;
    return ui::runAction([this] {
        takeFieldAndSave();
        readBackSaved();
        Altera();
        storedWhileOpen();
        takeShownRecord();
    });
}

bool DetailForm::B_GravaClick() {
    if (!ui::runAction([this] { takeFieldAndSave(); }))
        return false;
    accept();
    return true;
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
