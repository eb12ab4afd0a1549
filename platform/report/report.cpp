#include "report.h"

#include "units.h"

#include <QPageSize>

#include <algorithm>

namespace zavro::report {

double Band::elementsRight() const {
    double right = 0;
    for (const auto& element : elements_)
        right = std::max(right, element->right());
    return right;
}

void Band::remove(const Element& element) {
    std::erase_if(elements_, [&](const std::unique_ptr<Element>& held) { return held.get() == &element; });
}

Element* Band::find(const QString& name) const {
    for (const auto& element : elements_)
        if (element->name == name)
            return element.get();
    return nullptr;
}

Report::Report() : font(QStringLiteral("Arial"), 10) {}
Report::~Report() = default;

void Report::setMargins(double left, double top, double right, double bottom) { margins_ = {left, top, right, bottom}; }

QPageLayout Report::pageLayout() const {
    return QPageLayout(QPageSize(QPageSize::A4), orientation_, QMarginsF(), QPageLayout::Millimeter);
}

QSizeF Report::pageSize() const {
    const QSizeF mm = pageLayout().fullRect(QPageLayout::Millimeter).size();
    return {mmToUnits(mm.width()), mmToUnits(mm.height())};
}

double Report::bandWidth() const { return pageSize().width() - mmToUnits(margins_.left() + margins_.right()); }

double Report::printableHeight() const {
    return pageSize().height() - mmToUnits(margins_.top() + margins_.bottom());
}

Band& Report::addGroupHeader(const QString& field, double height) {
    groupHeaders_.push_back(std::make_unique<Band>(BandKind::GroupHeader, height));
    groupHeaders_.back()->groupField = field;
    return *groupHeaders_.back();
}

std::vector<Band*> Report::bands() {
    std::vector<Band*> all{&pageHeader, &titleBand, &columnHeader};
    for (const auto& group : groupHeaders_)
        all.push_back(group.get());
    all.insert(all.end(), {&detail, &summary, &pageFooter});
    return all;
}

Element* Report::findElement(const QString& name) {
    for (Band* band : bands())
        if (Element* element = band->find(name))
            return element;
    return nullptr;
}

}  // namespace zavro::report
