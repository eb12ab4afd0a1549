#include "settings_catalog.h"

#include <framework/form_languages.h>

#include <db/display_format.h>
#include <i18n/translation_table.h>
#include <ui/data_controls.h>
#include <ui/field_binding.h>

#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTabWidget>

#include <algorithm>

namespace zavro::purchase_parameters {

namespace {

QString plain(QString caption) {
    caption.remove(u'&');
    caption = caption.simplified();
    while (caption.endsWith(u':'))
        caption.chop(1);
    return caption;
}

// The pages a control lies on, the outermost first: their titles, and their
// positions among their siblings (the order the form shows them in).
struct Pages {
    QStringList titles;
    std::vector<int> order;
};

Pages pagesOf(QWidget* widget) {
    Pages pages;
    for (QWidget* shown = widget; shown->parentWidget() != nullptr; shown = shown->parentWidget()) {
        auto* tabs = qobject_cast<QTabWidget*>(shown->parentWidget()->parentWidget());
        const int index = tabs != nullptr ? tabs->indexOf(shown) : -1;
        if (index < 0)
            continue;
        pages.titles.prepend(plain(tabs->tabText(index)));
        pages.order.insert(pages.order.begin(), index);
    }
    return pages;
}

// The title of the group a control lies in.
QString groupOf(const QWidget* widget) {
    for (const QWidget* up = widget->parentWidget(); up != nullptr; up = up->parentWidget()) {
        if (qobject_cast<const QTabWidget*>(up) != nullptr)
            break;
        if (auto* group = qobject_cast<const QGroupBox*>(up); group != nullptr && !group->title().isEmpty())
            return plain(group->title());
    }
    return {};
}

const QLabel* captionLabel(QWidget* widget) {
    auto* label = qobject_cast<QLabel*>(widget);
    return label != nullptr && dynamic_cast<ui::DataAware*>(label) == nullptr && !label->text().isEmpty() ? label
                                                                                                            : nullptr;
}

// Where a control, or a layout nested in another, stands among a layout's items.
int indexIn(const QLayout* layout, const QWidget* widget, const QLayout* nested) {
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if ((widget != nullptr && item->widget() == widget) || (nested != nullptr && item->layout() == nested))
            return i;
    }
    return -1;
}

// The caption of the label before the item at `index` of a layout: on its
// row of a grid (with the heading of its column, when the grid's first row
// heads its columns: "Row › Heading"), beside it in a form layout, before it
// in a row of boxes. Empty when there is none.
QString labelBefore(QLayout* layout, int index) {
    const auto captionAt = [](QLayoutItem* item) {
        const QLabel* label = item != nullptr ? captionLabel(item->widget()) : nullptr;
        return label != nullptr ? plain(label->text()) : QString();
    };
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        for (int before = column - 1; before >= 0; --before) {
            const QString caption = captionAt(grid->itemAtPosition(row, before));
            if (caption.isEmpty())
                continue;
            const QString heading = row > 0 ? captionAt(grid->itemAtPosition(0, column)) : QString();
            return heading.isEmpty() ? caption : caption + QStringLiteral(" › ") + heading;
        }
        return {};
    }
    if (auto* form = qobject_cast<QFormLayout*>(layout)) {
        int row = 0;
        QFormLayout::ItemRole role = QFormLayout::FieldRole;
        form->getItemPosition(index, &row, &role);
        return row < 0 ? QString() : captionAt(form->itemAt(row, QFormLayout::LabelRole));
    }
    for (int before = index - 1; before >= 0; --before)
        if (const QString caption = captionAt(layout->itemAt(before)); !caption.isEmpty())
            return caption;
    return {};
}

// The label that names an edit: the one before it in its layout or in the
// layouts that hold that one, the one whose buddy it is, or else the nearest
// one before it on its row.
QString labelOf(QWidget* widget) {
    QWidget* parent = widget->parentWidget();
    if (parent == nullptr)
        return {};
    const QList<QLayout*> layouts = parent->findChildren<QLayout*>();
    const QLayout* inner = nullptr;
    for (bool found = true; found;) {
        found = false;
        for (QLayout* layout : layouts) {
            const int index = indexIn(layout, inner == nullptr ? widget : nullptr, inner);
            if (index < 0)
                continue;
            if (const QString caption = labelBefore(layout, index); !caption.isEmpty())
                return caption;
            inner = layout;
            found = true;
            break;
        }
    }
    const QLabel* nearest = nullptr;
    for (const QLabel* label : parent->findChildren<const QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (label->buddy() == widget)
            return plain(label->text());
        if (dynamic_cast<const ui::DataAware*>(label) != nullptr || label->text().isEmpty())
            continue;
        const QRect at = label->geometry();
        const bool sameRow = at.top() < widget->geometry().bottom() && at.bottom() > widget->geometry().top();
        if (sameRow && at.right() <= widget->geometry().left() && (nearest == nullptr || at.right() > nearest->geometry().right()))
            nearest = label;
    }
    return nearest != nullptr ? plain(nearest->text()) : QString();
}

