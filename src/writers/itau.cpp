/*
 * Builds the record layouts of the Itaú map and its relatives, each once in a function-local
 * static, and hands them to the form writer. itau_detail() and HeaderParts give the default
 * fields; a variant takes a copy, replaces what differs and passes it on to detail_400() or
 * detail_444() and layout(). Conditional records get their values by name: an entry of `each_row`
 * or `once` keeps a text, and the detail or record reads it with kept(), so the names must match
 * and the entry must be set on the same layout. The functions at the end join a form to one layout
 * or to a pair of them.
 */
#include "writers/itau.h"

#include "platform/text/utf8.h"
#include "writers/cnab400_detail.h"
#include "writers/cnab400_fields.h"
#include "writers/form_job.h"
#include "writers/lookup_fields.h"
#include "writers/number_fields.h"
#include "writers/writer_routines.h"

namespace writers::itau {
namespace {

using cnab400::line_number;

// Columns that the conditions below test; the output fields name them again through col().
const Col kInstrucao{"CODIGO_INSTRUCAO_COBRANCA"}, kLocation{"QR_CODE_ID_LOCATION"},
    kEmpresaMae{"NOME_EMPRESA_MAE"};

// The header's fields that differ between the writers of the map.
struct HeaderParts {
  Field opening = cnab400::header_opening();                                        // 1-26
  Field company = join({col("IDENTIFICACAO_EMPRESA_COBRANCA") | first(12) | Z(12),  // 27-46
                        blanks(8)});
  Field bank = lit("341BANCO ITAU SA") | S(18);  // 77-94
};

using cnab400::DetailParts;

// 63-107 of the Itaú detail: the nosso número, 71-83, the wallet (84-86) and
// 21 blanks.
Field numbers(Field nosso_numero, Field at_71_83, Field wallet) {
  // The three fields passed in must come to 24 characters (8 + 13 + 3), which with the 21 blanks
  // fill the 45 positions.
  return join({std::move(nosso_numero), std::move(at_71_83), std::move(wallet), blanks(21)});
}

// The parts of every Itaú detail (1-394) where it differs from the shared one.
DetailParts itau_detail() {
  // Returned by value, so a variant can change its copy without touching the other layouts.
  DetailParts d;
  d.kind = lit("04");
  d.inscription = col("INSCRICAO_EMPRESA") | Z(14);
  d.company = join({col("IDENTIFICACAO_EMPRESA_COBRANCA") | first(12) | Z(12), blanks(8)});
  d.seu_numero = col("SEU_NUMERO") | S(25);
  d.at_63_107 =
      numbers(col("NOSSO_NUMERO") | first(8) | Z(8), zeros(13), col("CARTEIRA_IMPRESSAO") | Z(3));
  d.wallet = col("TIPO_CARTEIRA") | S(1);                    // 108
  // Keeps the end of a long number: 123456789012 gives 3456789012.
  d.title_number = col("NUMERO_TITULO") | last(10) | S(10);  // 111-120
  // No width step is applied, so the column itself has to bring 13 characters for the fields from
  // 140 on to stay in place.
  d.value = col("VALOR");                                    // 127-139, as delivered
  d.bank = lit("341");                                       // 140-142
  d.species = col("ESPECIE_BOLETO") | first(2) | Z(2);       // 148-149
  d.interest = col("VALOR_MORA_DIARIA") | pattern(13);       // 161-173
  d.abatement = col("VALOR_ABATIMENTO") | N(13);             // 206-218
  // 1 + 29 + 4 + 6 = 40 characters; this map repeats the due date at the end of the guarantor's
  // area.
  d.at_352_391 = join({blanks(1), cnab400::sacador(29), blanks(4), col("DATA_VENCIMENTO") | Z(6)});
  d.at_392_394 = join({col("DIAS_PROTESTO") | Z(2), blanks(1)});
  return d;
}

Field name_400() {
  return col("NOME_EMPRESA") | first(30) | S(30);
}

Record header_400(const HeaderParts& h = {}) {
  // 26 + 20 + 30 + 18 + 6 + 294 + 6 = 400. A replaced opening, company or bank has to keep its
  // width.
  return {{h.opening, h.company, name_400(), h.bank, col("DATA_REMESSA") | Z(6), blanks(294),
           line_number()}};
}

// The CNAB 444 header: the parent company's name, "MX" and the remittance
// number; `filler` blanks before the line number.
Record header_444(int filler) {
  // Everything but the filler takes 123 characters, line number included: a filler of 321 gives a
  // header of 444, and 277 one of 400.
  const HeaderParts h;
  // NOME_EMPRESA stands in when the parent's name is null; the cut to 30 applies to whichever was
  // chosen.
  return {{h.opening, h.company,
           choose([](Run& r) { return !r.is_null(kEmpresaMae); }, col("NOME_EMPRESA_MAE"),
                  col("NOME_EMPRESA")) |
               first(30) | S(30),
           h.bank, col("DATA_REMESSA") | Z(6), blanks(8), lit("MX"), col("NUMERO_REMESSA") | N(7),
           blanks(filler), line_number()}};
}

Field invoice_key() {
  return col("CHAVE_ACESSO_NFE") | S(44);
}

RowRecord detail_400(const DetailParts& d = itau_detail()) {
  return {{{cnab400::detail_body(d), line_number()}}};
}
// The key's 44 characters go between the body (1-394) and the line number, which therefore moves
// to 439-444.
RowRecord detail_444(const DetailParts& d = itau_detail()) {
  return {{{cnab400::detail_body(d), invoice_key(), line_number()}}};
}

const Refusals& refusals() {
  static const Refusals r = refusals_for("o Banco Itaú");
  return r;
}

// Item 1 is the CNAB 400 and item 2 the CNAB 444. Layouts below that can write several records for
// one row ask for Numbering::Counter; those with a single detail per row keep the default.
Layout layout(std::vector<int> items, Record header, std::vector<RowRecord> per_row, Record trailer,
              Numbering numbering = Numbering::Statement) {
  return cnab400::layout(refusals(), std::move(header), std::move(per_row), std::move(trailer),
                         std::move(items), numbering);
}

// PIX: an entry (1) or PIX entry (71) goes as 71 when the title has a QR-code
// location, else as 1; any other instruction as it is.
int pix_instruction(Run& r) {
  const auto code = r.integer(kInstrucao);
  // Any other code, such as 2, leaves here before the location is looked at.
  if (code != 1 && code != 71) return static_cast<int>(code);
  return r.view(kLocation).empty() ? 1 : 71;  // blanks are a location
}

DetailParts pix_detail() {
  DetailParts d = itau_detail();
  // Reads the text kept by pix_instruction_of_row(), so a layout with this detail must also set
  // `each_row`.
  d.instruction = kept("pix_instrucao") | Z(2);
  return d;
}

// The row's instruction as sent, formed once per row for the detail and record "3".
std::vector<std::pair<std::string, Field>> pix_instruction_of_row() {
  // Kept without padding, as "1" or "71": the detail widens it to two characters, and pix_record()
  // compares it with "71" as it stands.
  return {{"pix_instrucao", computed([](Run& r) { return std::to_string(pix_instruction(r)); })}};
}

// Record "3": the PIX key and the QR code's location after a detail sent as 71.
// 400 characters also in the CNAB 444 file.
RowRecord pix_record() {
  // 1 + 77 + 64 + 252 + 6 = 400. The length is stated on the record because it differs from the
  // length of the CNAB 444 layout.
  return {{.fields = {lit("3"), col("QR_CODE_CHAVE_PIX") | first(77) | S(77),
                      col("QR_CODE_ID_LOCATION") | first(64) | Z(64), blanks(252), line_number()},
           .length = 400},
          [](Run& r) { return r.kept("pix_instrucao") == "71"; }};
}

// Record "2": the fine by amount ("1"), by percentage ("2") or none ("0").
RowRecord fine_record() {
  // The same two conditions choose both the type and the value, so the two agree. The amount is
  // tested first: with an amount of 10 and a percentage of 2, the record carries type 1 and the
  // formatted amount.
  const Condition by_amount = positive("VALOR_MULTA"), by_rate = positive("PORCENTAGEM_MULTA");
  return {{{lit("2"), choose(by_amount, lit("1"), choose(by_rate, lit("2"), lit("0"))) | S(1),
            col("DATA_MULTA_240") | Z(8),
            choose(by_amount, col("VALOR_MULTA_FORMATADO"),
                   choose(by_rate, col("PORCENTAGEM_MULTA_CHAR"), lit("0"))) |
                N(13),
            blanks(371), line_number()}}};
}

// The guarantor of the first row, looked up once: its inscription (122-137)
// and address block (138-214).
std::vector<std::pair<std::string, Field>> guarantor_once() {
  const char* g = "avalista.";
  // The order matters: the look_up comes first and keeps the columns under the prefix, and the two
  // entries after it read them. Its own name is empty because it yields no text. The inscription
  // is 2 + 14 characters and the address 52 + 8 + 15 + 2 = 77.
  return {
      {"", look_up("Q_BradescoRegistro7", {{"CNPJ", col("CPF_CNPJ_AVALISTA")}},
                   {"TIPO_ENTIDADE", "RG_INSCRICAO", "ENDERECO", "CEP", "CIDADE", "UF"}, g)},
      {"avalista_inscricao",
       when(found(g), join({choose([](Run& r) { return r.kept("avalista.TIPO_ENTIDADE") == "J"; },
                                   lit("02"), lit("01")),
                            kept("avalista.RG_INSCRICAO") | N(14)}))},
      {"avalista_endereco",
       when(found(g), join({kept("avalista.ENDERECO") | A(52), kept("avalista.CEP") | A(8),
                            kept("avalista.CIDADE") | A(15), kept("avalista.UF") | A(2)}))},
  };
}

// Record "5": the guarantor's address after every record "2" when it is known.
RowRecord guarantor_record() {
  // 1 + 120 + 16 + 77 + 180 + 6 = 400. The condition looks at the address block alone, so a
  // guarantor whose address block is all blanks gets no record either.
  return {{{lit("5"), blanks(120), kept("avalista_inscricao"), kept("avalista_endereco"),
            blanks(180), record_number() | N(6)}},
          [](Run& r) { return !text::trim_controls(r.kept("avalista_endereco")).empty(); }};
}

}  // namespace

const Layout& jan00_400() {
  static const Layout l = layout({1}, header_400(), {detail_400()}, cnab400::trailer());
  return l;
}

const Layout& jan00_444() {
  static const Layout l = [] {
    // The trailer's 437 blanks stand between its first character and the six of the line number: 1
    // + 437 + 6 = 444.
    Layout j = layout({2}, header_444(321), {detail_444()}, cnab400::trailer(blanks(437)));
    j.length = 444;
    return j;
  }();
  return l;
}

const Layout& quinor_400() {
  static const Layout l = [] {
    // A copy, since the layout of jan00_400() is shared and const. The added 43 blanks follow the
    // trailer as a record with its own length and no line end.
    Layout q = jan00_400();
    q.trailer.push_back(
        {.fields = {blanks(43)}, .line_end = false, .length = 43});  // the file's end
    return q;
  }();
  return l;
}

// Details of 444 characters between a header and a trailer of 400.
const Layout& quinor_444() {
  // The layout's length is left alone and the detail alone states 444. Its line number stays at
  // 395-400, with the invoice key after it at 401-444.
  static const Layout l =
      layout({2}, header_444(277),
             {{{.fields = {cnab400::detail_body(itau_detail()), line_number(), invoice_key()},
                .length = 444}}},
             cnab400::trailer());
  return l;
}

const Layout& pix_400() {
  static const Layout l = [] {
    Layout p = layout({1}, header_400(), {detail_400(pix_detail()), pix_record()},
                      cnab400::trailer(), Numbering::Counter);
    // Must be set here: both the detail's instruction and the condition of record "3" read the
    // value it forms.
    p.each_row = pix_instruction_of_row();
    return p;
  }();
  return l;
}

const Layout& pix_444() {
  static const Layout l = [] {
    Layout p = layout({2}, header_444(321), {detail_444(pix_detail()), pix_record()},
                      cnab400::trailer(blanks(437)), Numbering::Counter);
    p.length = 444;
    p.each_row = pix_instruction_of_row();
    return p;
  }();
  return l;
}

const Layout& novo_400() {
  static const Layout l = [] {
    Layout n = layout({1}, header_400(), {detail_400(), fine_record(), guarantor_record()},
                      cnab400::trailer(), Numbering::Counter);
    // Forms the kept values that record "5" tests and writes; without it that record would have no
    // address to go by.
    n.once = guarantor_once();
    return n;
  }();
  return l;
}

const Layout& ubs_pactual() {
  static const Layout l = [] {
    DetailParts d = itau_detail();
    // Zeros take the place of the nosso número, with the widths 8 + 13 + 3 unchanged.
    d.at_63_107 = numbers(zeros(8), zeros(13), col("CARTEIRA_IMPRESSAO") | Z(3));
    d.title_number = col("NUMERO_TITULO") | S(10);
    d.abatement = zeros(13);
    return layout({1}, header_400({.opening = cnab400::header_opening("18", "CAUCAO RECEBIV")}),
                  {detail_400(d)}, cnab400::trailer());
  }();
  return l;
}

const Layout& voiter() {
  static const Layout l = [] {
    // One field shared by header and detail, so that both carry the same 18 characters of the code
    // and two blanks.
    const Field company =
        join({col("IDENTIFICACAO_EMPRESA_COBRANCA") | first(18) | Z(18), blanks(2)});
    DetailParts d = itau_detail();
    d.kind = lit("02");
    d.company = company;
    d.at_63_107 = numbers(col("NOSSO_NUMERO") | first(8) | Z(8), blanks(13),
                          col("CARTEIRA_IMPRESSAO") | S(3));
    d.bank = blanks(3);
    d.at_143_147 = blanks(5);
    d.instructions =
        join({col("INSTRUCAO_1") | first(2) | S(2), col("INSTRUCAO_2") | first(2) | S(2)});
    d.at_193_205 = blanks(13);
    d.payer = cnab400::payer({.name = 40, .street = 52, .district = 0});
    d.at_352_391 = cnab400::sacador(40);
    d.at_392_394 = join({col("DIAS_PROTESTO") | S(2), blanks(1)});
    Layout v = layout({1}, header_400({.company = company, .bank = lit("653VOITER") | S(18)}),
                      {detail_400(d)}, cnab400::trailer());
    // layout() fills in Itaú's refusals, so they are replaced afterwards. The message for item 2
    // is added after this assignment, which would otherwise wipe it out.
    v.refusals = refusals_for("o Banco Voiter");
    v.refusals.by_item = {{2, "Layout \"CNAB444\" não disponível para o Banco Voiter."}};
    return v;
  }();
  return l;
}

}  // namespace writers::itau

