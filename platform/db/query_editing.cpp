// The edit protocol of Query and its cached updates.
#include "connection.h"
#include "database_error.h"
#include "query.h"
#include "update_sql.h"

#include <optional>

namespace zavro::db {

namespace {

[[noreturn]] void notEditing() {
    throw DatabaseError(DatabaseError::Category::Other, QStringLiteral("Dataset not in edit or insert mode"));
}

}  // namespace

Row Query::emptyRow() const { return Row(fields_.size()); }

void Query::setBufferValue(int index, const Value& value) {
    if (!isEditing())
        notEditing();
    const Field& target = field(index);
    if (target.readOnly)
        throw DatabaseError(DatabaseError::Category::Other,
                            QStringLiteral("Field '%1' cannot be modified").arg(target.fieldName()));
    buffer_.at(static_cast<std::size_t>(index)) = value;
    written_.resize(fields_.size());
    written_[static_cast<std::size_t>(index)] = true;
    notify([this, index](QueryObserver& o) { o.fieldChanged(*this, index); });
}

void Query::checkBrowseMode() {
    requireActive();
    if (isEditing())
        post();
}

void Query::startInsert(int position) {
    requireActive();
    requireBidirectional("Inserting");
    checkBrowseMode();
    fire(beforeInsert, *this);
    buffer_ = emptyRow();
    written_.assign(fields_.size(), false);
    insertPosition_ = position;
    state_ = State::Insert;
    notify([this](QueryObserver& o) { o.currentChanged(*this); });
    try {
        fire(onNewRecord, *this);
    } catch (...) {
        state_ = State::Browse;
        buffer_.clear();
        throw;
    }
    fire(afterInsert, *this);
}

void Query::insert() { startInsert(current_ < 0 ? 0 : current_); }

void Query::append() {
    requireActive();
    requireBidirectional("Appending");
    fetchAll();
    startInsert(loadedCount());
}

void Query::edit() {
    requireActive();
    requireBidirectional("Editing");
    if (isEditing())
        return;
    if (records_.empty()) {
        insert();
        return;
    }
    fire(beforeEdit, *this);
    buffer_ = records_[static_cast<std::size_t>(current_)].current;
    written_.assign(fields_.size(), false);
    state_ = State::Edit;
    notify([this](QueryObserver& o) { o.currentChanged(*this); });
    fire(afterEdit, *this);
}

void Query::post() {
    if (!isEditing())
        notEditing();
    try {
        fire(beforePost, *this);
        storeBuffer();
    } catch (...) {
        fire(onPostError, *this);
        throw;
    }
    fire(afterPost, *this);
}

void Query::storeBuffer() {
    for (int i = 0; i < fieldCount(); ++i) {
        if (field(i).required && buffer_[static_cast<std::size_t>(i)].isNull())
            throw DatabaseError(DatabaseError::Category::NotNullViolation,
                                QStringLiteral("Field '%1' must have a value").arg(field(i).fieldName()));
    }
    Record record;
    if (state_ == State::Insert) {
        record = {buffer_, Row(), UpdateStatus::Inserted};
    } else {
        record = records_[static_cast<std::size_t>(current_)];
        if (record.original.empty() && record.status != UpdateStatus::Inserted)
            record.original = record.current;
        record.current = buffer_;
        if (record.status == UpdateStatus::Unmodified)
            record.status = UpdateStatus::Modified;
    }
    if (!cachedUpdates && updateObject) {
        // Written at once; a failure leaves the record in edit for a retry.
        applyRecord(*updateObject, record, false);
        record.original.clear();
        record.status = UpdateStatus::Unmodified;
    }
    const bool inserted = state_ == State::Insert;
    if (inserted) {
        const int position = std::min(insertPosition_, loadedCount());
        notify([&](QueryObserver& o) { o.recordAboutToBeInserted(*this, position); });
        records_.insert(records_.begin() + position, std::move(record));
        current_ = position;
    } else {
        records_[static_cast<std::size_t>(current_)] = std::move(record);
    }
    buffer_.clear();
    written_.clear();
    state_ = State::Browse;
    bof_ = eof_ = false;
    notify([&](QueryObserver& o) {
        if (inserted)
            o.recordInserted(*this, current_);
        else
            o.recordChanged(*this, current_);
        o.currentChanged(*this);
    });
}

void Query::cancel() {
    if (!isEditing())
        return;
    fire(beforeCancel, *this);
    buffer_.clear();
    written_.clear();
    state_ = State::Browse;
    notify([this](QueryObserver& o) { o.currentChanged(*this); });
    fire(afterCancel, *this);
}

void Query::deleteRecord() {
    requireActive();
    requireBidirectional("Deleting");
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    if (records_.empty())
        throw DatabaseError(DatabaseError::Category::Other, QStringLiteral("Cannot perform this operation on an empty dataset"));
    if (state_ == State::Edit)
        cancel();
    fire(beforeDelete, *this);
    const auto at = static_cast<std::size_t>(current_);
    Record record = records_[at];
    record.deletedFrom = current_;
    if (!cachedUpdates && updateObject)
        applyRecord(*updateObject, record, true);
    else if (cachedUpdates && record.status != UpdateStatus::Inserted)
        deleted_.push_back(record);
    notify([&](QueryObserver& o) { o.recordAboutToBeRemoved(*this, static_cast<int>(at)); });
    records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(at));
    notify([&](QueryObserver& o) { o.recordRemoved(*this, static_cast<int>(at)); });
    if (current_ >= loadedCount() && source_)
        fetchBatch();
    setCurrent(std::min(current_, loadedCount() - 1));
    fire(afterDelete, *this);
}

