#pragma once

#include <QString>

namespace zavro::suite {

// zavro.pkg_erro.mensagem_erro on the embedded database: a database error's
// text turned into a message for the user (the raw text when nothing fits).
// The PostgreSQL routine of the same name gives the same answers.
QString readableErrorMessage(const QString& databaseMessage);

}  // namespace zavro::suite
