#pragma once

#include "elements.h"
#include "pages.h"

#include <QDateTime>

#include <vector>

namespace zavro::report {

class Band;
class Report;

// Lays a report's pages out one at a time, so that the first pages can be
// shown while the rest are still to come. The report and its dataset must
// outlive the document; the dataset's current record is left where it was.
class Document {
public:
    explicit Document(Report& report, QDateTime printed = QDateTime::currentDateTime());

    // Lays out the next page; false when there is none left.
    bool produceNextPage();
    void produceAll();
    bool finished() const { return finished_; }

    const PageSet& pages() const { return pages_; }
    int producedCount() const { return pages_.count(); }
    // The number of pages, 0 until every page is laid out.
    int pageCount() const { return finished_ ? pages_.count() : 0; }
    // The rows printed so far.
    int rowsPrinted() const { return nextRow_; }
    Report& report() const { return report_; }

private:
    void start();
    bool hasRow(int row) const;
    RecordView record(int row) const;
    double print(Band& band, PageWriter& out, double y, const PrintContext& context);
    // The first group level whose field differs from the one printed last.
    std::size_t firstChangedGroup(const RecordView& record) const;

    Report& report_;
    QDateTime printed_;
    PageSet pages_;
    bool started_ = false;
    bool finished_ = false;
    bool withoutDataset_ = false;
    bool summaryPrinted_ = false;
    int nextRow_ = 0;
    std::vector<db::Value> groupValues_;
};

// Prints a child report (its title, column header, a detail per row of its
// dataset and its summary) at a point of its parent's page in bands of the
// given width, or only measures it when `out` is null; returns the height
// taken. Nothing prints when the child has no rows.
double printChildReport(Report& child, PageWriter* out, QPointF origin, double width, const PrintContext& parent);

}  // namespace zavro::report
