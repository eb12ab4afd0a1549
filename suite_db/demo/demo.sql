-- Demo data of the suite, in the production dialect: a small group of
-- companies with what their cattle purchases look up. One statement ends
-- each line that ends with ';'.
INSERT INTO zavro.config_zavro (codigo_pais_empresa, lotes_abate_manual_reservados, utiliza_ordem_recebimento, plano_contas_unificado, utiliza_fundersul, utiliza_credito_presumido, utiliza_icms_st_antecipado) VALUES (1058, 1, 1, 0, 0, 1, 0);

INSERT INTO zavro_fis.empresa (codigo_empresa, razao_social, ramo_atividade) VALUES (1, 'Frigorífico Boa Vista Ltda', 'FRIG');
INSERT INTO zavro_fis.empresa (codigo_empresa, razao_social) VALUES (2, 'Frigorífico Boa Vista Ltda - Filial Anápolis');
INSERT INTO zavro_fis.empresa (codigo_empresa, razao_social) VALUES (3, 'Carnes do Cerrado S.A.');
INSERT INTO zavro_fis.empresa (codigo_empresa, razao_social) VALUES (4, 'Pantanal Alimentos Ltda');
INSERT INTO zavro_fis.empresa (codigo_empresa, razao_social) VALUES (5, 'Boi Gordo Comércio de Carnes Eireli');
INSERT INTO zavro_fis.filial (codigo_empresa, codigo_empresa_filial) VALUES (1, 2);
-- The user who creates the database sees every company.
INSERT INTO zavro.usuario_empresa (usuario, codigo_empresa) SELECT USER, codigo_empresa FROM zavro_fis.empresa;

INSERT INTO zavro_fis.tipo_imposto (codigo_tipo_imposto, entrada, descricao) VALUES (1, 1, 'ICMS');
INSERT INTO zavro_fis.tipo_imposto (codigo_tipo_imposto, entrada, descricao) VALUES (10, 1, 'Funrural');
INSERT INTO zavro_fis.tipo_imposto (codigo_tipo_imposto, entrada, descricao) VALUES (11, 1, 'Contribuição Previdenciária');
INSERT INTO zavro_fis.tipo_imposto (codigo_tipo_imposto, entrada, descricao) VALUES (12, 1, 'GILRAT');
INSERT INTO zavro_fis.tipo_imposto (codigo_tipo_imposto, entrada, descricao) VALUES (13, 1, 'SENAR');
INSERT INTO zavro_fis.tipo_imposto (codigo_tipo_imposto, entrada, descricao) VALUES (20, 1, 'Fundepec');
INSERT INTO zavro_fis.tipo_imposto (codigo_tipo_imposto, entrada, descricao) VALUES (21, 1, 'Fundeinfra');
INSERT INTO zavro_fis.tipo_imposto (codigo_tipo_imposto, entrada, descricao) VALUES (22, 1, 'Fundesa');
INSERT INTO zavro_fis.tipo_imposto (codigo_tipo_imposto, entrada, descricao) VALUES (23, 1, 'TFSA');
-- Taxes a sale adds to its ICMS.
INSERT INTO zavro_fis.tipo_imposto (codigo_tipo_imposto, saida, descricao) VALUES (30, 1, 'PIS');
INSERT INTO zavro_fis.tipo_imposto (codigo_tipo_imposto, saida, descricao) VALUES (31, 1, 'COFINS');
INSERT INTO zavro_fis.historico (id_historico, codigo_historico, descricao) VALUES (1, 101, 'Compra de gado para abate');
INSERT INTO zavro_fis.historico (id_historico, codigo_historico, descricao) VALUES (2, 102, 'Frete sobre compra de gado');

INSERT INTO zavro_ger.objeto_custo (codigo_objeto_custo, descricao, ativo) VALUES (100, 'Compra de Gado', 1);
INSERT INTO zavro_ger.objeto_custo (codigo_objeto_custo, descricao, ativo) VALUES (200, 'Adiantamento a Pecuaristas', 1);
INSERT INTO zavro_ger.objeto_custo (codigo_objeto_custo, descricao, ativo) VALUES (300, 'Crédito Presumido de ICMS - Abate', 1);
INSERT INTO zavro_ger.objeto_custo (codigo_objeto_custo, descricao, ativo) VALUES (310, 'Crédito Presumido de ICMS - Desossa', 1);
INSERT INTO zavro_ger.objeto_custo (codigo_objeto_custo, descricao, ativo) VALUES (390, 'Crédito Presumido de ICMS (inativo)', 0);
INSERT INTO zavro_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro) VALUES (2110101, 'Fornecedores de Gado', 1, 1);
INSERT INTO zavro_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro) VALUES (2110205, 'Funrural a Recolher', 1, 1);
INSERT INTO zavro_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro) VALUES (1130401, 'Adiantamento a Fornecedores', 1, 1);
INSERT INTO zavro_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro) VALUES (1130499, 'Adiantamentos (inativo)', 0, 1);

INSERT INTO zavro_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) VALUES (1, 'DP', 'Duplicata');
INSERT INTO zavro_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) VALUES (2, 'NP', 'Nota Promissória Rural');
INSERT INTO zavro_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) VALUES (3, 'TR', 'Transferência entre Filiais');
INSERT INTO zavro_fin.ocorrencia_pagar (id_ocorrencia_pagar, descricao) VALUES (1, 'Pagamento de Gado');
INSERT INTO zavro_fin.ocorrencia_pagar (id_ocorrencia_pagar, descricao) VALUES (2, 'Pagamento de Frete');
INSERT INTO zavro_fin.indice (codigo_indice, descricao, cifra) VALUES (1, 'UPF-RS', 'UPF');
INSERT INTO zavro_fin.indice (codigo_indice, descricao, cifra) VALUES (2, 'Arroba do Boi', NULL);

