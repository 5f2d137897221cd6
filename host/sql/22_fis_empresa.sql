-- Company data that the remittance statements read: its CNPJ or CPF as typed
-- (CGC), person type ('F' or 'J') and address.
ALTER TABLE tarvo_fis.empresa
  ADD COLUMN IF NOT EXISTS cgc         varchar(20),
  ADD COLUMN IF NOT EXISTS tipo_pessoa varchar(1),
  ADD COLUMN IF NOT EXISTS endereco    varchar(60),
  ADD COLUMN IF NOT EXISTS numero      varchar(10),
  ADD COLUMN IF NOT EXISTS bairro      varchar(40),
  ADD COLUMN IF NOT EXISTS cep         varchar(10),
  ADD COLUMN IF NOT EXISTS cidade      varchar(60),
  ADD COLUMN IF NOT EXISTS uf          varchar(2);
