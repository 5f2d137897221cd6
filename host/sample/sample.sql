-- Sample host data for the demo: one company collecting through its banks. First
-- two Bradesco accounts, a CNAB 400 account with remittance 1 and a CNAB 444
-- account with remittance 2, each holding the instructions of a few titles; then
-- each bank's wallets and species, and the accounts, remittances and return
-- accounts of the writers' and importers' families; last, for every writer of
-- the module, an account naming it and a remittance of its bank
-- (host/sample/remessas.tsv lists them).
-- Reference rows carry fixed keys; the titles, instructions, invoices, their links
-- and the remittances of remittances 1 and 2 take their keys from the host's
-- sequences. Meant for a fresh database made from the template. One statement
-- per block, each ended by ";" at the end of its last line.

-- Host settings: fine and daily interest typed as percentages.
UPDATE tarvo.config_tarvo
   SET calculo_multa = 'METODO_A', calculo_mora = 'METODO_C', aprovacao_pagamento = 1;

INSERT INTO tarvo_fis.empresa
  (codigo_empresa, razao_social, nome_fantasia, cnpj, cgc, tipo_pessoa,
   endereco, numero, bairro, cep, cidade, uf)
VALUES
  (1, 'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'TARVO DEMONSTRAÇÃO', '12345678000195',
   '12.345.678/0001-95', 'J', 'AVENIDA DAS NAÇÕES UNIDAS', '1500', 'JARDIM SÃO LUÍS',
   '04578-000', 'SÃO PAULO', 'SP');

INSERT INTO tarvo_fin.parametros (codigo_empresa, diretorio_remessa, banco_padrao)
VALUES (1, '/var/tmp/tarvo/remessa', 237);

-- Cities and postal codes of the clients and of the guarantor.
INSERT INTO tarvo_fin.cidade (codigo_cidade, nome, uf) VALUES
  (3549904, 'SÃO JOSÉ DOS CAMPOS', 'SP'),
  (1505205, 'CONCEIÇÃO DO ARAGUAIA', 'PA'),
  (3550308, 'SÃO PAULO', 'SP'),
  (3304557, 'RIO DE JANEIRO', 'RJ');

INSERT INTO tarvo_fin.cep (cep, logradouro, codigo_cidade) VALUES
  ('12245-000', 'RUA CONCEIÇÃO', 3549904),
  ('12246-260', 'AVENIDA SÃO JOÃO', 3549904),
  ('68540-000', 'AVENIDA JK', 1505205),
  ('04578-000', 'AVENIDA DAS NAÇÕES UNIDAS', 3550308),
  ('20040-002', 'AVENIDA RIO BRANCO', 3304557);

-- The bank, its branch and the company's two accounts there.
INSERT INTO tarvo_fin.banco
  (codigo_banco, nome, layout_arquivo_remessa, remessa_cobranca_eletronica,
   retorno_cobranca_eletronica, prefixo_remessa, extensao_remessa, prefixo_retorno,
   extensao_retorno, densidade_gravacao, versao_leiaute_arquivo, versao_leiaute_lote)
VALUES
  (237, 'BANCO BRADESCO', 'CNAB400', 'ex_gera_remessa_cobranca_bradesco',
   'ex_importa_retorno_cobranca_bradesco', 'CB', 'REM', 'CB', 'RET', '01600', '084', '042');

INSERT INTO tarvo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito, nome, cnpj)
VALUES (1, 237, '3381', '2', 'AGÊNCIA AVENIDA PAULISTA', '60.746.948/0001-12');

INSERT INTO tarvo_fin.conta_corrente
  (sequencial_conta_corrente, sequencial_agencia, codigo_empresa, numero_conta, digito, nome, ativa,
   tipo_remessa, layout_remessa, codigo_cedente, digito_cedente, codigo_empresa_banco,
   identificacao_empresa_cobranca, aceite_cobranca, imprime_sacador_avalista, utiliza_cobrebemx,
   numeracao_remessa_anual, nome_beneficiario, tipo_cnpj_remessa, dias_receb_apos_vencimento)
VALUES
  (1, 1, 1, '0012345', '6', 'BRADESCO COBRANÇA CNAB 400', 'S', 'CM', 1, '4567890', '1',
   '00000000000004567890', '00090338100123456', 'N', 0, 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30);

INSERT INTO tarvo_fin.conta_corrente
  (sequencial_conta_corrente, sequencial_agencia, codigo_empresa, numero_conta, digito, nome, ativa,
   tipo_remessa, layout_remessa, codigo_cedente, digito_cedente, codigo_empresa_banco,
   identificacao_empresa_cobranca, aceite_cobranca, imprime_sacador_avalista, sacador_avalista,
   tipo_pessoa_avalista, cpf_cnpj_avalista, boleto_responsabilidade, utiliza_cobrebemx,
   numeracao_remessa_anual, nome_beneficiario, tipo_cnpj_remessa, dias_receb_apos_vencimento)
VALUES
  (2, 1, 1, '0054321', '0', 'BRADESCO COBRANÇA CNAB 444 - FUNDO', 'S', 'CM', 2, '7654321', '5',
   '00000000000007654321', '00090338100543210', 'N', 1, 'FUNDO DE RECEBÍVEIS D''ÁVILA',
   'J', '98.765.432/0001-98', 'B', 0, 1, 'FUNDO DE RECEBÍVEIS D''ÁVILA', 'A', 60);

UPDATE tarvo_fin.banco SET sequencial_conta_corrente = 1 WHERE codigo_banco = 237;

-- The guarantor of the 444 account in the register of persons and companies.
INSERT INTO tarvo_ven.entidade
  (codigo_entidade, razao_social, tipo_entidade, cpf_cnpj, rg_inscricao, endereco, numero, bairro, cep)
VALUES
  (nextval('tarvo_ven.sq_entidade'), 'FUNDO DE RECEBÍVEIS D''ÁVILA', 'J', '98765432000198',
   '123.456.789.110', 'AVENIDA RIO BRANCO', '156', 'CENTRO', '20040-002');

-- Wallets: 09, the company prints the boleto; 19, the bank prints it.
INSERT INTO tarvo_fin.carteira
  (codigo_carteira, descricao, carteira_impressao, carteira_remessa, especie_boleto, tipo_cobranca,
   imprime_boleto, instrucao_1, instrucao_2, dias_protesto, dias_devolucao)
VALUES
  (9, 'CARTEIRA 09 - COBRANÇA COM REGISTRO', '09', NULL, 'DM', 0, 1, '00', '00', 5, 30),
  (19, 'CARTEIRA 19 - BOLETO EMITIDO PELO BANCO', '19', NULL, 'NP', 0, 0, '00', '00', NULL, 60);

INSERT INTO tarvo_fin.especie_cobranca
  (id_especie_cobranca, descricao, codigo_carteira, impressao_vencimento_fat, cobranca_registrada,
   homologacao)
VALUES
  (1, 'BOLETO BRADESCO CARTEIRA 09', 9, 'N', 1, 1),
  (2, 'BOLETO BRADESCO EMITIDO PELO BANCO', 19, 'O', 1, 1);

INSERT INTO tarvo_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao, remessa_bancaria)
VALUES
  (1, 'DM', 'DUPLICATA MERCANTIL', 1),
  (2, 'DS', 'DUPLICATA DE SERVIÇO', 1);

-- Each bank's own wallets and species (the bank's codes as its layout lists
-- them), one printed by the company (its nosso número sent in the file) and one
-- by the bank; Bradesco's are wallets 9 and 19 above. Keys are 10000 + 10 × bank
-- + n, but for Itaú's wallets (109, 112) and Banco Real's (1, 2), whose
-- statements read the wallet's key as its number (Real's species are 13561 and
-- 13562).
INSERT INTO tarvo_fin.carteira
  (codigo_carteira, descricao, carteira_impressao, carteira_remessa, variacao, especie_boleto,
   tipo_cobranca, imprime_boleto, instrucao_1, instrucao_2, dias_protesto, dias_devolucao)
VALUES
  (10011, 'BANCO DO BRASIL CARTEIRA 17 - EMISSÃO PELA EMPRESA', '17', NULL, '019', '01', 0, 1, '00', '00', 5, 30),
  (10012, 'BANCO DO BRASIL CARTEIRA 17 - EMISSÃO PELO BANCO', '17', NULL, '019', '01', 0, 0, '00', '00', NULL, 30),
  (10041, 'NORDESTE CARTEIRA 4 - EMISSÃO PELO CLIENTE', '4', NULL, NULL, '01', 0, 1, '00', '00', NULL, 30),
  (10042, 'NORDESTE CARTEIRA 1 - EMISSÃO PELO BANCO', '1', NULL, NULL, '01', 0, 0, '00', '00', NULL, 30),
  (10211, 'BANESTES CARTEIRA 1 - EMISSÃO PELA EMPRESA', '1', NULL, NULL, '01', 0, 1, '00', '00', NULL, 30),
  (10212, 'BANESTES CARTEIRA 1 - EMISSÃO PELO BANCO', '1', NULL, NULL, '01', 0, 0, '00', '00', NULL, 30),
  (10331, 'SANTANDER CARTEIRA 5 - RÁPIDA COM REGISTRO', '5', NULL, NULL, '01', 0, 1, '00', '00', NULL, 30),
  (10332, 'SANTANDER CARTEIRA 1 - ELETRÔNICA COM REGISTRO', '1', NULL, NULL, '01', 0, 0, '00', '00', NULL, 30),
  (10333, 'BOCOM BBM VIA SANTANDER CARTEIRA 09', '09', NULL, NULL, 'DM', 0, 1, '00', '00', NULL, 30),
  (10334, 'BOCOM BBM VIA SANTANDER CARTEIRA 19', '19', NULL, NULL, 'DM', 0, 0, '00', '00', NULL, 30),
  (10941, 'FINAXIS CARTEIRA 09', '09', NULL, NULL, 'DM', 0, 1, '00', '00', NULL, 30),
  (10942, 'FINAXIS CARTEIRA 19', '19', NULL, NULL, 'DM', 0, 0, '00', '00', NULL, 30),
  (11041, 'CAIXA SIGCB 14 - REGISTRADA, EMISSÃO PELA EMPRESA', '14', NULL, NULL, '01', 0, 1, '01', '00', 10, 30),
  (11042, 'CAIXA SIGCB 11 - REGISTRADA, EMISSÃO PELA CAIXA', '11', NULL, NULL, '01', 0, 0, '02', '00', NULL, 30),
  (11071, 'BOCOM BBM CARTEIRA 09', '09', NULL, NULL, 'DM', 0, 1, '00', '00', NULL, 30),
  (11072, 'BOCOM BBM CARTEIRA 19', '19', NULL, NULL, 'DM', 0, 0, '00', '00', NULL, 30),
  (11361, 'UNICRED CARTEIRA 1 - BOLETOS REGISTRADOS PELO SERVIÇO', '1', NULL, NULL, '01', 0, 0, '00', '00', NULL, 30),
  (11331, 'CRESOL CARTEIRA 1 (09 NO NOSSO NÚMERO)', '1', '09', NULL, '02', 0, 1, '00', '00', NULL, 30),
  (11332, 'CRESOL CARTEIRA 1 - EMISSÃO PELO BANCO', '1', NULL, NULL, '02', 0, 0, '00', '00', NULL, 30),
  (12241, 'FIBRA CARTEIRA D - COBRANÇA PRÓPRIA', 'D', NULL, NULL, '01', 0, 1, '00', '00', NULL, 30),
  (12242, 'FIBRA CARTEIRA 5 - EMISSÃO PELO BANCO', '5', NULL, NULL, '01', 0, 0, '00', '00', NULL, 30),
  (12243, 'FIBRA CARTEIRA 6 - COBRANÇA EXPRESSA', '6', NULL, NULL, '01', 0, 1, '00', '00', NULL, 30),
  (12291, 'CRUZEIRO DO SUL CARTEIRA 09', '09', NULL, NULL, '01', 0, 1, '00', '00', NULL, 30),
  (12292, 'CRUZEIRO DO SUL CARTEIRA 19', '19', NULL, NULL, '01', 0, 0, '00', '00', NULL, 30),
  (12461, 'ABC BRASIL CARTEIRA 6 - EMISSÃO PELA EMPRESA', '6', NULL, NULL, '01', 0, 1, '00', '00', NULL, 30),
  (12462, 'ABC BRASIL CARTEIRA 1 - EMISSÃO PELO BANCO', '1', NULL, NULL, '01', 0, 0, '00', '00', NULL, 30),
  (12741, 'BMP CARTEIRA 09', '09', NULL, NULL, 'DM', 0, 1, '00', '00', NULL, 30),
  (12742, 'BMP CARTEIRA 19', '19', NULL, NULL, 'DM', 0, 0, '00', '00', NULL, 30),
  (13201, 'BIC CARTEIRA 09 - EMISSÃO PELA EMPRESA', '09', NULL, NULL, '01', 0, 1, '00', '00', NULL, 30),
  (13202, 'BIC CARTEIRA 19 - EMISSÃO PELO BANCO', '19', NULL, NULL, '01', 0, 0, '00', '00', NULL, 30),
  (13291, 'QI SCD CARTEIRA 09', '09', NULL, NULL, 'DM', 0, 1, '00', '00', NULL, 30),
  (13292, 'QI SCD CARTEIRA 19', '19', NULL, NULL, 'DM', 0, 0, '00', '00', NULL, 30),
  (13361, 'C6 BANK CARTEIRA 20 - EMISSÃO PELA EMPRESA', '20', NULL, NULL, '01', 0, 1, '00', '00', NULL, 30),
  (13362, 'C6 BANK CARTEIRA 10 - EMISSÃO PELO BANCO', '10', NULL, NULL, '01', 0, 0, '00', '00', NULL, 30),
  (13991, 'HSBC CARTEIRA 1 - COBRANÇA DIRETIVA', '1', NULL, NULL, '98', 0, 1, '00', '00', NULL, 30),
  (13992, 'HSBC CARTEIRA 1 - COBRANÇA SIMPLIFICADA', '1', NULL, NULL, '01', 0, 0, '00', '00', NULL, 30),
  (14091, 'UNIBANCO CARTEIRA 4 - EMISSÃO PELA EMPRESA', '4', NULL, NULL, '01', 0, 1, '00', '00', NULL, 30),
  (14092, 'UNIBANCO CARTEIRA 1 - EMISSÃO PELO BANCO', '1', NULL, NULL, '01', 0, 0, '00', '00', NULL, 30),
  (14221, 'SAFRA CARTEIRA 1 - COBRANÇA SIMPLES', '1', NULL, NULL, '01', 0, 1, '00', '00', NULL, 30),
  (14222, 'SAFRA CARTEIRA 1 - EMISSÃO PELO BANCO', '1', NULL, NULL, '01', 0, 0, '00', '00', NULL, 30),
  (14531, 'RURAL CARTEIRA 1 - EMISSÃO PELA EMPRESA', '1', NULL, NULL, '01', 0, 1, '00', '00', NULL, 30),
  (14532, 'RURAL CARTEIRA 1 - EMISSÃO PELO BANCO', '1', NULL, NULL, '01', 0, 0, '00', '00', NULL, 30),
  (14571, 'UY3 CARTEIRA 09', '09', NULL, NULL, 'DM', 0, 1, '00', '00', NULL, 30),
  (14572, 'UY3 CARTEIRA 19', '19', NULL, NULL, 'DM', 0, 0, '00', '00', NULL, 30),
  (16041, 'INDUSTRIAL CARTEIRA 6 - EMISSÃO PELA EMPRESA', '6', NULL, NULL, '01', 0, 1, '00', '00', NULL, 30),
  (16042, 'INDUSTRIAL CARTEIRA 1 - EMISSÃO PELO BANCO', '1', NULL, NULL, '01', 0, 0, '00', '00', NULL, 30),
  (16111, 'PAULISTA CARTEIRA 1 - EMISSÃO PELA EMPRESA', '1', NULL, NULL, '01', 0, 1, '00', '00', NULL, 30),
  (16112, 'PAULISTA CARTEIRA 1 - EMISSÃO PELO BANCO', '1', NULL, NULL, '01', 0, 0, '00', '00', NULL, 30),
  (16301, 'INTERCAP CARTEIRA 1', '1', NULL, NULL, 'DM', 0, 1, '00', '00', NULL, 30),
  (16302, 'INTERCAP CARTEIRA 1 - EMISSÃO PELO BANCO', '1', NULL, NULL, 'DM', 0, 0, '00', '00', NULL, 30),
  (16331, 'RENDIMENTO CARTEIRA 6 - COBRANÇA EXPRESSA', '6', NULL, NULL, 'DM', 0, 1, '00', '00', NULL, 30),
  (16332, 'RENDIMENTO CARTEIRA 1 - EMISSÃO PELO BANCO', '1', NULL, NULL, 'DM', 0, 0, '00', '00', NULL, 30),
  (16371, 'SOFISA CARTEIRA 1 - EMISSÃO PELA EMPRESA', '1', NULL, NULL, '01', 0, 1, '00', '00', NULL, 30),
  (16372, 'SOFISA CARTEIRA 1 - EMISSÃO PELO BANCO', '1', NULL, NULL, '01', 0, 0, '00', '00', NULL, 30),
  (16381, 'PROSPER CARTEIRA 09', '09', NULL, NULL, '01', 0, 1, '00', '00', NULL, 30),
  (16382, 'PROSPER CARTEIRA 19', '19', NULL, NULL, '01', 0, 0, '00', '00', NULL, 30),
  (16431, 'PINE CARTEIRA 1 - EMISSÃO PELA EMPRESA', '1', NULL, NULL, '01', 0, 1, '00', '00', NULL, 30),
  (16432, 'PINE CARTEIRA 1 - EMISSÃO PELO BANCO', '1', NULL, NULL, '01', 0, 0, '00', '00', NULL, 30),
  (16531, 'VOITER CARTEIRA 109', '109', NULL, NULL, '01', 0, 1, '00', '00', NULL, 30),
  (16532, 'VOITER CARTEIRA 112', '112', NULL, NULL, '01', 0, 0, '00', '00', NULL, 30),
  (16551, 'VOTORANTIM CARTEIRA 1 - EMISSÃO PELA EMPRESA', '1', NULL, NULL, '01', 0, 1, '00', '00', NULL, 30),
  (16552, 'VOTORANTIM CARTEIRA 1 - EMISSÃO PELO BANCO', '1', NULL, NULL, '01', 0, 0, '00', '00', NULL, 30),
  (17071, 'DAYCOVAL CARTEIRA 3 - EMISSÃO PELA EMPRESA', '3', NULL, '09', '01', 0, 1, '00', '00', NULL, 30),
  (17072, 'DAYCOVAL CARTEIRA 1 - EMISSÃO PELO BANCO', '1', NULL, '09', '01', 0, 0, '00', '00', NULL, 30),
  (17121, 'OURIBANK CARTEIRA 09', '09', NULL, NULL, 'DM', 0, 1, '00', '00', NULL, 30),
  (17122, 'OURIBANK CARTEIRA 19', '19', NULL, NULL, 'DM', 0, 0, '00', '00', NULL, 30),
  (17451, 'CITIBANK CARTEIRA 100 - EMISSÃO PELA EMPRESA', '100', NULL, NULL, 'DM', 0, 1, '00', '00', NULL, 30),
  (17452, 'CITIBANK CARTEIRA 100 - EMISSÃO PELO BANCO', '100', NULL, NULL, 'DM', 0, 0, '00', '00', NULL, 30),
  (17481, 'SICREDI - EMISSÃO PELO BENEFICIÁRIO', 'A', NULL, NULL, 'A', 0, 1, '00', '00', 5, 30),
  (17482, 'SICREDI - EMISSÃO PELO SICREDI', 'A', NULL, NULL, 'A', 0, 0, '00', '00', NULL, 30),
  (17561, 'SICOOB CARTEIRA 1 - EMISSÃO PELA EMPRESA', '1', NULL, '001', '01', 0, 1, '00', '00', NULL, 30),
  (17562, 'SICOOB CARTEIRA 1 - EMISSÃO PELO BANCO', '1', NULL, '001', '01', 0, 0, '00', '00', NULL, 30),
  (19991, 'FACTORING - DUPLICATA, EMISSÃO PELA EMPRESA', '1', NULL, NULL, 'DM', 0, 1, '00', '00', NULL, 30),
  (19992, 'FACTORING - DUPLICATA, EMISSÃO PELO BANCO', '1', NULL, NULL, 'DM', 0, 0, '00', '00', NULL, 30),
  (19993, 'FATURIZAÇÃO - ESPÉCIE 01, EMISSÃO PELA EMPRESA', '1', NULL, NULL, '01', 0, 1, '00', '00', NULL, 30),
  (19994, 'FATURIZAÇÃO - ESPÉCIE 01, EMISSÃO PELO BANCO', '1', NULL, NULL, '01', 0, 0, '00', '00', NULL, 30),
  (19995, 'FATURIZAÇÃO - COBRANÇA DESCONTADA', '2', NULL, NULL, '01', 2, 1, '00', '00', NULL, 30),
  (109, 'ITAÚ CARTEIRA 109 - DIRETA ELETRÔNICA', '109', NULL, NULL, '01', 0, 1, '00', '00', NULL, 30),
  (112, 'ITAÚ CARTEIRA 112 - ESCRITURAL ELETRÔNICA', '112', NULL, NULL, '01', 0, 0, '00', '00', NULL, 30),
  (1, 'REAL CARTEIRA 1 - EMISSÃO PELA EMPRESA', '1', NULL, NULL, '01', 0, 1, '00', '00', NULL, 30),
  (2, 'REAL CARTEIRA 2 - EMISSÃO PELO BANCO', '2', NULL, NULL, '01', 0, 0, '00', '00', NULL, 30);

INSERT INTO tarvo_fin.especie_cobranca
  (id_especie_cobranca, descricao, codigo_carteira, impressao_vencimento_fat, cobranca_registrada,
   homologacao)
SELECT CASE codigo_carteira WHEN 1 THEN 13561 WHEN 2 THEN 13562 ELSE codigo_carteira END,
       'BOLETO ' || descricao, codigo_carteira, 'N', 1, 1
  FROM tarvo_fin.carteira
 WHERE codigo_carteira IN (1, 2, 109, 112) OR codigo_carteira BETWEEN 10000 AND 19999;

-- Clients.
INSERT INTO tarvo_fin.cliente
  (codigo_cliente, razao_social, tipo_pessoa, cgc, endereco, numero, bairro, cidade, uf, cep, fone)
VALUES
  (101, 'AÇÃO COMERCIAL DE ALIMENTOS LTDA', 'J', '11.222.333/0001-81', 'RUA CONCEIÇÃO', '245',
   'CENTRO', 'SÃO JOSÉ DOS CAMPOS', 'SP', '12245-000', '(12)3941-2200'),
  (103, 'MARIA DA CONCEIÇÃO PIMENTA', 'F', 'CPF 529.982.247-25', 'AVENIDA JK', '1020',
   'SETOR CENTRAL', 'CONCEIÇÃO DO ARAGUAIA', 'PA', '68540-000', '(94)3421-1188'),
  (104, 'DISTRIBUIDORA SÃO JOSÉ S.A.', 'J', '44.555.666/0001-81', 'AVENIDA SÃO JOÃO', '2200',
   'JARDIM ESPLANADA', 'SÃO JOSÉ DOS CAMPOS', 'SP', '12246-260', '(12)3922-7000');

-- A client whose boletos go to a billing address of its own.
INSERT INTO tarvo_fin.cliente
  (codigo_cliente, razao_social, tipo_pessoa, cgc, endereco, numero, bairro, cidade, uf, cep, fone,
   endereco_cobranca, numero_cobranca, bairro_cobranca, cidade_cobranca, uf_cobranca, cep_cobranca,
   fone_cobranca)
VALUES
  (102, 'JOÃO D''ÁVILA CONFECÇÕES ME', 'J', '22.333.444/0001-81', 'RUA DAS ACÁCIAS', '12',
   'VILA ADYANA', 'SÃO JOSÉ DOS CAMPOS', 'SP', '12245-000', '(12)3911-0101',
   'AVENIDA RIO BRANCO', '156', 'CENTRO', 'RIO DE JANEIRO', 'RJ', '20040-002',
   '(21)2233-4455');

