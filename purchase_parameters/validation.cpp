// The save's rules in their order, and the two ways to run them: on a
// record being saved (the first failure is told) and over a stored record
// (every failure is noted).
#include "save_rules.h"

#include "dead_animal_settings.h"

#include <db/connection.h>

namespace zavro::purchase_parameters {

// The first row of a look-up; nothing when it finds none.
std::optional<FirstRow> readFirstRow(db::Connection& database, const QString& sql, const db::Parameters& parameters) {
    const auto query = db::openQuery(database, sql.split(QLatin1Char('\n')), parameters);
    if (query->isEmpty())
        return std::nullopt;
    FirstRow row;
    for (int i = 0; i < query->fieldCount(); ++i)
        row.insert(query->field(i).fieldName().toUpper(), query->field(i).value());
    return row;
}

using ui::DialogKind;

void Rules::run() {
    rule(1, [&] { occurrenceDeductsFromSettlement(); });
    rule(2, [&] { activeLayout("ID_LAYOUT_ETQ_ABATE"); });
    rule(3, [&] { activeLayout("LAYOUT_ETIQUETA_CLASSIFICACAO"); });
    rule(4, [&] {
        if (flag("UTILIZA_DESCLASSIFICACAO_BANDA") && field("METODO_IDENTIFICA_ANIMAL_ABATE").asString() == "C")
            fail(QStringLiteral("Atenção! Quando o Método de Identificação do animal na Rastreabilidade é por \"Crahá\", "
                                "não é possível utilizar o \"Controle Desclassificação por Banda\"!"),
                 DialogKind::Warning, "UTILIZA_DESCLASSIFICACAO_BANDA");
    });
    rule(5, [&] {
        if (flag("DESCONTAR_FUNDEPEC") && flag("DESCONTAR_FUNDEINFRA"))
            fail(QStringLiteral("Atenção! Não pode ativar a geração do Fundepec e Fundeinfra ao mesmo tempo. Desative uma "
                                "opção!."),
                 DialogKind::Warning, "DESCONTAR_FUNDEINFRA");
    });
    rule(6, [&] {
        if (flag("UTILIZA_WORKFLOW_PRECO_ACERTO") && isNull("FORMA_CONTROLE_WORKFLOW_ACERTO"))
            fail(QStringLiteral("Atenção! Informe a Forma de Controle de Alteração de Preços no Acerto - Aba Faturamento"),
                 DialogKind::Warning, "FORMA_CONTROLE_WORKFLOW_ACERTO");
    });
    rule(7, [&] {
        if (flag("UTILIZA_TOLERANCIA_DESCL_IDADE") && zeroOrNull("TOLERANCIA_MES"))
            fail(QStringLiteral("Atenção! Informe a Tolerância para Desclassificação por Idade - Aba Abate - "
                                "Rastreabilidade - Ponto de Controle - Ponto de Controle #1"),
                 DialogKind::Warning, "TOLERANCIA_MES");
    });
    rule(8, [&] {
        if (flag("TFSA_UTILIZA") && isNull("TFSA_CODIGO_OCORRENCIA"))
            fail(QStringLiteral("Atenção! Informe o Código da Ocorrência TFSA no Acerto - Aba Faturamento / TFSA"),
                 DialogKind::Warning, "TFSA_CODIGO_OCORRENCIA");
    });
    rule(9, [&] {
        if (flag("TFSA_UTILIZA") && isNull("TFSA_CODIGO_INDICE"))
            fail(QStringLiteral("Atenção! Informe o Código da Moeda TFSA no Acerto - Aba Faturamento / TFSA"),
                 DialogKind::Warning, "TFSA_CODIGO_INDICE");
    });
    rule(10, [&] {
        if (isNull("LOCAL_RECEBIMENTO_ANIMAIS"))
            fail(QStringLiteral("Atenção! Informe o Local Recebimento de Animais - Aba Abate / Escala."),
                 DialogKind::Warning, "LOCAL_RECEBIMENTO_ANIMAIS");
    });
    rule(11, [&] {
        if (!isNull("LOCAL_RECEBIMENTO_ANIMAIS") && field("LOCAL_RECEBIMENTO_ANIMAIS").asString().size() < 5)
            fail(QStringLiteral("Atenção! O Local Recebimento de Animais - Aba Abate / Escala - não poder ser menor que 5 "
                                "caracteres."),
                 DialogKind::Warning, "LOCAL_RECEBIMENTO_ANIMAIS");
    });
    rule(12, [&] { returnsOrderCategory(); });
    const bool unifiedChart = checking() ? unifiedChart_ == 1 : detail_ != nullptr && detail_->planoContasUnificado() == 1;
    if (unifiedChart) {
        const QString tail = QStringLiteral(" inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É "
                                            "necessário configurá-la no cadastro de Plano de Contas! ");
        rule(13, [&] { accountBelongsToCompany("EMPENHO_FUNRURAL", QStringLiteral("Conta Contábil Funrural") + tail); });
        rule(14, [&] {
            if (!isNull("EMPENHO_TRANSFERENCIA"))
                accountBelongsToCompany("EMPENHO_TRANSFERENCIA",
                                        QStringLiteral("Conta Contábil Transferência inválida, não pertencente a empresa ou "
                                                       "não visível no Módulo Financeiro! É necessário configurá-la no "
                                                       "cadastro de Plano de Contas! "));
        });
        rule(15, [&] { accountBelongsToCompany("EMPENHO_ADIANTAMENTO", QStringLiteral("Conta Contábil Compra") + tail); });
        rule(16, [&] {
            accountBelongsToCompany("EMPENHO_ADIANTAMENTO_ICMS", QStringLiteral("Conta Contábil Adiantamento ICMS") + tail);
        });
    }
    rule(17, [&] { settlementReturnsOccurrence(); });
    rule(18, [&] { icmsGroupSequence(); });
    rule(19, [&] {
        if (flag("UTILIZA_END_CLASS_FINAL") && isNull("CODIGO_ALMOXARIFADO_PADRAO"))
            fail(QStringLiteral("Como Utiliza Endereçamento na Classificação Final, o Almoxarifado Padrão deve ser "
                                "preenchido! "),
                 DialogKind::Error, "CODIGO_ALMOXARIFADO_PADRAO");
    });
    rule(20, [&] {
        if (!flag("UTILIZA_BONIFICACAO_RCM"))
            return;
        const std::pair<const char*, const char*> required[] = {
            {"RCM_MINIMO", "É necessário informar um valor para o RCM Mínimo! "},
            {"RCM_MAXIMO", "É necessário informar um valor para o RCM Máximo! "},
            {"INDICE_BONIFICACAO_MIN", "É necessário informar uma aliquota para o Índice de Bonificação Mínimo! "},
            {"INDICE_BONIFICACAO_MAX", "É necessário informar uma aliquota para o Índice de Bonificação Máximo! "}};
        for (const auto& [column, message] : required)
            if (isNull(column))
                fail(QString::fromUtf8(message), DialogKind::Error, column);
    });
    rule(21, [&] { labelPrintingForm(); });
    rule(22, [&] {
        natureOfOperationCategory("CATEGORIA_A_PRAZO",
                                  QStringLiteral("Na Aba Faturamento -  Natureza da Operação / Categoria - Faturamento "
                                                 "Entrada - Grupo Categoria - Campo A Prazo. "),
                                  QStringLiteral("Categoria A Prazo"));
    });
    rule(23, [&] {
        natureOfOperationCategory("CATEGORIA_A_VISTA",
                                  QStringLiteral("Na Aba Faturamento -  Natureza da Operação / Categoria - Faturamento "
                                                 "Entrada - Grupo Categoria - A Vista. "),
                                  QStringLiteral("Categoria A Vista"));
    });
    rule(24, [&] {
        natureOfOperationCategory("CATEGORIA_DEVOLUCAO_ENTRADA",
                                  QStringLiteral("Na Aba Faturamento -  Natureza da Operação / Categoria - Devolução - "
                                                 "Grupo Categoria - NF Entrada. "),
                                  QStringLiteral("Categoria de Devolução"));
    });
    rule(25, [&] {
        activeEntryCategory("CATEGORIA_A_PRAZO", QStringLiteral("Categoria a Prazo informada não está ativa! "));
    });
    rule(26, [&] {
        activeEntryCategory("CATEGORIA_A_VISTA", QStringLiteral("Categoria a Vista informada não está ativa! "));
    });
    rule(27, [&] {
        activeEntryCategory("CATEGORIA_COMPLEMENTO", QStringLiteral("Categoria de Complemento informada não está ativa! "));
    });
    rule(28, [&] {
        activeEntryCategory("CATEGORIA_DEVOLUCAO_ENTRADA",
                            QStringLiteral("Categoria de Devolução de Entrada informada não está ativa! "));
    });
    rule(29, [&] { taxType("TIPO_IMPOSTO_FUNRURAL", QStringLiteral("Funrural/Descontos"), {}); });
    rule(30, [&] { entryUnit(); });
    rule(31, [&] {
        if (flag("UTILIZA_DESCONTO_DEFAULT_PRECO") && zeroOrNull("PERC_DESCONTO_ACERTO_PRECO"))
            fail(QStringLiteral("É Necessário Informar um Percentual de Desconto para o Acerto!"), DialogKind::Warning,
                 "PERC_DESCONTO_ACERTO_PRECO", true);
    });
    rule(32, [&] {
        if (flag("UTILIZA_VALIDADE_OC") && zeroOrNull("DIAS_VALIDADE_OC"))
            fail(QStringLiteral("É Necessário Informar uma quantidade de dias para Validade!"), DialogKind::Warning,
                 "DIAS_VALIDADE_OC", true);
    });
    double summaries = 0;
    for (const char* summary : {"EXIBIR_RESUMO_ABATE_DESTINO", "EXIBIR_RESUMO_ABATE_SEXO", "EXIBIR_RESUMO_ABATE_PESO",
                                "EXIBIR_RESUMO_ABATE_ESPECIE", "EXIBIR_RESUMO_ABATE_CLASSIF"})
        summaries += number(summary);
    rule(33, [&] {
        if (summaries == 5)
            fail(QStringLiteral("Não é Permitido marcar os Cinco resumos para o Abate, devido ao Posicionamento de Tela, "
                                "Marque no Máximo Quatro!"),
                 DialogKind::Warning, "EXIBIR_RESUMO_ABATE_DESTINO");
    });
    rule(34, [&] {
        if (summaries == 0)
            fail(QStringLiteral("É Necessário Marcar ao Menos um Resumo de Abate!"), DialogKind::Warning,
                 "EXIBIR_RESUMO_ABATE_DESTINO");
    });
    rule(35, [&] {
        if (number("RENDIMENTO_PADRAO_CARCACA") < 0)
            fail(QStringLiteral("ATENÇÃO! O Redinmento Padrão da Carcaça deverá ser maior que 0 (Zero). Por favor "
                                "verique."),
                 DialogKind::Warning, "RENDIMENTO_PADRAO_CARCACA");
    });
    if (!checking() && detail_ != nullptr)  // 36
        detail_->postTfsa();
    rule(37, [&] {
        if (!flag("INFORMAR_ANIMAIS_MORTOS"))
            return;
        for (const char* column : {"TIPIFICACAO_MORTOS", "QUALIDADE_MORTOS", "TIPIFICACAO_SEQUESTRO", "QUALIDADE_SEQUESTRO"})
            if (isNull(column))
                fail(QStringLiteral("Operação não permitida! Foi marcado o campo Informar Animais Mortos no Acerto e não "
                                    "foram informados todos os dados referentes ao Destino e a Qualidade. Por favor "
                                    "verifique."),
                     DialogKind::Warning, column);
    });
    const struct {
        int rule;
        const char* flagColumn;
        const char* name;
        const char* columns[3];
    } funds[] = {{38, "DESCONTAR_FUNDEPEC", "Fundepec",
                  {"DESCRICAO_CAMPO_FUNDEPEC", "ALIQUOTA_FUNDEPEC", "TIPO_IMPOSTO_FUNDEPEC"}},
                 {39, "DESCONTAR_FUNDEINFRA", "Fundeinfra",
                  {"DESCRICAO_CAMPO_FUNDEINFRA", "ALIQUOTA_FUNDEINFRA", "TIPO_IMPOSTO_FUNDEINFRA"}}};
    for (const auto& fund : funds) {
        rule(fund.rule, [&] {
            if (!flag(fund.flagColumn))
                return;
            const QString name = QString::fromLatin1(fund.name);
            const QString messages[] = {QStringLiteral("É necessário informar a Descrição do Campo %1!").arg(name),
                                        QStringLiteral("É necessário informar a Alíquota %1!").arg(name),
                                        QStringLiteral("É necessário informar o Tipo Imposto %1!").arg(name)};
            for (int i = 0; i < 3; ++i)
                if (empty(fund.columns[i]))
                    fail(messages[i], DialogKind::Information, fund.columns[i], true);
        });
    }
    rule(40, [&] {
        if (number("FUNRURAL_PESSOA_FISICA") != number("FUNRURAL_PF_TOTAL"))
            fail(QStringLiteral("Atenção! O Percetual do Funrural Pessoa Física esta diferente do Total de Percentual da "
                                "Composição da Alíquota - Aba Faturamento - Funrural - Composição Alíquota"),
                 DialogKind::Warning, "FUNRURAL_PESSOA_FISICA");
        if (number("FUNRURAL_PESSOA_JURIDICA") != number("FUNRURAL_PJ_TOTAL"))
            fail(QStringLiteral("Atenção! O Percetual do Funrural Pessoa Jurídica esta diferente do Total de Percentual da "
                                "Composição da Alíquota - Aba Faturamento - Funrural - Composição Alíquota"),
                 DialogKind::Warning, "FUNRURAL_PESSOA_JURIDICA");
    });
    rule(41, [&] {
        taxType("TIPO_IMPOSTO_CONTRIBUICAO_PREV", QStringLiteral("Contribuição Previdenciária"),
                {{"TIPO_IMPOSTO_FUNRURAL", QStringLiteral("Tipo Imposto Contribuição Previdenciária não pode ser Igual ao "
                                                          "Tipo Imposto Funrural! Por favor Verique.")}});
    });
    rule(42, [&] {
        taxType("TIPO_IMPOSTO_GILRAT", QStringLiteral("GILRAT"),
                {{"TIPO_IMPOSTO_CONTRIBUICAO_PREV", QStringLiteral("Tipo Imposto GILRAT não pode ser igual ao Tipo Imposto "
                                                                   "Contribuição Previdenciária! Por favor Verifique.")},
                 {"TIPO_IMPOSTO_FUNRURAL",
                  QStringLiteral("Tipo Imposto GILRAT não pode ser Igual ao Tipo Imposto Funrural! Por favor Verique.")}});
    });
    rule(43, [&] {
        taxType("TIPO_IMPOSTO_SENAR", QStringLiteral("SENAR"),
                {{"TIPO_IMPOSTO_GILRAT",
                  QStringLiteral("Tipo Imposto SENAR não pode ser igual ao Tipo Imposto GILRAT! Por favor Verifique.")},
                 {"TIPO_IMPOSTO_FUNRURAL",
                  QStringLiteral("Tipo Imposto SENAR não pode ser Igual ao Tipo Imposto Funrural! Por favor Verique.")}});
    });
    rule(44, [&] { automaticCarcassClassification(); });
}

namespace {

QString lookupKey(const QString& sql, const db::Parameters& parameters) {
    QString key = sql;
    for (const auto& [name, value] : parameters.entries())
        key += u'\x1f' + name + u'=' + QString::number(static_cast<int>(value.type())) + u':' + value.toString();
    return key;
}

}  // namespace

const FirstRow* LookupCache::firstRow(db::Connection& database, const QString& sql, const db::Parameters& parameters) {
    const QString key = lookupKey(sql, parameters);
    auto found = rows_.find(key);
    if (found == rows_.end())
        found = rows_.insert(key, readFirstRow(database, sql, parameters));
    return found.value() ? &*found.value() : nullptr;
}

void MainTableBeforePost(db::Query& record, db::Connection& database, OpenDetailForm* detail) {
    Rules(record, database, detail).run();
    dropUnreportedDeadAnimalSettings(record);
}

std::vector<RuleFailure> checkParameters(db::Query& record, db::Connection& database, int unifiedChart,
                                         LookupCache& lookups) {
    std::vector<RuleFailure> failures;
    Rules(record, database, unifiedChart, lookups, failures).run();
    return failures;
}

}  // namespace zavro::purchase_parameters
