-- Package PKG_REMESSA (owner TARVO_FIN): the bank's forms of the nosso número,
-- of the cedente code and of the remittance date, and the partially reversed
-- amount of a title. Stand-ins for the host's package: the arguments and the
-- kind of result are the host's. Every nosso número is its digits, left-padded
-- with zeros, followed by its check digit, as wide as the field the bank's
-- writers put it in; the check digit is the one the bank's layout manual
-- defines where it defines one (each function says whose rule it follows), else
-- the plain modulo-11 digit of nosso_numero_modulo11. All are SQL functions:
-- most are single expressions, which the planner inlines into the statements
-- that call them.

-- Remainder by 11 of the weighted sum of a digit string: weights 2 ..
-- p_peso_maximo (at most 9; NULL beyond) from the right, cycling, over up to 64
-- digits. Worked out as one expression, which the planner inlines: every digit
-- becomes a group of four places ("7" gives "0007"), the number they make is
-- multiplied by the weights written as groups after the point (2.000300040005
-- ... from the rightmost digit on), and the group just before the point holds
-- the sum (no group reaches 10,000: 64 digits of 9 times 9 are 5,184). The
-- weights' number is worked out once per statement when the weight is a constant.
CREATE FUNCTION pkg_remessa.resto_modulo11(p_digitos varchar, p_peso_maximo integer DEFAULT 9)
RETURNS integer LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT (mod(trunc(('0' || replace(replace(replace(replace(replace(replace(replace(replace(
                              replace(replace(translate(p_digitos, '0123456789', 'abcdefghij'),
                              'a', '0000'), 'b', '0001'), 'c', '0002'), 'd', '0003'),
                              'e', '0004'), 'f', '0005'), 'g', '0006'), 'h', '0007'),
                              'i', '0008'), 'j', '0009'))::numeric
                    * CASE WHEN p_peso_maximo BETWEEN 2 AND 9
                           THEN ('2.' || substr(repeat(substr('00020003000400050006000700080009',
                                                              1, 4 * (p_peso_maximo - 1)), 64),
                                                 5, 252))::numeric END),
              10000) % 11)::integer
$$;

-- Modulo-11 check digit: 11 minus the remainder, 0 when that is 10 or 11.
CREATE FUNCTION pkg_remessa.dv_modulo11(p_digitos varchar, p_peso_maximo integer DEFAULT 9)
RETURNS varchar LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT (ARRAY['0', '0', '9', '8', '7', '6', '5', '4', '3', '2', '1'])
           [pkg_remessa.resto_modulo11(p_digitos, p_peso_maximo) + 1]::varchar
$$;

-- Modulo-10 check digit: weights 2, 1, 2 ... from the right, the digits of each
-- product summed; 10 minus the remainder, 0 when that is 10. Over up to 64
-- digits, as one expression, the way the modulo-11 remainder is worked out: every
-- digit becomes a group of eight places, the digit sum of its double and the
-- digit itself ("7" gives "00050007"), and the weights' number (a 1 four places
-- after the point for the rightmost digit, a 1 eight places further for the next,
-- and so on in steps of eight and eight plus four) takes from each group the part
-- its position adds up.
CREATE FUNCTION pkg_remessa.dv_modulo10(p_digitos varchar) RETURNS varchar
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT ((10 - mod(trunc(('0' || replace(replace(replace(replace(replace(replace(replace(
                                   replace(replace(replace(translate(p_digitos, '0123456789',
                                                                     'abcdefghij'),
                                   'a', '00000000'), 'b', '00020001'), 'c', '00040002'),
                                   'd', '00060003'), 'e', '00080004'), 'f', '00010005'),
                                   'g', '00030006'), 'h', '00050007'), 'i', '00070008'),
                                   'j', '00090009'))::numeric
                          * ('0.' || repeat('0001000100000000', 32))::numeric),
                    10000) % 10) % 10)::varchar
$$;

-- The digits of a text, in their order; NULL when it has none.
CREATE FUNCTION pkg_remessa.somente_digitos(p_texto varchar) RETURNS varchar
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT nullif(translate(p_texto, translate(p_texto, '0123456789', ''), ''), '')::varchar
$$;

-- The digits of a text left-padded with zeros to p_largura (the last p_largura
-- digits when there are more); NULL when the text has no digits.
CREATE FUNCTION pkg_remessa.digitos(p_texto varchar, p_largura integer) RETURNS varchar
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT right(repeat('0', p_largura) || pkg_remessa.somente_digitos(p_texto), p_largura)::varchar
$$;

