#include "hand_over.h"

namespace zavro::host {

void writeHandOverRows(db::Connection& connection, const std::vector<std::pair<QString, QString>>& settings) {
    int order = 0;
    for (const auto& [name, value] : settings) {
        connection.execute(
            QStringLiteral("INSERT INTO zavro.zavro_session (name, c_value, n_value) VALUES (:name, :value, :n)"),
            {{QStringLiteral("name"), QStringLiteral("*BDE*") + name},
             {QStringLiteral("value"), value},
             {QStringLiteral("n"), ++order}});
    }
}

}  // namespace zavro::host
