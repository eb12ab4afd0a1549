#pragma once

#include "record_view.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>

#include <memory>
#include <optional>

namespace zavro::report {

class PageWriter;
class Report;

// What an element knows while it prints: the record, the page and the moment.
struct PrintContext {
    const RecordView& record;
    const QFont& reportFont;
    int pageNumber;
    QDateTime printed;
};

// An item placed on a band, in units (1/96 inch) from the band's top left.
class Element {
public:
    virtual ~Element() = default;

    QString name;
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    bool enabled = true;  // a disabled element prints nothing and takes no room
    int tag = 0;
    std::optional<QFont> font;  // the report's font when unset

    void setGeometry(double newLeft, double newTop, double newWidth, double newHeight) {
        left = newLeft;
        top = newTop;
        width = newWidth;
        height = newHeight;
    }
    double right() const { return left + width; }
    QRectF rect() const { return {left, top, width, height}; }
    const QFont& fontOr(const QFont& reportFont) const { return font ? *font : reportFont; }

    // The height the element takes for the current record (memos and
    // sub-reports grow; everything else keeps its height).
    virtual double neededHeight(const PrintContext&) const { return height; }
    virtual void print(PageWriter& out, QPointF origin, const PrintContext& context) const = 0;
};

// A fixed text.
class Label : public Element {
public:
    QString caption;
    Qt::Alignment alignment = Qt::AlignLeft;
    QColor background;  // transparent when invalid
    // The caption is printed whole, the label widening as it needs (off: cut at its width).
    bool autoSize = true;
    void print(PageWriter& out, QPointF origin, const PrintContext& context) const override;
};

// One field of the current record, through the field's display format or the
// element's own number format.
class DataText : public Element {
public:
    QString field;
    QString numberFormat;
    Qt::Alignment alignment = Qt::AlignLeft;
    QString text(const RecordView& record) const;
    void print(PageWriter& out, QPointF origin, const PrintContext& context) const override;
};

// A text block that wraps at its width and grows downwards with its content:
// a field of the record, or a fixed text when no field is named.
class Memo : public Element {
public:
    QString field;
    QString text;
    double neededHeight(const PrintContext& context) const override;
    void print(PageWriter& out, QPointF origin, const PrintContext& context) const override;

private:
    QStringList lines(const PrintContext& context) const;
};

// A box ticked when the field holds "1".
class CheckBox : public Element {
public:
    QString field;
    void print(PageWriter& out, QPointF origin, const PrintContext& context) const override;
};

// A horizontal rule along the element's top edge, or a filled rectangle.
class Shape : public Element {
public:
    enum class Kind { HorizontalLine, Rectangle };
    Kind kind = Kind::HorizontalLine;
    QColor colour = Qt::black;
    QColor fill;
    void print(PageWriter& out, QPointF origin, const PrintContext& context) const override;
};

// A picture, stretched to the element or centred keeping its proportions.
class Image : public Element {
public:
    QImage picture;
    bool stretch = true;
    void print(PageWriter& out, QPointF origin, const PrintContext& context) const override;
};

// Data the report itself knows: the printing moment or the page number.
class SystemData : public Element {
public:
    enum class Kind { DateTime, Date, PageNumber, PageOfCount };
    Kind kind = Kind::DateTime;
    QString prefix;
    Qt::Alignment alignment = Qt::AlignLeft;
    // The data is printed whole, the element widening as it needs (off: cut at its width).
    bool autoSize = true;
    void print(PageWriter& out, QPointF origin, const PrintContext& context) const override;
};

// A child report printed inside a band for every record of the parent: its
// title, column header and details, over the child's own dataset.
class SubReport : public Element {
public:
    SubReport();
    ~SubReport() override;
    Report& report() { return *report_; }
    double neededHeight(const PrintContext& context) const override;
    void print(PageWriter& out, QPointF origin, const PrintContext& context) const override;

private:
    std::unique_ptr<Report> report_;
};

}  // namespace zavro::report