-- The common shape: the number as p_largura digits followed by the modulo-11
-- digit (weights 2 .. 9) of the digits of p_base and that number. NULL when the
-- number has no digits.
CREATE FUNCTION pkg_remessa.nosso_numero_modulo11(p_base varchar, p_numero varchar,
                                                  p_largura integer)
RETURNS varchar LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT pkg_remessa.digitos(p_numero, p_largura)
         || pkg_remessa.dv_modulo11(coalesce(pkg_remessa.somente_digitos(p_base), '')
                                    || pkg_remessa.digitos(p_numero, p_largura))
$$;

-- Bradesco's rule (its CNAB 400 layout, 071-082): the number as 11 digits
-- followed by the modulo-11 digit (weights 2 .. 7) of the wallet (2 digits) and
-- the number; remainder 1 gives "P", remainder 0 gives "0".
CREATE FUNCTION pkg_remessa.numero_titulo_bradesco(p_carteira varchar, p_numero varchar)
RETURNS varchar LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT pkg_remessa.digitos(p_numero, 11)
         || (ARRAY['0', 'P', '9', '8', '7', '6', '5', '4', '3', '2', '1'])
              [pkg_remessa.resto_modulo11(coalesce(pkg_remessa.digitos(p_carteira, 2), '00')
                                          || pkg_remessa.digitos(p_numero, 11), 7) + 1]
$$;

-- Bradesco's correspondents (QI Quatá, UY3, Finaxis, BMP) use Bradesco's rule.
CREATE FUNCTION pkg_remessa.numero_titulo_qi_quata(p_carteira varchar, p_numero varchar)
RETURNS varchar LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT pkg_remessa.numero_titulo_bradesco(p_carteira, p_numero)
$$;
CREATE FUNCTION pkg_remessa.numero_titulo_uy3(p_carteira varchar, p_numero varchar)
RETURNS varchar LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT pkg_remessa.numero_titulo_bradesco(p_carteira, p_numero)
$$;
CREATE FUNCTION pkg_remessa.numero_titulo_finaxis(p_carteira varchar, p_numero varchar)
RETURNS varchar LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT pkg_remessa.numero_titulo_bradesco(p_carteira, p_numero)
$$;
CREATE FUNCTION pkg_remessa.numero_titulo_bmp(p_carteira varchar, p_numero varchar)
RETURNS varchar LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT pkg_remessa.numero_titulo_bradesco(p_carteira, p_numero)
$$;

-- C6 Bank: 11 digits, check digit over wallet and number (12 in all).
CREATE FUNCTION pkg_remessa.numero_titulo_c6bank(p_carteira varchar, p_numero varchar)
RETURNS varchar LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT pkg_remessa.nosso_numero_modulo11(p_carteira, p_numero, 11)
$$;

-- Banco do Brasil: with an agreement code of 7 digits or more, 17 digits, the
-- agreement followed by the title's sequence of 10 (the number as the bank
-- numbers it, stored whole on the title), without check digit, as its CBR641
-- layout gives them (064-080, note 06); otherwise 11 digits and the plain
-- modulo-11 check digit, "X" for a remainder of 1.
CREATE FUNCTION pkg_remessa.numero_titulo_brasil(p_numero varchar, p_tamanho_convenio numeric)
RETURNS varchar LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN coalesce(p_tamanho_convenio, 0) >= 7 THEN pkg_remessa.digitos(p_numero, 17)
              ELSE pkg_remessa.digitos(p_numero, 11)
                   || (ARRAY['0', 'X', '9', '8', '7', '6', '5', '4', '3', '2', '1'])
                        [pkg_remessa.resto_modulo11(pkg_remessa.digitos(p_numero, 11)) + 1] END
$$;

-- Caixa: the wallet as 2 digits (the nosso número's modality in Caixa's SIGCB
-- layout, NE015: 14 registered and printed by the company, 11 printed by the
-- bank), the free number as 15 digits, then "-" and the modulo-11 check digit
-- over both (weights 2 .. 9, 0 where 11 minus the remainder passes 9); without
-- the check-digit part for CobreBemX accounts.
CREATE FUNCTION pkg_remessa.numero_titulo_banco_cef(p_carteira varchar, p_numero varchar,
                                                    p_utiliza_cobrebemx numeric)
RETURNS varchar LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN coalesce(p_utiliza_cobrebemx, 0) <> 0
              THEN coalesce(pkg_remessa.digitos(p_carteira, 2), '00')
                   || pkg_remessa.digitos(p_numero, 15)
              ELSE coalesce(pkg_remessa.digitos(p_carteira, 2), '00')
                   || pkg_remessa.digitos(p_numero, 15) || '-'
                   || pkg_remessa.dv_modulo11(coalesce(pkg_remessa.digitos(p_carteira, 2), '00')
                                              || pkg_remessa.digitos(p_numero, 15)) END
