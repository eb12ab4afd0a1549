#pragma once

#include <db/value.h>
#include <ui/dialogs.h>

#include <QDateTime>
#include <QImage>
#include <QString>

class QWidget;

namespace zavro::db {
class Connection;
class Query;
}  // namespace zavro::db

namespace zavro::ui {
class DBEdit;
}

// The module's routines over the session's database (the Data_Base
// connection): lookups of one value, the suite's configuration and session
// values, sequences, the server clock, role and activity checks, and the
// locking of edits. Each runs its statement on its own query and keeps nothing.
namespace zavro::session {

// The first column of the first row whose key column equals the key (as
// text), with an optional extra condition; null when there is none.
db::Value BuscaCampo(db::Connection& database, const QString& table, const QString& column, const QString& keyColumn,
                     const QString& condition, const db::Value& key);
db::Value ValorConfiguracao(db::Connection& database, const QString& column);
// A configuration value as a whole number; 0 when it is empty.
int ValorConfiguracaoInteiro(db::Connection& database, const QString& column);
int EmpresaSessao(db::Connection& database);
// "<Todas>" for 0 or less; the company's name in upper case otherwise.
QString NomeEmpresa(db::Connection& database, double company);
QString RamoAtividadeEmpresa(db::Connection& database, double company);
// The session company's logo; a null image when there is none or it cannot be read.
QImage LogotipoEmpresa(db::Connection& database);
QString UsuarioBanco(db::Connection& database);
QDateTime DataHoraServidor(db::Connection& database);
// Throws "Sequence NAME não existe!" whatever went wrong.
double ProximoValorSequencia(db::Connection& database, const QString& sequence);
bool PossuiRole(db::Connection& database, const QString& role);
// Tells the user itself when the category is missing or inactive.
bool ValidaCategoriaPedido(db::Connection& database, double sequencial);
// What ValidaCategoriaPedido tells of an order category, without telling it:
// empty when the category may be used (`icon` gets the message's icon).
QString CategoriaPedidoInvalida(db::Connection& database, double sequencial, ui::DialogIcon* icon = nullptr);
double LayoutExportacaoAtivo(db::Connection& database, double layout);
int EntidadeAtiva(db::Connection& database, double entity);
bool TributacaoMonofasica(db::Connection& database, const QString& code);
bool RegistroAlterado(const db::Query* query);
db::Value Iif(const db::Value& condition, const db::Value& whenTrue, const db::Value& whenFalse);
void HabilitaControles(QWidget* container, bool enable);
void HabilitaCampo(QWidget* control, bool editable);
// Enables the deferral percentage edit when the tax situation allows deferral
// (`flag` -1: look it up); otherwise disables it and sets its field to 0.
// The deferral flag of a tax situation; an empty flag reads 0, a situation
// that does not exist is an error.
int DiferimentoSituacao(db::Connection& database, const QString& code);
void HabilitaDiferimento(db::Connection& database, const QString& code, ui::DBEdit* edit, int flag);
// Reads and consumes the session hand-over rows as NAME=VALUE lines.
QString LeParametrosSessao(db::Connection& database);

}  // namespace zavro::session
