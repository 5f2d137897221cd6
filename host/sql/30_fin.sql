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

-- Banks, branches and the company's collection accounts ----------------------

CREATE TABLE tarvo_fin.banco (
  codigo_banco                numeric(5) PRIMARY KEY,
  nome                        varchar(60) NOT NULL,
  layout_arquivo_remessa      varchar(20),
  remessa_cobranca_eletronica varchar(100),  -- writer export of the bank's remittance layout
  retorno_cobranca_eletronica varchar(100),  -- importer export of the bank's return layout
  prefixo_remessa             varchar(20),
  extensao_remessa            varchar(10),
  prefixo_retorno             varchar(20),
  extensao_retorno            varchar(10),
  densidade_gravacao          varchar(5),
  versao_leiaute_arquivo      varchar(3),
  versao_leiaute_lote         varchar(3),
  sequencial_conta_corrente   numeric(10)    -- the bank's default account (FK below)
);

CREATE TABLE tarvo_fin.agencia (
  sequencial_agencia numeric(10) PRIMARY KEY,
  codigo_banco       numeric(5) NOT NULL REFERENCES tarvo_fin.banco,
  codigo_agencia     varchar(10) NOT NULL,
  digito             varchar(2),
  nome               varchar(60),
  cnpj               varchar(20)
);
CREATE INDEX agencia_banco ON tarvo_fin.agencia (codigo_banco);

CREATE TABLE tarvo_fin.conta_corrente (
  sequencial_conta_corrente      numeric(10) PRIMARY KEY,
  sequencial_agencia             numeric(10) NOT NULL REFERENCES tarvo_fin.agencia,
  codigo_empresa                 numeric(6) NOT NULL REFERENCES tarvo_fis.empresa,
  numero_conta                   varchar(20) NOT NULL,
  digito                         varchar(2),
  nome                           varchar(60),
  ativa                          varchar(1) DEFAULT 'S' NOT NULL,
  -- remittance road: 'CM' file written by the module, 'PM'/'PA' boleto web service
  tipo_remessa                   varchar(2),
  layout_remessa                 numeric(2),  -- 0 CNAB 240, 1 CNAB 400, 2 CNAB 444, 3 Autbank
  codigo_cedente                 varchar(20),
  digito_cedente                 varchar(2),
  posto_agencia                  varchar(5),
  identificacao_empresa_cobranca varchar(30),
  codigo_empresa_banco           varchar(30),
  aceite_cobranca                varchar(1),
  uso_banco_cobranca             varchar(30),
  nome_empresa_mae               varchar(60),
  nome_beneficiario              varchar(60),
  imprime_sacador_avalista       numeric(1),
  sacador_avalista               varchar(60),
  tipo_pessoa_avalista           varchar(1),
  cpf_cnpj_avalista              varchar(20),
  boleto_responsabilidade        varchar(1),
  tipo_cnpj_remessa              varchar(1),
  utiliza_cobrebemx              numeric(1) DEFAULT 0,
  prefixo_boleto                 varchar(20),
  dias_receb_apos_vencimento     numeric(4),
  numeracao_remessa_anual        numeric(1) DEFAULT 0,
  -- file names and folders; blank values fall back to the bank's
  remessa_cobranca_eletronica    varchar(100),
  retorno_cobranca_eletronica    varchar(100),
  prefixo_remessa                varchar(20),
  extensao_remessa               varchar(10),
  prefixo_retorno                varchar(20),
  extensao_retorno               varchar(10),
  ignorar_prefixo_remessa        numeric(1) DEFAULT 0,
  ignorar_extensao_remessa       numeric(1) DEFAULT 0,
  valida_prefixo_ext_retorno     numeric(1) DEFAULT 0,
  diretorio_remessa              varchar(400),
  diretorio_remessa_conta        varchar(400),
  -- return processing
  seq_conta_credito              numeric(10),
  cobranca_caucionada            numeric(1),
  retorno_data_baixa_titulo      numeric(1),
  dias_credito_caucionada        numeric(4),
  valor_liquidar_retorno         numeric(1)
);
CREATE INDEX conta_corrente_agencia ON tarvo_fin.conta_corrente (sequencial_agencia);
CREATE INDEX conta_corrente_numero ON tarvo_fin.conta_corrente (numero_conta);
ALTER TABLE tarvo_fin.banco ADD FOREIGN KEY (sequencial_conta_corrente)
  REFERENCES tarvo_fin.conta_corrente;