-- Clients of every writer's sample remittance (below): a company, a person, a
-- company whose boletos go to a billing address and another company; each name,
-- street, district and city of their own fits the narrowest field that takes it
-- whole (the statements of the older Itaú and the Real maps do not cut them).
INSERT INTO tarvo_fin.cidade (codigo_cidade, nome, uf) VALUES
  (3554102, 'TAUBATÉ', 'SP'),
  (3525904, 'JUNDIAÍ', 'SP')
ON CONFLICT DO NOTHING;

INSERT INTO tarvo_fin.cep (cep, logradouro, codigo_cidade) VALUES
  ('12010-000', 'AVENIDA DOM PEDRO II', 3554102),
  ('01327-000', 'RUA TREZE DE MAIO', 3550308),
  ('20011-000', 'RUA DA ASSEMBLEIA', 3304557),
  ('13201-010', 'RUA BARÃO DE JUNDIAÍ', 3525904)
ON CONFLICT DO NOTHING;

INSERT INTO tarvo_fin.cliente
  (codigo_cliente, razao_social, tipo_pessoa, cgc, endereco, numero, bairro, cidade, uf, cep, fone,
   endereco_cobranca, numero_cobranca, bairro_cobranca, cidade_cobranca, uf_cobranca, cep_cobranca,
   fone_cobranca)
VALUES
  (20001, 'MÓVEIS ÁVILA & FILHOS LTDA', 'J', '45.723.174/0001-10', 'AVENIDA DOM PEDRO II', '885',
   'VILA EMA', 'TAUBATÉ', 'SP', '12010-000', '(12)3621-4455', NULL, NULL, NULL, NULL, NULL, NULL,
   NULL),
  (20002, 'ANA CAROLINA DE SOUZA', 'F', 'CPF 935.411.347-80', 'RUA TREZE DE MAIO', '45',
   'BELA VISTA', 'SÃO PAULO', 'SP', '01327-000', '(11)3285-1020', NULL, NULL, NULL, NULL, NULL,
   NULL, NULL),
  (20003, 'DISTRIBUIDORA ÉPOCA LTDA', 'J', '61.829.035/0001-22', 'RUA DA ASSEMBLEIA', '10',
   'CENTRO', 'RIO DE JANEIRO', 'RJ', '20011-000', '(21)2533-0101', 'AVENIDA RIO BRANCO', '156',
   'CENTRO', 'RIO DE JANEIRO', 'RJ', '20040-002', '(21)2233-4455'),
  (20004, 'COMERCIAL JUNDIAÍ S.A.', 'J', '09.351.152/0001-03', 'RUA BARÃO DE JUNDIAÍ', '1200',
   'CENTRO', 'JUNDIAÍ', 'SP', '13201-010', '(11)4586-2000', NULL, NULL, NULL, NULL, NULL, NULL,
   NULL);

-- Host instruction types and Bradesco's codes for them.
INSERT INTO tarvo_fin.instrucao_cobranca
  (codigo_instrucao_cobranca, descricao, gera_remessa, ocorrencia_plugboleto, atualiza_titulo,
   campo_modificacao, tipo_modificacao, tipo_complemento)
VALUES
  (1, 'REMESSA - ENTRADA DE TÍTULO', 1, 99, 0, NULL, NULL, NULL),
  (2, 'PEDIDO DE BAIXA', 1, 98, 0, NULL, NULL, NULL),
  (4, 'CONCESSÃO DE ABATIMENTO', 1, 4, 1, 'A', 'A', 'N'),
  (6, 'ALTERAÇÃO DE VENCIMENTO', 1, 6, 1, 'V', 'U', 'D'),
  (9, 'PEDIDO DE PROTESTO', 1, 9, 0, NULL, NULL, NULL),
  (31, 'ALTERAÇÃO DE OUTROS DADOS', 1, 31, 0, NULL, NULL, NULL),
  (50, 'BAIXA POR ACERTO INTERNO', 0, NULL, 0, NULL, NULL, NULL),
  (60, 'ENTRADA CONFIRMADA', 0, NULL, 0, NULL, NULL, NULL),
  (61, 'ENTRADA REJEITADA', 0, NULL, 0, NULL, NULL, NULL),
  (62, 'LIQUIDAÇÃO', 0, NULL, 0, NULL, NULL, NULL),
  (63, 'BAIXADO AUTOMATICAMENTE VIA ARQUIVO', 0, NULL, 0, NULL, NULL, NULL),
  (64, 'BAIXADO CONFORME INSTRUÇÕES DA AGÊNCIA', 0, NULL, 0, NULL, NULL, NULL),
  (65, 'EM SER - TÍTULOS PENDENTES', 0, NULL, 0, NULL, NULL, NULL),
  (66, 'ABATIMENTO CONCEDIDO', 0, NULL, 0, NULL, NULL, NULL),
  (67, 'ABATIMENTO CANCELADO', 0, NULL, 0, NULL, NULL, NULL),
  (68, 'VENCIMENTO ALTERADO', 0, NULL, 0, NULL, NULL, NULL),
  (69, 'LIQUIDAÇÃO EM CARTÓRIO', 0, NULL, 0, NULL, NULL, NULL),
  (70, 'TÍTULO PAGO EM CHEQUE - VINCULADO', 0, NULL, 0, NULL, NULL, NULL),
  (71, 'LIQUIDAÇÃO APÓS BAIXA OU TÍTULO NÃO REGISTRADO', 0, NULL, 0, NULL, NULL, NULL),
  (72, 'ACERTO DE DEPOSITÁRIA', 0, NULL, 0, NULL, NULL, NULL),
  (73, 'CONFIRMAÇÃO DE INSTRUÇÃO DE PROTESTO', 0, NULL, 0, NULL, NULL, NULL),
  (74, 'CONFIRMAÇÃO DE SUSTAÇÃO DE PROTESTO', 0, NULL, 0, NULL, NULL, NULL),
  (75, 'ACERTO DO CONTROLE DO PARTICIPANTE', 0, NULL, 0, NULL, NULL, NULL),
  (76, 'TÍTULO COM PAGAMENTO CANCELADO', 0, NULL, 0, NULL, NULL, NULL),
  (77, 'ENTRADA DO TÍTULO EM CARTÓRIO', 0, NULL, 0, NULL, NULL, NULL),
  (78, 'ENTRADA REJEITADA POR CEP IRREGULAR', 0, NULL, 0, NULL, NULL, NULL),
  (79, 'CONFIRMAÇÃO DE PROTESTO FALIMENTAR', 0, NULL, 0, NULL, NULL, NULL),
  (80, 'BAIXA REJEITADA', 0, NULL, 0, NULL, NULL, NULL),
  (81, 'DÉBITO DE TARIFAS/CUSTAS', 0, NULL, 0, NULL, NULL, NULL),
  (82, 'OCORRÊNCIAS DO PAGADOR', 0, NULL, 0, NULL, NULL, NULL),
  (83, 'ALTERAÇÃO DE OUTROS DADOS REJEITADA', 0, NULL, 0, NULL, NULL, NULL),
  (84, 'INSTRUÇÃO REJEITADA', 0, NULL, 0, NULL, NULL, NULL),
  (85, 'CONFIRMAÇÃO DE ALTERAÇÃO DE OUTROS DADOS', 0, NULL, 0, NULL, NULL, NULL),
  (86, 'RETIRADO DE CARTÓRIO E MANTIDO EM CARTEIRA', 0, NULL, 0, NULL, NULL, NULL),
  (87, 'DESAGENDAMENTO DO DÉBITO AUTOMÁTICO', 0, NULL, 0, NULL, NULL, NULL),
  (88, 'ESTORNO DE PAGAMENTO', 0, NULL, 0, NULL, NULL, NULL),
  (89, 'SUSTADO JUDICIAL', 0, NULL, 0, NULL, NULL, NULL),
  (90, 'ACERTO DOS DADOS DO RATEIO DE CRÉDITO', 0, NULL, 0, NULL, NULL, NULL),
  (91, 'CANCELAMENTO DOS DADOS DO RATEIO', 0, NULL, 0, NULL, NULL, NULL),
  (92, 'CONFIRMAÇÃO DE PEDIDO DE NEGATIVAÇÃO', 0, NULL, 0, NULL, NULL, NULL),
  (93, 'CONFIRMAÇÃO DE EXCLUSÃO DE NEGATIVAÇÃO', 0, NULL, 0, NULL, NULL, NULL);

INSERT INTO tarvo_fin.instrucao_banco
  (codigo_banco, codigo_instrucao_cobranca, codigo_instrucao, nao_enviar,
   retorna_tit_carteira_cobranca)
VALUES
  (237, 1, 1, 0, 0),
  (237, 2, 2, 0, 1),
  (237, 4, 4, 0, 0),
  (237, 6, 6, 0, 0),
  (237, 9, 9, 0, 0),
  (237, 31, 31, 1, 0);

-- Every occurrence of Bradesco's return layout and the host's type for it; the
-- liquidations (06, 15, 17) settle the title.
INSERT INTO tarvo_fin.instrucao_banco
  (codigo_banco, codigo_instrucao_cobranca, codigo_instrucao, nao_enviar,
   retorna_tit_carteira_cobranca, liquida_titulo)
VALUES
  (237, 60, 2, 0, 0, 0),
  (237, 61, 3, 0, 0, 0),
  (237, 62, 6, 0, 0, 1),
  (237, 63, 9, 0, 0, 0),
  (237, 64, 10, 0, 0, 0),
  (237, 65, 11, 0, 0, 0),
  (237, 66, 12, 0, 0, 0),
  (237, 67, 13, 0, 0, 0),
  (237, 68, 14, 0, 0, 0),
  (237, 69, 15, 0, 0, 1),
  (237, 70, 16, 0, 0, 0),
  (237, 71, 17, 0, 0, 1),
  (237, 72, 18, 0, 0, 0),
  (237, 73, 19, 0, 0, 0),
  (237, 74, 20, 0, 0, 0),
  (237, 75, 21, 0, 0, 0),
  (237, 76, 22, 0, 0, 0),
  (237, 77, 23, 0, 0, 0),
  (237, 78, 24, 0, 0, 0),
  (237, 79, 25, 0, 0, 0),
  (237, 80, 27, 0, 0, 0),
  (237, 81, 28, 0, 0, 0),
  (237, 82, 29, 0, 0, 0),
  (237, 83, 30, 0, 0, 0),
  (237, 84, 32, 0, 0, 0),
  (237, 85, 33, 0, 0, 0),
  (237, 86, 34, 0, 0, 0),
  (237, 87, 35, 0, 0, 0),
  (237, 88, 40, 0, 0, 0),
  (237, 89, 55, 0, 0, 0),
  (237, 90, 68, 0, 0, 0),
  (237, 91, 69, 0, 0, 0),
  (237, 92, 73, 0, 0, 0),
  (237, 93, 74, 0, 0, 0);

-- The two remittances (keys 1 and 2 in a fresh database).
INSERT INTO tarvo_fin.remessa
  (sequencial_remessa, numero_remessa, codigo_banco, codigo_empresa, data, sequencial_conta_corrente)
VALUES (nextval('tarvo_fin.sq_remessa'), 15, 237, 1, '2025-05-20 09:30:00', 1);

INSERT INTO tarvo_fin.remessa
  (sequencial_remessa, numero_remessa, codigo_banco, codigo_empresa, data, sequencial_conta_corrente)
VALUES (nextval('tarvo_fin.sq_remessa'), 3, 237, 1, '2025-05-20 10:15:00', 2);

-- Outgoing invoices with their NF-e access keys.
INSERT INTO tarvo_mat.nota_saida
  (sequencial_nota_saida, codigo_empresa, nota_saida, serie, data_emissao, valor_total,
   chave_acesso_nfe, situacao)
VALUES
  (nextval('tarvo_mat.sq_nota_saida'), 1, 1001, '1', '2025-05-12', 3000.00,
   '35250512345678000195550010000010011102030406', 'A'),
  (nextval('tarvo_mat.sq_nota_saida'), 1, 1002, '1', '2025-05-13', 4280.50,
   '35250512345678000195550010000010021203040501', 'A'),
  (nextval('tarvo_mat.sq_nota_saida'), 1, 1003, '1', '2025-05-14', 980.00,
   '35250512345678000195550010000010031304050607', 'A'),
  (nextval('tarvo_mat.sq_nota_saida'), 1, 1004, '1', '2025-05-15', 12500.00,
   '35250512345678000195550010000010041405060702', 'A');

-- Remittance 1 (CNAB 400 account) -------------------------------------------------

-- Invoice 1001, instalment 1: entry.
INSERT INTO tarvo_fin.titulo_receber
  (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente, numero_titulo,
   sequencial_especie_titulo, id_especie_cobranca, codigo_banco, sequencial_conta_corrente,
   numero_titulo_banco, data_emissao, data_vencimento, data_vencimento_original, valor, multa,
   mora_diaria, situacao_aprovacao, observacao)
VALUES
  (nextval('tarvo_fin.sq_titulo_receber'), 1, 1, 101, '1001-1', 1, 1, 237, 1, '00000001001',
   '2025-05-12', '2025-06-11', '2025-06-11', 1500.00, 2, 0.033, 'A',
   'PEDIDO 7788 - ENTREGA PARCIAL');
INSERT INTO tarvo_fin.relacionamento_titulo_receber
  (sequencial_relacionamento, sequencial_titulo_receber, sequencial_nota_saida)
VALUES (nextval('tarvo_fin.sq_relacionamento_titulo'), currval('tarvo_fin.sq_titulo_receber'),
        (SELECT sequencial_nota_saida FROM tarvo_mat.nota_saida WHERE nota_saida = 1001));
INSERT INTO tarvo_fin.instrucao_titulo
  (sequencial_instrucao_receber, sequencial_titulo_receber, codigo_instrucao_cobranca,
   sequencial_remessa, data, usuario, situacao_aprovacao)
VALUES (nextval('tarvo_fin.sq_instrucao_titulo'), currval('tarvo_fin.sq_titulo_receber'), 1,
        1, '2025-05-12 14:02:00', 'TARVO', 'A');

-- Invoice 1001, instalment 2: entry and an abatement in the same remittance.
INSERT INTO tarvo_fin.titulo_receber
  (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente, numero_titulo,
   sequencial_especie_titulo, id_especie_cobranca, codigo_banco, sequencial_conta_corrente,
   numero_titulo_banco, data_emissao, data_vencimento, data_vencimento_original, valor, multa,
   mora_diaria, abatimento, situacao_aprovacao)
VALUES
  (nextval('tarvo_fin.sq_titulo_receber'), 1, 1, 101, '1001-2', 1, 1, 237, 1, '00000001002',
   '2025-05-12', '2025-07-11', '2025-07-11', 1500.00, 2, 0.033, 150.00, 'A');
INSERT INTO tarvo_fin.relacionamento_titulo_receber
  (sequencial_relacionamento, sequencial_titulo_receber, sequencial_nota_saida)
VALUES (nextval('tarvo_fin.sq_relacionamento_titulo'), currval('tarvo_fin.sq_titulo_receber'),
        (SELECT sequencial_nota_saida FROM tarvo_mat.nota_saida WHERE nota_saida = 1001));
INSERT INTO tarvo_fin.instrucao_titulo
  (sequencial_instrucao_receber, sequencial_titulo_receber, codigo_instrucao_cobranca,
   sequencial_remessa, data, usuario, situacao_aprovacao)
VALUES (nextval('tarvo_fin.sq_instrucao_titulo'), currval('tarvo_fin.sq_titulo_receber'), 1,
        1, '2025-05-12 14:02:00', 'TARVO', 'A');
INSERT INTO tarvo_fin.instrucao_titulo
  (sequencial_instrucao_receber, sequencial_titulo_receber, codigo_instrucao_cobranca,
   sequencial_remessa, data, usuario, complemento, situacao_aprovacao)
VALUES (nextval('tarvo_fin.sq_instrucao_titulo'), currval('tarvo_fin.sq_titulo_receber'), 4,
        1, '2025-05-19 11:40:00', 'TARVO', '150,00', 'A');

-- A service title of the client with a billing address, with a discount,
-- whose due date changes.
INSERT INTO tarvo_fin.titulo_receber
  (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente, numero_titulo,
   sequencial_especie_titulo, id_especie_cobranca, codigo_banco, sequencial_conta_corrente,
   numero_titulo_banco, data_emissao, data_vencimento, data_vencimento_original, valor, multa,
   mora_diaria, desconto, data_desconto, situacao_aprovacao, observacao)
VALUES
  (nextval('tarvo_fin.sq_titulo_receber'), 1, 1, 102, 'OS/5520/03', 2, 1, 237, 1, '00000005520',
   '2025-04-30', '2025-05-30', '2025-05-30', 2350.75, 2, 0.033, 5, '2025-05-25', 'A',
   'SERVIÇO DE MANUTENÇÃO' || chr(13) || chr(10) || 'CONTRATO 2025/118');
INSERT INTO tarvo_fin.instrucao_titulo
  (sequencial_instrucao_receber, sequencial_titulo_receber, codigo_instrucao_cobranca,
   sequencial_remessa, data, usuario, complemento, situacao_aprovacao)
VALUES (nextval('tarvo_fin.sq_instrucao_titulo'), currval('tarvo_fin.sq_titulo_receber'), 6,
        1, '2025-05-19 16:05:00', 'TARVO', '30/06/2025', 'A');

-- A title paid at the company's cashier: write-off request.
INSERT INTO tarvo_fin.titulo_receber
  (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente, numero_titulo,
   sequencial_especie_titulo, id_especie_cobranca, codigo_banco, sequencial_conta_corrente,
   numero_titulo_banco, data_emissao, data_vencimento, data_vencimento_original, valor,
   valor_recebido, multa, mora_diaria, situacao_aprovacao)
VALUES
  (nextval('tarvo_fin.sq_titulo_receber'), 1, 1, 103, '5521-1', 1, 1, 237, 1, '00000005521',
   '2025-04-10', '2025-05-10', '2025-05-10', 480.00, 480.00, 0, 0, 'A');
INSERT INTO tarvo_fin.instrucao_titulo
  (sequencial_instrucao_receber, sequencial_titulo_receber, codigo_instrucao_cobranca,
   sequencial_remessa, data, usuario, situacao_aprovacao)
VALUES (nextval('tarvo_fin.sq_instrucao_titulo'), currval('tarvo_fin.sq_titulo_receber'), 2,
        1, '2025-05-20 08:50:00', 'TARVO', 'A');

-- A new title whose entry still waits for approval: not sent.
INSERT INTO tarvo_fin.titulo_receber
  (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente, numero_titulo,
   sequencial_especie_titulo, id_especie_cobranca, codigo_banco, sequencial_conta_corrente,
   numero_titulo_banco, data_emissao, data_vencimento, data_vencimento_original, valor, multa,
   mora_diaria, situacao_aprovacao)
VALUES
  (nextval('tarvo_fin.sq_titulo_receber'), 1, 1, 104, '5522-1', 1, 1, 237, 1, '00000005522',
   '2025-05-19', '2025-06-18', '2025-06-18', 7420.00, 2, 0.033, 'A');
INSERT INTO tarvo_fin.instrucao_titulo
  (sequencial_instrucao_receber, sequencial_titulo_receber, codigo_instrucao_cobranca,
   sequencial_remessa, data, usuario, situacao_aprovacao)
VALUES (nextval('tarvo_fin.sq_instrucao_titulo'), currval('tarvo_fin.sq_titulo_receber'), 1,
        1, '2025-05-19 17:20:00', 'TARVO', NULL);

-- Remittance 2 (CNAB 444 account, guarantor printed) ------------------------------

INSERT INTO tarvo_fin.titulo_receber
  (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente, numero_titulo,
   sequencial_especie_titulo, id_especie_cobranca, codigo_banco, sequencial_conta_corrente,
   numero_titulo_banco, data_emissao, data_vencimento, data_vencimento_original, valor, multa,
   mora_diaria, situacao_aprovacao)
VALUES
  (nextval('tarvo_fin.sq_titulo_receber'), 1, 1, 104, '1002-1', 1, 1, 237, 2, '00000001003',
   '2025-05-13', '2025-06-12', '2025-06-12', 2140.25, 2, 0.033, 'A');
INSERT INTO tarvo_fin.relacionamento_titulo_receber
  (sequencial_relacionamento, sequencial_titulo_receber, sequencial_nota_saida)
VALUES (nextval('tarvo_fin.sq_relacionamento_titulo'), currval('tarvo_fin.sq_titulo_receber'),
        (SELECT sequencial_nota_saida FROM tarvo_mat.nota_saida WHERE nota_saida = 1002));
INSERT INTO tarvo_fin.instrucao_titulo
  (sequencial_instrucao_receber, sequencial_titulo_receber, codigo_instrucao_cobranca,
   sequencial_remessa, data, usuario, situacao_aprovacao)
VALUES (nextval('tarvo_fin.sq_instrucao_titulo'), currval('tarvo_fin.sq_titulo_receber'), 1,
        2, '2025-05-13 10:00:00', 'TARVO', 'A');

INSERT INTO tarvo_fin.titulo_receber
  (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente, numero_titulo,
   sequencial_especie_titulo, id_especie_cobranca, codigo_banco, sequencial_conta_corrente,
   numero_titulo_banco, data_emissao, data_vencimento, data_vencimento_original, valor, multa,
   mora_diaria, situacao_aprovacao)
VALUES
  (nextval('tarvo_fin.sq_titulo_receber'), 1, 1, 104, '1002-2', 1, 1, 237, 2, '00000001004',
   '2025-05-13', '2025-07-12', '2025-07-12', 2140.25, 2, 0.033, 'A');
INSERT INTO tarvo_fin.relacionamento_titulo_receber
  (sequencial_relacionamento, sequencial_titulo_receber, sequencial_nota_saida)
VALUES (nextval('tarvo_fin.sq_relacionamento_titulo'), currval('tarvo_fin.sq_titulo_receber'),
        (SELECT sequencial_nota_saida FROM tarvo_mat.nota_saida WHERE nota_saida = 1002));
INSERT INTO tarvo_fin.instrucao_titulo
  (sequencial_instrucao_receber, sequencial_titulo_receber, codigo_instrucao_cobranca,
   sequencial_remessa, data, usuario, situacao_aprovacao)
VALUES (nextval('tarvo_fin.sq_instrucao_titulo'), currval('tarvo_fin.sq_titulo_receber'), 1,
        2, '2025-05-13 10:00:00', 'TARVO', 'A');

-- A title whose boleto the bank prints (wallet 19, original due date printed).
INSERT INTO tarvo_fin.titulo_receber
  (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente, numero_titulo,
   sequencial_especie_titulo, id_especie_cobranca, codigo_banco, sequencial_conta_corrente,
   numero_titulo_banco, data_emissao, data_vencimento, data_vencimento_original, valor, multa,
   mora_diaria, desconto, data_desconto, situacao_aprovacao)
VALUES
  (nextval('tarvo_fin.sq_titulo_receber'), 1, 1, 103, '1003', 1, 2, 237, 2, NULL,
   '2025-05-14', '2025-06-20', '2025-06-13', 980.00, 2, 0.033, 3, '2025-06-10', 'A');
INSERT INTO tarvo_fin.relacionamento_titulo_receber
  (sequencial_relacionamento, sequencial_titulo_receber, sequencial_nota_saida)
VALUES (nextval('tarvo_fin.sq_relacionamento_titulo'), currval('tarvo_fin.sq_titulo_receber'),
        (SELECT sequencial_nota_saida FROM tarvo_mat.nota_saida WHERE nota_saida = 1003));
INSERT INTO tarvo_fin.instrucao_titulo
  (sequencial_instrucao_receber, sequencial_titulo_receber, codigo_instrucao_cobranca,
   sequencial_remessa, data, usuario, situacao_aprovacao)
VALUES (nextval('tarvo_fin.sq_instrucao_titulo'), currval('tarvo_fin.sq_titulo_receber'), 1,
        2, '2025-05-14 09:12:00', 'TARVO', 'A');

INSERT INTO tarvo_fin.titulo_receber
  (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente, numero_titulo,
   sequencial_especie_titulo, id_especie_cobranca, codigo_banco, sequencial_conta_corrente,
   numero_titulo_banco, data_emissao, data_vencimento, data_vencimento_original, valor, multa,
   mora_diaria, situacao_aprovacao)
