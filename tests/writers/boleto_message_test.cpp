// The boleto message: the bank's template with its placeholders filled from the
// title's statements, errors of those statements absorbed, the abatement
// sentence and its amount in the Brazilian format whatever the locale; the
// fixed cuts and the word-wrapped lines of the message records; and the rule
// that numbers an optional record under statement numbering.
#include "writers/boleto_message.h"

#include <gtest/gtest.h>

#include <clocale>
#include <stdexcept>

#include "writers/host_statements.h"
#include "writers/word_wrap.h"
#include "writers/writer_harness.h"

namespace {

using namespace writers;
using testing_support::FakeServices;
using testing_support::WriterHarness;

// Services holding the template of bank 738 and the statements of title 42;
// statements named in `failing` raise.
struct TitleServices : FakeServices {
  std::vector<std::string> failing;
  std::optional<LookupRow> lookup(std::string_view statement, const LookupParams& p) override {
    for (const auto& f : failing)
      if (statement == f) throw std::runtime_error("connection lost");
    return FakeServices::lookup(statement, p);
  }
};

TitleServices title_42(std::string template_text) {
  TitleServices s;
  s.rows[std::string(kBankMessageTemplate) + "|738"] = {{"OBSERVACAO_BOLETO", template_text}};
  s.rows[std::string(kTitleInvoice) + "|42"] = {{"NOTA_SAIDA", "3001"}};
  s.rows[std::string(kTitleOrder) + "|42"] = {{"NUMERO_PEDIDO", "7788"}};
  s.rows[std::string(kTitleClient) + "|42"] = {{"CODIGO_CLIENTE", "1001"},
                                               {"CODIGO_REPRESENTANTE", "15"}};
  return s;
}

TEST(BoletoMessage, PlaceholdersAreFilledFromTheTitle) {
  const struct {
    std::string template_text;
    double abatement;
    std::vector<std::string> failing;
    std::string expected;
  } cases[] = {
      {"NF <numero nota> PED <numero pedido> CLI <codigo cliente> REP <codigo agente>",
       0,
       {},
       "NF 3001 PED 7788 CLI 1001 REP 15"},
      {"<numero nota>/<numero nota>", 0, {}, "3001/3001"},
      {"Sem marcadores.", 0, {}, "Sem marcadores."},
      {"NF <NUMERO NOTA> <Codigo Cliente>", 0, {}, "NF <NUMERO NOTA> <Codigo Cliente>"},
      {"Pague.<valor abatimento>", 0, {}, "Pague."},
      {"Pague.<valor abatimento>",
       1234.5,
       {},
       "Pague. Conceder Abatimento de 1.234,50 sobre o Valor do Título"},
      {"<VALOR ABATIMENTO> fica", 10, {}, "<VALOR ABATIMENTO> fica"},
      {"<VALOR ABATIMENTO>|<valor abatimento>",
       10,
       {},
       " Conceder Abatimento de 10,00 sobre o Valor do Título| Conceder Abatimento de 10,00 "
       "sobre o Valor do Título"},
      {"x<valor abatimento>",
       1234567.891,
       {},
       "x Conceder Abatimento de 1.234.567,89 sobre o Valor do Título"},
      // A failing statement leaves its own placeholder; the other steps go on.
      {"NF <numero nota> PED <numero pedido>",
       0,
       {std::string(kTitleInvoice)},
       "NF <numero nota> PED 7788"},
      {"<codigo cliente>-<codigo agente>-<numero nota>",
       0,
       {std::string(kTitleClient)},
       "<codigo cliente>-<codigo agente>-3001"},
      // A template that cannot be read is the empty text.
      {"NF <numero nota>", 0, {std::string(kBankMessageTemplate)}, ""},
  };
  for (const auto& c : cases) {
    TitleServices s = title_42(c.template_text);
    s.failing = c.failing;
    EXPECT_EQ(MontaMensagemBoleto(s, 738, 42, c.abatement), c.expected) << c.template_text;
  }
}

TEST(BoletoMessage, WithoutLinksTheValuesAreEmptyAndTheStatementsStillRun) {
  FakeServices s;  // no template, no invoice, no order, no title
  s.rows[std::string(kBankMessageTemplate) + "|748"] = {
      {"OBSERVACAO_BOLETO", "NF <numero nota>; PED <numero pedido>; C<codigo cliente>."}};
  EXPECT_EQ(MontaMensagemBoleto(s, 748, 7, 0), "NF ; PED ; C.");
  FakeServices none;
  EXPECT_EQ(MontaMensagemBoleto(none, 738, 7, 0), "");
  // The template, then the invoice, the order and the client, each with the title key.
  EXPECT_EQ(none.looked_up,
            (std::vector<std::string>{"MODELO_MENSAGEM_BANCO|738", "NOTA_DO_TITULO|7",
                                      "PEDIDO_DO_TITULO|7", "CLIENTE_DO_TITULO|7"}));
}

TEST(BoletoMessage, AmountsAreBrazilianWhateverTheLocale) {
  const char* before = std::setlocale(LC_ALL, nullptr);
  const std::string saved = before ? before : "C";
  for (const char* locale : {"C", "en_US.UTF-8", "de_DE.UTF-8", "pt_BR.UTF-8"}) {
    std::setlocale(LC_ALL, locale);  // may not exist: then the locale stays
    EXPECT_EQ(brazilian_amount(1234.5), "1.234,50") << locale;
    EXPECT_EQ(brazilian_amount(0.07), "0,07") << locale;
    EXPECT_EQ(brazilian_amount(999.995), "1.000,00") << locale;
  }
  std::setlocale(LC_ALL, saved.c_str());
}

// A layout of one message record per row with the message of bank 738.
Layout message_layout(std::vector<Field> lines) {
  Layout layout;
  layout.length = 0;  // records of any length
  layout.numbering = Numbering::Counter;
  std::vector<Field> fields{boleto_message(738, "MSG"), lit("[")};
  for (auto& l : lines) fields.push_back(std::move(l));
  fields.push_back(lit("]"));
  layout.per_row = {{Record{std::move(fields)}}};
  return layout;
}

TEST(BoletoMessage, FixedCutsTakeLineBreaksAsBlanks) {
  WriterHarness h;
  h.services.rows["MODELO_MENSAGEM_BANCO|738"] = {
      {"OBSERVACAO_BOLETO", "Linha um\r\nLinha dois é<numero nota>" + std::string(30, 'x')}};
  h.services.rows["NOTA_DO_TITULO|3001"] = {{"NOTA_SAIDA", "99"}};
  h.add({{"CHAVE", "00000003001"}, {"VALOR_ABATIMENTO", std::nullopt}});
  const auto recs = WriterHarness::records(
      h.write(message_layout({message_line("MSG", 1, 10), message_line("MSG", 2, 10),
                              message_line("MSG", 3, 10), message_line("MSG", 6, 10)})));
  ASSERT_EQ(recs.size(), 1u);
  // "Linha um  Linha dois é99xxx...": CR and LF are one blank each, é folded;
  // line 6 holds what is left of the 54 characters.
  EXPECT_EQ(recs[0], "[Linha um  Linha dois e99xxxxxxxxxx      ]");
}

TEST(BoletoMessage, WrappedLinesSkipBlankLinesAndNeverSplitAFittingWord) {
  WriterHarness h;
  const std::string words =
      "Senhor cliente, pague até o vencimento. Após o vencimento cobrar multa e juros de mora "
      "conforme contrato; não receber após trinta dias do vencimento; protestar no quinto dia "
      "útil; dúvidas pelo telefone da agência ou pelo portal do cliente na internet, a "
      "qualquer hora.";
  h.services.rows["MODELO_MENSAGEM_BANCO|738"] = {
      {"OBSERVACAO_BOLETO", "um\r\n\r\n   \ndois\ntrês\nquatro\ncinco\nseis"}};
  h.add({{"CHAVE", "1"}, {"VALOR_ABATIMENTO", "0"}});
  auto recs = WriterHarness::records(h.write(message_layout({wrapped_message("MSG", 4, 80)})));
  ASSERT_EQ(recs.size(), 1u);
  auto line = [&](int i) { return recs[0].substr(1 + 80 * static_cast<std::size_t>(i), 80); };
  EXPECT_EQ(line(0), "um" + std::string(78, ' '));
  EXPECT_EQ(line(1), "dois" + std::string(76, ' '));
  EXPECT_EQ(line(2), "tres" + std::string(76, ' '));  // folded
  EXPECT_EQ(line(3), "quatro" + std::string(74, ' '));
  EXPECT_EQ(recs[0].size(), 2 + 320u);

  // A long text: no line longer than its field, no word split while it fits.
  const std::vector<std::string> wrapped = wrap_words(words, kMessageBoxWidth);
  ASSERT_GT(wrapped.size(), 1u);
  std::string joined;
  for (const auto& l : wrapped) {
    EXPECT_LE(text_width(l), kMessageBoxWidth) << l;
    EXPECT_NE(l.back(), ' ') << l;
    joined += (joined.empty() ? "" : " ") + l;
  }
  EXPECT_EQ(joined, words);  // every break falls between words
  for (std::size_t i = 0; i + 1 < wrapped.size(); ++i) {
    const std::string next_word = wrapped[i + 1].substr(0, wrapped[i + 1].find(' '));
    EXPECT_GT(text_width(wrapped[i] + " " + next_word), kMessageBoxWidth)
        << "the next word would have fitted: " << wrapped[i];
  }
  // A word wider than the box is split where it overflows.
  const auto long_word = wrap_words(std::string(200, 'W'), kMessageBoxWidth);
  ASSERT_GT(long_word.size(), 1u);
  EXPECT_LE(text_width(long_word[0]), kMessageBoxWidth);
  EXPECT_GT(text_width(long_word[0] + "W"), kMessageBoxWidth);

  // Empty template: four lines of blanks.
  WriterHarness empty;
  empty.add({{"CHAVE", "1"}, {"VALOR_ABATIMENTO", "0"}});
  recs = WriterHarness::records(empty.write(message_layout({wrapped_message("MSG", 4, 80)})));
  EXPECT_EQ(recs[0], "[" + std::string(320, ' ') + "]");
}

TEST(BoletoMessage, TheConfigurationIsAStatementOfTheCaller) {
  Layout layout;
  layout.length = 0;  // records of any length
  layout.numbering = Numbering::Counter;
  layout.once = {{"MORA", configuration("calculo_mora")}};
  layout.header = {{{lit("<"), kept("MORA"), lit(">")}}};
  WriterHarness h;
  h.services.rows["CONFIGURACAO|calculo_mora"] = {{"VALOR", "METODO_C"}};
  EXPECT_EQ(WriterHarness::records(h.write(layout))[0], "<METODO_C>");
  WriterHarness none;
  EXPECT_EQ(WriterHarness::records(none.write(layout))[0], "<>");
}

// Under statement numbering an optional record that writes the record number
// and does not say it repeats its detail's number numbers the whole file by the
// counter; saying so gives it its detail's SEQUENCIAL_LINHA.
TEST(RowNumbering, AnOptionalRecordNeverRepeatsItsDetailsNumberByAccident) {
  for (const bool repeats : {false, true}) {
    Layout layout;
    layout.length = 0;  // records of any length
    layout.numbering = Numbering::Statement;
    layout.header = {{{lit("H"), record_number()}}};
    RowRecord optional{{{lit("O"), record_number()}},
                       [](writers::Run& r) { return r.text("V") == "o"; }};
    optional.repeats_detail_number = repeats;
    layout.per_row = {{{{lit("D"), record_number()}}}, optional};
    layout.trailer = {{{lit("T"), record_number()}}};
    WriterHarness h;
    h.add({{"V", "o"}, {"SEQUENCIAL_LINHA", "2"}, {"TOTAL_LINHAS", "4"}});
    h.add({{"V", "-"}, {"SEQUENCIAL_LINHA", "3"}, {"TOTAL_LINHAS", "4"}});
    const auto recs = WriterHarness::records(h.write(layout));
    const std::vector<std::string> expected =
        repeats ? std::vector<std::string>{"H1", "D2", "O2", "D3", "T4"}
                : std::vector<std::string>{"H1", "D2", "O3", "D4", "T5"};
    EXPECT_EQ(recs, expected) << repeats;
  }
}

}  // namespace
