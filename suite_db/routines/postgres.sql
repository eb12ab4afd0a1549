-- The hand-over rows of each database session, as the production database's
-- session table keeps them: a session sees and consumes only its own.
CREATE TABLE "ZAVRO"."ZAVRO_SESSION_DADOS" (
  "SESSAO" integer NOT NULL DEFAULT pg_backend_pid(),
  "NAME" varchar(100) NOT NULL,
  "C_VALUE" varchar(4000),
  "N_VALUE" numeric
);
CREATE VIEW "ZAVRO"."ZAVRO_SESSION" AS
  SELECT "NAME", "C_VALUE", "N_VALUE" FROM "ZAVRO"."ZAVRO_SESSION_DADOS" WHERE "SESSAO" = pg_backend_pid();

-- The suite's routines on PostgreSQL. A package member SCHEMA.PACKAGE.NAME is
-- the function "SCHEMA"."PACKAGE.NAME"; session state lives in settings.

CREATE FUNCTION "ZAVRO"."PKG_ZAVRO.SET_EMPRESA"(empresa numeric) RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  PERFORM set_config('zavro.empresa', coalesce(empresa::text, ''), false);
END $$;

CREATE FUNCTION "ZAVRO"."PKG_ZAVRO.GET_EMPRESA"() RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT nullif(current_setting('zavro.empresa', true), '')::numeric
$$;

CREATE FUNCTION "ZAVRO"."PKG_ZAVRO.GET_NO_INSERT"() RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT "NO_INSERT" FROM "ZAVRO"."USUARIO_PERMISSAO" WHERE "USUARIO" = upper(session_user)
$$;

CREATE FUNCTION "ZAVRO"."PKG_ZAVRO.GET_NO_UPDATE"() RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT "NO_UPDATE" FROM "ZAVRO"."USUARIO_PERMISSAO" WHERE "USUARIO" = upper(session_user)
$$;

CREATE FUNCTION "ZAVRO"."PKG_ZAVRO.GET_NO_DELETE"() RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT "NO_DELETE" FROM "ZAVRO"."USUARIO_PERMISSAO" WHERE "USUARIO" = upper(session_user)
$$;

-- The suite's sessions already read and write numbers and dates as the module expects.
CREATE FUNCTION "ZAVRO"."SET_NLS_PARAMETERS"() RETURNS void LANGUAGE sql AS $$ SELECT $$;

CREATE FUNCTION "ZAVRO"."PERMISSAO_EMPRESA"(empresa numeric) RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM "ZAVRO"."USUARIO_EMPRESA"
                            WHERE "USUARIO" = upper(session_user) AND "CODIGO_EMPRESA" = empresa)
              THEN 1 ELSE 0 END::numeric
$$;

-- A database error's text as a message for the user; the raw text when nothing fits.
CREATE FUNCTION "ZAVRO"."PKG_ERRO.MENSAGEM_ERRO"(texto text) RETURNS varchar LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  achado text[];
BEGIN
  IF texto LIKE '%UNIQUE constraint failed%' OR texto LIKE '%duplicate key value%' THEN
    RETURN 'Já existe um registro com esta chave.';
  END IF;
  IF texto LIKE '%FOREIGN KEY constraint failed%' THEN
    RETURN 'O registro está ligado a outro cadastro: o registro referenciado não existe ou há registros que dependem deste.';
  END IF;
  IF texto LIKE '%violates foreign key constraint%' THEN
    IF texto LIKE 'update or delete%' THEN
      achado := regexp_match(texto, 'on table "([^"]+)"\s*$');
      RETURN format('Não é possível excluir ou alterar: existem registros dependentes em %s.', achado[1]);
    END IF;
    achado := regexp_match(texto, 'constraint "([^"]+)"');
    RETURN format('Registro referenciado não encontrado (%s).', achado[1]);
  END IF;
  achado := coalesce(regexp_match(texto, 'NOT NULL constraint failed: \S*\.(\w+)'),
                     regexp_match(texto, 'null value in column "([^"]+)"'));
  IF achado IS NOT NULL THEN
    RETURN format('O campo %s é obrigatório.', achado[1]);
  END IF;
  achado := regexp_match(texto, 'value too long for (\S+)');
  IF achado IS NOT NULL AND achado[1] <> 'type' THEN
    RETURN format('Valor muito longo para o campo %s.', achado[1]);
  END IF;
  achado := regexp_match(texto, 'value too long for type [a-z ]+\((\d+)\)');
  IF achado IS NOT NULL THEN
    RETURN format('Valor muito longo: o campo aceita no máximo %s caracteres.', achado[1]);
  END IF;
  achado := coalesce(regexp_match(texto, 'CHECK constraint failed: (\S+)'),
                     regexp_match(texto, 'violates check constraint "([^"]+)"'));
  IF achado IS NOT NULL THEN
    RETURN format('Valor não permitido (regra %s).', achado[1]);
  END IF;
  RETURN texto;
