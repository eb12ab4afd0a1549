#include "history_rows.h"

#include <db/connection.h>

#include <QStringList>

#include <cmath>
#include <functional>

namespace zavro::session {

namespace {

enum Read { Id, Time, User, Company, Table, Key, Column, Kind, Before, After };

// How many rows one read of the history brings: a screen's worth, so that
// the first screen costs the same on a thousand rows as on a million.
constexpr int kPageRows = 100;

// The history read page by page, newest first, each row given its setting's
// readable name and those of other settings left out as they arrive.
class NamedHistory : public db::RowSource {
public:
    // `page` opens the rows written before a key (null: the newest ones).
    using PageOpener = std::function<std::unique_ptr<db::RowSource>(const db::Value& before)>;

    NamedHistory(PageOpener page, SettingTexts texts, QString setting, const std::array<QString, 3>& kindWords)
        : openPage_(std::move(page)), texts_(std::move(texts)), setting_(std::move(setting)), kindWords_(kindWords) {}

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
        while (added < count && !ended_) {
            if (!page_) {
                page_ = openPage_(lastKey_);
                pageRows_ = 0;
            }
            batch_.clear();
            // One more than a page holds reads the page to its end, leaving the connection free.
            const bool more = page_->fetch(batch_, kPageRows + 1);
            pageRows_ += static_cast<int>(batch_.size());
            for (db::Row& read : batch_) {
                lastKey_ = read[Id];
                if (add(rows, read))
                    ++added;
            }
            if (!more) {
                page_.reset();
                ended_ = pageRows_ < kPageRows;
            }
        }
        return !ended_;
    }

private:
    // The row as shown, unless its setting is not the one asked for.
    bool add(std::vector<db::Row>& rows, db::Row& read) const {
        const QString table = read[Table].toString();
        const QString column = read[Column].toString();
        QString name = texts_.names ? texts_.names(table, column) : QString();
        if (name.isEmpty())
            name = columnInWords(column);
        if (!setting_.isEmpty() && !name.contains(setting_, Qt::CaseInsensitive))
            return false;
        const int kind = QStringLiteral("IAE").indexOf(read[Kind].toString());
        if (kind >= 0 && !kindWords_[static_cast<std::size_t>(kind)].isEmpty())
            read[Kind] = kindWords_[static_cast<std::size_t>(kind)];
        rows.push_back({std::move(read[Time]), std::move(read[User]), std::move(read[Company]), name,
                        shown(table, column, read[Before]), shown(table, column, read[After]), std::move(read[Kind]),
                        table, std::move(read[Key]), column});
        return true;
    }

    db::Value shown(const QString& table, const QString& column, const db::Value& stored) const {
        if (stored.isNull() || !texts_.values)
            return stored;
        return texts_.values(table, column, stored.toString());
    }

    PageOpener openPage_;
    SettingTexts texts_;
    QString setting_;
    std::array<QString, 3> kindWords_;
    std::unique_ptr<db::RowSource> page_;
    int pageRows_ = 0;
    db::Value lastKey_;
    bool ended_ = false;
    std::vector<db::Row> batch_;
};

}  // namespace

QString columnInWords(const QString& column) {
    QString words = column.toLower().replace(u'_', u' ').simplified();
    if (!words.isEmpty())
        words[0] = words[0].toUpper();
    return words;
}

std::unique_ptr<db::RowSource> historyRows(db::Connection& database, const HistoryFilter& filter, SettingTexts texts,
                                           const std::array<QString, 3>& kindWords) {
    QStringList where{QStringLiteral("1 = 1")};
    db::Parameters parameters;
    // The company (or item) is written as a whole number, so that the server
    // plans for its own rows: a plan made for any company would walk a large
    // company's rows to reach a small one's.
    const auto code = [](const db::Value& value) { return QString::number(std::llround(value.toDouble())); };
    if (!filter.item.isNull())
        where << QStringLiteral("H.SEQUENCIAL_ITEM_GRUPO_ICMS = ") + code(filter.item);
    else if (!filter.company.isNull())
        where << QStringLiteral("H.CODIGO_EMPRESA = ") + code(filter.company);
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
    // Newest first is the order the rows were written in: the key's, which the
    // indexes serve. Each page starts below the last key read, so no read sorts
    // or skips the rows of the pages before.
    const QString sql =
        QStringLiteral("SELECT H.ID_PARAMETROS_HISTORICO, H.DATA_ALTERACAO, H.USUARIO, H.CODIGO_EMPRESA, H.TABELA, "
                       "H.CHAVE, H.COLUNA, H.OPERACAO, H.VALOR_ANTERIOR, H.VALOR_NOVO FROM ZAVRO_PEC.PARAMETROS_HISTORICO H "
                       "WHERE %1 ORDER BY H.ID_PARAMETROS_HISTORICO DESC FETCH FIRST %2 ROWS ONLY");
    const QString first = sql.arg(where.join(QStringLiteral(" AND ")), QString::number(kPageRows));
    where << QStringLiteral("H.ID_PARAMETROS_HISTORICO < :anterior");
    const QString next = sql.arg(where.join(QStringLiteral(" AND ")), QString::number(kPageRows));
    NamedHistory::PageOpener page = [&database, first, next, parameters](const db::Value& before) {
        if (before.isNull())
            return database.openRows(first, parameters);
        db::Parameters after = parameters;
        after.set(QStringLiteral("anterior"), before);
        return database.openRows(next, after);
    };
    return std::make_unique<NamedHistory>(std::move(page), std::move(texts), filter.setting.trimmed(), kindWords);
}

}  // namespace zavro::session
