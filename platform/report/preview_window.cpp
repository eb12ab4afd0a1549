#include "preview_window.h"

#include "layout.h"
#include "print_actions.h"
#include "report.h"
#include "report_viewer.h"

#include <QComboBox>
#include <QLabel>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace zavro::report {

PreviewWindow::PreviewWindow(Document& document, QWidget* parent)
    : QDialog(parent), document_(document), viewer_(new ReportViewer(this)), zoom_(new QComboBox(this)),
      pageInfo_(new QLabel(this)), status_(new QLabel(this)) {
    setObjectName(QStringLiteral("PreviewWindow"));
    setWindowTitle(tr("Visualização"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    auto* bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto add = [&](const QString& text, QStyle::StandardPixmap icon, const QKeySequence& keys, auto slot) {
        QAction* action = bar->addAction(style()->standardIcon(icon), text);
        action->setShortcut(keys);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    add(tr("Imprimir"), QStyle::SP_FileDialogDetailedView, QKeySequence(Qt::CTRL | Qt::Key_P),
        [this] { printWithDialog(document_, this); });
    add(tr("Salvar PDF"), QStyle::SP_DialogSaveButton, QKeySequence(Qt::CTRL | Qt::Key_S),
        [this] { saveAsPdf(document_, this); });
    bar->addSeparator();
    add(tr("Primeira"), QStyle::SP_MediaSkipBackward, QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { viewer_->firstPage(); });
    add(tr("Anterior"), QStyle::SP_MediaSeekBackward, QKeySequence(Qt::Key_PageUp), [this] { viewer_->priorPage(); });
    bar->addWidget(pageInfo_);
    add(tr("Próxima"), QStyle::SP_MediaSeekForward, QKeySequence(Qt::Key_PageDown), [this] { viewer_->nextPage(); });
    add(tr("Última"), QStyle::SP_MediaSkipForward, QKeySequence(Qt::CTRL | Qt::Key_End), [this] { viewer_->lastPage(); });
    bar->addSeparator();
    zoom_->addItems({tr("Página Inteira"), tr("Largura da Página"), tr("100%")});
    bar->addWidget(zoom_);
    bar->addSeparator();
    add(tr("Fechar"), QStyle::SP_DialogCloseButton, QKeySequence(Qt::Key_Escape), [this] { reject(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(viewer_, 1);
    status_->setContentsMargins(6, 2, 6, 2);
    layout->addWidget(status_);

    connect(zoom_, &QComboBox::currentIndexChanged, this, [this](int index) {
        viewer_->setZoom(index == 0 ? ReportViewer::Zoom::WholePage
                                    : index == 1 ? ReportViewer::Zoom::PageWidth : ReportViewer::Zoom::Percentage,
                         100);
    });
    connect(viewer_, &ReportViewer::pageChanged, this, &PreviewWindow::showPageInfo);
    connect(viewer_, &ReportViewer::statusChanged, this, [this](const QString& status) {
        status_->setText(status);
        showPageInfo();
    });
    viewer_->setZoom(ReportViewer::Zoom::WholePage);
    viewer_->setDocument(&document_);
    resize(900, 700);
}

void PreviewWindow::showPageInfo() {
    const QString count = viewer_->complete() ? QString::number(viewer_->knownPageCount()) : QStringLiteral("...");
    pageInfo_->setText(QStringLiteral("  %1 / %2  ").arg(viewer_->currentPage()).arg(count));
}

void PreviewWindow::showModal(bool maximized) {
    if (maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
    QDialog::exec();
}

}  // namespace zavro::report
