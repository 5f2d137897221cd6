-- Generation of a remittance file: the homologation records with their stored
-- key and history, the divergences of a check, the folders, the web-service
-- occurrences, and the invoice XML e-mail of a remittance.

-- Homologation of an (account, collection species) pair --------------------------
CREATE SEQUENCE tarvo_fin.sq_homologacao_boleto;
ALTER TABLE tarvo_fin.homologacao_boleto
  ADD COLUMN id_homologacao_boleto numeric(15) NOT NULL
      DEFAULT nextval('tarvo_fin.sq_homologacao_boleto') UNIQUE,
  ADD COLUMN data_chave_remessa_ret timestamp(0),
  ADD COLUMN usuario_chave_remessa_ret varchar(30),
  ADD COLUMN versao_chave_remessa_ret numeric(3),
  ALTER COLUMN chave_remessa_retorno TYPE varchar(4000);

-- The differences found by the last check of a pair; a check replaces the rows
-- of its own pairs only.
CREATE TABLE tarvo_fin.divergencia_homologacao_boleto (
  sequencial_conta_corrente numeric(10) NOT NULL,
  id_especie_cobranca       numeric(10) NOT NULL,
  sequencial_titulo_receber numeric(15),
  campo_alterado            varchar(200),
  valor_antigo              varchar(4000),
  valor_novo                varchar(4000)
);
CREATE INDEX divergencia_homologacao_par
  ON tarvo_fin.divergencia_homologacao_boleto (sequencial_conta_corrente, id_especie_cobranca);

CREATE SEQUENCE tarvo_fin.sq_historico_homologacao;
CREATE TABLE tarvo_fin.historico_homologacao (
  id_historico_homologacao  numeric(15) PRIMARY KEY,
  sequencial_conta_corrente numeric(10) NOT NULL,
  id_especie_cobranca       numeric(10) NOT NULL,
  tipo                      varchar(1) NOT NULL,  -- 'R' key stored at remittance generation
  sequencial_titulo_receber numeric(15),
  sequencial_remessa        numeric(10),
  usuario                   varchar(30),
  data                      timestamp(0)
);

-- Marks the titles of a remittance with the account's remittance type, one
-- title at a time, with replication mode on only for that update.
CREATE FUNCTION tarvo_fin.atualiza_tipo_remessa_titulo(p_titulo numeric, p_tipo varchar)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  CALL pkg_rpl.enable_replication_mode();
  UPDATE tarvo_fin.titulo_receber SET tipo_remessa = p_tipo
   WHERE sequencial_titulo_receber = p_titulo;
  CALL pkg_rpl.disable_replication_mode();
EXCEPTION WHEN OTHERS THEN
  CALL pkg_rpl.disable_replication_mode();
  RAISE;
END $$;

-- Web-service occurrences known to the host.
CREATE VIEW tarvo_fin.v_tipo_instrucao_plugboleto AS
SELECT DISTINCT ocorrencia_plugboleto, descricao
  FROM tarvo_fin.instrucao_cobranca
 WHERE ocorrencia_plugboleto IS NOT NULL;

-- Invoice XML e-mail --------------------------------------------------------------
CREATE TABLE IF NOT EXISTS tarvo.processo_notificacao (
  id_processo_notificacao numeric(10) PRIMARY KEY,
  descricao               varchar(100),
  remetente_default       varchar(200)
);
CREATE TABLE tarvo.auto_texto (
  id_auto_texto           numeric(10) PRIMARY KEY,
  assunto                 varchar(500),
  mensagem                text,
  id_processo_notificacao numeric(10) REFERENCES tarvo.processo_notificacao
);
ALTER TABLE tarvo_fin.conta_corrente
  ADD COLUMN email_notificacao varchar(4000),
  ADD COLUMN id_auto_texto numeric(10) REFERENCES tarvo.auto_texto,
  ADD COLUMN gerar_remessa_xml_nfe numeric(1);
ALTER TABLE tarvo_nfe.nota_fiscal
  ADD COLUMN numero_documento numeric(10),
  ADD COLUMN serie varchar(3),
  ADD COLUMN chave_acesso varchar(44),
  ADD COLUMN arquivo_nfe text;