QString asText(const db::Value& value) { return value.isNull() ? QString() : value.toString(); }

// A tick as the user's language says it.
QString yesOrNo(bool ticked) {
    static const i18n::TranslationTable texts{
        {}, {{QStringLiteral("Sim"), QStringLiteral("Sí"), QStringLiteral("Yes")},
             {QStringLiteral("Não"), QStringLiteral("No"), QStringLiteral("No")}}};
    return framework::formString(texts, ticked ? 0 : 1);
}

}  // namespace

QString Setting::place() const { return path.join(QStringLiteral(" › ")); }

QString Setting::valueText(const db::Value& value, const QString& displayFormat) const {
    return shown ? shown(value) : db::displayText(value, displayFormat);
}

namespace {

// Settings that would share a place are told apart: a code's description
// beside it is named so, and a tick of a row of ticks takes its row's label
// ("Imprimir na Impressora #2: › Traseiro").
void tellApart(std::vector<Setting>& settings, const QHash<QString, int>& sharing) {
    for (Setting& setting : settings) {
        if (sharing.value(setting.place()) < 2)
            continue;
        if (auto* edit = qobject_cast<QLineEdit*>(setting.control); edit != nullptr && edit->isReadOnly()) {
            setting.path.last() += QStringLiteral(" (descrição)");
        } else if (qobject_cast<QCheckBox*>(setting.control) != nullptr) {
            const QString row = labelOf(setting.control);
            if (!row.isEmpty() && row != setting.path.last())
                setting.path.insert(setting.path.size() - 1, row);
        }
    }
}

}  // namespace

std::vector<Setting> settingsOf(QWidget* form) {
    std::vector<std::pair<std::vector<int>, Setting>> found;
    for (QWidget* widget : form->findChildren<QWidget*>()) {
        auto* bound = dynamic_cast<ui::DataAware*>(widget);
        if (bound == nullptr || qobject_cast<QLabel*>(widget) != nullptr)
            continue;
        Setting setting{bound->dataField(), widget, {}, nullptr};
        QString caption;
        if (auto* tick = qobject_cast<QCheckBox*>(widget)) {
            caption = plain(tick->text());
            setting.shown = [](const db::Value& value) {
                return value.isNull() ? QString() : yesOrNo(value.toString() == QLatin1String("1"));
            };
        } else if (auto* choices = dynamic_cast<ui::RadioButtons*>(widget)) {
            caption = plain(choices->title());
            setting.shown = [choices](const db::Value& value) {
                const QString shown = choices->captionOfValue(asText(value));
                return shown.isEmpty() ? asText(value) : plain(shown);
            };
        } else if (auto* items = dynamic_cast<ui::DBComboBox*>(widget)) {
            caption = labelOf(widget);
            setting.shown = [items](const db::Value& value) {
                const int index = items->findData(asText(value));
                return index < 0 ? asText(value) : items->itemText(index);
            };
        } else {
            caption = labelOf(widget);
        }
        const Pages pages = pagesOf(widget);
        setting.path = pages.titles;
        const QString group = groupOf(widget);
        if (!group.isEmpty() && group != caption)
            setting.path << group;
        setting.path << (caption.isEmpty() ? setting.column : caption);
        found.emplace_back(pages.order, std::move(setting));
    }
    // Page by page as the form shows them; within a page, in the order of its
    // controls. A column with two controls is the first one's, whichever page
    // was shown last (showing a page puts it last among its siblings).
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QSet<QString> seen{QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("RAZAO_SOCIAL")};
    std::vector<Setting> settings;
    QHash<QString, int> sharing;
    for (auto& [order, setting] : found) {
        if (seen.contains(setting.column))
            continue;
        seen.insert(setting.column);
        ++sharing[setting.place()];
        settings.push_back(std::move(setting));
    }
    tellApart(settings, sharing);
    return settings;
}

}  // namespace zavro::purchase_parameters
