#include "pages.h"

#include "units.h"

#include <QPaintDevice>
#include <QPainter>

namespace zavro::report {

Page& PageSet::addPage(QPageLayout::Orientation orientation) {
    pages_.push_back(Page{orientation, {}});
    return pages_.back();
}

short PageSet::fontIndex(const QFont& font) {
    for (std::size_t i = fonts_.size(); i-- > 0;)
        if (fonts_[i] == font)
            return static_cast<short>(i);
    fonts_.push_back(font);
    return static_cast<short>(fonts_.size() - 1);
}

int PageSet::imageIndex(const QImage& image) {
    for (std::size_t i = 0; i < images_.size(); ++i)
        if (images_[i].cacheKey() == image.cacheKey())
            return static_cast<int>(i);
    images_.push_back(image);
    return static_cast<int>(images_.size() - 1);
}

namespace {

// Point sizes turn into pixels through the device's resolution and then go
// through the painter's scale again; this undoes the second step.
QFont fontForPainter(const QFont& font, const QPainter& painter) {
    QFont scaled = font;
    const int dpi = painter.device()->logicalDpiY();
    if (dpi > 0 && font.pointSizeF() > 0)
        scaled.setPointSizeF(font.pointSizeF() * kUnitsPerInch / dpi);
    return scaled;
}

void paintCheckBox(QPainter& painter, const QRectF& rect, bool checked) {
    const double side = std::min(rect.width(), rect.height());
    const QRectF box(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
    painter.setPen(QPen(Qt::black, 0.8));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);
    if (checked) {
        painter.drawLine(QPointF(box.left() + side * 0.2, box.top() + side * 0.55),
                         QPointF(box.left() + side * 0.42, box.bottom() - side * 0.2));
        painter.drawLine(QPointF(box.left() + side * 0.42, box.bottom() - side * 0.2),
                         QPointF(box.right() - side * 0.18, box.top() + side * 0.2));
    }
}

}  // namespace

void PageSet::paint(QPainter& painter, int index, int pageCount) const {
    std::vector<QFont> fonts;
    fonts.reserve(fonts_.size());
    for (const QFont& font : fonts_)
        fonts.push_back(fontForPainter(font, painter));
    short currentFont = -1;
    for (const DrawOp& op : page(index).ops) {
        switch (op.kind) {
            case DrawOp::Kind::Text:
            case DrawOp::Kind::TextWithPageCount:
                if (op.font != currentFont) {
                    painter.setFont(fonts[static_cast<std::size_t>(op.font)]);
                    currentFont = op.font;
                }
                painter.setPen(op.colour);
                painter.drawText(op.rect, op.flags,
                                 op.kind == DrawOp::Kind::Text
                                     ? op.text
                                     : op.text.arg(pageCount > 0 ? QString::number(pageCount) : QStringLiteral("?")));
                break;
            case DrawOp::Kind::Line:
                painter.setPen(QPen(op.colour, 0.8));
                painter.drawLine(op.rect.topLeft(), op.rect.bottomRight());
                break;
            case DrawOp::Kind::Fill:
                painter.fillRect(op.rect, op.colour);
                break;
            case DrawOp::Kind::Image:
                painter.drawImage(op.rect, images_[static_cast<std::size_t>(op.image)]);
                break;
            case DrawOp::Kind::CheckBox:
                paintCheckBox(painter, op.rect, op.checked);
                break;
        }
    }
}

void PageWriter::addText(DrawOp::Kind kind, const QRectF& rect, const QString& text, const QFont& font, int flags,
                         const QColor& colour) {
    DrawOp op;
    op.kind = kind;
    op.font = pages_.fontIndex(font);
    op.flags = flags;
    op.rect = rect;
    op.text = text;
    op.colour = colour;
    page_.ops.push_back(std::move(op));
}

void PageWriter::text(const QRectF& rect, const QString& text, const QFont& font, int flags, const QColor& colour) {
    if (!text.isEmpty())
        addText(DrawOp::Kind::Text, rect, text, font, flags, colour);
}

void PageWriter::textWithPageCount(const QRectF& rect, const QString& text, const QFont& font, int flags) {
    addText(DrawOp::Kind::TextWithPageCount, rect, text, font, flags, Qt::black);
}

void PageWriter::line(const QPointF& from, const QPointF& to, const QColor& colour) {
    DrawOp op;
    op.kind = DrawOp::Kind::Line;
    op.rect = QRectF(from, to);
    op.colour = colour;
    page_.ops.push_back(std::move(op));
}

void PageWriter::fill(const QRectF& rect, const QColor& colour) {
    DrawOp op;
    op.kind = DrawOp::Kind::Fill;
    op.rect = rect;
    op.colour = colour;
    page_.ops.push_back(std::move(op));
}

void PageWriter::image(const QRectF& rect, const QImage& image) {
    if (image.isNull())
        return;
    DrawOp op;
    op.kind = DrawOp::Kind::Image;
    op.rect = rect;
    op.image = pages_.imageIndex(image);
    page_.ops.push_back(std::move(op));
}

void PageWriter::checkBox(const QRectF& rect, bool checked) {
    DrawOp op;
    op.kind = DrawOp::Kind::CheckBox;
    op.rect = rect;
    op.checked = checked;
    page_.ops.push_back(std::move(op));
}

}  // namespace zavro::report