$$;

-- Banks whose number is checked together with the branch and the wallet:
-- 10 digits, check digit over branch, wallet and number.
CREATE FUNCTION pkg_remessa.numero_titulo_industrial(p_agencia varchar, p_carteira varchar,
                                                     p_numero varchar)
RETURNS varchar LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT pkg_remessa.nosso_numero_modulo11(concat(p_agencia, p_carteira), p_numero, 10)
$$;
CREATE FUNCTION pkg_remessa.numero_titulo_abc_brasil(p_agencia varchar, p_carteira varchar,
                                                     p_numero varchar)
RETURNS varchar LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT pkg_remessa.nosso_numero_modulo11(concat(p_agencia, p_carteira), p_numero, 10)
$$;
CREATE FUNCTION pkg_remessa.numero_titulo_original(p_agencia varchar, p_carteira varchar,
                                                   p_numero varchar)
RETURNS varchar LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT pkg_remessa.nosso_numero_modulo11(concat(p_agencia, p_carteira), p_numero, 10)
$$;
CREATE FUNCTION pkg_remessa.numero_titulo_fibra(p_agencia varchar, p_carteira varchar,
                                                p_numero varchar)
RETURNS varchar LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT pkg_remessa.nosso_numero_modulo11(concat(p_agencia, p_carteira), p_numero, 10)
$$;
CREATE FUNCTION pkg_remessa.numero_titulo_pine(p_agencia varchar, p_carteira varchar,
                                               p_numero varchar)
RETURNS varchar LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT pkg_remessa.nosso_numero_modulo11(concat(p_agencia, p_carteira), p_numero, 10)
$$;
CREATE FUNCTION pkg_remessa.numero_titulo_asa(p_agencia varchar, p_carteira varchar,
                                              p_numero varchar)
RETURNS varchar LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT pkg_remessa.nosso_numero_modulo11(concat(p_agencia, p_carteira), p_numero, 10)
$$;

-- BIC: 6 digits, check digit over branch and number (the statement puts a "0"
-- in front: 8 in all).
CREATE FUNCTION pkg_remessa.numero_titulo_bicbanco(p_agencia varchar, p_numero varchar)
RETURNS varchar LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT pkg_remessa.nosso_numero_modulo11(p_agencia, p_numero, 6)
$$;

-- Banks whose number is checked alone, each as wide as its writers' field:
-- Voiter 8 (Itaú's map, 063-070), Unibanco 11, Citibank 12, HSBC 11 (its
-- layout's 063-073), Banestes 10.
CREATE FUNCTION pkg_remessa.numero_titulo_voiter(p_numero varchar)
RETURNS varchar LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT pkg_remessa.nosso_numero_modulo11(NULL, p_numero, 7)
$$;
CREATE FUNCTION pkg_remessa.numero_titulo_unibanco(p_numero varchar)
RETURNS varchar LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT pkg_remessa.nosso_numero_modulo11(NULL, p_numero, 10)
$$;
CREATE FUNCTION pkg_remessa.numero_titulo_citibank(p_numero varchar)
RETURNS varchar LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT pkg_remessa.nosso_numero_modulo11(NULL, p_numero, 11)
$$;
CREATE FUNCTION pkg_remessa.numero_titulo_hsbc(p_numero varchar)
RETURNS varchar LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT pkg_remessa.nosso_numero_modulo11(NULL, p_numero, 10)
$$;
CREATE FUNCTION pkg_remessa.numero_titulo_banestes(p_numero varchar)
RETURNS varchar LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT pkg_remessa.nosso_numero_modulo11(NULL, p_numero, 9)
$$;

-- Santander's rule (its CNAB 400 layout, note 3), which Banco do Nordeste's
-- layout states as well (note 0): the number as 7 digits followed by its
-- modulo-11 digit, weights 2 .. 9 from the right; remainders 0 and 1 give "0",
-- 10 gives "1", any other r gives 11 - r.
CREATE FUNCTION pkg_remessa.numero_titulo_santander(p_numero varchar)
RETURNS varchar LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT pkg_remessa.nosso_numero_modulo11(NULL, p_numero, 7)
$$;

-- Safra's rule (its CNAB 400 layout, 10.2): the number as 8 digits followed by
-- its modulo-11 digit, weights 2 .. 9 from the right; remainder 0 gives "1",
-- 1 gives "0", any other r gives 11 - r.
CREATE FUNCTION pkg_remessa.numero_titulo_safra(p_numero varchar)
RETURNS varchar LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT pkg_remessa.digitos(p_numero, 8)
         || (ARRAY['1', '0', '9', '8', '7', '6', '5', '4', '3', '2', '1'])
              [pkg_remessa.resto_modulo11(pkg_remessa.digitos(p_numero, 8)) + 1]
$$;

-- Rural: 7 digits, check digit over the company's collection code and number.
CREATE FUNCTION pkg_remessa.numero_titulo_rural(p_identificacao varchar, p_numero varchar)
RETURNS varchar LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT pkg_remessa.nosso_numero_modulo11(p_identificacao, p_numero, 7)
$$;

-- Sicredi's rule (its CNAB 400 layout, 5.4): the number (year, byte and
-- sequence: 8 digits) followed by the modulo-11 digit (weights 2 .. 9, 0 for
-- 10 and 11) of branch (4), post (2, "00" when it has no digits), cedente code
-- (5) and the number.
CREATE FUNCTION pkg_remessa.numero_titulo_sicredi(p_agencia varchar, p_posto varchar,
                                                  p_cedente varchar, p_numero varchar)
