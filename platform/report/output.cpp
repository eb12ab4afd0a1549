#include "output.h"

#include "layout.h"
#include "report.h"
#include "units.h"

#include <QCoreApplication>
#include <QFile>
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

// Paints every page; `device` is already set up for the first page.
bool paintAll(Document& document, QPagedPaintDevice& device, QString* error) {
    document.produceAll();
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
    }
    return painter.end();
}

}  // namespace

bool writePdf(Document& document, const QString& path, QString* error) {
    {
        QFile probe(path);
        if (!probe.open(QIODevice::WriteOnly)) {
            if (error)
                *error = QCoreApplication::translate("Report", "Não foi possível gravar o arquivo %1: %2")
                             .arg(path, probe.errorString());
            return false;
        }
    }
    QPdfWriter writer(path);
    writer.setTitle(document.report().title);
    writer.setCreator(QStringLiteral("ZAVRO - Sistemas Corporativos"));
    document.produceAll();
    writer.setPageLayout(document.pageCount() > 0 ? layoutOf(document, 0) : document.report().pageLayout());
    return paintAll(document, writer, error);
}

bool print(Document& document, QPrinter& printer, QString* error) {
    printer.setFullPage(true);
    printer.setDocName(document.report().title);
    document.produceAll();
    printer.setPageLayout(document.pageCount() > 0 ? layoutOf(document, 0) : document.report().pageLayout());
    return paintAll(document, printer, error);
}

}  // namespace zavro::report
