#pragma once

#include <QDialog>

class QComboBox;
class QLabel;

namespace zavro::report {

class Document;
class ReportViewer;

// The report pack's own preview: the pages at a zoom that fits them, page
// navigation, printing and saving as PDF. Shown modally, maximized.
class PreviewWindow : public QDialog {
public:
    explicit PreviewWindow(Document& document, QWidget* parent = nullptr);

    ReportViewer* viewer() const { return viewer_; }
    // Runs the window modally.
    void showModal(bool maximized);

private:
    void showPageInfo();

    Document& document_;
    ReportViewer* viewer_;
    QComboBox* zoom_;
    QLabel* pageInfo_;
    QLabel* status_;
};

}  // namespace zavro::report
