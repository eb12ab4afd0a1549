-- Demo data of the suite, in the production dialect: a small group of
-- companies with what their cattle purchases look up. One statement ends
-- each line that ends with ';'.
INSERT INTO zavro.config_zavro (codigo_pais_empresa, lotes_abate_manual_reservados, utiliza_ordem_recebimento, plano_contas_unificado, utiliza_fundersul, utiliza_credito_presumido, utiliza_icms_st_antecipado) VALUES (1058, 1, 1, 0, 0, 1, 0);

INSERT INTO zavro_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Frigorífico Boa Vista Ltda');
INSERT INTO zavro_fis.empresa (codigo_empresa, razao_social) VALUES (2, 'Frigorífico Boa Vista Ltda - Filial Anápolis');
INSERT INTO zavro_fis.empresa (codigo_empresa, razao_social) VALUES (3, 'Carnes do Cerrado S.A.');
INSERT INTO zavro_fis.empresa (codigo_empresa, razao_social) VALUES (4, 'Pantanal Alimentos Ltda');
INSERT INTO zavro_fis.empresa (codigo_empresa, razao_social) VALUES (5, 'Boi Gordo Comércio de Carnes Eireli');
INSERT INTO zavro_fis.filial (codigo_empresa, codigo_empresa_filial) VALUES (1, 2);
-- The user who creates the database sees every company.
INSERT INTO zavro.usuario_empresa (usuario, codigo_empresa) SELECT USER, codigo_empresa FROM zavro_fis.empresa;

INSERT INTO zavro_fis.tipo_imposto (codigo_tipo_imposto, descricao) VALUES (1, 'ICMS');
INSERT INTO zavro_fis.tipo_imposto (codigo_tipo_imposto, descricao) VALUES (10, 'Funrural');
INSERT INTO zavro_fis.tipo_imposto (codigo_tipo_imposto, descricao) VALUES (11, 'Contribuição Previdenciária');
INSERT INTO zavro_fis.tipo_imposto (codigo_tipo_imposto, descricao) VALUES (12, 'GILRAT');
INSERT INTO zavro_fis.tipo_imposto (codigo_tipo_imposto, descricao) VALUES (13, 'SENAR');
INSERT INTO zavro_fis.tipo_imposto (codigo_tipo_imposto, descricao) VALUES (20, 'Fundepec');
INSERT INTO zavro_fis.tipo_imposto (codigo_tipo_imposto, descricao) VALUES (21, 'Fundeinfra');
INSERT INTO zavro_fis.tipo_imposto (codigo_tipo_imposto, descricao) VALUES (22, 'Fundesa');
INSERT INTO zavro_fis.tipo_imposto (codigo_tipo_imposto, descricao) VALUES (23, 'TFSA');
INSERT INTO zavro_fis.historico (id_historico, codigo_historico, descricao) VALUES (1, 101, 'Compra de gado para abate');
INSERT INTO zavro_fis.historico (id_historico, codigo_historico, descricao) VALUES (2, 102, 'Frete sobre compra de gado');

INSERT INTO zavro_ger.objeto_custo (codigo_objeto_custo, descricao) VALUES (100, 'Compra de Gado');
INSERT INTO zavro_ger.objeto_custo (codigo_objeto_custo, descricao) VALUES (200, 'Adiantamento a Pecuaristas');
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
INSERT INTO zavro_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, ativo) VALUES (1, 'Compra de Gado a Prazo', 1);
INSERT INTO zavro_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, ativo) VALUES (2, 'Compra de Gado à Vista', 1);
INSERT INTO zavro_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, ativo) VALUES (3, 'Complemento de Preço', 1);
INSERT INTO zavro_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, ativo) VALUES (4, 'Devolução de Entrada', 1);
INSERT INTO zavro_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, ativo) VALUES (9, 'Compra Antiga (inativa)', 0);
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

