#pragma once

#include <QAbstractScrollArea>
#include <QPixmap>
#include <QTimer>

namespace zavro::report {

class Document;

// Shows a document's pages one at a time at a zoom, laying out further pages
// in the background of the event loop while the first ones are already shown.
class ReportViewer : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class Zoom { PageWidth, WholePage, Percentage };

    explicit ReportViewer(QWidget* parent = nullptr);

    // The document stays the caller's; pages are shown from the first.
    void setDocument(Document* document);
    Document* document() const { return document_; }

    // 1-based; pages not yet laid out are laid out on the way.
    int currentPage() const { return page_ + 1; }
    void showPage(int number);
    void firstPage() { showPage(1); }
    void priorPage() { showPage(currentPage() - 1); }
    void nextPage() { showPage(currentPage() + 1); }
    void lastPage();
    // The pages known so far, and whether that is all of them.
    int knownPageCount() const;
    bool complete() const;

    void setZoom(Zoom zoom, int percentage = 100);
    Zoom zoom() const { return zoom_; }
    // Screen pixels per unit of the page at the current zoom.
    double scale() const;

    // Empty space around the page, in pixels.
    int deadSpace = 30;
    QString status() const { return status_; }

Q_SIGNALS:
    void pageChanged(int number);
    void statusChanged(const QString& status);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void produceInBackground();
    void setStatus(const QString& status);
    void updateScrollBars();
    QSizeF pageUnits() const;
    QSize pagePixels() const;

    Document* document_ = nullptr;
    int page_ = 0;
    Zoom zoom_ = Zoom::PageWidth;
    int percentage_ = 100;
    QString status_;
    QTimer producer_;
    QPixmap cache_;
    int cachedPage_ = -1;
};

}  // namespace zavro::report
