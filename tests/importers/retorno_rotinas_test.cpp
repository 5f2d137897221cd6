#include "importers/retorno_rotinas.h"

#include <gtest/gtest.h>

#include "importers/retorno_fixture.h"

using retorno_testing::RetornoTest;

namespace {

class RetornoRotinasTest : public RetornoTest {
 protected:
  void SetUp() override {
    RetornoTest::SetUp();
    prepara("/retornos/CB150301.RET");
  }
  double titulo(const std::string& nosso, double chave, double conta = 0) {
    return LocalizaTituloRetorno(*form, nosso, 237, chave, conta);
  }
  struct Conta {
    double conta, encontrada, caucionada;
    bool operator==(const Conta&) const = default;
  };
  // Each file name, with the import's account, accepted or not for bank 237.
  struct Nome {
    double conta;
    const char* arquivo;
    bool aceito;
  };
  void expect_names(std::initializer_list<Nome> cases) {
    for (const auto& c : cases) {
      form->conta = c.conta;
      EXPECT_EQ(ValidaNomeArquivoRetorno(*form, c.arquivo, 237), c.aceito)
          << c.conta << " " << c.arquivo;
    }
  }
  Conta conta(double chave, double numero, const std::string& identificacao = "") {
    Conta c{chave, -1, -1};
    LocalizaContaRetorno(*form, identificacao, c.conta, 237, numero, 0, c.encontrada, c.caucionada,
                         0);
    return c;
  }
};

}  // namespace

TEST_F(RetornoRotinasTest, FileNameAgainstTheBanksAndTheAccountsPrefixAndExtension) {
  sql("UPDATE tarvo_fin.conta_corrente SET valida_prefixo_ext_retorno = 1 WHERE "
      "sequencial_conta_corrente IN (1, 2);"
      "UPDATE tarvo_fin.conta_corrente SET prefixo_retorno = 'ZZ', extensao_retorno = 'txt' WHERE "
      "sequencial_conta_corrente = 2;");
  expect_names({
      {0, "/x/QUALQUER.TXT", true},   // no account: no check
      {3, "/x/QUALQUER.TXT", true},   // the account does not ask for it
      {1, "/x/CB150301.RET", true},   // the bank's prefix and extension
      {1, "/x/cb150301.ret", true},   // without regard to case
      {1, "/x/CB150301.RET ", true},  // a blank after the extension
      {1, "/x/XX150301.RET", false},
      {1, "/x/CB150301", false},  // no extension never matches
      {1, "/x/ZZ1.TXT", false},   // another account's settings
      {2, "/x/ZZ1.TXT", true},    // the account's own
      {99, "/x/ZZ1.TXT", true},   // a key of no account: every account of the bank
  });

  form->conta = 1;
  sql("UPDATE tarvo_fin.banco SET prefixo_retorno = NULL WHERE codigo_banco = 237");
  EXPECT_TRUE(ValidaNomeArquivoRetorno(*form, "/x/QUALQUER.RET", 237));  // no prefix: any name
  sql("UPDATE tarvo_fin.banco SET prefixo_retorno = '', extensao_retorno = '' WHERE codigo_banco = "
      "237");
  EXPECT_FALSE(ValidaNomeArquivoRetorno(*form, "/x/QUALQUER.RET", 237));  // no extension: none
}

TEST_F(RetornoRotinasTest, PrefixesCompareAsPlainText) {
  // "_" and "%" in a prefix are the characters themselves, not wildcards.
  sql("UPDATE tarvo_fin.banco SET prefixo_retorno = 'NENHUM' WHERE codigo_banco = 237;"
      "UPDATE tarvo_fin.conta_corrente SET valida_prefixo_ext_retorno = 1, extensao_retorno = "
      "'RET' WHERE sequencial_conta_corrente IN (1, 2);"
      "UPDATE tarvo_fin.conta_corrente SET prefixo_retorno = 'C_' WHERE "
      "sequencial_conta_corrente = 1;"
      "UPDATE tarvo_fin.conta_corrente SET prefixo_retorno = '%B' WHERE "
      "sequencial_conta_corrente = 2;");
  expect_names({
      {1, "/x/C_150301.RET", true},
      {1, "/x/c_150301.ret", true},
      {1, "/x/CB150301.RET", false},
      {1, "/x/C150301.RET", false},
      {2, "/x/%B150301.RET", true},
      {2, "/x/CB150301.RET", false},
      {2, "/x/B150301.RET", false},
  });
}

