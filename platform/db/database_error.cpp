/*
 * Keeps the message twice, as UTF-8 for what() and as a QString for message(), beside category,
 * SQL state and statement.
 */
#include "database_error.h"

namespace zavro::db {

DatabaseError::DatabaseError(Category category, const QString& message, const QString& sqlState,
                             const QString& statement)
    : std::runtime_error(message.toStdString()),
      category_(category),
      message_(message),
      sqlState_(sqlState),
      statement_(statement) {}

}  // namespace zavro::db
