#include "screen_tour.h"

#include <icms_groups/group_detail.h>
#include <icms_groups/group_list.h>

#include <db/query.h>
#include <ui/error_reporting.h>

#include <QApplication>
#include <QDir>
#include <QTimer>

namespace zavro::plugin {

namespace {

bool savePicture(QWidget* screen, const QString& folder) {
    QApplication::processEvents();
    return screen->grab().save(QDir(folder).filePath(screen->objectName() + QStringLiteral(".png")));
}

// Saves a modal form's picture as soon as `open` shows it, then closes it unsaved.
bool saveModal(QDialog* form, const QString& folder, const std::function<void()>& open) {
    bool saved = false;
    QTimer shown;  // called off with this frame when `open` fails before showing
    shown.setSingleShot(true);
    QObject::connect(&shown, &QTimer::timeout, form, [&] {
        saved = savePicture(form, folder);
        form->reject();
    });
    shown.start(0);
    open();
    return saved;
}

// The code of the first group that has items; 0 when none has.
int groupWithItems(db::Connection& database) {
    db::Query groups(&database);
    groups.setSql(QStringLiteral("SELECT MIN(g.codigo_grupo_icms) codigo FROM zavro_ven.grupo_icms g WHERE EXISTS "
                                 "(SELECT 1 FROM zavro_ven.item_grupo_icms i WHERE i.sequencial_grupo_icms = "
                                 "g.sequencial_grupo_icms)"));
    groups.open();
    return groups.fieldByName(QStringLiteral("codigo")).asInteger();
}

// The group list, and the detail of the first group with items.
int saveIcmsGroups(db::Connection& database, const framework::SearchDialogs& search, const QString& folder) {
    int saved = 0;
    icms_groups::TF_Grupo_Icms groups(&database, search);
    groups.show();
    saved += savePicture(&groups, folder) ? 1 : 0;
    const int code = groupWithItems(database);
    if (code != 0 && groups.Q_Grupo_Icms.locate(QStringLiteral("CODIGO_GRUPO_ICMS"), code)) {
        icms_groups::TF_Grupo_Icms_Detalhe* detail = groups.detail();
        saved += saveModal(detail, folder, [&] { detail->AlteraRegistro(groups.Q_Grupo_Icms); }) ? 1 : 0;
    }
    groups.close();
    return saved;
}

}  // namespace

int saveScreenTour(db::Connection& database, const framework::SearchDialogs& search, const QString& folder) {
    QDir().mkpath(folder);
    int saved = 0;
    // A screen that cannot be opened is told; the tour goes on with the others.
    ui::runAction([&] { saved = saveIcmsGroups(database, search, folder); });
    return saved;
}

}  // namespace zavro::plugin