INSERT INTO zavro_ven.categoria_pedido (sequencial_categoria_pedido, descricao, ativo) VALUES (1, 'Venda Mercado Interno', 1);
INSERT INTO zavro_ven.categoria_pedido (sequencial_categoria_pedido, descricao, ativo) VALUES (2, 'Devolução de Compra', 1);
INSERT INTO zavro_ven.categoria_pedido (sequencial_categoria_pedido, descricao, ativo) VALUES (3, 'Exportação (inativa)', 0);
INSERT INTO zavro_ven.layout_exp (id_layout_exp, descricao, ativo) VALUES (1, 'Etiqueta de Classificação 100x50', 1);
INSERT INTO zavro_ven.layout_exp (id_layout_exp, descricao, ativo) VALUES (2, 'Etiqueta de Abate 100x150', 1);
INSERT INTO zavro_ven.layout_exp (id_layout_exp, descricao, ativo) VALUES (3, 'Etiqueta de Identificação', 1);
INSERT INTO zavro_ven.layout_exp (id_layout_exp, descricao, ativo) VALUES (4, 'Etiqueta Antiga (inativa)', 0);
INSERT INTO zavro_ven.grupo_icms (sequencial_grupo_icms, codigo_grupo_icms, descricao) VALUES (1, 10, 'Compra de Gado em Goiás');
INSERT INTO zavro_ven.grupo_icms (sequencial_grupo_icms, codigo_grupo_icms, descricao) VALUES (2, 20, 'Compra de Gado Interestadual');
INSERT INTO zavro_ven.entidade (id_entidade, nome) VALUES (1, 'João Batista de Souza');
INSERT INTO zavro_ven.entidade (id_entidade, nome) VALUES (2, 'Agropecuária Santa Fé Ltda');

INSERT INTO zavro_pec.motivo_desclassificacao (sigla, descricao) VALUES ('CAN', 'Desclassificado na Canaleta');
INSERT INTO zavro_pec.motivo_desclassificacao (sigla, descricao) VALUES ('HEM', 'Hematoma');
INSERT INTO zavro_pec.ocorrencia (codigo_ocorrencia, descricao) VALUES (1, 'Devolução a Pessoa Física');
INSERT INTO zavro_pec.ocorrencia (codigo_ocorrencia, descricao) VALUES (2, 'Taxa de Fiscalização Sanitária');
INSERT INTO zavro_pec.propriedade_rural (id_propriedade_rural, descricao) VALUES (1, 'Fazenda Boa Esperança');
INSERT INTO zavro_pec.propriedade_rural (id_propriedade_rural, descricao) VALUES (2, 'Fazenda Santa Fé');
INSERT INTO zavro_pec.tipificacao_gado (id_tipificacao_gado, descricao) VALUES (1, 'Graxaria');
INSERT INTO zavro_pec.tipificacao_gado (id_tipificacao_gado, descricao) VALUES (2, 'Sequestro Sanitário');
INSERT INTO zavro_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) VALUES (1, 'Padrão');
INSERT INTO zavro_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) VALUES (2, 'Condenada');
INSERT INTO zavro_pec.especie_gado (id_especie_gado, descricao) VALUES (1, 'Boi');
INSERT INTO zavro_pec.especie_gado (id_especie_gado, descricao) VALUES (2, 'Vaca');
INSERT INTO zavro_pec.especie_gado (id_especie_gado, descricao) VALUES (3, 'Novilha');
INSERT INTO zavro_pec.especie_gado (id_especie_gado, descricao) VALUES (4, 'Novilho Precoce');
INSERT INTO zavro_pec.grupo_especie (id_grupo_especie, descricao) VALUES (1, 'Machos');
INSERT INTO zavro_pec.grupo_especie (id_grupo_especie, descricao) VALUES (2, 'Fêmeas');

