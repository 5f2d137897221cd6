/*
 * Checks the remittance form's small helpers without a database: padding and cutting text to a
 * width, showing message boxes, and the starting state of the layout choice. The tests share a
 * fixture that builds the form over an unopened connection. The text tests compare returned
 * strings, while the message test queues the person's answers in a ui::ScriptedDriver before the
 * calls and reads back the prompts it recorded.
 */
#include <gtest/gtest.h>

#include "platform/ui/driver.h"
#include "remittance/arquivo_remessa_detalhe.h"

namespace {

struct FormHelpers : ::testing::Test {
  db::Connection connection;  // never opened: the helpers do not query
  // Declared after the connection it refers to, so it is built later and destroyed earlier.
  TF_ArquivoRemessaDetalhe form{nullptr, connection};
};

}  // namespace

// 'N' fills with zeros on the left and 'A' with blanks on the right, both after trimming; 'X' cuts
// but does not fill. The cut keeps the left end, 123456 at width 4 becoming 1234, and without
// cortar a longer text comes back whole.
TEST_F(FormHelpers, FormataCampo) {
  struct Case {
    const char* dado;
    char tipo;
    int posicoes;
    bool cortar;
    const char* expected;
  } cases[] = {
      {" 123 ", 'N', 5, true, "00123"},
      {"123456", 'N', 4, true, "1234"},
      {"123456", 'N', 4, false, "123456"},
      {"AB", 'A', 4, false, "AB  "},
      {"\t AB \r\n", 'A', 4, true, "AB  "},
      {"AB", 'X', 4, true, "AB"},
      {"ABCDEF", 'X', 4, true, "ABCD"},
      {"ABC", 'A', 0, true, ""},
      {"", 'N', 3, true, "000"},
      {"ção", 'A', 5, true, "ção  "},  // widths count characters, not bytes
      {"ççççç", 'A', 3, true, "ççç"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(form.FormataCampo(c.dado, c.tipo, c.posicoes, c.cortar), c.expected)
        << "'" << c.dado << "' " << c.tipo << c.posicoes << c.cortar;
}

TEST_F(FormHelpers, RetZeroAndRetSpaceNeverTrimNorCut) {
  EXPECT_EQ(form.RetZero("12345", 3), "12345");
  EXPECT_EQ(form.RetZero("", 3), "000");
  EXPECT_EQ(form.RetZero(" 7", 4), "00 7");
  EXPECT_EQ(form.RetSpace(" A", 4), " A  ");
  EXPECT_EQ(form.RetSpace("ABCDE", 3), "ABCDE");
  EXPECT_EQ(form.RetSpace("é", 3), "é  ");
}

TEST_F(FormHelpers, ExibeMensagemShowsByKindAndReturnsTheButton) {
  ui::ScriptedDriver driver;
  // Five answers for six calls: they are used up in order, and the last call must not open a box.
  driver.then(ui::ModalResult::Ok);
  driver.then(ui::ModalResult::Ok);
  driver.then(ui::ModalResult::No);
  driver.then(ui::ModalResult::Yes);
  driver.then(ui::ModalResult::Ok);
  // The results are the Win32 button codes: 1 for OK, 6 for Yes, 7 for No.
  EXPECT_EQ(form.ExibeMensagem("a", alerta), 1);
  EXPECT_EQ(form.ExibeMensagem("e", erro), 1);
  EXPECT_EQ(form.ExibeMensagem("c", confirmacao), 7);
  EXPECT_EQ(form.ExibeMensagem("c", confirmacao), 6);
  EXPECT_EQ(form.ExibeMensagem("i", informacao), 1);
  // A kind outside the enumeration returns 0 and shows nothing, which is why five prompts are
  // expected below.
  EXPECT_EQ(form.ExibeMensagem("x", static_cast<TtipoMensagem>(4)), 0);
  ASSERT_EQ(driver.shown().size(), 5u);
  struct Expected {
    const char* caption;
    ui::Icon icon;
    std::vector<ui::Button> buttons;
  } expected[] = {
      {".:: Advertência ::.", ui::Icon::Warning, {ui::Button::Ok}},
      {".:: Erro ::.", ui::Icon::Error, {ui::Button::Ok}},
      {".:: Confirmação ::.", ui::Icon::Question, {ui::Button::Yes, ui::Button::No}},
      {".:: Confirmação ::.", ui::Icon::Question, {ui::Button::Yes, ui::Button::No}},
      {".:: Informação ::.", ui::Icon::Information, {ui::Button::Ok}},
  };
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(driver.shown()[i].type, ui::Prompt::Type::MessageBox);
    EXPECT_EQ(driver.shown()[i].caption, expected[i].caption);
    EXPECT_EQ(driver.shown()[i].icon, expected[i].icon);
    EXPECT_EQ(driver.shown()[i].buttons, expected[i].buttons);
  }
}

TEST_F(FormHelpers, TheLayoutChoiceStartsOnCnab400AndCannotBeChangedByTheUser) {
  // The index counts from 0, so 1 is the "CNAB 400" entry.
  EXPECT_EQ(form.rgLayout->item_index(), 1);
  EXPECT_FALSE(form.rgLayout->enabled());
  EXPECT_EQ(form.rgLayout->caption(), " Layout do Arquivo  ");
  EXPECT_EQ(form.rgLayout->items, (std::vector<std::string>{"CNAB240 Febraban", "CNAB 400",
                                                            "CNAB 444", "CNAB240 Autbank"}));
  EXPECT_STREQ(ErroCarregandoDll().what(), "erro tratado");
}
