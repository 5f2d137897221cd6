-- The boleto message template of a bank and what its placeholders read: the
-- template text per bank, the title's sales representative and the sales
-- orders a title is linked to (TARVO_FIN.RELACIONAMENTO_TITULO_RECEBER).
ALTER TABLE tarvo_fin.banco ADD COLUMN IF NOT EXISTS observacao_boleto varchar(4000);
ALTER TABLE tarvo_fin.titulo_receber ADD COLUMN IF NOT EXISTS codigo_representante numeric(10);

CREATE TABLE IF NOT EXISTS tarvo_ven.pedido (
  sequencial_pedido numeric(15) PRIMARY KEY,
  codigo_empresa    numeric(5),
  numero_pedido     numeric(15) NOT NULL,
  data_pedido       date
);
