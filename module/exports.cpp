#include "exports.h"

#include "module_session.h"

#include <QDialog>

using zavro::module::moduleSession;

void DBSync(void*, void* handle, void*) {
    auto& session = moduleSession();
    auto& host = *static_cast<zavro::db::Connection*>(handle);
    session.database.attach(host);
    session.parameters = zavro::module::readHandOverRows(session.database);
    bool isNumber = false;
    const int language = zavro::module::parameterValue(session.parameters, QStringLiteral("LANGUAGE")).toInt(&isNumber);
    session.language = isNumber ? language : 1;
}

void Ex_F_ParametrosCompraGado(void*, int modal) {
    // The parameters list; its grid and toolbar arrive with the browse form.
    auto form = std::make_unique<QDialog>();
    form->setObjectName(QStringLiteral("F_ParametrosCompraGado"));
    form->setWindowTitle(QStringLiteral("Parâmetros"));
    form->resize(640, 480);
    if (!modal) {
        form->setAttribute(Qt::WA_DeleteOnClose);
        form.release()->show();
        return;
    }
    form->exec();
}

void LibExit() { zavro::module::releaseModuleSession(); }
