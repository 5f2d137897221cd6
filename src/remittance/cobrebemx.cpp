/*
 * Drives the outside component, member by member, to lay out and write one remittance file. A run
 * takes an instance from the current factory, sets the account data from the first row of
 * Q_Remessa, then folder, file name and layout, then adds one document per row. The write call
 * comes last because it works on what was set before it. The instance sits in a variable shared by
 * successive runs, and Q_Remessa and Q_Banco must already be open. A std::exception on the way
 * becomes an error message and a false result.
 */
#include "remittance/cobrebemx.h"

#include <filesystem>
#include <stdexcept>

#include "platform/db/query.h"
#include "platform/text/utf8.h"
#include "platform/ui/driver.h"
#include "remittance/arquivo_remessa_detalhe.h"
#include "shared/text_routines.h"

ObjetoCobreBemX::~ObjetoCobreBemX() = default;

namespace {

// Held from the start of a run to its successful end.
std::unique_ptr<ObjetoCobreBemX> instancia;

// Strips blanks only, so tabs and line breaks stay; text of nothing but blanks gives an empty
// string. For "  12 " the first kept position is 2 and the last is 3, so substr(2, 2) gives "12".
std::string Aparado(std::string s) {
  const auto inicio = s.find_first_not_of(' ');
  if (inicio == std::string::npos) return {};
  return s.substr(inicio, s.find_last_not_of(' ') - inicio + 1);
}

// Reads the row the query stands on, so the caller has to rewind it first. Agency and digit are
// joined before trimming, so only blanks at the ends of the joined text go.
void ConfiguraContaCobreBemX(ObjetoCobreBemX& conta, db::Query& q) {
  conta.Define("CodigoAgencia", Aparado(q.field("CODIGO_AGENCIA_PBX").as_string() +
                                        q.field("DIGITO_AGENCIAA_PBX").as_string()));
  conta.Define("NumeroContaCorrente", q.field("CONTA_CORRENTEA_PBX").as_string() +
                                          q.field("DIGITO_CONTA_CORRENTEA_PBX").as_string());
  conta.Define("CodigoCedente", Aparado(q.field("CODIGO_CEDENTE_FORMATADO").as_string()));
}

void AdicionaDocumentosCobreBemX(ObjetoCobreBemX& conta, TF_ArquivoRemessaDetalhe& form,
                                 double banco_remessa) {
  db::Query& q = form.Q_Remessa;
  q.first();
  // Emptied first, so that the collection holds just the rows added below.
  conta.Limpa("DocumentosCobranca");
  ObjetoCobreBemX& arquivo = conta.Objeto("ArquivoRemessa");
  // The file's date and number come from the first row and are read before the loop moves the
  // query.
  arquivo.Define("DataGravacao", q.field("DATA_REMESSA_CBX").as_string());
  arquivo.Define("Sequencia", static_cast<int>(q.field("NUMERO_REMESSA").as_int()));
  const std::string layout = form.Q_Banco.field("LAYOUT_ARQUIVO_REMESSA").as_string();
  // A Caixa remittance in these layouts takes the nosso número without its
  // check digit, whatever bank each title names.
  const bool corta_digito = banco_remessa == 104 && (layout == "CNAB400" || layout == "SIGCB240");
  for (; !q.eof(); q.next()) {
    const auto texto = [&q](std::string_view coluna) { return q.field(coluna).as_string(); };
    const auto valor = [&q](std::string_view coluna) { return q.field(coluna).value(); };
    const bool caixa = texto("CODIGO_BANCO") == "104";
    std::string nosso_numero = texto("NOSSO_NUMERO");
    // The emptiness test is needed because pop_back on an empty string is undefined. With the cut
    // on, "12345678" goes out as "1234567".
    if (corta_digito && !nosso_numero.empty()) nosso_numero.pop_back();
    ObjetoCobreBemX& doc = conta.Adiciona("DocumentosCobranca");
    ObjetoCobreBemX& dado = doc.Adiciona("MeusDados");
    dado.Define("Nome", "FormaCadastramento");
    dado.Define("Valor", text::first(texto("CARTEIRA_IMPRESSAO"), 1));
    doc.Define("AcaoCobrancaRemessa", texto("CODIGO_INSTRUCAO_COBRANCA"));
    // This choice follows the title's own bank, row by row, while the digit cut above follows the
    // remittance's bank; the two can differ within one file.
    doc.Define("NumeroDocumento", caixa ? texto("CHAVE") : texto("NUMERO_TITULO"));
    doc.Define("NumeroControle", caixa ? texto("CHAVE") : texto("SEU_NUMERO"));
    doc.Define("NossoNumero", nosso_numero);
    doc.Define("TipoDocumentoCobranca", texto("ESPECIE_BOLETO"));
    doc.Define("BancoEmiteBoleto", q.field("IMPRIME_BOLETO").as_string() != "1");
    // Just the code "01" selects the CPF member; any other code sends the same number as a CNPJ.
    doc.Define(texto("TIPO_INSCRICAO_CLIENTE") == "01" ? "CPFSacado" : "CNPJSacado",
               texto("CPF_CNPJ_CLIENTE"));
    for (const auto& [membro, coluna] :
         {std::pair<const char*, const char*>{"NomeSacado", "RAZAO_SOCIAL_CLIENTE"},
          {"EnderecoSacado", "ENDERECO_CLIENTE"},
          {"BairroSacado", "BAIRRO_CLIENTE"},
          {"CidadeSacado", "CIDADE_CLIENTE"},
          {"EstadoSacado", "UF_CLIENTE"},
          {"CepSacado", "CEP_CLIENTE"},
          {"DataDocumento", "DATA_EMISSAO_CBX"},
          {"DataVencimento", "DATA_VENCIMENTO_CBX"},
          {"DataProcessamento", "DATA_PROCESSAMENTO"},
          {"InstrucaoCobranca3", "VARIACAO_CARTEIRA"}})
      doc.Define(membro, texto(coluna));
    // These go as database values, not as text like the group above.
    for (const auto& [membro, coluna] :
         {std::pair<const char*, const char*>{"ValorDocumento", "VALOR"},
          {"ValorJurosDiaAtraso", "VALOR_MORA_DIARIA"},
          {"PercentualJurosDiaAtraso", "PORCENTAGEM_MORA_DIARIA"},
          {"ValorMultaAtraso", "VALOR_MULTA"},
          {"PercentualMultaAtraso", "PORCENTAGEM_MULTA"},
          {"ValorDesconto", "VALOR_DESCONTO"},
          {"PercentualDesconto", "PORCENTAGEM_DESCONTO"},
          {"ValorAbatimento", "VALOR_ABATIMENTO"},
          {"ValorInstrucaoCobranca3", "DIAS_PROTESTO"}})
      doc.Define(membro, valor(coluna));
    // The same column also feeds ValorInstrucaoCobranca3 above; here it goes as an integer.
    doc.Define("DiasProtesto", static_cast<int>(q.field("DIAS_PROTESTO").as_int()));
    ObjetoCobreBemX& padroes = doc.Objeto("PadroesBoleto");
    padroes.Define("Demonstrativo", std::string());
    padroes.Define("InstrucoesCaixa", std::string());
    if (q.field("IMPRIME_SACADOR_AVALISTA").as_string() == "1")
      doc.Define("SacadorAvalista", text::upper_ascii(RetiraAcentos(texto("SACADOR_AVALISTA"))));
    doc.Objeto("ControleProcessamentoDocumento").Define("GravaRemessa", 0);
  }
}

}  // namespace

