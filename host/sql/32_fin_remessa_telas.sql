-- Host objects the remittance screens read besides the remittance tables:
-- branch companies, the companies the user may work in, the employees'
-- rights and the collection parameters that keep a remittance.

-- Branch companies: CODIGO_EMPRESA is a branch of CODIGO_EMPRESA_FILIAL.
CREATE TABLE tarvo_fis.filial (
  codigo_empresa        numeric(6) NOT NULL REFERENCES tarvo_fis.empresa,
  codigo_empresa_filial numeric(6) NOT NULL REFERENCES tarvo_fis.empresa,
  PRIMARY KEY (codigo_empresa, codigo_empresa_filial)
);

-- Companies the connected user may work in. The host keeps them per user; here
-- every company is allowed unless the user's list says otherwise.
CREATE TABLE tarvo.empresa_usuario (
  username       varchar(30) NOT NULL,
  codigo_empresa numeric(6) NOT NULL REFERENCES tarvo_fis.empresa,
  PRIMARY KEY (username, codigo_empresa)
);
CREATE VIEW tarvo.empresas_permitidas AS
  SELECT e.codigo_empresa
    FROM tarvo_fis.empresa e
   WHERE NOT EXISTS (SELECT 1 FROM tarvo.empresa_usuario u WHERE u.username = upper(session_user))
      OR EXISTS (SELECT 1 FROM tarvo.empresa_usuario u
                  WHERE u.username = upper(session_user) AND u.codigo_empresa = e.codigo_empresa);

-- Employees and their rights; USERNAME is the database user.
CREATE TABLE tarvo_rh.funcionario (
  codigo_funcionario            numeric(10) PRIMARY KEY,
  nome                          varchar(60),
  username                      varchar(30) UNIQUE,
  permite_desfazer_remessa_banc numeric(1) DEFAULT 0
);

-- Collection parameters sent with a remittance (a remittance that holds one is
-- not empty).
CREATE TABLE tarvo_fin.parametros_cobranca (
  sequencial_parametro_cobranca numeric(15) PRIMARY KEY,
  sequencial_remessa            numeric(10) REFERENCES tarvo_fin.remessa,
  sequencial_titulo_receber     numeric(15) REFERENCES tarvo_fin.titulo_receber,
  descricao                     varchar(400)
);
CREATE INDEX parametros_cobranca_remessa ON tarvo_fin.parametros_cobranca (sequencial_remessa);
