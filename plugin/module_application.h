#pragma once

#include <session/data_module.h>
#include <session/error_dialog.h>

#include <framework/search/multi_select_search_dialog.h>
#include <framework/search/old_search_dialog.h>
#include <framework/search/word_search_dialog.h>

#include <QDialog>

#include <memory>
#include <vector>

namespace zavro::plugin {

using session::TDataModule_Library;
using session::TF_Erro;

// The module-wide singletons, created when the library starts and owned by
// the module's application object; null before the start and after LibExit.
extern framework::TF_PesquisaGlobal* F_PesquisaGlobal;
extern framework::TF_PesquisaGlobal2* F_PesquisaGlobal2;
extern framework::TF_PesquisaGlobal5* F_PesquisaGlobal5;
extern framework::TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;
extern TF_Erro* F_Erro;
extern TDataModule_Library* DataModule_Library;
// The parameters list most recently created by Ex_F_ParametrosCompraGado.
extern QDialog* F_ParametrosCompraGado;

// The library's start-up: runs now when the application exists, or as soon
// as it is created; the exports run it too if it has not run yet.
void scheduleStartUp();
void startUp();
bool started();

// Adopts the host's connection and the settings it handed over.
void DBSync(db::Connection& host);
// Shows the parameters list (modal: after the server-clock check).
void showParametersList(bool modal);
// Whether the server's clock is more than 0.125 day (3 hours) from the local one.
bool clocksDiffer(const QDateTime& server, const QDateTime& local);
// LibExit: frees the singletons it names; the rest go when the library unloads.
void exitModule();
// What unloading the library frees: whatever the application object still owns.
void unloadModule();

// The module's answer to an error no code handled: the error dialog, or a
// plain error box when even that fails. A silent abort is ignored.
void reportUnhandled(const std::exception& error);

}  // namespace zavro::plugin
