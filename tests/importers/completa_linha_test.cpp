/*
 * Checks how CompletaLinhaRetorno fills a pending return row from the title, account and
 * parameters, and what it returns, remarks or throws when one falls short. Each test puts a row on
 * the form's dataset with linha, calls the completion directly with the keys an importer would
 * have found, and reads the same unposted row back through valor and texto. The database and the
 * form's current row are shared within a test, so SQL changes carry into later steps and a pending
 * row is cancelled before the next is appended.
 */
#include <gtest/gtest.h>

#include "importers/completa_linha_retorno.h"
#include "importers/retorno_fixture.h"

using retorno_testing::RetornoTest;

namespace {

class CompletaLinhaTest : public RetornoTest {
 protected:
  // The base SetUp comes first because prepara works on what it builds; linha then needs the
  // form's dataset ready to append to.
  void SetUp() override {
    RetornoTest::SetUp();
    prepara("/retornos/CB150301.RET");
  }
  // A new row as an importer leaves it before the completion.
  db::ClientDataSet& linha(int ocorrencia, double pago, const char* movimento = "15/03/2024") {
    // The row is left in insert state on purpose: the completion writes into the current row, and
    // the caller cancels it before asking for another.
    db::ClientDataSet& row = form->retorno;
    row.append();
    row.field("CODIGO_OCORRENCIA") = ocorrencia;
    row.field("VALOR_PAGO") = pago;
    row.field("DATA_MOVIMENTO") = movimento;
    row.field("DATA_OPERACAO") = movimento;
    return row;
  }
  double valor(const char* coluna) { return form->retorno.field(coluna).as_double(); }
  std::string texto(const char* coluna) { return form->retorno.field(coluna).as_string(); }
};

}  // namespace

TEST_F(CompletaLinhaTest, TitleAccountAndParametersOfAFoundTitle) {
  linha(6, 100);
  EXPECT_TRUE(CompletaLinhaRetorno(*form, 101, 1, 1));
  EXPECT_EQ(form->retorno.state(), db::ClientDataSet::State::Insert);  // not posted
  EXPECT_EQ(valor("VENCIDO"), 1);                                      // due 10/03, paid 15/03
  EXPECT_EQ(form->retorno.field("DATA_VENCIMENTO").as_date(), text::DateTime::from(2024, 3, 10));
  EXPECT_EQ(valor("CARTEIRA_TITULO"), 9);
  EXPECT_EQ(texto("DESCRICAO_OCORRENCIA"), "LIQUIDAÇÃO");
  EXPECT_TRUE(form->retorno.field("OBS_IMPORTACAO").is_null());
  EXPECT_EQ(valor("CODIGO_EMPRESA"), 5);
  EXPECT_EQ(valor("CONTA_ACRESCIMO1"), 3101);
  EXPECT_EQ(valor("CONTA_DESCONTO1"), 4101);
  EXPECT_EQ(valor("CODIGO_TIPO_BAIXA"), 7);
  EXPECT_EQ(valor("CODIGO_HISTORICO"), 30);
  EXPECT_EQ(texto("CODIGO_ESPECIE_MOVIMENTO"), "CR");
  EXPECT_EQ(texto("NUMERO_TITULO"), "NF-101");
  EXPECT_EQ(texto("VALOR_LIQUIDAR_RETORNO"), "P");
  EXPECT_EQ(valor("ATUALIZA_NOSSO_NUMERO"), 0);
  EXPECT_EQ(texto("NUMERO_CONTA_CORRENTE"), "0012345");
  EXPECT_EQ(texto("DIGITO_CONTA_CORRENTE"), "6");
  EXPECT_EQ(texto("NUMERO_AGENCIA"), "1234");
  EXPECT_EQ(texto("DIGITO_AGENCIA"), "5");
}

