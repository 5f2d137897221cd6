-- Host objects the add-instructions dialog reads: electronic invoices,
-- borderôs, shipping manifests, returns by the customer and title conversions.

CREATE TABLE tarvo_nfe.nota_fiscal (
  id_nota_fiscal numeric(15) PRIMARY KEY,
  situacao       varchar(1),   -- 'A' authorised
  forma_emissao  numeric(1)    -- 1 normal (electronic) issue
);

CREATE TABLE tarvo_fin.bordero (
  sequencial_bordero numeric(10) PRIMARY KEY,
  codigo_empresa     numeric(6) REFERENCES tarvo_fis.empresa,
  data               timestamp(0)
);

-- Shipping manifests and their items (orders).
CREATE TABLE tarvo_ven.romaneio (
  sequencial_romaneio numeric(15) PRIMARY KEY,
  data_baixa          timestamp(0)
);
CREATE TABLE tarvo_ven.item_romaneio (
  sequencial_item_romaneio numeric(15) PRIMARY KEY,
  sequencial_romaneio      numeric(15) NOT NULL REFERENCES tarvo_ven.romaneio,
  sequencial_pedido        numeric(15)
);

-- Incoming invoices (origin 'D': a customer's return) and the outgoing
-- invoices they refer to.
CREATE TABLE tarvo_mat.nota_entrada (
  sequencial_nota_entrada numeric(15) PRIMARY KEY,
  origem                  varchar(1),
  id_nota_fiscal          numeric(15)
);
CREATE TABLE tarvo_mat.nota_entrada_documentos (
  sequencial_nota_entrada numeric(15) NOT NULL REFERENCES tarvo_mat.nota_entrada,
  nota_saida_relacionada  numeric(15)
);
-- Return reports of an order.
CREATE TABLE tarvo_ven.boletim_ocorrencia_dev (
  id_boletim_ocorrencia_dev numeric(15) PRIMARY KEY,
  sequencial_pedido         numeric(15),
  sequencial_nota_entrada   numeric(15) REFERENCES tarvo_mat.nota_entrada
);

-- Conversions of titles: items with a source title, items with a new title.
CREATE TABLE tarvo_fin.conversao_titulo_receber (
  sequencial_conversao numeric(15) PRIMARY KEY
);
CREATE TABLE tarvo_fin.item_conversao_receber (
  sequencial_item           numeric(15) PRIMARY KEY,
  sequencial_conversao      numeric(15) NOT NULL REFERENCES tarvo_fin.conversao_titulo_receber,
  sequencial_titulo_origem  numeric(15),
  sequencial_titulo_destino numeric(15)
);
