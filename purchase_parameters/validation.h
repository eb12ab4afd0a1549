#pragma once

#include <QString>

namespace zavro::db {
class Connection;
class Query;
}  // namespace zavro::db

namespace zavro::purchase_parameters {

// What the rules need of the detail form while it is open.
class DetailFormRules {
public:
    virtual ~DetailFormRules() = default;
    virtual int planoContasUnificado() const = 0;
    // Tells the user itself when the occurrence does not fit.
    virtual bool ValidarOcorrenciaAcerto(const QString& occurrence) = 0;
    // Posts the TFSA rows being edited.
    virtual void postTfsa() = 0;
    // Gives the named edit the focus when it can take it.
    virtual void focusEdit(const QString& name) = 0;
};

// The checks of a parameters record before it is posted, in order: the first
// that fails is told to the user and stops the post silently (db::SilentAbort).
// Also derives SEQUENCIAL_GRUPO_ICMS, FORMA_IMPRESSAO_ETIQUETA and the
// automatic carcass classification's API. `detail` is null when no detail
// form is open.
void MainTableBeforePost(db::Query& record, db::Connection& database, DetailFormRules* detail);

}  // namespace zavro::purchase_parameters
