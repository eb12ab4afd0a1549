// Saves one company's counter again and again as a user of its own, each save
// read afresh and written in a transaction; prints how many saves were written,
// how many were refused as another session's change or as busy (told by the
// database layer) and how many failed otherwise, for the tests of two sessions on one
// record.
#include <db/connection.h>
#include <db/database_error.h>
#include <db/query.h>
#include <db/update_sql.h>

#include <cstdio>

using namespace zavro;

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s URL COMPANY SAVES\n", argv[0]);
        return 2;
    }
    const std::unique_ptr<db::Connection> connection = db::Connection::open(QString::fromLocal8Bit(argv[1]));
    const int company = QString::fromLatin1(argv[2]).toInt();
    const int saves = QString::fromLatin1(argv[3]).toInt();
    db::UpdateSql update;
    update.modifySql = QStringList{"UPDATE empresa SET contador = :CONTADOR WHERE codigo = :OLD_CODIGO"};
    int written = 0;
    int refused = 0;
    int failed = 0;
    for (int i = 0; i < saves; ++i) {
        db::Query record(connection.get());
        record.setSql("SELECT codigo, contador FROM empresa WHERE codigo = :c");
        record.params.set("c", company);
        record.cachedUpdates = true;
        record.updateObject = &update;
        try {
            record.open();
            record.edit();
            record.fieldByName("CONTADOR").setValue(record.fieldByName("CONTADOR").asFloat() + 1);
            record.post();
            connection->startTransaction();
            record.applyUpdates();
            connection->commit();
            ++written;
        } catch (const db::DatabaseError& error) {
            if (connection->inTransaction())
                connection->rollback();
            // Another session's change, or its write held longer than this one waits: told, not lost.
            if (dynamic_cast<const db::RecordConflict*>(&error) != nullptr ||
                error.category() == db::DatabaseError::Category::Busy) {
                ++refused;
            } else {
                ++failed;
                std::fprintf(stderr, "%s\n", qPrintable(error.message()));
            }
        }
    }
    std::printf("%d %d %d\n", written, refused, failed);
    return 0;
}