void Query::applyRecord(const UpdateSql& update, const Record& record, bool deleting) const {
    const UpdateSql::Kind kind = deleting ? UpdateSql::Kind::Delete
                                 : record.status == UpdateStatus::Inserted ? UpdateSql::Kind::Insert
                                                                           : UpdateSql::Kind::Modify;
    applyRecord(kind, update.bind(requireConnection(), kind, *this), record);
}

void Query::applyRecord(UpdateSql::Kind kind, const UpdateSql::Bound& bound, const Record& record) const {
    static const Row nothing;
    const Row& original = record.status == UpdateStatus::Inserted ? nothing : record.asFetched();
    Connection& connection = requireConnection();
    if (!changeRecorder) {
        UpdateSql::apply(connection, bound, record.current, original);
        return;
    }
    // The record and what its recorder writes of it go in one transaction.
    connection.inTransactionOfItsOwn([&] {
        UpdateSql::apply(connection, bound, record.current, original);
        changeRecorder->recordWritten(*this, kind, bound, original, record.current);
    });
}

bool Query::currentIsNew() const {
    if (state_ == State::Insert)
        return true;
    return current_ >= 0 && current_ < loadedCount() &&
           records_[static_cast<std::size_t>(current_)].status == UpdateStatus::Inserted;
}

bool Query::updatesPending() const {
    if (!deleted_.empty())
        return true;
    return std::any_of(records_.begin(), records_.end(),
                       [](const Record& record) { return record.status != UpdateStatus::Unmodified; });
}

void Query::applyUpdates() {
    requireActive();
    checkBrowseMode();
    if (!updatesPending())
        return;
    if (!updateObject)
        throw DatabaseError(DatabaseError::Category::Other, QStringLiteral("The dataset has no update object"));
    Connection& connection = requireConnection();
    connection.inTransactionOfItsOwn([&] {
        // Each statement is bound once for all the records it writes.
        std::optional<UpdateSql::Bound> deleting, inserting, modifying;
        for (const Record& record : deleted_) {
            if (!deleting)
                deleting = updateObject->bind(connection, UpdateSql::Kind::Delete, *this);
            applyRecord(UpdateSql::Kind::Delete, *deleting, record);
        }
        for (const Record& record : records_) {
            if (record.status == UpdateStatus::Unmodified)
                continue;
            auto& bound = record.status == UpdateStatus::Inserted ? inserting : modifying;
            const UpdateSql::Kind kind =
                record.status == UpdateStatus::Inserted ? UpdateSql::Kind::Insert : UpdateSql::Kind::Modify;
            if (!bound)
                bound = updateObject->bind(connection, kind, *this);
            applyRecord(kind, *bound, record);
        }
    });
}

void Query::commitUpdates() {
    deleted_.clear();
    for (Record& record : records_) {
        record.original.clear();
        record.status = UpdateStatus::Unmodified;
    }
}

void Query::cancelUpdates() {
    if (!isActive())
        return;
    cancel();
    // Deleted records go back where they stood, the last deleted first, so that
    // each finds the place it left; the cursor goes to the last one deleted.
    int current = current_;
    for (auto record = deleted_.rbegin(); record != deleted_.rend(); ++record) {
        const int at = std::clamp(record->deletedFrom, 0, loadedCount());
        records_.insert(records_.begin() + at, std::move(*record));
        if (record == deleted_.rbegin())
            current = at;
        else if (at <= current)
            ++current;
    }
    deleted_.clear();
    std::vector<Record> kept;
    for (int row = 0; row < loadedCount(); ++row) {
        Record& record = records_[static_cast<std::size_t>(row)];
        if (record.status == UpdateStatus::Inserted) {
            if (row < current)
                --current;
            continue;
        }
        if (!record.original.empty())
            record.current = std::move(record.original);
        record.original.clear();
        record.status = UpdateStatus::Unmodified;
        record.deletedFrom = -1;
        kept.push_back(std::move(record));
    }
    records_ = std::move(kept);
    notify([this](QueryObserver& o) { o.datasetReset(*this); });
    setCurrent(records_.empty() ? -1 : std::clamp(current, 0, loadedCount() - 1));
}

}  // namespace zavro::db
