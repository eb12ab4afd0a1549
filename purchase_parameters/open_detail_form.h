#pragma once

#include <QString>

namespace zavro::purchase_parameters {

// What the list's handlers need of the detail form while it is open.
class OpenDetailForm {
public:
    virtual ~OpenDetailForm() = default;
    virtual int planoContasUnificado() const = 0;
    // Tells the user itself when the occurrence does not fit.
    virtual bool ValidarOcorrenciaAcerto(const QString& occurrence) = 0;
    // Posts the TFSA rows being edited.
    virtual void postTfsa() = 0;
    // Gives the named edit the focus when it can take it.
    virtual void focusEdit(const QString& name) = 0;
    // The two Funrural texts of the invoice, as their memos hold them.
    virtual QString funruralPayrollText() const = 0;
    virtual QString funruralRevenueText() const = 0;
};

}  // namespace zavro::purchase_parameters