END $$;

-- The index's value on a date: the last value informed up to that date.
CREATE FUNCTION "ZAVRO_FIN"."VALOR_INDICE"(indice numeric, dia timestamp) RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT "VALOR" FROM "ZAVRO_FIN"."INDICE_VALOR"
   WHERE "CODIGO_INDICE" = indice
     AND "DATA" = (SELECT max("DATA") FROM "ZAVRO_FIN"."INDICE_VALOR" WHERE "CODIGO_INDICE" = indice AND "DATA" <= dia)
$$;

CREATE FUNCTION "ZAVRO_FIS"."PKG_CONTA_CONTABIL.POSSUI_FILHOS"(conta numeric) RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM "ZAVRO_FIS"."CONTA_CONTABIL" WHERE "CODIGO_CONTA_PAI" = conta) THEN 1 ELSE 0 END::numeric
$$;

-- The on-line accounting of a company's parameters: an error marked CTB_ONLINE
-- when it finds inconsistencies, which grava_inconsistencia then records.
CREATE FUNCTION "ZAVRO_FIS"."PKG_INCONSISTENCIA_CONTABIL.CONTABILIZA"(empresa numeric) RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  quantas integer;
BEGIN
  SELECT count(*) INTO quantas FROM "ZAVRO_FIS"."V_INCONSISTENCIA_PARAMETROS" WHERE "CODIGO_EMPRESA" = empresa;
  IF quantas > 0 THEN
    RAISE EXCEPTION 'ORA-20001: CTB_ONLINE: a contabilização encontrou % inconsistência(s)', quantas;
  END IF;
END $$;

CREATE FUNCTION "ZAVRO_FIS"."PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA"() RETURNS void LANGUAGE sql AS $$
  INSERT INTO "ZAVRO_FIS"."INCONSISTENCIA_CONTABILIZACAO" ("CODIGO_EMPRESA", "DATA", "ESPECIE", "DOCUMENTO", "CHAVE", "DESCRICAO_ERRO")
  SELECT "CODIGO_EMPRESA", LOCALTIMESTAMP(0), 'PARAMETROS', "DOCUMENTO", "CHAVE", "DESCRICAO_ERRO"
    FROM "ZAVRO_FIS"."V_INCONSISTENCIA_PARAMETROS" WHERE "CODIGO_EMPRESA" = "ZAVRO"."PKG_ZAVRO.GET_EMPRESA"()
$$;

-- The inconsistencies are found anew on each run: nothing is kept between runs.
CREATE FUNCTION "ZAVRO_FIS"."PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA"() RETURNS void LANGUAGE sql AS $$ SELECT $$;

-- The formula of a tax benefit in a state (the third argument is accepted and ignored).
CREATE FUNCTION "ZAVRO_VEN"."PKG_GRUPO_ICMS_BENEFICIOFISCAL.FORMULA_BENEFICIO"(beneficio varchar, uf varchar, detalhe varchar DEFAULT NULL)
RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT "FORMULA" FROM "ZAVRO_VEN"."BENEFICIO_FISCAL_FORMULA" WHERE "CODIGO_BENEFICIO_FISCAL" = beneficio AND "UF" = uf
$$;

CREATE FUNCTION "ZAVRO_VEN"."PKG_GRUPO_ICMS_BENEFICIOFISCAL.PPL_VARIAVEIS_DADOS_INF_EFD"()
RETURNS TABLE ("BENEFICIO_FISCAL" varchar, "CAMPO" varchar, "SIGNIFICADO" varchar) LANGUAGE sql STABLE AS $$
  SELECT "BENEFICIO_FISCAL", "CAMPO", "SIGNIFICADO" FROM "ZAVRO_VEN"."BENEFICIO_FISCAL_VARIAVEL"
$$;