VALUES
  (nextval('tarvo_fin.sq_titulo_receber'), 1, 1, 102, '1004-1', 1, 1, 237, 2, '00000001005',
   '2025-05-15', '2025-06-14', '2025-06-14', 12500.00, 2, 0.033, 'A');
INSERT INTO tarvo_fin.relacionamento_titulo_receber
  (sequencial_relacionamento, sequencial_titulo_receber, sequencial_nota_saida)
VALUES (nextval('tarvo_fin.sq_relacionamento_titulo'), currval('tarvo_fin.sq_titulo_receber'),
        (SELECT sequencial_nota_saida FROM tarvo_mat.nota_saida WHERE nota_saida = 1004));
INSERT INTO tarvo_fin.instrucao_titulo
  (sequencial_instrucao_receber, sequencial_titulo_receber, codigo_instrucao_cobranca,
   sequencial_remessa, data, usuario, situacao_aprovacao)
VALUES (nextval('tarvo_fin.sq_instrucao_titulo'), currval('tarvo_fin.sq_titulo_receber'), 1,
        2, '2025-05-15 15:30:00', 'TARVO', 'A');
INSERT INTO tarvo_fin.instrucao_titulo
  (sequencial_instrucao_receber, sequencial_titulo_receber, codigo_instrucao_cobranca,
   sequencial_remessa, data, usuario, situacao_aprovacao)
VALUES (nextval('tarvo_fin.sq_instrucao_titulo'), currval('tarvo_fin.sq_titulo_receber'), 9,
        2, '2025-05-15 15:30:00', 'TARVO', 'A');

-- Bradesco-style writers ---------------------------------------------------------
-- Accounts at Bradesco and at the banks and funds that take its layout, one per
-- writer of the family (each names its writer), and three remittances: 1001 on a
-- CNAB 400 account that prints its avalista (a registered entity), 1002 on a
-- CNAB 444 account without one, 1003 at Bocom BBM (bank 107). Their titles carry
-- invoices or none, fines, interest, discounts and abatements, a discounted-
-- collection wallet and a client with an accented name. Every key is fixed, in
-- the range 1000-1999.

INSERT INTO tarvo_fin.banco
  (codigo_banco, nome, layout_arquivo_remessa, remessa_cobranca_eletronica,
   retorno_cobranca_eletronica, prefixo_remessa, extensao_remessa, prefixo_retorno,
   extensao_retorno)
VALUES
  (33, 'BANCO SANTANDER', 'CNAB400', 'ex_gera_remessa_cobranca_bocombbm', NULL, 'CB', 'REM', 'CB', 'RET'),
  (107, 'BANCO BOCOM BBM', 'CNAB400', 'ex_gera_remessa_cobranca_bocombbm107',
   'ex_importa_retorno_cobranca_bocombbm107', 'CB', 'REM', 'CB', 'RET'),
  (274, 'BMP MONEY PLUS', 'CNAB400', 'ex_gera_remessa_cobranca_BMP',
   'ex_importa_retorno_cobranca_BMP', 'CB', 'REM', 'CB', 'RET'),
  (329, 'QI SOCIEDADE DE CRÉDITO DIRETO', 'CNAB400', 'ex_gera_remessa_cobranca_qi_quata',
   'ex_importa_retorno_cobranca_qi_quata', 'CB', 'REM', 'CB', 'RET'),
  (712, 'BANCO OURINVEST', 'CNAB400', 'ex_gera_remessa_cobranca_ouribank',
   'ex_importa_retorno_cobranca_ouribank', 'CB', 'REM', 'CB', 'RET')
ON CONFLICT (codigo_banco) DO NOTHING;

-- Bradesco's instruction codes serve the other banks of the family.
INSERT INTO tarvo_fin.instrucao_banco
  (codigo_banco, codigo_instrucao_cobranca, codigo_instrucao, nao_enviar,
   retorna_tit_carteira_cobranca)
SELECT B.CODIGO_BANCO, IB.CODIGO_INSTRUCAO_COBRANCA, IB.CODIGO_INSTRUCAO, IB.NAO_ENVIAR,
       IB.RETORNA_TIT_CARTEIRA_COBRANCA
  FROM tarvo_fin.instrucao_banco IB
 CROSS JOIN (VALUES (33), (107), (274), (329), (712)) B(CODIGO_BANCO)
 WHERE IB.CODIGO_BANCO = 237 AND IB.CODIGO_INSTRUCAO_COBRANCA IN (1, 2, 4, 6, 9)
ON CONFLICT DO NOTHING;

INSERT INTO tarvo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito, nome, cnpj)
VALUES
  (1000, 237, '2856', '8', 'AGÊNCIA SÃO JOSÉ DOS CAMPOS', NULL),
  (1001, 107, '0001', '9', 'BOCOM BBM SÃO PAULO', NULL),
  (1002, 33, '4410', '1', 'SANTANDER PAULISTA', NULL),
  (1003, 329, '0001', '0', 'QI SCD', NULL),
  (1004, 712, '0001', '5', 'OURIBANK MATRIZ', NULL),
  (1005, 274, '0001', '3', 'BMP MATRIZ', NULL);

INSERT INTO tarvo_fin.conta_corrente
  (sequencial_conta_corrente, sequencial_agencia, codigo_empresa, numero_conta, digito, nome, ativa,
   tipo_remessa, layout_remessa, codigo_cedente, digito_cedente, codigo_empresa_banco,
   identificacao_empresa_cobranca, aceite_cobranca, imprime_sacador_avalista, sacador_avalista,
   tipo_pessoa_avalista, cpf_cnpj_avalista, utiliza_cobrebemx, numeracao_remessa_anual,
   nome_beneficiario, tipo_cnpj_remessa, dias_receb_apos_vencimento, remessa_cobranca_eletronica)
VALUES
  (1001, 1000, 1, '001001', '1', 'BRADESCO SACADOR AVALISTA', 'S', 'CM', 1, '1001', '0',
   '00000000000000001001', '00090285600010011', 'S', 1, 'FUNDO ÔMEGA DE RECEBÍVEIS', 'J', '33.444.555/0001-81', 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30, 'ex_gera_remessa_cobranca_bradesco_sacador_registro7'),
  (1002, 1000, 1, '001002', '2', 'BRADESCO GENÉRICA CNAB 444', 'S', 'CM', 2, '1002', '0',
   '00000000000000001002', '00090285600010022', 'S', 0, NULL, NULL, NULL, 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30, 'ex_gera_remessa_cobranca_bradesco_generica'),
  (1003, 1000, 1, '001003', '3', 'ATHENA BANCO', 'S', 'CM', 1, '1003', '0',
   '00000000000000001003', '00090285600010033', 'S', 1, 'FUNDO ÔMEGA DE RECEBÍVEIS', 'J', '33.444.555/0001-81', 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30, 'ex_gera_remessa_cobranca_athena'),
  (1004, 1000, 1, '001004', '4', 'SIFRA VIA BRADESCO', 'S', 'CM', 1, '1004', '0',
   '00000000000000001004', '00090285600010044', 'S', 0, NULL, NULL, NULL, 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30, 'ex_gera_remessa_cobranca_sifra_bradesco'),
  (1005, 1000, 1, '001005', '5', 'SUL INVEST VIA BRADESCO', 'S', 'CM', 1, '1005', '0',
   '00000000000000001005', '00090285600010055', 'S', 1, 'FUNDO ÔMEGA DE RECEBÍVEIS', 'J', '33.444.555/0001-81', 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30, 'ex_gera_remessa_cobranca_sulinvest'),
  (1006, 1000, 1, '001006', '6', 'BOCOM BBM VIA BRADESCO', 'S', 'CM', 1, '1006', '0',
   '00000000000000001006', '00090285600010066', 'S', 1, 'FUNDO ÔMEGA DE RECEBÍVEIS', 'J', '33.444.555/0001-81', 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30, 'ex_gera_remessa_cobranca_bocombradesco'),
  (1007, 1000, 1, '001007', '7', 'BRADESCO SACADOR', 'S', 'CM', 1, '1007', '0',
   '00000000000000001007', '00090285600010077', 'S', 1, 'FUNDO ÔMEGA DE RECEBÍVEIS', 'J', '33.444.555/0001-81', 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30, 'ex_gera_remessa_cobranca_bradesco_sacador'),
  (1008, 1000, 1, '001008', '8', 'FACTORING VALE CRED', 'S', 'CM', 1, '1008', '0',
   '00000000000000001008', '00090285600010088', 'S', 0, NULL, NULL, NULL, 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30, 'ex_gera_remessa_cobranca_vale_cred'),
  (1009, 1000, 1, '001009', '9', 'SIFRA OPINIÃO', 'S', 'CM', 1, '1009', '0',
   '00000000000000001009', '00090285600010099', 'S', 0, NULL, NULL, NULL, 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30, 'ex_gera_remessa_cobranca_sifra_opiniao'),
  (1010, 1000, 1, '001010', '0', 'BRADESCO FACTORING', 'S', 'CM', 1, '1010', '0',
   '00000000000000001010', '00090285600010100', 'S', 0, NULL, NULL, NULL, 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30, 'ex_gera_remessa_cobranca_bradesco_factoring'),
  (1011, 1000, 1, '001011', '1', 'UY3 VIA BRADESCO', 'S', 'CM', 1, '1011', '0',
   '00000000000000001011', '00090285600010111', 'S', 1, 'FUNDO ÔMEGA DE RECEBÍVEIS', 'J', '33.444.555/0001-81', 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30, 'ex_gera_remessa_cobranca_uy3'),
  (1012, 1000, 1, '001012', '2', 'FINAXIS VIA BRADESCO', 'S', 'CM', 1, '1012', '0',
   '00000000000000001012', '00090285600010122', 'S', 1, 'FUNDO ÔMEGA DE RECEBÍVEIS', 'J', '33.444.555/0001-81', 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30, 'ex_gera_remessa_cobranca_finaxis'),
  (1013, 1000, 1, '001013', '3', 'QI SCD VERSÃO 2', 'S', 'CM', 1, '1013', '0',
   '00000000000000001013', '00090285600010133', 'S', 1, 'FUNDO ÔMEGA DE RECEBÍVEIS', 'J', '33.444.555/0001-81', 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30, 'ex_gera_remessa_cobranca_qi_quata_v2'),
  (1014, 1001, 1, '001014', '4', 'BOCOM BBM', 'S', 'CM', 1, '1014', '0',
   '00000000000000001014', '00090000100010144', 'S', 1, 'FUNDO ÔMEGA DE RECEBÍVEIS', 'J', '33.444.555/0001-81', 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30, 'ex_gera_remessa_cobranca_bocombbm107'),
  (1015, 1002, 1, '001015', '5', 'BOCOM BBM VIA SANTANDER', 'S', 'CM', 1, '1015', '0',
   '00000000000000001015', '00090441000010155', 'S', 1, 'FUNDO ÔMEGA DE RECEBÍVEIS', 'J', '33.444.555/0001-81', 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30, 'ex_gera_remessa_cobranca_bocombbm'),
  (1016, 1003, 1, '001016', '6', 'QI SCD', 'S', 'CM', 1, '1016', '0',
   '00000000000000001016', '00090000100010166', 'S', 1, 'FUNDO ÔMEGA DE RECEBÍVEIS', 'J', '33.444.555/0001-81', 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30, 'ex_gera_remessa_cobranca_qi_quata'),
  (1017, 1004, 1, '001017', '7', 'OURIBANK', 'S', 'CM', 1, '1017', '0',
   '00000000000000001017', '00090000100010177', 'S', 1, 'FUNDO ÔMEGA DE RECEBÍVEIS', 'J', '33.444.555/0001-81', 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30, 'ex_gera_remessa_cobranca_ouribank'),
  (1018, 1005, 1, '001018', '8', 'BMP MONEY PLUS', 'S', 'CM', 1, '1018', '0',
   '00000000000000001018', '00090000100010188', 'S', 1, 'FUNDO ÔMEGA DE RECEBÍVEIS', 'J', '33.444.555/0001-81', 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30, 'ex_gera_remessa_cobranca_BMP');

-- The avalista of the accounts that print one, registered with its address.
INSERT INTO tarvo_ven.entidade
  (codigo_entidade, razao_social, tipo_entidade, cpf_cnpj, rg_inscricao, endereco, numero, bairro, cep)
VALUES
  (1001, 'FUNDO ÔMEGA DE RECEBÍVEIS', 'J', '33444555000181', '987.654.321.000',
   'AVENIDA RIO BRANCO', '1', 'CENTRO', '20040-002');

-- A wallet of discounted collection.
INSERT INTO tarvo_fin.carteira
  (codigo_carteira, descricao, carteira_impressao, carteira_remessa, especie_boleto, tipo_cobranca,
   imprime_boleto, instrucao_1, instrucao_2, dias_protesto, dias_devolucao)
VALUES (1002, 'CARTEIRA 02 - COBRANÇA DESCONTADA', '02', '2', 'DM', 2, 1, '00', '00', NULL, 30);

INSERT INTO tarvo_fin.especie_cobranca
  (id_especie_cobranca, descricao, codigo_carteira, impressao_vencimento_fat, cobranca_registrada,
   homologacao)
VALUES (1002, 'BOLETO DE COBRANÇA DESCONTADA', 1002, 'N', 1, 1);

INSERT INTO tarvo_fin.cliente
  (codigo_cliente, razao_social, tipo_pessoa, cgc, endereco, numero, bairro, cidade, uf, cep, fone)
VALUES
  (1001, 'JOSÉ DA CONCEIÇÃO ÁVILA MÓVEIS', 'J', '55.666.777/0001-81', 'RUA CONCEIÇÃO', '1870',
   'VILA ADYANA', 'SÃO JOSÉ DOS CAMPOS', 'SP', '12245-000', '(12)3955-1234');

INSERT INTO tarvo_mat.nota_saida
  (sequencial_nota_saida, codigo_empresa, nota_saida, serie, data_emissao, valor_total,
   chave_acesso_nfe, situacao)
VALUES
  (1001, 1, 2001, '1', '2025-06-02', 2000.00, '35250612345678000195550010000020011111111116', 'A'),
  (1002, 1, 2002, '1', '2025-06-03', 3500.00, '35250612345678000195550010000020021222222227', 'A'),
  (1003, 1, 2003, '1', '2025-06-04', 800.00, '35250612345678000195550010000020031333333338', 'A');

INSERT INTO tarvo_fin.remessa
  (sequencial_remessa, numero_remessa, codigo_banco, codigo_empresa, data, sequencial_conta_corrente)
VALUES
  (1001, 41, 237, 1, '2025-06-05 09:00:00', 1001),
  (1002, 42, 237, 1, '2025-06-05 09:30:00', 1002),
  (1003, 7, 107, 1, '2025-06-05 10:00:00', 1014);

-- Titles: key, client, number, wallet, account, bank number, value, fine, interest,
-- discount and its date, abatement.
INSERT INTO tarvo_fin.titulo_receber
  (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente, numero_titulo,
   sequencial_especie_titulo, id_especie_cobranca, codigo_banco, sequencial_conta_corrente,
   numero_titulo_banco, data_emissao, data_vencimento, data_vencimento_original, valor, multa,
   mora_diaria, desconto, data_desconto, abatimento, situacao_aprovacao)
VALUES
  -- remittance 1001: invoice, fine, interest and discount; no invoice, abatement; discounted collection
  (1001, 1, 1, 1001, '2001-1', 1, 1, 237, 1001, '00000002001', '2025-06-02', '2025-07-02',
   '2025-07-02', 2000.00, 2, 0.033, 5, '2025-06-28', NULL, 'A'),
  (1002, 1, 1, 102, '6100', 2, 1, 237, 1001, '00000006100', '2025-06-01', '2025-07-01',
   '2025-07-01', 640.00, 0, 0, NULL, NULL, 40.00, 'A'),
  (1003, 1, 1, 1001, '2002-1', 1, 1002, 237, 1001, '00000002002', '2025-06-03', '2025-07-03',
   '2025-07-03', 3500.00, 2, 0.033, 3, '2025-06-30', 100.00, 'A'),
  -- remittance 1002 (CNAB 444): with and without invoice
  (1004, 1, 1, 1001, '2003-1', 1, 1, 237, 1002, '00000002003', '2025-06-04', '2025-07-04',
   '2025-07-04', 800.00, 2, 0.033, NULL, NULL, NULL, 'A'),
  (1005, 1, 1, 103, '6101', 2, 2, 237, 1002, NULL, '2025-06-04', '2025-07-10',
   '2025-07-10', 150.00, 0, 0, NULL, NULL, NULL, 'A'),
  -- remittance 1003 (Bocom BBM 107)
  (1006, 1, 1, 1001, '6102', 1, 11071, 107, 1014, '00000006102', '2025-06-04', '2025-07-15',
   '2025-07-15', 1250.00, 2, 0.033, NULL, NULL, NULL, 'A');

INSERT INTO tarvo_fin.relacionamento_titulo_receber
  (sequencial_relacionamento, sequencial_titulo_receber, sequencial_nota_saida)
VALUES (1001, 1001, 1001), (1002, 1003, 1002), (1003, 1004, 1003);

INSERT INTO tarvo_fin.instrucao_titulo
  (sequencial_instrucao_receber, sequencial_titulo_receber, codigo_instrucao_cobranca,
   sequencial_remessa, data, usuario, complemento, situacao_aprovacao)
VALUES
  (1001, 1001, 1, 1001, '2025-06-04 10:00:00', 'TARVO', NULL, 'A'),
  (1002, 1002, 1, 1001, '2025-06-04 10:00:00', 'TARVO', NULL, 'A'),
  (1003, 1002, 4, 1001, '2025-06-04 10:05:00', 'TARVO', '40,00', 'A'),
  (1004, 1003, 1, 1001, '2025-06-04 10:10:00', 'TARVO', NULL, 'A'),
  (1005, 1004, 1, 1002, '2025-06-04 11:00:00', 'TARVO', NULL, 'A'),
  (1006, 1005, 1, 1002, '2025-06-04 11:00:00', 'TARVO', NULL, 'A'),
  (1007, 1006, 1, 1003, '2025-06-04 12:00:00', 'TARVO', NULL, 'A');

-- Return importers of Banco do Brasil, Caixa, Sicredi, Sicoob and the -------------
-- correspondents on the Bradesco layout --------------------------------------------
-- Banks that may already be there are left as they are. One account per bank
-- whose returns are imported, each naming its importer and asking for the
-- return file's prefix and extension. Every key is fixed, in the range
-- 4000-4999.
INSERT INTO tarvo_fin.banco
  (codigo_banco, nome, layout_arquivo_remessa, retorno_cobranca_eletronica, prefixo_retorno,
   extensao_retorno)
VALUES
  (1, 'BANCO DO BRASIL', 'CNAB400', 'ex_importa_retorno_cobranca_brasil', 'CBR', 'RET'),
  (94, 'BANCO FINAXIS', 'CNAB400', 'ex_importa_retorno_cobranca_finaxis', 'CB', 'RET'),
  (104, 'CAIXA ECONÔMICA FEDERAL', 'CNAB400', 'ex_importa_retorno_cobranca_caixav2', 'CX', 'RET'),
  (348, 'SIFRA OPINIÃO', 'CNAB400', 'ex_importa_retorno_cobranca_sifra_opiniao', 'CB', 'RET'),
  (457, 'UY3 SOCIEDADE DE CRÉDITO DIRETO', 'CNAB400', 'ex_importa_retorno_cobranca_uy3', 'CB', 'RET'),
  (748, 'BANCO COOPERATIVO SICREDI', 'CNAB400', 'ex_importa_retorno_cobranca_sicredi', 'CB', 'CRT'),
  (756, 'BANCO COOPERATIVO SICOOB', 'CNAB240', 'ex_importa_retorno_cobranca_sicoob', 'CBR', 'RET')
ON CONFLICT (codigo_banco) DO NOTHING;

INSERT INTO tarvo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito, nome, cnpj)
VALUES
  (4001, 1, '1234', '3', 'BANCO DO BRASIL CENTRO', NULL),
  (4002, 104, '0104', '0', 'CAIXA SÉ', NULL),
  (4003, 748, '0718', NULL, 'SICREDI UNIÃO', NULL),
  (4004, 756, '3069', NULL, 'SICOOB CREDICOM', NULL),
  (4005, 237, '3381', '2', 'BRADESCO CORRESPONDENTES', NULL);

-- The return prefix and extension of each account are the ones its bank's
-- files carry; Caixa's beneficiary code is its account number.
INSERT INTO tarvo_fin.conta_corrente
  (sequencial_conta_corrente, sequencial_agencia, codigo_empresa, numero_conta, digito, nome, ativa,
   codigo_empresa_banco, retorno_cobranca_eletronica, prefixo_retorno, extensao_retorno,
   valida_prefixo_ext_retorno, cobranca_caucionada)
VALUES
  (4001, 4001, 1, '00045678', '9', 'BANCO DO BRASIL COBRANÇA', 'S', NULL,
   'ex_importa_retorno_cobranca_brasil', 'CBR', 'RET', 1, 0),
  (4002, 4002, 1, '0123456', '7', 'CAIXA COBRANÇA', 'S', '0123456',
   'ex_importa_retorno_cobranca_caixav2', 'CX', 'RET', 1, 0),
  (4003, 4003, 1, '12345', '1', 'SICREDI COBRANÇA', 'S', NULL,
   'ex_importa_retorno_cobranca_sicredi', 'CB', 'CRT', 1, 0),
  (4004, 4004, 1, '000000123456', '0', 'SICOOB COBRANÇA', 'S', NULL,
   'ex_importa_retorno_cobranca_sicoob', 'CBR', 'RET', 1, 0),
  (4005, 4005, 1, '0045454', '4', 'ATHENA CORRESPONDENTE', 'S', NULL,
   'ex_importa_retorno_cobranca_athena', 'CB', 'RET', 1, 0),
  (4006, 4005, 1, '0046464', '6', 'VALECRED FACTORING', 'S', NULL,
   'ex_importa_retorno_cobranca_vale_cred', 'CB', 'RET', 1, 0);
-- End of the return importers of Banco do Brasil, Caixa, Sicredi and Sicoob ----------

-- Itaú, Santander and the other CNAB 400 banks -----------------------------------
-- One account per writer (each names its writer) at Itaú (341), Santander (033),
-- Citibank (745), BIC (320), HSBC (399), Unibanco (409), Real (356) and Voiter
-- (653), and remittances: 3001 on an Itaú CNAB 400 account that prints a
-- registered guarantor, with titles that have a PIX location and fines or none;
-- 3002 on an Itaú CNAB 444 account with invoices; 3003 on an Itaú account of the
-- old layout (item 0, its own statement); 3004 at Santander; 3005 at Banco Real
-- (its own statement); 3006 at Citibank; 3007 at BIC. Every key is fixed, in the
-- range 3000-3999.

INSERT INTO tarvo_fin.banco
  (codigo_banco, nome, layout_arquivo_remessa, remessa_cobranca_eletronica,
   retorno_cobranca_eletronica, prefixo_remessa, extensao_remessa, prefixo_retorno,
   extensao_retorno)
VALUES
  (341, 'BANCO ITAÚ', 'CNAB400', 'ex_gera_remessa_cobranca_itau_jan00', NULL, 'CB', 'REM', 'CB', 'RET'),
  (33, 'BANCO SANTANDER', 'CNAB400', 'ex_gera_remessa_cobranca_santander', NULL, 'CB', 'REM', 'CB', 'RET'),
  (745, 'BANCO CITIBANK', 'CNAB400', 'ex_gera_remessa_cobranca_citibank', NULL, 'CB', 'REM', 'CB', 'RET'),
  (320, 'BANCO BIC', 'CNAB400', 'ex_gera_remessa_cobranca_bic', NULL, 'CB', 'REM', 'CB', 'RET'),
  (399, 'BANCO HSBC', 'CNAB400', 'ex_gera_remessa_cobranca_hsbc', NULL, 'CB', 'REM', 'CB', 'RET'),
  (409, 'UNIBANCO', 'CNAB400', 'ex_gera_remessa_cobranca_unibanco', NULL, 'CB', 'REM', 'CB', 'RET'),
  (356, 'BANCO REAL', 'CNAB400', 'ex_gera_remessa_cobranca_real', NULL, 'CB', 'REM', 'CB', 'RET'),
  (653, 'BANCO VOITER', 'CNAB400', 'ex_gera_remessa_cobranca_voiter', NULL, 'CB', 'REM', 'CB', 'RET')
