#pragma once

#include <QString>

namespace zavro::db {

// A database URL or connection string as it may be shown to people (messages,
// dialogs, logs): every secret in it written as "***". Covers the password of
// a URL's authority (postgresql://user:***@host/db), a password given as a
// URL or keyword parameter (password=***) and an ODBC connection string's
// PWD=*** (or Password=***). Anything else stays as written.
QString displayUrl(const QString& url);

// A text that may quote a URL (an error message): the same secrets hidden.
QString withoutSecrets(const QString& text);

}  // namespace zavro::db
