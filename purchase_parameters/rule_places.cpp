#include "rule_places.h"

#include <QHash>

namespace zavro::purchase_parameters {

namespace {

struct Place {
    const char* control;
    const char* page;
};

// The columns the rules name, with their control and its pages on the detail form.
const QHash<QString, Place>& places() {
    static const QHash<QString, Place> table{
    {"ALIQUOTA_FUNDEINFRA", {"edtAliquotaFundeinfra", "Faturamento › Fundeinfra"}},
    {"ALIQUOTA_FUNDEPEC", {"edtAliquotaFundepec", "Faturamento › Fundepec"}},
    {"CATEGORIA_A_PRAZO", {"DBEdit6", "Faturamento › Natureza da Operação / Categoria › Faturamento Entrada › Categoria"}},
    {"CATEGORIA_A_VISTA", {"DBEdit7", "Faturamento › Natureza da Operação / Categoria › Faturamento Entrada › Categoria"}},
    {"CATEGORIA_COMPLEMENTO", {"DBEdit2", "Faturamento › Natureza da Operação / Categoria › Faturamento Entrada › Complemento"}},
    {"CATEGORIA_DEVOLUCAO_ENTRADA", {"DBEdit29", "Faturamento › Natureza da Operação / Categoria › Devolução"}},
    {"CATEGORIA_DEVOLUCAO_SAIDA", {"DBEdit30", "Faturamento › Natureza da Operação / Categoria › Devolução"}},
    {"CODIGO_GRUPO_ICMS", {"DBEdit28", "Faturamento"}},
    {"CODIGO_OCORRENCIA_DEV_PFISICA", {"DBEdit37", "Faturamento › Título a Pagar"}},
    {"DESCONTAR_FUNDEINFRA", {"ckbDescontarFundeinfra", "Faturamento › Fundeinfra"}},
    {"DESCONTAR_FUNDEPEC", {"chkDescontarFundepec", "Faturamento › Fundepec"}},
    {"DESCRICAO_CAMPO_FUNDEINFRA", {"edtDescricaoCampoFundeinfra", "Faturamento › Fundeinfra"}},
    {"DESCRICAO_CAMPO_FUNDEPEC", {"edtDescricaoCampo", "Faturamento › Fundepec"}},
    {"DESCRICAO_FORMA_IMPRESSAO_ETQ", {"cmbFormaImpressaoEtiqueta", "Abate › Rastreabilidade › Ponto de Controle › Classificação Final"}},
    {"DESC_API_CLASS_AUTO_CARCACA", {"DESC_API_CLASS_AUTO_CARCACA", "Abate › Rastreabilidade › Ponto de Controle › Classificação Final"}},
    {"DIAS_VALIDADE_OC", {"edtDiasValidadeOC", "Faturamento"}},
    {"EMPENHO_ADIANTAMENTO", {"DBEdit10", "Adiantamento"}},
    {"EMPENHO_ADIANTAMENTO_ICMS", {"DBEdit24", "Adiantamento"}},
    {"EMPENHO_FUNRURAL", {"DBEdit9", "Faturamento › Funrural › Geral"}},
    {"EMPENHO_TRANSFERENCIA", {"DBEdit12", "Geral"}},
    {"EXIBIR_RESUMO_ABATE_CLASSIF", {"chkResumoClassificacao", "Abate › Geral"}},
    {"EXIBIR_RESUMO_ABATE_DESTINO", {"chkResumoDestino", "Abate › Geral"}},
    {"EXIBIR_RESUMO_ABATE_ESPECIE", {"chkResumoEspecie", "Abate › Geral"}},
    {"EXIBIR_RESUMO_ABATE_PESO", {"chkResumoPeso", "Abate › Geral"}},
    {"EXIBIR_RESUMO_ABATE_SEXO", {"chkResumoSexo", "Abate › Geral"}},
    {"FUNRURAL_PESSOA_FISICA", {"DBEdit19", "Faturamento › Funrural › Geral"}},
    {"FUNRURAL_PESSOA_JURIDICA", {"DBEdit20", "Faturamento › Funrural › Geral"}},
    {"FUNRURAL_PF_TOTAL", {"edtFUNRURAL_PF_TOTAL", "Faturamento › Funrural › Composição Alíquota"}},
    {"FUNRURAL_PJ_TOTAL", {"edtFUNRURAL_PJ_TOTAL", "Faturamento › Funrural › Composição Alíquota"}},
    {"ID_API_CLASS_AUTO_CARCACA", {"edtAPIIntegracaoClassificacaoAutomatica", "Abate › Rastreabilidade › Ponto de Controle › Classificação Final"}},
    {"ID_LAYOUT_ETQ_ABATE", {"dbLayoutAbate", "Abate › Geral"}},
    {"INDICE_BONIFICACAO_MAX", {"DBEdit_IndiceMax", "Faturamento › Bonificação"}},
    {"INDICE_BONIFICACAO_MIN", {"DBEdit_IndiceMin", "Faturamento › Bonificação"}},
    {"INFORMAR_ANIMAIS_MORTOS", {"DBChk_AnimaisMortos", "Faturamento › Animais Mortos"}},
    {"LAYOUT_ETIQUETA_CLASSIFICACAO", {"DBEdit22", "Abate › Rastreabilidade › Ponto de Controle › Classificação Final"}},
    {"LOCAL_RECEBIMENTO_ANIMAIS", {"dbeLocalRecebimentoAnimais", "Abate › Escala"}},
    {"METODO_IDENTIFICA_ANIMAL_ABATE", {"DBRadioGroup1", "Abate › Rastreabilidade › Ponto de Controle › Ponto Controle #1"}},
    {"PERC_DESCONTO_ACERTO_PRECO", {"edtPercentualDescontoAbate", "Faturamento"}},
    {"QUALIDADE_MORTOS", {"DBEditQualidade", "Faturamento › Animais Mortos"}},
    {"QUALIDADE_SEQUESTRO", {"edtQualidadeSequestro", "Faturamento › Animais Mortos"}},
    {"RCM_MAXIMO", {"DBEdit_RCMMAX", "Faturamento › Bonificação"}},
    {"RCM_MINIMO", {"DBEdit_RCMMin", "Faturamento › Bonificação"}},
    {"RENDIMENTO_PADRAO_CARCACA", {"edtRendimentoPadraoCarcaca", "Abate › Estoque"}},
    {"SOMA_DEVOLUCAO_NOTA_ENTRADA", {"DBCheckBox33", "Faturamento › Título a Pagar"}},
    {"TFSA_CODIGO_INDICE", {"DBEditMoeda", "Faturamento › TFSA"}},
    {"TFSA_CODIGO_OCORRENCIA", {"DBEditOcorrencia", "Faturamento › TFSA"}},
    {"TFSA_UTILIZA", {"DBCheckBoxUtilizaTFSA", "Faturamento › TFSA"}},
    {"TIPIFICACAO_MORTOS", {"DBEditDestino", "Faturamento › Animais Mortos"}},
    {"TIPIFICACAO_SEQUESTRO", {"edtDestinoSequestro", "Faturamento › Animais Mortos"}},
    {"TIPO_IMPOSTO_CONTRIBUICAO_PREV", {"edtTipoImpostoPrevidencia", "Faturamento › Funrural › Composição Alíquota"}},
    {"TIPO_IMPOSTO_FUNDEINFRA", {"edtTipoImpostoFundeinfra", "Faturamento › Fundeinfra"}},
    {"TIPO_IMPOSTO_FUNDEPEC", {"edtTipoImpostoFundepec", "Faturamento › Fundepec"}},
    {"TIPO_IMPOSTO_FUNRURAL", {"edtTipoImpostoFunrural", "Faturamento › Funrural › Composição Alíquota"}},
    {"TIPO_IMPOSTO_GILRAT", {"edtTipoImpostoGilrat", "Faturamento › Funrural › Composição Alíquota"}},
    {"TIPO_IMPOSTO_SENAR", {"edtTipoImpostoSENAR", "Faturamento › Funrural › Composição Alíquota"}},
    {"TOLERANCIA_MES", {"DBEditToleranciaMeses", "Abate › Rastreabilidade › Ponto de Controle › Ponto Controle #1"}},
    {"UNIDADE_MEDIDA_NOTA_ENTRADA", {"DBEditUnidadeMedidaNotaEntrada", "Faturamento"}},
    {"UTILIZA_BONIFICACAO_RCM", {"DBCkB_Bonificacao", "Faturamento › Bonificação"}},
    {"UTILIZA_CLASS_AUTO_CARCACA", {"cxDBRadioGroup5", "Abate › Rastreabilidade › Ponto de Controle › Classificação Final"}},
    {"UTILIZA_DESCLASSIFICACAO_BANDA", {"chkUtilizaControleRebaixamentoPorBanda", "Abate › Rastreabilidade › Dados Gerais"}},
    {"UTILIZA_DESCONTO_DEFAULT_PRECO", {"chkUtilizaDescontoLoteAbate", "Faturamento"}},
    {"UTILIZA_END_CLASS_FINAL", {"DBCheckBox14", "Abate › Rastreabilidade › Ponto de Controle › Classificação Final"}},
    {"UTILIZA_TOLERANCIA_DESCL_IDADE", {"DBCheckBoxUtilizaToleranciaDesclassificacaoIdadePonto1", "Abate › Rastreabilidade › Ponto de Controle › Ponto Controle #1"}},
    {"UTILIZA_VALIDADE_OC", {"chkUtilizaValidadeOC", "Faturamento"}},
    };
    return table;
}

}  // namespace

ControlPlace placeOfColumn(const QString& column) {
    const auto found = places().constFind(column);
    if (found == places().constEnd())
        return {};
    return {QString::fromLatin1(found->control), QString::fromUtf8(found->page)};
}

}  // namespace zavro::purchase_parameters
