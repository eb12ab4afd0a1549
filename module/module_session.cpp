/*
 * Holds the module's single session object and turns the hand-over rows into settings. The session
 * is created on first use; after a release the next call makes a fresh one with default values, so
 * references taken earlier must not be kept.
 */
#include "module_session.h"

#include <memory>

namespace zavro::module {

namespace {

std::unique_ptr<ModuleSession>& sessionSlot() {
    static std::unique_ptr<ModuleSession> session;
    return session;
}

const QString kMarker = QStringLiteral("*BDE*");

}  // namespace

ModuleSession& moduleSession() {
    auto& slot = sessionSlot();
    if (!slot)
        slot = std::make_unique<ModuleSession>();
    return *slot;
}

void releaseModuleSession() { sessionSlot().reset(); }

QStringList readHandOverRows(db::Connection& connection) {
    QStringList lines;
    {
        // The inner block ends the row source's life before the delete runs on the same
        // connection.
        const auto rows = connection.openRows(
            QStringLiteral("select * from zavro.zavro_session where name like '*BDE*%' order by n_value"));
        std::vector<db::Row> batch;
        // Each fetch appends to the batch, so the empty loop gathers all rows.
        while (rows->fetch(batch, 200)) {
        }
        for (const db::Row& row : batch) {
            QString name = row.at(0).toString();
            name.remove(kMarker);
            lines << name + QLatin1Char('=') + row.at(1).toString();
        }
    }
    connection.execute(QStringLiteral("delete zavro.zavro_session where name like '*BDE*%'"));
    return lines;
}

QString parameterValue(const QStringList& lines, const QString& name) {
    for (const QString& line : lines) {
        const qsizetype equals = line.indexOf(u'=');
        // Splitting at the first equals sign lets values contain more: "A=b=c" gives "b=c".
        if (equals >= 0 && line.left(equals).compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1);
    }
    return {};
}

}  // namespace zavro::module
