#pragma once

#include "column.h"
#include "update_sql.h"

namespace zavro::db {

class Query;

// Told of each record a dataset's update object writes, inside the writing
// transaction and right after the record's statement ran: whatever it writes
// stands or falls with the record. `before` holds the values as this session
// read them (empty for an insert), `after` the values it wrote (for a delete,
// the record as it stood).
class ChangeRecorder {
public:
    virtual ~ChangeRecorder() = default;
    virtual void recordWritten(const Query& query, UpdateSql::Kind kind, const UpdateSql::Bound& statement,
                               const Row& before, const Row& after) = 0;
};

}  // namespace zavro::db
