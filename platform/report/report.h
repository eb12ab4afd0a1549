#pragma once

#include "elements.h"

#include <QFont>
#include <QPageLayout>

#include <functional>
#include <memory>
#include <vector>

namespace zavro::db {
class Query;
}

namespace zavro::report {

class Report;

enum class BandKind { PageHeader, Title, ColumnHeader, GroupHeader, Detail, Summary, PageFooter };

// A horizontal strip of the page holding elements placed relative to its top
// left corner. A band grows when an element needs more room (a stretching
// memo, a sub-report).
class Band {
public:
    explicit Band(BandKind kind, double height = 0) : height(height), kind_(kind) {}

    BandKind kind() const { return kind_; }
    const std::vector<std::unique_ptr<Element>>& elements() const { return elements_; }
    // The rightmost right edge among the band's elements (0 when empty).
    double elementsRight() const;

    template <class T>
    T& add() {
        elements_.push_back(std::make_unique<T>());
        return static_cast<T&>(*elements_.back());
    }
    void remove(const Element& element);
    Element* find(const QString& name) const;

    double height;
    bool visible = true;
    QColor colour;            // background, none when invalid
    bool frameTop = false;    // a line along the band's top edge
    QString groupField;       // group headers: printed when this field changes
    // Run before the band prints for the current record; may change the band.
    std::function<void(Band& band, const RecordView& record)> beforePrint;

private:
    BandKind kind_;
    std::vector<std::unique_ptr<Element>> elements_;
};

// A banded report over one dataset: the page set-up, the bands and the
// report-wide handlers. The report reads its dataset's rows without moving the
// dataset's current record.
class Report {
public:
    Report();
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    // A4, margins in millimetres.
    void setOrientation(QPageLayout::Orientation orientation) { orientation_ = orientation; }
    QPageLayout::Orientation orientation() const { return orientation_; }
    void setMargins(double left, double top, double right, double bottom);
    QMarginsF marginsMm() const { return margins_; }
    QPageLayout pageLayout() const;
    // Page and printable width and height in units.
    QSizeF pageSize() const;
    double bandWidth() const;
    double printableHeight() const;

    db::Query* dataset = nullptr;
    QFont font;
    bool printIfEmpty = true;
    QString title;  // the document's name (PDF title, print job)

    Band pageHeader{BandKind::PageHeader};
    Band titleBand{BandKind::Title};  // once, on the first page
    Band columnHeader{BandKind::ColumnHeader};
    Band detail{BandKind::Detail};
    Band summary{BandKind::Summary};
    Band pageFooter{BandKind::PageFooter};
    // Outermost first.
    Band& addGroupHeader(const QString& field, double height);
    const std::vector<std::unique_ptr<Band>>& groupHeaders() const { return groupHeaders_; }

    // Every band, in printing order (page header first, footer last).
    std::vector<Band*> bands();
    // The first element of that name in any band.
    Element* findElement(const QString& name);

    // Run once before the first page is laid out.
    std::function<void(Report& report)> beforePrint;

private:
    QPageLayout::Orientation orientation_ = QPageLayout::Portrait;
    QMarginsF margins_{10, 10, 10, 10};
    std::vector<std::unique_ptr<Band>> groupHeaders_;
};

}  // namespace zavro::report
