/*
 * Lists the ICMS groups and owns the detail form in which they are edited. Both work on one query:
 * the buttons hand it to the detail form, which inserts, changes or deletes on the list's current
 * row. Rows are read from a view and written to the table through cached updates, and before a
 * post the group's code is checked against the other groups in the database. The detail form is
 * created with the list and destroyed before the list's query.
 */
#include "group_list.h"

#include "group_detail.h"

#include <db/database_error.h>
#include <ui/dialogs.h>
#include <ui/error_reporting.h>

#include <QAction>
#include <QVBoxLayout>

namespace zavro::icms_groups {

TF_Grupo_Icms::TF_Grupo_Icms(db::Connection* database, const framework::SearchDialogs& search, QWidget* parent)
    : TF_EntryGrid2(database, parent), Q_Grupo_Icms(database) {
    setObjectName(QStringLiteral("F_Grupo_Icms"));
    setWindowTitle(QStringLiteral("Grupo Icms"));
    resize(569, 287 + 37);
    // Reading goes through the view, while the three statements below write to the table
    // Grupo_Icms.
    Q_Grupo_Icms.setSql(
        QStringLiteral("select * from ( Select * From Zavro_Ven.V_Grupo_Icms order by codigo_grupo_icms )"));
    // The key is not among the inserted columns. The database supplies it, so the row in this
    // query lacks it until the list is read again, as TF_Grupo_Icms_Detalhe::Grava() does.
    Upd_Grupo_Icms.insertSql = QStringList{QStringLiteral(
        "insert into Zavro_Ven.Grupo_Icms (CODIGO_GRUPO_ICMS, DESCRICAO) values (:CODIGO_GRUPO_ICMS, :DESCRICAO)")};
    // The OLD_ parameter carries the key as it was read, so the row is found by its key even when
    // the code itself is being changed.
    Upd_Grupo_Icms.modifySql = QStringList{
        QStringLiteral("update Zavro_Ven.Grupo_Icms set CODIGO_GRUPO_ICMS = :CODIGO_GRUPO_ICMS, DESCRICAO = :DESCRICAO "
                       "where SEQUENCIAL_GRUPO_ICMS = :OLD_SEQUENCIAL_GRUPO_ICMS")};
    Upd_Grupo_Icms.deleteSql = QStringList{
        QStringLiteral("delete from Zavro_Ven.Grupo_Icms where SEQUENCIAL_GRUPO_ICMS = :OLD_SEQUENCIAL_GRUPO_ICMS")};
    Q_Grupo_Icms.cachedUpdates = true;
    Q_Grupo_Icms.updateObject = &Upd_Grupo_Icms;
    History_Grupo_Icms.watch(Q_Grupo_Icms);
    Q_Grupo_Icms.beforePost = [this](db::Query&) { Q_Grupo_IcmsBeforePost(); };
    // A failed post gives up what the cache still holds, unwritten.
    Q_Grupo_Icms.onPostError = [](db::Query& groups) { groups.commitUpdates(); };
    MainTable = &Q_Grupo_Icms;

    DBGrid1 = new ui::Grid(clientArea());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataset(&Q_Grupo_Icms);
    DBGrid1->setColumns({ui::centredTitleColumn(QStringLiteral("CODIGO_GRUPO_ICMS"), QStringLiteral("Grupo Icms"), 105),
                         ui::centredTitleColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 425)});
    DBGrid1->setReadOnly(true);
    Grid = DBGrid1;  // the list its menu exports
    auto* layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(DBGrid1);
    // Clicking the button keeps the double click on the same path as B_Altera, with its
    // ui::runAction wrapper.
    DBGrid1->onDoubleClick = [this] { B_Altera->click(); };
    DBGrid1->onTitleClick = [this](int clicked) { OnCliqueTitulo(DBGrid1, clicked); };

    B_Print->setEnabled(true);
    Permisses1->setVisible(false);
    connect(B_Novo, &QToolButton::clicked, this, [this] { ui::runAction([this] { B_NovoClick(); }); });
    connect(B_Altera, &QToolButton::clicked, this, [this] { ui::runAction([this] { B_AlteraClick(); }); });
    connect(B_Exclui, &QToolButton::clicked, this, [this] { ui::runAction([this] { B_ExcluiClick(); }); });

    // The detail form takes its connection from Q_Grupo_Icms and binds its fields to it, so the
    // query is set up before this point. It is opened only afterwards, when the form is already
    // attached.
    detail_ = std::make_unique<TF_Grupo_Icms_Detalhe>(*this, search, this);
    F_Grupo_Icms_Detalhe = detail_.get();
    ui::runAction([this] { Q_Grupo_Icms.open(); });
}

TF_Grupo_Icms::~TF_Grupo_Icms() {
    // The global pointer is cleared first, so nothing that runs during the destruction can find a
    // half-destroyed form. The form is then freed here, while the query it refers to still exists.
    F_Grupo_Icms_Detalhe = nullptr;
    detail_.reset();
}

void TF_Grupo_Icms::B_NovoClick() { detail_->NovoRegistro(Q_Grupo_Icms); }

void TF_Grupo_Icms::B_AlteraClick() { detail_->AlteraRegistro(Q_Grupo_Icms); }

// With the list closed or empty there is no current row, and the click does nothing.
void TF_Grupo_Icms::B_ExcluiClick() {
    if (Q_Grupo_Icms.isActive() && !Q_Grupo_Icms.isEmpty())
        detail_->ExcluiRegistro(Q_Grupo_Icms);
}

void TF_Grupo_Icms::B_PrintClick() {
    Grid = DBGrid1;
    TF_EntryGrid2::B_PrintClick();
}

void TF_Grupo_Icms::Q_Grupo_IcmsBeforePost() {
    // A code is refused when another group has it: on a new group, and on a
    // changed one, whose own row does not count.
    const bool inserting = Q_Grupo_Icms.state() == db::Query::State::Insert;
    db::Query existing(database_);
    existing.sql = QStringList{QStringLiteral(" select 1 existe"), QStringLiteral("   from zavro_ven.grupo_icms g "),
                               QStringLiteral("  where g.codigo_grupo_icms = :codigo_grupo_icms ")};
    if (!inserting)
        existing.sql << QStringLiteral("    and g.sequencial_grupo_icms <> :sequencial_grupo_icms ");
    // Suppose group 7 has code 10. A new group with code 10 finds that row and is refused. Saving
    // group 7 itself with code 10 leaves its own row out, finds nothing and goes through.
    const int code = Q_Grupo_Icms.fieldByName(QStringLiteral("CODIGO_GRUPO_ICMS")).asInteger();
    existing.params.set(QStringLiteral("codigo_grupo_icms"), code);
    if (!inserting)
        existing.params.set(QStringLiteral("sequencial_grupo_icms"),
                            Q_Grupo_Icms.fieldByName(QStringLiteral("SEQUENCIAL_GRUPO_ICMS")).value());
    existing.open();
    if (existing.isEmpty())
        return;
    ui::Dialogs::messageDialog(QStringLiteral("Atenção já existe Grupo de ICMS com o código ") + QString::number(code) +
                                   QStringLiteral(" ! Por favor verifique"),
                               ui::DialogKind::Information, {ui::DialogButton::Ok});
    // The exception is what stops the post; returning after the message would let the duplicate
    // code be saved.
    throw db::SilentAbort();
}

}  // namespace zavro::icms_groups
