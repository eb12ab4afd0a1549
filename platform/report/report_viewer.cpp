#include "report_viewer.h"

#include "layout.h"
#include "report.h"
#include "units.h"

#include <ui/progress.h>

#include <QElapsedTimer>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace zavro::report {

namespace {
// How long one background step may keep the event loop.
constexpr int kStepMilliseconds = 30;
}  // namespace

ReportViewer::ReportViewer(QWidget* parent) : QAbstractScrollArea(parent) {
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    producer_.setInterval(0);
    connect(&producer_, &QTimer::timeout, this, &ReportViewer::produceInBackground);
}

void ReportViewer::setDocument(Document* document) {
    document_ = document;
    page_ = 0;
    cachedPage_ = -1;
    if (document_ && document_->producedCount() == 0)
        document_->produceNextPage();
    // The first page shows at once; the others follow from the event loop.
    if (document_ && !document_->finished()) {
        setStatus(tr("Calculando página %1...").arg(document_->producedCount() + 1));
        producer_.start();
    } else {
        produceInBackground();
    }
    updateScrollBars();
    viewport()->update();
    Q_EMIT pageChanged(currentPage());
}

int ReportViewer::knownPageCount() const { return document_ ? document_->producedCount() : 0; }

bool ReportViewer::complete() const { return document_ == nullptr || document_->finished(); }

void ReportViewer::produceInBackground() {
    if (document_ == nullptr || document_->finished()) {
        producer_.stop();
        if (document_)
            setStatus(tr("Página %1 de %2").arg(currentPage()).arg(document_->pageCount()));
        return;
    }
    QElapsedTimer step;
    step.start();
    while (step.elapsed() < kStepMilliseconds && document_->produceNextPage()) {
    }
    setStatus(document_->finished() ? tr("Página %1 de %2").arg(currentPage()).arg(document_->pageCount())
                                    : tr("Calculando página %1...").arg(document_->producedCount() + 1));
    if (document_->finished()) {
        producer_.stop();
        cachedPage_ = -1;  // "page n of m" texts now know m
        viewport()->update();
    }
}

void ReportViewer::setStatus(const QString& status) {
    if (status == status_)
        return;
    status_ = status;
    Q_EMIT statusChanged(status_);
}

void ReportViewer::showPage(int number) {
    if (document_ == nullptr)
        return;
    while (document_->producedCount() < number && document_->produceNextPage()) {
    }
    const int page = std::clamp(number, 1, std::max(1, document_->producedCount())) - 1;
    if (page == page_)
        return;
    page_ = page;
    updateScrollBars();
    viewport()->update();
    if (document_->finished())
        setStatus(tr("Página %1 de %2").arg(currentPage()).arg(document_->pageCount()));
    Q_EMIT pageChanged(currentPage());
}

void ReportViewer::lastPage() {
    if (document_ == nullptr)
        return;
    // A long report lays its pages out under a progress the user may cancel,
    // which shows the last page laid out so far.
    ui::Progress progress(tr("Calculando páginas..."), 0, this);
    while (document_->produceNextPage()) {
        if (!progress.advance(document_->producedCount()))
            break;
    }
    showPage(document_->producedCount());
}

void ReportViewer::setZoom(Zoom zoom, int percentage) {
    zoom_ = zoom;
    percentage_ = std::max(1, percentage);
    updateScrollBars();
    viewport()->update();
}

QSizeF ReportViewer::pageUnits() const {
    if (document_ == nullptr || document_->producedCount() == 0)
        return {mmToUnits(210), mmToUnits(297)};
    QSizeF size = document_->report().pageSize();
    const bool landscape = document_->pages().page(page_).orientation == QPageLayout::Landscape;
    if (landscape != (size.width() > size.height()))
        size.transpose();
    return size;
}

double ReportViewer::scale() const {
    const QSizeF page = pageUnits();
    const double room = std::max(1, viewport()->width() - 2 * deadSpace);
    switch (zoom_) {
        case Zoom::PageWidth:
            return room / page.width();
        case Zoom::WholePage:
            return std::min(room / page.width(), std::max(1, viewport()->height() - 2 * deadSpace) / page.height());
        case Zoom::Percentage:
            break;
    }
    return percentage_ / 100.0 * logicalDpiX() / kUnitsPerInch;
}

QSize ReportViewer::pagePixels() const { return (pageUnits() * scale()).toSize(); }

void ReportViewer::updateScrollBars() {
    const QSize page = pagePixels();
    const QSize view = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, page.width() + 2 * deadSpace - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setRange(0, std::max(0, page.height() + 2 * deadSpace - view.height()));
    verticalScrollBar()->setPageStep(view.height());
    verticalScrollBar()->setSingleStep(20);
}

void ReportViewer::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void ReportViewer::paintEvent(QPaintEvent*) {
    if (document_ == nullptr || document_->producedCount() == 0)
        return;
    const QSize size = pagePixels();
    const int dpr = static_cast<int>(devicePixelRatioF());
    if (cachedPage_ != page_ || cache_.size() != size * dpr) {
        cache_ = QPixmap(size * dpr);
        cache_.setDevicePixelRatio(dpr);
        cache_.fill(Qt::white);
        QPainter pagePainter(&cache_);
        pagePainter.setRenderHint(QPainter::Antialiasing);
        pagePainter.setRenderHint(QPainter::TextAntialiasing);
        pagePainter.scale(scale(), scale());
        document_->pages().paint(pagePainter, page_, document_->pageCount());
        cachedPage_ = page_;
    }
    QPainter painter(viewport());
    const int x = std::max(deadSpace, (viewport()->width() - size.width()) / 2) - horizontalScrollBar()->value();
    const int y = deadSpace - verticalScrollBar()->value();
    painter.fillRect(QRect(QPoint(x + 3, y + 3), size), QColor(60, 60, 60));
    painter.drawPixmap(x, y, cache_);
}

}  // namespace zavro::report
