#include "elements.h"

#include "layout.h"
#include "pages.h"
#include "report.h"
#include "text_metrics.h"

#include <db/display_format.h>

namespace zavro::report {

namespace {

constexpr int kSingleLine = Qt::TextSingleLine;

int verticallyCentred(Qt::Alignment alignment) {
    return static_cast<int>((alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter) | kSingleLine;
}

QRectF placed(const Element& element, QPointF origin) { return element.rect().translated(origin); }

}  // namespace

void Label::print(PageWriter& out, QPointF origin, const PrintContext& context) const {
    const QFont& labelFont = fontOr(context.reportFont);
    const QRectF area =
        autoSize ? fittedArea(placed(*this, origin), caption, labelFont, alignment) : placed(*this, origin);
    if (background.isValid())
        out.fill(area, background);
    out.text(area, caption, labelFont, verticallyCentred(alignment));
}

QString DataText::text(const RecordView& record) const {
    if (numberFormat.isEmpty())
        return record.displayText(field);
    const db::Value value = record.value(field);
    return value.isNull() ? QString() : db::formatNumber(value.toDouble(), numberFormat);
}

void DataText::print(PageWriter& out, QPointF origin, const PrintContext& context) const {
    out.text(placed(*this, origin), text(context.record), fontOr(context.reportFont), verticallyCentred(alignment));
}

QStringList Memo::lines(const PrintContext& context) const {
    const QString content = field.isEmpty() ? text : context.record.value(field).toString();
    return wrapLines(content, fontOr(context.reportFont), width);
}

double Memo::neededHeight(const PrintContext& context) const {
    const double needed = lines(context).size() * lineHeight(fontOr(context.reportFont));
    return std::max(height, needed);
}

void Memo::print(PageWriter& out, QPointF origin, const PrintContext& context) const {
    const QFont& memoFont = fontOr(context.reportFont);
    const double step = lineHeight(memoFont);
    double y = origin.y() + top;
    for (const QString& line : lines(context)) {
        out.text(QRectF(origin.x() + left, y, width, step), line, memoFont,
                 static_cast<int>(Qt::AlignLeft | Qt::AlignTop) | kSingleLine);
        y += step;
    }
}

void CheckBox::print(PageWriter& out, QPointF origin, const PrintContext& context) const {
    out.checkBox(placed(*this, origin), context.record.value(field).toString() == QLatin1String("1"));
}

void Shape::print(PageWriter& out, QPointF origin, const PrintContext&) const {
    const QRectF area = placed(*this, origin);
    if (kind == Kind::HorizontalLine) {
        out.line(area.topLeft(), area.topRight(), colour);
        return;
    }
    if (fill.isValid())
        out.fill(area, fill);
    out.line(area.topLeft(), area.topRight(), colour);
    out.line(area.bottomLeft(), area.bottomRight(), colour);
    out.line(area.topLeft(), area.bottomLeft(), colour);
    out.line(area.topRight(), area.bottomRight(), colour);
}

void Image::print(PageWriter& out, QPointF origin, const PrintContext&) const {
    if (picture.isNull())
        return;
    QRectF area = placed(*this, origin);
    if (!stretch) {
        QSizeF size = picture.size();
        size.scale(area.size(), Qt::KeepAspectRatio);
        area = QRectF(area.center().x() - size.width() / 2, area.center().y() - size.height() / 2, size.width(),
                      size.height());
    }
    out.image(area, picture);
}

void SystemData::print(PageWriter& out, QPointF origin, const PrintContext& context) const {
    const QFont& dataFont = fontOr(context.reportFont);
    const int flags = verticallyCentred(alignment);
    const auto area = [&](const QString& shown) {
        return autoSize ? fittedArea(placed(*this, origin), shown, dataFont, alignment) : placed(*this, origin);
    };
    QString shown;
    switch (kind) {
        case Kind::DateTime:
            shown = prefix + context.printed.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
            break;
        case Kind::Date:
            shown = prefix + context.printed.toString(QStringLiteral("dd/MM/yyyy"));
            break;
        case Kind::PageNumber:
            shown = prefix + QString::number(context.pageNumber);
            break;
        case Kind::PageOfCount: {
            const QString text = prefix + QString::number(context.pageNumber) + QStringLiteral(" de %1");
            // Measured with room for a count of three digits.
            out.textWithPageCount(area(text.arg(QStringLiteral("999"))), text, dataFont, flags);
            return;
        }
    }
    out.text(area(shown), shown, dataFont, flags);
}

SubReport::SubReport() : report_(std::make_unique<Report>()) {}
SubReport::~SubReport() = default;

double SubReport::neededHeight(const PrintContext& context) const {
    return std::max(height, printChildReport(*report_, nullptr, {}, width, context));
}

void SubReport::print(PageWriter& out, QPointF origin, const PrintContext& context) const {
    printChildReport(*report_, &out, QPointF(origin.x() + left, origin.y() + top), width, context);
}

}  // namespace zavro::report
