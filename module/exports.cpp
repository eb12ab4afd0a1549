#include "exports.h"

#include "module_application.h"

#include <db/connection.h>

namespace {
// The library's start-up: the singletons are made once the host's application exists.
const bool scheduled = [] {
    zavro::module::scheduleStartUp();
    return true;
}();
}  // namespace

void DBSync(void*, void* handle, void*) { zavro::module::DBSync(*static_cast<zavro::db::Connection*>(handle)); }

void Ex_F_ParametrosCompraGado(void*, int modal) { zavro::module::showParametersList(modal != 0); }

void LibExit() { zavro::module::exitModule(); }
