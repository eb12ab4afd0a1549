#include "module_application.h"

#include "exception_guard.h"
#include "screen_tour.h"

#include <session/helpers.h>

#include <icms_groups/group_list.h>
#include <icms_groups/item_history.h>
#include <purchase_parameters/history_names.h>
#include <purchase_parameters/parameters_list.h>

#include <db/database_error.h>
#include <db/display_format.h>
#include <framework/form_languages.h>
#include <framework/report/company_logo.h>
#include <ui/designed_fonts.h>
#include <ui/dialogs.h>
#include <ui/error_reporting.h>

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>

#include <utility>

namespace zavro::plugin {

using session::DataHoraServidor;
using session::LeParametrosSessao;
using session::LogotipoEmpresa;

framework::TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;
framework::TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;
framework::TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;
framework::TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;
TF_Erro* F_Erro = nullptr;
TDataModule_Library* DataModule_Library = nullptr;
QDialog* F_ParametrosCompraGado = nullptr;

namespace {

// The module's application object: everything the module creates for the
// life of the library.
struct ApplicationObject {
    std::unique_ptr<TDataModule_Library> dataModule;
    std::unique_ptr<framework::TF_PesquisaGlobal> pesquisaGlobal;
    std::unique_ptr<framework::TF_PesquisaGlobal2> pesquisaGlobal2;
    std::unique_ptr<framework::TF_PesquisaGlobal5> pesquisaGlobal5;
    std::unique_ptr<framework::TF_PesquisaGlobal5Report> pesquisaGlobal5Report;
    std::unique_ptr<TF_Erro> erro;
    // Lists shown without waiting: hidden, not freed, when closed.
    std::vector<std::unique_ptr<QDialog>> lists;
};

// A plain pointer: its widgets may be freed only while the host's application
// runs, which a static's destructor cannot promise.
ApplicationObject*& applicationObject() {
    static ApplicationObject* object = nullptr;
    return object;
}

// Frees the application object when the library is unloaded while the host's
// application still runs (as the host unloads it).
struct UnloadGuard {
    ~UnloadGuard() {
        if (QCoreApplication::instance() != nullptr)
            unloadModule();
    }
} unloadGuard;

const QString kClockWarning = QStringLiteral("Data/hora do servidor é muito diferente do computador local.");

framework::SearchDialogs searchDialogs() { return {F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5}; }

std::unique_ptr<QDialog> createParametersList() {
    auto list = std::make_unique<purchase_parameters::TF_ParametrosCompraGado>(&DataModule_Library->Data_Base(),
                                                                               searchDialogs());
    list->openIcmsGroups = [](QWidget* owner) {
        icms_groups::TF_Grupo_Icms groups(&DataModule_Library->Data_Base(), searchDialogs(), owner);
        groups.exec();
    };
    icms_groups::itemHistoryTexts = [](QWidget* itemForm) { return purchase_parameters::historyTexts(nullptr, itemForm); };
    return list;
}

}  // namespace

bool clocksDiffer(const QDateTime& server, const QDateTime& local) {
    constexpr qint64 kLimitMilliseconds = 3 * 60 * 60 * 1000;  // 0.125 day
    const qint64 ahead = local.msecsTo(server);
    return ahead > kLimitMilliseconds || ahead < -kLimitMilliseconds;
}

bool started() { return applicationObject() != nullptr; }

void startUp() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr || DataModule_Library != nullptr)
        return;
    // A library loaded again after LibExit may still be in memory (the system
    // keeps it when it cannot be unloaded): it starts afresh.
    if (started())
        unloadModule();
    ui::mapDesignedFonts();
    auto object = std::make_unique<ApplicationObject>();
    // The data module first: the dialogs below all run their queries on its connection.
    object->dataModule = std::make_unique<TDataModule_Library>();
    db::Connection* database = &object->dataModule->connection();
    object->pesquisaGlobal = std::make_unique<framework::TF_PesquisaGlobal>(database);
    object->pesquisaGlobal2 = std::make_unique<framework::TF_PesquisaGlobal2>(database);
    object->pesquisaGlobal5 = std::make_unique<framework::TF_PesquisaGlobal5>(database);
    object->pesquisaGlobal5Report = std::make_unique<framework::TF_PesquisaGlobal5Report>(database);
    object->erro = std::make_unique<TF_Erro>(database);
    F_PesquisaGlobal = object->pesquisaGlobal.get();
    F_PesquisaGlobal2 = object->pesquisaGlobal2.get();
    F_PesquisaGlobal5 = object->pesquisaGlobal5.get();
    F_PesquisaGlobal5Report = object->pesquisaGlobal5Report.get();
    F_Erro = object->erro.get();
    DataModule_Library = object->dataModule.get();
    framework::setFormLanguages(&DataModule_Library->siLangDispatcher_Main);
    ui::Dialogs::setLanguageSource(&DataModule_Library->siLangDispatcher_Main);
    framework::setCompanyLogoSource([] { return DataModule_Library ? LogotipoEmpresa(DataModule_Library->Data_Base()) : QImage(); });
    db::FormatSettings settings = db::formatSettings();
    settings.shortDateFormat = QStringLiteral("dd/MM/yyyy");
    db::setFormatSettings(settings);
    applicationObject() = object.release();
}

