#include "benefit_code_reads.h"

namespace zavro::icms_groups {

const QStringList& companyByCode() {
    static const QStringList lines{QStringLiteral("select codigo_empresa "), QStringLiteral("   ,   razao_social "),
                                   QStringLiteral("  from zavro_fis.empresa "),
                                   QStringLiteral(" where codigo_empresa = :codigo_empresa ")};
    return lines;
}

const QStringList& speciesByCode() {
    static const QStringList lines{QStringLiteral("select codigo_especie "), QStringLiteral("   ,   descricao "),
                                   QStringLiteral("   ,   sequencial_especie_titulo "),
                                   QStringLiteral("  from zavro_fin.especie_titulo "),
                                   QStringLiteral(" where codigo_especie = :codigo_especie ")};
    return lines;
}

const QStringList& supplierByCode() {
    static const QStringList lines{QStringLiteral("select codigo_fornecedor "), QStringLiteral("   ,   razao_social "),
                                   QStringLiteral("  from zavro_mat.fornecedor "),
                                   QStringLiteral(" where codigo_fornecedor = :codigo_fornecedor ")};
    return lines;
}

const QStringList& historyById() {
    static const QStringList lines{QStringLiteral("Select id_historico_icms "),
                                   QStringLiteral("   ,   descricao "),
                                   QStringLiteral("   ,   codigo_subitem "),
                                   QStringLiteral("   ,   descricao_fundamentacao_legal "),
                                   QStringLiteral("  from zavro_fis.historico_icms "),
                                   QStringLiteral(" where id_historico_icms = :id_historico_icms ")};
    return lines;
}

const QStringList& costObjectByCode() {
    static const QStringList lines{QStringLiteral("Select Ativo "), QStringLiteral("   ,   Descricao "),
                                   QStringLiteral("  From Zavro_Ger.Objeto_Custo "),
                                   QStringLiteral(" Where Codigo_Objeto_Custo = :codigo_objeto_custo ")};
    return lines;
}

}  // namespace zavro::icms_groups
