-- Owner TARVO_MAT: outgoing invoices.
CREATE TABLE tarvo_mat.nota_saida (
  sequencial_nota_saida numeric(15) PRIMARY KEY,
  codigo_empresa        numeric(6) NOT NULL REFERENCES tarvo_fis.empresa,
  nota_saida            numeric(10) NOT NULL,  -- invoice number
  serie                 varchar(3),
  data_emissao          timestamp(0) NOT NULL,
  valor_total           numeric(15,2) NOT NULL,
  chave_acesso_nfe      varchar(44),           -- NF-e access key
  situacao              varchar(1),            -- 'C' cancelled, 'R' refused
  id_nota_fiscal        numeric(15)            -- the electronic invoice (TARVO_NFE)
);
CREATE SEQUENCE tarvo_mat.sq_nota_saida;

ALTER TABLE tarvo_fin.relacionamento_titulo_receber
  ADD FOREIGN KEY (sequencial_nota_saida) REFERENCES tarvo_mat.nota_saida;
