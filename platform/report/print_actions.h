#pragma once

class QWidget;

namespace zavro::report {

class Document;

// Asks for a printer, with a PDF file offered first, and prints the document;
// false when the user gives up or printing fails (the failure is told).
bool printWithDialog(Document& document, QWidget* parent);
// Asks for the name of a PDF file and writes the document into it; false when
// the user gives up or writing fails (the failure is told).
bool saveAsPdf(Document& document, QWidget* parent);

}  // namespace zavro::report