-- Company parameters of the financial module.
CREATE TABLE tarvo_fin.parametros (
  codigo_empresa                numeric(6) PRIMARY KEY REFERENCES tarvo_fis.empresa,
  diretorio_remessa             varchar(400),
  banco_padrao                  numeric(5),
  codigo_instrucao_baixa_banco  numeric(5)
);

-- Postal codes and cities -----------------------------------------------------

CREATE TABLE tarvo_fin.cidade (
  codigo_cidade numeric(10) PRIMARY KEY,
  nome          varchar(60) NOT NULL,
  uf            varchar(2) NOT NULL
);

-- Stored as written ("12345-678").
CREATE TABLE tarvo_fin.cep (
  cep           varchar(10) PRIMARY KEY,
  logradouro    varchar(60),
  codigo_cidade numeric(10) REFERENCES tarvo_fin.cidade
);

-- Collection wallets, collection species and title species ------------------

CREATE TABLE tarvo_fin.carteira (
  codigo_carteira    numeric(5) PRIMARY KEY,
  descricao          varchar(60),
  carteira_impressao varchar(5),   -- wallet printed on the boleto
  carteira_remessa   varchar(5),   -- wallet written in the file, when it differs
  variacao           varchar(5),
  especie_boleto     varchar(5),
  tipo_cobranca      numeric(1),   -- 0 simples, 1 caucionada, 2 descontada, 4 vinculada
  imprime_boleto     numeric(1),   -- 1 the company prints the boleto, 0 the bank does
  instrucao_1        varchar(2),
  instrucao_2        varchar(2),
  dias_protesto      numeric(3),
  dias_devolucao     numeric(3)
);

CREATE TABLE tarvo_fin.especie_cobranca (
  id_especie_cobranca      numeric(10) PRIMARY KEY,
  descricao                varchar(60) NOT NULL,
  codigo_carteira          numeric(5) REFERENCES tarvo_fin.carteira,
  impressao_vencimento_fat varchar(1),  -- 'O': the boleto shows the original due date
  cobranca_registrada      numeric(1),
  homologacao              numeric(1) DEFAULT 1
);

CREATE TABLE tarvo_fin.especie_titulo (
  sequencial_especie_titulo numeric(10) PRIMARY KEY,
  codigo_especie            varchar(5) NOT NULL,
  descricao                 varchar(60),
  remessa_bancaria          numeric(1) DEFAULT 1
);

-- Clients ---------------------------------------------------------------------

CREATE TABLE tarvo_fin.cliente (
  codigo_cliente    numeric(10) PRIMARY KEY,
  razao_social      varchar(60) NOT NULL,
  tipo_pessoa       varchar(1),  -- 'F' natural person, 'J' company
  cgc               varchar(20), -- CPF or CNPJ as typed
  endereco          varchar(60),
  numero            varchar(10),
  bairro            varchar(40),
  cidade            varchar(60),
  uf                varchar(2),
  cep               varchar(10),
  fone              varchar(20),
  endereco_cobranca varchar(60),
  numero_cobranca   varchar(10),
  bairro_cobranca   varchar(40),
  cidade_cobranca   varchar(60),
  uf_cobranca       varchar(2),
  cep_cobranca      varchar(10),
  fone_cobranca     varchar(20)
);

-- Receivable titles -------------------------------------------------------------