INSERT INTO zavro_mat.natureza_operacao (codigo_natureza_operacao, nome) VALUES (1.101, 'Compra para industrialização');
INSERT INTO zavro_mat.natureza_operacao (codigo_natureza_operacao, nome) VALUES (2.101, 'Compra para industrialização - fora do estado');
INSERT INTO zavro_mat.natureza_operacao (codigo_natureza_operacao, nome) VALUES (1.201, 'Devolução de venda');
INSERT INTO zavro_mat.natureza_operacao (codigo_natureza_operacao, nome) VALUES (2.201, 'Devolução de venda - fora do estado');
INSERT INTO zavro_mat.natureza_operacao (codigo_natureza_operacao, nome) VALUES (5.152, 'Transferência de mercadoria');
INSERT INTO zavro_mat.natureza_operacao (codigo_natureza_operacao, nome) VALUES (6.152, 'Transferência de mercadoria - fora do estado');
INSERT INTO zavro_mat.natureza_operacao (codigo_natureza_operacao, nome) VALUES (5.101, 'Venda de produção do estabelecimento');
INSERT INTO zavro_mat.natureza_operacao (codigo_natureza_operacao, nome) VALUES (6.101, 'Venda de produção do estabelecimento - fora do estado');
INSERT INTO zavro_mat.natureza_operacao (codigo_natureza_operacao, nome) VALUES (5.949, 'Outra saída de mercadoria não especificada');
INSERT INTO zavro_mat.natureza_operacao (codigo_natureza_operacao, nome) VALUES (5.656, 'Venda de combustível adquirido de terceiros a consumidor final');
-- The sales of goods under tax substitution, which the state's ST declaration (DIEF) reports when made inside the state.
INSERT INTO zavro_mat.natureza_operacao (codigo_natureza_operacao, nome, tipo_natureza) VALUES (5.401, 'Venda de produção do estabelecimento sujeita a ST, como substituto', 'DE');
INSERT INTO zavro_mat.natureza_operacao (codigo_natureza_operacao, nome, tipo_natureza) VALUES (5.405, 'Venda de mercadoria sujeita a ST, como contribuinte substituído', 'DE');
INSERT INTO zavro_mat.natureza_operacao (codigo_natureza_operacao, nome, tipo_natureza) VALUES (6.401, 'Venda de produção do estabelecimento sujeita a ST - fora do estado', 'FE');
UPDATE zavro_mat.natureza_operacao SET operacao = CASE WHEN codigo_natureza_operacao < 5 THEN 'E' ELSE 'S' END;
INSERT INTO zavro_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, ativa) VALUES (1, 'Compra de Gado a Prazo', 1);
INSERT INTO zavro_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, ativa) VALUES (2, 'Compra de Gado à Vista', 1);
INSERT INTO zavro_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, ativa) VALUES (3, 'Complemento de Preço', 1);
INSERT INTO zavro_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, ativa) VALUES (4, 'Devolução de Entrada', 1);
INSERT INTO zavro_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, ativa) VALUES (9, 'Compra Antiga (inativa)', 0);
-- The cattle purchase's categories; Fundeinfra may exempt those that print a return note.
UPDATE zavro_mat.categoria_nota_entrada SET visibilidade = 'F', imprime_nota_devolucao = CASE WHEN sequencial_categoria_entrada = 3 THEN 0 ELSE 1 END;
INSERT INTO zavro_mat.almoxarifado (codigo_almoxarifado, nome) VALUES (1, 'Almoxarifado Central');
INSERT INTO zavro_mat.almoxarifado (codigo_almoxarifado, nome) VALUES (2, 'Câmara Fria');
INSERT INTO zavro_mat.tipo_movimentacao (codigo_tipo_movimentacao, descricao) VALUES (10, 'Entrada de Gado');
INSERT INTO zavro_mat.tipo_movimentacao (codigo_tipo_movimentacao, descricao) VALUES (11, 'Entrada por Classificação');
INSERT INTO zavro_mat.tipo_movimentacao (codigo_tipo_movimentacao, descricao) VALUES (20, 'Saída para Abate');
INSERT INTO zavro_mat.tipo_movimentacao (codigo_tipo_movimentacao, descricao) VALUES (21, 'Saída por Classificação');
INSERT INTO zavro_mat.tipo_movimentacao (codigo_tipo_movimentacao, descricao) VALUES (22, 'Devolução de Saída');
INSERT INTO zavro_mat.unidade_medida (codigo_unidade_medida, descricao, visivel_faturamento_entrada) VALUES ('CB', 'Cabeça', 1);
INSERT INTO zavro_mat.unidade_medida (codigo_unidade_medida, descricao, visivel_faturamento_entrada) VALUES ('KG', 'Quilograma', 1);
INSERT INTO zavro_mat.unidade_medida (codigo_unidade_medida, descricao, visivel_faturamento_entrada) VALUES ('@', 'Arroba', 1);
INSERT INTO zavro_mat.unidade_medida (codigo_unidade_medida, descricao, visivel_faturamento_entrada) VALUES ('CX', 'Caixa', 0);
INSERT INTO zavro_mat.integracao_api (id_integracao_api, nome) VALUES (1, 'Classificação Automática de Carcaças');

INSERT INTO zavro_ven.categoria_pedido (sequencial_categoria_pedido, descricao, ativa) VALUES (1, 'Venda Mercado Interno', 1);
INSERT INTO zavro_ven.categoria_pedido (sequencial_categoria_pedido, descricao, ativa) VALUES (2, 'Devolução de Compra', 1);
INSERT INTO zavro_ven.categoria_pedido (sequencial_categoria_pedido, descricao, ativa) VALUES (3, 'Exportação (inativa)', 0);
INSERT INTO zavro_ven.categoria_pedido (sequencial_categoria_pedido, descricao, ativa) VALUES (4, 'Venda Atacado', 1);
INSERT INTO zavro_ven.layout_exp (id_layout_exp, descricao, ativo) VALUES (1, 'Etiqueta de Classificação 100x50', 1);
INSERT INTO zavro_ven.layout_exp (id_layout_exp, descricao, ativo) VALUES (2, 'Etiqueta de Abate 100x150', 1);
INSERT INTO zavro_ven.layout_exp (id_layout_exp, descricao, ativo) VALUES (3, 'Etiqueta de Identificação', 1);
INSERT INTO zavro_ven.layout_exp (id_layout_exp, descricao, ativo) VALUES (4, 'Etiqueta Antiga (inativa)', 0);
INSERT INTO zavro_ven.grupo_icms (codigo_grupo_icms, descricao) VALUES (10, 'Compra de Gado em Goiás');
INSERT INTO zavro_ven.grupo_icms (codigo_grupo_icms, descricao) VALUES (20, 'Compra de Gado Interestadual');
INSERT INTO zavro_ven.grupo_icms (codigo_grupo_icms, descricao) VALUES (30, 'Venda de Carne no Estado');
INSERT INTO zavro_ven.grupo_icms (codigo_grupo_icms, descricao) VALUES (40, 'Combustíveis da Frota Própria');
INSERT INTO zavro_ven.entidade (id_entidade, nome, ativa) VALUES (1, 'João Batista de Souza', 1);
INSERT INTO zavro_ven.entidade (id_entidade, nome, ativa) VALUES (2, 'Agropecuária Santa Fé Ltda', 1);
INSERT INTO zavro_ven.entidade (id_entidade, nome, ativa) VALUES (3, 'Carlos Henrique Prado', 1);
INSERT INTO zavro_ven.entidade (id_entidade, nome, ativa) VALUES (4, 'Pecuária Velha (inativa)', 0);

INSERT INTO zavro_pec.motivo_desclassificacao (sigla, descricao) VALUES ('CAN', 'Desclassificado na Canaleta');
INSERT INTO zavro_pec.motivo_desclassificacao (sigla, descricao) VALUES ('HEM', 'Hematoma');
INSERT INTO zavro_pec.ocorrencia (codigo_ocorrencia, descricao, tipo) VALUES (1, 'Devolução a Pessoa Física', 'D');
INSERT INTO zavro_pec.ocorrencia (codigo_ocorrencia, descricao, tipo) VALUES (2, 'Taxa de Fiscalização Sanitária', 'D');
INSERT INTO zavro_pec.ocorrencia (codigo_ocorrencia, descricao, tipo) VALUES (3, 'Bonificação por Qualidade', 'C');
-- The sanitary inspection fee is deducted from the settlement (TFSA is settled under it).
UPDATE zavro_pec.ocorrencia SET deduzir_acerto = CASE WHEN codigo_ocorrencia = 2 THEN 1 ELSE 0 END;
INSERT INTO zavro_pec.propriedade_rural (id_propriedade_rural, descricao) VALUES (1, 'Fazenda Boa Esperança');
INSERT INTO zavro_pec.propriedade_rural (id_propriedade_rural, descricao) VALUES (2, 'Fazenda Santa Fé');
INSERT INTO zavro_pec.tipificacao_gado (id_tipificacao_gado, descricao) VALUES (1, 'Graxaria');
INSERT INTO zavro_pec.tipificacao_gado (id_tipificacao_gado, descricao) VALUES (2, 'Sequestro Sanitário');
INSERT INTO zavro_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) VALUES (1, 'Padrão');
INSERT INTO zavro_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) VALUES (2, 'Condenada');
INSERT INTO zavro_pec.especie_gado (id_especie_gado, descricao, ativo) VALUES (1, 'Boi', 1);
INSERT INTO zavro_pec.especie_gado (id_especie_gado, descricao, ativo) VALUES (2, 'Vaca', 1);
INSERT INTO zavro_pec.especie_gado (id_especie_gado, descricao, ativo) VALUES (3, 'Novilha', 1);
INSERT INTO zavro_pec.especie_gado (id_especie_gado, descricao, ativo) VALUES (4, 'Novilho Precoce', 1);
INSERT INTO zavro_pec.grupo_especie (id_grupo_especie, descricao) VALUES (1, 'Machos');
INSERT INTO zavro_pec.grupo_especie (id_grupo_especie, descricao) VALUES (2, 'Fêmeas');

