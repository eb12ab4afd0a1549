#pragma once

#include <QString>

#include <functional>

class QPagedPaintDevice;
class QPrinter;

namespace zavro::report {

class Document;

// Told of every page laid out and then of every page painted (counted on
// from the laid-out ones); returns false to give up.
using PageProgress = std::function<bool(int steps)>;

// Lays out whatever pages are still missing and paints every page, each in
// its own orientation, onto a PDF file or a printer the caller has set up.
// Both report failure by returning false with a message for the user, and a
// give-up by returning false with none. A PDF file appears whole or not at
// all; a print job given up is aborted.
bool writePdf(Document& document, const QString& path, QString* error = nullptr, const PageProgress& goOn = {});
bool print(Document& document, QPrinter& printer, QString* error = nullptr, const PageProgress& goOn = {});

}  // namespace zavro::report
