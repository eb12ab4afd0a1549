#include "settings_search.h"

#include <framework/browse_parts.h>
#include <framework/form_languages.h>

#include <db/query.h>
#include <i18n/language_dispatcher.h>
#include <ui/control_reach.h>
#include <ui/error_reporting.h>

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zavro::purchase_parameters {

namespace {

enum Text { SettingTitle, ValueTitle, MenuItem };

constexpr int kWidth = 760;
constexpr int kValueWidth = 170;
constexpr int kRowsShown = 12;

const i18n::TranslationTable& texts() {
    static const i18n::TranslationTable table = [] {
        i18n::TranslationTable built = framework::textTable(
            {}, {{QStringLiteral("Configuração"), QStringLiteral("Configuración"), QStringLiteral("Setting")},
                 {QStringLiteral("Valor atual"), QStringLiteral("Valor actual"), QStringLiteral("Current value")},
                 {QStringLiteral("Localizar configuração"), QStringLiteral("Localizar configuración"),
                  QStringLiteral("Find setting")}});
        built.properties[QStringLiteral("edtLocalizar.placeholderText")] = {
            QStringLiteral("Parte do nome da configuração, do grupo, da página ou da coluna"),
            QStringLiteral("Parte del nombre de la configuración, del grupo, de la página o de la columna"),
            QStringLiteral("Part of the name of the setting, its group, page or column")};
        return built;
    }();
    return table;
}

QString text(Text which) { return framework::formString(texts(), which); }

// The keys the list answers while the typing stays in the box.
bool movesInList(int key) {
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
}

}  // namespace

TF_LocalizaConfiguracao::TF_LocalizaConfiguracao(QWidget* form, QWidget* anchor, db::Query& record,
                                                 std::function<void(QWidget*)> goTo)
    : QFrame(form, Qt::Popup), form_(form), anchor_(anchor), record_(record), goTo_(std::move(goTo)) {
    setObjectName(QStringLiteral("F_LocalizaConfiguracao"));
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);
    edtLocalizar = new QLineEdit(this);
    edtLocalizar->setObjectName(QStringLiteral("edtLocalizar"));
    edtLocalizar->setClearButtonEnabled(true);
    edtLocalizar->installEventFilter(this);
    lstConfiguracoes = new QTreeWidget(this);
    lstConfiguracoes->setObjectName(QStringLiteral("lstConfiguracoes"));
    lstConfiguracoes->setColumnCount(2);
    lstConfiguracoes->setRootIsDecorated(false);
    lstConfiguracoes->setUniformRowHeights(true);
    lstConfiguracoes->setAlternatingRowColors(true);
    // The typing stays in the box; the list follows the arrows and the mouse.
    lstConfiguracoes->setFocusPolicy(Qt::NoFocus);
    // The caption, at the end of the place, stays in view when the place is long.
    lstConfiguracoes->setTextElideMode(Qt::ElideLeft);
    lstConfiguracoes->header()->setStretchLastSection(false);
    lstConfiguracoes->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    lstConfiguracoes->header()->setSectionResizeMode(1, QHeaderView::Interactive);
    lstConfiguracoes->header()->resizeSection(1, kValueWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(3);
    layout->addWidget(edtLocalizar);
    layout->addWidget(lstConfiguracoes, 1);
    connect(edtLocalizar, &QLineEdit::textChanged, this, [this] { listMatches(); });
    connect(lstConfiguracoes, &QTreeWidget::itemActivated, this, [this] { chooseCurrent(); });
    if (i18n::LanguageDispatcher* languages = framework::formLanguages())
        languages->registerForm(this, texts());
}

TF_LocalizaConfiguracao::~TF_LocalizaConfiguracao() = default;

QAction* TF_LocalizaConfiguracao::addMenuItem(QMenu& menu) {
    auto* item = new QAction(text(MenuItem), &menu);
    item->setObjectName(QStringLiteral("Localizar1"));
    item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    menu.insertAction(menu.findChild<QAction*>(QStringLiteral("N1")), item);
    form_->addAction(item);
    connect(item, &QAction::triggered, this, [this] { ui::runAction([this] { Abre(); }); });
    if (i18n::LanguageDispatcher* languages = framework::formLanguages()) {
        i18n::TranslationTable itemTexts;
        itemTexts.properties[QStringLiteral("Localizar1.text")] = texts().strings[MenuItem];
        languages->registerForm(form_, itemTexts);
    }
    return item;
}

void TF_LocalizaConfiguracao::Abre() {
    // The form as it stands: its controls, their captions in the user's language.
    settings_ = settingsOf(form_);
    std::erase_if(settings_, [](const Setting& setting) { return !ui::isReachable(setting.control); });
    index_ = std::make_unique<SettingsIndex>(settings_);
    lstConfiguracoes->setHeaderLabels({text(SettingTitle), text(ValueTitle)});
    edtLocalizar->clear();
    listMatches();
    const int rowHeight = lstConfiguracoes->fontMetrics().height() + 6;
    resize(std::min(kWidth, form_->width() - 16),
           edtLocalizar->sizeHint().height() + lstConfiguracoes->header()->sizeHint().height() + rowHeight * kRowsShown + 16);
    const QPoint top = anchor_->mapToGlobal(QPoint((anchor_->width() - width()) / 2, 4));
    move(top);
    show();
    edtLocalizar->setFocus(Qt::PopupFocusReason);
}

QStringList TF_LocalizaConfiguracao::listedPlaces() const {
    QStringList places;
    for (int row = 0; row < lstConfiguracoes->topLevelItemCount(); ++row)
        places << lstConfiguracoes->topLevelItem(row)->text(0);
    return places;
}

void TF_LocalizaConfiguracao::listMatches() {
    lstConfiguracoes->clear();
    if (index_ == nullptr)
        return;
    QList<QTreeWidgetItem*> rows;
    for (const std::size_t found : index_->find(edtLocalizar->text())) {
        const Setting& setting = settings_[found];
        const db::Field* field = record_.isActive() ? record_.findField(setting.column) : nullptr;
        auto* row = new QTreeWidgetItem(
            {setting.place(), field != nullptr ? setting.valueText(field->value(), field->displayFormat) : QString()});
        row->setData(0, Qt::UserRole, QVariant::fromValue(found));
        row->setToolTip(0, setting.place());
        rows << row;
    }
    lstConfiguracoes->addTopLevelItems(rows);
    if (!rows.isEmpty())
        lstConfiguracoes->setCurrentItem(rows.front());
}

void TF_LocalizaConfiguracao::chooseCurrent() {
    QTreeWidgetItem* chosen = lstConfiguracoes->currentItem();
    if (chosen == nullptr)
        return;
    QWidget* control = settings_.at(chosen->data(0, Qt::UserRole).value<std::size_t>()).control;
    close();
    goTo_(control);
}

bool TF_LocalizaConfiguracao::eventFilter(QObject* watched, QEvent* event) {
    if (watched != edtLocalizar || event->type() != QEvent::KeyPress)
        return QFrame::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (movesInList(key->key())) {
        QCoreApplication::sendEvent(lstConfiguracoes, event);
        return true;
    }
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        ui::runAction([this] { chooseCurrent(); });
        return true;
    }
    if (key->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

}  // namespace zavro::purchase_parameters
