#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QRectF>
#include <QString>

#include <vector>

class QPainter;

namespace zavro::report {

// One drawing step of a laid-out page, in units from the page's top left.
struct DrawOp {
    enum class Kind : unsigned char { Text, TextWithPageCount, Line, Fill, Image, CheckBox };
    Kind kind = Kind::Text;
    bool checked = false;
    short font = -1;
    int flags = 0;  // Qt::Alignment and text flags
    QRectF rect;
    QString text;   // TextWithPageCount: "%1" stands for the number of pages
    QColor colour;
    int image = -1;
};

struct Page {
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    std::vector<DrawOp> ops;
};

// Laid-out pages with the fonts and pictures they share.
class PageSet {
public:
    int count() const { return static_cast<int>(pages_.size()); }
    const Page& page(int index) const { return pages_.at(static_cast<std::size_t>(index)); }
    Page& addPage(QPageLayout::Orientation orientation);

    short fontIndex(const QFont& font);
    int imageIndex(const QImage& image);

    // Paints one page on a painter whose unit is 1/96 inch at the page's top
    // left; `pageCount` fills "page n of m" texts (0 when not yet known).
    void paint(QPainter& painter, int index, int pageCount) const;

private:
    std::vector<Page> pages_;
    std::vector<QFont> fonts_;
    std::vector<QImage> images_;
};

// Writes the drawing steps of one page.
class PageWriter {
public:
    PageWriter(PageSet& pages, Page& page) : pages_(pages), page_(page) {}

    void text(const QRectF& rect, const QString& text, const QFont& font, int flags, const QColor& colour = Qt::black);
    void textWithPageCount(const QRectF& rect, const QString& text, const QFont& font, int flags);
    void line(const QPointF& from, const QPointF& to, const QColor& colour = Qt::black);
    void fill(const QRectF& rect, const QColor& colour);
    void image(const QRectF& rect, const QImage& image);
    void checkBox(const QRectF& rect, bool checked);

private:
    void addText(DrawOp::Kind kind, const QRectF& rect, const QString& text, const QFont& font, int flags,
                 const QColor& colour);

    PageSet& pages_;
    Page& page_;
};

}  // namespace zavro::report
