#pragma once

// The three functions the suite's host calls, exported by name with C linkage.
#define ZAVRO_EXPORT __attribute__((visibility("default")))

extern "C" {
// Adopts the host's open connection (`handle`, a zavro::db::Connection*) and
// the settings the host left in ZAVRO.ZAVRO_SESSION. The first and third
// arguments are not used.
ZAVRO_EXPORT void DBSync(void* application, void* handle, void* reserved);
// Shows the cattle-purchase parameters list; waits for it to close when `modal` is non-zero.
ZAVRO_EXPORT void Ex_F_ParametrosCompraGado(void* owner, int modal);
// Frees what the module created; the host unloads the library afterwards.
ZAVRO_EXPORT void LibExit();
}
