-- Owner TARVO_FIS: companies.
CREATE TABLE tarvo_fis.empresa (
  codigo_empresa numeric(6) PRIMARY KEY,
  razao_social   varchar(60) NOT NULL,
  nome_fantasia  varchar(60),
  cnpj           varchar(14),
  logotipo       bytea
);
