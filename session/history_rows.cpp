#include "history_rows.h"

#include <db/connection.h>

#include <QStringList>

namespace zavro::session {

namespace {

enum Read { Time, User, Company, Table, Key, Column, Kind, Before, After };

// The rows of a statement, each given its setting's readable name, those of
// other settings left out as they arrive.
class NamedHistory : public db::RowSource {
public:
    NamedHistory(std::unique_ptr<db::RowSource> stored, SettingNames names, QString setting,
                 const std::array<QString, 3>& kindWords)
        : stored_(std::move(stored)), names_(std::move(names)), setting_(std::move(setting)), kindWords_(kindWords) {}

    const std::vector<db::Column>& columns() const override {
        static const std::vector<db::Column> shown{
            {QStringLiteral("DATA_ALTERACAO"), db::FieldClass::DateTime},
            {QStringLiteral("USUARIO"), db::FieldClass::String},
            {QStringLiteral("CODIGO_EMPRESA"), db::FieldClass::Float},
            {QStringLiteral("CONFIGURACAO"), db::FieldClass::String},
            {QStringLiteral("VALOR_ANTERIOR"), db::FieldClass::Memo},
            {QStringLiteral("VALOR_NOVO"), db::FieldClass::Memo},
            {QStringLiteral("OPERACAO"), db::FieldClass::String},
            {QStringLiteral("TABELA"), db::FieldClass::String},
            {QStringLiteral("CHAVE"), db::FieldClass::String},
            {QStringLiteral("COLUNA"), db::FieldClass::String}};
        return shown;
    }

    bool fetch(std::vector<db::Row>& rows, int count) override {
        int added = 0;
        while (added < count) {
            batch_.clear();
            const bool more = stored_->fetch(batch_, count);
            for (db::Row& read : batch_) {
                const QString table = read[Table].toString();
                const QString column = read[Column].toString();
                QString name = names_ ? names_(table, column) : QString();
                if (name.isEmpty())
                    name = columnInWords(column);
                if (!setting_.isEmpty() && !name.contains(setting_, Qt::CaseInsensitive))
                    continue;
                const int kind = QStringLiteral("IAE").indexOf(read[Kind].toString());
                if (kind >= 0 && !kindWords_[static_cast<std::size_t>(kind)].isEmpty())
                    read[Kind] = kindWords_[static_cast<std::size_t>(kind)];
                rows.push_back({std::move(read[Time]), std::move(read[User]), std::move(read[Company]), name,
                                std::move(read[Before]), std::move(read[After]), std::move(read[Kind]), table,
                                std::move(read[Key]), column});
                ++added;
            }
            if (!more)
                return false;
        }
        return true;
    }

private:
    std::unique_ptr<db::RowSource> stored_;
    SettingNames names_;
    QString setting_;
    std::array<QString, 3> kindWords_;
    std::vector<db::Row> batch_;
};

}  // namespace

QString columnInWords(const QString& column) {
    QString words = column.toLower().replace(u'_', u' ').simplified();
    if (!words.isEmpty())
        words[0] = words[0].toUpper();
    return words;
}

std::unique_ptr<db::RowSource> historyRows(db::Connection& database, const HistoryFilter& filter, SettingNames names,
                                           const std::array<QString, 3>& kindWords) {
    QStringList where{QStringLiteral("1 = 1")};
    db::Parameters parameters;
    if (!filter.item.isNull()) {
        where << QStringLiteral("H.SEQUENCIAL_ITEM_GRUPO_ICMS = :item");
        parameters.set(QStringLiteral("item"), filter.item);
    } else if (!filter.company.isNull()) {
        where << QStringLiteral("H.CODIGO_EMPRESA = :empresa");
        parameters.set(QStringLiteral("empresa"), filter.company);
    }
    if (filter.since.isValid()) {
        where << QStringLiteral("H.DATA_ALTERACAO >= :desde");
        parameters.set(QStringLiteral("desde"), db::Value(filter.since));
    }
    if (filter.until.isValid()) {
        where << QStringLiteral("H.DATA_ALTERACAO < :ate");
        parameters.set(QStringLiteral("ate"), db::Value(filter.until.addDays(1)));
    }
    if (!filter.user.trimmed().isEmpty()) {
        // The typed text is bound, never written into the statement.
        where << QStringLiteral("UPPER(H.USUARIO) LIKE :usuario");
        parameters.set(QStringLiteral("usuario"), u'%' + filter.user.trimmed().toUpper() + u'%');
    }
    // Newest first is the order the rows were written in: the key's, which the indexes serve.
    const QString sql =
        QStringLiteral("SELECT H.DATA_ALTERACAO, H.USUARIO, H.CODIGO_EMPRESA, H.TABELA, H.CHAVE, H.COLUNA, H.OPERACAO, "
                       "H.VALOR_ANTERIOR, H.VALOR_NOVO FROM ZAVRO_PEC.PARAMETROS_HISTORICO H WHERE %1 "
                       "ORDER BY H.ID_PARAMETROS_HISTORICO DESC")
            .arg(where.join(QStringLiteral(" AND ")));
    return std::make_unique<NamedHistory>(database.openRows(sql, parameters), std::move(names),
                                          filter.setting.trimmed(), kindWords);
}

}  // namespace zavro::session
