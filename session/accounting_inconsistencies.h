#pragma once

#include <framework/base_forms.h>

#include <db/query.h>
#include <report/report.h>

#include <memory>

namespace zavro::ui {
class CxGrid;
}

namespace zavro::session {

// The accounting inconsistencies the database recorded for a failed on-line
// accounting, listed in a grid with a count, and printed on request.
class TF_ProcessarContabilizacaoInconsistencia : public framework::TF_Single_Form5 {
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(db::Connection* database, QWidget* parent = nullptr);

    void B_ImprimeClick();
    void RelatorioBeforePrint();

    QString sEmpresaContabil;
    QString sPeriodoContabil;
    ui::SpeedButton* B_Imprime;
    ui::CxGrid* cxGrid1;
    db::Query Q_Inconsistencia;
    report::Report Relatorio;
    report::Label* pplbEmpresa;
    report::Label* pplbPeriodo;

private:
    void layOutReport();
};

// The window while the error dialog lists inconsistencies; none otherwise.
extern std::unique_ptr<TF_ProcessarContabilizacaoInconsistencia> F_ProcessarContabilizacaoInconsistencia;

}  // namespace zavro::session
