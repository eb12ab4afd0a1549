#pragma once

#include "backend.h"
#include "change_recorder.h"
#include "field.h"
#include "parameters.h"
#include "query_observer.h"
#include "update_sql.h"

#include <QHash>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace zavro::db {

class Connection;

// The dataset every form works on: a statement (lines of production-dialect
// SQL) with named parameters, its rows fetched lazily in batches, a current
// record, the edit/insert protocol with before/after events, and cached
// updates written through an UpdateSql.
class Query {
public:
    enum class State { Inactive, Browse, Edit, Insert };
    using Event = std::function<void(Query&)>;

    explicit Query(Connection* connection = nullptr);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    void setConnection(Connection* connection) { connection_ = connection; }
    Connection* connection() const { return connection_; }

    QStringList sql;
    Parameters params;
    void setSql(const QString& text) { sql = text.split(QLatin1Char('\n')); }
    QString sqlText() const { return sql.join(QLatin1Char('\n')); }

    void open();
    // Opens reading no more than `firstRows` rows at first; later reads take the usual batch.
    void open(int firstRows);
    // Opens over rows worked out in code (no statement runs; `sql` stays empty):
    // such a dataset shows, prints and exports as any other.
    void openFrom(std::unique_ptr<RowSource> rows);
    void close();
    // Reads the statement again: closes and opens.
    void reopen();
    // Runs the statement without opening a dataset; returns the rows it changed.
    long long execSql();
    bool isActive() const { return state_ != State::Inactive; }
    State state() const { return state_; }
    // Whether a record is being edited or inserted.
    bool isEditing() const { return state_ == State::Edit || state_ == State::Insert; }

    // Fields, by position or by name (any letter case).
    int fieldCount() const { return static_cast<int>(fields_.size()); }
    Field& field(int index) { return *fields_.at(static_cast<std::size_t>(index)); }
    const Field& field(int index) const { return *fields_.at(static_cast<std::size_t>(index)); }
    Field* findField(const QString& name);
    Field& fieldByName(const QString& name);
    int fieldIndex(const QString& name) const;

    // Navigation over the visible records; fetching continues as needed.
    void first();
    void next();
    void prior();
    void last();
    void moveTo(int row);
    // Moves to the first record whose field holds the value (a number matches
    // its text and the other way round; null matches null), reading on as far
    // as needed. False, the current record kept, when none does.
    bool locate(const QString& fieldName, const Value& value);
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    bool isEmpty();
    int recNo() const { return current_ < 0 ? -1 : dropped_ + current_; }
    // Where the record being inserted will stand among the loaded ones (-1 when not inserting).
    int insertRow() const { return state_ == State::Insert ? std::min(insertPosition_, loadedCount()) : -1; }
    // Forward-only reading: records behind the current batch are let go, so a
    // walk to the end holds one batch at a time. Such a dataset is read-only.
    bool unidirectional = false;
    // Reads every remaining row and counts the records.
    int recordCount();
    int loadedCount() const { return static_cast<int>(records_.size()); }
    bool canFetchMore() const { return source_ != nullptr; }
    void fetchMore();
    void setFetchBatch(int rows) { fetchBatch_ = rows > 0 ? rows : 1; }
    const Row& loadedRow(int row) const { return records_.at(static_cast<std::size_t>(row)).current; }

    // Editing.
    void insert();
    void append();
    void edit();
    void post();
    void cancel();
    void deleteRecord();
    // Posts a pending edit or insert, as leaving a record does.
    void checkBrowseMode();

    // Cached updates: posted changes stay in the dataset until applied.
    bool cachedUpdates = false;
    UpdateSql* updateObject = nullptr;
    // Not owned; told of every record the update object writes.
    ChangeRecorder* changeRecorder = nullptr;
    bool updatesPending() const;
    // Whether the current record is a new one not yet marked written: being
    // inserted, or posted and waiting to be applied or marked by commitUpdates.
    bool currentIsNew() const;
    // Writes every pending change through the update object, in one
    // transaction unless the caller holds one; on failure nothing is
    // marked as written and the changes stay for a retry.
    void applyUpdates();
    // Marks the applied changes as written.
    void commitUpdates();
    // Throws away every pending change.
    void cancelUpdates();

    Event beforeOpen, afterOpen, beforeClose, afterClose;
    Event beforeInsert, afterInsert, onNewRecord;
    Event beforeEdit, afterEdit, beforePost, afterPost;
    // A post that failed, its before-post checks included; the error then
    // goes on to the caller.
    Event onPostError;
    Event beforeCancel, afterCancel, beforeDelete, afterDelete;
    Event afterScroll;

    // Observers are not owned; one must remove itself before it goes.
    void addObserver(QueryObserver* observer);
    void removeObserver(QueryObserver* observer);

    // For Field: the current record's values (valid until the record or its buffer changes).
    const Value& currentValue(int index) const;
    const Value& originalValue(int index) const;
    void setBufferValue(int index, const Value& value);
    // Whether the field was written since the record went into edit or insert.
    bool fieldWritten(int index) const {
        return static_cast<std::size_t>(index) < written_.size() && written_[static_cast<std::size_t>(index)];
    }

private:
    enum class UpdateStatus { Unmodified, Modified, Inserted };
    struct Record {
        Row current;
        Row original;  // the values as fetched; empty while they are the current ones
        UpdateStatus status = UpdateStatus::Unmodified;
        int deletedFrom = -1;  // a deleted record's place among the loaded ones
        const Row& asFetched() const { return original.empty() ? current : original; }
    };

    Connection& requireConnection() const;
    void adopt(std::unique_ptr<RowSource> rows, int firstRows);
    void requireActive() const;
    void requireBidirectional(const char* operation) const;
    bool fetchBatch();
    bool fetchBatch(int count);
    void fetchAll();
    void setCurrent(int row);
    Row emptyRow() const;
    void startInsert(int position);
    void applyRecord(const UpdateSql& update, const Record& record, bool deleting) const;
    void applyRecord(UpdateSql::Kind kind, const UpdateSql::Bound& bound, const Record& record) const;
    static void fire(const Event& event, Query& query);
    // The posting proper: the edit buffer into the records (and, without
    // cached updates, into the database).
    void storeBuffer();
    template <typename Call>
    void notify(Call call) {
        for (QueryObserver* observer : std::vector<QueryObserver*>(observers_))
            call(*observer);
    }

    Connection* connection_;
    std::unique_ptr<RowSource> source_;
    std::vector<std::unique_ptr<Field>> fields_;
    // Each field name (case-folded) with the index of its first field.
    QHash<QString, int> fieldIndexes_;
    std::vector<Record> records_;
    std::vector<Record> deleted_;
    Row buffer_;
    std::vector<bool> written_;
    int insertPosition_ = -1;
    int current_ = -1;
    int dropped_ = 0;  // records let go by a unidirectional walk
    bool eof_ = true;
    bool bof_ = true;
    int fetchBatch_ = 100;
    State state_ = State::Inactive;
    std::vector<QueryObserver*> observers_;
};

// Opens a statement on a query of its own, which goes with the caller's scope.
std::unique_ptr<Query> openQuery(Connection& connection, const QStringList& lines, const Parameters& parameters = {});

}  // namespace zavro::db