ON CONFLICT (codigo_banco) DO NOTHING;

-- Bradesco's instruction codes serve these banks too.
INSERT INTO tarvo_fin.instrucao_banco
  (codigo_banco, codigo_instrucao_cobranca, codigo_instrucao, nao_enviar,
   retorna_tit_carteira_cobranca)
SELECT B.CODIGO_BANCO, IB.CODIGO_INSTRUCAO_COBRANCA, IB.CODIGO_INSTRUCAO, IB.NAO_ENVIAR,
       IB.RETORNA_TIT_CARTEIRA_COBRANCA
  FROM tarvo_fin.instrucao_banco IB
 CROSS JOIN (VALUES (341), (33), (745), (320), (399), (409), (356), (653)) B(CODIGO_BANCO)
 WHERE IB.CODIGO_BANCO = 237 AND IB.CODIGO_INSTRUCAO_COBRANCA IN (1, 2, 4, 6, 9)
ON CONFLICT DO NOTHING;

INSERT INTO tarvo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito, nome, cnpj)
VALUES
  (3001, 341, '0504', '7', 'ITAÚ SÃO JOSÉ DOS CAMPOS', NULL),
  (3002, 33, '4410', '1', 'SANTANDER CENTRO', NULL),
  (3003, 745, '0001', '0', 'CITIBANK PAULISTA', NULL),
  (3004, 320, '0012', '4', 'BIC SÃO PAULO', NULL),
  (3005, 399, '0012', '3', 'HSBC CENTRO', NULL),
  (3006, 409, '0012', '9', 'UNIBANCO CENTRO', NULL),
  (3007, 356, '0321', '2', 'REAL CENTRO', NULL),
  (3008, 653, '0001', '1', 'VOITER MATRIZ', NULL);

INSERT INTO tarvo_fin.conta_corrente
  (sequencial_conta_corrente, sequencial_agencia, codigo_empresa, numero_conta, digito, nome, ativa,
   tipo_remessa, layout_remessa, codigo_cedente, digito_cedente, codigo_empresa_banco,
   identificacao_empresa_cobranca, aceite_cobranca, imprime_sacador_avalista, sacador_avalista,
   tipo_pessoa_avalista, cpf_cnpj_avalista, nome_empresa_mae, utiliza_cobrebemx,
   numeracao_remessa_anual, nome_beneficiario, tipo_cnpj_remessa, dias_receb_apos_vencimento,
   remessa_cobranca_eletronica)
VALUES
  (3001, 3001, 1, '12345', '6', 'ITAÚ CNAB 400', 'S', 'CM', 1, '3001', '0', NULL,
   '050400123456', 'S', 0, NULL, NULL, NULL, NULL, 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30, 'ex_gera_remessa_cobranca_itau_jan00'),
  (3002, 3001, 1, '12346', '4', 'ITAÚ CNAB 444 QUINOR', 'S', 'CM', 2, '3002', '0', NULL,
   '050400123464', 'S', 0, NULL, NULL, NULL, 'QUINOR HOLDING PARTICIPAÇÕES S.A.', 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30, 'ex_gera_remessa_cobranca_itau_jan00Quinor'),
  (3003, 3001, 1, '12347', '2', 'ITAÚ PIX', 'S', 'CM', 1, '3003', '0', NULL,
   '050400123472', 'S', 0, NULL, NULL, NULL, NULL, 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30, 'ex_gera_remessa_cobranca_itau_jan00_qrcodepix'),
  (3004, 3001, 1, '12348', '0', 'ITAÚ NOVO CNAB 400', 'S', 'CM', 1, '3004', '0', NULL,
   '050400123480', 'S', 1, 'FUNDO ÔMEGA DE RECEBÍVEIS', 'J', '33.444.555/0001-81', NULL, 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30, 'ex_gera_remessa_cobranca_itau_novoCNAB400'),
  (3005, 3001, 1, '12349', '8', 'UBS PACTUAL CAUÇÃO', 'S', 'CM', 1, '3005', '0', NULL,
   '050400123498', 'S', 0, NULL, NULL, NULL, NULL, 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30, 'ex_gera_remessa_cobranca_ubspactual'),
  (3006, 3001, 1, '12350', '6', 'ITAÚ LAYOUT ANTIGO', 'S', 'CM', 0, '3006', '0', NULL,
   '050400123506', 'S', 0, NULL, NULL, NULL, NULL, 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30, 'ex_gera_remessa_cobranca_itau'),
  (3007, 3008, 1, '77001', '3', 'VOITER', 'S', 'CM', 1, '3007', '0', NULL,
   '65300000000077001', 'S', 1, 'FUNDO ÔMEGA DE RECEBÍVEIS', 'J', '33.444.555/0001-81', NULL, 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30, 'ex_gera_remessa_cobranca_voiter'),
  (3008, 3002, 1, '130012345', '7', 'SANTANDER', 'S', 'CM', 1, '3008', '0', NULL,
   '44100130012313001234', 'S', 0, NULL, NULL, NULL, NULL, 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30, 'ex_gera_remessa_cobranca_santander'),
  (3009, 3002, 1, '130012346', '5', 'SANTANDER V2.0', 'S', 'CM', 1, '3009', '0', NULL,
   '44100130012313001234', 'S', 0, NULL, NULL, NULL, NULL, 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30, 'ex_gera_remessa_cobranca_santanderV2_0'),
  (3010, 3002, 1, '1300123', '3', 'BANESPA', 'S', 'CM', 1, '3010', '0', NULL,
   '44100130012301300123', 'S', 0, NULL, NULL, NULL, NULL, 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30, 'ex_gera_remessa_cobranca_banespa'),
  (3011, 3003, 1, '0045678', '1', 'CITIBANK', 'S', 'CM', 1, '3011', '0', NULL,
   '123456', 'S', 0, NULL, NULL, NULL, NULL, 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30, 'ex_gera_remessa_cobranca_citibank'),
  (3012, 3004, 1, '0098765', '2', 'BIC', 'S', 'CM', 1, '3012', '0', NULL,
   '3200098765', 'S', 0, NULL, NULL, NULL, NULL, 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30, 'ex_gera_remessa_cobranca_bic'),
  (3013, 3005, 1, '34', '5', 'HSBC', 'S', 'CM', 1, '3013', '0', NULL,
   '0012003405', 'S', 1, 'FUNDO ÔMEGA DE RECEBÍVEIS', 'J', '33.444.555/0001-81', NULL, 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30, 'ex_gera_remessa_cobranca_hsbc'),
  (3014, 3006, 1, '3456', '7', 'UNIBANCO', 'S', 'CM', 1, '3014', '0', NULL,
   '00120034567', 'S', 0, NULL, NULL, NULL, NULL, 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30, 'ex_gera_remessa_cobranca_unibanco'),
  (3015, 3007, 1, '7654321', '8', 'BANCO REAL', 'S', 'CM', 1, '3015', '0', NULL,
   '03217654321', 'S', 0, NULL, NULL, NULL, NULL, 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30, 'ex_gera_remessa_cobranca_real');

INSERT INTO tarvo_fin.remessa
  (sequencial_remessa, numero_remessa, codigo_banco, codigo_empresa, data, sequencial_conta_corrente)
VALUES
  (3001, 51, 341, 1, '2025-07-01 09:00:00', 3004),
  (3002, 52, 341, 1, '2025-07-01 09:30:00', 3002),
  (3003, 53, 341, 1, '2025-07-01 10:00:00', 3006),
  (3004, 54, 33, 1, '2025-07-01 10:30:00', 3008),
  (3005, 55, 356, 1, '2025-07-01 11:00:00', 3015),
  (3006, 56, 745, 1, '2025-07-01 11:30:00', 3011),
  (3007, 57, 320, 1, '2025-07-01 12:00:00', 3012);

INSERT INTO tarvo_mat.nota_saida
  (sequencial_nota_saida, codigo_empresa, nota_saida, serie, data_emissao, valor_total,
   chave_acesso_nfe, situacao)
VALUES
  (3001, 1, 3001, '1', '2025-06-20', 1800.00, '35250612345678000195550010000030011444444449', 'A'),
  (3002, 1, 3002, '1', '2025-06-21', 920.40, '35250612345678000195550010000030021555555550', 'A');

-- Titles: key, client, number, wallet, account, bank number, value, fine, interest,
-- discount and its date, abatement, PIX key and location.
INSERT INTO tarvo_fin.titulo_receber
  (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente, numero_titulo,
   sequencial_especie_titulo, id_especie_cobranca, codigo_banco, sequencial_conta_corrente,
   numero_titulo_banco, data_emissao, data_vencimento, data_vencimento_original, valor, multa,
   mora_diaria, desconto, data_desconto, abatimento, qr_code_chave_pix, qr_code_id_location,
   situacao_aprovacao)
VALUES
  -- remittance 3001 (Itaú CNAB 400): PIX with fine; no PIX, no fine; PIX location on a write-off
  (3001, 1, 1, 1001, '3001-1', 1, 109, 341, 3004, '30010001', '2025-06-20', '2025-07-20',
   '2025-07-20', 1800.00, 2, 0.033, NULL, NULL, NULL, 'financeiro@tarvo.com.br',
   'pix.itau.com.br/qr/v2/3f1c2a9e7b5d4c6a8e0f1a2b3c4d5e6f', 'A'),
  (3002, 1, 1, 103, '3002-1', 1, 112, 341, 3004, '30020001', '2025-06-21', '2025-07-21',
   '2025-07-21', 920.40, 0, 0, 4, '2025-07-15', NULL, NULL, NULL, 'A'),
  (3003, 1, 1, 104, '3003-1', 1, 109, 341, 3004, '30030001', '2025-06-22', '2025-07-22',
   '2025-07-22', 5400.00, 2.5, 0.033, NULL, NULL, 120.00, '12345678000195',
   'pix.itau.com.br/qr/v2/0a1b2c3d4e5f60718293a4b5c6d7e8f9', 'A'),
  -- remittance 3002 (Itaú CNAB 444): with and without invoice
  (3004, 1, 1, 1001, '3004-1', 1, 109, 341, 3002, '30040001', '2025-06-20', '2025-07-20',
   '2025-07-20', 1800.00, 2, 0.033, NULL, NULL, NULL, NULL, NULL, 'A'),
  (3005, 1, 1, 102, '3005-1', 2, 109, 341, 3002, '30050001', '2025-06-21', '2025-07-25',
   '2025-07-25', 920.40, 0, 0, NULL, NULL, NULL, NULL, NULL, 'A'),
  -- remittance 3003 (Itaú, old layout)
  (3006, 1, 1, 103, '3006-1', 1, 109, 341, 3006, '3006001', '2025-06-23', '2025-07-23',
   '2025-07-23', 640.00, 2, 0.033, 5, '2025-07-20', NULL, NULL, NULL, 'A'),
  (3007, 1, 1, 102, '3007-1', 1, 112, 341, 3006, NULL, '2025-06-23', '2025-07-30',
   '2025-07-30', 1250.00, 0, 0, NULL, NULL, NULL, NULL, NULL, 'A'),
  -- remittance 3004 (Santander): fine in percentage, none
  (3008, 1, 1, 1001, '3008-1', 1, 10331, 33, 3008, '012', '2025-06-24', '2025-07-24',
   '2025-07-24', 2500.00, 2.5, 0.033, NULL, NULL, NULL, NULL, NULL, 'A'),
  (3009, 1, 1, 101, '3009-1', 1, 10332, 33, 3008, '30090001', '2025-06-24', '2025-07-31',
   '2025-07-31', 780.00, 0, 0, 3, '2025-07-25', NULL, NULL, NULL, 'A'),
  -- remittance 3005 (Banco Real): with interest, without
  (3010, 1, 1, 20001, '3010-1', 1, 13561, 356, 3015, '3010001', '2025-06-25', '2025-07-25',
   '2025-07-25', 1500.00, 2, 0.033, NULL, NULL, NULL, NULL, NULL, 'A'),
  (3011, 1, 1, 20002, '3011-1', 1, 13561, 356, 3015, NULL, '2025-06-25', '2025-08-01',
   '2025-08-01', 300.00, 0, 0, NULL, NULL, NULL, NULL, NULL, 'A'),
  -- remittance 3006 (Citibank)
  (3012, 1, 1, 104, '3012-1', 1, 17451, 745, 3011, '301200010001', '2025-06-26', '2025-07-26',
   '2025-07-26', 4100.00, 2, 0.033, NULL, NULL, NULL, NULL, NULL, 'A'),
  -- remittance 3007 (BIC): a fine of 20.00 (its daily share 0.67), none
  (3013, 1, 1, 101, '3013-1', 1, 13201, 320, 3012, '30130001', '2025-06-27', '2025-07-27',
   '2025-07-27', 1000.00, 2, 0.033, NULL, NULL, NULL, NULL, NULL, 'A'),
  (3014, 1, 1, 102, '3014-1', 1, 13202, 320, 3012, '30140001', '2025-06-27', '2025-08-02',
   '2025-08-02', 450.00, 0, 0, NULL, NULL, NULL, NULL, NULL, 'A');

INSERT INTO tarvo_fin.relacionamento_titulo_receber
  (sequencial_relacionamento, sequencial_titulo_receber, sequencial_nota_saida)
VALUES (3001, 3001, 3001), (3002, 3004, 3001), (3003, 3005, 3002);

INSERT INTO tarvo_fin.instrucao_titulo
  (sequencial_instrucao_receber, sequencial_titulo_receber, codigo_instrucao_cobranca,
   sequencial_remessa, data, usuario, complemento, situacao_aprovacao)
VALUES
  (3001, 3001, 1, 3001, '2025-06-30 10:00:00', 'TARVO', NULL, 'A'),
  (3002, 3002, 1, 3001, '2025-06-30 10:00:00', 'TARVO', NULL, 'A'),
  (3003, 3003, 2, 3001, '2025-06-30 10:05:00', 'TARVO', NULL, 'A'),
  (3004, 3004, 1, 3002, '2025-06-30 11:00:00', 'TARVO', NULL, 'A'),
  (3005, 3005, 1, 3002, '2025-06-30 11:00:00', 'TARVO', NULL, 'A'),
  (3006, 3006, 1, 3003, '2025-06-30 12:00:00', 'TARVO', NULL, 'A'),
  (3007, 3007, 1, 3003, '2025-06-30 12:00:00', 'TARVO', NULL, 'A'),
  (3008, 3008, 1, 3004, '2025-06-30 13:00:00', 'TARVO', NULL, 'A'),
  (3009, 3009, 1, 3004, '2025-06-30 13:00:00', 'TARVO', NULL, 'A'),
  (3010, 3010, 1, 3005, '2025-06-30 14:00:00', 'TARVO', NULL, 'A'),
  (3011, 3011, 1, 3005, '2025-06-30 14:00:00', 'TARVO', NULL, 'A'),
  (3012, 3012, 1, 3006, '2025-06-30 15:00:00', 'TARVO', NULL, 'A'),
  (3013, 3013, 1, 3007, '2025-06-30 16:00:00', 'TARVO', NULL, 'A'),
  (3014, 3014, 1, 3007, '2025-06-30 16:00:00', 'TARVO', NULL, 'A');

-- Return importers of Itaú and its layout, HSBC, Unibanco, Pine, UBS Pactual, ----
-- Kobold, Industrial do Brasil, Banestes, Rendimento, Paulista, Safra, ---------
-- Daycoval and Indusval ---------------------------------------------------------
-- Banks that may already be there are left as they are. One account per
-- importer, naming it and asking for the return file's prefix and extension.
-- Every key is fixed, in the range 6000-6499.
INSERT INTO tarvo_fin.banco
  (codigo_banco, nome, layout_arquivo_remessa, retorno_cobranca_eletronica, prefixo_retorno,
   extensao_retorno)
VALUES
  (341, 'ITAÚ UNIBANCO', 'CNAB400', 'ex_importa_retorno_cobranca_itau_novoCNAB400', 'CB', 'RET'),
  (336, 'BANCO C6', 'CNAB400', 'ex_importa_retorno_cobranca_c6bank', 'CB', 'RET'),
  (653, 'BANCO VOITER', 'CNAB400', 'ex_importa_retorno_cobranca_voiter', 'CB', 'RET'),
  (399, 'HSBC BANK BRASIL', 'CNAB400', 'ex_importa_retorno_cobranca_hsbc', 'CB', 'RET'),
  (409, 'UNIBANCO', 'CNAB400', 'ex_importa_retorno_cobranca_unibanco', 'CB', 'RET'),
  (643, 'BANCO PINE', 'CNAB400', 'ex_importa_retorno_cobranca_pine', 'CB', 'RET'),
  (208, 'BANCO UBS PACTUAL', 'CNAB400', 'ex_importa_retorno_cobranca_ubspactual', 'CB', 'RET'),
  (604, 'BANCO INDUSTRIAL DO BRASIL', 'CNAB400', 'ex_importa_retorno_cobranca_industrial_brasil', 'CB', 'RET'),
  (21, 'BANESTES', 'CNAB400', 'ex_importa_retorno_cobranca_banestes', 'CB', 'RET'),
  (633, 'BANCO RENDIMENTO', 'CNAB400', 'ex_importa_retorno_cobranca_rendimento', 'CB', 'RET'),
  (611, 'BANCO PAULISTA', 'CNAB400', 'ex_importa_retorno_cobranca_paulista', 'CB', 'RET'),
  (422, 'BANCO SAFRA', 'CNAB400', 'ex_importa_retorno_cobranca_safra', 'CB', 'RET'),
  (707, 'BANCO DAYCOVAL', 'CNAB400', 'ex_importa_retorno_cobranca_daycoval', 'CB', 'RET')
ON CONFLICT (codigo_banco) DO NOTHING;

INSERT INTO tarvo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito, nome, cnpj)
VALUES
  (6001, 341, '1000', '0', 'ITAÚ UNIBANCO CENTRO', NULL),
  (6002, 336, '1001', '0', 'BANCO C6 CENTRO', NULL),
  (6003, 653, '1002', '0', 'BANCO VOITER CENTRO', NULL),
  (6004, 399, '1003', '0', 'HSBC BANK BRASIL CENTRO', NULL),
  (6005, 409, '1004', '0', 'UNIBANCO CENTRO', NULL),
  (6006, 643, '1005', '0', 'BANCO PINE CENTRO', NULL),
  (6007, 208, '1006', '0', 'BANCO UBS PACTUAL CENTRO', NULL),
  (6008, 604, '1007', '0', 'BANCO INDUSTRIAL DO BRASIL CENTRO', NULL),
  (6009, 21, '1008', '0', 'BANESTES CENTRO', NULL),
  (6010, 633, '1009', '0', 'BANCO RENDIMENTO CENTRO', NULL),
  (6011, 611, '1010', '0', 'BANCO PAULISTA CENTRO', NULL),
  (6012, 422, '1011', '0', 'BANCO SAFRA CENTRO', NULL),
  (6013, 707, '1012', '0', 'BANCO DAYCOVAL CENTRO', NULL);

INSERT INTO tarvo_fin.conta_corrente
  (sequencial_conta_corrente, sequencial_agencia, codigo_empresa, numero_conta, digito, nome, ativa,
   codigo_empresa_banco, retorno_cobranca_eletronica, prefixo_retorno, extensao_retorno,
   valida_prefixo_ext_retorno, cobranca_caucionada)
VALUES
  (6001, 6001, 1, '61001', '0', 'ITAÚ COBRANÇA', 'S', NULL,
   'ex_importa_retorno_cobranca_itau_jan00', 'CB', 'RET', 1, 0),
  (6002, 6001, 1, '61002', '1', 'ITAÚ COBRANÇA NOVA', 'S', NULL,
   'ex_importa_retorno_cobranca_itau_novoCNAB400', 'CB', 'RET', 1, 0),
  (6003, 6002, 1, '61003', '2', 'C6 BANK COBRANÇA', 'S', NULL,
   'ex_importa_retorno_cobranca_c6bank', 'CB', 'RET', 1, 0),
  (6004, 6003, 1, '61004', '3', 'VOITER COBRANÇA', 'S', NULL,
   'ex_importa_retorno_cobranca_voiter', 'CB', 'RET', 1, 0),
  (6005, 6004, 1, '61005', '4', 'HSBC COBRANÇA', 'S', NULL,
   'ex_importa_retorno_cobranca_hsbc', 'CB', 'RET', 1, 0),
  (6006, 6005, 1, '61006', '5', 'UNIBANCO COBRANÇA', 'S', NULL,
   'ex_importa_retorno_cobranca_unibanco', 'CB', 'RET', 1, 0),
  (6007, 6006, 1, '61007', '6', 'PINE COBRANÇA', 'S', NULL,
   'ex_importa_retorno_cobranca_pine', 'CB', 'RET', 1, 0),
  (6008, 6007, 1, '61008', '7', 'UBS PACTUAL COBRANÇA', 'S', NULL,
   'ex_importa_retorno_cobranca_ubspactual', 'CB', 'RET', 1, 0),
  (6009, 6001, 1, '61009', '8', 'KOBOLD FACTORING', 'S', NULL,
   'ex_importa_retorno_cobranca_kobold', 'CB', 'RET', 1, 0),
  (6010, 6008, 1, '61010', '9', 'INDUSTRIAL COBRANÇA', 'S', NULL,
   'ex_importa_retorno_cobranca_industrial_brasil', 'CB', 'RET', 1, 0),
  (6011, 6009, 1, '61011', '0', 'BANESTES COBRANÇA', 'S', NULL,
   'ex_importa_retorno_cobranca_banestes', 'CB', 'RET', 1, 0),
  (6012, 6010, 1, '61012', '1', 'RENDIMENTO COBRANÇA', 'S', NULL,
   'ex_importa_retorno_cobranca_rendimento', 'CB', 'RET', 1, 0),
  (6013, 6011, 1, '61013', '2', 'PAULISTA COBRANÇA', 'S', NULL,
   'ex_importa_retorno_cobranca_paulista', 'CB', 'RET', 1, 0),
  (6014, 6012, 1, '61014', '3', 'SAFRA COBRANÇA', 'S', NULL,
   'ex_importa_retorno_cobranca_safra', 'CB', 'RET', 1, 0),
  (6015, 6012, 1, '61015', '4', 'SAFRA COBRANÇA V1', 'S', NULL,
   'ex_importa_retorno_cobranca_safrav1', 'CB', 'RET', 1, 0),
  (6016, 6013, 1, '61016', '5', 'DAYCOVAL COBRANÇA', 'S', NULL,
   'ex_importa_retorno_cobranca_daycoval', 'CB', 'RET', 1, 0),
  (6017, 6013, 1, '61017', '6', 'DAYCOVAL COBRANÇA 2018', 'S', NULL,
   'ex_importa_retorno_cobranca_daycoval_102018', 'CB', 'RET', 1, 0),
  (6018, 6003, 1, '61018', '7', 'INDUSVAL COBRANÇA', 'S', NULL,
   'ex_importa_retorno_cobranca_indusval', 'CB', 'RET', 1, 0);
-- End of the return importers of Itaú and its layout, HSBC, Unibanco, Pine, UBS ---
-- Pactual, Kobold, Industrial do Brasil, Banestes, Rendimento, Paulista, Safra, ---
-- Daycoval and Indusval ----------------------------------------------------------

-- Remittance screens ---------------------------------------------------------------
-- An account of its own for the remittance list and the add dialog: two older
-- remittances (5001 sent with its file, 5002 open with one instruction) and
-- pending instructions of two titles waiting for a remittance. Every key is
-- fixed, in the range 5000-5999.
INSERT INTO tarvo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito, nome, cnpj)
VALUES (5001, 237, '5001', '0', 'AGÊNCIA CENTRO TELAS', NULL);

INSERT INTO tarvo_fin.conta_corrente
  (sequencial_conta_corrente, sequencial_agencia, codigo_empresa, numero_conta, digito, nome, ativa,
   tipo_remessa, layout_remessa, numeracao_remessa_anual)
VALUES (5001, 5001, 1, '0077501', '5', 'BRADESCO COBRANÇA TELAS', 'S', 'CM', 1, 0);

INSERT INTO tarvo_fin.remessa
  (sequencial_remessa, numero_remessa, codigo_banco, codigo_empresa, data, sequencial_conta_corrente,
   nome_arquivo, data_envio, usuario, situacao)