CREATE TABLE tarvo_fin.titulo_receber (
  sequencial_titulo_receber      numeric(15) PRIMARY KEY,
  codigo_empresa                 numeric(6) NOT NULL REFERENCES tarvo_fis.empresa,
  codigo_empresa_local           numeric(6),
  codigo_cliente                 numeric(10) NOT NULL REFERENCES tarvo_fin.cliente,
  numero_titulo                  varchar(20) NOT NULL,
  sequencial_especie_titulo      numeric(10) NOT NULL REFERENCES tarvo_fin.especie_titulo,
  id_especie_cobranca            numeric(10) REFERENCES tarvo_fin.especie_cobranca,
  codigo_banco                   numeric(5) REFERENCES tarvo_fin.banco,
  banco_correspondente           numeric(5) REFERENCES tarvo_fin.banco,
  sequencial_conta_corrente      numeric(10) REFERENCES tarvo_fin.conta_corrente,
  seq_conta_correspondente       numeric(10) REFERENCES tarvo_fin.conta_corrente,
  numero_titulo_banco            varchar(20),
  nosso_numero_bcocorrespondente varchar(20),
  identificador_titulo_banco     varchar(20),
  data_emissao                   timestamp(0) NOT NULL,
  data_vencimento                timestamp(0) NOT NULL,
  data_vencimento_original       timestamp(0),
  data_baixa                     timestamp(0),
  valor                          numeric(15,2) NOT NULL,
  valor_recebido                 numeric(15,2),
  valor_estorno_parcial          numeric(15,2),
  multa                          numeric(15,4),  -- a rate or an amount, by CALCULO_MULTA
  mora_diaria                    numeric(15,4),  -- a rate or an amount, by CALCULO_MORA
  desconto                       numeric(15,2),
  data_desconto                  timestamp(0),
  abatimento                     numeric(15,2),
  observacao                     varchar(2000),
  codigo_indice                  numeric(5) DEFAULT 1,
  situacao_aprovacao             varchar(1),
  sequencial_bordero             numeric(10),
  homologacao                    numeric(1) DEFAULT 1,
  tipo_remessa                   varchar(2),
  id_integracao_plugboleto       varchar(60),
  qr_code_copia_cola             varchar(500),
  qr_code_id_location            varchar(100),
  qr_code_id_tx                  varchar(100),
  qr_code_chave_pix              varchar(100)
);
CREATE INDEX titulo_receber_cliente ON tarvo_fin.titulo_receber (codigo_cliente);
CREATE INDEX titulo_receber_numero ON tarvo_fin.titulo_receber (numero_titulo);

-- Collection instructions -------------------------------------------------------

-- The host's instruction types (01 entry, 02 write-off, 04 abatement, 06 due date ...).
CREATE TABLE tarvo_fin.instrucao_cobranca (
  codigo_instrucao_cobranca numeric(5) PRIMARY KEY,
  descricao                 varchar(60) NOT NULL,
  gera_remessa              numeric(1) DEFAULT 1 NOT NULL,
  ocorrencia_plugboleto     numeric(3),
  atualiza_titulo           numeric(1) DEFAULT 0,
  campo_modificacao         varchar(1),  -- 'A' abatement, 'V' due date ...
  tipo_modificacao          varchar(1),
  tipo_complemento          varchar(1)   -- 'N' the complement is an amount, 'D' a date
);

-- Each bank's code for an instruction type.
CREATE TABLE tarvo_fin.instrucao_banco (
  codigo_banco                   numeric(5) NOT NULL REFERENCES tarvo_fin.banco,
  codigo_instrucao_cobranca      numeric(5) NOT NULL REFERENCES tarvo_fin.instrucao_cobranca,
  codigo_instrucao               numeric(5) NOT NULL,  -- the bank's code
  nao_enviar                     numeric(1) DEFAULT 0,
  retorna_tit_carteira_cobranca  numeric(1),
  tipo_cobranca1                 varchar(2),
  tipo_cobranca2                 varchar(2),
  aguarda_confirmacao_entrada    numeric(1) DEFAULT 0,
  instrucao_confirmacao_entrada  numeric(5),
  PRIMARY KEY (codigo_banco, codigo_instrucao_cobranca)
);