TEST_F(CompletaLinhaTest, PaidAgainstOpenValue) {
  // Clears the discount of the titles so that the first four cases rest only on the difference
  // between the paid and the open value of 100.
  sql("UPDATE tarvo_fin.titulo_receber SET desconto = NULL, data_desconto = NULL");
  struct Case {
    const char* setup;  // SQL run before the case, empty for none
    double pago;
    double bruto, desconto, acrescimo;
  } cases[] = {
      {"", 0, 0, 0, 0},
      {"", 90, 100, 10, 0},
      {"", 110, 100, 0, 10},
      {"", 100, 100, 0, 0},
      // a discount percentage up to its date, before any receipt
      {"UPDATE tarvo_fin.titulo_receber SET desconto = 10, data_desconto = '2024-03-20'", 90, 100,
       10, 0},
      {"UPDATE tarvo_fin.titulo_receber SET desconto = 3.333", 96.67, 100, 3.33, 0},  // in cents
      // past its date: the difference
      {"UPDATE tarvo_fin.titulo_receber SET desconto = 10, data_desconto = '2024-03-01'", 95, 100,
       5, 0},
      // after a receipt: the difference
      {"UPDATE tarvo_fin.titulo_receber SET data_desconto = '2024-03-20';"
       "INSERT INTO tarvo_fin.recebimento_titulo VALUES (1, 101, '2024-03-01', 1)",
       95, 100, 5, 0},
  };
  // The order of the cases matters, since each one's SQL stays in force for those after it. The
  // 3.333 case keeps the discount date 20/03 set just before it, and 3.333% of 100 is rounded to
  // 3.33. The last case keeps the 10% of the one before and only moves the date back to 20/03:
  // without the receipt the discount would be 10, with it the difference 100 - 95 = 5 is taken.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.setup) + " / " + std::to_string(c.pago));
    if (*c.setup) sql(c.setup);
    linha(6, c.pago);
    CompletaLinhaRetorno(*form, 101, 1, 1);
    EXPECT_DOUBLE_EQ(valor("VALOR_BRUTO"), c.bruto);
    EXPECT_DOUBLE_EQ(valor("VALOR_DESCONTO"), c.desconto);
    EXPECT_DOUBLE_EQ(valor("VALOR_ACRESCIMO"), c.acrescimo);
    // The paid value is never adjusted: it equals gross less discount plus addition, as in 110 =
    // 100 - 0 + 10. A payment of 0 gives a gross of 0 too, not a discount of 100.
    EXPECT_DOUBLE_EQ(valor("VALOR_PAGO"), c.pago);
    form->retorno.cancel();
  }
}

TEST_F(CompletaLinhaTest, RemarksOfWhatWasNotFound) {
  linha(6, 10);
  // With neither title nor account the occurrence is still described, but the company stays
  // unassigned. The account key in the remark is the second argument, 88, not the third.
  EXPECT_FALSE(CompletaLinhaRetorno(*form, 777, 88, 0));
  EXPECT_EQ(texto("OBS_IMPORTACAO"), "Chave Tít(777) Chave Conta Corrente(88) não encontrados!");
  EXPECT_EQ(texto("DESCRICAO_OCORRENCIA"), "LIQUIDAÇÃO");
  EXPECT_FALSE(form->retorno.field("CODIGO_EMPRESA").assigned());  // nothing more
  form->retorno.cancel();

  linha(6, 10);
  EXPECT_FALSE(CompletaLinhaRetorno(*form, 101, 99, 99));  // title without its account
  EXPECT_EQ(texto("OBS_IMPORTACAO"), "Chave Conta Corrente(99) não encontrados!");
  EXPECT_EQ(valor("CODIGO_EMPRESA"), 5);
  EXPECT_EQ(valor("VALOR_TITULO"), 100);
  form->retorno.cancel();

  linha(6, 10);
  EXPECT_FALSE(CompletaLinhaRetorno(*form, 0, 1, 1));  // account without a title
  EXPECT_EQ(texto("OBS_IMPORTACAO"), "Chave Tít(0) não encontrado!");
  EXPECT_EQ(texto("NUMERO_CONTA_CORRENTE"), "0012345");
  EXPECT_FALSE(form->retorno.field("VALOR_TITULO").assigned());
  form->retorno.cancel();

  // An occurrence not registered for the bank only leaves a remark and a null description. The
  // result is still true because title and account were both found.
  linha(45, 10);
  EXPECT_TRUE(CompletaLinhaRetorno(*form, 101, 1, 1));
  EXPECT_EQ(texto("OBS_IMPORTACAO"),
            "Chave Tít(101) - Código Instrução (45) Não Cadastrado para esse Banco. Por favor "
            "Verifique no cadasro de Instrução Cobrança, Grade Instrução Banco !");
  EXPECT_TRUE(form->retorno.field("DESCRICAO_OCORRENCIA").is_null());
}

TEST_F(CompletaLinhaTest, ParametersThatCannotSettleADiscountRefuseTheLine) {
  sql("UPDATE tarvo_fin.parametros SET tipo_desconto_cobranca = 'I', instrucao_abatimento_cobranca "
      "= NULL");
  // The check is per bank: discount type 'I' without a rebate instruction counts for 237, while
  // 342 has no account whose parameters could be at fault.
  EXPECT_TRUE(ParametrosSemInstrucaoAbatimento(*form, 237));
  EXPECT_FALSE(ParametrosSemInstrucaoAbatimento(*form, 341 + 1));  // no account there
  linha(6, 100);
  EXPECT_THROW(CompletaLinhaRetorno(*form, 101, 1, 1), ELinhaRetorno);
  EXPECT_TRUE(driver.shown().empty());  // the import warns, once
  sql("UPDATE tarvo_fin.parametros SET instrucao_abatimento_cobranca = 4");
  EXPECT_FALSE(ParametrosSemInstrucaoAbatimento(*form, 237));
  // Completes the same pending row that was refused above, so the exception must leave it in
  // insert state and the parameters must be read afresh after the update.
  EXPECT_TRUE(CompletaLinhaRetorno(*form, 101, 1, 1));
}