TEST_F(RetornoRotinasTest, TitleByKeyOnlyWhenItIsATitleOfTheBank) {
  EXPECT_EQ(titulo("", 101), 101);
  EXPECT_EQ(titulo("", 201), 0);  // title 201 is of bank 341
  // ... and its key falls through to the bank's number: 123 is title 101 at bank 237
  EXPECT_EQ(titulo("00000000123", 201), 101);
  EXPECT_EQ(titulo("", 0), 0);
}

TEST_F(RetornoRotinasTest, TitleByTheDigitsOfTheBanksNumber) {
  EXPECT_EQ(titulo("0001-23", 0), 101);     // punctuation and leading zeros
  EXPECT_EQ(titulo("456", 0, 1), 102);      // within the account
  EXPECT_EQ(titulo("456", 0, 2), 102);      // another account: any account, last way
  EXPECT_EQ(titulo("NÃO É NÚMERO", 0), 0);  // no digits never match, nor fail
  sql("UPDATE tarvo_fin.titulo_receber SET numero_titulo_banco = 'X' WHERE "
      "sequencial_titulo_receber = 103");
  EXPECT_EQ(titulo("789", 0), 0);  // a stored number without digits neither
}

TEST_F(RetornoRotinasTest, TitleByTheNumberAsTheBankPrintsIt) {
  // A portfolio whose boleto the bank prints: the stored number itself.
  sql("INSERT INTO tarvo_fin.carteira (codigo_carteira, carteira_impressao, imprime_boleto) VALUES "
      "(8, '08', 0);"
      "INSERT INTO tarvo_fin.especie_cobranca (id_especie_cobranca, descricao, codigo_carteira) "
      "VALUES (2, 'BANCO EMITE', 8);"
      "INSERT INTO tarvo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, "
      "codigo_cliente, numero_titulo,"
      "  sequencial_especie_titulo, id_especie_cobranca, codigo_banco, sequencial_conta_corrente, "
      "numero_titulo_banco,"
      "  data_emissao, data_vencimento, valor)"
      " VALUES (104, 5, 1, 'NF-104', 1, 2, 237, 1, 'A-77', '2024-02-10', '2024-04-10', 40)");
  std::vector<std::string> sent;
  connection().trace = [&](std::string_view s) { sent.emplace_back(s); };
  EXPECT_EQ(titulo("A-77", 0, 2), 104);  // not in account 2, so not the digits' way
  ASSERT_FALSE(sent.empty());
  EXPECT_NE(sent.back().find("CASE K.IMPRIME_BOLETO"), std::string::npos);
  EXPECT_NE(sent.back().find("PKG_REMESSA.NUMERO_TITULO_BRADESCO"), std::string::npos);
}

