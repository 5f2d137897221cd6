// The path through the outside collection component: what the module sets on
// it from the copied remittance statement, and the failure message when the
// component is not there.
#include "remittance/cobrebemx.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/driver.h"
#include "remittance/arquivo_remessa_detalhe.h"
#include "support/cobrebemx_gravador.h"
#include "support/module_fixture.h"

namespace {

// A test first calls linhas to fill and open the two queries, then GeraArquivoCobreBemX. The
// unique_ptr lets the form be built after connecting and destroyed before the base fixture shuts
// down.
class CobreBemX : public testing_support::ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    connect("1");
    form = std::make_unique<TF_ArquivoRemessaDetalhe>(nullptr);
    // The generator hands this over in two pieces, /srv/remessas as the folder and CB0101.REM as
    // the file. The tests do not look for it on disk.
    form->nome_arquivo = "/srv/remessas/CB0101.REM";
  }
  void TearDown() override {
    form.reset();
    ModuleTest::TearDown();
  }
  // Two rows of bank `banco`: a natural person with an accented sacador, and a company.
  void linhas(const std::string& banco, const std::string& layout) {
    // The column list shared by both SELECTs; it ends in a comma so that each half can append its
    // own columns. The stray blanks matter: account ' 00567' and digit '8 ' are joined untrimmed
    // into " 005678 ", while ' 998877 ' reaches the component as 998877.
    const std::string comum =
        "'0123' CODIGO_AGENCIA_PBX, '4' DIGITO_AGENCIAA_PBX, ' 00567' CONTA_CORRENTEA_PBX, "
        "'8 ' DIGITO_CONTA_CORRENTEA_PBX, ' 998877 ' CODIGO_CEDENTE_FORMATADO, "
        "'201225' DATA_REMESSA_CBX, 15 NUMERO_REMESSA, '" +
        banco +
        "' CODIGO_BANCO, "
        "'01' CODIGO_INSTRUCAO_COBRANCA, '00000000123' CHAVE, '1RCARTEIRA' CARTEIRA_IMPRESSAO, "
        "'DM' ESPECIE_BOLETO, 'RUA A' ENDERECO_CLIENTE, 'CENTRO' BAIRRO_CLIENTE, "
        "'CAMPINAS' CIDADE_CLIENTE, 'SP' UF_CLIENTE, '13000000' CEP_CLIENTE, "
        "'01122025' DATA_EMISSAO_CBX, '31122025' DATA_VENCIMENTO_CBX, "
        "'20122025' DATA_PROCESSAMENTO, 150.25 VALOR, 0.5 VALOR_MORA_DIARIA, "
        "0 PORCENTAGEM_MORA_DIARIA, 3 VALOR_MULTA, 2 PORCENTAGEM_MULTA, 0 VALOR_DESCONTO, "
        "0 PORCENTAGEM_DESCONTO, 0 VALOR_ABATIMENTO, 5 DIAS_PROTESTO, '019' VARIACAO_CARTEIRA, ";
    // The first SELECT of a UNION names the columns, so the second gives bare values and must keep
    // the same order, from NUMERO_TITULO to SACADOR_AVALISTA. The tests expect the person as
    // document 0 and the company as document 1.
    form->Q_Remessa.sql = {
        "SELECT " + comum +
            "'T1' NUMERO_TITULO, 'S1' SEU_NUMERO, '123456789' NOSSO_NUMERO, 1 IMPRIME_BOLETO, "
            "'01' TIPO_INSCRICAO_CLIENTE, '12345678901' CPF_CNPJ_CLIENTE, 'JOSÉ' "
            "RAZAO_SOCIAL_CLIENTE, 1 IMPRIME_SACADOR_AVALISTA, 'Avalista São João' "
            "SACADOR_AVALISTA",
        "UNION ALL SELECT " + comum +
            "'T2', 'S2', '987654321', 2, '02', '12345678000199', 'EMPRESA', 0, 'NINGUEM'"};
    form->Q_Remessa.open();
    form->Q_Banco.sql = {"SELECT '" + layout + "' LAYOUT_ARQUIVO_REMESSA"};
    form->Q_Banco.open();
  }
  static bool tem(const std::vector<std::string>& r, const std::string& linha) {
    return std::find(r.begin(), r.end(), linha) != r.end();
  }
  // rfind with position 0 matches at the start of the line alone. Searching by prefix shows that a
  // property was not set at all, whatever value it might have carried.
  static bool algum_comeca(const std::vector<std::string>& r, const std::string& inicio) {
    return std::any_of(r.begin(), r.end(),
                       [&](const std::string& l) { return l.rfind(inicio, 0) == 0; });
  }
  std::unique_ptr<TF_ArquivoRemessaDetalhe> form;
};

