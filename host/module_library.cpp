#include "module_library.h"

#include <QCoreApplication>

#include <dlfcn.h>

#include <stdexcept>

namespace zavro::host {

QString defaultModulePath() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/libzavro_parametros_compra_gado.so");
}

namespace {

template <typename Function>
void resolve(void* handle, const char* name, Function& function) {
    void* symbol = dlsym(handle, name);
    if (!symbol)
        throw std::runtime_error(std::string("the module does not export ") + name);
    function = reinterpret_cast<Function>(symbol);
}

}  // namespace

ModuleLibrary::ModuleLibrary(const QString& path) {
    handle_ = dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_)
        throw std::runtime_error(std::string("cannot load the module: ") + dlerror());
    try {
        resolve(handle_, "DBSync", DBSync);
        resolve(handle_, "Ex_F_ParametrosCompraGado", Ex_F_ParametrosCompraGado);
        resolve(handle_, "LibExit", LibExit);
    } catch (...) {
        dlclose(handle_);
        throw;
    }
}

ModuleLibrary::~ModuleLibrary() { dlclose(handle_); }

}  // namespace zavro::host
