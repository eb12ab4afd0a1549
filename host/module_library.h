#pragma once

#include <QString>

namespace zavro::host {

// The module as the host sees it: the loaded library and its three exports.
class ModuleLibrary {
public:
    // Loads the library; throws std::runtime_error naming what is missing.
    explicit ModuleLibrary(const QString& path);
    ~ModuleLibrary();
    ModuleLibrary(const ModuleLibrary&) = delete;
    ModuleLibrary& operator=(const ModuleLibrary&) = delete;

    void (*DBSync)(void*, void*, void*) = nullptr;
    void (*Ex_F_ParametrosCompraGado)(void*, int) = nullptr;
    void (*LibExit)() = nullptr;

private:
    void* handle_ = nullptr;
};

QString defaultModulePath();

}  // namespace zavro::host