VALUES
  (5001, 8, 237, 1, '2025-08-01 09:00:00', 5001, '/var/tmp/tarvo/remessa/CB010801.REM',
   '2025-08-01 09:05:00', 'TARVO', 'G'),
  (5002, 9, 237, 1, '2025-08-02 09:00:00', 5001, NULL, NULL, NULL, NULL);

INSERT INTO tarvo_fin.titulo_receber
  (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente, numero_titulo,
   sequencial_especie_titulo, id_especie_cobranca, codigo_banco, sequencial_conta_corrente,
   numero_titulo_banco, data_emissao, data_vencimento, data_vencimento_original, valor,
   situacao_aprovacao)
VALUES
  (5001, 1, 1, 1001, '5001-1', 1, 1, 237, 5001, '00000005001', '2025-08-01', '2025-09-01',
   '2025-09-01', 300.00, 'A'),
  (5002, 1, 1, 102, '5002-1', 1, 1, 237, 5001, '00000005002', '2025-08-02', '2025-09-02',
   '2025-09-02', 450.00, 'A'),
  (5003, 1, 1, 103, '5003-1', 1, 1, 237, 5001, '00000005003', '2025-08-03', '2025-09-03',
   '2025-09-03', 125.50, 'A');

INSERT INTO tarvo_fin.instrucao_titulo
  (sequencial_instrucao_receber, sequencial_titulo_receber, codigo_instrucao_cobranca,
   sequencial_remessa, data, usuario, situacao_aprovacao)
VALUES
  (5001, 5001, 1, 5002, '2025-08-02 08:00:00', 'TARVO', 'A'),
  (5002, 5002, 1, NULL, '2025-08-03 08:00:00', 'TARVO', 'A'),
  (5003, 5003, 1, NULL, '2025-08-04 08:00:00', 'TARVO', 'A');

-- Return importers of Fibra, ABC Brasil, Sofisa, Credit Partners, Santander, ------
-- Citibank, Prosper, BIC, Votorantim, Rural, Nordeste, Cruzeiro do Sul, TrendBank -
-- Banks that may already be there are left as they are. One account per bank
-- whose returns are imported, naming its importer. Every key is fixed, in the
-- range 6500-6999.
INSERT INTO tarvo_fin.banco
  (codigo_banco, nome, layout_arquivo_remessa, retorno_cobranca_eletronica, prefixo_retorno,
   extensao_retorno)
VALUES
  (224, 'BANCO FIBRA', 'CNAB400', 'ex_importa_retorno_cobranca_fibrav3', 'CB', 'RET'),
  (246, 'BANCO ABC BRASIL', 'CNAB400', 'ex_importa_retorno_cobranca_abc_brasil', 'CB', 'RET'),
  (637, 'BANCO SOFISA', 'CNAB400', 'ex_importa_retorno_cobranca_sofisa_v2', 'CB', 'RET'),
  (33, 'BANCO SANTANDER', 'CNAB400', 'ex_importa_retorno_cobranca_santander', 'CB', 'RET'),
  (633, 'BANCO RENDIMENTO', 'CNAB400', 'ex_importa_retorno_cobranca_correspondente_autbank',
   'CB', 'RET'),
  (745, 'BANCO CITIBANK', 'CNAB400', 'ex_importa_retorno_cobranca_citibank', 'CB', 'RET'),
  (638, 'BANCO PROSPER', 'CNAB400', 'ex_importa_retorno_cobranca_prosper', 'CB', 'RET'),
  (320, 'BANCO BIC', 'CNAB400', 'ex_importa_retorno_cobranca_bic', 'CB', 'RET'),
  (655, 'BANCO VOTORANTIM', 'CNAB400', 'ex_importa_retorno_cobranca_votorantim', 'CB', 'RET'),
  (453, 'BANCO RURAL', 'CNAB400', 'ex_importa_retorno_cobranca_rural', 'CB', 'RET'),
  (4, 'BANCO DO NORDESTE', 'CNAB400', 'ex_importa_retorno_cobranca_banconordeste', 'CB', 'RET'),
  (229, 'BANCO CRUZEIRO DO SUL', 'CNAB400', 'ex_importa_retorno_cobranca_cruzeirodosul', 'CB',
   'RET')
ON CONFLICT (codigo_banco) DO NOTHING;

INSERT INTO tarvo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito, nome, cnpj)
VALUES
  (6501, 224, '0001', '9', 'FIBRA SÃO PAULO', NULL),
  (6502, 246, '0001', '8', 'ABC BRASIL SÃO PAULO', NULL),
  (6503, 637, '0001', '7', 'SOFISA SÃO PAULO', NULL),
  (6504, 33, '3300', '1', 'SANTANDER PAULISTA', NULL),
  (6505, 633, '0001', '6', 'RENDIMENTO CORRESPONDENTE', NULL),
  (6506, 745, '0001', '5', 'CITIBANK PAULISTA', NULL),
  (6507, 638, '0001', '4', 'PROSPER RIO', NULL),
  (6508, 320, '0001', '3', 'BIC SÃO PAULO', NULL),
  (6509, 655, '0001', '2', 'VOTORANTIM SÃO PAULO', NULL),
  (6510, 453, '0001', '1', 'RURAL BELO HORIZONTE', NULL),
  (6511, 4, '0016', '0', 'NORDESTE FORTALEZA', NULL),
  (6512, 229, '0001', '9', 'CRUZEIRO DO SUL SÃO PAULO', NULL);

INSERT INTO tarvo_fin.conta_corrente
  (sequencial_conta_corrente, sequencial_agencia, codigo_empresa, numero_conta, digito, nome, ativa,
   codigo_empresa_banco, retorno_cobranca_eletronica, prefixo_retorno, extensao_retorno,
   valida_prefixo_ext_retorno, cobranca_caucionada)
VALUES
  (6501, 6501, 1, '0022401', '1', 'FIBRA COBRANÇA', 'S', NULL,
   'ex_importa_retorno_cobranca_fibrav3', 'CB', 'RET', 1, 0),
  (6502, 6502, 1, '0024601', '2', 'ABC BRASIL COBRANÇA', 'S', NULL,
   'ex_importa_retorno_cobranca_abc_brasil', 'CB', 'RET', 1, 0),
  (6503, 6503, 1, '0063701', '3', 'SOFISA COBRANÇA', 'S', NULL,
   'ex_importa_retorno_cobranca_sofisa_v2', 'CB', 'RET', 1, 0),
  (6504, 6504, 1, '13000123', '4', 'SANTANDER COBRANÇA', 'S', NULL,
   'ex_importa_retorno_cobranca_santander', 'CB', 'RET', 1, 0),
  (6505, 6505, 1, '0063301', '5', 'RENDIMENTO AUTBANK', 'S', NULL,
   'ex_importa_retorno_cobranca_correspondente_autbank', 'CB', 'RET', 1, 0),
  (6506, 6506, 1, '0074501', '6', 'CITIBANK COBRANÇA', 'S', NULL,
   'ex_importa_retorno_cobranca_citibank', 'CB', 'RET', 1, 0),
  (6507, 6507, 1, '0063801', '7', 'PROSPER COBRANÇA', 'S', NULL,
   'ex_importa_retorno_cobranca_prosper', 'CB', 'RET', 1, 0),
  (6508, 6508, 1, '0032001', '8', 'BIC COBRANÇA', 'S', NULL,
   'ex_importa_retorno_cobranca_bic', 'CB', 'RET', 1, 0),
  (6509, 6509, 1, '0065501', '9', 'VOTORANTIM COBRANÇA', 'S', NULL,
   'ex_importa_retorno_cobranca_votorantim', 'CB', 'RET', 1, 0),
  (6510, 6510, 1, '0045301', '0', 'RURAL COBRANÇA', 'S', NULL,
   'ex_importa_retorno_cobranca_rural', 'CB', 'RET', 1, 0),
  (6511, 6511, 1, '0000401', '1', 'NORDESTE COBRANÇA', 'S', NULL,
   'ex_importa_retorno_cobranca_banconordeste', 'CB', 'RET', 1, 0),
  (6512, 6512, 1, '0022901', '2', 'CRUZEIRO DO SUL COBRANÇA', 'S', NULL,
   'ex_importa_retorno_cobranca_cruzeirodosul', 'CB', 'RET', 1, 0),
  (6513, 4005, 1, '0047474', '7', 'TRENDBANK FACTORING', 'S', NULL,
   'ex_importa_retorno_cobranca_trend_bank', 'CB', 'RET', 1, 0);
-- End of the return importers of Fibra to TrendBank -----------------------------------

-- Correspondent banks and factoring receivers -----------------------------------
-- One account per writer (each names its writer) at ABC Brasil (246), Industrial
-- do Brasil (604), Banestes (021), Paulista (611), Rendimento (633, also the
-- Autbank correspondent), INTERCAP (630), Nordeste (004), Indusval (653), Rural
-- (453) and at the factoring receivers (pseudo bank 999: Kobold, TrendBank, ZFAC,
-- Factoring NA, Credit Partners), and one remittance per account of the first
-- writer of each family: 8001 ABC (guarantor printed, an invoice), 8002 Autbank,
-- 8003 Industrial (the branch's registration, guarantor, invoice), 8004 Banestes
-- (guarantor, entries sent as instruction 24), 8005 Paulista (a boleto message),
-- 8006 Rendimento (guarantor, invoice), 8007 INTERCAP, 8008 Nordeste, 8009
-- Indusval (an abatement), 8010 Kobold, 8011 Rural, 8012 Factoring NA (discounted
-- collection with an abatement), 8013 Credit Partners (invoice and fine). Every
-- key is fixed, in the range 8000-8499.
INSERT INTO tarvo_fin.banco
  (codigo_banco, nome, layout_arquivo_remessa, remessa_cobranca_eletronica,
   retorno_cobranca_eletronica, prefixo_remessa, extensao_remessa, prefixo_retorno,
   extensao_retorno)
VALUES
  (246, 'BANCO ABC BRASIL', 'CNAB400', 'ex_gera_remessa_cobranca_abc_brasil', NULL, 'CB', 'REM', 'CB', 'RET'),
  (604, 'BANCO INDUSTRIAL DO BRASIL', 'CNAB400', 'ex_gera_remessa_cobranca_industrial_brasil', NULL, 'CB', 'REM', 'CB', 'RET'),
  (21, 'BANESTES', 'CNAB400', 'ex_gera_remessa_cobranca_banestes', NULL, 'CB', 'REM', 'CB', 'RET'),
  (611, 'BANCO PAULISTA', 'CNAB400', 'ex_gera_remessa_cobranca_paulista', NULL, 'CB', 'REM', 'CB', 'RET'),
  (633, 'BANCO RENDIMENTO', 'CNAB400', 'ex_gera_remessa_cobranca_rendimento', NULL, 'CB', 'REM', 'CB', 'RET'),
  (630, 'BANCO INTERCAP', 'CNAB400', 'ex_gera_remessa_cobranca_intercap', NULL, 'CB', 'REM', 'CB', 'RET'),
  (4, 'BANCO DO NORDESTE', 'CNAB400', 'ex_gera_remessa_cobranca_banconordeste', NULL, 'CB', 'REM', 'CB', 'RET'),
  (653, 'BANCO INDUSVAL', 'CNAB400', 'ex_gera_remessa_cobranca_indusval', NULL, 'CB', 'REM', 'CB', 'RET'),
  (453, 'BANCO RURAL', 'CNAB400', 'ex_gera_remessa_cobranca_rural', NULL, 'CB', 'REM', 'CB', 'RET'),
  (999, 'FACTORING', 'CNAB400', NULL, NULL, 'CB', 'REM', 'CB', 'RET')
ON CONFLICT (codigo_banco) DO NOTHING;

-- Bradesco's instruction codes serve these banks too; Banestes sends its
-- entries as instruction 24.
INSERT INTO tarvo_fin.instrucao_banco
  (codigo_banco, codigo_instrucao_cobranca, codigo_instrucao, nao_enviar,
   retorna_tit_carteira_cobranca)
VALUES (21, 1, 24, 0, 0)
ON CONFLICT DO NOTHING;

INSERT INTO tarvo_fin.instrucao_banco
  (codigo_banco, codigo_instrucao_cobranca, codigo_instrucao, nao_enviar,
   retorna_tit_carteira_cobranca)
SELECT B.CODIGO_BANCO, IB.CODIGO_INSTRUCAO_COBRANCA, IB.CODIGO_INSTRUCAO, IB.NAO_ENVIAR,
       IB.RETORNA_TIT_CARTEIRA_COBRANCA
  FROM tarvo_fin.instrucao_banco IB
 CROSS JOIN (VALUES (246), (604), (21), (611), (633), (630), (4), (653), (453), (999)) B(CODIGO_BANCO)
 WHERE IB.CODIGO_BANCO = 237 AND IB.CODIGO_INSTRUCAO_COBRANCA IN (1, 2, 4, 6, 9)
ON CONFLICT DO NOTHING;

INSERT INTO tarvo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito, nome, cnpj)
VALUES
  (8001, 246, '8001', '1', 'ABC BRASIL PAULISTA', NULL),
  (8002, 604, '8002', '2', 'INDUSTRIAL DO BRASIL CENTRO', '31.895.683/0001-16'),
  (8003, 21, '8003', '3', 'BANESTES VITÓRIA', '28.127.603/0001-78'),
  (8004, 611, '8004', '4', 'PAULISTA CENTRO', NULL),
  (8005, 633, '8005', '5', 'RENDIMENTO CENTRO', NULL),
  (8006, 630, '8006', '6', 'INTERCAP CENTRO', NULL),
  (8007, 4, '8007', '7', 'NORDESTE FORTALEZA CENTRO', NULL),
  (8008, 653, '8008', '8', 'INDUSVAL CENTRO', NULL),
  (8009, 453, '815', '9', 'RURAL BELO HORIZONTE CENTRO', NULL),
  (8010, 999, '8010', '0', 'FACTORING', NULL);

INSERT INTO tarvo_fin.conta_corrente
  (sequencial_conta_corrente, sequencial_agencia, codigo_empresa, numero_conta, digito, nome, ativa,
   tipo_remessa, layout_remessa, codigo_cedente, digito_cedente, codigo_empresa_banco,
   identificacao_empresa_cobranca, aceite_cobranca, imprime_sacador_avalista, sacador_avalista,
   tipo_pessoa_avalista, cpf_cnpj_avalista, nome_empresa_mae, utiliza_cobrebemx,
   numeracao_remessa_anual, nome_beneficiario, tipo_cnpj_remessa, dias_receb_apos_vencimento,
   remessa_cobranca_eletronica)
VALUES
  (8001, 8001, 1, '8001', '1', 'ABC BRASIL', 'S', 'CM', 1, '8001', '0', '8001001',
   '80010000000000008001', 'S', 1, 'FUNDO ÔMEGA DE RECEBÍVEIS', 'J', '33.444.555/0001-81', NULL, 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30, 'ex_gera_remessa_cobranca_abc_brasil'),
  (8002, 8001, 1, '8002', '2', 'ABC BRASIL V2', 'S', 'CM', 1, '8002', '0', '8002001',
   '80020000000000008002', 'S', 1, 'FUNDO ÔMEGA DE RECEBÍVEIS', 'J', '33.444.555/0001-81', NULL, 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30, 'ex_gera_remessa_cobranca_abc_brasilv2'),
  (8003, 8005, 1, '8003', '3', 'RENDIMENTO AUTBANK', 'S', 'CM', 1, '8003', '0', '8003001',
   '80030000000000008003', 'N', 0, NULL, NULL, NULL, NULL, 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30, 'ex_gera_remessa_cobranca_correspondente_autbank'),
  (8004, 8002, 1, '8004', '4', 'INDUSTRIAL DO BRASIL', 'S', 'CM', 1, '8004', '0', '80040000008004',
   '8004', 's', 1, 'FUNDO ÔMEGA DE RECEBÍVEIS', 'J', '33.444.555/0001-81', NULL, 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'A', 30, 'ex_gera_remessa_cobranca_industrial_brasil'),
  (8005, 8002, 1, '8005', '5', 'INDUSTRIAL DO BRASIL V2', 'S', 'CM', 1, '8005', '0', '80050000008005',
   '8005', 'S', 1, 'FUNDO ÔMEGA DE RECEBÍVEIS', 'J', '33.444.555/0001-81', NULL, 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30, 'ex_gera_remessa_cobranca_industrial_brasilv2'),
  (8006, 8002, 1, '8006', '6', 'INDUSTRIAL DO BRASIL V3', 'S', 'CM', 1, '8006', '0', '80060000008006',
   '8006', 'S', 1, 'FUNDO ÔMEGA DE RECEBÍVEIS', 'J', '33.444.555/0001-81', NULL, 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30, 'ex_gera_remessa_cobranca_industrial_brasilv3'),
  (8007, 8003, 1, '8007', '7', 'BANESTES', 'S', 'CM', 1, '8007', '0', '80070008007',
   '8007', 'S', 1, 'FUNDO ÔMEGA DE RECEBÍVEIS', 'J', '33.444.555/0001-81', NULL, 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30, 'ex_gera_remessa_cobranca_banestes'),
  (8008, 8004, 1, '8008', '8', 'PAULISTA', 'S', 'CM', 1, '8008', '0', '80080000008008',
   '8008', 'S', 0, NULL, NULL, NULL, NULL, 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30, 'ex_gera_remessa_cobranca_paulista'),
  (8009, 8005, 1, '8009', '9', 'RENDIMENTO', 'S', 'CM', 1, '8009', '0', '8009001',
   '80090000000000008009', 'S', 1, 'FUNDO ÔMEGA DE RECEBÍVEIS', 'J', '33.444.555/0001-81', NULL, 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30, 'ex_gera_remessa_cobranca_rendimento'),
  (8010, 8005, 1, '8010', '0', 'RENDIMENTO V2', 'S', 'CM', 1, '8010', '0', '8010001',
   '80100000000000008010', 'S', 1, 'FUNDO ÔMEGA DE RECEBÍVEIS', 'J', '33.444.555/0001-81', NULL, 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30, 'ex_gera_remessa_cobranca_rendimento_v2'),
  (8011, 8006, 1, '8011', '1', 'INTERCAP', 'S', 'CM', 1, '8011', '0', '8011001',
   '80110000000000008011', 'S', 0, NULL, NULL, NULL, NULL, 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30, 'ex_gera_remessa_cobranca_intercap'),
  (8012, 8007, 1, '8012', '2', 'NORDESTE', 'S', 'CM', 1, '8012', '0', '8012001',
   '80120080120001', 'S', 0, NULL, NULL, NULL, NULL, 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30, 'ex_gera_remessa_cobranca_banconordeste'),
  (8013, 8008, 1, '8013', '3', 'INDUSVAL', 'S', 'CM', 1, '8013', '0', '8013001',
   '80130000000000008013', 'S', 1, 'FUNDO ÔMEGA DE RECEBÍVEIS', 'J', '33.444.555/0001-81', NULL, 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30, 'ex_gera_remessa_cobranca_indusval'),
  (8014, 8010, 1, '8014', '4', 'KOBOLD FACTORING', 'S', 'CM', 1, '8014', '0', '80140014',
   '8014', 'S', 0, NULL, NULL, NULL, NULL, 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30, 'ex_gera_remessa_cobranca_kobold'),
  (8015, 8010, 1, '8015', '5', 'TRENDBANK FACTORING', 'S', 'CM', 1, '8015', '0', '80150015',
   '8015', 'S', 0, NULL, NULL, NULL, NULL, 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30, 'ex_gera_remessa_cobranca_trend_bank'),
  (8016, 8010, 1, '8016', '6', 'ZFAC FACTORING', 'S', 'CM', 1, '8016', '0', '80160016',
   '8016', 'S', 0, NULL, NULL, NULL, NULL, 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30, 'ex_gera_remessa_cobranca_zfac'),
  (8017, 8009, 1, '8017', '7', 'RURAL', 'S', 'CM', 1, '8017', '0', '8017001',
   '80170080170001', 'S', 0, NULL, NULL, NULL, NULL, 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30, 'ex_gera_remessa_cobranca_rural'),
  (8018, 8010, 1, '8018', '8', 'FACTORING NA', 'S', 'CM', 1, '8018', '0', '801801',
   '8018', 'S', 1, 'FUNDO ÔMEGA DE RECEBÍVEIS', 'J', '33.444.555/0001-81', NULL, 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30, 'ex_gera_remessa_cobranca_factoring_na'),
  (8019, 8010, 1, '8019', '9', 'CREDIT PARTNERS', 'S', 'CM', 1, '8019', '0', '801901',
   '8019', 'S', 1, 'FUNDO ÔMEGA DE RECEBÍVEIS', 'J', '33.444.555/0001-81', NULL, 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30, 'ex_gera_remessa_cobranca_creditpartners');

INSERT INTO tarvo_fin.remessa
  (sequencial_remessa, numero_remessa, codigo_banco, codigo_empresa, data, sequencial_conta_corrente)
VALUES
  (8001, 81, 246, 1, '2025-07-02 09:00:00', 8001),
  (8002, 82, 633, 1, '2025-07-02 09:10:00', 8003),
  (8003, 83, 604, 1, '2025-07-02 09:20:00', 8004),
  (8004, 84, 21, 1, '2025-07-02 09:30:00', 8007),
  (8005, 85, 611, 1, '2025-07-02 09:40:00', 8008),
  (8006, 86, 633, 1, '2025-07-02 09:50:00', 8009),
  (8007, 87, 630, 1, '2025-07-02 10:00:00', 8011),
  (8008, 88, 4, 1, '2025-07-02 10:10:00', 8012),
  (8009, 89, 653, 1, '2025-07-02 10:20:00', 8013),
  (8010, 90, 999, 1, '2025-07-02 10:30:00', 8014),
  (8011, 91, 453, 1, '2025-07-02 10:40:00', 8017),
  (8012, 92, 999, 1, '2025-07-02 10:50:00', 8018),
  (8013, 93, 999, 1, '2025-07-02 11:00:00', 8019);

INSERT INTO tarvo_mat.nota_saida
  (sequencial_nota_saida, codigo_empresa, nota_saida, serie, data_emissao, valor_total,
   chave_acesso_nfe, situacao)
VALUES
  (8001, 1, 8001, '1', '2025-06-20', 1800.00, '35250612345678000195550010000080011444444449', 'A'),
  (8002, 1, 8002, '1', '2025-06-21', 2400.00, '35250612345678000195550010000080021555555550', 'A'),
  (8003, 1, 8003, '1', '2025-06-22', 960.00, '35250612345678000195550010000080031666666661', 'A'),
  (8004, 1, 8004, '1', '2025-06-23', 3100.00, '35250612345678000195550010000080041777777772', 'A');

-- Titles: key, client, number, species, wallet, bank, account, bank number, value,
-- fine, interest, discount and its date, abatement, correspondent bank.
INSERT INTO tarvo_fin.titulo_receber
  (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente, numero_titulo,
   sequencial_especie_titulo, id_especie_cobranca, codigo_banco, sequencial_conta_corrente,
   numero_titulo_banco, data_emissao, data_vencimento, data_vencimento_original, valor, multa,
   mora_diaria, desconto, data_desconto, abatimento, banco_correspondente, situacao_aprovacao)
