-- Owner TARVO_FIN: receivables, collection and remittances.

-- Homologated boleto layouts, one row per account and collection species.
CREATE TABLE tarvo_fin.homologacao_boleto (
  sequencial_conta_corrente numeric(10) NOT NULL,
  id_especie_cobranca       numeric(10) NOT NULL,
  versao_patch              varchar(20),
  homologado                numeric(1),
  chave_remessa_retorno     varchar(400),
  PRIMARY KEY (sequencial_conta_corrente, id_especie_cobranca)
);

CREATE SEQUENCE tarvo_fin.sq_remessa;
CREATE SEQUENCE tarvo_fin.sq_log_retorno_erro;
CREATE SEQUENCE tarvo_fin.sq_erros_remessa_plugboleto;
