-- Owner TARVO_VEN: the register of persons and companies (clients, guarantors).
CREATE TABLE tarvo_ven.entidade (
  codigo_entidade numeric(10) PRIMARY KEY,
  razao_social    varchar(60) NOT NULL,
  tipo_entidade   varchar(1),   -- 'F' natural person, 'J' company
  cpf_cnpj        varchar(20),  -- digits only
  rg_inscricao    varchar(20),
  endereco        varchar(60),
  numero          varchar(10),
  bairro          varchar(40),
  cep             varchar(10) REFERENCES tarvo_fin.cep
);
CREATE INDEX entidade_cpf_cnpj ON tarvo_ven.entidade (cpf_cnpj);
CREATE SEQUENCE tarvo_ven.sq_entidade;
