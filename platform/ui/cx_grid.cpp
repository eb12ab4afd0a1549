// The grid pack's grid: a table view with band titles above and a footer below.
#include "grid_view.h"

#include <db/display_format.h>

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

namespace zavro::ui {

// The band titles over the view's column titles.
class CxGrid::BandHeader : public QWidget {
public:
    explicit BandHeader(CxGrid* grid) : QWidget(grid), grid_(grid) {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override { return {0, grid_->view_->horizontalHeader()->sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const GridTableView* view = grid_->view_;
        const int offset = view->frameWidth();
        for (int band = 0; band < static_cast<int>(grid_->bands_.size()); ++band) {
            int left = -1;
            int right = -1;
            const auto& columns = view->columns();
            for (std::size_t c = 0; c < columns.size(); ++c) {
                const int at = static_cast<int>(c);
                if (columns[c].band != band || view->isColumnHidden(at))
                    continue;
                const int x = view->columnViewportPosition(at) + offset;
                left = left < 0 ? x : std::min(left, x);
                right = std::max(right, x + view->columnWidth(at));
            }
            if (left < 0)
                continue;
            QStyleOptionHeader option;
            option.initFrom(this);
            option.rect = QRect(left, 0, right - left, height());
            option.text = grid_->bands_[static_cast<std::size_t>(band)].caption;
            option.textAlignment = Qt::AlignCenter;
            style()->drawControl(QStyle::CE_Header, &option, &painter, this);
        }
    }

private:
    CxGrid* grid_;
};

// The footer row: the summaries under their columns.
class CxGrid::Footer : public QWidget {
public:
    explicit Footer(CxGrid* grid) : QWidget(grid), grid_(grid) { setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed); }
    QSize sizeHint() const override { return {0, fontMetrics().height() + 8}; }

    void setCount(const QString& columnName, const QString& format) {
        columnName_ = columnName;
        format_ = format;
        setVisible(true);
        recount();
    }

    // Counting reads the whole dataset, so it waits until the grid's own change is over.
    void recountLater() {
        if (columnName_.isEmpty() || pending_)
            return;
        pending_ = true;
        QMetaObject::invokeMethod(this, [this] { recount(); }, Qt::QueuedConnection);
    }

    void recount() {
        pending_ = false;
        text_.clear();
        db::Query* query = grid_->view_->dataset();
        const int column = grid_->view_->columnIndex(columnName_);
        const int field = query && query->isActive() && column >= 0 ? grid_->view_->datasetModel()->fieldIndex(column) : -1;
        if (field >= 0) {
            const int rows = query->recordCount();
            int count = 0;
            for (int row = 0; row < rows; ++row)
                count += query->loadedRow(row).at(static_cast<std::size_t>(field)).isNull() ? 0 : 1;
            text_ = db::formatNumber(count, format_);
        }
        update();
    }

    const QString& text() const { return text_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Button));
        const GridTableView* view = grid_->view_;
        const int column = view->columnIndex(columnName_);
        if (column < 0 || view->isColumnHidden(column))
            return;
        const QRect cell(view->columnViewportPosition(column) + view->frameWidth(), 0, view->columnWidth(column), height());
        painter.drawText(cell.adjusted(3, 0, -3, 0), Qt::AlignRight | Qt::AlignVCenter, text_);
    }

private:
    CxGrid* grid_;
    QString columnName_;
    QString format_;
    QString text_;
    bool pending_ = false;
};

CxGrid::CxGrid(QWidget* parent)
    : QWidget(parent), view_(new GridTableView(this)), bandHeader_(new BandHeader(this)), footer_(new Footer(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bandHeader_);
    layout->addWidget(view_, 1);
    layout->addWidget(footer_);
    bandHeader_->hide();
    footer_->hide();
    const auto repaint = [this] {
        bandHeader_->update();
        footer_->update();
    };
    connect(view_->horizontalHeader(), &QHeaderView::sectionResized, this, repaint);
    connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
    view_->onModelChanged = [this](DatasetModel* model) {
        // Not through `this`: the view's model may still signal while the grid is being destroyed.
        const auto recount = [footer = footer_] { footer->recountLater(); };
        connect(model, &QAbstractItemModel::modelReset, footer_, recount);
        connect(model, &QAbstractItemModel::rowsInserted, footer_, recount);
        connect(model, &QAbstractItemModel::rowsRemoved, footer_, recount);
        connect(model, &QAbstractItemModel::dataChanged, footer_, recount);
        recount();
    };
}

void CxGrid::setBands(std::vector<GridBand> bands) {
    bands_ = std::move(bands);
    bandHeader_->setVisible(!bands_.empty());
    bandHeader_->update();
}

void CxGrid::setFooterCount(const QString& columnName, const QString& format) { footer_->setCount(columnName, format); }

QString CxGrid::footerText() const { return footer_->text(); }

}  // namespace zavro::ui