-- Parameters for most companies (Pantanal Alimentos and Boi Gordo have none yet).
INSERT INTO zavro_pec.parametros (codigo_empresa, tipo_formulario_relatorio_sif, modelo_npr, observacao_npr, dias_limite_abate, serie, layout_acerto, tipo_lote_abate, forma_escala_abate, funrural_pf_gilral, funrural_pf_contribuicao, funrural_pf_senar, funrural_pj_gilral, funrural_pj_contribuicao, funrural_pj_senar, tipo_imposto_funrural, empenho_funrural, natureza_dentro_estado, natureza_fora_estado, categoria_a_prazo, categoria_a_vista, unidade_medida_nota_entrada, hora_inicio_abate) VALUES (1, 'P', 1, 'Pagamento em até 30 dias após o abate.', 3, '1', 'A', 'M', 'E', 0.1, 1.2, 0.2, 0.1, 1.7, 0.25, 10, 2110205, 1.101, 2.101, 1, 2, 'CB', TO_DATE('01/01/2024 05:30', 'DD/MM/YYYY HH24:MI'));
INSERT INTO zavro_pec.parametros (codigo_empresa, tipo_formulario_relatorio_sif, modelo_npr, dias_limite_abate, serie, layout_acerto, tipo_lote_abate, forma_escala_abate, funrural_pf_gilral, funrural_pf_contribuicao, funrural_pf_senar, funrural_pj_gilral, funrural_pj_contribuicao, funrural_pj_senar, tipo_imposto_funrural, natureza_dentro_estado, natureza_fora_estado, categoria_a_prazo, unidade_medida_nota_entrada) VALUES (2, 'B', 0, 2, '2', 'B', 'A', 'L', 0.1, 1.2, 0.2, 0.1, 1.7, 0.25, 10, 1.101, 2.101, 1, 'KG');
-- Carnes do Cerrado still points its advances at a commitment that was closed: the accounting finds it.
INSERT INTO zavro_pec.parametros (codigo_empresa, tipo_formulario_relatorio_sif, modelo_npr, dias_limite_abate, serie, layout_acerto, tipo_lote_abate, forma_escala_abate, funrural_pf_gilral, funrural_pf_contribuicao, funrural_pf_senar, tipo_imposto_funrural, natureza_dentro_estado, categoria_a_prazo, unidade_medida_nota_entrada, empenho_adiantamento) VALUES (3, 'P', 0, 5, '1', 'A', 'A', 'E', 0.1, 1.2, 0.2, 10, 1.101, 1, '@', 1130499);
-- The two Boa Vista companies pass every check before saving; Carnes do Cerrado does not (its advance commitment).
UPDATE zavro_pec.parametros SET local_recebimento_animais = 'Curral de Recepção', remocao_cupim = 'P', portaria_boletim_abate = 1, porta_impressao_romaneio_abate = 'LPT1', forma_impressao_etiqueta = 'UN', exibir_resumo_abate_destino = 1, exibir_resumo_abate_sexo = 1, funrural_pessoa_fisica = 1.5, funrural_pessoa_juridica = 2.05 WHERE codigo_empresa IN (1, 2);
INSERT INTO zavro_pec.parametros_natureza_operacao (id_parametros_nat_operacao, codigo_empresa, sequencial_categoria_entrada, natureza_dentro_estado, natureza_fora_estado, gera_financeiro) VALUES (zavro_pec.sq_parametros_nat_operacao.NEXTVAL, 1, 4, 1.201, 2.201, 1);
INSERT INTO zavro_pec.parametros_natureza_operacao (id_parametros_nat_operacao, codigo_empresa, sequencial_categoria_entrada, natureza_dentro_estado, natureza_fora_estado, gera_financeiro) VALUES (zavro_pec.sq_parametros_nat_operacao.NEXTVAL, 1, 3, 1.101, 2.101, 0);
INSERT INTO zavro_pec.parametros_tfsa (id_parametros_tfsa, codigo_empresa, id_especie_gado, aliquota, tipo) VALUES (zavro_pec.sq_parametros_tfsa.NEXTVAL, 1, 1, 2.5, 'V');
INSERT INTO zavro_pec.parametros_fundesa (id_parametros_fundesa, codigo_empresa, id_grupo_especie, valor_indice) VALUES (zavro_pec.sq_parametros_fundesa.NEXTVAL, 3, 1, 0.3);
-- The two Boa Vista companies trace their carcasses by badge and classify them before the slaughter weighing; the entry reclassification movement is still to be chosen.
UPDATE zavro_pec.parametros SET metodo_identifica_animal_abate = 'C', tamanho_cracha_identificacao = 10, ponto_leitura_cracha_rastreab = 1, modo_desclassificacao_rastreab = 1, modo_classificacao_final = 0, local_imp_etq_rastreabilidade = 0, utiliza_class_auto_carcaca = 0, ponto_desclass_cronologia = 'CAL', percent_rebaixamento_lote = 50, rendimento_padrao_carcaca = 52.5, codigo_tipo_movimentacao = 10, tipo_movimentacao_entrada = 10, tipo_movimentacao_saida = 20, tipo_mov_devolucao = 22, tipo_movimentacao_class_sai = 21 WHERE codigo_empresa IN (1, 2);
-- Frigorífico Boa Vista settles TFSA and Fundesa and exempts a category and a supplier from Fundeinfra.
UPDATE zavro_pec.parametros SET tfsa_utiliza = 1, tfsa_codigo_ocorrencia = 2, tfsa_codigo_indice = 2, fundesa_calcular = 1, fundesa_codigo_indice = 1, fundesa_codigo_tipo_imposto = 22 WHERE codigo_empresa = 1;
INSERT INTO zavro_pec.parametros_fundesa (id_parametros_fundesa, codigo_empresa, id_grupo_especie, valor_indice) VALUES (zavro_pec.sq_parametros_fundesa.NEXTVAL, 1, 1, 0.5);
INSERT INTO zavro_pec.parametros_fundeinfra (id_parametros_fundeinfra, codigo_empresa, categoria_entrada_isenta) VALUES (zavro_pec.sq_parametros_fundeinfra.NEXTVAL, 1, 4);
INSERT INTO zavro_pec.parametros_fundeinfra (id_parametros_fundeinfra, codigo_empresa, codigo_fornecedor_isento) VALUES (zavro_pec.sq_parametros_fundeinfra.NEXTVAL, 1, 2);
INSERT INTO zavro_pec.tara_grupo_especie (id_tara_grupo_especie, codigo_empresa, id_grupo_especie, tara) VALUES (zavro_pec.sq_tara_grupo_especie.NEXTVAL, 1, 1, 1.5);
INSERT INTO zavro_pec.tara_grupo_especie (id_tara_grupo_especie, codigo_empresa, id_grupo_especie, tara) VALUES (zavro_pec.sq_tara_grupo_especie.NEXTVAL, 1, 2, 1.2);
INSERT INTO zavro_pec.parametros_permite_alt_pesagem (id_param_permite_alt_pesagem, codigo_empresa, usuario) VALUES (zavro_pec.sq_param_permite_alt_pesagem.NEXTVAL, 1, USER);