RETURNS varchar LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT pkg_remessa.nosso_numero_modulo11(
           concat(coalesce(pkg_remessa.digitos(p_agencia, 4), '0000'),
                  coalesce(pkg_remessa.digitos(p_posto, 2), '00'),
                  coalesce(pkg_remessa.digitos(p_cedente, 5), '00000')),
           p_numero, 8)
$$;

-- Sicoob, whose layout (071-082) takes the number as Bradesco's of wallet 09
-- (year, prefix and sequence: 11 digits) with its check digit, "0" to "9" or
-- "P": Bradesco's rule. Branch and cedente code do not enter it.
CREATE FUNCTION pkg_remessa.numero_titulo_sicoob(p_agencia varchar, p_cedente varchar,
                                                 p_numero varchar)
RETURNS varchar LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT pkg_remessa.numero_titulo_bradesco('09', p_numero)
$$;

-- Itaú's rule (its CNAB 400 layout, annex 4): 8 digits followed by the
-- modulo-10 digit of branch (4), account (5), wallet (3) and number; for wallets
-- 126, 131, 146, 150 and 168 of wallet and number alone.
CREATE FUNCTION pkg_remessa.numero_titulo_itau(p_agencia varchar, p_conta varchar,
                                               p_carteira varchar, p_numero varchar)
RETURNS varchar LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT pkg_remessa.digitos(p_numero, 8)
         || pkg_remessa.dv_modulo10(
              CASE WHEN pkg_remessa.digitos(p_carteira, 3) IN ('126', '131', '146', '150', '168')
                   THEN ''
                   ELSE coalesce(pkg_remessa.digitos(p_agencia, 4), '0000')
                        || coalesce(pkg_remessa.digitos(p_conta, 5), '00000') END
              || coalesce(pkg_remessa.digitos(p_carteira, 3), '000')
              || pkg_remessa.digitos(p_numero, 8))
$$;

-- The cedente code as the bank receives it: for Sicredi (748) its digits as
-- they are (the code of 5 digits and its digit; the header takes the code), for
-- the other banks its digits left-padded with zeros to 20; NULL when it has
-- none.
CREATE FUNCTION pkg_remessa.formata_codigo_cedente(p_banco numeric, p_codigo varchar)
RETURNS varchar LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN p_banco = 748
              THEN pkg_remessa.somente_digitos(p_codigo)
              ELSE pkg_remessa.digitos(p_codigo, 20) END::varchar
$$;

-- The remittance date as the bank's header takes it: YYYYMMDD for Sicredi
-- (748), whose header date (095-102) has 8 digits, DDMMYY for every other bank
-- (their CNAB 400 headers have 6; the CNAB 240 headers read the remittance's
-- date in their own form).
CREATE FUNCTION pkg_remessa.formata_data_remessa(p_banco numeric, p_data timestamp)
RETURNS varchar LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT to_char(p_data, CASE WHEN p_banco = 748 THEN 'YYYYMMDD' ELSE 'DDMMYY' END)
$$;

-- Partially reversed amount of a title (kept on the title), 0 when none; NULL
-- for an unknown title.
-- The set-returning form (one row, none for an unknown title) is a single
-- SELECT that the planner inlines into a statement as a join.
CREATE FUNCTION pkg_remessa.valor_estorno_parcial_de(p_titulo numeric) RETURNS SETOF numeric
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT coalesce(t.valor_estorno_parcial, 0)
    FROM tarvo_fin.titulo_receber t
   WHERE t.sequencial_titulo_receber = p_titulo
$$;
CREATE FUNCTION pkg_remessa.valor_estorno_parcial(p_titulo numeric) RETURNS numeric
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT v FROM pkg_remessa.valor_estorno_parcial_de(p_titulo) v
$$;
