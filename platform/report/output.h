#pragma once

#include <QString>

class QPagedPaintDevice;
class QPrinter;

namespace zavro::report {

class Document;

// Lays out whatever pages are still missing and paints every page, each in
// its own orientation, onto a PDF file or a printer the caller has set up.
// Both report failure by returning false with a message for the user.
bool writePdf(Document& document, const QString& path, QString* error = nullptr);
bool print(Document& document, QPrinter& printer, QString* error = nullptr);

}  // namespace zavro::report