TEST_F(CobreBemX, TheComponentReceivesTheAccountTheFileAndOneDocumentPerRow) {
  linhas("237", "CNAB400");
  // Must exist before the call: it takes the place of the outside component and records property
  // settings and method calls as text lines.
  testing_support::UsaGravadorCobreBemX gravador;
  ui::ScriptedDriver driver;
  EXPECT_TRUE(GeraArquivoCobreBemX(*form, 237));
  EXPECT_EQ(gravador.classes, std::vector<std::string>{"CobreBemX.ContaCorrente"});
  const auto& r = gravador.registro;
  // Traced from the rows: agency '0123' and digit '4' give 01234; IMPRIME_BOLETO 1 gives
  // BancoEmiteBoleto False and 2 gives True; the sacador loses its accents and goes to upper case.
  // The loop checks presence, not order.
  for (const char* linha : {"CodigoAgencia=01234",
                            "NumeroContaCorrente= 005678 ",
                            "CodigoCedente=998877",
                            "ArquivoRemessa.Diretorio=/srv/remessas",
                            "ArquivoRemessa.Arquivo=CB0101.REM",
                            "ArquivoRemessa.Layout=CNAB400",
                            "DocumentosCobranca.Clear",
                            "ArquivoRemessa.DataGravacao=201225",
                            "ArquivoRemessa.Sequencia=15",
                            "DocumentosCobranca[0].MeusDados[0].Nome=FormaCadastramento",
                            "DocumentosCobranca[0].MeusDados[0].Valor=1",
                            "DocumentosCobranca[0].NumeroDocumento=T1",
                            "DocumentosCobranca[0].NumeroControle=S1",
                            "DocumentosCobranca[0].NossoNumero=123456789",
                            "DocumentosCobranca[0].BancoEmiteBoleto=False",
                            "DocumentosCobranca[0].CPFSacado=12345678901",
                            "DocumentosCobranca[0].SacadorAvalista=AVALISTA SAO JOAO",
                            "DocumentosCobranca[0].DiasProtesto=5",
                            "DocumentosCobranca[0].ValorInstrucaoCobranca3=5",
                            "DocumentosCobranca[0].InstrucaoCobranca3=019",
                            "DocumentosCobranca[0].PadroesBoleto.Demonstrativo=",
                            "DocumentosCobranca[0].ControleProcessamentoDocumento.GravaRemessa=0",
                            "DocumentosCobranca[1].BancoEmiteBoleto=True",
                            "DocumentosCobranca[1].CNPJSacado=12345678000199",
                            "GravaArquivoRemessa()"})
    EXPECT_TRUE(tem(r, linha)) << linha;
  // The CPF member of a company and the CNPJ member of a person stay untouched;
  // no sacador without its flag.
  EXPECT_FALSE(algum_comeca(r, "DocumentosCobranca[0].CNPJSacado"));
  EXPECT_FALSE(algum_comeca(r, "DocumentosCobranca[1].CPFSacado"));
  // The row does carry a sacador, 'NINGUEM', but its IMPRIME_SACADOR_AVALISTA is 0.
  EXPECT_FALSE(algum_comeca(r, "DocumentosCobranca[1].SacadorAvalista"));
  // The write has to be the last call, after both documents are filled; the presence check above
  // would not show that.
  EXPECT_EQ(r.back(), "GravaArquivoRemessa()");
  ASSERT_EQ(driver.shown().size(), 1u);
  EXPECT_EQ(driver.shown()[0].text, "Processo de Geração do Arquivo concluído!");
}

// A Caixa remittance in CNAB400 or SIGCB240 cuts the nosso número's last
// character; a Caixa title is numbered by its key. The cut goes by the
// remittance's bank, the numbers by each title's own bank.
TEST_F(CobreBemX, CaixaCutsTheNossoNumeroAndNumbersByTheTitleKey) {
  // The row holds 123456789 and loses the final 9 where the cut applies. The last two cases
  // separate the two banks: a 237 title in a 104 remittance is cut but keeps T1 and S1, while a
  // 104 title in a 237 remittance is not cut but is numbered by its key.
  const struct {
    const char* banco_titulo;
    double banco_remessa;
    const char* layout;
    const char* nosso_numero;
    const char* numero;  // document and control number
  } casos[] = {
      {"104", 104, "SIGCB240", "12345678", "00000000123"},
      {"104", 104, "CNAB400", "12345678", "00000000123"},
      {"104", 104, "CNAB240", "123456789", "00000000123"},
      {"237", 104, "SIGCB240", "12345678", nullptr},
      {"104", 237, "SIGCB240", "123456789", "00000000123"},
  };
  for (const auto& c : casos) {
    linhas(c.banco_titulo, c.layout);
    testing_support::UsaGravadorCobreBemX gravador;
    ui::ScriptedDriver driver;
    EXPECT_TRUE(GeraArquivoCobreBemX(*form, c.banco_remessa));
    // The cast keeps the label short, since std::to_string of the double would give 104.000000.
    const std::string caso = std::string(c.banco_titulo) + "/" +
                             std::to_string(static_cast<int>(c.banco_remessa)) + "/" + c.layout;
    // A null numero means that the title keeps its own T1 and S1.
    const std::string documento = c.numero ? c.numero : "T1";
    const std::string controle = c.numero ? c.numero : "S1";
    for (const std::string& linha :
         {"DocumentosCobranca[0].NossoNumero=" + std::string(c.nosso_numero),
          "DocumentosCobranca[0].NumeroDocumento=" + documento,
          "DocumentosCobranca[0].NumeroControle=" + controle})
      EXPECT_TRUE(tem(gravador.registro, linha)) << caso << " " << linha;
    // Both queries are closed so that linhas can give them new SQL and open them again for the
    // next case.
    form->Q_Remessa.close();
    form->Q_Banco.close();
  }
}

TEST_F(CobreBemX, WithoutTheComponentTheRunFailsWithItsMessage) {
  linhas("237", "CNAB400");
  ui::ScriptedDriver driver;
  // No recorder is alive here, so the component cannot be created; the failure comes back as false
  // with one error message, not as an exception.
  EXPECT_FALSE(GeraArquivoCobreBemX(*form, 237));
  ASSERT_EQ(driver.shown().size(), 1u);
  EXPECT_EQ(driver.shown()[0].text, "Não foi possível gerar o arquivo de remessa!");
  EXPECT_EQ(driver.shown()[0].dialog_kind, ui::DialogKind::Error);
}

}  // namespace
