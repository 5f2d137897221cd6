#include "webservice/resultado_lote.h"

#include <filesystem>

#include "platform/db/query.h"
#include "platform/text/cp1252.h"
#include "platform/text/record_file.h"
#include "platform/ui/driver.h"
#include "shared/db_routines.h"
#include "shared/global_library.h"
#include "shared/settings.h"
#include "webservice/base64.h"
#include "webservice/mensagens.h"

namespace webservice {

namespace {

// The folder of a path, without a trailing separator unless it is the root.
std::string PastaDe(const std::string& caminho) {
  const std::filesystem::path pasta = std::filesystem::path(caminho).parent_path();
  return pasta.string();
}

void AtualizaDiretorioRemessa(long long empresa, const std::string& pasta) {
  db::Query q(ConexaoModulo());
  q.sql = {"UPDATE /*PRG# 7575*/ TARVO_FIN.PARAMETROS", "   SET DIRETORIO_REMESSA = :DIRETORIO",
           " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"};
  q.param("DIRETORIO") = pasta;
  q.param("CODIGO_EMPRESA") = static_cast<std::int64_t>(empresa);
  q.execute();
}

// Writes the text in the ANSI code page followed by CR LF; what stood at the
// path is replaced only once the whole file is written.
void EscreveArquivo(const std::string& caminho, const std::string& texto) {
  text::RecordFile arquivo(caminho);
  arquivo.write_record(texto);
  arquivo.commit();
}

// The file of a batch the service accepted, written once the sending is
// recorded: a failure here loses nothing of it (the row holds the file) and is
// told as what it is.
bool EscreveArquivoRegistrado(const std::string& caminho, const std::string& texto) {
  try {
    std::filesystem::create_directories(std::filesystem::path(caminho).parent_path());
    EscreveArquivo(caminho, texto);
    return true;
  } catch (const std::exception& e) {
    ui::message_dialog("A remessa foi enviada ao PlugBoleto e registrada, mas o arquivo \"" +
                           caminho + "\" não foi gravado: " + e.what(),
                       ui::DialogKind::Warning, {ui::Button::Ok});
    return false;
  }
}

void RegistraSucesso(const SucessoLote& s, long long remessa, long long empresa) {
  const std::string conteudo = text::decode_cp1252(DecodificaBase64(s.remessa));
  ui::FilePrompt prompt;
  prompt.type = ui::FilePrompt::Type::Save;
  prompt.file_name = s.arquivo;
  std::optional<std::string> escolhido = ui::choose_file(prompt);
  // The dialog's default extension.
  if (escolhido && std::filesystem::path(*escolhido).extension().empty()) *escolhido += ".txt";
  // The sending first: the batch was accepted, whatever the disk does next.
  AtualizaSituacaoRemessa(SituacaoRemessa(s.situacao), conteudo, s.mensagem, remessa,
                          escolhido ? *escolhido : s.arquivo);
  if (escolhido && EscreveArquivoRegistrado(*escolhido, conteudo))
    AtualizaDiretorioRemessa(empresa, PastaDe(*escolhido));
}

}  // namespace

std::string SituacaoRemessa(const std::string& situacao) {
  if (situacao == "GERADA") return "G";
  if (situacao == "FALHA") return "F";
  return "E";
}

std::string ArquivoRemessaAutomatica() {
  return (std::filesystem::path(settings::data_dir()) / "CORVELLERemessaAutomatica.txt").string();
}

void AtualizaSituacaoRemessa(const std::string& situacao, const std::string& arquivo,
                             const std::string& mensagem, long long remessa,
                             const std::string& nomeArquivo) {
  db::Query q(ConexaoModulo());
  q.sql = {"UPDATE /*PRG# 7575*/ TARVO_FIN.REMESSA",
           "   SET SITUACAO = :SITUACAO, ARQUIVO = :ARQUIVO, MENSAGEM = :MENSAGEM,",
           "       NOME_ARQUIVO = :NOME_ARQUIVO, DATA_ENVIO = :DATA_ENVIO, USUARIO = :USUARIO",
           " WHERE SEQUENCIAL_REMESSA = :SEQUENCIAL_REMESSA"};
  q.param("SITUACAO") = situacao;
  q.param("ARQUIVO") = arquivo;
  q.param("MENSAGEM") = mensagem;
  q.param("NOME_ARQUIVO") = nomeArquivo;
  q.param("DATA_ENVIO") = text::DateTime::now().date();
  q.param("USUARIO") = ObtemUsuarioBanco();
  q.param("SEQUENCIAL_REMESSA") = static_cast<std::int64_t>(remessa);
  q.execute();
}

void GravaErroRemessaPlugBoleto(long long remessa, const std::string& erro) {
  const double id = ProximoValorSequencia("tarvo_fin.sq_erros_remessa_plugboleto");
  db::Query q(ConexaoModulo());
  q.sql = {"INSERT /*PRG# 7575*/ INTO TARVO_FIN.ERROS_REMESSA_PLUGBOLETO",
           "VALUES (:ID, :SEQUENCIAL_REMESSA, :ERRO, LOCALTIMESTAMP)"};
  q.param("ID") = id;
  q.param("SEQUENCIAL_REMESSA") = static_cast<std::int64_t>(remessa);
  q.param("ERRO") = erro;
  q.execute();
}

void GravaRemessaAutomatica(const std::string& texto, long long remessa) {
  // The sending first; the file then replaces the last one (written beside
  // it and renamed, never removed first).
  AtualizaSituacaoRemessa("E", texto + "\r\n", "Remessa Encaminhada ao Banco", remessa,
                          "Remessa Automatica " + std::to_string(remessa));
  EscreveArquivoRegistrado(ArquivoRemessaAutomatica(), texto);
}

void TrataRetornoLotePlugBoleto(const std::string& resposta, long long remessa, long long empresa) {
  const ResultadoLote r = LeResultadoLote(resposta);
  for (const SucessoLote& s : r.sucessos) RegistraSucesso(s, remessa, empresa);
  for (const FalhaLote& f : r.falhas) GravaErroRemessaPlugBoleto(remessa, f.idintegracao + f.erro);
  if (r.erro) std::rethrow_exception(r.erro);
}

}  // namespace webservice