namespace {

using namespace writers;

// The list must not be empty, as its first element is dereferenced. Capturing it copies no
// elements: the array belongs to the caller's expression, so the callback may run only until this
// call returns.
void write_items(std::initializer_list<const Layout*> layouts, TF_ArquivoRemessaDetalhe** form) {
  write_from_form(**layouts.begin(), **form,
                  [layouts](const Layout&, const Job& job) { write_chosen(layouts, job); });
}

}  // namespace

void GeraRemessaCobrancaItauVersaoJan00(TF_ArquivoRemessaDetalhe** f) {
  write_items({&itau::jan00_400(), &itau::jan00_444()}, f);
}
void GeraRemessaCobrancaItauVersaoJan00Quinor(TF_ArquivoRemessaDetalhe** f) {
  write_items({&itau::quinor_400(), &itau::quinor_444()}, f);
}
void GeraRemessaCobrancaItauVersaoJan00QRCodePix(TF_ArquivoRemessaDetalhe** f) {
  write_items({&itau::pix_400(), &itau::pix_444()}, f);
}
// Item 2 is the plain January 2000 layout, so the fine and guarantor records "2" and "5" go out in
// the CNAB 400 file alone.
void GeraRemessaCobrancaItauNovoCNAB400(TF_ArquivoRemessaDetalhe** f) {
  write_items({&itau::novo_400(), &itau::jan00_444()}, f);
}
// A single layout, so there is no list to choose from.
void GeraRemessaCobrancaUbsPactual(TF_ArquivoRemessaDetalhe** f) {
  write_from_form(itau::ubs_pactual(), **f);
}
void GeraRemessaCobrancaVoiter(TF_ArquivoRemessaDetalhe** f) {
  write_from_form(itau::voiter(), **f);
}