VALUES
  -- 8001 ABC Brasil: with invoice and fine; without
  (8001, 1, 1, 1001, '8001-1', 1, 12461, 246, 8001, '80010001', '2025-06-20', '2025-07-20',
   '2025-07-20', 1800.00, 2.5, 0.033, NULL, NULL, NULL, NULL, 'A'),
  (8002, 1, 1, 103, '8002-1', 1, 12462, 246, 8001, '80020001', '2025-06-21', '2025-07-21',
   '2025-07-21', 920.40, 0, 0, 4, '2025-07-15', NULL, NULL, 'A'),
  -- 8002 Autbank at Rendimento
  (8003, 1, 1, 104, '8003-1', 1, 16331, 633, 8003, '80030001', '2025-06-22', '2025-07-22',
   '2025-07-22', 5400.00, 2, 0.033, NULL, NULL, NULL, 633, 'A'),
  -- 8003 Industrial do Brasil: correspondent 604, invoice; without
  (8004, 1, 1, 1001, '8004-1', 1, 16041, 604, 8004, '80040001', '2025-06-22', '2025-07-22',
   '2025-07-22', 2400.00, 2, 0.033, NULL, NULL, NULL, 604, 'A'),
  (8005, 1, 1, 102, '8005-1', 1, 16041, 604, 8004, '80050001', '2025-06-23', '2025-07-23',
   '2025-07-23', 640.00, 0, 0, NULL, NULL, NULL, 604, 'A'),
  -- 8004 Banestes: two entries (instruction 24) and a write-off
  (8006, 1, 1, 1001, '8006-1', 1, 10211, 21, 8007, '8006000101', '2025-06-24', '2025-07-24',
   '2025-07-24', 2500.00, 2.5, 0.033, NULL, NULL, NULL, NULL, 'A'),
  (8007, 1, 1, 101, '8007-1', 1, 10211, 21, 8007, '8007000101', '2025-06-24', '2025-07-31',
   '2025-07-31', 780.00, 0, 0, 3, '2025-07-25', NULL, NULL, 'A'),
  (8008, 1, 1, 103, '8008-1', 1, 10211, 21, 8007, '8008000101', '2025-06-25', '2025-08-01',
   '2025-08-01', 300.00, 0, 0, NULL, NULL, NULL, NULL, 'A'),
  -- 8005 Paulista: with a boleto message; without
  (8009, 1, 1, 1001, '8009-1', 1, 16111, 611, 8008, '80090001', '2025-06-25', '2025-07-25',
   '2025-07-25', 1500.00, 2, 0.033, NULL, NULL, NULL, NULL, 'A'),
  (8010, 1, 1, 104, '8010-1', 1, 16111, 611, 8008, '80100001', '2025-06-25', '2025-08-01',
   '2025-08-01', 410.00, 0, 0, NULL, NULL, NULL, NULL, 'A'),
  -- 8006 Rendimento: invoice and fine; without
  (8011, 1, 1, 1001, '8011-1', 1, 16331, 633, 8009, '80110001', '2025-06-26', '2025-07-26',
   '2025-07-26', 960.00, 2, 0.033, NULL, NULL, NULL, NULL, 'A'),
  (8012, 1, 1, 102, '8012-1', 1, 16332, 633, 8009, '80120001', '2025-06-26', '2025-07-27',
   '2025-07-27', 1250.00, 0, 0, NULL, NULL, NULL, NULL, 'A'),
  -- 8007 INTERCAP
  (8013, 1, 1, 101, '8013-1', 1, 16301, 630, 8011, '80130001', '2025-06-27', '2025-07-27',
   '2025-07-27', 1000.00, 2, 0.033, NULL, NULL, NULL, NULL, 'A'),
  -- 8008 Nordeste: fine of 2.75 %; none
  (8014, 1, 1, 1001, '8014-1', 1, 10041, 4, 8012, '8014001', '2025-06-27', '2025-07-28',
   '2025-07-28', 2750.00, 2.75, 0.033, NULL, NULL, NULL, NULL, 'A'),
  (8015, 1, 1, 103, '8015-1', 1, 10041, 4, 8012, '8015001', '2025-06-28', '2025-08-02',
   '2025-08-02', 450.00, 0, 0, NULL, NULL, NULL, NULL, 'A'),
  -- 8009 Indusval: an entry and an abatement of 15.00
  (8016, 1, 1, 1001, '8016-1', 1, 16531, 653, 8013, '801600010001', '2025-06-28', '2025-07-28',
   '2025-07-28', 1500.00, 2, 0.033, NULL, NULL, NULL, NULL, 'A'),
  (8017, 1, 1, 102, '8017-1', 1, 16531, 653, 8013, '801700010001', '2025-06-28', '2025-07-29',
   '2025-07-29', 600.00, 0, 0, NULL, NULL, 15.00, NULL, 'A'),
  -- 8010 Kobold: a number of its own; none
  (8018, 1, 1, 104, '8018-1', 1, 19991, 999, 8014, '801801', '2025-06-29', '2025-07-29',
   '2025-07-29', 3300.00, 0, 0, NULL, NULL, NULL, NULL, 'A'),
  (8019, 1, 1, 101, '8019-1', 1, 19992, 999, 8014, NULL, '2025-06-29', '2025-07-30',
   '2025-07-30', 700.00, 0, 0, NULL, NULL, NULL, NULL, 'A'),
  -- 8011 Rural
  (8020, 1, 1, 1001, '8020-1', 1, 14531, 453, 8017, '8020000123', '2025-06-30', '2025-07-30',
   '2025-07-30', 2100.00, 2, 0.033, 5, '2025-07-25', NULL, NULL, 'A'),
  -- 8012 Factoring NA: discounted collection with a discount and an abatement; plain
  (8021, 1, 1, 1001, '8021-1', 1, 19995, 999, 8018, '802100010001', '2025-06-30', '2025-07-31',
   '2025-07-31', 1000.00, 0, 0, 5, '2025-07-25', 25.00, NULL, 'A'),
  (8022, 1, 1, 103, '8022-1', 1, 19993, 999, 8018, '802200010001', '2025-06-30', '2025-08-01',
   '2025-08-01', 800.00, 2, 0.033, NULL, NULL, NULL, NULL, 'A'),
  -- 8013 Credit Partners: invoice and fine; neither
  (8023, 1, 1, 1001, '8023-1', 1, 19993, 999, 8019, '80230001', '2025-07-01', '2025-08-01',
   '2025-08-01', 3100.00, 2, 0.033, NULL, NULL, NULL, NULL, 'A'),
  (8024, 1, 1, 102, '8024-1', 1, 19993, 999, 8019, '80240001', '2025-07-01', '2025-08-02',
   '2025-08-02', 450.00, 0, 0, NULL, NULL, NULL, NULL, 'A');

INSERT INTO tarvo_fin.relacionamento_titulo_receber
  (sequencial_relacionamento, sequencial_titulo_receber, sequencial_nota_saida)
VALUES (8001, 8001, 8001), (8002, 8004, 8002), (8003, 8011, 8003), (8004, 8023, 8004);

INSERT INTO tarvo_fin.instrucao_titulo
  (sequencial_instrucao_receber, sequencial_titulo_receber, codigo_instrucao_cobranca,
   sequencial_remessa, data, usuario, complemento, situacao_aprovacao)
VALUES
  (8001, 8001, 1, 8001, '2025-07-01 09:00:00', 'TARVO', NULL, 'A'),
  (8002, 8002, 1, 8001, '2025-07-01 09:00:00', 'TARVO', NULL, 'A'),
  (8003, 8003, 1, 8002, '2025-07-01 09:10:00', 'TARVO', NULL, 'A'),
  (8004, 8004, 1, 8003, '2025-07-01 09:20:00', 'TARVO', NULL, 'A'),
  (8005, 8005, 1, 8003, '2025-07-01 09:20:00', 'TARVO', NULL, 'A'),
  (8006, 8006, 1, 8004, '2025-07-01 09:30:00', 'TARVO', NULL, 'A'),
  (8007, 8007, 1, 8004, '2025-07-01 09:30:00', 'TARVO', NULL, 'A'),
  (8008, 8008, 2, 8004, '2025-07-01 09:35:00', 'TARVO', NULL, 'A'),
  (8009, 8009, 1, 8005, '2025-07-01 09:40:00', 'TARVO', NULL, 'A'),
  (8010, 8010, 1, 8005, '2025-07-01 09:40:00', 'TARVO', NULL, 'A'),
  (8011, 8011, 1, 8006, '2025-07-01 09:50:00', 'TARVO', NULL, 'A'),
  (8012, 8012, 1, 8006, '2025-07-01 09:50:00', 'TARVO', NULL, 'A'),
  (8013, 8013, 1, 8007, '2025-07-01 10:00:00', 'TARVO', NULL, 'A'),
  (8014, 8014, 1, 8008, '2025-07-01 10:10:00', 'TARVO', NULL, 'A'),
  (8015, 8015, 1, 8008, '2025-07-01 10:10:00', 'TARVO', NULL, 'A'),
  (8016, 8016, 1, 8009, '2025-07-01 10:20:00', 'TARVO', NULL, 'A'),
  (8017, 8017, 4, 8009, '2025-07-01 10:25:00', 'TARVO', NULL, 'A'),
  (8018, 8018, 1, 8010, '2025-07-01 10:30:00', 'TARVO', NULL, 'A'),
  (8019, 8019, 1, 8010, '2025-07-01 10:30:00', 'TARVO', NULL, 'A'),
  (8020, 8020, 1, 8011, '2025-07-01 10:40:00', 'TARVO', NULL, 'A'),
  (8021, 8021, 1, 8012, '2025-07-01 10:50:00', 'TARVO', NULL, 'A'),
  (8022, 8022, 1, 8012, '2025-07-01 10:50:00', 'TARVO', NULL, 'A'),
  (8023, 8023, 1, 8013, '2025-07-01 11:00:00', 'TARVO', NULL, 'A'),
  (8024, 8024, 1, 8013, '2025-07-01 11:00:00', 'TARVO', NULL, 'A');

-- The boleto messages of Paulista's first title: an older one and the one in use.
INSERT INTO tarvo_fin.titulo_receber_boleto
  (sequencial_titulo_receber_boleto, sequencial_titulo_receber, mensagem_completa, data_criacao)
VALUES
  (8001, 8009, 'Mensagem antiga', '2025-06-20 08:00:00'),
  (8002, 8009, 'Não receber após 30 dias do vencimento' || chr(13) || chr(10)
               || 'Após o vencimento, multa de 2%' || chr(13) || chr(10) || chr(13) || chr(10)
               || 'Pedido 8009 - entrega total', '2025-06-25 08:00:00');
-- End of the correspondent banks and factoring receivers ----------------------------

-- Caixa, Sicredi, Banco do Brasil, generic CNAB 240 and Sicoob writers --------------
-- The boleto message template (bank 738 serves the Caixa writers and the older
-- Sicredi writer, bank 748 the newer Sicredi writer) with its placeholders; one
-- account per family naming its writer and remittances: 7001 at Caixa (a title
-- the company prints, two the bank prints, one of them unregistered with an
-- abatement), 7002 at Sicredi (printed guarantor; a discount; a bank-printed
-- title), 7003 at Banco do Brasil (7-digit agreement; two registrations, with
-- and without fine), 7004 on a CNAB 240 account at bank 133 (two titles), 7005
-- at Sicoob in CNAB 240 and 7006 at Sicoob in CNAB 400. Banks that may already
-- be there are left as they are. Every key is fixed, in the range 7000-7499.
INSERT INTO tarvo_fin.banco
  (codigo_banco, nome, layout_arquivo_remessa, remessa_cobranca_eletronica, prefixo_remessa,
   extensao_remessa, densidade_gravacao, versao_leiaute_arquivo, versao_leiaute_lote)
VALUES
  (104, 'CAIXA ECONÔMICA FEDERAL', 'CNAB400', 'ex_gera_remessa_cobranca_caixa', 'CX', 'REM', NULL, NULL, NULL),
  (748, 'BANCO COOPERATIVO SICREDI', 'CNAB400', 'ex_gera_remessa_cobranca_sicredi', 'CB', 'CRM', NULL, NULL, NULL),
  (1, 'BANCO DO BRASIL', 'CNAB400', 'ex_gera_remessa_cobranca_brasil', 'CBR', 'REM', NULL, NULL, NULL),
  (756, 'BANCO COOPERATIVO SICOOB', 'CNAB240', 'ex_gera_remessa_cobranca_sicoob', 'CBR', 'REM', '00000', '081', '040'),
  (133, 'CRESOL CONFEDERAÇÃO', 'CNAB240', 'ex_gera_remessa_cobranca_cnab240', 'CB', 'REM', '01600', '087', '045'),
  (738, 'MODELO DE MENSAGEM DO BOLETO', NULL, NULL, NULL, NULL, NULL, NULL, NULL)
ON CONFLICT (codigo_banco) DO NOTHING;
UPDATE tarvo_fin.banco
   SET observacao_boleto = 'Referente NF <numero nota>, pedido <numero pedido>, cliente <codigo cliente>, representante <codigo agente>.<valor abatimento> Após o vencimento cobrar multa e juros de mora.'
 WHERE codigo_banco = 738 AND observacao_boleto IS NULL;
UPDATE tarvo_fin.banco
   SET observacao_boleto = 'Referente NF <numero nota> / pedido <numero pedido>.' || chr(13) || chr(10) ||
                           'Cliente <codigo cliente>, representante <codigo agente>.' || chr(13) || chr(10) ||
                           chr(13) || chr(10) || 'Não receber após 30 dias do vencimento.<valor abatimento>'
 WHERE codigo_banco = 748 AND observacao_boleto IS NULL;
-- Bradesco's instruction codes serve these banks too.
INSERT INTO tarvo_fin.instrucao_banco
  (codigo_banco, codigo_instrucao_cobranca, codigo_instrucao, nao_enviar,
   retorna_tit_carteira_cobranca)
SELECT B.CODIGO_BANCO, IB.CODIGO_INSTRUCAO_COBRANCA, IB.CODIGO_INSTRUCAO, IB.NAO_ENVIAR,
       IB.RETORNA_TIT_CARTEIRA_COBRANCA
  FROM tarvo_fin.instrucao_banco IB
 CROSS JOIN (VALUES (104), (748), (1), (756), (133)) B(CODIGO_BANCO)
 WHERE IB.CODIGO_BANCO = 237 AND IB.CODIGO_INSTRUCAO_COBRANCA IN (1, 2, 4, 6, 9)
ON CONFLICT DO NOTHING;
-- A wallet 17 of simple collection printed by the company, an unregistered
-- bank-printed collection and Sicoob's wallet 1.
INSERT INTO tarvo_fin.carteira
  (codigo_carteira, descricao, carteira_impressao, carteira_remessa, variacao, especie_boleto,
   tipo_cobranca, imprime_boleto, instrucao_1, instrucao_2, dias_protesto, dias_devolucao)
VALUES
  (7017, 'CARTEIRA 17 - COBRANÇA SIMPLES', '17', NULL, '019', '01', 0, 1, '06', '00', 10, 30),
  (7019, 'CARTEIRA 19 - SEM REGISTRO', '19', NULL, NULL, '01', 0, 0, '00', '00', NULL, 60),
  (7001, 'CARTEIRA 1 - SIMPLES SICOOB', '1', NULL, '001', '01', 0, 1, '00', '00', 5, 30);
INSERT INTO tarvo_fin.especie_cobranca
  (id_especie_cobranca, descricao, codigo_carteira, impressao_vencimento_fat, cobranca_registrada,
   homologacao)
VALUES
  (7001, 'BOLETO CARTEIRA 17', 7017, 'N', 1, 1),
  (7002, 'BOLETO DO BANCO SEM REGISTRO', 7019, 'N', 0, 1),
  (7003, 'BOLETO SICOOB CARTEIRA 1', 7001, 'N', 1, 1);
INSERT INTO tarvo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito, nome, cnpj)
VALUES
  (7001, 104, '0104', '0', 'CAIXA PRAÇA DA SÉ', NULL),
  (7002, 748, '0718', '1', 'SICREDI UNIÃO CENTRO', NULL),
  (7003, 1, '1234', '3', 'BANCO DO BRASIL PAULISTA', NULL),
  (7004, 133, '0001', '5', 'CRESOL MATRIZ', NULL),
  (7005, 756, '3069', '2', 'SICOOB CREDICOM CENTRO', NULL);
INSERT INTO tarvo_fin.conta_corrente
  (sequencial_conta_corrente, sequencial_agencia, codigo_empresa, numero_conta, digito, nome, ativa,
   tipo_remessa, layout_remessa, codigo_cedente, digito_cedente, codigo_empresa_banco,
   identificacao_empresa_cobranca, aceite_cobranca, imprime_sacador_avalista, sacador_avalista,
   tipo_pessoa_avalista, cpf_cnpj_avalista, nome_empresa_mae, utiliza_cobrebemx,
   numeracao_remessa_anual, nome_beneficiario, tipo_cnpj_remessa, dias_receb_apos_vencimento,
   remessa_cobranca_eletronica)
VALUES
  (7001, 7001, 1, '7001', '1', 'CAIXA COBRANÇA SIGCB', 'S', 'CM', 1, '7001', '0', '123456',
   '7001', 'N', 0, NULL, NULL, NULL, NULL, 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30, 'ex_gera_remessa_cobranca_caixa'),
  (7002, 7002, 1, '7002', '2', 'SICREDI COBRANÇA', 'S', 'CM', 1, '7002', '1', NULL,
   '7002', 'S', 1, 'FUNDO ÔMEGA DE RECEBÍVEIS', 'J', '33.444.555/0001-81', NULL, 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30, 'ex_gera_remessa_cobranca_sicredi'),
  (7003, 7003, 1, '7003', '3', 'BANCO DO BRASIL CBR641', 'S', 'CM', 1, '7003', '3', '1234567',
   '7003', 'S', 0, NULL, NULL, NULL, NULL, 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30, 'ex_gera_remessa_cobranca_brasil'),
  (7004, 7004, 1, '7004', '4', 'CRESOL CNAB 240', 'S', 'CM', 0, '7004', '4', NULL,
   '00010007004000000000', 'S', 0, NULL, NULL, NULL, NULL, 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30, 'ex_gera_remessa_cobranca_cnab240'),
  (7005, 7005, 1, '7005', '5', 'SICOOB CNAB 240', 'S', 'CM', 0, '7005', '5', NULL,
   '7005', 'S', 0, NULL, NULL, NULL, NULL, 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30, 'ex_gera_remessa_cobranca_sicoob'),
  (7006, 7005, 1, '7006', '6', 'SICOOB CNAB 400', 'S', 'CM', 1, '7006', '6', NULL,
   '7006', 'S', 1, 'FUNDO ÔMEGA DE RECEBÍVEIS', 'J', '33.444.555/0001-81', NULL, 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'S', 30, 'ex_gera_remessa_cobranca_sicoob');
INSERT INTO tarvo_fin.remessa
  (sequencial_remessa, numero_remessa, codigo_banco, codigo_empresa, data, sequencial_conta_corrente)
VALUES
  (7001, 71, 104, 1, '2025-07-02 09:00:00', 7001),
  (7002, 72, 748, 1, '2025-07-02 09:30:00', 7002),
  (7003, 73, 1, 1, '2025-07-02 10:00:00', 7003),
  (7004, 74, 133, 1, '2025-07-02 10:30:00', 7004),
  (7005, 75, 756, 1, '2025-07-02 11:00:00', 7005),
  (7006, 76, 756, 1, '2025-07-02 11:30:00', 7006);
INSERT INTO tarvo_mat.nota_saida
  (sequencial_nota_saida, codigo_empresa, nota_saida, serie, data_emissao, valor_total,
   chave_acesso_nfe, situacao)
VALUES
  (7001, 1, 7001, '1', '2025-06-20', 2400.00, '35250612345678000195550010000070011777777771', 'A');
INSERT INTO tarvo_ven.pedido (sequencial_pedido, codigo_empresa, numero_pedido, data_pedido)
VALUES (7001, 1, 7788, '2025-06-15');
-- Titles: key, client, number, kind of collection, account, bank number, value,
-- fine, interest, discount and its date, abatement, sales representative.
INSERT INTO tarvo_fin.titulo_receber
  (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente, numero_titulo,
   sequencial_especie_titulo, id_especie_cobranca, codigo_banco, sequencial_conta_corrente,
   numero_titulo_banco, data_emissao, data_vencimento, data_vencimento_original, valor, multa,
   mora_diaria, desconto, data_desconto, abatimento, codigo_representante, situacao_aprovacao)
VALUES
  -- remittance 7001 (Caixa): company-printed; bank-printed with an invoice and an order;
  -- bank-printed, unregistered, with an abatement
  (7001, 1, 1, 1001, '7001-1', 1, 11041, 104, 7001, '14000000000070011', '2025-06-20', '2025-07-20',
   '2025-07-20', 1800.00, 2, 0.033, NULL, NULL, NULL, 15, 'A'),
  (7002, 1, 1, 103, '7002-1', 1, 11042, 104, 7001, NULL, '2025-06-20', '2025-07-25',
   '2025-07-25', 2400.00, 2, 0.033, NULL, NULL, NULL, 15, 'A'),
  (7003, 1, 1, 104, '7003-1', 1, 7002, 104, 7001, NULL, '2025-06-21', '2025-07-31',
   '2025-07-31', 1234.50, 0, 0, NULL, NULL, 1234.50, 22, 'A'),
  -- remittance 7002 (Sicredi): company-printed with a discount; bank-printed
  (7004, 1, 1, 1001, '7004-1', 1, 17481, 748, 7002, '252000018', '2025-06-22', '2025-07-22',
   '2025-07-22', 900.00, 2, 0.033, 10, '2025-07-15', NULL, 15, 'A'),
  (7005, 1, 1, 102, '7005-1', 1, 17482, 748, 7002, NULL, '2025-06-22', '2025-07-29',
   '2025-07-29', 450.00, 0, 0, NULL, NULL, NULL, NULL, 'A'),
  -- remittance 7003 (Banco do Brasil): with fine and protest, without fine
  (7006, 1, 1, 1001, '7006-1', 1, 7001, 1, 7003, '12345670000007006', '2025-06-23', '2025-07-23',
   '2025-07-23', 3100.00, 2, 0.033, NULL, NULL, NULL, 15, 'A'),
  (7007, 1, 1, 101, '7007-1', 1, 10011, 1, 7003, '12345670000007007', '2025-06-23', '2025-07-30',
   '2025-07-30', 640.00, 0, 0, NULL, NULL, NULL, NULL, 'A'),
  -- remittance 7004 (CNAB 240 at bank 133)
  (7008, 1, 1, 1001, '7008-1', 1, 11331, 133, 7004, '700800001', '2025-06-24', '2025-07-24',
   '2025-07-24', 1500.00, 2, 0.033, 5, '2025-07-20', NULL, 15, 'A'),
  (7009, 1, 1, 103, '7009-1', 1, 11332, 133, 7004, '700900001', '2025-06-24', '2025-07-31',
   '2025-07-31', 780.00, 0, 0, NULL, NULL, NULL, NULL, 'A'),
  -- remittances 7005 and 7006 (Sicoob, CNAB 240 and CNAB 400)
  (7010, 1, 1, 1001, '7010-1', 1, 7003, 756, 7005, '7010001', '2025-06-25', '2025-07-25',
   '2025-07-25', 2000.00, 2, 0.033, NULL, NULL, NULL, 15, 'A'),
  (7011, 1, 1, 104, '7011-1', 1, 7003, 756, 7006, '7011001', '2025-06-25', '2025-08-05',
   '2025-08-05', 990.00, 2, 0.033, NULL, NULL, NULL, 22, 'A');
INSERT INTO tarvo_fin.relacionamento_titulo_receber
  (sequencial_relacionamento, sequencial_titulo_receber, sequencial_nota_saida, sequencial_pedido)
VALUES (7001, 7002, 7001, 7001), (7002, 7005, 7001, NULL);
INSERT INTO tarvo_fin.instrucao_titulo
  (sequencial_instrucao_receber, sequencial_titulo_receber, codigo_instrucao_cobranca,
   sequencial_remessa, data, usuario, complemento, situacao_aprovacao)
VALUES
  (7001, 7001, 1, 7001, '2025-07-01 10:00:00', 'TARVO', NULL, 'A'),
  (7002, 7002, 1, 7001, '2025-07-01 10:00:00', 'TARVO', NULL, 'A'),
  (7003, 7003, 1, 7001, '2025-07-01 10:00:00', 'TARVO', NULL, 'A'),
  (7004, 7004, 1, 7002, '2025-07-01 11:00:00', 'TARVO', NULL, 'A'),
  (7005, 7005, 1, 7002, '2025-07-01 11:00:00', 'TARVO', NULL, 'A'),
  (7006, 7006, 1, 7003, '2025-07-01 12:00:00', 'TARVO', NULL, 'A'),
  (7007, 7007, 1, 7003, '2025-07-01 12:00:00', 'TARVO', NULL, 'A'),
  (7008, 7008, 1, 7004, '2025-07-01 13:00:00', 'TARVO', NULL, 'A'),
  (7009, 7009, 1, 7004, '2025-07-01 13:00:00', 'TARVO', NULL, 'A'),
  (7010, 7010, 1, 7005, '2025-07-01 14:00:00', 'TARVO', NULL, 'A'),
  (7011, 7011, 1, 7006, '2025-07-01 14:00:00', 'TARVO', NULL, 'A');
-- End of the Caixa, Sicredi, Banco do Brasil, CNAB 240 and Sicoob writers ----------