CREATE TABLE tarvo_fin.remessa (
  sequencial_remessa        numeric(10) PRIMARY KEY,
  numero_remessa            numeric(10) NOT NULL,
  codigo_banco              numeric(5) NOT NULL REFERENCES tarvo_fin.banco,
  codigo_empresa            numeric(6) NOT NULL REFERENCES tarvo_fis.empresa,
  data                      timestamp(0) NOT NULL,
  sequencial_conta_corrente numeric(10) REFERENCES tarvo_fin.conta_corrente,
  id_layout_rem             numeric(10),
  situacao                  varchar(1),  -- 'G' generated, 'E' sent, 'F' failed
  arquivo                   text,
  mensagem                  varchar(4000),
  nome_arquivo              varchar(400),
  data_envio                timestamp(0),
  usuario                   varchar(30)
);
CREATE INDEX remessa_conta ON tarvo_fin.remessa (sequencial_conta_corrente, data);

CREATE TABLE tarvo_fin.instrucao_titulo (
  sequencial_instrucao_receber numeric(15) PRIMARY KEY,
  sequencial_titulo_receber    numeric(15) NOT NULL REFERENCES tarvo_fin.titulo_receber,
  codigo_instrucao_cobranca    numeric(5) NOT NULL REFERENCES tarvo_fin.instrucao_cobranca,
  sequencial_remessa           numeric(10) REFERENCES tarvo_fin.remessa,
  data                         timestamp(0) NOT NULL,
  usuario                      varchar(30),
  complemento                  varchar(100),  -- new due date, new amount ... by instruction type
  situacao_aprovacao           varchar(1),    -- 'A' approved
  sequencial_bordero           numeric(10),
  id_boletim_ocorrencia_dev    numeric(15)
);
CREATE INDEX instrucao_titulo_remessa ON tarvo_fin.instrucao_titulo (sequencial_remessa);
CREATE INDEX instrucao_titulo_titulo
  ON tarvo_fin.instrucao_titulo (sequencial_titulo_receber, codigo_instrucao_cobranca);

-- Links of a title to the documents it came from (outgoing invoice, sales order).
CREATE TABLE tarvo_fin.relacionamento_titulo_receber (
  sequencial_relacionamento numeric(15) PRIMARY KEY,
  sequencial_titulo_receber numeric(15) NOT NULL REFERENCES tarvo_fin.titulo_receber,
  sequencial_nota_saida     numeric(15),  -- FK added with TARVO_MAT.NOTA_SAIDA
  sequencial_pedido         numeric(15)
);
CREATE INDEX relacionamento_titulo
  ON tarvo_fin.relacionamento_titulo_receber (sequencial_titulo_receber);

-- Failures the boleto web service reported for a remittance. The host inserts
-- without naming columns, so the column order is part of the contract.
CREATE TABLE tarvo_fin.erros_remessa_plugboleto (
  id_erros_remessa_plugboleto numeric(15) PRIMARY KEY,
  sequencial_remessa          numeric(10) NOT NULL REFERENCES tarvo_fin.remessa,
  erro                        varchar(4000),
  data                        timestamp(0)
);
CREATE INDEX erros_remessa_plugboleto_remessa
  ON tarvo_fin.erros_remessa_plugboleto (sequencial_remessa);

CREATE SEQUENCE tarvo_fin.sq_titulo_receber;
CREATE SEQUENCE tarvo_fin.sq_instrucao_titulo;
CREATE SEQUENCE tarvo_fin.sq_relacionamento_titulo;
