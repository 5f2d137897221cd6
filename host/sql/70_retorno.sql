-- Return road: the rows of the host's return-import screen, the import log, and
-- what the return-processing routines read (financial parameters, bank
-- history, receipts, the liquidation account of a return).

-- The number a text holds (digits with an optional sign and decimal comma or
-- point, blanks around), NULL when it holds none. A column compared with a
-- number through it never fails on a text with no digits.
CREATE FUNCTION tarvo_fin.numero_ou_nulo(p_texto varchar) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN t ~ '^[-+]?[0-9]+([.,][0-9]+)?$' THEN replace(t, ',', '.')::numeric END
    FROM (SELECT trim(p_texto) AS t) s
$$;

-- The title search compares the digits of the stored bank number as a number.
CREATE INDEX IF NOT EXISTS titulo_receber_nosso_numero_digitos
  ON tarvo_fin.titulo_receber ((tarvo.so_numero(numero_titulo_banco)::numeric));
CREATE INDEX IF NOT EXISTS titulo_receber_identificador
  ON tarvo_fin.titulo_receber (identificador_titulo_banco);

-- Financial parameters of a company that the return rows carry.
ALTER TABLE tarvo_fin.parametros
  ADD COLUMN IF NOT EXISTS tipo_desconto_cobranca        varchar(1),  -- 'I': discounts need an abatement instruction
  ADD COLUMN IF NOT EXISTS instrucao_abatimento_cobranca numeric(5),
  ADD COLUMN IF NOT EXISTS conta_acrescimo1              numeric(10),
  ADD COLUMN IF NOT EXISTS conta_desconto1               numeric(10),
  ADD COLUMN IF NOT EXISTS codigo_tipo_baixa             numeric(5),
  ADD COLUMN IF NOT EXISTS codigo_historico              numeric(5);

-- 1 when the bank's occurrence settles the title.
ALTER TABLE tarvo_fin.instrucao_banco ADD COLUMN IF NOT EXISTS liquida_titulo numeric(1);

CREATE TABLE IF NOT EXISTS tarvo_fin.historico_bancario (
  codigo_historico         numeric(5) PRIMARY KEY,
  descricao                varchar(60),
  codigo_especie_movimento varchar(5)
);

-- Receipts booked on a title.
CREATE TABLE IF NOT EXISTS tarvo_fin.recebimento_titulo (
  sequencial_recebimento    numeric(15) PRIMARY KEY,
  sequencial_titulo_receber numeric(15) NOT NULL REFERENCES tarvo_fin.titulo_receber,
  data_recebimento          timestamp(0) NOT NULL,
  valor                     numeric(15,2) NOT NULL
);
CREATE INDEX IF NOT EXISTS recebimento_titulo_titulo
  ON tarvo_fin.recebimento_titulo (sequencial_titulo_receber);

-- How the returns of an account are booked, by portfolio (NULL: any portfolio).
CREATE TABLE IF NOT EXISTS tarvo_fin.conta_corrente_retorno (
  sequencial_conta_corrente   numeric(10) NOT NULL REFERENCES tarvo_fin.conta_corrente,
  codigo_carteira             numeric(5),
  sequencial_conta_liquidacao numeric(10) REFERENCES tarvo_fin.conta_corrente,
  codigo_historico_bancario   numeric(5),
  codigo_tipo_baixa           numeric(5)
);
CREATE UNIQUE INDEX IF NOT EXISTS conta_corrente_retorno_chave
  ON tarvo_fin.conta_corrente_retorno (sequencial_conta_corrente, coalesce(codigo_carteira, -1));

-- The log of one import and its error rows.
CREATE SEQUENCE IF NOT EXISTS tarvo_fin.sq_log_retorno;
CREATE TABLE IF NOT EXISTS tarvo_fin.log_retorno (
  id_log_retorno            numeric(15) PRIMARY KEY,
  codigo_banco              numeric(5) REFERENCES tarvo_fin.banco,
  sequencial_conta_corrente numeric(10) REFERENCES tarvo_fin.conta_corrente,
  nome_arquivo              varchar(400),
  data                      timestamp(0) DEFAULT localtimestamp(0),
  usuario                   varchar(30)
);

