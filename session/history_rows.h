#pragma once

#include <db/backend.h>
#include <db/value.h>

#include <QDate>
#include <QString>

#include <array>
#include <functional>
#include <memory>

namespace zavro::db {
class Connection;
}

namespace zavro::session {

// Which history rows to read: one company's (null: every company's, the ICMS
// groups' too) or one ICMS item's, from a day to a day (both included; an
// invalid date leaves that end open), of a user whose name holds `user`, of
// a setting whose readable name holds `setting` (letter case aside).
struct HistoryFilter {
    db::Value company = {};
    db::Value item = {};
    QDate since = {};
    QDate until = {};
    QString user = {};
    QString setting = {};
};

// The readable name of a table's column ("Página › Grupo › Caption").
using SettingNames = std::function<QString(const QString& table, const QString& column)>;
// A value of a table's column as the forms show it, from the fixed text the
// history keeps ("1" of a tick: "Sim"); the stored text where the forms say nothing.
using SettingValues = std::function<QString(const QString& table, const QString& column, const QString& stored)>;

// How the history shows a setting: by its readable name and with its values as
// the forms show them. Either may be empty: the column's name in words, the stored text.
struct SettingTexts {
    SettingNames names = {};
    SettingValues values = {};
};

// A column's name in words, for a column without a caption: "DIAS_VALIDADE_OC" -> "Dias validade oc".
QString columnInWords(const QString& column);

// The history rows, newest first, read a screen's worth at a time as the list asks for them: DATA_ALTERACAO,
// USUARIO, CODIGO_EMPRESA, CONFIGURACAO (the setting's readable name),
// VALOR_ANTERIOR, VALOR_NOVO (as `texts` shows them), OPERACAO (I, A, E, or the words given for
// insert, change and delete), TABELA, CHAVE, COLUNA.
std::unique_ptr<db::RowSource> historyRows(db::Connection& database, const HistoryFilter& filter,
                                           SettingTexts texts, const std::array<QString, 3>& kindWords = {});

}  // namespace zavro::session
