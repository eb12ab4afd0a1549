#include "output.h"

#include "layout.h"
#include "report.h"
#include "units.h"

#include <QCoreApplication>
#include <QSaveFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace zavro::report {

namespace {

QPageLayout layoutOf(const Document& document, int index) {
    QPageLayout layout = document.report().pageLayout();
    layout.setOrientation(document.pages().page(index).orientation);
    return layout;
}

// Lays out the pages still missing; false when `goOn` gives up.
bool produceAll(Document& document, const PageProgress& goOn) {
    while (document.produceNextPage()) {
        if (goOn && !goOn(document.producedCount()))
            return false;
    }
    return true;
}

// Paints every page; `device` is already set up for the first page. False
// with no error when `goOn` gives up.
bool paintAll(Document& document, QPagedPaintDevice& device, QString* error, const PageProgress& goOn) {
    QPainter painter;
    if (!painter.begin(&device)) {
        if (error)
            *error = QCoreApplication::translate("Report", "Não foi possível iniciar a impressão.");
        return false;
    }
    const int pageCount = document.pageCount();
    for (int index = 0; index < pageCount; ++index) {
        if (index > 0) {
            device.setPageLayout(layoutOf(document, index));
            device.newPage();
        }
        painter.save();
        const double scale = device.logicalDpiX() / kUnitsPerInch;
        painter.scale(scale, device.logicalDpiY() / kUnitsPerInch);
        document.pages().paint(painter, index, pageCount);
        painter.restore();
        if (goOn && !goOn(pageCount + index + 1)) {
            painter.end();
            return false;
        }
    }
    return painter.end();
}

}  // namespace

bool writePdf(Document& document, const QString& path, QString* error, const PageProgress& goOn) {
    // The file is written aside and put in place whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = QCoreApplication::translate("Report", "Não foi possível gravar o arquivo %1: %2")
                         .arg(path, file.errorString());
        return false;
    }
    if (!produceAll(document, goOn))
        return false;
    {
        QPdfWriter writer(&file);
        writer.setTitle(document.report().title);
        writer.setCreator(QStringLiteral("ZAVRO - Sistemas Corporativos"));
        writer.setPageLayout(document.pageCount() > 0 ? layoutOf(document, 0) : document.report().pageLayout());
        if (!paintAll(document, writer, error, goOn))
            return false;
    }
    if (!file.commit()) {
        if (error)
            *error = QCoreApplication::translate("Report", "Não foi possível gravar o arquivo %1: %2")
                         .arg(path, file.errorString());
        return false;
    }
    return true;
}

bool print(Document& document, QPrinter& printer, QString* error, const PageProgress& goOn) {
    printer.setFullPage(true);
    printer.setDocName(document.report().title);
    if (!produceAll(document, goOn))
        return false;
    printer.setPageLayout(document.pageCount() > 0 ? layoutOf(document, 0) : document.report().pageLayout());
    if (paintAll(document, printer, error, goOn))
        return true;
    printer.abort();
    return false;
}

}  // namespace zavro::report
