#pragma once

#include <db/update_sql.h>
#include <db/value.h>

namespace zavro::db {
class Connection;
class Query;
}  // namespace zavro::db

namespace zavro::icms_groups {

// An item's tax benefits, by company and state, with the names of their
// codes and the calculation formula of each; parameter `sequencial_item_grupo_icms`.
QString benefitsStatement();
db::UpdateSql benefitUpdates();
void setBenefitDisplayFormats(db::Query& benefits);
// A new benefit of the item: its key from the sequence, a presumed credit ("CP") with zero rates.
void applyNewBenefitDefaults(db::Connection& database, db::Query& benefits, const db::Value& item);

// Whether another benefit of the item has the same code (for a presumed
// credit, the same code, state and company).
bool Fn_VerificaBeneficioFiscal(db::Connection& database, const QString& P_BeneficioFiscal, const QString& p_uf,
                                const db::Value& P_CodigoEmpresa, const db::Value& P_IdGrupoIcmsBeneficioFiscal,
                                const db::Value& P_SequencialItemGrupoIcms);

// The warning about a benefit the item already has, every value in double
// quotes; a presumed credit names its company and state.
QString duplicateBenefitMessage(const QString& itemName, const QString& benefit);
QString duplicateBenefitMessage(const QString& itemName, const QString& benefit, const QString& company,
                                const QString& uf);

}  // namespace zavro::icms_groups
