/*
 * Writes the bank's remittance in two formats, each a Layout built on the first call and kept for
 * the rest of the program. Both share the refusal text and the helpers that put the guarantor in
 * the company's place. The CNAB 240 map starts from the bank's default fields, replaces some and
 * passes them to the common frame; the CNAB 400 map lists its records outright. The form entry
 * point goes through write, which hands both layouts to write_chosen.
 */
#include "writers/sicoob.h"

#include "writers/cnab240.h"
#include "writers/cnab400_fields.h"
#include "writers/form_job.h"
#include "writers/number_fields.h"
#include "writers/writer_routines.h"

namespace writers::sicoob {
namespace {

using cnab400::line_number;
using cnab400::name_text;

const Refusals kRefusals{{}, "Layout não disponível para o Banco informado."};

// TIPO_CNPJ_REMESSA exactly "S": the guarantor stands for the company.
const Condition kGuarantorAsCompany = [c = Col("TIPO_CNPJ_REMESSA")](Run& r) {
  return r.text(c) == "S";
};

// The company's column, or the guarantor's when it stands for the company.
Field company(std::string_view own, std::string_view guarantor) {
  // The test is made while the file is written, so one layout serves both cases. Type, inscription
  // and name hang on the same condition and must change together, or the record would mix two
  // parties.
  return choose(kGuarantorAsCompany, col(guarantor), col(own));
}

Field company_name() {
  return choose(kGuarantorAsCompany, name_text("SACADOR_AVALISTA", 30),
                name_text("NOME_EMPRESA", 30));
}

Field agency() {
  // Five characters, 4 + 1: prefix "123" with digit "x" gives "0123X".
  return join(
      {col("PREFIXO_AGENCIA") | first(4) | Z(4), col("DIGITO_AGENCIA") | first(1) | upper | S(1)});
}

// A rate column × `scale`, rounded, at least six digits.
Field rate(std::string_view column, double scale) {
  // The scale moves the decimals into whole digits. With 30 * 10000 a daily 0.033 becomes 9900,
  // written "009900", which is a monthly 0.99 with four decimals; with 10000 a fine of 2 becomes
  // "020000".
  return number_pattern(column, 6, scale);
}

}  // namespace

const Layout& cnab240() {
  static const Layout l = [] {
    // The replacements below have to come before the call to frame, which builds the layout from
    // the fields as they then stand.
    cnab240::Fields f = cnab240::bank756::fields();
    f.bank_code = lit("756");
    f.company_type =
        company("TIPO_INSCRICAO_EMPRESA", "TIPO_INSCRICAO_SACADOR3") | chars(2, 2) | Z(1);
    f.company_inscription = company("INSCRICAO_EMPRESA", "INSCRICAO_EMPRESA_SACADOR");
    f.company_name = company_name();
    f.bank_name = lit("SICOOB") | S(30);
    f.file_version = lit("081");
    f.density = lit("00000");
    f.batch_version = lit("040");
    f.wallet = col("CARTEIRA_IMPRESSAO") | trimmed | Z(1);
    // This date and fine_date further down both come from DATA_MULTA_240, but each hangs on its
    // own percentage, so one can be eight zeros while the other carries the date.
    f.interest_date =
        choose(positive("PORCENTAGEM_MORA_MES"), col("DATA_MULTA_240") | Z(8), zeros(8));
    f.protest_days = col("DIAS_PROTESTO") | Z(2);
    // The number is tested for emptiness first because Z(20) pads with zeros, and a missing number
    // has to be twenty blanks.
    f.segment_q_tail = join(
        {cnab240::drawer_block(),
         cnab240::correspondent(choose(
             [c = Col("NOSSO_NUMERO_BCOCORRESPONDENTE")](Run& r) { return !r.text(c).empty(); },
             col("NOSSO_NUMERO_BCOCORRESPONDENTE") | first(20) | upper | Z(20), blanks(20)))});
    f.fine_date = choose(positive("PORCENTAGEM_MULTA"), col("DATA_MULTA_240") | Z(8), zeros(8));
    return cnab240::frame(f, {0}, kRefusals);
  }();
  return l;
}

const Layout& cnab400() {
  // Each entry starts where the one before ends, so a changed width moves everything after it. In
  // the detail the agency falls at 18-22 and again at 143-147, and the two rates at 161-166 and
  // 167-172. The "A" at 82 hangs on prints_guarantor, a different test from the one that replaces
  // the company. The trailer's message needs both instructions to read exactly "01"; otherwise 200
  // blanks take the place of its 40 + 40 + 120 characters.
  static const Layout l = cnab400::layout(
      kRefusals,
      {{cnab400::header_opening("01", "COBRANÇA"), agency(),
        col("CODIGO_CEDENTE") | first(8) | Z(8), col("DIGITO_CEDENTE") | first(1) | S(1), blanks(6),
        company_name(), lit("756BANCOOBCED"), blanks(5), col("DATA_REMESSA") | Z(6),
        col("NUMERO_REMESSA") | Z(7), blanks(287), line_number()}},
      {{{{lit("1"),
          company("TIPO_INSCRICAO_EMPRESA", "TIPO_INSCRICAO_SACADOR3") | first(2) | Z(2),
          company("INSCRICAO_EMPRESA", "INSCRICAO_EMPRESA_SACADOR") | Z(14),
          agency(),
          col("CONTA_CORRENTE") | first(8) | Z(8),
          col("DIGITO_CONTA_CORRENTE") | first(1) | S(1),
          lit("000000"),
          col("SEU_NUMERO") | first(25) | upper | S(25),
          col("NOSSO_NUMERO") | first(12) | upper | Z(12),
          lit("0100   "),
          choose(cnab400::prints_guarantor(), lit("A"), blanks(1)),
          blanks(3),
          col("VARIACAO_CARTEIRA") | first(3) | Z(3),
          lit("0000000000000    2"),
          col("CARTEIRA_IMPRESSAO") | trimmed | Z(2),
          col("CODIGO_INSTRUCAO_COBRANCA") | Z(2),
          col("NUMERO_TITULO") | first(10) | upper | S(10),
          col("DATA_VENCIMENTO") | Z(6),
          col("VALOR") | Z(13),
          lit("756"),
          agency(),
          lit("01"),
          choose(cnab400::accepted_title(), lit("1"), lit("0")),
          col("DATA_EMISSAO") | Z(6),
          col("INSTRUCAO_1") | Z(2),
          col("INSTRUCAO_2") | Z(2),
          rate("PORCENTAGEM_MORA_DIARIA", 30 * 10000),
          rate("PORCENTAGEM_MULTA", 10000),
          blanks(1),
          col("DATA_DESCONTO") | Z(6),
          col("VALOR_DESCONTO") | Z(13),
          col("MOEDA") | Z(1),
          zeros(12),
          col("VALOR_ABATIMENTO") | Z(13),
          col("TIPO_INSCRICAO_CLIENTE") | Z(2),
          col("CPF_CNPJ_CLIENTE") | Z(14),
          cnab400::payer_address({40, 0, 37, 0, 15}),
          cnab400::sacador_trimmed(40),
          col("DIAS_PROTESTO") | Z(2),
          blanks(1),
          line_number()}}}},
      {{lit("9"), blanks(193),
        choose([i1 = Col("INSTRUCAO_1"), i2 = Col("INSTRUCAO_2")](
                   Run& r) { return r.text(i1) == "01" && r.text(i2) == "01"; },
               join({lit("Após vencimento cobrar multa de 2% e    "),
                     lit("Juros de mora de 0,3% ao dia            "), blanks(120)}),
               blanks(200)),
        line_number()}},
      {1}, Numbering::Statement);
  return l;
}

void write(const Job& job) {
  // Both layouts are built here, whichever of them the job's item picks.
  write_chosen({&cnab240(), &cnab400()}, job);
}

}  // namespace writers::sicoob

void GeraRemessaCobrancaSicoob(TF_ArquivoRemessaDetalhe** f) {
  // The callback ignores the layout it is handed and lets write choose from the job, so naming the
  // CNAB 240 layout here does not fix the format.
  writers::write_from_form(
      writers::sicoob::cnab240(), **f,
      [](const writers::Layout&, const writers::Job& job) { writers::sicoob::write(job); });
}
