#include "settlement_occurrence.h"

#include <db/query.h>

namespace zavro::purchase_parameters {

QString settlementOccurrenceProblem(db::Connection& database, const QString& occurrence) {
    bool number = false;
    const double code = occurrence.toDouble(&number);
    if (!number || code == 0)
        return QStringLiteral("Ocorrência Acerto não informada!");
    db::Query kind(&database);
    kind.setSql(QStringLiteral(" select tipo from zavro_pec.ocorrencia where codigo_ocorrencia = :codigo_ocorrencia "));
    kind.params.set(QStringLiteral("codigo_ocorrencia"), code);
    kind.open();
    if (kind.isEmpty())
        return QStringLiteral("Ocorrência não cadastrada!");
    if (kind.fieldByName(QStringLiteral("TIPO")).asString() != QLatin1String("D"))
        return QStringLiteral("Ocorrência não permitida! Informe apenas ocorrências do tipo Débito");
    return {};
}

}  // namespace zavro::purchase_parameters
