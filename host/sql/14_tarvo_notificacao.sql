-- Owner TARVO: e-mail notifications queued for the host's notification
-- service, which sends the rows with ENVIADO 0. A message and its attachments
-- are written in one transaction.
CREATE SEQUENCE tarvo.sq_notificacao;
CREATE SEQUENCE tarvo.sq_notificacao_anexo;

CREATE TABLE tarvo.notificacao (
  id_notificacao          numeric(15) PRIMARY KEY,
  id_processo_notificacao numeric(10),
  data_criacao            timestamp(0) NOT NULL,
  usuario_criacao         varchar(30) NOT NULL,
  tipo                    varchar(1) NOT NULL,   -- 'E': e-mail
  remetente               varchar(200),
  destinatario            varchar(4000),
  assunto                 varchar(500),
  mensagem                text,
  enviado                 numeric(1) NOT NULL DEFAULT 0,
  tabela                  varchar(60),
  chave                   varchar(200),
  codigo_empresa          numeric(10)
);
CREATE INDEX notificacao_enviado_ix ON tarvo.notificacao (enviado);

CREATE TABLE tarvo.notificacao_anexo (
  id_notificacao_anexo numeric(15) PRIMARY KEY,
  id_notificacao       numeric(15) NOT NULL
                       REFERENCES tarvo.notificacao (id_notificacao) ON DELETE CASCADE,
  anexo                bytea,
  nome_arquivo         varchar(260)
);
CREATE INDEX notificacao_anexo_notificacao_ix ON tarvo.notificacao_anexo (id_notificacao);
