#pragma once

namespace zavro::db {

class Query;

// Reads a dataset's statement again and goes back to the record it stood on,
// found by its key: the fields its modify statement reads as fetched (its
// OLD_ parameters), or its position when it has none. A record another user
// changed then shows as stored. False when the record is no longer there
// (the dataset then stands on its nearest record).
bool readRecordAgain(Query& query);

}  // namespace zavro::db
