#pragma once

#include <QString>

namespace zavro::session {

// What the module needs to open a connection of its own, from the
// environment or from the file ZAVRO_MODULE_CONFIG names (lines NAME=VALUE;
// the environment wins): the database to open and the password of the suite
// role set after connecting. Never written anywhere by the module.
struct ModuleSettings {
    QString databaseUrl;   // ZAVRO_DATABASE_URL / database_url
    QString rolePassword;  // ZAVRO_ROLE_PASSWORD / role_password
};

ModuleSettings readModuleSettings();

}  // namespace zavro::session
