-- What two remittance layouts read from the database themselves: the boleto
-- messages of a title (Banco Paulista's message record) and the text that
-- Kobold's nosso número takes after it. Stand-ins for the host's table and
-- package function: the columns and the kind of result are the host's, the
-- check digit below is a simple one of this stand-in (modulo 11 of the digits).

-- The boleto messages of a title, the newest by DATA_CRIACAO in use: eight
-- instruction lines and the whole message with its line ends.
CREATE TABLE tarvo_fin.titulo_receber_boleto (
  sequencial_titulo_receber_boleto numeric(15) PRIMARY KEY,
  sequencial_titulo_receber        numeric(15) NOT NULL REFERENCES tarvo_fin.titulo_receber,
  linha_instrucao_1                varchar(80),
  linha_instrucao_2                varchar(80),
  linha_instrucao_3                varchar(80),
  linha_instrucao_4                varchar(80),
  linha_instrucao_5                varchar(80),
  linha_instrucao_6                varchar(80),
  linha_instrucao_7                varchar(80),
  linha_instrucao_8                varchar(80),
  mensagem_completa                varchar(4000),
  data_criacao                     timestamp(0) NOT NULL DEFAULT localtimestamp
);
CREATE INDEX titulo_receber_boleto_titulo
  ON tarvo_fin.titulo_receber_boleto (sequencial_titulo_receber, data_criacao);

-- The Kobold check digit of branch, account, wallet and nosso número joined:
-- modulo 11 of their digits (weights 2 to 9); NULL for a text without digits.
CREATE FUNCTION pkg_remessa.numero_titulo_kobold(p_numero varchar) RETURNS varchar
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN regexp_replace(coalesce(p_numero, ''), '[^0-9]', '', 'g') = '' THEN NULL
              ELSE pkg_remessa.dv_modulo11(regexp_replace(p_numero, '[^0-9]', '', 'g')) END
$$;
