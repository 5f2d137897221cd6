/*
 * Writes a header, a detail for each title, an optional message record after it and a trailer. On
 * each row message_of_row runs first and leaves the message lines and a found mark among the run's
 * kept values; message_record reads the lines and is written only when the mark is set. The kept
 * names are the link between the two, so both must use the same ones.
 */
#include "writers/paulista.h"

#include <exception>
#include <vector>

#include "platform/text/utf8.h"
#include "shared/db_routines.h"
#include "shared/text_routines.h"
#include "writers/cnab400_detail.h"
#include "writers/cnab400_fields.h"
#include "writers/correspondent_records.h"
#include "writers/form_job.h"
#include "writers/host_statements.h"
#include "writers/writer_routines.h"

namespace writers::paulista {
namespace {

const Col kTitulo{"SEQUENCIAL_TITULO_RECEBER"};

const char* const kLines[] = {"mensagem.1", "mensagem.2", "mensagem.3", "mensagem.4", "mensagem.5"};
const char* const kFound = "mensagem";
// Unlike the lines and the found mark, this is not cleared on a new row, which limits the warning
// to the first failure.
const char* const kWarned = "mensagem.aviso";

// The title's message, looked up and cut into lines before any of the row's
// records is written; a failure leaves the title without its record "2" and is
// shown once per file as a warning.
Field message_of_row() {
  return computed([](Run& r) {
    // Kept values outlive the row, so without this the previous title's lines and mark would carry
    // over to this one.
    for (const char* name : kLines) r.keep(name, {});
    r.keep(kFound, {});
    const double key = r.number(kTitulo);
    if (key <= 0) return std::string();
    const std::string title = digit_pattern(key, 1);
    try {
      const auto row = r.job().services->lookup(kMensagemBoleto, {{"SEQ_TIT", title}});
      if (!row) return std::string();
      const auto it = row->find("MENSAGEM_COMPLETA");
      const auto lines = message_lines(it == row->end() ? std::string() : it->second);
      for (std::size_t i = 0; i < lines.size(); ++i) r.keep(kLines[i], lines[i]);
      // Set last, so an exception above leaves the title unmarked; a row found with an empty
      // message is still marked and gets a record with blank lines.
      r.keep(kFound, "1");
    } catch (const std::exception& e) {
      if (r.kept(kWarned).empty()) {
        r.keep(kWarned, "1");
        r.job().services->show_warning(
            "A mensagem do boleto do título " + title +
            " não pôde ser lida e o arquivo foi gerado sem ela: " + e.what());
      }
    }
    return std::string();
  });
}

// Characters 11 and 12 of SEU_NUMERO are left out: 3 to 10 give 8 and 13 to 25 give 13, together
// the field's 21. VALOR_MORA_DIARIA is read from its second character to fill 13.
Record detail() {
  return {
      {lit("1"), blanks(16), correspondent::company_code_14(),
       join({col("SEU_NUMERO") | chars(3, 10), col("SEU_NUMERO") | chars(13, 25)}) | first(21) |
           upper | S(21),
       col("NOSSO_NUMERO_BRADESCO") | first(12) | upper | Z(12),
       col("IDENTIFICACAO_EMPRESA_COBRANCA") | Z(10), blanks(8), col("DATA_DESCONTO") | Z(6),
       col("VALOR_DESCONTO") | Z(13),
       cnab400::title_block({.wallet = col("CARTEIRA_REMESSA") | first(1) | S(1),
                             .instruction = col("CODIGO_INSTRUCAO_COBRANCA") | first(2) | Z(2),
                             .title_number = col("NUMERO_TITULO") | Z(10),
                             .bank = zeros(3),
                             .at_143_147 = lit("0000 "),
                             .species = lit("01"),
                             .acceptance = cnab400::acceptance(cnab400::Accepted::ByFirstLetter),
                             .instructions = correspondent::standing_instructions(),
                             .interest = col("VALOR_MORA_DIARIA") | chars(2, 14) | Z(13)}),
       cnab400::discounts(), cnab400::payer({.street = 40, .after_street = 12, .district = 0}),
       cnab400::sacador(40), blanks(2), lit("0"), cnab400::line_number()}};
}

// Each line takes 70 positions, 69 of text and a "3", so the five take 350; lines the message did
// not fill come out blank.
RowRecord message_record() {
  std::vector<Field> f = {lit("21"), blanks(15), correspondent::company_code_14()};
  for (const char* line : kLines) {
    f.push_back(kept(line) | first(69) | S(69) | folded);
    f.push_back(lit("3"));
  }
  f.push_back(blanks(7));
  f.push_back(cnab400::line_number());
  return {{std::move(f)}, [](Run& r) { return !r.kept(kFound).empty(); }};
}

}  // namespace

std::array<std::string, 5> message_lines(std::string_view message) {
  // A CR LF pair becomes "**" and then a single "*", so "a", CR LF, "b" ends as "a*b" and splits
  // in two. An asterisk in the message itself separates lines too.
  std::string t = SubstituiOcorrencias(message, "\r", "*");
  t = SubstituiOcorrencias(t, "\n", "*");
  t = SubstituiOcorrencias(t, "**", "*");
  std::vector<std::string> pieces;
  SeparaPorCaractere(U'*', t, pieces);
  std::array<std::string, 5> lines;
  for (std::size_t i = 0; i < lines.size() && i < pieces.size(); ++i)
    lines[i] = text::first(pieces[i], 69);
  return lines;
}

const Layout& layout() {
  static const Layout l = [] {
    // The counter advances only for records actually written, so a title with a message takes two
    // numbers and one without takes one. Item 1 is the only layout choice accepted.
    Layout p = cnab400::layout(refusals_for("o Banco Paulista"),
                               correspondent::header(correspondent::company_code_14(),
                                                     correspondent::company_or_bank_name(),
                                                     lit("611Banco Paulista ") | S(18)),
                               {{detail()}, message_record()}, cnab400::trailer(), {1},
                               Numbering::Counter);
    // write_file forms this on each row before it tests the records' conditions, which lets
    // message_record see the current title's mark.
    p.each_row = {{"", message_of_row()}};
    return p;
  }();
  return l;
}

}  // namespace writers::paulista

void GeraRemessaCobrancaPaulista(TF_ArquivoRemessaDetalhe** form) {
  writers::write_from_form(writers::paulista::layout(), **form);
}
