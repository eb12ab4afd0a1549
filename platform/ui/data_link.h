#pragma once

#include <db/query.h>

#include <QPointer>
#include <QString>

#include <functional>

namespace zavro::ui {

// Ties a control to one field of a dataset: the control is told to show the
// value again whenever the current record or its buffer changes, and writes
// go through here, putting the dataset in edit first as typing does.
class DataLink : private db::QueryObserver {
public:
    explicit DataLink(std::function<void()> refresh);
    ~DataLink() override;
    DataLink(const DataLink&) = delete;
    DataLink& operator=(const DataLink&) = delete;

    void bind(db::Query* query, const QString& fieldName);
    db::Query* query() const { return query_; }
    const QString& fieldName() const { return fieldName_; }
    // The bound field while the dataset is open, else null.
    db::Field* field() const;
    // Writes into the current record; false when there is nothing to write to.
    bool write(const std::function<void(db::Field&)>& assign);

private:
    void datasetReset(db::Query&) override { refresh_(); }
    void currentChanged(db::Query&) override;
    // Another field's new value leaves the control as it is: a value being typed stays.
    void fieldChanged(db::Query& query, int field) override;
    void recordChanged(db::Query&, int) override { refresh_(); }
    void queryDestroyed(db::Query&) override { query_ = nullptr; }

    std::function<void()> refresh_;
    db::Query* query_ = nullptr;
    QString fieldName_;
    bool writing_ = false;
};

}  // namespace zavro::ui