FabricaCobreBemX& FabricaCobreBemXAtual() {
  // Built on the first call and returned by reference, so assigning to the result replaces the
  // factory for later runs.
  static FabricaCobreBemX fabrica =
      [](const std::string& classe) -> std::unique_ptr<ObjetoCobreBemX> {
    throw std::runtime_error(classe + " não está disponível neste sistema");
  };
  return fabrica;
}

bool GeraArquivoCobreBemX(TF_ArquivoRemessaDetalhe& form, double banco_remessa) {
  try {
    // The assignment also destroys an instance left by an earlier run. With the default factory
    // this line throws, and the handler below reports the failure.
    instancia = FabricaCobreBemXAtual()("CobreBemX.ContaCorrente");
    ObjetoCobreBemX& conta = *instancia;
    form.Q_Remessa.first();
    ConfiguraContaCobreBemX(conta, form.Q_Remessa);
    const std::filesystem::path caminho(form.nome_arquivo);
    ObjetoCobreBemX& arquivo = conta.Objeto("ArquivoRemessa");
    // The component takes folder and name apart: "/dados/CB01.REM" becomes "/dados" and
    // "CB01.REM".
    arquivo.Define("Diretorio", caminho.parent_path().string());
    arquivo.Define("Arquivo", caminho.filename().string());
    arquivo.Define("Layout", form.Q_Banco.field("LAYOUT_ARQUIVO_REMESSA").as_string());
    AdicionaDocumentosCobreBemX(conta, form, banco_remessa);
    conta.Chama("GravaArquivoRemessa");
    instancia.reset();
    ui::message_dialog("Processo de Geração do Arquivo concluído!", ui::DialogKind::Information,
                       {ui::Button::Ok});
    return true;
  } catch (const std::exception&) {
    ui::message_dialog("Não foi possível gerar o arquivo de remessa!", ui::DialogKind::Error,
                       {ui::Button::Ok});
    return false;
  }
}
