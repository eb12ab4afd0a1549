#pragma once

#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

namespace zavro::test {

// A PDF file as poppler's tools read it back.
struct PdfContents {
    std::vector<QSizeF> pageSizes;  // points, in page order
    QStringList pageTexts;          // each page's text, laid out as printed

    int pageCount() const { return static_cast<int>(pageSizes.size()); }
    bool landscape(int page) const { return pageSizes.at(static_cast<std::size_t>(page)).width() > pageSizes.at(static_cast<std::size_t>(page)).height(); }
    QString text() const { return pageTexts.join(QLatin1Char('\f')); }
};

// Reads a PDF with pdfinfo and pdftotext; fails the calling test when the
// tools are missing or the file is unreadable (an empty result).
PdfContents readPdf(const QString& path);

// Renders one page (1-based) to a PNG beside `pngBase` with pdftoppm.
bool pdfPageToPng(const QString& pdf, int page, const QString& pngBase);

}  // namespace zavro::test
