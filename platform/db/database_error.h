#pragma once

#include <QString>
#include <QStringList>

#include <stdexcept>

namespace zavro::db {

// The one error type of the data-access layer. The message is the back-end's
// own text, so that the database can later turn it into a readable one; the
// category lets code react alike on every back-end.
class DatabaseError : public std::runtime_error {
public:
    enum class Category {
        Other,
        UniqueViolation,
        ForeignKeyViolation,
        NotNullViolation,
        CheckViolation,
        ValueTooLong,
        Syntax,
        UndefinedObject,
        ConnectionLost,
        NotConnected,
        Translation,
        Parameter,
        Raised,  // raised on purpose by a routine of the database
        RecordChanged,  // another session changed the record since it was read
        RecordGone,     // the record to write is no longer in the database
        Busy,           // another session's write held what this one needed for longer than it waits
    };

    DatabaseError(Category category, const QString& message, const QString& sqlState = {},
                  const QString& statement = {});

    Category category() const { return category_; }
    const QString& message() const { return message_; }
    const QString& sqlState() const { return sqlState_; }
    const QString& statement() const { return statement_; }

private:
    Category category_;
    QString message_;
    QString sqlState_;
    QString statement_;
};

// A cached update refused because another session changed or deleted the
// record since it was read; `columns` names what changed (none when it is gone).
class RecordConflict : public DatabaseError {
public:
    RecordConflict(Category category, const QString& message, QStringList columns, const QString& statement)
        : DatabaseError(category, message, {}, statement), columns_(std::move(columns)) {}
    const QStringList& columns() const { return columns_; }
    // Whether the rows were read again after the refusal, so that the user's
    // values gave way to what is stored (a list written row by row).
    bool readAgain() const { return readAgain_; }
    void setReadAgain() { readAgain_ = true; }

private:
    QStringList columns_;
    bool readAgain_ = false;
};

// Thrown by a validation that already told the user what is wrong: it stops the
// operation and is ignored by the error handler.
class SilentAbort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

}  // namespace zavro::db