INSERT INTO zavro_fin.indice_valor (codigo_indice, data, valor) VALUES (1, TO_DATE('01/01/2024', 'DD/MM/YYYY'), 25.21);
INSERT INTO zavro_fin.indice_valor (codigo_indice, data, valor) VALUES (1, TO_DATE('01/01/2025', 'DD/MM/YYYY'), 26.78);
INSERT INTO zavro_fin.indice_valor (codigo_indice, data, valor) VALUES (2, TO_DATE('01/12/2025', 'DD/MM/YYYY'), 315.5);
INSERT INTO zavro_fis.conta_contabil (codigo_conta_contabil, conta, descricao, codigo_empresa, codigo_conta_pai, ativa, visivel_financeiro, possui_centro_custo) VALUES (1, 2110, 'Fornecedores', 1, NULL, 1, 1, 0);
INSERT INTO zavro_fis.conta_contabil (codigo_conta_contabil, conta, descricao, codigo_empresa, codigo_conta_pai, ativa, visivel_financeiro, possui_centro_custo) VALUES (2, 2110101, 'Fornecedores de Gado', 1, 1, 1, 1, 1);
INSERT INTO zavro_fis.conta_contabil (codigo_conta_contabil, conta, descricao, codigo_empresa, codigo_conta_pai, ativa, visivel_financeiro, possui_centro_custo) VALUES (3, 2110205, 'Funrural a Recolher', 1, 1, 1, 1, 0);
INSERT INTO zavro_fis.conta_contabil (codigo_conta_contabil, conta, descricao, codigo_empresa, codigo_conta_pai, ativa, visivel_financeiro, possui_centro_custo) VALUES (4, 1130401, 'Adiantamento a Fornecedores', 3, NULL, 1, 1, 0);
INSERT INTO zavro_fis.conta_contabil_objeto_custo (codigo_conta_contabil, codigo_objeto_custo) VALUES (2, 100);
INSERT INTO zavro_fis.conta_contabil (codigo_conta_contabil, conta, descricao, codigo_empresa, codigo_conta_pai, ativa, visivel_financeiro, possui_centro_custo) VALUES (5, 1140, 'Tributos a Recuperar', 1, NULL, 1, 1, 0);
INSERT INTO zavro_fis.conta_contabil (codigo_conta_contabil, conta, descricao, codigo_empresa, codigo_conta_pai, ativa, visivel_financeiro, possui_centro_custo) VALUES (6, 1140201, 'ICMS Crédito Presumido a Recuperar', 1, 5, 1, 1, 1);
INSERT INTO zavro_fis.conta_contabil (codigo_conta_contabil, conta, descricao, codigo_empresa, codigo_conta_pai, ativa, visivel_financeiro, possui_centro_custo) VALUES (7, 1140202, 'ICMS a Recuperar - Apuração Fiscal', 1, 5, 1, 0, 0);
INSERT INTO zavro_fis.conta_contabil (codigo_conta_contabil, conta, descricao, codigo_empresa, codigo_conta_pai, ativa, visivel_financeiro, possui_centro_custo) VALUES (8, 1140299, 'ICMS Crédito Presumido (encerrada)', 1, 5, 0, 1, 0);
INSERT INTO zavro_fis.conta_contabil_objeto_custo (codigo_conta_contabil, codigo_objeto_custo) VALUES (6, 300);
INSERT INTO zavro_fis.conta_contabil_objeto_custo (codigo_conta_contabil, codigo_objeto_custo) VALUES (6, 310);
INSERT INTO zavro_fis.parametro_contabil (nome, valor_n) VALUES ('p$_visualiza_historico_titulo_pagar', 1);
-- The ICMS tax situations (CST, origin and situation), with the taxation and reduction types of the schema's comment.
INSERT INTO zavro_fis.situacao_tributaria (codigo_situacao_tributaria, descricao, codigo_tipo_tributacao, codigo_tipo_reducao, substituicao_tributaria, tributacao_monofasica, diferimento) VALUES ('000', 'Tributada integralmente', 1, 0, 0, 0, 0);
INSERT INTO zavro_fis.situacao_tributaria (codigo_situacao_tributaria, descricao, codigo_tipo_tributacao, codigo_tipo_reducao, substituicao_tributaria, tributacao_monofasica, diferimento) VALUES ('010', 'Tributada e com cobrança do ICMS por substituição tributária', 5, 0, 1, 0, 0);
INSERT INTO zavro_fis.situacao_tributaria (codigo_situacao_tributaria, descricao, codigo_tipo_tributacao, codigo_tipo_reducao, substituicao_tributaria, tributacao_monofasica, diferimento) VALUES ('020', 'Com redução de base de cálculo', 3, 3, 0, 0, 0);
INSERT INTO zavro_fis.situacao_tributaria (codigo_situacao_tributaria, descricao, codigo_tipo_tributacao, codigo_tipo_reducao, substituicao_tributaria, tributacao_monofasica, diferimento) VALUES ('040', 'Isenta', 2, 2, 0, 0, 0);
INSERT INTO zavro_fis.situacao_tributaria (codigo_situacao_tributaria, descricao, codigo_tipo_tributacao, codigo_tipo_reducao, substituicao_tributaria, tributacao_monofasica, diferimento) VALUES ('051', 'Diferimento', 4, 1, 0, 0, 1);
INSERT INTO zavro_fis.situacao_tributaria (codigo_situacao_tributaria, descricao, codigo_tipo_tributacao, codigo_tipo_reducao, substituicao_tributaria, tributacao_monofasica, diferimento) VALUES ('060', 'ICMS cobrado anteriormente por substituição tributária', 6, 0, 0, 0, 0);
INSERT INTO zavro_fis.situacao_tributaria (codigo_situacao_tributaria, descricao, codigo_tipo_tributacao, codigo_tipo_reducao, substituicao_tributaria, tributacao_monofasica, diferimento) VALUES ('070', 'Com redução de base de cálculo e cobrança do ICMS por substituição tributária', 5, 1, 1, 0, 0);
INSERT INTO zavro_fis.situacao_tributaria (codigo_situacao_tributaria, descricao, codigo_tipo_tributacao, codigo_tipo_reducao, substituicao_tributaria, tributacao_monofasica, diferimento) VALUES ('110', 'Estrangeira, importação direta - tributada e com cobrança do ICMS por substituição tributária', 5, 0, 1, 0, 0);
INSERT INTO zavro_fis.situacao_tributaria (codigo_situacao_tributaria, descricao, codigo_tipo_tributacao, codigo_tipo_reducao, substituicao_tributaria, tributacao_monofasica, diferimento) VALUES ('170', 'Estrangeira, importação direta - com redução de base de cálculo e cobrança do ICMS por substituição tributária', 5, 1, 1, 0, 0);
INSERT INTO zavro_fis.situacao_tributaria (codigo_situacao_tributaria, descricao, codigo_tipo_tributacao, codigo_tipo_reducao, substituicao_tributaria, tributacao_monofasica, diferimento) VALUES ('002', 'Tributação monofásica própria sobre combustíveis', 7, 0, 0, 1, 0);
INSERT INTO zavro_fis.situacao_tributaria (codigo_situacao_tributaria, descricao, codigo_tipo_tributacao, codigo_tipo_reducao, substituicao_tributaria, tributacao_monofasica, diferimento) VALUES ('015', 'Tributação monofásica própria e com responsabilidade pela retenção sobre combustíveis', 7, 1, 0, 1, 0);
INSERT INTO zavro_fis.situacao_tributaria (codigo_situacao_tributaria, descricao, codigo_tipo_tributacao, codigo_tipo_reducao, substituicao_tributaria, tributacao_monofasica, diferimento) VALUES ('053', 'Tributação monofásica sobre combustíveis com recolhimento diferido', 7, 0, 0, 1, 1);
INSERT INTO zavro_fis.situacao_tributaria (codigo_situacao_tributaria, descricao, codigo_tipo_tributacao, codigo_tipo_reducao, substituicao_tributaria, tributacao_monofasica, diferimento) VALUES ('061', 'Tributação monofásica sobre combustíveis cobrada anteriormente', 7, 0, 0, 1, 0);
INSERT INTO zavro_mat.fornecedor (codigo_fornecedor, razao_social, situacao) VALUES (1, 'Transportadora Rodoboi Ltda', 'A');
INSERT INTO zavro_mat.fornecedor (codigo_fornecedor, razao_social, situacao) VALUES (2, 'Cooperativa dos Pecuaristas de Goiás', 'A');
INSERT INTO zavro_mat.fornecedor (codigo_fornecedor, razao_social, situacao) VALUES (3, 'Leilões Araguaia (inativo)', 'I');
INSERT INTO zavro_mat.estado (uf, nome, imprime_gta_nota) VALUES ('GO', 'Goiás', 1);
INSERT INTO zavro_mat.estado (uf, nome, imprime_gta_nota) VALUES ('MT', 'Mato Grosso', 0);
INSERT INTO zavro_mat.estado (uf, nome, imprime_gta_nota) VALUES ('MS', 'Mato Grosso do Sul', 0);
INSERT INTO zavro_mat.estado (uf, nome, imprime_gta_nota) VALUES ('SP', 'São Paulo', 0);
INSERT INTO zavro_mat.estado (uf, nome, imprime_gta_nota) VALUES ('RS', 'Rio Grande do Sul', 0);
INSERT INTO zavro_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, pesagem_item_recebimento) VALUES (1, 1, 'Abate Bovinos', 1);
INSERT INTO zavro_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, pesagem_item_recebimento) VALUES (2, 1, 'Desossa', 0);
INSERT INTO zavro_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, pesagem_item_recebimento) VALUES (3, 3, 'Abate Bovinos', 0);
INSERT INTO zavro_ven.produto (sequencial_produto, codigo_produto, descricao, produto_cupim, id_especie_gado_cupim, sequencial_grupo_icms) VALUES (1, 1001, 'Cupim Bovino Resfriado', 1, 1, 1);
INSERT INTO zavro_ven.produto (sequencial_produto, codigo_produto, descricao, produto_cupim, id_especie_gado_cupim, sequencial_grupo_icms) VALUES (2, 1002, 'Picanha Bovina Resfriada', 0, NULL, 1);
INSERT INTO zavro_ven.produto (sequencial_produto, codigo_produto, descricao, produto_cupim, id_especie_gado_cupim, sequencial_grupo_icms) VALUES (3, 1003, 'Fraldinha Bovina Congelada', 0, NULL, 2);
INSERT INTO zavro_ven.produto (sequencial_produto, codigo_produto, descricao, produto_cupim, id_especie_gado_cupim, sequencial_grupo_icms) VALUES (4, 1004, 'Alcatra Bovina Resfriada', 0, NULL, 3);
INSERT INTO zavro_ven.produto (sequencial_produto, codigo_produto, descricao, produto_cupim, id_especie_gado_cupim, sequencial_grupo_icms) VALUES (5, 1005, 'Contrafilé Bovino Resfriado', 0, NULL, 3);
INSERT INTO zavro_ven.produto (sequencial_produto, codigo_produto, descricao, produto_cupim, id_especie_gado_cupim, sequencial_grupo_icms) VALUES (6, 1006, 'Costela Bovina Congelada', 0, NULL, 3);
INSERT INTO zavro_ven.produto (sequencial_produto, codigo_produto, descricao, produto_cupim, id_especie_gado_cupim, sequencial_grupo_icms) VALUES (7, 2001, 'Óleo Diesel S10', 0, NULL, 4);
INSERT INTO zavro_rh.funcionario (id_funcionario, id_entidade, nome, username, situacao, permite_valor_adicional_frete) VALUES (1, 1, 'João Batista de Souza', 'JBSOUZA', 'A', 1);
INSERT INTO zavro_rh.funcionario (id_funcionario, id_entidade, nome, username, situacao, permite_valor_adicional_frete) VALUES (2, 3, 'Carlos Henrique Prado', 'CHPRADO', 'A', 0);
INSERT INTO zavro_rh.funcionario (id_funcionario, id_entidade, nome, username, situacao, permite_valor_adicional_frete) VALUES (3, 2, 'Maria Aparecida Lima', NULL, 'A', 0);
-- The creating user holds the suite's role and administers the tax formulas.
INSERT INTO sys.user$ (user#, name, type#) VALUES (1, USER, 1);
INSERT INTO sys.user$ (user#, name, type#) VALUES (2, 'ZAVRO_USER', 0);
INSERT INTO sys.user$ (user#, name, type#) VALUES (3, 'ZAVRO_ADMIN', 0);
INSERT INTO sys.sysauth$ (grantee#, privilege#) VALUES (1, 2);
INSERT INTO sys.sysauth$ (grantee#, privilege#) VALUES (1, 3);
INSERT INTO zavro_pec.ponto_controle (ponto_controle, descricao, ordem) VALUES ('CAL', 'Calha de Sangria', 1);
INSERT INTO zavro_pec.ponto_controle (ponto_controle, descricao, ordem) VALUES ('CRO', 'Cronologia Dentária', 2);
INSERT INTO zavro_pec.ponto_controle (ponto_controle, descricao, ordem) VALUES ('FIN', 'Classificação Final', 3);

INSERT INTO zavro_fis.pais (id_pais, codigo_pais, nome) VALUES (1, 55, 'Brasil');
INSERT INTO zavro_fis.pais (id_pais, codigo_pais, nome) VALUES (2, 5860, 'Paraguai');
UPDATE zavro_fis.empresa SET id_pais = 1, uf = 'GO', deduz_icms_pis = 1, deduz_icms_cofins = 1, deduz_fecp_base_pis = 0, deduz_fecp_base_cofins = 0;
UPDATE zavro_fis.empresa SET uf = 'MT' WHERE codigo_empresa = 3;
UPDATE zavro_fis.empresa SET uf = 'MS' WHERE codigo_empresa = 4;
INSERT INTO zavro_fis.pais_tipo_imposto (id_pais, codigo_tipo_imposto) SELECT 1, codigo_tipo_imposto FROM zavro_fis.tipo_imposto;
UPDATE zavro_fis.tipo_imposto SET saida = 1 WHERE codigo_tipo_imposto IN (1, 20, 21, 22);
INSERT INTO zavro_fis.regiao_uf (codigo_regiao_uf, descricao) VALUES ('DE', 'Dentro do Estado');
INSERT INTO zavro_fis.regiao_uf (codigo_regiao_uf, descricao) VALUES ('FE', 'Fora do Estado');
INSERT INTO zavro_fis.regiao_uf (codigo_regiao_uf, descricao) VALUES ('SUL', 'Região Sul e Sudeste');
INSERT INTO zavro_fis.historico_icms (id_historico_icms, descricao, codigo_subitem, descricao_fundamentacao_legal, tipo, estorno) VALUES (1, 'Crédito presumido na compra de gado', '002', 'Anexo IX, art. 11 do RCTE-GO', 'C', 0);
INSERT INTO zavro_fis.historico_icms (id_historico_icms, descricao, codigo_subitem, descricao_fundamentacao_legal, tipo, estorno) VALUES (2, 'Estorno de crédito', '007', 'Art. 61 do RCTE-GO', 'D', 1);
INSERT INTO zavro_fis.combustiveis_trib_monofasic (id_combustivel, adrem_icms, inicio_vigencia, fim_vigencia) VALUES (1, 1.2200, TO_DATE('01/05/2023', 'DD/MM/YYYY'), NULL);
INSERT INTO zavro_fis.op_st_dief (codigo, descricao, saida) VALUES (1, 'Saída com ICMS ST destacado', 1);
INSERT INTO zavro_fis.op_st_dief (codigo, descricao, saida) VALUES (2, 'Saída sem ICMS ST - substituído', 1);
INSERT INTO zavro_fis.op_st_dief (codigo, descricao, saida) VALUES (3, 'Saída sem ICMS ST - isenta', 1);
INSERT INTO zavro_fis.op_st_dief (codigo, descricao, saida) VALUES (4, 'Saída sem ICMS ST - outras', 1);
INSERT INTO zavro_ven.beneficio_fiscal (codigo_beneficio_fiscal, descricao_beneficio_fiscal) VALUES ('GO0001', 'Crédito outorgado na saída de carne bovina');
INSERT INTO zavro_ven.beneficio_fiscal (codigo_beneficio_fiscal, descricao_beneficio_fiscal) VALUES ('GO0002', 'Redução de base de cálculo na compra de gado');
INSERT INTO zavro_ven.beneficio_fiscal_formula (codigo_beneficio_fiscal, uf, formula) VALUES ('GO0001', 'GO', 'VALOR_ICMS * ALIQUOTA_CREDITO_PRESUMIDO / 100');
INSERT INTO zavro_ven.beneficio_fiscal_variavel (beneficio_fiscal, campo, significado) VALUES ('GO0001', 'VALOR_ICMS', 'Valor do ICMS da operação');
INSERT INTO zavro_ven.beneficio_fiscal_variavel (beneficio_fiscal, campo, significado) VALUES ('GO0001', 'ALIQUOTA_CREDITO_PRESUMIDO', 'Alíquota do crédito presumido');
-- The presumed credit (CP) has a formula in each state that grants it; the relieved ICMS (ID) has none yet.
INSERT INTO zavro_ven.beneficio_fiscal (codigo_beneficio_fiscal, descricao_beneficio_fiscal) VALUES ('CP', 'Crédito presumido de ICMS');
INSERT INTO zavro_ven.beneficio_fiscal (codigo_beneficio_fiscal, descricao_beneficio_fiscal) VALUES ('ID', 'ICMS desonerado');
INSERT INTO zavro_ven.beneficio_fiscal_formula (codigo_beneficio_fiscal, uf, formula) VALUES ('CP', 'GO', 'BASE_ICMS * ALIQUOTA_CREDITO_PRESUMIDO / 100');
INSERT INTO zavro_ven.beneficio_fiscal_formula (codigo_beneficio_fiscal, uf, formula) VALUES ('CP', 'MT', 'VALOR_OPERACAO * ALIQUOTA_CREDITO_PRESUMIDO / 100');
INSERT INTO zavro_ven.beneficio_fiscal_formula (codigo_beneficio_fiscal, uf, formula) VALUES ('CP', 'MS', 'BASE_ICMS * (ALIQUOTA_CREDITO_PRESUMIDO - ALIQUOTA_RETENCAO) / 100');
INSERT INTO zavro_ven.beneficio_fiscal_variavel (beneficio_fiscal, campo, significado) VALUES ('CP', 'BASE_ICMS', 'Base de cálculo do ICMS da operação');
INSERT INTO zavro_ven.beneficio_fiscal_variavel (beneficio_fiscal, campo, significado) VALUES ('CP', 'VALOR_OPERACAO', 'Valor total da operação');
INSERT INTO zavro_ven.beneficio_fiscal_variavel (beneficio_fiscal, campo, significado) VALUES ('CP', 'ALIQUOTA_CREDITO_PRESUMIDO', 'Alíquota do crédito presumido');
INSERT INTO zavro_ven.beneficio_fiscal_variavel (beneficio_fiscal, campo, significado) VALUES ('CP', 'ALIQUOTA_RETENCAO', 'Alíquota de retenção do crédito presumido');
INSERT INTO zavro_ven.beneficio_fiscal_variavel (beneficio_fiscal, campo, significado) VALUES ('CP', 'VALOR_CREDITO_PRESUMIDO', 'Valor do crédito presumido apurado');
INSERT INTO zavro_ven.beneficio_fiscal_variavel (beneficio_fiscal, campo, significado) VALUES ('ID', 'VALOR_ICMS_DESONERADO', 'Valor do ICMS desonerado');
INSERT INTO zavro_ven.beneficio_fiscal_variavel (beneficio_fiscal, campo, significado) VALUES ('ID', 'ALIQUOTA_BENEFICIO_FISCAL', 'Alíquota do benefício');
INSERT INTO zavro_ven.beneficio_fiscal_variavel (beneficio_fiscal, campo, significado) VALUES ('ID', 'REDUCAO_BENEFICIO_FISCAL', 'Redução da base de cálculo do benefício');
INSERT INTO zavro_ven.item_grupo_icms (sequencial_item_grupo_icms, destino, sequencial_grupo_icms, codigo_natureza_operacao, sequencial_categoria_pedido, codigo_situacao_tributaria, aliquota, reducao, gera_comissao, gera_contas_receber, gera_saida_estoque, margem_lucro, reducao_substituicao, icms_interno, anulacao_proporcional) VALUES (zavro_ven.sq_item_grupo_icms.NEXTVAL, 'DE', 3, 5.101, 1, '000', 17, 0, 1, 1, 1, 0, 0, 0, 0);
INSERT INTO zavro_ven.item_grupo_icms (sequencial_item_grupo_icms, destino, sequencial_grupo_icms, codigo_natureza_operacao, sequencial_categoria_pedido, codigo_situacao_tributaria, aliquota, reducao, gera_comissao, gera_contas_receber, gera_saida_estoque, margem_lucro, reducao_substituicao, icms_interno, anulacao_proporcional) VALUES (zavro_ven.sq_item_grupo_icms.NEXTVAL, 'FE', 3, 5.101, 1, '051', 12, 0, 1, 1, 1, 0, 0, 0, 0);
INSERT INTO zavro_ven.item_grupo_icms_imposto (id_item_grupo_icms_imposto, sequencial_item_grupo_icms, codigo_tipo_imposto, aliquota, ordem, formula) VALUES (zavro_ven.sq_item_grupo_icms_imposto.NEXTVAL, 1, 21, 1.65, 1, 'BASE_ICMS * ALIQUOTA / 100');
INSERT INTO zavro_ven.item_grupo_icms_produto_pauta (id_item_grupo_icms_prod_pauta, sequencial_item_grupo_icms, sequencial_produto) VALUES (zavro_ven.sq_item_grupo_icms_prod_pauta.NEXTVAL, 1, 4);
INSERT INTO zavro_ven.grupo_icms_beneficio_fiscal (id_grupo_icms_beneficio_fiscal, sequencial_item_grupo_icms, beneficio_fiscal, codigo_empresa, uf, aliquota_credito_presumido, id_historico_icms) VALUES (zavro_ven.sq_grupo_icms_beneficio_fiscal.NEXTVAL, 1, 'GO0001', 1, 'GO', 9, 1);
-- Items 3 to 13, one for each path of the tax rules: sales of meat in group 30, the fleet's fuel (single-phase) in group 40.
INSERT INTO zavro_ven.item_grupo_icms (sequencial_item_grupo_icms, destino, sequencial_grupo_icms, codigo_natureza_operacao, sequencial_categoria_pedido, codigo_situacao_tributaria, aliquota, reducao, observacao, gera_comissao, gera_contas_receber, gera_saida_estoque, margem_lucro, reducao_substituicao, icms_interno, anulacao_proporcional, operacao_st_dief, operacao_st_dief_sem, possui_excec_simples_nacional, cst_simples_nacional, aliquota_simples_nacional, reducao_simples_nacional, observacao_simples_nacional, retencao_simples_nacional, presumido_simples_nacional, margem_lucro_ssn, reducao_substituicao_ssn, anulacao_proporcional_ssn, icms_interno_ssn) VALUES (zavro_ven.sq_item_grupo_icms.NEXTVAL, 'DE', 3, 5.401, 1, '010', 17, 0, 'Carne bovina com ICMS retido por substituição tributária', 1, 1, 1, 20, 0, 17, 0, 1, 4, 1, '010', 17, 0, 'Cliente optante pelo Simples Nacional: margem de valor agregado reduzida', 0, 0, 15, 0, 0, 17);
INSERT INTO zavro_ven.item_grupo_icms (sequencial_item_grupo_icms, destino, sequencial_grupo_icms, codigo_natureza_operacao, sequencial_categoria_pedido, codigo_situacao_tributaria, aliquota, reducao, observacao, gera_comissao, gera_contas_receber, gera_saida_estoque, margem_lucro, reducao_substituicao, icms_interno, anulacao_proporcional, desconta_icms_isento, aliquota_desconto_icms_isento, cst_consumidor_final, aliquota_consumidor_final, reducao_consumidor_final, observacao_consumidor_final) VALUES (zavro_ven.sq_item_grupo_icms.NEXTVAL, 'DE', 3, 5.101, 4, '020', 17, 58.82, 'Redução de base de cálculo na saída interna de carne bovina (carga tributária de 7%)', 1, 1, 1, 0, 0, 0, 0, 1, 17, '000', 17, 0, 'Venda a consumidor final sem redução de base de cálculo');
INSERT INTO zavro_ven.item_grupo_icms (sequencial_item_grupo_icms, destino, sequencial_grupo_icms, codigo_natureza_operacao, sequencial_categoria_pedido, codigo_situacao_tributaria, aliquota, reducao, observacao, gera_comissao, gera_contas_receber, gera_saida_estoque, margem_lucro, reducao_substituicao, icms_interno, anulacao_proporcional) VALUES (zavro_ven.sq_item_grupo_icms.NEXTVAL, 'DE', 3, 5.949, 1, '040', 0, 0, 'Doação de carne a entidade assistencial - operação isenta', 0, 0, 1, 0, 0, 0, 0);
INSERT INTO zavro_ven.item_grupo_icms (sequencial_item_grupo_icms, destino, sequencial_grupo_icms, codigo_natureza_operacao, sequencial_categoria_pedido, codigo_situacao_tributaria, aliquota, reducao, observacao, gera_comissao, gera_contas_receber, gera_saida_estoque, margem_lucro, reducao_substituicao, icms_interno, anulacao_proporcional, aliquota_interna_dest_difal, aliq_int_reducao_dest_difal, tipo_fundo_pobreza_difal, aliquota_fundo_pobreza_difal, forma_difal_consumidor_final) VALUES (zavro_ven.sq_item_grupo_icms.NEXTVAL, 'SUL', 3, 6.401, 4, '070', 12, 33.33, 'Saída interestadual com redução de base e ICMS retido por substituição tributária', 1, 1, 1, 25, 33.33, 18, 0, 18, 0, 'G', 2, 'U');
INSERT INTO zavro_ven.item_grupo_icms (sequencial_item_grupo_icms, destino, sequencial_grupo_icms, codigo_natureza_operacao, sequencial_categoria_pedido, codigo_situacao_tributaria, aliquota, reducao, observacao, gera_comissao, gera_contas_receber, gera_saida_estoque, margem_lucro, reducao_substituicao, icms_interno, anulacao_proporcional, aliquota_interna_dest_difal, aliq_int_reducao_dest_difal, tipo_fundo_pobreza_difal) VALUES (zavro_ven.sq_item_grupo_icms.NEXTVAL, 'FE', 3, 6.401, 1, '110', 4, 0, 'Carne bovina importada: alíquota interestadual de 4% (Resolução do Senado Federal nº 13/2012)', 1, 1, 1, 30, 0, 17, 0, 17, 0, 'P');
INSERT INTO zavro_ven.item_grupo_icms (sequencial_item_grupo_icms, destino, sequencial_grupo_icms, codigo_natureza_operacao, sequencial_categoria_pedido, codigo_situacao_tributaria, aliquota, reducao, observacao, gera_comissao, gera_contas_receber, gera_saida_estoque, margem_lucro, reducao_substituicao, icms_interno, anulacao_proporcional) VALUES (zavro_ven.sq_item_grupo_icms.NEXTVAL, 'FE', 3, 6.401, 4, '170', 4, 25, 'Carne bovina importada com redução de base e ICMS retido por substituição tributária', 1, 1, 1, 30, 25, 17, 0);
INSERT INTO zavro_ven.item_grupo_icms (sequencial_item_grupo_icms, destino, sequencial_grupo_icms, codigo_natureza_operacao, sequencial_categoria_pedido, codigo_situacao_tributaria, aliquota, reducao, observacao, gera_comissao, gera_contas_receber, gera_saida_estoque, margem_lucro, reducao_substituicao, icms_interno, anulacao_proporcional, calcula_icmsst_retido_ant, operacao_st_dief_sem) VALUES (zavro_ven.sq_item_grupo_icms.NEXTVAL, 'DE', 3, 5.405, 1, '060', 0, 0, 'ICMS retido anteriormente por substituição tributária', 1, 1, 1, 0, 0, 0, 0, 1, 2);
INSERT INTO zavro_ven.item_grupo_icms (sequencial_item_grupo_icms, destino, sequencial_grupo_icms, codigo_natureza_operacao, sequencial_categoria_pedido, codigo_situacao_tributaria, aliquota, reducao, observacao, gera_comissao, gera_contas_receber, gera_saida_estoque, margem_lucro, reducao_substituicao, icms_interno, anulacao_proporcional) VALUES (zavro_ven.sq_item_grupo_icms.NEXTVAL, 'DE', 4, 5.656, 1, '002', 1.22, 0, 'ICMS monofásico sobre combustíveis (Lei Complementar nº 192/2022)', 0, 1, 1, 0, 0, 0, 0);
INSERT INTO zavro_ven.item_grupo_icms (sequencial_item_grupo_icms, destino, sequencial_grupo_icms, codigo_natureza_operacao, sequencial_categoria_pedido, codigo_situacao_tributaria, aliquota, reducao, observacao, gera_comissao, gera_contas_receber, gera_saida_estoque, margem_lucro, reducao_substituicao, icms_interno, anulacao_proporcional, aliquota_destino) VALUES (zavro_ven.sq_item_grupo_icms.NEXTVAL, 'DE', 4, 5.656, 1, '015', 1.22, 0, 'ICMS monofásico com retenção sobre a parcela de biocombustível', 0, 1, 1, 0, 0, 0, 0, 0.3333);
INSERT INTO zavro_ven.item_grupo_icms (sequencial_item_grupo_icms, destino, sequencial_grupo_icms, codigo_natureza_operacao, sequencial_categoria_pedido, codigo_situacao_tributaria, aliquota, reducao, observacao, gera_comissao, gera_contas_receber, gera_saida_estoque, margem_lucro, reducao_substituicao, icms_interno, anulacao_proporcional, icms_diferido) VALUES (zavro_ven.sq_item_grupo_icms.NEXTVAL, 'DE', 4, 5.656, 1, '053', 1.22, 0, 'ICMS monofásico com recolhimento diferido da parcela de biodiesel', 0, 1, 1, 0, 0, 0, 0, 14);
INSERT INTO zavro_ven.item_grupo_icms (sequencial_item_grupo_icms, destino, sequencial_grupo_icms, codigo_natureza_operacao, sequencial_categoria_pedido, codigo_situacao_tributaria, aliquota, reducao, observacao, gera_comissao, gera_contas_receber, gera_saida_estoque, margem_lucro, reducao_substituicao, icms_interno, anulacao_proporcional, adremicmsret) VALUES (zavro_ven.sq_item_grupo_icms.NEXTVAL, 'DE', 4, 5.656, 1, '061', 0, 0, 'ICMS monofásico cobrado anteriormente', 0, 1, 1, 0, 0, 0, 0, 1.22);
-- The new items hold what the item form gives a new item wherever they say nothing else (a fund rate only for a general fund type).
UPDATE zavro_ven.item_grupo_icms SET tipo_fundo_pobreza_difal = NVL(tipo_fundo_pobreza_difal, 'G'), tipo_documento_icmsst_antec = 'G', forma_difal_nao_contribuinte = NVL(forma_difal_nao_contribuinte, 'U'), forma_difal_consumidor_final = NVL(forma_difal_consumidor_final, 'N'), motredadrem = 9, reducao_st_antecipado = NVL(reducao_st_antecipado, 0), regime_ricms_decreto_49113 = NVL(regime_ricms_decreto_49113, 0), desconto_suframa = NVL(desconto_suframa, 0), aliquota_retencao = NVL(aliquota_retencao, 0), gerar_titulo_pagar_retencao = NVL(gerar_titulo_pagar_retencao, 0), iva = NVL(iva, 0), icms_interno_destino = NVL(icms_interno_destino, 0), icms_operacao = NVL(icms_operacao, 0), gerar_titulo_pagar_icmsst_ant = NVL(gerar_titulo_pagar_icmsst_ant, 0), desconta_icms_isento = NVL(desconta_icms_isento, 0), aliquota_desconto_icms_isento = NVL(aliquota_desconto_icms_isento, 0), agregar_ipi_icms = NVL(agregar_ipi_icms, 0), aliquota_credito_presumido_mt = NVL(aliquota_credito_presumido_mt, 0), aliquota_interna_dest_difal = NVL(aliquota_interna_dest_difal, 0), aliq_int_reducao_dest_difal = NVL(aliq_int_reducao_dest_difal, 0), aliquota_desoneracao_beneficio = NVL(aliquota_desoneracao_beneficio, 0), aliquota_fundersul = NVL(aliquota_fundersul, 0), gerar_titulo_pagar_fundersul = NVL(gerar_titulo_pagar_fundersul, 0), calcula_icmsst_retido_ant = NVL(calcula_icmsst_retido_ant, 0), possui_excec_simples_nacional = NVL(possui_excec_simples_nacional, 0), retencao_simples_nacional = NVL(retencao_simples_nacional, 0), presumido_simples_nacional = NVL(presumido_simples_nacional, 0), margem_lucro_ssn = NVL(margem_lucro_ssn, 0), reducao_substituicao_ssn = NVL(reducao_substituicao_ssn, 0), anulacao_proporcional_ssn = NVL(anulacao_proporcional_ssn, 0), icms_interno_ssn = NVL(icms_interno_ssn, 0), calcula_icmsst_retido_ssn = NVL(calcula_icmsst_retido_ssn, 0), margem_lucro_ssc = NVL(margem_lucro_ssc, 0), reducao_substituicao_ssc = NVL(reducao_substituicao_ssc, 0), anulacao_proporcional_ssc = NVL(anulacao_proporcional_ssc, 0), icms_interno_ssc = NVL(icms_interno_ssc, 0), calcula_icmsst_retido_ssc = NVL(calcula_icmsst_retido_ssc, 0), icms_diferido = NVL(icms_diferido, 0), icms_diferido_simples_nacional = NVL(icms_diferido_simples_nacional, 0), icms_diferido_consumidor_final = NVL(icms_diferido_consumidor_final, 0), possui_excecao_base_pis_cofins = NVL(possui_excecao_base_pis_cofins, 0), deduz_icms_base_pis = NVL(deduz_icms_base_pis, 0), deduz_icms_base_cofins = NVL(deduz_icms_base_cofins, 0), deduz_fecp_base_pis = NVL(deduz_fecp_base_pis, 0), deduz_fecp_base_cofins = NVL(deduz_fecp_base_cofins, 0), aliquota_fundeinfra = NVL(aliquota_fundeinfra, 0), adremicmsret = NVL(adremicmsret, 0), aliquota_destino = NVL(aliquota_destino, 0), nao_utilizar_pauta_icms = NVL(nao_utilizar_pauta_icms, 0), nao_utilizar_pauta_icms_st = NVL(nao_utilizar_pauta_icms_st, 0), aliquota_fundo_pobreza_difal = CASE WHEN tipo_fundo_pobreza_difal = 'P' THEN NULL ELSE NVL(aliquota_fundo_pobreza_difal, 0) END WHERE sequencial_item_grupo_icms > 2;
INSERT INTO zavro_ven.item_grupo_icms_imposto (id_item_grupo_icms_imposto, sequencial_item_grupo_icms, codigo_tipo_imposto, aliquota, ordem, formula, formula_devolucao) VALUES (zavro_ven.sq_item_grupo_icms_imposto.NEXTVAL, 4, 21, 1.65, 1, 'BASE_ICMS * ALIQUOTA / 100', 'BASE_ICMS * ALIQUOTA / 100');
INSERT INTO zavro_ven.item_grupo_icms_imposto (id_item_grupo_icms_imposto, sequencial_item_grupo_icms, codigo_tipo_imposto, aliquota, ordem, formula, formula_devolucao) VALUES (zavro_ven.sq_item_grupo_icms_imposto.NEXTVAL, 4, 20, 0.3, 2, 'VALOR_OPERACAO * ALIQUOTA / 100', NULL);
INSERT INTO zavro_ven.item_grupo_icms_produto_pauta (id_item_grupo_icms_prod_pauta, sequencial_item_grupo_icms, sequencial_produto) VALUES (zavro_ven.sq_item_grupo_icms_prod_pauta.NEXTVAL, 3, 5);
-- The reduced-base sale of item 4: presumed credit in Goiás (with its retention payable) and in Mato Grosso, and the relieved ICMS.
INSERT INTO zavro_ven.grupo_icms_beneficio_fiscal (id_grupo_icms_beneficio_fiscal, sequencial_item_grupo_icms, beneficio_fiscal, codigo_empresa, uf, aliquota_credito_presumido, aliquota_retencao, decreto, codigo_ajuste, codigo_ajuste_apuracao, id_historico_icms, observacao, gerar_titulo_pagar_retencao, empresa_local_retencao, especie_retencao, fornecedor_retencao, conta_contabil_retencao, objeto_custo_retencao, aliquota_custo_icms, possui_resolucao_sefaz_33) VALUES (zavro_ven.sq_grupo_icms_beneficio_fiscal.NEXTVAL, 4, 'CP', 1, 'GO', 5, 2, 'Anexo IX, art. 11, III do RCTE-GO', 'GO10000001', 'GO020002', 1, 'Crédito presumido de ICMS de VALOR_CREDITO_PRESUMIDO sobre a base BASE_ICMS', 1, 1, 1, 2, 6, 300, 0, 0);
INSERT INTO zavro_ven.grupo_icms_beneficio_fiscal (id_grupo_icms_beneficio_fiscal, sequencial_item_grupo_icms, beneficio_fiscal, codigo_empresa, uf, aliquota_credito_presumido, aliquota_retencao, decreto, codigo_ajuste, codigo_ajuste_apuracao, id_historico_icms, observacao, gerar_titulo_pagar_retencao, aliquota_custo_icms, possui_resolucao_sefaz_33) VALUES (zavro_ven.sq_grupo_icms_beneficio_fiscal.NEXTVAL, 4, 'CP', 3, 'MT', 7, 0, 'Decreto nº 231/2015', 'MT10000002', 'MT020007', 1, 'Crédito presumido conforme Decreto nº 231/2015: VALOR_CREDITO_PRESUMIDO', 0, 0, 0);
INSERT INTO zavro_ven.grupo_icms_beneficio_fiscal (id_grupo_icms_beneficio_fiscal, sequencial_item_grupo_icms, beneficio_fiscal, aliquota_credito_presumido, aliquota_retencao, observacao, gerar_titulo_pagar_retencao, aliquota_custo_icms, aliquota_beneficio_fiscal, reducao_beneficio_fiscal, possui_resolucao_sefaz_33) VALUES (zavro_ven.sq_grupo_icms_beneficio_fiscal.NEXTVAL, 4, 'ID', 0, 0, 'ICMS desonerado de VALOR_ICMS_DESONERADO (Resolução SEFAZ nº 33)', 0, 0, 17, 58.82, 1);
UPDATE zavro_fin.indice SET tipo = 'M';
UPDATE zavro_mat.categoria_nota_entrada SET nota_complemento = CASE WHEN sequencial_categoria_entrada = 3 THEN 1 ELSE 0 END;
UPDATE zavro_pec.tipificacao_gado SET graxaria = CASE WHEN id_tipificacao_gado = 1 THEN 1 ELSE 0 END;
UPDATE zavro_pec.especie_gado SET ativo = 1;
UPDATE zavro_pec.motivo_desclassificacao SET ativo = 1;
UPDATE zavro_ven.layout_exp SET codigo_empresa = 1;
UPDATE zavro_mat.tipo_movimentacao SET operacao = CASE WHEN codigo_tipo_movimentacao < 20 THEN 'E' ELSE 'S' END;
UPDATE zavro_fis.combustiveis_trib_monofasic SET unidade_tributavel = 'L';
