#include "history_report.h"

#include <framework/search/word_search_dialog.h>
#include <purchase_parameters/history_names.h>
#include <purchase_parameters/parameters_detail.h>
#include <purchase_parameters/parameters_list.h>

#include <db/connection.h>

#include <QTextStream>

namespace zavro::host {

namespace {

QString cell(const db::Value& value) {
    if (value.type() == db::Value::Type::DateTime)
        return value.wallDate().toString(Qt::ISODate) + u' ' + value.wallTime().toString(QStringLiteral("HH:mm:ss"));
    QString text = value.toString();
    return text.replace(u'\\', QStringLiteral("\\\\"))
        .replace(u'\t', QStringLiteral("\\t"))
        .replace(u'\r', QStringLiteral("\\r"))
        .replace(u'\n', QStringLiteral("\\n"));
}

}  // namespace

int printHistory(db::Connection& database, int company, const QDate& since) {
    framework::TF_PesquisaGlobal5 search(&database);
    purchase_parameters::TF_ParametrosCompraGado list(&database, framework::SearchDialogs{.global5 = &search});
    purchase_parameters::TF_ParametrosCompraGadoDetalhe catalog(list, framework::SearchDialogs{.global5 = &search});
    session::HistoryFilter filter;
    filter.company = company;
    filter.since = since;
    const auto rows = session::historyRows(database, filter, {purchase_parameters::historyNames(&catalog)});
    QTextStream out(stdout);
    std::vector<db::Row> batch;
    for (bool more = true; more;) {
        batch.clear();
        more = rows->fetch(batch, 500);
        for (const db::Row& row : batch) {
            QStringList cells;
            // Time, user, company, setting, before, after, operation, table, key.
            for (const int column : {0, 1, 2, 3, 4, 5, 6, 7, 8})
                cells << cell(row[static_cast<std::size_t>(column)]);
            out << cells.join(u'\t') << '\n';
        }
    }
    return 0;
}

}  // namespace zavro::host