-- Parameters for most companies (Pantanal Alimentos and Boi Gordo have none yet).
INSERT INTO zavro_pec.parametros (codigo_empresa, tipo_formulario_relatorio_sif, modelo_npr, observacao_npr, dias_limite_abate, serie, layout_acerto, tipo_lote_abate, forma_escala_abate, funrural_pf_gilral, funrural_pf_contribuicao, funrural_pf_senar, funrural_pj_gilral, funrural_pj_contribuicao, funrural_pj_senar, tipo_imposto_funrural, empenho_funrural, natureza_dentro_estado, natureza_fora_estado, categoria_a_prazo, categoria_a_vista, unidade_medida_nota_entrada, hora_inicio_abate) VALUES (1, 'P', 1, 'Pagamento em até 30 dias após o abate.', 3, '1', 'A', 'M', 'E', 0.1, 1.2, 0.2, 0.1, 1.7, 0.25, 10, 2110205, 1.101, 2.101, 1, 2, 'CB', TO_DATE('01/01/2024 05:30', 'DD/MM/YYYY HH24:MI'));
INSERT INTO zavro_pec.parametros (codigo_empresa, tipo_formulario_relatorio_sif, modelo_npr, dias_limite_abate, serie, layout_acerto, tipo_lote_abate, forma_escala_abate, funrural_pf_gilral, funrural_pf_contribuicao, funrural_pf_senar, funrural_pj_gilral, funrural_pj_contribuicao, funrural_pj_senar, tipo_imposto_funrural, natureza_dentro_estado, natureza_fora_estado, categoria_a_prazo, unidade_medida_nota_entrada) VALUES (2, 'B', 0, 2, '2', 'B', 'A', 'L', 0.1, 1.2, 0.2, 0.1, 1.7, 0.25, 10, 1.101, 2.101, 1, 'KG');
INSERT INTO zavro_pec.parametros (codigo_empresa, tipo_formulario_relatorio_sif, modelo_npr, dias_limite_abate, serie, layout_acerto, tipo_lote_abate, forma_escala_abate, funrural_pf_gilral, funrural_pf_contribuicao, funrural_pf_senar, tipo_imposto_funrural, natureza_dentro_estado, categoria_a_prazo, unidade_medida_nota_entrada) VALUES (3, 'P', 0, 5, '1', 'A', 'A', 'E', 0.1, 1.2, 0.2, 10, 1.101, 1, '@');
INSERT INTO zavro_pec.parametros_natureza_operacao (id_parametros_nat_operacao, codigo_empresa, sequencial_categoria_entrada, natureza_dentro_estado, natureza_fora_estado, gera_financeiro) VALUES (zavro_pec.sq_parametros_nat_operacao.NEXTVAL, 1, 1, 1.101, 2.101, 1);
INSERT INTO zavro_pec.parametros_natureza_operacao (id_parametros_nat_operacao, codigo_empresa, sequencial_categoria_entrada, natureza_dentro_estado, natureza_fora_estado, gera_financeiro) VALUES (zavro_pec.sq_parametros_nat_operacao.NEXTVAL, 1, 3, 1.101, 2.101, 0);
INSERT INTO zavro_pec.parametros_tfsa (id_parametros_tfsa, codigo_empresa, id_especie_gado, aliquota, tipo) VALUES (zavro_pec.sq_parametros_tfsa.NEXTVAL, 1, 1, 2.5, 'V');
INSERT INTO zavro_pec.parametros_fundesa (id_parametros_fundesa, codigo_empresa, id_grupo_especie, valor_indice) VALUES (zavro_pec.sq_parametros_fundesa.NEXTVAL, 3, 1, 0.3);
INSERT INTO zavro_pec.tara_grupo_especie (id_tara_grupo_especie, codigo_empresa, id_grupo_especie, tara) VALUES (zavro_pec.sq_tara_grupo_especie.NEXTVAL, 1, 1, 1.5);
INSERT INTO zavro_pec.tara_grupo_especie (id_tara_grupo_especie, codigo_empresa, id_grupo_especie, tara) VALUES (zavro_pec.sq_tara_grupo_especie.NEXTVAL, 1, 2, 1.2);
INSERT INTO zavro_pec.parametros_permite_alt_pesagem (id_param_permite_alt_pesagem, codigo_empresa, usuario) VALUES (zavro_pec.sq_param_permite_alt_pesagem.NEXTVAL, 1, USER);
