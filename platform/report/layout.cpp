#include "layout.h"

#include "report.h"
#include "units.h"

#include <db/query.h>

#include <algorithm>

namespace zavro::report {

namespace {

bool datasetHasRow(db::Query* query, int row) {
    if (query == nullptr || !query->isActive())
        return false;
    while (row >= query->loadedCount() && query->canFetchMore())
        query->fetchMore();
    return row < query->loadedCount();
}

RecordView datasetRecord(db::Query* query, int row) {
    if (!datasetHasRow(query, row))
        return {};
    return RecordView(query, row);
}

double bandHeight(Band& band, const PrintContext& context) {
    if (!band.visible)
        return 0;
    double height = band.height;
    for (const auto& element : band.elements())
        if (element->enabled)
            height = std::max(height, element->top + element->neededHeight(context));
    return height;
}

// Paints a band whose height is already known at (x, y).
void paintBand(const Band& band, PageWriter& out, QPointF at, double height, double width,
               const PrintContext& context) {
    if (band.colour.isValid())
        out.fill(QRectF(at.x(), at.y(), width, height), band.colour);
    if (band.frameTop)
        out.line(at, QPointF(at.x() + width, at.y()));
    for (const auto& element : band.elements())
        if (element->enabled)
            element->print(out, at, context);
}

void runBeforePrint(Band& band, const RecordView& record) {
    if (band.beforePrint)
        band.beforePrint(band, record);
}

}  // namespace

Document::Document(Report& report, QDateTime printed) : report_(report), printed_(std::move(printed)) {}

void Document::start() {
    started_ = true;
    if (report_.beforePrint)
        report_.beforePrint(report_);
    withoutDataset_ = report_.dataset == nullptr;
    if (!withoutDataset_ && !hasRow(0) && !report_.printIfEmpty)
        finished_ = true;
}

bool Document::hasRow(int row) const {
    if (withoutDataset_)
        return row == 0;
    return datasetHasRow(report_.dataset, row);
}

RecordView Document::record(int row) const { return withoutDataset_ ? RecordView() : datasetRecord(report_.dataset, row); }

double Document::print(Band& band, PageWriter& out, double y, const PrintContext& context) {
    runBeforePrint(band, context.record);
    const double height = bandHeight(band, context);
    if (height > 0)
        paintBand(band, out, QPointF(mmToUnits(report_.marginsMm().left()), y), height, report_.bandWidth(), context);
    return y + height;
}

std::size_t Document::firstChangedGroup(const RecordView& record) const {
    const auto& groups = report_.groupHeaders();
    for (std::size_t level = 0; level < groups.size(); ++level)
        if (level >= groupValues_.size() || !(groupValues_[level] == record.value(groups[level]->groupField)))
            return level;
    return groups.size();
}

bool Document::produceNextPage() {
    if (!started_)
        start();
    if (finished_)
        return false;
    const int pageNumber = pages_.count() + 1;
    Page& page = pages_.addPage(report_.orientation());
    PageWriter out(pages_, page);
    const QMarginsF margins = report_.marginsMm();
    const double pageBottom = report_.pageSize().height() - mmToUnits(margins.bottom());

    RecordView current = record(nextRow_);
    PrintContext context{current, report_.font, pageNumber, printed_};
    double y = mmToUnits(margins.top());
    y = print(report_.pageHeader, out, y, context);
    if (pageNumber == 1)
        y = print(report_.titleBand, out, y, context);
    y = print(report_.columnHeader, out, y, context);

    runBeforePrint(report_.pageFooter, current);
    const double footerHeight = bandHeight(report_.pageFooter, context);
    const double limit = pageBottom - footerHeight;
    const auto& groups = report_.groupHeaders();
    bool printedDetail = false;
    RecordView last = current;
    while (hasRow(nextRow_)) {
        const RecordView row = record(nextRow_);
        const PrintContext rowContext{row, report_.font, pageNumber, printed_};
        const std::size_t changed = firstChangedGroup(row);
        double needed = 0;
        for (std::size_t level = changed; level < groups.size(); ++level) {
            runBeforePrint(*groups[level], row);
            needed += bandHeight(*groups[level], rowContext);
        }
        runBeforePrint(report_.detail, row);
        needed += bandHeight(report_.detail, rowContext);
        if (printedDetail && y + needed > limit)
            break;
        groupValues_.resize(groups.size());
        for (std::size_t level = changed; level < groups.size(); ++level) {
            y = print(*groups[level], out, y, rowContext);
            groupValues_[level] = row.value(groups[level]->groupField);
        }
        y = print(report_.detail, out, y, rowContext);
        printedDetail = true;
        last = row;
        ++nextRow_;
    }
    const PrintContext lastContext{last, report_.font, pageNumber, printed_};
    if (!hasRow(nextRow_)) {
        runBeforePrint(report_.summary, last);
        const double summaryHeight = bandHeight(report_.summary, lastContext);
        if (!printedDetail || summaryHeight == 0 || y + summaryHeight <= limit) {
            print(report_.summary, out, y, lastContext);
            summaryPrinted_ = true;
        }
    }
    print(report_.pageFooter, out, limit, lastContext);
    finished_ = summaryPrinted_;
    return true;
}

void Document::produceAll() {
    while (produceNextPage()) {
    }
}

double printChildReport(Report& child, PageWriter* out, QPointF origin, double width, const PrintContext& parent) {
    if (!datasetHasRow(child.dataset, 0))
        return 0;
    double y = origin.y();
    auto place = [&](Band& band, const RecordView& record) {
        runBeforePrint(band, record);
        const PrintContext context{record, child.font, parent.pageNumber, parent.printed};
        const double height = bandHeight(band, context);
        if (out != nullptr && height > 0)
            paintBand(band, *out, QPointF(origin.x(), y), height, width, context);
        y += height;
    };
    const RecordView first = datasetRecord(child.dataset, 0);
    place(child.titleBand, first);
    place(child.columnHeader, first);
    for (int row = 0; datasetHasRow(child.dataset, row); ++row)
        place(child.detail, datasetRecord(child.dataset, row));
    place(child.summary, first);
    return y - origin.y();
}

}  // namespace zavro::report