-- The remittance road from a new remittance to the file (keys 8500-8999) ---------------
-- Account 8500 (Bradesco CNAB 400) with two approved titles whose entry
-- instructions wait for a remittance; an invoice XML e-mail set up for it.
INSERT INTO tarvo.processo_notificacao (id_processo_notificacao, descricao, remetente_default)
VALUES (8500, 'REMESSA BANCÁRIA', 'cobranca@tarvo-demonstracao.com.br')
ON CONFLICT DO NOTHING;
INSERT INTO tarvo.auto_texto (id_auto_texto, assunto, mensagem, id_processo_notificacao)
VALUES (8500, 'XML das notas da remessa - conta <CONTA_REMESSA>',
        'Seguem as notas da remessa de <DATA_REMESSA> em <LISTA_ANEXO>.', 8500);

INSERT INTO tarvo_fin.conta_corrente
  (sequencial_conta_corrente, sequencial_agencia, codigo_empresa, numero_conta, digito, nome, ativa,
   tipo_remessa, layout_remessa, codigo_cedente, digito_cedente, codigo_empresa_banco,
   identificacao_empresa_cobranca, aceite_cobranca, imprime_sacador_avalista, utiliza_cobrebemx,
   numeracao_remessa_anual, nome_beneficiario, tipo_cnpj_remessa, dias_receb_apos_vencimento,
   email_notificacao, id_auto_texto, gerar_remessa_xml_nfe)
VALUES
  (8500, 1, 1, '0085001', '3', 'BRADESCO COBRANÇA DEMONSTRAÇÃO', 'S', 'CM', 1, '8500123', '4',
   '00000000000008500123', '00090338100850013', 'N', 0, 0, 0,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30,
   'cobranca@bradesco-exemplo.com.br', 8500, 1);

INSERT INTO tarvo_fin.titulo_receber
  (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente, numero_titulo,
   sequencial_especie_titulo, id_especie_cobranca, codigo_banco, sequencial_conta_corrente,
   numero_titulo_banco, data_emissao, data_vencimento, data_vencimento_original, valor, multa,
   mora_diaria, situacao_aprovacao)
VALUES
  (8501, 1, 1, 101, '8501-1', 1, 1, 237, 8500, '00000008501', '2025-05-19', '2025-06-18',
   '2025-06-18', 2100.00, 2, 0.033, 'A'),
  (8502, 1, 1, 103, '8502-1', 1, 1, 237, 8500, '00000008502', '2025-05-19', '2025-07-18',
   '2025-07-18', 845.90, 2, 0.033, 'A');
INSERT INTO tarvo_fin.instrucao_titulo
  (sequencial_instrucao_receber, sequencial_titulo_receber, codigo_instrucao_cobranca,
   sequencial_remessa, data, usuario, situacao_aprovacao)
VALUES
  (8501, 8501, 1, NULL, '2025-05-19 16:40:00', 'TARVO', 'A'),
  (8502, 8502, 1, NULL, '2025-05-19 16:41:00', 'TARVO', 'A');
-- End of the remittance road ------------------------------------------------------------

-- Remittance writers of Safra, Daycoval, Sofisa, Fibra, Pine, C6 Bank, Cruzeiro -----
-- do Sul, Prosper and Votorantim ----------------------------------------------------
-- Banks that may already be there are left as they are. One account and one
-- remittance per bank (remittance 75nn on account 75nn): the first title has an
-- invoice, a fine, interest and an abatement sent with instruction 1; the second
-- an abatement sent with instruction 4. The Sofisa and C6 accounts send CNAB 444,
-- the Daycoval, Sofisa and Fibra accounts print a guarantor. Every key is fixed,
-- in the range 7500-7999.

INSERT INTO tarvo_fin.banco
  (codigo_banco, nome, layout_arquivo_remessa, remessa_cobranca_eletronica,
   retorno_cobranca_eletronica, prefixo_remessa, extensao_remessa, prefixo_retorno,
   extensao_retorno)
VALUES
  (422, 'BANCO SAFRA', 'CNAB400', 'ex_gera_remessa_cobranca_safra', NULL, 'CB', 'REM', 'CB', 'RET'),
  (707, 'BANCO DAYCOVAL', 'CNAB400', 'ex_gera_remessa_cobranca_daycoval', NULL, 'CB', 'REM', 'CB', 'RET'),
  (637, 'BANCO SOFISA', 'CNAB400', 'ex_gera_remessa_cobranca_sofisa', NULL, 'CB', 'REM', 'CB', 'RET'),
  (224, 'BANCO FIBRA', 'CNAB400', 'ex_gera_remessa_cobranca_fibra', NULL, 'CB', 'REM', 'CB', 'RET'),
  (643, 'BANCO PINE', 'CNAB400', 'ex_gera_remessa_cobranca_pine', NULL, 'CB', 'REM', 'CB', 'RET'),
  (336, 'BANCO C6', 'CNAB400', 'ex_gera_remessa_cobranca_c6bank', NULL, 'CB', 'REM', 'CB', 'RET'),
  (229, 'BANCO CRUZEIRO DO SUL', 'CNAB400', 'ex_gera_remessa_cobranca_cruzeirodosul', NULL, 'CB', 'REM', 'CB', 'RET'),
  (638, 'BANCO PROSPER', 'CNAB400', 'ex_gera_remessa_cobranca_prosper', NULL, 'CB', 'REM', 'CB', 'RET'),
  (655, 'BANCO VOTORANTIM', 'CNAB400', 'ex_gera_remessa_cobranca_votorantim', NULL, 'CB', 'REM', 'CB', 'RET')
ON CONFLICT (codigo_banco) DO NOTHING;

INSERT INTO tarvo_fin.instrucao_banco
  (codigo_banco, codigo_instrucao_cobranca, codigo_instrucao, nao_enviar,
   retorna_tit_carteira_cobranca)
SELECT B.CODIGO_BANCO, IB.CODIGO_INSTRUCAO_COBRANCA, IB.CODIGO_INSTRUCAO, IB.NAO_ENVIAR,
       IB.RETORNA_TIT_CARTEIRA_COBRANCA
  FROM tarvo_fin.instrucao_banco IB
 CROSS JOIN (VALUES (422), (707), (637), (224), (643), (336), (229), (638), (655), (94), (457))
       B(CODIGO_BANCO)
 WHERE IB.CODIGO_BANCO = 237 AND IB.CODIGO_INSTRUCAO_COBRANCA IN (1, 2, 4, 6, 9)
ON CONFLICT DO NOTHING;

INSERT INTO tarvo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito, nome, cnpj)
VALUES
  (7501, 422, '0075', '1', 'SAFRA PAULISTA', NULL),
  (7502, 707, '0075', '2', 'DAYCOVAL PAULISTA', NULL),
  (7503, 637, '0075', '3', 'SOFISA PAULISTA', NULL),
  (7504, 224, '0075', '4', 'FIBRA PAULISTA', NULL),
  (7505, 643, '0075', '5', 'PINE PAULISTA', NULL),
  (7506, 336, '0075', '6', 'C6 PAULISTA', NULL),
  (7507, 229, '0075', '7', 'CRUZEIRO DO SUL PAULISTA', NULL),
  (7508, 638, '0075', '8', 'PROSPER PAULISTA', NULL),
  (7509, 655, '0075', '9', 'VOTORANTIM PAULISTA', NULL);

INSERT INTO tarvo_fin.conta_corrente
  (sequencial_conta_corrente, sequencial_agencia, codigo_empresa, numero_conta, digito, nome, ativa,
   tipo_remessa, layout_remessa, codigo_cedente, digito_cedente, codigo_empresa_banco,
   identificacao_empresa_cobranca, aceite_cobranca, imprime_sacador_avalista, sacador_avalista,
   tipo_pessoa_avalista, cpf_cnpj_avalista, nome_empresa_mae, utiliza_cobrebemx,
   numeracao_remessa_anual, nome_beneficiario, tipo_cnpj_remessa, dias_receb_apos_vencimento,
   remessa_cobranca_eletronica)
VALUES
  (7501, 7501, 1, '7501', '1', 'SAFRA COBRANÇA', 'S', 'CM', 1, '7501', '0', NULL,
   '00075000007501', 'S', 0, NULL, NULL, NULL, NULL, 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30, 'ex_gera_remessa_cobranca_safrav2'),
  (7502, 7502, 1, '7502', '2', 'DAYCOVAL COBRANÇA', 'S', 'CM', 1, '7502', '0', NULL,
   '075007502', 'S', 1, 'FUNDO ÔMEGA DE RECEBÍVEIS', 'J', '33.444.555/0001-81', NULL, 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30, 'ex_gera_remessa_cobranca_daycoval'),
  (7503, 7503, 1, '7503', '3', 'SOFISA COBRANÇA 444', 'S', 'CM', 2, '7503', '0', NULL,
   '075007503', 'S', 1, 'FUNDO ÔMEGA DE RECEBÍVEIS', 'J', '33.444.555/0001-81', NULL, 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30, 'ex_gera_remessa_cobranca_sofisav2'),
  (7504, 7504, 1, '7504', '4', 'FIBRA COBRANÇA', 'S', 'CM', 1, '7504', '0', NULL,
   '075007504', 'S', 1, 'FUNDO ÔMEGA DE RECEBÍVEIS', 'J', '33.444.555/0001-81', NULL, 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30, 'ex_gera_remessa_cobranca_fibra_v4'),
  (7505, 7505, 1, '7505', '5', 'PINE COBRANÇA', 'S', 'CM', 1, '7505', '0', '7505',
   '075007505', 'S', 0, NULL, NULL, NULL, NULL, 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30, 'ex_gera_remessa_cobranca_pine'),
  (7506, 7506, 1, '7506', '6', 'C6 COBRANÇA 444', 'S', 'CM', 2, '7506', '0', NULL,
   '075007506', 'S', 0, NULL, NULL, NULL, NULL, 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30, 'ex_gera_remessa_cobranca_c6bank'),
  (7507, 7507, 1, '7507', '7', 'CRUZEIRO DO SUL COBRANÇA', 'S', 'CM', 1, '7507', '0', '7507',
   '075007507', 'S', 0, NULL, NULL, NULL, NULL, 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30, 'ex_gera_remessa_cobranca_cruzeirodosul'),
  (7508, 7508, 1, '7508', '8', 'PROSPER COBRANÇA', 'S', 'CM', 1, '7508', '0', '7508',
   '075007508', 'S', 0, NULL, NULL, NULL, NULL, 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30, 'ex_gera_remessa_cobranca_prosper'),
  (7509, 7509, 1, '7509', '9', 'VOTORANTIM COBRANÇA', 'S', 'CM', 1, '7509', '0', '7509',
   '075007509', 'S', 0, NULL, NULL, NULL, NULL, 0, 1,
   'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', 'E', 30, 'ex_gera_remessa_cobranca_votorantim');

INSERT INTO tarvo_fin.remessa
  (sequencial_remessa, numero_remessa, codigo_banco, codigo_empresa, data, sequencial_conta_corrente)
VALUES
  (7501, 75, 422, 1, '2025-07-02 09:00:00', 7501),
  (7502, 75, 707, 1, '2025-07-02 09:10:00', 7502),
  (7503, 75, 637, 1, '2025-07-02 09:20:00', 7503),
  (7504, 75, 224, 1, '2025-07-02 09:30:00', 7504),
  (7505, 75, 643, 1, '2025-07-02 09:40:00', 7505),
  (7506, 75, 336, 1, '2025-07-02 09:50:00', 7506),
  (7507, 75, 229, 1, '2025-07-02 10:00:00', 7507),
  (7508, 75, 638, 1, '2025-07-02 10:10:00', 7508),
  (7509, 75, 655, 1, '2025-07-02 10:20:00', 7509);

INSERT INTO tarvo_mat.nota_saida
  (sequencial_nota_saida, codigo_empresa, nota_saida, serie, data_emissao, valor_total,
   chave_acesso_nfe, situacao)
VALUES
  (7501, 1, 7501, '1', '2025-06-20', 1800.00, '35250612345678000195550010000075011444444441', 'A');

-- Titles: two per remittance, the first invoiced with a fine, interest and an
-- abatement, printed by the company in its bank's wallet, the second with an
-- abatement only, printed by the bank. B: n, bank, the company's wallet, the bank's.
WITH B(N, CODIGO_BANCO, ESPECIE_EMPRESA, ESPECIE_BANCO) AS (
  VALUES (1, 422, 14221, 14222), (2, 707, 17071, 17072), (3, 637, 16371, 16372),
         (4, 224, 12243, 12242), (5, 643, 16431, 16432), (6, 336, 13361, 13362),
         (7, 229, 12291, 12292), (8, 638, 16381, 16382), (9, 655, 16551, 16552))
INSERT INTO tarvo_fin.titulo_receber
  (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente, numero_titulo,
   sequencial_especie_titulo, id_especie_cobranca, codigo_banco, sequencial_conta_corrente,
   numero_titulo_banco, data_emissao, data_vencimento, data_vencimento_original, valor, multa,
   mora_diaria, desconto, data_desconto, abatimento, qr_code_chave_pix, qr_code_id_location,
   situacao_aprovacao)
SELECT 7500 + 2 * N - 1, 1, 1, 1001, (7500 + 2 * N - 1) || '-1', 1, B.ESPECIE_EMPRESA, B.CODIGO_BANCO, 7500 + N,
       (7500 + 2 * N - 1) || '0001', DATE '2025-06-20', DATE '2025-07-20', DATE '2025-07-20',
       1800.00, 2, 0.033, NULL, NULL, 50.00, NULL, NULL, 'A'
  FROM B
UNION ALL
SELECT 7500 + 2 * N, 1, 1, 102, (7500 + 2 * N) || '-1', 1, B.ESPECIE_BANCO, B.CODIGO_BANCO, 7500 + N,
       (7500 + 2 * N) || '0001', DATE '2025-06-21', DATE '2025-07-25', DATE '2025-07-25',
       920.40, 0, 0, 4, DATE '2025-07-15', 20.00, NULL, NULL, 'A'
  FROM B;

INSERT INTO tarvo_fin.relacionamento_titulo_receber
  (sequencial_relacionamento, sequencial_titulo_receber, sequencial_nota_saida)
SELECT 7500 + N, 7500 + 2 * N - 1, 7501 FROM generate_series(1, 9) N;

INSERT INTO tarvo_fin.instrucao_titulo
  (sequencial_instrucao_receber, sequencial_titulo_receber, codigo_instrucao_cobranca,
   sequencial_remessa, data, usuario, complemento, situacao_aprovacao)
SELECT 7500 + 2 * N - 1, 7500 + 2 * N - 1, 1, 7500 + N, TIMESTAMP '2025-07-01 10:00:00', 'TARVO',
       NULL, 'A'
  FROM generate_series(1, 9) N
UNION ALL
SELECT 7500 + 2 * N, 7500 + 2 * N, 4, 7500 + N, TIMESTAMP '2025-07-01 10:00:00', 'TARVO', NULL, 'A'
  FROM generate_series(1, 9) N;
-- End of the remittance writers of Safra to Votorantim ------------------------------

-- Boleto web service ------------------------------------------------------------------
-- A manual (PM) and an automatic (PA) account of bank 136, whose boletos are
-- registered through the web service: titles with their integration ids and
-- pending entry and write-off instructions for the wizard to file.
INSERT INTO tarvo_fin.banco (codigo_banco, nome)
SELECT 136, 'UNICRED' WHERE NOT EXISTS (SELECT 1 FROM tarvo_fin.banco WHERE codigo_banco = 136);

INSERT INTO tarvo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito, nome)
VALUES (9001, 136, '9001', '0', 'AGÊNCIA PLUGBOLETO');

INSERT INTO tarvo_fin.conta_corrente
  (sequencial_conta_corrente, sequencial_agencia, codigo_empresa, numero_conta, digito, nome,
   tipo_remessa, numeracao_remessa_anual)
VALUES
  (9001, 9001, 1, '9001', '1', 'PLUGBOLETO MANUAL', 'PM', 0),
  (9002, 9001, 1, '9002', '2', 'PLUGBOLETO AUTOMÁTICA', 'PA', 0);

INSERT INTO tarvo_fin.instrucao_banco (codigo_banco, codigo_instrucao_cobranca, codigo_instrucao)
VALUES (136, 1, 1), (136, 2, 2);

INSERT INTO tarvo_fin.titulo_receber
  (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente, numero_titulo,
   sequencial_especie_titulo, id_especie_cobranca, codigo_banco, sequencial_conta_corrente,
   data_emissao, data_vencimento, valor, situacao_aprovacao, id_integracao_plugboleto)
VALUES
  (9001, 1, 1, 101, '9001-1', 1, 11361, 136, 9001, '2026-01-05', '2026-02-05', 1250.40, 'A',
   'Hk3pQ9001'),
  (9002, 1, 1, 103, '9002-1', 2, 11361, 136, 9001, '2026-01-05', '2026-02-20', 310.00, 'A',
   'Hk3pQ9002'),
  (9003, 1, 1, 104, '9003-1', 1, 11361, 136, 9002, '2026-01-06', '2026-03-06', 4800.00, 'A',
   'Hk3pQ9003');

INSERT INTO tarvo_fin.instrucao_titulo
  (sequencial_instrucao_receber, sequencial_titulo_receber, codigo_instrucao_cobranca, data,
   usuario, situacao_aprovacao)
VALUES
  (9001, 9001, 1, '2026-01-05 09:00:00', 'TARVO', 'A'),
  (9002, 9002, 1, '2026-01-05 09:05:00', 'TARVO', 'A'),
  (9003, 9002, 2, '2026-01-07 14:00:00', 'TARVO', 'A'),
  (9004, 9003, 1, '2026-01-06 10:00:00', 'TARVO', 'A');
-- End of the boleto web service ---------------------------------------------------------

-- Every writer's sample remittance ---------------------------------------------------
-- For each of the module's 85 writers an account at the writer's bank that names
-- it, in the bank's forms (agency and account, agreement or company code,
-- identification, wallet and species codes of the bank), and one remittance of
-- that account (key 20000 + n, n the writer's place in the module's list of
-- writers; host/sample/remessas.tsv lists them) holding one instruction of each
-- kind the writer sends, each for a title of its own: two entries (a title the
-- company prints, with an invoice, a fine and daily interest; one the bank
-- prints, with a discount and neither fine nor interest), an abatement, a
-- due-date change, a write-off and a protest request (Indusval's writer sends
-- entries only). Accounts, branches and remittances take the key 20000 + n,
-- titles and their instructions 10 × (20000 + n) + the title's place; the
-- banks' wallets and the clients are above.

-- Each bank's main writer and its remittance files' prefix and extension where
-- the bank has none yet; Caixa's own instruction codes (abatement 03, due date
-- 05, protest 12 "devolução para protesto"), the other banks take the common
-- CNAB 400 codes.
UPDATE tarvo_fin.banco B
   SET remessa_cobranca_eletronica = 'ex_gera_remessa_cobranca_' || V.GERADOR,
       prefixo_remessa = coalesce(B.prefixo_remessa, V.PREFIXO),
       extensao_remessa = coalesce(B.extensao_remessa, V.EXTENSAO)
  FROM (VALUES (1, 'brasil', 'CBR', 'REM'), (4, 'banconordeste', 'CB', 'REM'),
               (21, 'banestes', 'CB', 'REM'), (33, 'santander', 'CB', 'REM'),
               (94, 'finaxis', 'CB', 'REM'), (104, 'caixav2', 'CX', 'REM'),
               (107, 'bocombbm107', 'CB', 'REM'), (133, 'cnab240', 'CB', 'REM'),
               (224, 'fibra_v5', 'CB', 'REM'), (229, 'cruzeirodosul', 'CB', 'REM'),
               (237, 'bradesco', 'CB', 'REM'), (246, 'abc_brasil', 'CB', 'REM'),
               (274, 'BMP', 'CB', 'REM'), (320, 'bic', 'CB', 'REM'), (329, 'qi_quata', 'CB', 'REM'),
               (336, 'c6bank', 'CB', 'REM'), (341, 'itau_jan00', 'CB', 'REM'),
               (356, 'real', 'CB', 'REM'), (399, 'hsbc', 'CB', 'REM'), (409, 'unibanco', 'CB', 'REM'),
               (422, 'safra', 'CB', 'REM'), (453, 'rural', 'CB', 'REM'), (457, 'uy3', 'CB', 'REM'),
               (604, 'industrial_brasil', 'CB', 'REM'), (611, 'paulista', 'CB', 'REM'),
               (630, 'intercap', 'CB', 'REM'), (633, 'correspondente_autbank', 'CB', 'REM'),
               (637, 'sofisa', 'CB', 'REM'), (638, 'prosper', 'CB', 'REM'), (643, 'pine', 'CB', 'REM'),
               (653, 'voiter', 'CB', 'REM'), (655, 'votorantim', 'CB', 'REM'),
               (707, 'daycoval', 'CB', 'REM'), (712, 'ouribank', 'CB', 'REM'),
               (745, 'citibank', 'CB', 'REM'), (748, 'sicredi', 'CB', 'CRM'),
               (756, 'sicoob', 'CBR', 'REM')) V(BANCO, GERADOR, PREFIXO, EXTENSAO)
 WHERE B.codigo_banco = V.BANCO;

INSERT INTO tarvo_fin.instrucao_banco
  (codigo_banco, codigo_instrucao_cobranca, codigo_instrucao, nao_enviar,
   retorna_tit_carteira_cobranca)
VALUES (104, 1, 1, 0, 0), (104, 2, 2, 0, 1), (104, 4, 3, 0, 0), (104, 6, 5, 0, 0), (104, 9, 12, 0, 0)
ON CONFLICT (codigo_banco, codigo_instrucao_cobranca) DO UPDATE
  SET codigo_instrucao = EXCLUDED.codigo_instrucao;

