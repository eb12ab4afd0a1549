#pragma once

#include <framework/entry_grid2.h>
#include <framework/lookup.h>

#include <db/query.h>
#include <db/update_sql.h>
#include <session/change_history.h>
#include <ui/grid_view.h>

#include <memory>

namespace zavro::icms_groups {

class TF_Grupo_Icms_Detalhe;

// The list of the ICMS groups. Its query is the record the group detail
// edits; the detail form lives as long as the list.
class TF_Grupo_Icms : public framework::TF_EntryGrid2 {
public:
    // The items' forms search their codes in `search`.
    TF_Grupo_Icms(db::Connection* database, const framework::SearchDialogs& search, QWidget* parent = nullptr);
    ~TF_Grupo_Icms() override;

    void B_NovoClick();
    void B_AlteraClick();
    void B_ExcluiClick();
    void B_PrintClick() override;
    // Refuses a group code that another group already has.
    void Q_Grupo_IcmsBeforePost();

    db::Query Q_Grupo_Icms;
    db::UpdateSql Upd_Grupo_Icms;
    session::ChangeHistory History_Grupo_Icms;
    ui::Grid* DBGrid1;
    TF_Grupo_Icms_Detalhe* detail() const { return detail_.get(); }

private:
    std::unique_ptr<TF_Grupo_Icms_Detalhe> detail_;
};

}  // namespace zavro::icms_groups
