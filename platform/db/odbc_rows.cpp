#include "odbc_rows.h"

namespace zavro::db::odbc {

OdbcRows::OdbcRows(StatementOwner& owner, PreparedStatement statement, std::unique_ptr<BoundParameters> parameters,
                   QString text)
    : owner_(&owner),
      dbms_(owner.dbms()),
      statement_(std::move(statement)),
      parameters_(std::move(parameters)),
      text_(std::move(text)) {
    owner_->opened(this);
    try {
        readings_ = describeColumns(statement_.handle.get(), dbms_, text_);
        // The first row is read at once: an error the driver reports only when
        // rows are fetched (a cursor's first block) surfaces at open.
        read(buffered_.appendTarget(), 1);
    } catch (const DatabaseError& error) {
        finish();
        owner_->raise(error);
    }
    for (const ColumnReading& reading : readings_)
        columns_.push_back(reading.column);
}

OdbcRows::~OdbcRows() { finish(); }

void OdbcRows::read(std::vector<Row>& rows, int count) {
    SQLHSTMT handle = statement_.handle.get();
    CellReader reader(handle, dbms_, text_);
    for (int n = 0; n < count && !done_; ++n) {
        const SQLRETURN code = SQLFetch(handle);
        if (code == SQL_NO_DATA) {
            finish();
            return;
        }
        check(code, SQL_HANDLE_STMT, handle, dbms_, text_);
        Row row;
        row.reserve(readings_.size());
        for (int i = 0; i < static_cast<int>(readings_.size()); ++i)
            row.push_back(reader.read(i, readings_[static_cast<std::size_t>(i)]));
        rows.push_back(std::move(row));
    }
}

bool OdbcRows::fetch(std::vector<Row>& rows, int count) {
    count -= buffered_.takeInto(rows, count);
    if (count > 0 && !done_) {
        try {
            read(rows, count);
        } catch (const DatabaseError& error) {
            finish();
            owner_->raise(error);
        }
    }
    // A class settled by the first value holds for the rows that follow.
    for (std::size_t i = 0; i < readings_.size(); ++i)
        columns_[i].fieldClass = readings_[i].column.fieldClass;
    return !buffered_.empty() || !done_;
}

void OdbcRows::drain() {
    std::vector<Row>& target = buffered_.appendTarget();
    while (!done_)
        read(target, 1000);
}

void OdbcRows::orphan() {
    try {
        drain();
    } catch (const DatabaseError&) {
        finish();
    }
    owner_ = nullptr;
}

// Closes the cursor (a result abandoned early stops there) and hands the
// statement back for its next use.
void OdbcRows::finish() {
    done_ = true;
    if (!statement_.handle)
        return;
    SQLFreeStmt(statement_.handle.get(), SQL_CLOSE);
    SQLFreeStmt(statement_.handle.get(), SQL_RESET_PARAMS);
    parameters_.reset();
    if (owner_) {
        owner_->closed(this);
        owner_->giveBack(std::move(statement_));
    }
    statement_.handle.reset();
}

}  // namespace zavro::db::odbc
