// zavro-host: the suite's host program in small. It opens a database, hands
// the session settings over, loads the parameters module and shows its list.
#include "demo_database.h"
#include "hand_over.h"
#include "history_report.h"
#include "host_options.h"
#include "module_library.h"
#include "parameters_check_report.h"
#include "screenshots.h"

#include <db/database_error.h>
#include <db/url_display.h>
#include <suite_db/suite_database.h>
#include <suite_db/suite_routines.h>

#include <QApplication>
#include <QDir>

#include <cstdio>
#include <memory>

using namespace zavro;

namespace {

int failWith(const QString& message) {
    std::fprintf(stderr, "zavro-host: %s\n", qPrintable(message));
    return 2;
}

// Opens the database and makes sure it holds the suite schema, creating it in
// an empty database when `mayCreate`; null when it cannot.
std::unique_ptr<db::Connection> openSuiteDatabase(const QString& url, bool mayCreate, bool& created, QString& error) {
    std::unique_ptr<db::Connection> connection;
    try {
        connection = suite::openSuiteConnection(url);
        // The production database (through ODBC) holds the suite's own schemas,
        // packages and role: nothing is looked for or created there.
        if (connection->dialect() == db::Dialect::Production)
            return connection;
        switch (suite::schemaState(*connection)) {
            case suite::SchemaState::Empty:
                if (!mayCreate) {
                    error = QStringLiteral("%1 holds no suite database").arg(db::displayUrl(url));
                    return nullptr;
                }
                suite::createSuiteDatabase(*connection);
                created = true;
                break;
            case suite::SchemaState::Current:
                break;
            case suite::SchemaState::Upgradable:
                // A user's database of the previous version keeps its rows: it gains what this version adds.
                if (!mayCreate) {
                    error = QStringLiteral("%1 holds version %2 of the suite schema; start the host on it once to upgrade it")
                                .arg(db::displayUrl(url))
                                .arg(suite::installedSchemaVersion(*connection));
                    return nullptr;
                }
                std::fprintf(stderr, "zavro-host: upgraded %s from schema version %d to %d\n",
                             qPrintable(db::displayUrl(url)), suite::upgradeSuiteDatabase(*connection),
                             suite::kSchemaVersion);
                break;
            case suite::SchemaState::OtherVersion:
                error = QStringLiteral("%1 holds another version of the suite schema (this host needs version %2)")
                            .arg(db::displayUrl(url))
                            .arg(suite::kSchemaVersion);
                return nullptr;
        }
    } catch (const db::DatabaseError& e) {
        error = QStringLiteral("cannot open database %1: %2").arg(db::displayUrl(url), db::withoutSecrets(e.message()));
        return nullptr;
    }
    return connection;
}

}  // namespace

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QString error;
    const auto options = host::parseHostOptions(arguments, error);
    if (!options)
        return failWith(error + QStringLiteral(" (") + host::hostUsage() + QLatin1Char(')'));
    if (options->help) {
        std::printf("%s", qPrintable(host::hostHelp()));
        return 0;
    }

    const QString url = options->databaseUrl.isEmpty() ? host::demoDatabaseUrl() : options->databaseUrl;
    bool created = false;
    // A check reads a database, it does not set one up: only the demo database is created for it.
    const bool reading = options->checkParameters || options->historyCompany;
    const bool mayCreate = !reading || options->databaseUrl.isEmpty();
    const auto connection = openSuiteDatabase(url, mayCreate, created, error);
    if (!connection)
        return failWith(error);
    if (options->initOnly) {
        std::printf("%s\n", qPrintable(created ? QStringLiteral("Created the suite database with demo data in %1").arg(db::displayUrl(url))
                                               : QStringLiteral("%1 already holds the suite database; nothing changed").arg(db::displayUrl(url))));
        return 0;
    }

    if (options->checkParameters) {
        try {
            return host::printParametersCheck(*connection);
        } catch (const db::DatabaseError& e) {
            return failWith(db::withoutSecrets(e.message()));
        }
    }

    if (options->historyCompany) {
        // The captions come from the detail form, made and never shown.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication application(argc, argv);
        try {
            return host::printHistory(*connection, *options->historyCompany, options->historySince);
        } catch (const db::DatabaseError& e) {
            return failWith(db::withoutSecrets(e.message()));
        }
    }

    if (!options->screenshotFolder.isEmpty() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return failWith(QStringLiteral("no display to show the module on; run it under xvfb-run, or use --screenshots DIR"));
    QApplication application(argc, argv);

    try {
        std::vector<std::pair<QString, QString>> handedOver{
            {QStringLiteral("LANGUAGE"), QString::number(options->language)},
            {QStringLiteral("DEFAULT COMPANY"), QString::number(options->company)}};
        // The module saves the pictures of the screens it opens itself.
        if (!options->screenshotFolder.isEmpty())
            handedOver.emplace_back(QStringLiteral("SCREEN TOUR"), QDir(options->screenshotFolder).absolutePath());
        host::writeHandOverRows(*connection, handedOver);
        // The suite's host logs its session into the chosen company before any module runs.
        connection->execute(QStringLiteral("BEGIN ZAVRO.PKG_ZAVRO.SET_EMPRESA(:empresa); END;"),
                            {{QStringLiteral("empresa"), options->company}});
        host::ModuleLibrary module(host::defaultModulePath());
        module.DBSync(nullptr, connection.get(), nullptr);
        module.Ex_F_ParametrosCompraGado(nullptr, options->modal ? 1 : 0);
        int status = 0;
        if (!options->screenshotFolder.isEmpty()) {
            if (host::saveScreenshots(options->screenshotFolder) == 0)
                status = failWith(QStringLiteral("no window to save in %1").arg(options->screenshotFolder));
        } else if (!options->modal) {
            status = application.exec();
        }
        module.LibExit();
        return status;
    } catch (const db::DatabaseError& e) {
        return failWith(e.message());
    } catch (const std::exception& e) {
        return failWith(QString::fromLocal8Bit(e.what()));
    }
}