-- The writers, their banks and their accounts' forms: n, writer (its name after
-- ex_gera_remessa_cobranca_), bank, branch and
-- its digit, account and its digit, layout item (0 CNAB 240, or the old Itaú
-- map's statement; 1 CNAB 400; 2 CNAB 444),
-- cedente code and digit, the company's code at the bank, the identification of
-- the company in collection, the branch's post, acceptance, a guarantor printed,
-- whose registration the file carries, the species of the titles the company
-- prints and of those the bank prints, entries only, the form of the bank
-- numbers of the titles the company prints (a prefix, then the title's sequence
-- 100 × n + its place in so many digits) and the titles' correspondent bank.
CREATE TEMPORARY TABLE gerador_amostra (
  n integer, gerador varchar(60), banco numeric(5), agencia varchar(10), agencia_dv varchar(2),
  conta varchar(20), conta_dv varchar(2), layout numeric(2), cedente varchar(20),
  cedente_dv varchar(2), codigo_empresa varchar(30), identificacao varchar(30), posto varchar(5),
  aceite varchar(1), avalista numeric(1), tipo_cnpj varchar(1), especie_empresa numeric(10),
  especie_banco numeric(10), so_entradas boolean, nn_prefixo varchar(10), nn_largura integer,
  correspondente numeric(5));

INSERT INTO gerador_amostra VALUES
  (1, 'bradesco', 237, '3381', '2', '0020001', '7', 1, '4560001', '1', '00000000000004560001', '00090338100200017', NULL, 'N', 0, 'E', 1, 2, FALSE, '', 7, NULL),
  (2, 'athena', 237, '3381', '2', '0020002', '4', 1, '4560002', '1', '00000000000004560002', '00090338100200024', NULL, 'N', 1, 'E', 1, 2, FALSE, '', 7, NULL),
  (3, 'sifra_bradesco', 237, '3381', '2', '0020003', '1', 1, '4560003', '1', '00000000000004560003', '00090338100200031', NULL, 'N', 0, 'E', 1, 2, FALSE, '', 7, NULL),
  (4, 'sulinvest', 237, '3381', '2', '0020004', '8', 1, '4560004', '1', '00000000000004560004', '00090338100200048', NULL, 'N', 1, 'E', 1, 2, FALSE, '', 7, NULL),
  (5, 'bocombradesco', 237, '3381', '2', '0020005', '5', 1, '4560005', '1', '00000000000004560005', '00090338100200055', NULL, 'N', 1, 'E', 1, 2, FALSE, '', 7, NULL),
  (6, 'bocombbm', 33, '0001', '3', '0020006', '2', 1, '4560006', '1', '00000000000004560006', '00090000100200062', NULL, 'S', 1, 'E', 10333, 10334, FALSE, '', 7, NULL),
  (7, 'bocombbm107', 107, '0001', '7', '0020007', '9', 1, '4560007', '1', '00000000000004560007', '00090000100200079', NULL, 'S', 1, 'E', 11071, 11072, FALSE, '', 7, NULL),
  (8, 'bradesco_sacador', 237, '3381', '2', '0020008', '6', 1, '4560008', '1', '00000000000004560008', '00090338100200086', NULL, 'N', 1, 'E', 1, 2, FALSE, '', 7, NULL),
  (9, 'bradesco_sacador_registro7', 237, '3381', '2', '0020009', '3', 1, '4560009', '1', '00000000000004560009', '00090338100200093', NULL, 'N', 1, 'E', 1, 2, FALSE, '', 7, NULL),
  (10, 'vale_cred', 237, '3381', '2', '0020010', '0', 1, '4560010', '1', '00000000000004560010', '00090338100200100', NULL, 'N', 0, 'E', 1, 2, FALSE, '', 7, NULL),
  (11, 'sifra_opiniao', 237, '3381', '2', '0020011', '7', 1, '4560011', '1', '00000000000004560011', '00090338100200117', NULL, 'N', 0, 'E', 1, 2, FALSE, '', 7, NULL),
  (12, 'bradesco_factoring', 237, '3381', '2', '0020012', '4', 1, '4560012', '1', '00000000000004560012', '00090338100200124', NULL, 'N', 0, 'E', 1, 2, FALSE, '', 7, NULL),
  (13, 'bradesco_generica', 237, '3381', '2', '0020013', '1', 2, '4560013', '1', '00000000000004560013', '00090338100200131', NULL, 'N', 1, 'E', 1, 2, FALSE, '', 7, NULL),
  (14, 'qi_quata', 329, '0001', '9', '0020014', '8', 1, '4560014', '1', '00000000000004560014', '00090000100200148', NULL, 'S', 1, 'E', 13291, 13292, FALSE, '', 7, NULL),
  (15, 'qi_quata_v2', 329, '0001', '9', '0020015', '5', 1, '4560015', '1', '00000000000004560015', '00090000100200155', NULL, 'S', 1, 'E', 13291, 13292, FALSE, '', 7, NULL),
  (16, 'uy3', 457, '0001', '7', '0020016', '2', 1, '4560016', '1', '00000000000004560016', '00090000100200162', NULL, 'S', 1, 'E', 14571, 14572, FALSE, '', 7, NULL),
  (17, 'finaxis', 94, '0001', '4', '0020017', '9', 1, '4560017', '1', '00000000000004560017', '00090000100200179', NULL, 'S', 1, 'E', 10941, 10942, FALSE, '', 7, NULL),
  (18, 'ouribank', 712, '0001', '2', '0020018', '6', 1, '4560018', '1', '00000000000004560018', '00090000100200186', NULL, 'S', 1, 'E', 17121, 17122, FALSE, '', 7, NULL),
  (19, 'BMP', 274, '0001', '4', '0020019', '3', 1, '4560019', '1', '00000000000004560019', '00090000100200193', NULL, 'S', 1, 'E', 12741, 12742, FALSE, '', 7, NULL),
  (20, 'itau_jan00', 341, '0504', '7', '20020', '5', 1, NULL, NULL, NULL, '050400200205', NULL, 'S', 0, 'E', 109, 112, FALSE, '', 7, NULL),
  (21, 'itau_jan00Quinor', 341, '0504', '7', '20021', '3', 2, NULL, NULL, NULL, '050400200213', NULL, 'S', 0, 'E', 109, 112, FALSE, '', 7, NULL),
  (22, 'itau_jan00_qrcodepix', 341, '0504', '7', '20022', '1', 1, NULL, NULL, NULL, '050400200221', NULL, 'S', 0, 'E', 109, 112, FALSE, '', 7, NULL),
  (23, 'itau_novoCNAB400', 341, '0504', '7', '20023', '9', 1, NULL, NULL, NULL, '050400200239', NULL, 'S', 1, 'E', 109, 112, FALSE, '', 7, NULL),
  (24, 'ubspactual', 341, '0504', '7', '20024', '7', 1, NULL, NULL, NULL, '050400200247', NULL, 'S', 0, 'E', 109, 112, FALSE, '', 7, NULL),
  (25, 'voiter', 653, '0001', '1', '20025', '5', 1, NULL, NULL, NULL, '65300000000020025', NULL, 'S', 1, 'E', 16531, 16532, FALSE, '', 7, NULL),
  (26, 'itau', 341, '0504', '7', '20026', '2', 0, NULL, NULL, NULL, '050400200262', NULL, 'S', 0, 'E', 109, 112, FALSE, '', 7, NULL),
  (27, 'santander', 33, '2050', '7', '130020027', '7', 1, NULL, NULL, NULL, '20500002002713002002', NULL, 'N', 0, 'E', 10331, 10332, FALSE, '', 7, NULL),
  (28, 'santanderV2_0', 33, '2050', '7', '130020028', '8', 1, NULL, NULL, NULL, '20500002002813002002', NULL, 'N', 0, 'E', 10331, 10332, FALSE, '', 7, NULL),
  (29, 'banespa', 33, '2050', '7', '130020029', '9', 1, NULL, NULL, NULL, '20500002002913002002', NULL, 'N', 0, 'E', 10331, 10332, FALSE, '', 7, NULL),
  (30, 'citibank', 745, '0001', '0', '0020030', '0', 1, NULL, NULL, NULL, '20030', NULL, 'S', 0, 'E', 17451, 17452, FALSE, '', 7, NULL),
  (31, 'bic', 320, '0012', '4', '0020031', '7', 1, NULL, NULL, NULL, '3200020031', NULL, 'S', 0, 'E', 13201, 13202, FALSE, '', 7, NULL),
  (32, 'hsbc', 399, '4321', '0', '56789', '00', 1, NULL, NULL, NULL, NULL, NULL, 'S', 1, 'E', 13991, 13992, FALSE, '', 7, NULL),
  (33, 'unibanco', 409, '0012', '9', '020033', '1', 1, NULL, NULL, NULL, NULL, NULL, 'S', 0, 'E', 14091, 14092, FALSE, '', 7, NULL),
  (34, 'real', 356, '0321', '2', '0020034', '8', 1, NULL, NULL, NULL, NULL, NULL, 'S', 0, 'E', 13561, 13562, FALSE, '', 7, NULL),
  (35, 'banestes', 21, '0081', '3', '0020035', '5', 1, NULL, NULL, '00000020035', NULL, NULL, 'S', 1, 'E', 10211, 10212, FALSE, '', 7, NULL),
  (36, 'paulista', 611, '0001', '4', '0020036', '2', 1, NULL, NULL, NULL, '6110020036', NULL, 'S', 0, 'E', 16111, 16112, FALSE, '', 7, NULL),
  (37, 'banconordeste', 4, '0016', '0', '0020037', '9', 1, NULL, NULL, NULL, '00160000200379', NULL, 'S', 0, 'E', 10041, 10042, FALSE, '', 7, NULL),
  (38, 'indusval', 653, '0001', '1', '20038', '6', 1, NULL, NULL, NULL, '65300000000020038', NULL, 'S', 1, 'E', 16531, 16532, TRUE, '', 7, NULL),
  (39, 'kobold', 999, '8010', '0', '20039', '3', 1, NULL, NULL, '00020039', NULL, NULL, 'S', 0, 'E', 19991, 19992, FALSE, '', 7, NULL),
  (40, 'trend_bank', 999, '8010', '0', '20040', '0', 1, NULL, NULL, '00020040', NULL, NULL, 'S', 0, 'E', 19991, 19992, FALSE, '', 7, NULL),
  (41, 'zfac', 999, '8010', '0', '20041', '7', 1, NULL, NULL, '00020041', NULL, NULL, 'S', 0, 'E', 19991, 19992, FALSE, '', 7, NULL),
  (42, 'rural', 453, '0815', '9', '0020042', '4', 1, NULL, NULL, '0000020042', '00000000020042', NULL, 'S', 0, 'E', 14531, 14532, FALSE, '', 7, NULL),
  (43, 'factoring_na', 999, '8010', '0', '20043', '1', 1, NULL, NULL, '200043', NULL, NULL, 'S', 1, 'E', 19993, 19994, FALSE, '', 7, NULL),
  (44, 'creditpartners', 999, '8010', '0', '20044', '8', 1, NULL, NULL, '200044', NULL, NULL, 'S', 1, 'E', 19993, 19994, FALSE, '', 7, NULL),
  (45, 'abc_brasil', 246, '0001', '8', '0020045', '5', 1, NULL, NULL, NULL, '00000000000000020045', NULL, 'S', 1, 'E', 12461, 12462, FALSE, '', 7, NULL),
  (46, 'abc_brasilv2', 246, '0001', '8', '0020046', '2', 1, NULL, NULL, NULL, '00000000000000020046', NULL, 'S', 1, 'E', 12461, 12462, FALSE, '', 7, NULL),
  (47, 'correspondente_autbank', 633, '0001', '6', '0020047', '9', 1, NULL, NULL, NULL, '00000000000000020047', NULL, 'N', 0, 'E', 16331, 16332, FALSE, '', 7, 633),
  (48, 'industrial_brasil', 604, '0001', '2', '0020048', '6', 1, NULL, NULL, '00000000020048', '20048', NULL, 'S', 1, 'A', 16041, 16042, FALSE, '', 7, NULL),
  (49, 'industrial_brasilv2', 604, '0001', '2', '0020049', '3', 1, NULL, NULL, '00000000020049', '20049', NULL, 'S', 1, 'E', 16041, 16042, FALSE, '', 7, NULL),
  (50, 'industrial_brasilv3', 604, '0001', '2', '0020050', '0', 1, NULL, NULL, '00000000020050', '20050', NULL, 'S', 1, 'E', 16041, 16042, FALSE, '', 7, NULL),
  (51, 'rendimento', 633, '0001', '6', '0020051', '7', 1, NULL, NULL, NULL, '00000000000000020051', NULL, 'S', 1, 'E', 16331, 16332, FALSE, '', 7, NULL),
  (52, 'rendimento_v2', 633, '0001', '6', '0020052', '4', 1, NULL, NULL, NULL, '00000000000000020052', NULL, 'S', 1, 'E', 16331, 16332, FALSE, '', 7, NULL),
  (53, 'intercap', 630, '0001', '6', '0020053', '1', 1, NULL, NULL, '00000000000000020053', NULL, NULL, 'S', 0, 'E', 16301, 16302, FALSE, '', 7, NULL),
  (54, 'caixa', 104, '0104', '0', '0020054', '8', 1, NULL, NULL, '200054', NULL, NULL, 'N', 0, 'E', 11041, 11042, FALSE, '', 7, NULL),
  (55, 'caixav2', 104, '0104', '0', '0020055', '5', 1, NULL, NULL, '200055', NULL, NULL, 'N', 0, 'E', 11041, 11042, FALSE, '', 7, NULL),
  (56, 'caixav3', 104, '0104', '0', '0020056', '2', 1, NULL, NULL, '200056', NULL, NULL, 'N', 0, 'E', 11041, 11042, FALSE, '', 7, NULL),
  (57, 'sicredi', 748, '0165', NULL, '00623', '1', 1, '00623', '1', NULL, NULL, '02', 'S', 1, 'E', 17481, 17482, FALSE, '252', 5, NULL),
  (58, 'sicrediv1', 748, '0165', NULL, '00658', '4', 1, '00658', '4', NULL, NULL, '02', 'S', 1, 'E', 17481, 17482, FALSE, '252', 5, NULL),
  (59, 'brasil', 1, '1234', '3', '00020059', '3', 1, NULL, NULL, '1234567', NULL, NULL, 'S', 0, 'E', 10011, 10012, FALSE, '1234567', 10, NULL),
  (60, 'brasil_cbr641_7pos', 1, '1234', '3', '00020060', '0', 1, NULL, NULL, '1234567', NULL, NULL, 'S', 0, 'E', 10011, 10012, FALSE, '1234567', 10, NULL),
  (61, 'fidcs_exodus', 1, '1234', '3', '00020061', '7', 1, NULL, NULL, '1234567', NULL, NULL, 'S', 0, 'E', 10011, 10012, FALSE, '1234567', 10, NULL),
  (62, 'cnab240', 133, '0001', '5', '000000020062', '4', 0, NULL, NULL, NULL, '00000000000000020062', NULL, 'S', 0, 'E', 11331, 11332, FALSE, '', 7, NULL),
  (63, 'sicoob', 756, '3069', '2', '00020063', '1', 1, '00020063', '5', NULL, NULL, NULL, 'S', 1, 'E', 17561, 17562, FALSE, '25888', 6, NULL),
  (64, 'safra', 422, '0075', '1', '000020064', '8', 1, NULL, NULL, NULL, '00075000020064', NULL, 'S', 0, 'E', 14221, 14222, FALSE, '', 8, NULL),
  (65, 'safrav1', 422, '0075', '1', '000020065', '5', 1, NULL, NULL, NULL, '00075000020065', NULL, 'S', 0, 'E', 14221, 14222, FALSE, '', 8, NULL),
  (66, 'safrav2', 422, '0075', '1', '000020066', '2', 1, NULL, NULL, NULL, '00075000020066', NULL, 'S', 0, 'E', 14221, 14222, FALSE, '', 8, NULL),
  (67, 'safrav3', 422, '0075', '1', '000020067', '9', 1, NULL, NULL, NULL, '00075000020067', NULL, 'S', 0, 'E', 14221, 14222, FALSE, '', 8, NULL),
  (68, 'daycoval', 707, '0075', '2', '0020068', '6', 1, NULL, NULL, NULL, '000020068', NULL, 'S', 1, 'E', 17071, 17072, FALSE, '', 7, NULL),
  (69, 'daycovalv1', 707, '0075', '2', '0020069', '3', 1, NULL, NULL, NULL, '000020069', NULL, 'S', 1, 'E', 17071, 17072, FALSE, '', 7, NULL),
  (70, 'daycoval_102018', 707, '0075', '2', '0020070', '0', 1, NULL, NULL, NULL, '000020070', NULL, 'S', 1, 'E', 17071, 17072, FALSE, '', 7, NULL),
  (71, 'daycovalv2', 707, '0075', '2', '0020071', '7', 1, NULL, NULL, NULL, '000020071', NULL, 'S', 1, 'E', 17071, 17072, FALSE, '', 7, NULL),
  (72, 'sofisa', 637, '0075', '3', '0020072', '4', 1, NULL, NULL, NULL, '000020072', NULL, 'S', 1, 'E', 16371, 16372, FALSE, '', 7, NULL),
  (73, 'sofisav2', 637, '0075', '3', '0020073', '1', 2, NULL, NULL, NULL, '000020073', NULL, 'S', 1, 'E', 16371, 16372, FALSE, '', 7, NULL),
  (74, 'sofisav2_sacador', 637, '0075', '3', '0020074', '8', 1, NULL, NULL, NULL, '000020074', NULL, 'S', 1, 'E', 16371, 16372, FALSE, '', 7, NULL),
  (75, 'sofisav3_sacador', 637, '0075', '3', '0020075', '5', 1, NULL, NULL, NULL, '000020075', NULL, 'S', 1, 'E', 16371, 16372, FALSE, '', 7, NULL),
  (76, 'sofisav4_sacador', 637, '0075', '3', '0020076', '2', 1, NULL, NULL, NULL, '000020076', NULL, 'S', 1, 'E', 16371, 16372, FALSE, '', 7, NULL),
  (77, 'fibra', 224, '0075', '4', '0020077', '9', 1, NULL, NULL, NULL, '000000020077', NULL, 'S', 1, 'E', 12243, 12242, FALSE, '', 7, NULL),
  (78, 'fibra_v3', 224, '0075', '4', '0020078', '6', 1, NULL, NULL, NULL, '000000020078', NULL, 'S', 1, 'E', 12243, 12242, FALSE, '', 7, NULL),
  (79, 'fibra_v4', 224, '0075', '4', '0020079', '3', 1, NULL, NULL, NULL, '000000020079', NULL, 'S', 1, 'E', 12243, 12242, FALSE, '', 7, NULL),
  (80, 'fibra_v5', 224, '0075', '4', '0020080', '0', 1, NULL, NULL, NULL, '000000020080', NULL, 'S', 1, 'E', 12241, 12242, FALSE, '', 7, NULL),
  (81, 'pine', 643, '0075', '5', '0020081', '7', 1, NULL, NULL, '00020081', '000020081', NULL, 'S', 0, 'E', 16431, 16432, FALSE, '', 7, NULL),
  (82, 'cruzeirodosul', 229, '0075', '7', '0020082', '4', 1, NULL, NULL, '000000020082', '000000020082', NULL, 'S', 0, 'E', 12291, 12292, FALSE, '', 7, NULL),
  (83, 'prosper', 638, '0075', '8', '0020083', '1', 1, NULL, NULL, '000000020083', NULL, NULL, 'S', 0, 'E', 16381, 16382, FALSE, '', 7, NULL),
  (84, 'c6bank', 336, '0075', '6', '0020084', '8', 2, NULL, NULL, NULL, '000000020084', NULL, 'S', 0, 'E', 13361, 13362, FALSE, '', 7, NULL),
  (85, 'votorantim', 655, '0075', '9', '0020085', '5', 1, NULL, NULL, '00020085', NULL, NULL, 'S', 0, 'E', 16551, 16552, FALSE, '', 7, NULL);

INSERT INTO tarvo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito, nome, cnpj)
SELECT 20000 + G.n, G.banco, G.agencia, G.agencia_dv, left(B.nome || ' ' || G.agencia, 60),
       CASE WHEN G.banco = 604 THEN '31.895.683/0001-16' END
  FROM gerador_amostra G JOIN tarvo_fin.banco B ON B.codigo_banco = G.banco;

INSERT INTO tarvo_fin.conta_corrente
  (sequencial_conta_corrente, sequencial_agencia, codigo_empresa, numero_conta, digito, nome, ativa,
   tipo_remessa, layout_remessa, codigo_cedente, digito_cedente, codigo_empresa_banco,
   identificacao_empresa_cobranca, posto_agencia, aceite_cobranca, imprime_sacador_avalista,
   sacador_avalista, tipo_pessoa_avalista, cpf_cnpj_avalista, utiliza_cobrebemx,
   numeracao_remessa_anual, nome_beneficiario, tipo_cnpj_remessa, dias_receb_apos_vencimento,
   uso_banco_cobranca, remessa_cobranca_eletronica)
SELECT 20000 + n, 20000 + n, 1, conta, conta_dv,
       left('COBRANÇA ' || upper(gerador), 60), 'S', 'CM', layout, cedente,
       cedente_dv, codigo_empresa, identificacao, posto, aceite, avalista,
       CASE WHEN avalista = 1 THEN 'FUNDO ÔMEGA DE RECEBÍVEIS' END,
       CASE WHEN avalista = 1 THEN 'J' END, CASE WHEN avalista = 1 THEN '33.444.555/0001-81' END,
       0, 1, 'TARVO DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA', tipo_cnpj, 30, '01',
       'ex_gera_remessa_cobranca_' || gerador
  FROM gerador_amostra;

INSERT INTO tarvo_fin.remessa
  (sequencial_remessa, numero_remessa, codigo_banco, codigo_empresa, data, sequencial_conta_corrente)
SELECT 20000 + n, 100 + n, banco, 1, TIMESTAMP '2025-09-01 08:00:00' + n * INTERVAL '1 minute',
       20000 + n
  FROM gerador_amostra;

-- The invoice of each remittance's first title, with its NF-e access key (its
-- check digit the modulo-11 one of the other 43 digits).
INSERT INTO tarvo_mat.nota_saida
  (sequencial_nota_saida, codigo_empresa, nota_saida, serie, data_emissao, valor_total,
   chave_acesso_nfe, situacao)
SELECT 20000 + n, 1, 20000 + n, '1', DATE '2025-08-25', 1800.00,
       K.CHAVE || pkg_remessa.dv_modulo11(K.CHAVE), 'A'
  FROM gerador_amostra
 CROSS JOIN LATERAL (SELECT '3525081234567800019555001' || lpad((20000 + n)::text, 9, '0') || '1'
                            || lpad((n * 7919)::text, 8, '0') AS CHAVE) K;

-- The titles: place, client, title species, printed by the company, issue and due
-- dates, value, fine (%), daily interest (%), discount (%) and its date, the
-- instruction and its complement.
INSERT INTO tarvo_fin.titulo_receber
  (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente, numero_titulo,
   sequencial_especie_titulo, id_especie_cobranca, codigo_banco, sequencial_conta_corrente,
   numero_titulo_banco, data_emissao, data_vencimento, data_vencimento_original, valor, multa,
   mora_diaria, desconto, data_desconto, banco_correspondente, situacao_aprovacao)
SELECT 10 * (20000 + G.n) + T.K, 1, 1, T.CLIENTE, (20000 + G.n) || '-' || T.K, T.ESPECIE,
       CASE WHEN T.EMPRESA THEN G.especie_empresa ELSE G.especie_banco END, G.banco, 20000 + G.n,
       CASE WHEN NOT T.EMPRESA THEN NULL
            -- HSBC's number is stored with its check digit: its statement sends it as it is
            WHEN G.banco = 399
            THEN pkg_remessa.numero_titulo_hsbc(lpad((100 * G.n + T.K)::text, G.nn_largura, '0'))
            ELSE G.nn_prefixo || lpad((100 * G.n + T.K)::text, G.nn_largura, '0') END,
       T.EMISSAO, T.VENCIMENTO, T.VENCIMENTO, T.VALOR, T.MULTA, T.MORA, T.DESCONTO, T.DATA_DESCONTO,
       G.correspondente, 'A'
  FROM gerador_amostra G
 CROSS JOIN (VALUES
   (1, 20001, 1, TRUE, DATE '2025-08-25', DATE '2025-09-25', 1800.00, 2, 0.033, NULL, NULL::date),
   (2, 20002, 2, FALSE, DATE '2025-08-26', DATE '2025-10-10', 920.40, 0, 0, 4, DATE '2025-10-01'),
   (3, 20003, 1, TRUE, DATE '2025-08-10', DATE '2025-09-10', 640.00, 2, 0.033, NULL, NULL),
   (4, 20004, 1, TRUE, DATE '2025-08-12', DATE '2025-09-12', 1250.00, 0, 0.033, NULL, NULL),
   (5, 20001, 1, TRUE, DATE '2025-08-01', DATE '2025-09-01', 480.00, 0, 0, NULL, NULL),
   (6, 20004, 1, TRUE, DATE '2025-07-20', DATE '2025-08-20', 2100.00, 2.5, 0.033, NULL, NULL))
   T(K, CLIENTE, ESPECIE, EMPRESA, EMISSAO, VENCIMENTO, VALOR, MULTA, MORA, DESCONTO, DATA_DESCONTO)
 WHERE T.K <= 2 OR NOT G.so_entradas;

INSERT INTO tarvo_fin.relacionamento_titulo_receber
  (sequencial_relacionamento, sequencial_titulo_receber, sequencial_nota_saida)
SELECT 20000 + n, 10 * (20000 + n) + 1, 20000 + n FROM gerador_amostra;

-- Two entries, an abatement of 25,00, a new due date, a write-off and a protest.
INSERT INTO tarvo_fin.instrucao_titulo
  (sequencial_instrucao_receber, sequencial_titulo_receber, codigo_instrucao_cobranca,
   sequencial_remessa, data, usuario, complemento, situacao_aprovacao)
SELECT 10 * (20000 + G.n) + I.K, 10 * (20000 + G.n) + I.K, I.CODIGO, 20000 + G.n,
       TIMESTAMP '2025-08-31 10:00:00' + I.K * INTERVAL '1 minute', 'TARVO', I.COMPLEMENTO, 'A'
  FROM gerador_amostra G
 CROSS JOIN (VALUES (1, 1, NULL), (2, 1, NULL), (3, 4, '25,00'), (4, 6, '30/10/2025'), (5, 2, NULL),
                    (6, 9, NULL)) I(K, CODIGO, COMPLEMENTO)
 WHERE I.K <= 2 OR NOT G.so_entradas;

DROP TABLE gerador_amostra;
-- End of every writer's sample remittance ----------------------------------------------
