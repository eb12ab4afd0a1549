// Starts saving a new parameters record the way the list does and never
// commits: applies the record's insert inside a transaction, says "applied"
// on standard output and waits to be killed. Usage: URL COMPANY
#include <purchase_parameters/new_record_defaults.h>
#include <purchase_parameters/parameters_statements.h>
#include <suite_db/suite_routines.h>

#include <db/connection.h>
#include <db/query.h>
#include <db/update_sql.h>

#include <QCoreApplication>

#include <cstdio>
#include <unistd.h>

using namespace zavro;

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc != 3)
        return 2;
    const std::unique_ptr<db::Connection> connection = suite::openSuiteConnection(QString::fromLocal8Bit(argv[1]));
    db::UpdateSql update = purchase_parameters::mainTableUpdates();
    db::Query record(connection.get());
    record.sql = purchase_parameters::mainTableSql();
    record.cachedUpdates = true;
    record.updateObject = &update;
    record.open();
    record.append();
    purchase_parameters::applyNewRecordDefaults(record);
    record.fieldByName(QStringLiteral("CODIGO_EMPRESA")).setValue(QString::fromLocal8Bit(argv[2]).toDouble());
    record.post();
    connection->startTransaction();
    record.applyUpdates();
    std::puts("applied");
    std::fflush(stdout);
    for (;;)
        pause();
}
