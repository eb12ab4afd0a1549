#include "query.h"

#include "connection.h"
#include "database_error.h"

namespace zavro::db {

Query::Query(Connection* connection) : connection_(connection) {}

Query::~Query() {
    // Controls and grids may outlive the dataset they show.
    notify([this](QueryObserver& o) { o.queryDestroyed(*this); });
}

void Query::fire(const Event& event, Query& query) {
    if (event)
        event(query);
}

Connection& Query::requireConnection() const {
    if (!connection_)
        throw DatabaseError(DatabaseError::Category::NotConnected, QStringLiteral("The query has no database"));
    return *connection_;
}

void Query::requireActive() const {
    if (state_ == State::Inactive)
        throw DatabaseError(DatabaseError::Category::Other, QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void Query::addObserver(QueryObserver* observer) { observers_.push_back(observer); }

void Query::removeObserver(QueryObserver* observer) { std::erase(observers_, observer); }

void Query::requireBidirectional(const char* operation) const {
    if (unidirectional)
        throw DatabaseError(DatabaseError::Category::Other,
                            QStringLiteral("%1 is not allowed on a unidirectional dataset").arg(QLatin1String(operation)));
}

void Query::open() { open(fetchBatch_); }

void Query::open(int firstRows) {
    if (isActive())
        return;
    fire(beforeOpen, *this);
    adopt(requireConnection().openRows(sqlText(), params), firstRows);
}

void Query::openFrom(std::unique_ptr<RowSource> rows) {
    if (isActive())
        return;
    fire(beforeOpen, *this);
    sql.clear();
    adopt(std::move(rows), fetchBatch_);
}

void Query::adopt(std::unique_ptr<RowSource> rows, int firstRows) {
    source_ = std::move(rows);
    fields_.clear();
    fieldIndexes_.clear();
    for (int i = 0; i < static_cast<int>(source_->columns().size()); ++i) {
        fields_.push_back(std::make_unique<Field>(*this, i, source_->columns()[static_cast<std::size_t>(i)]));
        const QString key = fields_.back()->fieldName().toCaseFolded();
        if (!fieldIndexes_.contains(key))
            fieldIndexes_.insert(key, i);
    }
    records_.clear();
    deleted_.clear();
    dropped_ = 0;
    fetchBatch(firstRows);  // still inactive: observers hear of the open as a whole
    state_ = State::Browse;
    notify([this](QueryObserver& o) { o.datasetReset(*this); });
    setCurrent(records_.empty() ? -1 : 0);
    bof_ = true;
    fire(afterOpen, *this);
}

void Query::close() {
    if (!isActive())
        return;
    fire(beforeClose, *this);
    source_.reset();
    records_.clear();
    deleted_.clear();
    buffer_.clear();
    written_.clear();
    current_ = -1;
    eof_ = bof_ = true;
    state_ = State::Inactive;
    notify([this](QueryObserver& o) { o.datasetReset(*this); });
    fire(afterClose, *this);
}

void Query::reopen() {
    close();
    open();
}

long long Query::execSql() { return requireConnection().execute(sqlText(), params); }

int Query::fieldIndex(const QString& name) const {
    return fieldIndexes_.value(name.toCaseFolded(), -1);
}

Field* Query::findField(const QString& name) {
    const int index = fieldIndex(name);
    return index < 0 ? nullptr : fields_[static_cast<std::size_t>(index)].get();
}

Field& Query::fieldByName(const QString& name) {
    Field* found = findField(name);
    if (!found)
        throw DatabaseError(DatabaseError::Category::Other, QStringLiteral("Field '%1' not found").arg(name));
    return *found;
}

bool Query::fetchBatch() { return fetchBatch(fetchBatch_); }

bool Query::fetchBatch(int count) {
    if (!source_)
        return false;
    std::vector<Row> rows;
    rows.reserve(static_cast<std::size_t>(count));
    const bool more = source_->fetch(rows, count);
    const int first = loadedCount();
    for (Row& row : rows)
        records_.push_back({std::move(row), Row(), UpdateStatus::Unmodified});
    if (!more)
        source_.reset();
    if (!rows.empty() && state_ != State::Inactive)
        notify([&](QueryObserver& o) { o.recordsAppended(*this, first, static_cast<int>(rows.size())); });
    return !rows.empty();
}

void Query::fetchMore() { fetchBatch(); }

void Query::fetchAll() {
    while (source_)
        fetchBatch();
}

int Query::recordCount() {
    requireActive();
    requireBidirectional("Counting the records");
    fetchAll();
    return loadedCount();
}

bool Query::isEmpty() {
    requireActive();
    return records_.empty() && state_ != State::Insert;
}

// Bof and Eof say that a move went past an end (or that there is no record);
// First sets Bof and Last sets Eof, as the data-access layer always did.
void Query::setCurrent(int row) {
    current_ = row;
    bof_ = eof_ = row < 0;
    notify([this](QueryObserver& o) { o.currentChanged(*this); });
    fire(afterScroll, *this);
}

void Query::first() {
    requireActive();
    checkBrowseMode();
    if (dropped_ > 0)
        requireBidirectional("Going back to the first record");
    setCurrent(records_.empty() ? -1 : 0);
    bof_ = true;
}

void Query::next() {
    requireActive();
    checkBrowseMode();
    if (current_ + 1 >= loadedCount()) {
        if (!source_) {
            eof_ = true;
            return;
        }
        if (unidirectional) {
            // Keep only the current record, which stays current at Eof.
            Record kept = std::move(records_.back());
            dropped_ += loadedCount() - 1;
            records_.clear();
            records_.push_back(std::move(kept));
            current_ = 0;
            notify([this](QueryObserver& o) { o.datasetReset(*this); });
        }
        if (!fetchBatch()) {
            eof_ = true;
            return;
        }
    }
    setCurrent(current_ + 1);
}

void Query::prior() {
    requireActive();
    checkBrowseMode();
    if (unidirectional && current_ == 0 && dropped_ > 0)
        requireBidirectional("Moving back");
    if (current_ <= 0) {
        bof_ = true;
        return;
    }
    setCurrent(current_ - 1);
}

void Query::last() {
    requireActive();
    requireBidirectional("Going to the last record");
    checkBrowseMode();
    fetchAll();
    setCurrent(loadedCount() - 1);
    eof_ = true;
}

void Query::moveTo(int row) {
    requireActive();
    requireBidirectional("Moving to a record");
    checkBrowseMode();
    while (row >= loadedCount() && fetchBatch()) {
    }
    if (records_.empty())
        setCurrent(-1);
    else
        setCurrent(std::clamp(row, 0, loadedCount() - 1));
}

namespace {
const Value kNull;

bool sameValue(const Value& stored, const Value& wanted) {
    if (stored.isNull() || wanted.isNull())
        return stored.isNull() && wanted.isNull();
    if (stored.type() == Value::Type::Number || wanted.type() == Value::Type::Number) {
        bool storedNumber = false;
        bool wantedNumber = false;
        const double a = stored.toDouble(&storedNumber);
        const double b = wanted.toDouble(&wantedNumber);
        return storedNumber && wantedNumber && a == b;
    }
    return stored == wanted;
}
}  // namespace

bool Query::locate(const QString& fieldName, const Value& value) {
    requireActive();
    requireBidirectional("Locating a record");
    fieldByName(fieldName);  // an unknown field is an error, as everywhere
    const int column = fieldIndex(fieldName);
    checkBrowseMode();
    const auto at = static_cast<std::size_t>(column);
    for (int row = 0;; ++row) {
        if (row >= loadedCount() && !fetchBatch())
            return false;
        if (sameValue(records_[static_cast<std::size_t>(row)].current.at(at), value)) {
            setCurrent(row);
            return true;
        }
    }
}

const Value& Query::currentValue(int index) const {
    const auto at = static_cast<std::size_t>(index);
    if (isEditing())
        return at < buffer_.size() ? buffer_[at] : kNull;
    if (current_ < 0 || current_ >= loadedCount())
        return kNull;
    const Row& row = records_[static_cast<std::size_t>(current_)].current;
    return at < row.size() ? row[at] : kNull;
}

const Value& Query::originalValue(int index) const {
    if (state_ == State::Insert || current_ < 0 || current_ >= loadedCount())
        return kNull;
    const Row& row = records_[static_cast<std::size_t>(current_)].asFetched();
    const auto at = static_cast<std::size_t>(index);
    return at < row.size() ? row[at] : kNull;
}

std::unique_ptr<Query> openQuery(Connection& connection, const QStringList& lines, const Parameters& parameters) {
    auto query = std::make_unique<Query>(&connection);
    query->sql = lines;
    query->params = parameters;
    query->open();
    return query;
}

}  // namespace zavro::db
