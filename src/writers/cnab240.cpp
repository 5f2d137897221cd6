/*
 * Builds 240-position files with two levels: a file header and trailer around one batch, whose own
 * header and trailer enclose the segments P, Q and R of each title. The frame function fixes the
 * order and the common fields and takes the rest from a Fields value. The bank 756 set supplies a
 * complete base, and the generic map replaces members of it with choices made on the row's bank
 * code. Two named counters, raised by the records themselves, give the segment sequence and the
 * batch total.
 */
#include "writers/cnab240.h"

#include <utility>

#include "writers/cnab400_fields.h"
#include "writers/form_job.h"
#include "writers/number_fields.h"
#include "writers/writer_routines.h"

namespace writers::cnab240 {
namespace {

using cnab400::name_text;

const Col kBank{"CODIGO_BANCO_REMESSA"};
// Tested on each row; it selects the modality for bank 756, and the wallet and a header word for
// bank 21.
const Condition kOneWay = number_is("TIPO_COBRANCA", 1);

// The code is captured by value, so the condition stays valid after this function returns, and the
// bank is read from the row each time it is tested.
Condition bank_is(int code) {
  return [code](Run& r) { return r.number(kBank) == code; };
}

// The field of the first bank in `cases` that the row names, else `otherwise`.
Field by_bank(std::vector<std::pair<int, Field>> cases, Field otherwise) {
  // The chain is built from the inside out. With cases 21 and 133 the result tests 21, then 133,
  // then falls to the default; walking the list backwards is what makes the first entry the
  // outermost test, so it would win over a later duplicate.
  Field f = std::move(otherwise);
  for (auto it = cases.rbegin(); it != cases.rend(); ++it)
    f = choose(bank_is(it->first), std::move(it->second), std::move(f));
  return f;
}

// "2" when the number column is above 0, else "0": the interest and fine codes.
Field code_2_when_positive(std::string_view column) {
  // The test is on the value, so a missing charge is stated as "0" instead of being left blank.
  return choose(positive(column), lit("2"), lit("0"));
}

// The second character of a column, Z 1.
Field second_character(std::string_view column) {
  // Used for two-digit type codes where the record has room for one digit: "02" gives "2".
  return col(column) | chars(2, 2) | Z(1);
}

// The account block's first 19 positions, general form.
Field account_general() {
  // 5 + 1 + 12 + 1 = 19 characters; the caller adds the twentieth.
  return join(
      {col("PREFIXO_AGENCIA") | first(5) | Z(5), col("DIGITO_AGENCIA") | first(1) | upper | S(1),
       col("CONTA_CORRENTE") | first(12) | Z(12), col("DIGITO_CONTA_CORRENTE") | first(1) | S(1)});
}

// Also 19 characters, 1 + 4 + 8 + 5 + 1, so it can stand in for the general form without moving
// the position that follows.
Field account_341() {
  return join({lit("0"), col("PREFIXO_AGENCIA") | first(4) | Z(4), lit(" 0000000"),
               col("CONTA_CORRENTE") | first(5) | Z(5), blanks(1)});
}

// The 20-position account block; `last` is position 20 of the general and
// bank-341 forms (the file header writes "0", the others a blank).
Field account_block(const char* last) {
  // The item is tested before the bank, so item 1 writes the company's identification over the
  // full 20 positions whatever the bank is. Bank 21 has its own ending, "0 ", and ignores the
  // argument.
  return choose(
      [](Run& r) { return r.item() == 1; }, col("IDENTIFICACAO_EMPRESA_COBRANCA") | Z(20),
      by_bank({{341, join({account_341(), lit(last)})},
               {21, join({lit("00000 "), col("CONTA_CORRENTE") | first(12) | Z(12), lit("0 ")})}},
              join({account_general(), lit(last)})));
}

Field protest_positive() {
  return Field(choose(positive("DIAS_PROTESTO"), lit("2"), lit("3")));
}

// The counts and amounts of the first `kinds` collection kinds, as the
// statement delivers them (zeros without rows).
Field cash_totals(int kinds) {
  // The names set the order in the trailer, and kinds may not exceed the four of them. Each kind
  // takes 6 + 17 = 23 characters, so four take 92 and two take 46; callers fill the remainder of
  // the 217 positions themselves.
  static const char* const kNames[] = {"SIMPLES", "VINCULADA", "CAUCIONADA", "DESCONTADA"};
  std::vector<Field> parts;
  for (int i = 0; i < kinds; ++i)
    parts.push_back(join({cnab400::raw(std::string("QTDE_COBRANCA_") + kNames[i], 6, true),
                          cnab400::raw(std::string("VALOR_COBRANCA_") + kNames[i], 17, true)}));
  return join(std::move(parts));
}

// Segment P 18-240 in bank 341's form after its account block (fitted to
// Itaú's CNAB 240: wallet and nosso número at 38-49, document number 63-72 and
// 5 blanks, zeros 227-239).
Field itau_segment_p(const Field& account_block) {
  // Covers the same 223 positions as segment_p, because frame chooses between the two for each
  // row. The account block arrives as a parameter, already in the form chosen for the row's bank.
  return join({account_block,
               col("CARTEIRA_IMPRESSAO") | trimmed | first(3) | Z(3),
               col("NOSSO_NUMERO") | first(9) | Z(9),
               blanks(8),
               lit("00000"),
               col("NUMERO_TITULO") | first(10) | upper | S(10),
               blanks(5),
               col("DATA_VENCIMENTO_240") | Z(8),
               col("VALOR") | Z(15),
               lit("00000 02"),
               cnab400::acceptance(cnab400::Accepted::ByFirstLetter),
               col("DATA_EMISSAO_240") | Z(8),
               lit("0"),
               col("DATA_VENCIMENTO_240") | Z(8),
               col("VALOR_MORA_DIARIA") | Z(15),
               lit("0"),
               col("DATA_DESCONTO_240") | Z(8),
               col("VALOR_DESCONTO") | Z(15),
               zeros(15),
               col("VALOR_ABATIMENTO") | Z(15),
               col("SEU_NUMERO") | first(25) | upper | S(25),
               protest_positive(),
               choose(positive("DIAS_PROTESTO"), col("DIAS_PROTESTO") | Z(2), lit("00")),
               lit("0"),
               blanks(2),
               zeros(13),
               blanks(1)});
}

// Segment P 18-240 of the other banks.
Field segment_p(const Fields& f) {
  // Members taken from f must keep their widths, since the positions are only sums: account 20 and
  // nosso número 20 reach 57, the wallet is 58, at_59 and at_106 are one character each, and
  // p_tail fills the last 11.
  return join({f.account_block,
               f.nosso_numero,
               f.wallet,
               f.at_59,
               blanks(1),
               choose(number_is("IMPRIME_BOLETO", 0), lit("11"), lit("22")),
               col("NUMERO_TITULO") | first(15) | upper | S(15),
               col("DATA_VENCIMENTO_240") | Z(8),
               col("VALOR") | Z(15),
               lit("00000"),
               f.at_106,
               lit("02"),
               cnab400::acceptance(cnab400::Accepted::ByFirstLetter),
               col("DATA_EMISSAO_240") | Z(8),
               f.interest_code,
               f.interest_date,
               f.interest_amount,
               choose(positive("VALOR_DESCONTO"), lit("1"), lit("0")),
               col("DATA_DESCONTO_240") | Z(8),
               col("VALOR_DESCONTO") | Z(15),
               zeros(15),
               col("VALOR_ABATIMENTO") | Z(15),
               col("SEU_NUMERO") | first(25) | upper | S(25),
               f.protest_code,
               f.protest_days,
               lit("0"),
               blanks(3),
               col("MOEDA") | Z(2),
               f.p_tail});
}

// 1-17 of a segment: bank, batch, type "3", sequence, segment, movement.
Field segment_opening(const Fields& f, const char* segment) {
  // 3 + 5 + 5 + 2 + 2 = 17 characters. The sequence comes from a counter that each segment record
  // names, so P, Q and R of one title carry different numbers.
  return join({f.bank_code, lit("00013"), counter("sequencia_lote") | Z(5),
               lit(std::string(segment) + " "), col("CODIGO_INSTRUCAO_COBRANCA") | Z(2)});
}

// Names both counters for a segment: its sequence inside the batch and the batch's record count. A
// segment added without this helper would be left out of both.
Record segment(std::vector<Field> fields) {
  return {std::move(fields), true, {}, {"sequencia_lote", "registros_lote"}};
}

}  // namespace

// Either 1 + 15 + 40 characters of guarantor data or 56 blanks, so what follows in segment Q
// always starts at 210.
Field drawer_block() {
  return choose(
      cnab400::prints_guarantor(),
      join({second_character("TIPO_INSCRICAO_SAC_AVAL_240"), col("CPF_CNPJ_AVALISTA") | Z(15),
            col("SACADOR_AVALISTA") | upper | A(40) | folded}),
      blanks(56));
}

// The number passed in must be 20 wide: 3 + 20 + 8 = 31 then ends the record at 240.
Field correspondent(Field nosso) {  // segment Q 210-240
  return join({col("BANCO_CORRESPONDENTE") | Z(3), std::move(nosso), blanks(8)});
}

// Assembles the layout from f, whose members must already have the right widths, except the
// company inscription, which is kept unformatted because the file header needs 14 digits and the
// batch header 15.
Layout frame(const Fields& f, std::vector<int> items, Refusals refusals) {
  Layout l;
  l.length = 240;
  l.items = std::move(items);
  l.refusals = std::move(refusals);
  l.numbering = Numbering::Counter;
  l.header = {
      {{f.bank_code, lit("00000"), blanks(9), f.company_type, f.company_inscription | Z(14),
        f.company_field, f.account_block_header, f.company_name, f.bank_name, blanks(10), lit("1"),
        col("DATA_HORA_REMESSA_240") | Z(14), col("NUMERO_REMESSA") | Z(6), f.file_version,
        f.density, f.file_header_tail}},
      {{f.bank_code, lit("00011R01"), f.batch_12_13, f.batch_version, blanks(1), f.company_type,
        f.company_inscription | Z(15), f.company_field, f.account_block, f.company_name, blanks(80),
        col("NUMERO_REMESSA") | Z(8), col("DATA_REMESSA_240") | Z(8), lit("00000000"), blanks(33)},
       true,
       {},
       {"registros_lote"}}};
  // Whether a special form exists at all is settled while the layout is built; if it does, its
  // condition is then tested for each row. With no such condition set, as in the bank 756 fields,
  // segment_p alone is used.
  const Field p = f.itau_form ? choose(f.itau_form, itau_segment_p(f.account_block), segment_p(f))
                              : segment_p(f);
  // The three segments of a title are written in this order, each as its own 240-position record
  // with its own sequence number.
  l.per_row = {{segment({segment_opening(f, "P"), p})},
               {segment({segment_opening(f, "Q"), second_character("TIPO_INSCRICAO_CLIENTE"),
                         col("CPF_CNPJ_CLIENTE") | Z(15), f.segment_q_name,
                         name_text("ENDERECO_CLIENTE", 40), name_text("BAIRRO_CLIENTE", 15),
                         col("CEP_CLIENTE") | Z(8), name_text("CIDADE_CLIENTE", 15),
                         name_text("UF_CLIENTE", 2), f.segment_q_tail})},
               {segment({segment_opening(f, "R"), lit("0"), zeros(8 + 15), lit("0"), zeros(8 + 15),
                         code_2_when_positive("PORCENTAGEM_MULTA"), f.fine_date,
                         col("PORCENTAGEM_MULTA_2C") | Z(15), blanks(110), zeros(8 + 3 + 5),
                         blanks(1), zeros(12), blanks(2), lit("0"), blanks(9)})}};
  // The batch header and this batch trailer name registros_lote as the segments do. Two titles
  // make 1 + 6 + 1 = 8 batch records, while the segment sequence counts only the 6. The file
  // header and the file trailer stay outside the batch count.
  l.trailer = {
      {{f.bank_code, lit("00015"), blanks(9), counter("registros_lote") | Z(6), f.batch_totals},
       true,
       {},
       {"registros_lote"}},
      {{f.bank_code, lit("99999"), blanks(9), lit("000001"), record_number() | Z(6), lit("000000"),
        blanks(205)}}};
  return l;
}

namespace bank756 {

// Fills the members that frame uses except itau_form, which stays unset. The generic map starts
// from this set, so a change here also reaches the banks for which that map names no case of their
// own.
Fields fields() {
  Fields f;
  f.bank_code = col("CODIGO_BANCO_REMESSA") | first(3) | Z(3);
  f.company_type = second_character("TIPO_INSCRICAO_EMPRESA");
  f.company_inscription = col("INSCRICAO_EMPRESA");
  f.company_name = name_text("NOME_EMPRESA", 30);
  f.bank_name = name_text("NOME_BANCO_REMESSA", 30);
  f.file_version = col("VERSAO_LEIAUTE_ARQUIVO") | Z(3);
  f.density = col("DENSIDADE_GRAVACAO") | Z(5);
  f.file_header_tail = blanks(69);
  f.batch_12_13 = blanks(2);
  f.batch_version = col("VERSAO_LEIAUTE_LOTE") | Z(3);
  f.company_field = blanks(20);
  f.account_block_header = join({account_general(), lit("0")});
  f.account_block = join({account_general(), blanks(1)});
  // 10 + 2 + 2 + 1 + 5 = 20 characters, the width segment P reserves for this number.
  f.nosso_numero = join({col("NOSSO_NUMERO") | first(10) | upper | Z(10), lit("01"),
                         choose(kOneWay, lit("03"), lit("01")), lit("4"), blanks(5)});
  f.wallet = col("CARTEIRA_IMPRESSAO") | first(1) | trimmed | Z(1);
  f.at_59 = lit("0");
  f.at_106 = blanks(1);
  f.interest_code = code_2_when_positive("PORCENTAGEM_MORA_DIARIA");
  f.interest_date = col("DATA_VENCIMENTO_240") | Z(8);
  f.interest_amount = col("PORCENTAGEM_MORA_MES") | Z(15);
  f.protest_code = protest_positive();
  // Uses the same test as the code before it, so 5 days gives "2" and "05", and 0 days gives "3"
  // and "00".
  f.protest_days = choose(positive("DIAS_PROTESTO"), col("DIAS_PROTESTO") | Z(2), lit("00"));
  f.p_tail = join({zeros(10), blanks(1)});
  f.segment_q_name = name_text("RAZAO_SOCIAL_CLIENTE", 40);
  f.segment_q_tail = join({drawer_block(), correspondent(col("NOSSO_NUMERO_BCOCORRESPONDENTE") |
                                                         first(20) | upper | Z(20))});
  f.fine_date = col("DATA_VENCIMENTO_240") | Z(8);
  // Four kinds at 23 characters plus 125 blanks make the 217 positions of the batch trailer after
  // its record count.
  f.batch_totals = join({cash_totals(4), blanks(125)});
  return f;
}

}  // namespace bank756

const Layout& generic() {
  static const Layout l = [] {
    // Every bank's fields, chosen by the row's bank; bank 756's are the general ones
    // but for the company field.
    Fields f = bank756::fields();
    // Several banks are listed with the same blanks because the default now writes the
    // identification; removing an entry would send that column to the bank's file.
    f.company_field = by_bank({{756, blanks(20)}, {341, blanks(20)}, {21, blanks(20)}},
                              col("IDENTIFICACAO_EMPRESA_COBRANCA") | S(20));
    // The two blocks differ only in the last position, and only in the general and bank 341 forms.
    f.account_block_header = account_block("0");
    f.account_block = account_block(" ");
    f.file_header_tail =
        by_bank({{21, join({choose(kOneWay, lit("CARNES"), lit("REMESSA")) | S(7), blanks(62)})},
                 {341, join({blanks(54), lit("000"), blanks(12)})}},
                blanks(69));
    f.batch_12_13 = by_bank({{341, lit("00")}}, blanks(2));
    // The member is read before it is assigned, so the case for 756 still holds the base form.
    // Each alternative is 20 wide, as the default shows: 17 characters padded by S(20).
    f.nosso_numero =
        by_bank({{21, join({col("NOSSO_NUMERO") | first(10) | upper | Z(10), blanks(10)})},
                 {133, join({lit("00000000"), col("NOSSO_NUMERO") | first(12) | upper | Z(12)})},
                 {756, f.nosso_numero}},
                col("NOSSO_NUMERO") | first(17) | upper | S(20));
    f.wallet = by_bank({{21, choose(kOneWay, lit("3"), lit("1"))}}, f.wallet);
    f.at_59 = by_bank({{21, lit("1")}}, lit("0"));
    f.at_106 = by_bank({{21, lit("0")}}, blanks(1));
    // Banks 21 and 133 state "1" even when the interest is zero; the others keep the test on the
    // percentage. The amount below changes for the same two banks, so code and amount must be
    // edited together.
    f.interest_code = by_bank({{21, lit("1")}, {133, lit("1")}}, f.interest_code);
    f.interest_amount = by_bank(
        {{21, col("VALOR_MORA_DIARIA_133") | Z(15)}, {133, col("VALOR_MORA_DIARIA_133") | Z(15)}},
        f.interest_amount);
    // The days are tested first, so the bank matters only for a title with protest: bank 133 then
    // writes "1" and the others "2".
    f.protest_code =
        choose(positive("DIAS_PROTESTO"), by_bank({{133, lit("1")}}, lit("2")), lit("3"));
    f.p_tail = by_bank({{133, zeros(11)}}, f.p_tail);
    // Setting this condition makes frame add the alternative segment P. That form has its own
    // fixed fields, so members such as nosso_numero and wallet do not affect it.
    f.itau_form = bank_is(341);
    f.segment_q_name = by_bank({{341, join({name_text("RAZAO_SOCIAL_CLIENTE", 30), blanks(10)})}},
                               name_text("RAZAO_SOCIAL_CLIENTE", 40));
    const Field correspondent_general =
        correspondent(col("NOSSO_NUMERO_BCOCORRESPONDENTE") | first(20) | upper | Z(20));
    // Each alternative must fill the 87 positions from 154 to 240. For bank 21 that is 56 + 13 +
    // 18, for bank 341 it is 56 + 3 + 28, and for bank 133 it is 1 + 15 + 40 + 31.
    f.segment_q_tail =
        by_bank({{133, join({lit("0"), zeros(15), blanks(40), correspondent_general})},
                 {21, join({drawer_block(), lit("000      0000"), blanks(18)})},
                 {341, join({drawer_block(), lit("000"), blanks(28)})}},
                f.segment_q_tail);
    // Each form is 217 wide. Bank 341 reports two kinds and writes 46 zeros where the other two
    // would stand, and bank 133 has 92 zeros in place of the totals.
    f.batch_totals = by_bank({{1, blanks(217)},
                              {133, join({zeros(92), blanks(125)})},
                              {341, join({cash_totals(2), zeros(46), blanks(125)})}},
                             f.batch_totals);
    // The map serves items 0 and 1, and account_block tells them apart. The first refusal text is
    // left empty and the second is given.
    return frame(f, {0, 1}, {{}, "Layout não disponível para o Banco informado."});
  }();
  return l;
}

}  // namespace writers::cnab240

// Passes the shared map and the form's object on; both levels of the pointer must be non-null.
void GeraRemessaCobrancaCNAB240(TF_ArquivoRemessaDetalhe** f) {
  writers::write_from_form(writers::cnab240::generic(), **f);
}
