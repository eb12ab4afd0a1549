#include "exports.h"

#include "module_application.h"

#include <db/connection.h>

#include <stdexcept>

namespace {
// The library's start-up: the singletons are made once the host's application exists.
const bool scheduled = [] {
    zavro::plugin::scheduleStartUp();
    return true;
}();
}  // namespace

void DBSync(void*, void* handle, void*) {
    if (handle == nullptr)
        throw std::invalid_argument("DBSync: the host passed no database connection.");
    zavro::plugin::DBSync(*static_cast<zavro::db::Connection*>(handle));
}

void Ex_F_ParametrosCompraGado(void*, int modal) { zavro::plugin::showParametersList(modal != 0); }

void LibExit() { zavro::plugin::exitModule(); }
