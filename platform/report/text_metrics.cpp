#include "text_metrics.h"

#include "units.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTextLayout>

namespace zavro::report {

namespace {

// A paint device at exactly one unit per pixel.
const QImage& unitDevice() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = static_cast<int>(kUnitsPerInch / kMmPerInch * 1000.0 + 0.5);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

}  // namespace

double lineHeight(const QFont& font) { return QFontMetricsF(font, &unitDevice()).height(); }

double textWidth(const QString& text, const QFont& font) {
    return QFontMetricsF(font, &unitDevice()).horizontalAdvance(text);
}

QRectF fittedArea(const QRectF& area, const QString& text, const QFont& font, Qt::Alignment alignment) {
    // A little room beyond the advance, for the glyphs' overhang.
    const double missing = textWidth(text, font) + 1 - area.width();
    if (missing <= 0)
        return area;
    if (alignment & Qt::AlignRight)
        return area.adjusted(-missing, 0, 0, 0);
    if (alignment & Qt::AlignHCenter)
        return area.adjusted(-missing / 2, 0, missing / 2, 0);
    return area.adjusted(0, 0, missing, 0);
}

QStringList wrapLines(const QString& text, const QFont& font, double width) {
    QStringList lines;
    const QStringList paragraphs = QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(QLatin1Char('\n'));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (const QString& paragraph : paragraphs) {
        QTextLayout layout(paragraph, font, &unitDevice());
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
    }
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

}  // namespace zavro::report
