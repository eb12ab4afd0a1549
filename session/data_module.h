#pragma once

#include <db/connection.h>
#include <i18n/language_dispatcher.h>

#include <QStringList>

#include <memory>

namespace zavro::session {

// The module's one data module: the database component every query of the
// module runs through (alias Data_Base), with its parameter list, and the
// language switch of the framework's forms.
class TDataModule_Library {
public:
    TDataModule_Library();
    ~TDataModule_Library();

    // The connection the module's queries run on: the host's once DBSync
    // attached it, or one of its own, opened now with the settings and set up
    // by Database1AfterConnect.
    db::Connection& Data_Base();

    // Adopts the host's connection (no after-connect statements) or leaves it,
    // never closing it.
    void attach(db::Connection& host);
    void detach();
    bool isConnected() const { return Database1.isConnected(); }
    // The component itself, connected or not, for forms made before DBSync.
    db::Connection& connection() { return Database1; }

    // NAME=VALUE lines; a lookup by name finds the first line naming it.
    QStringList Params;
    QString param(const QString& name) const;

    void SetEmpresa(double codigo_empresa);

    i18n::LanguageDispatcher siLangDispatcher_Main;

private:
    void Database1AfterConnect();

    db::Connection Database1;
    std::unique_ptr<db::Connection> own_;
};

// The design-time parameter list of Database1, the server and account from the settings.
QStringList designTimeParameters();

}  // namespace zavro::session
