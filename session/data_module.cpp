#include "data_module.h"

#include "module_settings.h"

#include <db/database_error.h>
#include <db/display_format.h>
#include <db/query.h>
#include <suite_db/suite_routines.h>

namespace zavro::session {

QStringList designTimeParameters() {
    return {QStringLiteral("SERVER NAME=") + readModuleSettings().databaseUrl,
            QStringLiteral("NET PROTOCOL=TNS"),
            QStringLiteral("OPEN MODE=READ/WRITE"),
            QStringLiteral("SCHEMA CACHE SIZE=8"),
            QStringLiteral("LANGDRIVER=BLLT1PT0"),
            QStringLiteral("SQLQRYMODE=SERVER"),
            QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
            QStringLiteral("SCHEMA CACHE TIME=-1"),
            QStringLiteral("MAX ROWS=-1"),
            QStringLiteral("BATCH COUNT=200"),
            QStringLiteral("ENABLE SCHEMA CACHE=FALSE"),
            QStringLiteral("SCHEMA CACHE DIR="),
            QStringLiteral("ENABLE BCD=FALSE"),
            QStringLiteral("ENABLE INTEGERS=FALSE"),
            QStringLiteral("LIST SYNONYMS=NONE"),
            QStringLiteral("ROWSET SIZE=20"),
            QStringLiteral("BLOBS TO CACHE=6144"),
            QStringLiteral("BLOB SIZE=8192"),
            QStringLiteral("DEFAULT COMPANY=1")};
}

TDataModule_Library::TDataModule_Library() : Params(designTimeParameters()) {}

TDataModule_Library::~TDataModule_Library() { detach(); }

QString TDataModule_Library::param(const QString& name) const {
    for (const QString& line : Params) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals >= 0 && line.left(equals).compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1);
    }
    return {};
}

void TDataModule_Library::attach(db::Connection& host) {
    detach();
    Database1.attach(host);
}

void TDataModule_Library::detach() {
    if (Database1.isConnected())
        Database1.detach();
    own_.reset();
}

db::Connection& TDataModule_Library::Data_Base() {
    if (!Database1.isConnected()) {
        const QString url = param(QStringLiteral("SERVER NAME"));
        if (url.isEmpty())
            throw db::DatabaseError(db::DatabaseError::Category::ConnectionLost,
                                    QStringLiteral("Nenhuma conexão com o banco de dados: a configuração ZAVRO_DATABASE_URL "
                                                   "não foi informada."));
        own_ = suite::openSuiteConnection(url);
        Database1.attach(*own_);
        own_->setAfterReconnect([this] { Database1AfterConnect(); });
        Database1AfterConnect();
    }
    return Database1;
}

void TDataModule_Library::Database1AfterConnect() {
    db::Query statement(&Database1);
    // The statement holds the role's password: an error names it without the statement.
    const QString password = readModuleSettings().rolePassword;
    statement.setSql(QStringLiteral("SET ROLE ZAVRO_USER IDENTIFIED BY ") + password);
    try {
        statement.execSql();
    } catch (const db::DatabaseError& error) {
        // The database's message may quote the statement's words, the password among them.
        QString message = error.message();
        if (!password.isEmpty())
            message.replace(password, QStringLiteral("********"));
        throw db::DatabaseError(error.category(), message, error.sqlState(),
                                QStringLiteral("SET ROLE ZAVRO_USER IDENTIFIED BY ********"));
    }
    statement.setSql(QStringLiteral("BEGIN ZAVRO.SET_NLS_PARAMETERS; END;"));
    statement.execSql();
    statement.setSql(QStringLiteral("BEGIN ZAVRO.PKG_ZAVRO.SET_EMPRESA(:empresa); END;"));
    const std::optional<double> company = db::parseNumber(param(QStringLiteral("DEFAULT COMPANY")));
    statement.params.set(QStringLiteral("empresa"), company.value_or(1));
    statement.execSql();
}

void TDataModule_Library::SetEmpresa(double codigo_empresa) {
    db::Query statement(&Data_Base());
    statement.setSql(QStringLiteral("BEGIN ZAVRO.PKG_ZAVRO.SET_EMPRESA(:empresa); END;"));
    statement.params.set(QStringLiteral("empresa"), codigo_empresa);
    statement.execSql();
}

}  // namespace zavro::session
