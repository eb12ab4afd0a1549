-- Statements of the module, one per line, in the production dialect. Each must
-- prepare on every back-end against the suite schema.
select * from zavro.zavro_session where name like '*BDE*%' order by n_value
delete zavro.zavro_session where name like '*BDE*%'
BEGIN ZAVRO.SET_NLS_PARAMETERS; END;
BEGIN ZAVRO.PKG_ZAVRO.SET_EMPRESA(:empresa); END;
select ZAVRO.PKG_ZAVRO.Get_Empresa EMPRESA from dual
select RAZAO_SOCIAL NOME from ZAVRO_FIS.EMPRESA WHERE Codigo_Empresa=:empresa
SELECT RAMO_ATIVIDADE FROM ZAVRO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA
SELECT LOGOTIPO FROM ZAVRO_FIS.EMPRESA WHERE CODIGO_EMPRESA = ZAVRO.PKG_ZAVRO.GET_EMPRESA
SELECT name USERNAME, user# USER_ID FROM sys.user$ WHERE exists (select * from sys.sysauth$ privs, sys.user$ role where privs.grantee# = user$.user# and privs.privilege# = role.user# and role.name = :ROLE) AND name = USER
Select Ativa from zavro_ven.categoria_pedido where sequencial_categoria_pedido = :sequencial_categoria_pedido
SELECT ativo FROM zavro_ven.layout_exp WHERE id_layout_exp = :id_layout_exp
select ativa from zavro_ven.entidade where id_entidade = :id_entidade
select st.tributacao_monofasica from zavro_fis.situacao_tributaria st where nvl(st.tributacao_monofasica,0) = 1 and st.codigo_situacao_tributaria = :codigo_situacao_tributaria
select zavro.pkg_erro.mensagem_erro(:1) mensagem from dual
select i.*, substr(i.descricao_erro, 1, 250) descricao from zavro_fis.inconsistencia_contabilizacao i order by i.data, i.especie
SELECT NVL(zavro.pkg_zavro.get_NO_INSERT,0) NO_INSERT, NVL(zavro.pkg_zavro.get_NO_UPDATE,0) NO_UPDATE, NVL(zavro.pkg_zavro.get_NO_DELETE,0) NO_DELETE from DUAL
UPDATE DUAL SET DUMMY = DUMMY
select rpad(' ',2) conector, rpad(' ',30) campo, rpad(' ',15) operador, rpad(' ',40) valor1, rpad(' ',40) valor2 from dual where 1 = 0
DELETE FROM ZAVRO_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :OLD_CODIGO_EMPRESA
SELECT /*PRG #6101*/ PNO.ID_PARAMETROS_NAT_OPERACAO, PNO.CODIGO_EMPRESA, PNO.SEQUENCIAL_CATEGORIA_ENTRADA FROM ZAVRO_PEC.PARAMETROS_NATUREZA_OPERACAO PNO WHERE PNO.SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA AND PNO.CODIGO_EMPRESA = :CODIGO_EMPRESA
select ativa from zavro_mat.categoria_nota_entrada where sequencial_categoria_entrada = :sequencial_categoria_entrada
SELECT /*PRG# 6101*/ E.CODIGO_EMPENHO FROM ZAVRO_GER.EMPENHO E, ZAVRO_FIS.CONTA_CONTABIL CC WHERE E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND E.CODIGO_EMPENHO = CC.CONTA AND ((CC.CODIGO_EMPRESA = :CODIGO_EMPRESA) OR ( CODIGO_EMPRESA IN (SELECT E.CODIGO_EMPRESA FROM ZAVRO_FIS.FILIAL E WHERE E.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA))) AND ZAVRO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0 AND E.CODIGO_EMPENHO = :CODIGO_EMPENHO
SELECT /*PRG #6101*/ t.codigo_tipo_imposto, t.entrada, t.descricao FROM zavro_fis.tipo_imposto t WHERE t.codigo_tipo_imposto = :codigo_tipo_imposto
Select p.codigo_ocorrencia, p.deduzir_acerto From ZAVRO_PEC.OCORRENCIA p where p.CODIGO_OCORRENCIA = :codigo_ocorrencia
SELECT /*PRG# 1733*/ sequencial_grupo_icms SEQUENCIAL FROM ZAVRO_VEN.Grupo_Icms WHERE (Codigo_Grupo_Icms = :cod_grupo_icms)
select visivel_faturamento_entrada from zavro_mat.unidade_medida u where codigo_unidade_medida = :codigo_unidade_medida
SELECT I.NOME FROM ZAVRO_MAT.INTEGRACAO_API I WHERE I.ID_INTEGRACAO_API = :ID_INTEGRACAO_API
begin UPDATE ZAVRO_PEC.PARAMETROS SET OBSERVACAO_FUNRURAL_FOLHA = :OBSERVACAO_FUNRURAL_FOLHA, OBSERVACAO_FUNRURAL_RECEITA = :OBSERVACAO_FUNRURAL_RECEITA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA ; commit; end ;
UPDATE ZAVRO_RH.FUNCIONARIO F SET F.PERMITE_VALOR_ADICIONAL_FRETE = :PERMITE_VALOR_ADICIONAL_FRETE WHERE F.USERNAME = DECODE(NVL(:USERNAME, 'TODOS'), 'TODOS', F.USERNAME, :USERNAME) AND F.USERNAME IS NOT NULL
SELECT /*PRG #6101*/ h.valor_n visualiza FROM zavro_fis.parametro_contabil h WHERE h.nome ='p$_visualiza_historico_titulo_pagar'
select id_linha_producao ,descricao ,pesagem_item_recebimento from zavro_pcp.linha_producao l where codigo_empresa = :codigo_empresa order by id_linha_producao
update zavro_pcp.linha_producao set pesagem_item_recebimento = :pesagem_item_recebimento where ID_LINHA_PRODUCAO = :OLD_ID_LINHA_PRODUCAO
SELECT /*PRG #1737*/ t.codigo_tipo_imposto, t.entrada, t.descricao FROM zavro_fis.tipo_imposto t WHERE t.codigo_tipo_imposto = :codigo_tipo_imposto
SELECT '<aliquota_funrural>'
SELECT f.id_parametros_fundeinfra, f.codigo_empresa, f.categoria_entrada_isenta, c.descricao descricao_Categoria FROM zavro_pec.parametros_fundeinfra f, zavro_mat.categoria_nota_entrada c WHERE c.sequencial_categoria_entrada = f.categoria_entrada_isenta and f.codigo_empresa = :codigo_empresa order by f.id_parametros_fundeinfra
SELECT f.id_parametros_fundeinfra, f.codigo_empresa, f.codigo_fornecedor_isento, fo.razao_social FROM zavro_pec.parametros_fundeinfra f, zavro_mat.fornecedor fo WHERE fo.codigo_fornecedor = f.codigo_fornecedor_isento and f.codigo_empresa = :codigo_empresa order by f.id_parametros_fundeinfra
insert into zavro_pec.parametros_fundeinfra (id_parametros_fundeinfra, codigo_empresa, categoria_entrada_isenta) values (:id_parametros_fundeinfra, :codigo_empresa, :categoria_entrada_isenta)
update zavro_pec.parametros_fundeinfra set id_parametros_fundeinfra = :id_parametros_fundeinfra, codigo_empresa = :codigo_empresa, categoria_entrada_isenta = :categoria_entrada_isenta where id_parametros_fundeinfra = :old_id_parametros_fundeinfra
delete zavro_pec.parametros_fundeinfra where id_parametros_fundeinfra = :old_id_parametros_fundeinfra
select * from ( select 'V' tipo ,'Por Valor do Animal Abatido' descricao from dual union all select 'A' tipo ,'Por Animal Abatido' descricao from dual ) t order by 1
INSERT INTO ZAVRO_PEC.PARAMETROS_TFSA ( ID_PARAMETROS_TFSA, CODIGO_EMPRESA, ID_ESPECIE_GADO, ALIQUOTA, TIPO ) VALUES ( :ID_PARAMETROS_TFSA, :CODIGO_EMPRESA, :ID_ESPECIE_GADO, :ALIQUOTA, :TIPO )
UPDATE ZAVRO_PEC.PARAMETROS_TFSA SET ID_PARAMETROS_TFSA = :ID_PARAMETROS_TFSA, CODIGO_EMPRESA = :CODIGO_EMPRESA, ID_ESPECIE_GADO = :ID_ESPECIE_GADO, ALIQUOTA = :ALIQUOTA, TIPO = :TIPO WHERE ID_PARAMETROS_TFSA = :OLD_ID_PARAMETROS_TFSA
delete from ZAVRO_PEC.PARAMETROS_TFSA where ID_PARAMETROS_TFSA = :OLD_ID_PARAMETROS_TFSA
SELECT PF.* ,G.DESCRICAO DESCRICAO_GRUPO_ESPECIE ,ROUND(PF.VALOR_INDICE * ZAVRO_FIN.VALOR_INDICE (P.FUNDESA_CODIGO_INDICE,TRUNC(SYSDATE)),4) VALOR_CABECA FROM ZAVRO_PEC.PARAMETROS_FUNDESA PF ,ZAVRO_PEC.PARAMETROS P ,ZAVRO_PEC.GRUPO_ESPECIE G WHERE PF.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND PF.ID_GRUPO_ESPECIE = G.ID_GRUPO_ESPECIE AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA ORDER BY G.ID_GRUPO_ESPECIE
insert into zavro_pec.parametros_fundesa (id_parametros_fundesa , codigo_empresa , id_grupo_especie , valor_indice) values (:id_parametros_fundesa, :codigo_empresa, :id_grupo_especie, :valor_indice)
update zavro_pec.parametros_fundesa set id_parametros_fundesa = :id_parametros_fundesa, codigo_empresa = :codigo_empresa, id_grupo_especie = :id_grupo_especie, valor_indice = :valor_indice where id_parametros_fundesa = :old_id_parametros_fundesa
delete zavro_pec.parametros_fundesa where id_parametros_fundesa = :old_id_parametros_fundesa
SELECT t.codigo_tipo_imposto, t.entrada, t.descricao FROM zavro_fis.tipo_imposto t WHERE t.codigo_tipo_imposto = :codigo_tipo_imposto
select 1 reg from zavro_pec.parametros_tfsa pt where pt.codigo_empresa = :codigo_empresa and pt.id_especie_gado = :id_especie_gado and pt.id_parametros_tfsa <> :id_parametros_tfsa
SELECT /*PRG #6102*/ PNO.ID_PARAMETROS_NAT_OPERACAO, PNO.CODIGO_EMPRESA, PNO.SEQUENCIAL_CATEGORIA_ENTRADA, CNE.DESCRICAO DESCRICAO_CATEGORIA, PNO.NATUREZA_DENTRO_ESTADO, PNO.NATUREZA_FORA_ESTADO, PNO.GERA_FINANCEIRO FROM ZAVRO_PEC.PARAMETROS_NATUREZA_OPERACAO PNO, ZAVRO_MAT.CATEGORIA_NOTA_ENTRADA CNE WHERE PNO.SEQUENCIAL_CATEGORIA_ENTRADA = CNE.SEQUENCIAL_CATEGORIA_ENTRADA AND PNO.CODIGO_EMPRESA = :CODIGO_EMPRESA
insert into ZAVRO_PEC.PARAMETROS_NATUREZA_OPERACAO (ID_PARAMETROS_NAT_OPERACAO, CODIGO_EMPRESA, SEQUENCIAL_CATEGORIA_ENTRADA, NATUREZA_DENTRO_ESTADO, NATUREZA_FORA_ESTADO, GERA_FINANCEIRO) values (:ID_PARAMETROS_NAT_OPERACAO, :CODIGO_EMPRESA, :SEQUENCIAL_CATEGORIA_ENTRADA, :NATUREZA_DENTRO_ESTADO, :NATUREZA_FORA_ESTADO, :GERA_FINANCEIRO)
update ZAVRO_PEC.PARAMETROS_NATUREZA_OPERACAO set ID_PARAMETROS_NAT_OPERACAO = :ID_PARAMETROS_NAT_OPERACAO, CODIGO_EMPRESA = :CODIGO_EMPRESA, SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA, NATUREZA_DENTRO_ESTADO = :NATUREZA_DENTRO_ESTADO, NATUREZA_FORA_ESTADO = :NATUREZA_FORA_ESTADO, GERA_FINANCEIRO = :GERA_FINANCEIRO where ID_PARAMETROS_NAT_OPERACAO = :OLD_ID_PARAMETROS_NAT_OPERACAO
delete from ZAVRO_PEC.PARAMETROS_NATUREZA_OPERACAO where ID_PARAMETROS_NAT_OPERACAO = :OLD_ID_PARAMETROS_NAT_OPERACAO and SEQUENCIAL_CATEGORIA_ENTRADA = :OLD_SEQUENCIAL_CATEGORIA_ENTRADA
select 1 reg from zavro_pec.parametros_natureza_operacao p where p.sequencial_categoria_entrada = :sequencial_categoria_entrada and p.codigo_empresa = :codigo_empresa
SELECT F.USERNAME FROM ZAVRO_RH.FUNCIONARIO F WHERE NVL(F.PERMITE_VALOR_ADICIONAL_FRETE, 0) = 1 ORDER BY F.USERNAME ASC
SELECT 0 codigo, '0 - CAT14/82' DESCRICAO FROM DUAL UNION SELECT 1 codigo, '1 - CAT165/11' DESCRICAO FROM DUAL
SELECT 'S' Codigo, 'Segunda Carcaça' Descricao FROM DUAL UNION SELECT 'C' codigo , 'Primeira Carcaça' Descrição FROM DUAL
SELECT t.id_tara_grupo_especie, t.id_grupo_especie, t.tara, t.codigo_empresa, g.descricao grupo_descricao FROM zavro_pec.tara_grupo_especie t, zavro_pec.grupo_especie g WHERE t.id_grupo_especie = g.id_grupo_especie AND t.codigo_empresa = :codigo_empresa
insert into zavro_pec.tara_grupo_especie (ID_TARA_GRUPO_ESPECIE, ID_GRUPO_ESPECIE, TARA, CODIGO_EMPRESA) values (:ID_TARA_GRUPO_ESPECIE, :ID_GRUPO_ESPECIE, :TARA, :CODIGO_EMPRESA)
update zavro_pec.tara_grupo_especie set ID_GRUPO_ESPECIE = :ID_GRUPO_ESPECIE, TARA = :TARA, CODIGO_EMPRESA = :CODIGO_EMPRESA where ID_TARA_GRUPO_ESPECIE = :OLD_ID_TARA_GRUPO_ESPECIE
delete from zavro_pec.tara_grupo_especie where ID_TARA_GRUPO_ESPECIE = :OLD_ID_TARA_GRUPO_ESPECIE
SELECT * FROM ZAVRO_PEC.PARAMETROS_PERMITE_ALT_PESAGEM PEC WHERE PEC.CODIGO_EMPRESA = :CODIGO_EMPRESA
insert into ZAVRO_PEC.PARAMETROS_PERMITE_ALT_PESAGEM (ID_PARAM_PERMITE_ALT_PESAGEM, CODIGO_EMPRESA, USUARIO) values (:ID_PARAM_PERMITE_ALT_PESAGEM, :CODIGO_EMPRESA, :USUARIO)
update ZAVRO_PEC.PARAMETROS_PERMITE_ALT_PESAGEM set ID_PARAM_PERMITE_ALT_PESAGEM = :ID_PARAM_PERMITE_ALT_PESAGEM, CODIGO_EMPRESA = :CODIGO_EMPRESA, USUARIO = :USUARIO where ID_PARAM_PERMITE_ALT_PESAGEM = :OLD_ID_PARAM_PERMITE_ALT_PESAGEM
delete from ZAVRO_PEC.PARAMETROS_PERMITE_ALT_PESAGEM where ID_PARAM_PERMITE_ALT_PESAGEM = :OLD_ID_PARAM_PERMITE_ALT_PESAGEM
SELECT P.SEQUENCIAL_PRODUTO ,P.CODIGO_PRODUTO ,P.DESCRICAO ,P.ID_ESPECIE_GADO_CUPIM ,E.DESCRICAO DESCRICAO_ESPECIE FROM ZAVRO_VEN.PRODUTO P ,ZAVRO_PEC.ESPECIE_GADO E WHERE P.PRODUTO_CUPIM = 1 AND P.ID_ESPECIE_GADO_CUPIM = E.ID_ESPECIE_GADO(+) ORDER BY P.CODIGO_PRODUTO
update zavro_ven.produto set id_especie_gado_cupim = :id_especie_gado_cupim where sequencial_produto = :old_sequencial_produto
UPDATE ZAVRO_VEN.PRODUTO SET PRODUTO_CUPIM = :TIPO WHERE CODIGO_PRODUTO = :CODIGO_PRODUTO
SELECT 'A' codigo, 'Automático' DESCRICAO FROM DUAL UNION SELECT 'M' codigo, 'Manual' DESCRICAO FROM DUAL
SELECT 'E' codigo, 'Por Empresa' DESCRICAO FROM DUAL UNION SELECT 'L' codigo, 'Por Linha de Produção' DESCRICAO FROM DUAL
SELECT V.PONTO_CONTROLE , V.DESCRICAO FROM ZAVRO_PEC.V_DESCRICAO_PONTO_CONTROLE V WHERE V.PONTO_CONTROLE IN ('CAL' , 'CRO', 'FIN') ORDER BY V.ORDEM
select E.UF, E.NOME, NVL(E.IMPRIME_GTA_NOTA,0) IMPRIME_GTA_NOTA from ZAVRO_MAT.ESTADO E ORDER BY E.UF
update ZAVRO_MAT.ESTADO set IMPRIME_GTA_NOTA = :IMPRIME_GTA_NOTA where UF = :OLD_UF
select * from ( Select * From Zavro_Ven.V_Grupo_Icms order by codigo_grupo_icms )
insert into Zavro_Ven.Grupo_Icms (CODIGO_GRUPO_ICMS, DESCRICAO) values (:CODIGO_GRUPO_ICMS, :DESCRICAO)
update Zavro_Ven.Grupo_Icms set CODIGO_GRUPO_ICMS = :CODIGO_GRUPO_ICMS, DESCRICAO = :DESCRICAO where SEQUENCIAL_GRUPO_ICMS = :OLD_SEQUENCIAL_GRUPO_ICMS
delete from Zavro_Ven.Grupo_Icms where SEQUENCIAL_GRUPO_ICMS = :OLD_SEQUENCIAL_GRUPO_ICMS
select * from( Select /*PRG# 4433*/ * from Zavro_Ven.V_Item_Grupo_Icms where sequencial_grupo_icms = :sequencial_grupo_icms order by destino, SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, NOME )
delete from zavro_ven.item_grupo_icms where sequencial_item_grupo_icms = :sequencial_item_grupo_icms
SELECT /*PRG# 4433*/ GI.SEQUENCIAL_GRUPO_ICMS, GI.CODIGO_GRUPO_ICMS, GI.DESCRICAO DESC_GRUPO_ICMS, IGI.DESTINO, TO_CHAR(CP.SEQUENCIAL_CATEGORIA_PEDIDO,'99999999')||' - '|| CP.DESCRICAO DESC_CATEGORIA, CP.SEQUENCIAL_CATEGORIA_PEDIDO, IGI.CODIGO_NATUREZA_OPERACAO, TO_CHAR(IGI.CODIGO_SITUACAO_TRIBUTARIA,'99999000')||' - '|| ST.DESCRICAO DESC_SITUACAO_TRIBUTARIA, IGI.CODIGO_SITUACAO_TRIBUTARIA, IGI.ALIQUOTA, IGI.REDUCAO, IGI.GERA_COMISSAO, IGI.GERA_CONTAS_RECEBER, IGI.GERA_SAIDA_ESTOQUE, SUBSTR(IGI.OBSERVACAO,1,255) OBSERVACAO, IGI.SEQUENCIAL_ITEM_GRUPO_ICMS FROM ZAVRO_VEN.GRUPO_ICMS GI, ZAVRO_VEN.ITEM_GRUPO_ICMS IGI, ZAVRO_VEN.CATEGORIA_PEDIDO CP, ZAVRO_FIS.SITUACAO_TRIBUTARIA ST WHERE GI.SEQUENCIAL_GRUPO_ICMS = IGI.SEQUENCIAL_GRUPO_ICMS AND IGI.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO AND IGI.CODIGO_SITUACAO_TRIBUTARIA = ST.CODIGO_SITUACAO_TRIBUTARIA AND GI.SEQUENCIAL_GRUPO_ICMS = :SEQUENCIAL_GRUPO_ICMS ORDER BY GI.CODIGO_GRUPO_ICMS, IGI.DESTINO, IGI.SEQUENCIAL_CATEGORIA_PEDIDO, IGI.CODIGO_NATUREZA_OPERACAO
select /*PRG# 4433*/ ip.*, t.descricao descricao_tipo_imposto from zavro_fis.tipo_imposto t, zavro_ven.item_grupo_icms_imposto ip where t.codigo_tipo_imposto = ip.codigo_tipo_imposto and ip.sequencial_item_grupo_icms = :sequencial_item_grupo_icms order by ip.ordem
delete from Zavro_Ven.Item_Grupo_Icms where SEQUENCIAL_ITEM_GRUPO_ICMS = :OLD_SEQUENCIAL_ITEM_GRUPO_ICMS
SELECT /*PRG# 5998*/ Tmp.*, o.descricao FROM( SELECT c.conta, c.possui_centro_custo, (SELECT COUNT(1) FROM zavro_fis.conta_contabil_objeto_custo co WHERE co.codigo_conta_contabil = c.codigo_conta_contabil) possui_objeto_custo, decode((SELECT COUNT(1) FROM zavro_fis.conta_contabil_objeto_custo co WHERE co.codigo_conta_contabil = c.codigo_conta_contabil),1, (SELECT co.codigo_objeto_custo FROM zavro_fis.conta_contabil_objeto_custo co WHERE co.codigo_conta_contabil = c.codigo_conta_contabil),NULL) codigo_objeto_custo, c.codigo_conta_contabil FROM zavro_fis.conta_contabil c WHERE c.conta = :conta AND ((c.codigo_empresa = :codigo_empresa) OR (codigo_empresa IN (SELECT e.codigo_empresa FROM zavro_fis.filial e WHERE e.codigo_empresa_filial = :codigo_empresa))) )tmp, zavro_ger.objeto_custo o WHERE tmp.codigo_objeto_custo = o.codigo_objeto_custo (+)
SELECT (:aliquota_icms - round(:aliquota_icms * (nvl(:aliquota_reducao,0)/100),2)) - :aliquota_retencao aliquota_presumido FROM DUAL
select codigo_pais_empresa from zavro.config_zavro
SELECT S.SUBSTITUICAO_TRIBUTARIA FROM ZAVRO_FIS.SITUACAO_TRIBUTARIA S WHERE S.CODIGO_SITUACAO_TRIBUTARIA = :CODIGO_SITUACAO_TRIBUTARIA
SELECT NULL AS CODIGO , NULL AS DESCRICAO , NULL AS DESCRITIVO FROM ZAVRO.DUAL UNION ALL SELECT V.* , V.CODIGO || ' - ' || V.DESCRICAO DESCRITIVO FROM ZAVRO_FIS.V_OP_ST_DIEF_SAIDA V WHERE V.CODIGO IN (1)
SELECT NULL AS CODIGO , NULL AS DESCRICAO , NULL AS DESCRITIVO FROM DUAL UNION ALL SELECT V.*,V.CODIGO||' - '||V.DESCRICAO DESCRITIVO FROM ZAVRO_FIS.V_OP_ST_DIEF_SAIDA V WHERE V.CODIGO IN (2, 3, 4)
Select /*PRG# */ ativa, visivel_financeiro from zavro_fis.conta_contabil
Select /*PRG# 4434*/ Ativo From Zavro_Ger.Objeto_Custo
select beneficio.* from(select codigo_beneficio_fiscal , descricao_beneficio_fiscal from zavro_ven.v_beneficio_fiscal )beneficio order by beneficio.codigo_beneficio_fiscal
select observacao from zavro_ven.grupo_icms_beneficio_fiscal where observacao is not null and beneficio_fiscal = :beneficio_fiscal and id_grupo_icms_beneficio_fiscal <> :id_grupo_icms_beneficio_fiscal group by observacao order by observacao
select zavro_ven.pkg_grupo_icms_beneficiofiscal.formula_beneficio(:beneficio_fiscal,:uf )formula
Select ativa, visivel_financeiro from zavro_fis.conta_contabil
SELECT ((:aliquota_icms - round(:aliquota_icms * (nvl(:aliquota_reducao,0)/100),2)) - :aliquota_retencao ) aliquota_presumido
SELECT /*PRG# 7629*/ 1 FROM ZAVRO_VEN.ITEM_GRUPO_ICMS
select ip.*, t.descricao descricao_tipo_imposto from zavro_fis.tipo_imposto t, zavro_ven.item_grupo_icms_imposto ip where t.codigo_tipo_imposto = ip.codigo_tipo_imposto and ip.sequencial_item_grupo_icms = :sequencial_item_grupo_icms order by ip.ordem
insert into zavro_ven.item_grupo_icms_imposto (ID_ITEM_GRUPO_ICMS_IMPOSTO, SEQUENCIAL_ITEM_GRUPO_ICMS, CODIGO_TIPO_IMPOSTO, ALIQUOTA, ORDEM, FORMULA, FORMULA_DEVOLUCAO ) values (:ID_ITEM_GRUPO_ICMS_IMPOSTO, :SEQUENCIAL_ITEM_GRUPO_ICMS, :CODIGO_TIPO_IMPOSTO, :ALIQUOTA, :ORDEM, :FORMULA, :FORMULA_DEVOLUCAO )
update zavro_ven.item_grupo_icms_imposto set CODIGO_TIPO_IMPOSTO = :CODIGO_TIPO_IMPOSTO, ALIQUOTA = :ALIQUOTA, ORDEM = :ORDEM, FORMULA = :FORMULA, FORMULA_DEVOLUCAO = :FORMULA_DEVOLUCAO where ID_ITEM_GRUPO_ICMS_IMPOSTO = :OLD_ID_ITEM_GRUPO_ICMS_IMPOSTO
delete from zavro_ven.item_grupo_icms_imposto where ID_ITEM_GRUPO_ICMS_IMPOSTO = :OLD_ID_ITEM_GRUPO_ICMS_IMPOSTO
select i.*, p.codigo_produto, p.descricao descricao_produto from zavro_ven.produto p, zavro_ven.item_grupo_icms_produto_pauta i where i.sequencial_produto = p.sequencial_produto and i.sequencial_item_grupo_icms = :sequencial_item_grupo_icms
INSERT INTO zavro_ven.item_grupo_icms_produto_pauta (id_item_grupo_icms_prod_pauta, sequencial_item_grupo_icms, sequencial_produto) VALUES (:id_item_grupo_icms_prod_pauta, :sequencial_item_grupo_icms, :sequencial_produto)
delete from zavro_ven.item_grupo_icms_produto_pauta where ID_ITEM_GRUPO_ICMS_PROD_PAUTA = :OLD_ID_ITEM_GRUPO_ICMS_PROD_PAUTA
select tmp.* from(select g.id_grupo_icms_beneficio_fiscal , g.sequencial_item_grupo_icms , g.codigo_empresa , emp_grupo_icms.razao_social , g.beneficio_fiscal , b.descricao_beneficio_fiscal , g.uf , g.aliquota_credito_presumido , g.aliquota_retencao , decode(g.uf,null,nvl(g.aliquota_beneficio_fiscal,0),g.aliquota_credito_presumido)aliquota_credito_beneficio , decode(g.uf,null,nvl(g.reducao_beneficio_fiscal,0),g.aliquota_retencao)aliquota_retencao_beneficio , g.aliquota_custo_icms , g.decreto , nvl(zavro_ven.pkg_grupo_icms_beneficiofiscal.formula_beneficio(g.beneficio_fiscal , g.uf ,'N' ),'Fórmula para Cálculo ainda não definida! Realize a parametrização no Cadastro de Fórmulas Benefício Fiscal')formula , g.codigo_ajuste , g.id_historico_icms , h.descricao historico_icms , g.observacao , g.gerar_titulo_pagar_retencao , g.empresa_local_retencao , e.razao_social nome_empresa , g.especie_retencao , es.codigo_especie , es.descricao nome_especie , g.fornecedor_retencao , f.razao_social nome_fornecedor , g.conta_contabil_retencao , cc.descricao nome_conta_contabil , cc.conta , g.objeto_custo_retencao , ob.descricao nome_obj_custo , g.codigo_ajuste_apuracao , g.aliquota_beneficio_fiscal , g.reducao_beneficio_fiscal , nvl(g.possui_resolucao_sefaz_33,0)possui_resolucao_sefaz_33 from zavro_ven.grupo_icms_beneficio_fiscal g inner join zavro_ven.v_beneficio_fiscal b on (g.beneficio_fiscal = b.codigo_beneficio_fiscal) left join zavro_fis.empresa emp_grupo_icms on (g.codigo_empresa = emp_grupo_icms.codigo_empresa) left join zavro_fis.empresa e on (g.empresa_local_retencao = e.codigo_empresa) left join zavro_mat.fornecedor f on (g.fornecedor_retencao = f.codigo_fornecedor) left join zavro_fis.conta_contabil cc on (g.conta_contabil_retencao = cc.codigo_conta_contabil) left join zavro_ger.objeto_custo ob on (g.objeto_custo_retencao = ob.codigo_objeto_custo) left join zavro_fin.especie_titulo es on (g.especie_retencao = es.sequencial_especie_titulo) left join zavro_fis.historico_icms h on (g.id_historico_icms = h.id_historico_icms) where g.sequencial_item_grupo_icms = :sequencial_item_grupo_icms )tmp order by tmp.codigo_empresa, tmp.uf
delete zavro_ven.grupo_icms_beneficio_fiscal where id_grupo_icms_beneficio_fiscal = :old_id_grupo_icms_beneficio_fiscal
select (nvl(max(i.ordem),0) + 1)  ordem from zavro_ven.item_grupo_icms_imposto i
select p.sequencial_produto from zavro_ven.produto p
BEGIN ZAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia; DELETE ZAVRO_FIS.INCONSISTENCIA_CONTABILIZACAO; END;
select 1 existe from zavro_ven.grupo_icms g where g.codigo_grupo_icms = :codigo_grupo_icms
SELECT NP.* FROM ZAVRO_MAT.NATUREZA_OPERACAO NP WHERE NP.OPERACAO       = 'S' AND NP.TIPO_NATUREZA = 'DE' AND NP.CODIGO_NATUREZA_OPERACAO = :CODIGO_NP
select nvl(deduz_icms_pis,0)deduz_icms_pis ,   nvl(deduz_icms_cofins,0)deduz_icms_cofins ,   nvl(deduz_fecp_base_cofins,0)deduz_fecp_base_cofins ,   nvl(deduz_fecp_base_pis,0)deduz_fecp_base_pis from zavro_fis.empresa where codigo_empresa = :codigo_empresa
Select /*PRG# */ ativa, visivel_financeiro from zavro_fis.conta_contabil Where conta = :conta
Select /*PRG# 4434*/ Ativo From Zavro_Ger.Objeto_Custo Where Codigo_Objeto_Custo = :codigo_objeto_custo
SELECT /*PRG# 4049*/ CC.CONTA FROM ZAVRO_FIS.CONTA_CONTABIL CC WHERE CC.ATIVA                   = 1 AND CC.VISIVEL_FINANCEIRO      = 1 AND ((CC.CODIGO_EMPRESA = :CODIGO_EMPRESA) OR (       CODIGO_EMPRESA IN (SELECT E.CODIGO_EMPRESA FROM ZAVRO_FIS.FILIAL E WHERE E.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA))) AND ZAVRO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0 AND CC.CONTA = :CONTA
select codigo_empresa ,   razao_social ,   uf from zavro_fis.empresa where codigo_empresa = :codigo_empresa
select codigo_empresa ,   razao_social from zavro_fis.empresa where codigo_empresa = :codigo_empresa
select codigo_especie ,   descricao ,   sequencial_especie_titulo from zavro_fin.especie_titulo where codigo_especie = :codigo_especie
select codigo_fornecedor ,   razao_social from zavro_mat.fornecedor where codigo_fornecedor = :codigo_fornecedor
Select id_historico_icms ,   descricao ,   codigo_subitem ,   descricao_fundamentacao_legal from zavro_fis.historico_icms where id_historico_icms = :id_historico_icms
Select ativa, visivel_financeiro from zavro_fis.conta_contabil Where conta = :conta
SELECT Tmp.* , o.descricao FROM(SELECT c.conta , c.possui_centro_custo , (SELECT COUNT(1) FROM zavro_fis.conta_contabil_objeto_custo co WHERE co.codigo_conta_contabil = c.codigo_conta_contabil ) possui_objeto_custo , decode((SELECT COUNT(1) FROM zavro_fis.conta_contabil_objeto_custo co WHERE co.codigo_conta_contabil = c.codigo_conta_contabil ),1,(SELECT co.codigo_objeto_custo FROM zavro_fis.conta_contabil_objeto_custo co WHERE co.codigo_conta_contabil = c.codigo_conta_contabil ),NULL ) codigo_objeto_custo , c.codigo_conta_contabil FROM zavro_fis.conta_contabil c WHERE c.conta = :conta AND ((c.codigo_empresa = :codigo_empresa) OR (codigo_empresa IN (SELECT e.codigo_empresa FROM zavro_fis.filial e WHERE e.codigo_empresa_filial = :codigo_empresa))) )tmp , zavro_ger.objeto_custo o WHERE tmp.codigo_objeto_custo = o.codigo_objeto_custo (+)
Select Ativo ,   Descricao From Zavro_Ger.Objeto_Custo Where Codigo_Objeto_Custo = :codigo_objeto_custo
SELECT ((:aliquota_icms - round(:aliquota_icms * (nvl(:aliquota_reducao,0)/100),2)) - :aliquota_retencao ) aliquota_presumido FROM DUAL
SELECT /*PRG# 7629*/ 1 FROM ZAVRO_VEN.ITEM_GRUPO_ICMS WHERE SEQUENCIAL_GRUPO_ICMS = :SEQUENCIAL_GRUPO_ICMS AND SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO AND DESTINO = :DESTINO
insert /*PRG# 7629*/ into Zavro_Ven.Item_Grupo_Icms (SEQUENCIAL_ITEM_GRUPO_ICMS, DESTINO, SEQUENCIAL_GRUPO_ICMS, CODIGO_NATUREZA_OPERACAO, SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, REDUCAO, OBSERVACAO, GERA_COMISSAO, GERA_CONTAS_RECEBER, GERA_SAIDA_ESTOQUE, MARGEM_LUCRO, REDUCAO_SUBSTITUICAO, ICMS_INTERNO, ANULACAO_PROPORCIONAL, IVA_INCISO, REGIME_RICMS_DECRETO_49113, ALIQUOTA_CONSUMIDOR_FINAL, REDUCAO_CONSUMIDOR_FINAL, OBSERVACAO_CONSUMIDOR_FINAL) values (ZAVRO_VEN.SQ_ITEM_GRUPO_ICMS.NEXTVAL, :DESTINO, :SEQUENCIAL_GRUPO_ICMS, :CODIGO_NATUREZA_OPERACAO, :SEQUENCIAL_CATEGORIA_PEDIDO, :CODIGO_SITUACAO_TRIBUTARIA, :ALIQUOTA, :REDUCAO, :OBSERVACAO, :GERA_COMISSAO, :GERA_CONTAS_RECEBER, :GERA_SAIDA_ESTOQUE, NVL(:MARGEM_LUCRO,0), NVL(:REDUCAO_SUBSTITUICAO,0), NVL(:ICMS_INTERNO,0), NVL(:ANULACAO_PROPORCIONAL,0), :IVA_INCISO, :REGIME_RICMS_DECRETO_49113, :ALIQUOTA_CONSUMIDOR_FINAL, :REDUCAO_CONSUMIDOR_FINAL, :OBSERVACAO_CONSUMIDOR_FINAL)
select (nvl(max(i.ordem),0) + 1)  ordem from zavro_ven.item_grupo_icms_imposto i where i.sequencial_item_grupo_icms = :sequencial_item_grupo_icms
select p.sequencial_produto from zavro_ven.produto p where p.sequencial_grupo_icms = :sequencial_grupo_icms and p.codigo_produto = :codigo_produto
select codigo_beneficio_fiscal ,    descricao_beneficio_fiscal from zavro_ven.v_beneficio_fiscal where codigo_beneficio_fiscal = :codigo_beneficio_fiscal
select count(id_grupo_icms_beneficio_fiscal) qtde from zavro_ven.grupo_icms_beneficio_fiscal where beneficio_fiscal = :beneficio_fiscal
SELECT SYSDATE "Data" FROM DUAL
SELECT CODIGO_EMPRESA "Código", RAZAO_SOCIAL "Razão Social" FROM ZAVRO_FIS.EMPRESA WHERE ZAVRO.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA) = 1
SELECT CODIGO_ESPECIE "Código", DESCRICAO "Descrição" FROM ZAVRO_FIN.ESPECIE_TITULO
SELECT codigo_natureza_operacao "Código", nome "Descrição" FROM zavro_mat.natureza_operacao
SELECT ID_ENTIDADE "Código", NOME "Nome" FROM ZAVRO_VEN.ENTIDADE
SELECT ID_PROPRIEDADE_RURAL "Código", DESCRICAO "Descrição" FROM ZAVRO_PEC.PROPRIEDADE_RURAL
Select codigo_objeto_custo "Código", descricao "Descrição" From zavro_ger.Objeto_Custo Where ativo = 1
SELECT /*PRG# 1737*/ descricao "Descrição", Codigo_Grupo_Icms "Código" FROM ZAVRO_VEN.Grupo_Icms
select codigo_unidade_medida "Código" ,descricao "Descrição" from zavro_mat.unidade_medida where visivel_faturamento_entrada = 1
SELECT /*PRG# 1737*/ descricao "Descrição", Codigo_Tipo_Imposto "Código" FROM ZAVRO_FIS.Tipo_Imposto WHERE entrada = 1 AND codigo_tipo_imposto not in (1,2,3,4)
select * from( select pt.id_parametros_tfsa, pt.codigo_empresa, pt.id_especie_gado, eg.descricao "Descrição Espécie", pt.aliquota, pt.tipo from zavro_pec.parametros_tfsa pt, zavro_pec.parametros p, zavro_pec.especie_gado eg where pt.codigo_empresa = p.codigo_empresa and pt.id_especie_gado = eg.id_especie_gado and pt.codigo_empresa = :codigo_empresa )
SELECT descricao "Descrição", Codigo_Tipo_Imposto "Código" FROM ZAVRO_FIS.Tipo_Imposto WHERE entrada = 1 AND codigo_tipo_imposto not in (1,2,3,4)
Select codigo_indice "Código" ,descricao "Descrição" , tipo "Tipo" From ZAVRO_FIN.INDICE
select eg.id_especie_gado "Código" ,eg.descricao "Descrição" from zavro_pec.especie_gado eg
SELECT sequencial_categoria_entrada "Código", descricao "Descrição" FROM zavro_mat.categoria_nota_entrada WHERE ativa = 1
SELECT n.codigo_natureza_operacao "Código", n.nome "Descrição" FROM zavro_mat.natureza_operacao n
Select codigo_natureza_operacao "Código", Nome "Descrição" From zavro_mat.natureza_operacao
SELECT sequencial_categoria_entrada "Código", descricao "Descrição" FROM zavro_mat.categoria_nota_entrada where nota_complemento = 1 and ativa = 1
SELECT sequencial_categoria_entrada "Código", descricao "Descrição" FROM zavro_mat.categoria_nota_entrada WHERE ativa = 1 ORDER BY sequencial_categoria_entrada
SELECT sequencial_categoria_pedido "Código", descricao "Descrição" FROM zavro_ven.categoria_pedido where ativa = 1 ORDER BY sequencial_categoria_pedido
SELECT /*PRG #6102*/ CNE.SEQUENCIAL_CATEGORIA_ENTRADA "Código", CNE.DESCRICAO "Descrição" FROM ZAVRO_MAT.CATEGORIA_NOTA_ENTRADA CNE
SELECT /*PRG #6102*/ NOP.CODIGO_NATUREZA_OPERACAO "Código", NOP.Nome "Descrição" FROM ZAVRO_MAT.NATUREZA_OPERACAO NOP
Select id_tipificacao_gado "Código", descricao "Descrição" From zavro_pec.tipificacao_gado where graxaria = 0 order by id_tipificacao_gado
Select id_qualidade_carcaca "Código", descricao "Descrição" From zavro_pec.qualidade_carcaca order by id_qualidade_carcaca
SELECT f.USERNAME "Usuário", f.NOME "Nome" FROM ZAVRO_rh.V_FUNCIONARIO_ATIVO f, zavro_ven.v_entidade e WHERE username IS NOT NULL AND situacao = 'A' AND f.id_entidade = e.id_entidade
SELECT id_grupo_especie "Código", descricao "Descrição" FROM zavro_pec.grupo_especie order by descricao
SELECT USERNAME "Usuário", NOME "Nome" FROM ZAVRO_rh.funcionario WHERE username IS NOT NULL AND situacao = 'A'AND NOT EXISTS(SELECT USUARIO FROM ZAVRO_PEC.PARAMETROS_PERMITE_ALT_PESAGEM WHERE USUARIO = USERNAME)
SELECT CODIGO_PRODUTO "Código", DESCRICAO "Descrição" FROM ZAVRO_VEN.PRODUTO WHERE PRODUTO_CUPIM = 0
SELECT id_especie_gado "Código", descricao "Descrição" FROM zavro_pec.especie_gado where ativo = 1 order by descricao
SELECT sigla "Sigla", descricao "Descrição" FROM zavro_pec.motivo_desclassificacao where nvl(ativo,1) = 1
select i.id_integracao_api "Código", i.nome "Descrição" from zavro_mat.integracao_api i order by i.nome asc
select i.ID_QUALIDADE_CARCACA "Código", i.DESCRICAO "Descrição" from zavro_pec.qualidade_carcaca i order by i.ID_QUALIDADE_CARCACA
Select codigo_tipo_movimentacao "Código", descricao "Movimentação" from Zavro_Mat.tipo_movimentacao m where m.operacao = 'E'
Select codigo_tipo_movimentacao "Código", descricao "Movimentação" from Zavro_Mat.tipo_movimentacao m where m.operacao = 'S'
Select descricao "Descrição", UPPER(TRIM(codigo_regiao_uf)) "Região UF" from zavro_fis.regiao_uf
Select descricao "Descrição", sequencial_categoria_pedido "Categoria Pedido" from zavro_ven.categoria_pedido where ativa = 1
Select nome "Descrição", codigo_natureza_operacao "Natureza Operação" from zavro_mat.natureza_operacao
Select descricao "Descrição", codigo_situacao_tributaria "Situação Tributária" from zavro_fis.situacao_tributaria
Select CODIGO_FORNECEDOR "Código", RAZAO_SOCIAL "Nome do Fornecedor" from Zavro_mat.fornecedor
SELECT RAZAO_SOCIAL "Razão Social", CODIGO_EMPRESA "Código" FROM ZAVRO_FIS.EMPRESA
SELECT CODIGO_FORNECEDOR "Código", RAZAO_SOCIAL "Nome do Fornecedor" FROM ZAVRO_MAT.FORNECEDOR
SELECT Descricao "Descrição", Codigo_Objeto_Custo "Código" FROM ZAVRO_GER.OBJETO_CUSTO WHERE Ativo = 1
SELECT SEQUENCIAL_ESPECIE_TITULO "Cód", (CODIGO_ESPECIE||' - '||DESCRICAO) "Descrição", CODIGO_ESPECIE "Código" FROM ZAVRO_FIN.ESPECIE_TITULO
select codigo_empresa ", " , razao_social ", " , uf ", " from zavro_fis.empresa
select codigo_empresa ", " , razao_social ", " from zavro_fis.empresa ", " where codigo_empresa = :codigo_empresa
select codigo_especie "Código Espécie" , descricao "Descrição" from(select codigo_especie , descricao from zavro_fin.especie_titulo es order by descricao )especie
select codigo_especie ", " , descricao ", " , sequencial_especie_titulo ", " from zavro_fin.especie_titulo ", " where codigo_especie = :codigo_especie
select codigo_fornecedor "Código" , razao_social "Nome do Fornecedor" from(select codigo_fornecedor , razao_social from zavro_mat.fornecedor order by razao_social )
select codigo_fornecedor ", " , razao_social ", " from zavro_mat.fornecedor ", " where codigo_fornecedor = :codigo_fornecedor
Select id_historico_icms ", " , descricao ", " , codigo_subitem ", " , descricao_fundamentacao_legal ", " from zavro_fis.historico_icms ", " where id_historico_icms = :id_historico_icms
select descricao "Descrição" , codigo_objeto_custo "Código" from(select descricao , codigo_objeto_custo from zavro_ger.objeto_custo where ativo = 1 order by descricao )
Select Ativo ", " , Descricao ", " From Zavro_Ger.Objeto_Custo ", " Where Codigo_Objeto_Custo = :codigo_objeto_custo
Select descricao "Descrição", codigo_regiao_uf "Região UF" from zavro_fis.regiao_uf
select codigo_empresa ", " , razao_social ", " from zavro_fis.empresa
select codigo_especie ", " , descricao ", " , sequencial_especie_titulo ", " from zavro_fin.especie_titulo
select codigo_fornecedor ", " , razao_social ", " from zavro_mat.fornecedor
Select Ativo ", " , Descricao ", " From Zavro_Ger.Objeto_Custo
Select id_historico_icms ", " , descricao ", " , codigo_subitem ", " , descricao_fundamentacao_legal ", " from zavro_fis.historico_icms
select c.adrem_icms "Valor ad rem ICMS por litro" from zavro_fis.combustiveis_trib_monofasic c where trunc(sysdate) between trunc(nvl(c.inicio_vigencia, sysdate)) and trunc(nvl(c.fim_vigencia, sysdate)) and c.unidade_tributavel = 'L' group by c.adrem_icms
SELECT          Descricao "Descrição", Codigo_Objeto_Custo "Código" FROM ZAVRO_GER.OBJETO_CUSTO WHERE Ativo = 1
SELECT /*PRG# 4049*/ O.CODIGO_OBJETO_CUSTO "Objeto Custo", O.DESCRICAO "Descrição" FROM ZAVRO_GER.OBJETO_CUSTO O WHERE O.ATIVO = 1 AND EXISTS (SELECT 1 FROM zavro_fis.conta_contabil_objeto_custo co WHERE co.codigo_objeto_custo = o.codigo_objeto_custo AND co.codigo_conta_contabil = :codigo_conta_contabil) AND O.codigo_objeto_custo = :codigo_objeto_custo
SELECT t.descricao "Nome", t.codigo_tipo_imposto "Código" FROM zavro_fis.tipo_imposto t, zavro_fis.pais_tipo_imposto pi, zavro_fis.empresa e WHERE pi.id_pais = e.id_pais AND t.codigo_tipo_imposto = pi.codigo_tipo_imposto AND t.saida               = 1 AND e.codigo_empresa      = :codigo_empresa
select count(id_grupo_icms_beneficio_fiscal) qtde from zavro_ven.grupo_icms_beneficio_fiscal where beneficio_fiscal = :beneficio_fiscal and uf = :uf and codigo_empresa = :codigo_empresa and id_grupo_icms_beneficio_fiscal <> :id_grupo_icms_beneficio_fiscal and sequencial_item_grupo_icms = :sequencial_item_grupo_icms
SELECT '<aliquota_funrural>' "Campo", 'Percentual aliquota funrural aplicado' "Significado" FROM DUAL UNION ALL SELECT '<valor_funrural>' "Campo", 'Valor funrural calculado' "Significado" FROM DUAL ORDER BY "Campo"
SELECT /*PRG# 4049*/ O.CODIGO_OBJETO_CUSTO "Objeto Custo", O.DESCRICAO "Descrição" FROM ZAVRO_GER.OBJETO_CUSTO O WHERE O.ATIVO = 1
SELECT id_layout_exp "Código", descricao "Descrição" FROM zavro_ven.layout_exp WHERE codigo_empresa = 1
SELECT id_layout_exp "Código", descricao "Descrição" FROM zavro_ven.layout_exp WHERE ATIVO = 1 AND codigo_empresa = 1
SELECT TMP.CAMPO "Campo" , TMP.SIGNIFICADO "Significado" FROM TABLE(ZAVRO_VEN.PKG_GRUPO_ICMS_BENEFICIOFISCAL.PPL_VARIAVEIS_DADOS_INF_EFD ) TMP WHERE TMP.BENEFICIO_FISCAL = 'GO0001'
SELECT /*PRG# 8373*/ Descricao "Descrição", Codigo_Produto "Código" FROM ZAVRO_VEN.Produto P WHERE SEQUENCIAL_GRUPO_ICMS = 1 ORDER BY P.DESCRICAO
