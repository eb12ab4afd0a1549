#pragma once

namespace zavro::db {

class Query;

// Told what changes in a dataset (after it changed, unless the name says
// before): grids and data-aware controls keep their view of the records with it.
class QueryObserver {
public:
    virtual ~QueryObserver() = default;
    // Opened, closed, or every record may have changed.
    virtual void datasetReset(Query&) {}
    virtual void recordsAppended(Query&, int /*first*/, int /*count*/) {}
    // Before and after a record enters or leaves the list at `row`.
    virtual void recordAboutToBeInserted(Query&, int /*row*/) {}
    virtual void recordInserted(Query&, int /*row*/) {}
    virtual void recordAboutToBeRemoved(Query&, int /*row*/) {}
    virtual void recordRemoved(Query&, int /*row*/) {}
    virtual void recordChanged(Query&, int /*row*/) {}
    // The current record, the state or a value of the edit buffer changed.
    virtual void currentChanged(Query&) {}
    // One value of the edit buffer changed; by default as any change of the current record.
    virtual void fieldChanged(Query& query, int /*field*/) { currentChanged(query); }
    // The dataset is going away; the observer must forget it (and not remove itself).
    virtual void queryDestroyed(Query&) {}
};

}  // namespace zavro::db
