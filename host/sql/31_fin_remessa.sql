-- Host routines around collection instructions and remittances (TARVO_FIN and
-- its packages PKG_INSTRUCAO_COBRANCA, PKG_TITULO_RECEBER, PKG_INSTRUCAO_TITULO).
-- These are stand-ins for the host's own routines: same arguments, same kind of
-- result, simple rules stated with each one.
-- A routine that reads rows also has a set-returning form named "..._de" (one
-- row, or none where the routine gives NULL): a single SELECT that the planner
-- inlines, so a statement over many rows joins it instead of calling the
-- routine once per row. The routine itself reads its value from that form.

-- An amount typed in an instruction's complement ("1.234,56", "150,00" or
-- "150.00"); NULL when the text is not an amount.
CREATE FUNCTION tarvo_fin.valor_complemento(p_texto varchar) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN CASE WHEN position(',' IN replace(trim(p_texto), ' ', '')) > 0
                        THEN replace(replace(replace(trim(p_texto), ' ', ''), '.', ''), ',', '.')
                        ELSE replace(trim(p_texto), ' ', '') END ~ '^-?[0-9]+(\.[0-9]+)?$'
              THEN (CASE WHEN position(',' IN replace(trim(p_texto), ' ', '')) > 0
                         THEN replace(replace(replace(trim(p_texto), ' ', ''), '.', ''), ',', '.')
                         ELSE replace(trim(p_texto), ' ', '') END)::numeric END
$$;

-- Abatement of an instruction sent in a remittance: for an abatement type
-- (CAMPO_MODIFICACAO 'A') the amount typed in the instruction's complement, for
-- any other type its title's stored ABATIMENTO. The instruction's own title and
-- type count; NULL for an unknown instruction. The remittance does not change
-- the amount. The set-returning form reads the instruction and joins its title
-- and type, so a statement that joins it can still share its rows out among
-- parallel workers.
CREATE FUNCTION tarvo_fin.valor_abatimento_remessa_de(p_remessa numeric, p_titulo numeric,
                                                      p_instrucao numeric, p_codigo numeric)
RETURNS SETOF numeric LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN ic.campo_modificacao = 'A' THEN tarvo_fin.valor_complemento(i.complemento)
              ELSE t.abatimento END
    FROM tarvo_fin.instrucao_titulo i
    JOIN tarvo_fin.titulo_receber t ON t.sequencial_titulo_receber = i.sequencial_titulo_receber
    JOIN tarvo_fin.instrucao_cobranca ic ON ic.codigo_instrucao_cobranca = i.codigo_instrucao_cobranca
   WHERE i.sequencial_instrucao_receber = p_instrucao
$$;
CREATE FUNCTION tarvo_fin.valor_abatimento_remessa(p_remessa numeric, p_titulo numeric,
                                                   p_instrucao numeric, p_codigo numeric)
RETURNS numeric LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT v FROM tarvo_fin.valor_abatimento_remessa_de(p_remessa, p_titulo, p_instrucao, p_codigo) v
$$;

-- The same; the bank's code of the instruction does not change the amount.
CREATE FUNCTION tarvo_fin.valor_abatimento_remessa_de(p_remessa numeric, p_titulo numeric,
                                                      p_instrucao numeric, p_codigo numeric,
                                                      p_codigo_banco numeric)
RETURNS SETOF numeric LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT * FROM tarvo_fin.valor_abatimento_remessa_de(p_remessa, p_titulo, p_instrucao, p_codigo)
$$;
CREATE FUNCTION tarvo_fin.valor_abatimento_remessa(p_remessa numeric, p_titulo numeric,
                                                   p_instrucao numeric, p_codigo numeric,
                                                   p_codigo_banco numeric)
RETURNS numeric LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT tarvo_fin.valor_abatimento_remessa(p_remessa, p_titulo, p_instrucao, p_codigo)
$$;

-- 1 when the instruction type is an abatement (CAMPO_MODIFICACAO 'A') and the
-- title has no instruction of another type in the remittance (the title goes to
-- the bank for its abatement alone), else 0; NULL for an unknown type. The
-- set-returning form reads the type alone, so a statement can join it; the
-- look at the title's other instructions runs only for an abatement type.
CREATE FUNCTION tarvo_fin.apenas_instrucao_abatimento_de(p_remessa numeric, p_titulo numeric,
                                                         p_codigo numeric)
RETURNS SETOF numeric LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN ic.campo_modificacao IS DISTINCT FROM 'A' THEN 0
              WHEN EXISTS (SELECT 1
                             FROM tarvo_fin.instrucao_titulo i
                             JOIN tarvo_fin.instrucao_cobranca ic2
                               ON ic2.codigo_instrucao_cobranca = i.codigo_instrucao_cobranca
                            WHERE i.sequencial_titulo_receber = p_titulo
                              AND i.sequencial_remessa = p_remessa
                              AND coalesce(ic2.campo_modificacao, '-') <> 'A') THEN 0
              ELSE 1 END
    FROM tarvo_fin.instrucao_cobranca ic
   WHERE ic.codigo_instrucao_cobranca = p_codigo
$$;
CREATE FUNCTION tarvo_fin.apenas_instrucao_abatimento(p_remessa numeric, p_titulo numeric,
                                                      p_codigo numeric)
RETURNS numeric LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT v FROM tarvo_fin.apenas_instrucao_abatimento_de(p_remessa, p_titulo, p_codigo) v
$$;