TEST_F(RetornoRotinasTest, AccountByKeyNumberAndCompanyCode) {
  sql("INSERT INTO tarvo_fin.conta_corrente (sequencial_conta_corrente, sequencial_agencia, "
      "codigo_empresa,"
      "  numero_conta, ativa, codigo_empresa_banco) VALUES (5, 10, 5, '0099999', 'S', '0')");
  struct Case {
    double chave, numero;
    const char* identificacao;
    Conta esperada;
  } cases[] = {
      {1, 0, "", {1, 1, 0}},
      {2, 0, "", {1, 2, 1}},         // caucionada, credited to account 1
      {3, 12345, "", {1, 1, 0}},     // account 3 is of bank 341: by number instead
      {4, 0, "", {0, 0, 0}},         // inactive
      {0, 77777, "", {1, 2, 1}},     // by number
      {0, 0, "4567890", {1, 1, 0}},  // by the company's code at the bank
      {0, 0, "0004567890", {1, 1, 0}},
      {0, 0, "000", {0, 0, 0}},  // zeros name no company (account 5 has code "0")
      {0, 0, "", {0, 0, 0}},
      {0, 123456, "", {1, 1, 0}},  // number followed by its digit
      {0, 55555, "", {0, 0, 0}},   // inactive
  };
  for (const auto& c : cases)
    EXPECT_EQ(conta(c.chave, c.numero, c.identificacao), c.esperada)
        << c.chave << " " << c.numero << " '" << c.identificacao << "'";
}

TEST_F(RetornoRotinasTest, ALongCompanyCodeIsComparedDigitByDigit) {
  // Two codes of 20 digits that a floating-point number cannot tell apart.
  sql("INSERT INTO tarvo_fin.conta_corrente (sequencial_conta_corrente, sequencial_agencia, "
      "codigo_empresa, numero_conta, ativa, codigo_empresa_banco) VALUES "
      "(6, 10, 5, '0066666', 'S', '12345678901234567890'), "
      "(7, 10, 5, '0077770', 'S', '12345678901234567891')");
  EXPECT_EQ(conta(0, 0, "12345678901234567891"), (Conta{7, 7, 0}));
  EXPECT_EQ(conta(0, 0, "012345678901234567890"), (Conta{6, 6, 0}));
  EXPECT_EQ(conta(0, 0, "12345678901234567892"), (Conta{0, 0, 0}));
}

TEST_F(RetornoRotinasTest, AccountOfLiquidationReplacesTheOneFound) {
  sql("INSERT INTO tarvo_fin.conta_corrente_retorno (sequencial_conta_corrente, codigo_carteira,"
      "  sequencial_conta_liquidacao) VALUES (1, NULL, 2)");
  EXPECT_EQ(conta(1, 0), (Conta{2, 1, 0}));
  // found by number and digit: not replaced
  EXPECT_EQ(conta(0, 123456), (Conta{1, 1, 0}));
}

TEST_F(RetornoRotinasTest, OccurrenceTranslationSettlementAndBankParameters) {
  EXPECT_EQ(TrocaInstrucaoRetorno(*form, 6, 237), 2);
  EXPECT_EQ(TrocaInstrucaoRetorno(*form, 99, 237), 0);
  // Bradesco's 01 is the code of a remittance type alone: no return occurrence.
  EXPECT_EQ(TrocaInstrucaoRetorno(*form, 1, 237), 0);
  EXPECT_EQ(InstrucaoLiquidaTitulo(*form, 6, 237), 1);
  EXPECT_EQ(InstrucaoLiquidaTitulo(*form, 2, 237), 0);
  EXPECT_EQ(InstrucaoLiquidaTitulo(*form, 0, 237), 0);
  sql("UPDATE tarvo_fin.instrucao_cobranca SET gera_remessa = 1 WHERE codigo_instrucao_cobranca = "
      "2");
  EXPECT_EQ(InstrucaoLiquidaTitulo(*form, 6, 237), 0);  // a remittance instruction settles nothing

  sql("UPDATE tarvo_fin.banco SET retorno_cobranca_eletronica = ' "
      "ex_importa_retorno_cobranca_bradesco '");
  double conta = -1;
  std::string importador;
  ParametrosRetornoBanco(*form, conta, importador, 237, 77777);
  EXPECT_EQ(conta, 2);
  EXPECT_EQ(importador, "ex_importa_retorno_cobranca_bradesco");
  ParametrosRetornoBanco(*form, conta, importador, 237, 424242);
  EXPECT_EQ(conta, 0);
  EXPECT_EQ(importador, "");
}