void scheduleStartUp() {
    if (QCoreApplication::instance() != nullptr) {
        startUp();
        return;
    }
    // Widgets can be made only once the application is complete: the first
    // turn of its event loop, unless an export comes first.
    qAddPreRoutine([] { QTimer::singleShot(0, [] { startUp(); }); });
}

void reportUnhandled(const std::exception& error) {
    if (dynamic_cast<const db::SilentAbort*>(&error) != nullptr)
        return;
    if (F_Erro != nullptr) {
        try {
            F_Erro->Translate(nullptr, error);
            return;
        } catch (const std::exception&) {
            // Translating failed too (e.g. no connection): the raw text is shown below.
        }
    }
    ui::Dialogs::messageDialog(session::errorMessage(error), ui::DialogKind::Error, {ui::DialogButton::Ok});
}

void DBSync(db::Connection& host) {
    startUp();
    ui::setErrorReporter(reportUnhandled);
    installExceptionGuard(reportUnhandled);
    TDataModule_Library& data = *DataModule_Library;
    data.attach(host);
    const QString handedOver = LeParametrosSessao(data.Data_Base());
    data.detach();
    data.Params = handedOver.isEmpty() ? QStringList() : handedOver.split(QLatin1Char('\n'));
    data.attach(host);
    bool number = false;
    const int language = data.param(QStringLiteral("LANGUAGE")).toInt(&number);
    data.siLangDispatcher_Main.setActiveLanguage(number ? language : 1);
}

void showParametersList(bool modal) {
    startUp();
    std::unique_ptr<QDialog> list = createParametersList();
    F_ParametrosCompraGado = list.get();
    if (!modal) {
        list->show();
        const QString tour = DataModule_Library->param(QStringLiteral("SCREEN TOUR"));
        if (!tour.isEmpty())
            saveScreenTour(DataModule_Library->Data_Base(), searchDialogs(),
                           static_cast<purchase_parameters::TF_ParametrosCompraGado&>(*list), tour);
        applicationObject()->lists.push_back(std::move(list));
        return;
    }
    const QDateTime server = DataHoraServidor(DataModule_Library->Data_Base());
    if (clocksDiffer(server, QDateTime::currentDateTime()))
        ui::Dialogs::messageDialog(kClockWarning, ui::DialogKind::Warning, {ui::DialogButton::Ok});
    else
        list->exec();
    F_ParametrosCompraGado = nullptr;
}

void exitModule() {
    ApplicationObject* object = applicationObject();
    if (object != nullptr) {
        // Lists still on screen work on the singletons freed below: they go
        // first, while the guard still catches what their closing may throw.
        for (const std::unique_ptr<QDialog>& list : object->lists)
            list->close();
        object->lists.clear();
        F_ParametrosCompraGado = nullptr;
    }
    removeExceptionGuard();
    ui::setErrorReporter({});
    if (object == nullptr)
        return;
    F_PesquisaGlobal = nullptr;
    object->pesquisaGlobal.reset();
    F_PesquisaGlobal2 = nullptr;
    object->pesquisaGlobal2.reset();
    F_PesquisaGlobal5 = nullptr;
    object->pesquisaGlobal5.reset();
    F_Erro = nullptr;
    object->erro.reset();
    framework::setCompanyLogoSource({});
    framework::setFormLanguages(nullptr);
    ui::Dialogs::setLanguageSource(nullptr);
    DataModule_Library = nullptr;
    object->dataModule.reset();
}

void unloadModule() {
    exitModule();
    F_PesquisaGlobal5Report = nullptr;
    F_ParametrosCompraGado = nullptr;
    delete std::exchange(applicationObject(), nullptr);
}

}  // namespace zavro::plugin