-- 1 when another remittance already carries an instruction of that type for
-- that title (an instruction type goes to the bank once per title), else 0.
CREATE FUNCTION tarvo_fin.possue_instrucao_remessa_de(p_remessa numeric, p_titulo numeric,
                                                      p_codigo numeric)
RETURNS SETOF numeric LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN EXISTS (SELECT 1
                             FROM tarvo_fin.instrucao_titulo i
                            WHERE i.sequencial_titulo_receber = p_titulo
                              AND i.codigo_instrucao_cobranca = p_codigo
                              AND i.sequencial_remessa <> p_remessa)
              THEN 1 ELSE 0 END
$$;
CREATE FUNCTION tarvo_fin.possue_instrucao_remessa(p_remessa numeric, p_titulo numeric,
                                                   p_codigo numeric)
RETURNS numeric LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT v FROM tarvo_fin.possue_instrucao_remessa_de(p_remessa, p_titulo, p_codigo) v
$$;

-- The same; the bank's code of the instruction does not change the answer.
CREATE FUNCTION tarvo_fin.possue_instrucao_remessa_de(p_remessa numeric, p_titulo numeric,
                                                      p_codigo numeric, p_codigo_banco numeric)
RETURNS SETOF numeric LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT * FROM tarvo_fin.possue_instrucao_remessa_de(p_remessa, p_titulo, p_codigo)
$$;
CREATE FUNCTION tarvo_fin.possue_instrucao_remessa(p_remessa numeric, p_titulo numeric,
                                                   p_codigo numeric, p_codigo_banco numeric)
RETURNS numeric LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT tarvo_fin.possue_instrucao_remessa(p_remessa, p_titulo, p_codigo)
$$;

-- Instalment of a title as "-NN": the digits after the last separator (".", "/",
-- "\", blank or "-") of its number, two digits; "-01" when there are none.
-- NULL for an unknown title.
CREATE FUNCTION tarvo_fin.parcela_de(p_titulo numeric) RETURNS SETOF varchar
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT '-' || right(lpad(coalesce(nullif(translate(p.resto,
                                                     translate(p.resto, '0123456789', ''), ''), ''),
                                    '1'), 2, '0'), 2)
    FROM tarvo_fin.titulo_receber t
   CROSS JOIN LATERAL (SELECT substring(t.numero_titulo FROM '[./\\ -]([^./\\ -]*)$') AS resto) p
   WHERE t.sequencial_titulo_receber = p_titulo
$$;
CREATE FUNCTION tarvo_fin.parcela(p_titulo numeric) RETURNS varchar
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT v FROM tarvo_fin.parcela_de(p_titulo) v
$$;

-- The bank's code of a host instruction type. 'REM': the code the bank receives
-- in a remittance (INSTRUCAO_BANCO.CODIGO_INSTRUCAO); 'RET': the other way, the
-- return type (one that goes into no remittance) whose bank code is p_codigo,
-- the lowest when several. A bank code is read as a return occurrence only
-- through a return type: a remittance type of the same code (the bank's 06
-- "alteração de vencimento" against its 06 "liquidação") never answers for
-- it. NULL when the bank has no such translation or the direction is neither.
CREATE FUNCTION pkg_instrucao_cobranca.troca_instrucao_cobranca(p_banco numeric, p_codigo numeric,
                                                                p_tipo varchar)
RETURNS numeric LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT CASE upper(p_tipo)
           WHEN 'REM' THEN (SELECT ib.codigo_instrucao FROM tarvo_fin.instrucao_banco ib
                             WHERE ib.codigo_banco = p_banco
                               AND ib.codigo_instrucao_cobranca = p_codigo)
           WHEN 'RET' THEN (SELECT min(ib.codigo_instrucao_cobranca)
                              FROM tarvo_fin.instrucao_banco ib
                              JOIN tarvo_fin.instrucao_cobranca ic
                                ON ic.codigo_instrucao_cobranca = ib.codigo_instrucao_cobranca
                             WHERE ib.codigo_banco = p_banco AND ib.codigo_instrucao = p_codigo
                               AND coalesce(ic.gera_remessa, 0) = 0)
         END
$$;

-- Open amount of a title: its value less what was received and its abatement,
-- never below 0. NULL for an unknown title.
CREATE FUNCTION pkg_titulo_receber.valor_aberto_de(p_titulo numeric) RETURNS SETOF numeric
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT greatest(t.valor - coalesce(t.valor_recebido, 0) - coalesce(t.abatimento, 0), 0)
    FROM tarvo_fin.titulo_receber t
   WHERE t.sequencial_titulo_receber = p_titulo
$$;
CREATE FUNCTION pkg_titulo_receber.valor_aberto(p_titulo numeric) RETURNS numeric
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT v FROM pkg_titulo_receber.valor_aberto_de(p_titulo) v
$$;

-- Takes instructions out of their remittance: those whose keys are in the
-- session's key list 0 of TARVO.CLAUSULA_IN.
CREATE PROCEDURE pkg_instrucao_titulo.remove_instrucao_remessa() LANGUAGE sql AS $$
  UPDATE tarvo_fin.instrucao_titulo
     SET sequencial_remessa = NULL
   WHERE sequencial_instrucao_receber IN (SELECT numero FROM tarvo.clausula_in WHERE chave = 0)
$$;

-- Takes every instruction out of the remittance p_remessa.
CREATE PROCEDURE pkg_instrucao_titulo.remove_instrucao_remessa(p_remessa numeric) LANGUAGE sql AS $$
  UPDATE tarvo_fin.instrucao_titulo
     SET sequencial_remessa = NULL
   WHERE sequencial_remessa = p_remessa
$$;
