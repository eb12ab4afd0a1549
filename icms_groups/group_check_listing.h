#pragma once

#include <db/query.h>
#include <report/report.h>

class QWidget;

namespace zavro::icms_groups {

// The printed check listing of one ICMS group: its items by destination, each
// with its rate, reduction, flags and remarks, and under it the taxes the item
// aggregates. Made for one print.
class GroupCheckListing {
public:
    explicit GroupCheckListing(db::Connection& database);

    // Reads the group (its SEQUENCIAL_GRUPO_ICMS) and shows the listing in the
    // preview; a group without items prints its header alone.
    void print(const db::Value& group, QWidget* parent);
    // Reads the group without showing it (the preview and tests lay the pages out).
    void open(const db::Value& group);

    db::Query Q_Relatorio;
    db::Query Q_R_ImpostosAgregados;
    report::Report ppReport1;
    report::Label* ppNomeUsuario;
    report::Image* ppImage1;
    report::SubReport* ppSubReport1;

private:
    void layOutPage();
    void layOutGroups();
    void layOutDetail();
    void layOutTaxes(report::Report& taxes);
    // Opens the taxes of an item, unless they are open already.
    void openTaxes(const db::Value& item);

    db::Connection& database_;
    db::Value taxesOf_;
};

}  // namespace zavro::icms_groups