CREATE SEQUENCE IF NOT EXISTS tarvo_fin.sq_log_retorno_erro;
CREATE TABLE IF NOT EXISTS tarvo_fin.log_retorno_erro (
  id_log_retorno_erro numeric(15) PRIMARY KEY,
  id_log_retorno      numeric(15) NOT NULL REFERENCES tarvo_fin.log_retorno,
  linha               numeric(10),
  mensagem            varchar(4000)
);

-- One row per imported detail line; the host saves and processes them.
CREATE SEQUENCE IF NOT EXISTS tarvo_fin.sq_arquivo_retorno;
CREATE TABLE IF NOT EXISTS tarvo_fin.arquivo_retorno (
  id_arquivo_retorno          numeric(15) PRIMARY KEY,
  id_log_retorno              numeric(15) REFERENCES tarvo_fin.log_retorno,
  -- read from the file
  linha                       numeric(10),
  seu_numero                  varchar(25),
  nosso_numero                varchar(20),
  nosso_numero_correspondente varchar(20),
  sequencial_titulo_receber   numeric(15),
  sequencial_conta_corrente   numeric(10),
  sequencial_conta_original   numeric(10),
  carteira_banco              numeric(5),
  codigo_ocorrencia           numeric(3),
  data_movimento              timestamp(0),
  data_operacao               timestamp(0),
  data_credito                timestamp(0),
  data_vencimento             timestamp(0),
  valor_pago                  numeric(15,2),
  valor_despesa               numeric(15,2),
  valor_desconto              numeric(15,2),
  valor_encargos              numeric(15,2),
  codigo_empresa_banco        numeric(20),
  identificacao_empresa       varchar(30),
  identificador_titulo_banco  varchar(20),
  numero_titulo               varchar(20),
  tipo_cobranca1              numeric(2),
  tipo_cobranca2              numeric(2),
  motivo_rejeicao             varchar(4000),
  executa_ret_instrucao       numeric(1),
  executa_mov_bancario        numeric(1),
  -- completed from the title, its account and the financial parameters
  vencido                     numeric(1),
  carteira_titulo             numeric(5),
  descricao_ocorrencia        varchar(60),
  obs_importacao              varchar(4000),
  codigo_empresa              numeric(6),
  conta_acrescimo1            numeric(10),
  conta_desconto1             numeric(10),
  codigo_tipo_baixa           numeric(5),
  codigo_historico            numeric(5),
  codigo_especie_movimento    varchar(5),
  atualiza_nosso_numero       numeric(1),
  valor_liquidar_retorno      varchar(1),
  valor_titulo                numeric(15,2),
  valor_acrescimo             numeric(15,2),
  valor_bruto                 numeric(15,2),
  valor_aberto                numeric(15,2),
  numero_conta_corrente       varchar(20),
  digito_conta_corrente       varchar(2),
  numero_agencia              varchar(10),
  digito_agencia              varchar(2),
  -- the host's own processing marks
  selecionado                 numeric(1) DEFAULT 1,
  processado                  numeric(1) DEFAULT 0
);
CREATE INDEX IF NOT EXISTS arquivo_retorno_log ON tarvo_fin.arquivo_retorno (id_log_retorno);

-- Package PKG_CONTA_CORRENTE: how a return is booked on an account. Stand-in
-- for the host's package: the row of CONTA_CORRENTE_RETORNO for the account and
-- the portfolio, else the account's row for any portfolio; no row when the
-- account has neither. The title does not change the answer here.
CREATE SCHEMA IF NOT EXISTS pkg_conta_corrente;
CREATE FUNCTION pkg_conta_corrente.ppl_conta_corrente_retorno(p_conta numeric, p_titulo numeric,
                                                              p_carteira numeric)
RETURNS TABLE (sequencial_conta_liquidacao numeric, codigo_historico_bancario numeric,
               codigo_tipo_baixa numeric, codigo_carteira numeric)
LANGUAGE sql STABLE AS $$
  SELECT r.sequencial_conta_liquidacao, r.codigo_historico_bancario, r.codigo_tipo_baixa,
         r.codigo_carteira
    FROM tarvo_fin.conta_corrente_retorno r
   WHERE r.sequencial_conta_corrente = p_conta
     AND (r.codigo_carteira = p_carteira OR r.codigo_carteira IS NULL)
   ORDER BY r.codigo_carteira NULLS LAST
   LIMIT 1
$$;
GRANT USAGE ON SCHEMA pkg_conta_corrente TO tarvo_user;
GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA pkg_conta_corrente TO tarvo_user;
