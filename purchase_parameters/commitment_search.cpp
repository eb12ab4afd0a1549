#include "commitment_search.h"

namespace zavro::purchase_parameters {

QString commitmentSearchSql(int planoContasUnificado, const db::Value& companyCode) {
    QString sql = QStringLiteral(" SELECT X.* FROM( Select Codigo_Empenho \"Código\", Descricao \"Descrição\" From "
                                 "zavro_Ger.Empenho Where Ativo = 1 and tipo_empenho_financeiro = 1 )X ");
    if (planoContasUnificado != 1)
        return sql;
    // The company code is written in as a number, never as text taken from the user.
    const QString company = QString::number(static_cast<long long>(companyCode.toDouble()));
    sql += QStringLiteral(" ,zavro_fis.conta_contabil cc");
    sql += QStringLiteral(" WHERE x.\"Código\" = cc.conta");
    sql += QStringLiteral(" AND ((cc.codigo_empresa = ");
    sql += company;
    sql += QStringLiteral(") OR");
    sql += QStringLiteral(" ( codigo_empresa IN (SELECT e.codigo_empresa");
    sql += QStringLiteral(" FROM zavro_fis.filial e");
    sql += QStringLiteral(" WHERE e.codigo_empresa_filial = ");
    sql += company;
    sql += QStringLiteral(")))");
    sql += QStringLiteral(" AND zavro_fis.pkg_conta_contabil.possui_filhos(cc.codigo_conta_contabil) = 0");
    return sql;
}

}  // namespace zavro::purchase_parameters
