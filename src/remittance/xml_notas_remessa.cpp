/*
 * E-mails the XML of the invoices behind a remittance's titles to the address set in the account,
 * as one zip. EnviaXmlNotasRemessa checks the account's settings first, then fills the
 * notification, packs the invoices in a temporary folder and sends. CompactaNotas writes one file
 * per invoice and adds it to the archive, stopping at the first invoice in error, so a partial
 * archive is not sent. The folder lives until the function returns, since the attachment is known
 * only by its path.
 */
#include "remittance/xml_notas_remessa.h"

#include <sys/stat.h>
#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <stdexcept>

#include "framework/notify.h"
#include "platform/db/query.h"
#include "platform/text/cp1252.h"
#include "platform/text/utf8.h"
#include "platform/ui/driver.h"
#include "shared/global_library.h"

namespace {

namespace fs = std::filesystem;

// The text and notification process are LEFT JOINed so that an account without them still gives a
// row, and the checks can name the setting that is missing.
const std::vector<std::string> kDadosEmail = {
    "SELECT R.SEQUENCIAL_REMESSA, R.DATA, C.NUMERO_CONTA, A.CODIGO_AGENCIA,",
    "       C.EMAIL_NOTIFICACAO EMAIL_DESTINATARIO, PN.REMETENTE_DEFAULT EMAIL_REMETENTE,",
    "       ATXT.ASSUNTO, ATXT.MENSAGEM, ATXT.ID_PROCESSO_NOTIFICACAO, R.CODIGO_EMPRESA,",
    "       NVL(C.GERAR_REMESSA_XML_NFE,0) GERAR_REMESSA_XML_NFE, C.ID_AUTO_TEXTO,",
    "       E.CGC CNPJ_EMPRESA, E.RAZAO_SOCIAL, E.ENDERECO || ' ' || E.NUMERO ENDERECO,",
    "       E.CEP, E.UF, E.CIDADE",
    "  FROM TARVO_FIN.REMESSA R",
    "  JOIN TARVO_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = "
    "R.SEQUENCIAL_CONTA_CORRENTE",
    "  JOIN TARVO_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA",
    "  JOIN TARVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = R.CODIGO_EMPRESA",
    "  LEFT JOIN TARVO.AUTO_TEXTO ATXT ON ATXT.ID_AUTO_TEXTO = C.ID_AUTO_TEXTO",
    "  LEFT JOIN TARVO.PROCESSO_NOTIFICACAO PN",
    "    ON PN.ID_PROCESSO_NOTIFICACAO = ATXT.ID_PROCESSO_NOTIFICACAO",
    " WHERE R.SEQUENCIAL_REMESSA = :SEQUENCIAL_REMESSA"};

// DISTINCT brings an invoice once even when several of its titles are in the remittance. An
// invoice in situation 'A' passes with any FORMA_EMISSAO, one in 'D' only when it is other than 1;
// sales notes in 'R' or 'C' stay out.
const std::vector<std::string> kXml = {
    "SELECT NF.CHAVE_ACESSO, NF.NUMERO_DOCUMENTO, NF.SERIE, NF.ARQUIVO_NFE,",
    "       COUNT(1) OVER() AS QTD_REGISTROS",
    "  FROM (SELECT DISTINCT RT.SEQUENCIAL_NOTA_SAIDA",
    "          FROM TARVO_FIN.RELACIONAMENTO_TITULO_RECEBER RT",
    "         WHERE RT.SEQUENCIAL_TITULO_RECEBER IN",
    "               (SELECT IT.SEQUENCIAL_TITULO_RECEBER FROM TARVO_FIN.INSTRUCAO_TITULO IT",
    "                 WHERE IT.SEQUENCIAL_REMESSA = :SEQUENCIAL_REMESSA)) N",
    "  JOIN TARVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA",
    "  JOIN TARVO_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL",
    " WHERE NS.SITUACAO NOT IN ('R', 'C')",
    "   AND ((NF.SITUACAO IN ('D', 'A') AND NF.FORMA_EMISSAO <> 1) OR (NF.SITUACAO = 'A'))",
    " ORDER BY NF.NUMERO_DOCUMENTO"};

// The empty archive: the end-of-central-directory record alone.
constexpr unsigned char kZipVazio[22] = {0x50, 0x4B, 0x05, 0x06};

void Erro(const std::string& texto) {
  ui::message_dialog(texto, ui::DialogKind::Error, {ui::Button::Ok});
}

// A private folder of this run under the temporary folder, removed with it.
class PastaTemporaria {
 public:
  PastaTemporaria() {
    std::string modelo = (fs::temp_directory_path() / "tarvo_xml_XXXXXX").string();
    // mkdtemp replaces the six X's in place with a unique ending, which is why it gets the
    // writable buffer and `modelo` is the real path afterwards.
    if (!::mkdtemp(modelo.data()))  // mode 0700
      throw std::runtime_error("não foi possível criar a pasta temporária " + modelo);
    caminho_ = modelo;
  }
  ~PastaTemporaria() {
    // With the error code, a folder that cannot be removed does not throw from the destructor,
    // which could run while another exception is under way.
    std::error_code erro;
    fs::remove_all(caminho_, erro);
  }
  // A copy would remove the same folder a second time, perhaps while the other still uses it.
  PastaTemporaria(const PastaTemporaria&) = delete;
  PastaTemporaria& operator=(const PastaTemporaria&) = delete;
  const fs::path& caminho() const { return caminho_; }

 private:
  fs::path caminho_;
};

// The XML as bytes in the encoding its declaration names (UTF-8 unless it
// names a single-byte one), with CR LF line breaks and one at the end.
std::string BytesDoXml(const std::string& xml) {
  std::string linhas;
  // Every CR is dropped and every LF gets one, so "a\nb" and "a\r\nb" both end up as "a\r\nb\r\n".
  for (std::size_t i = 0; i < xml.size(); ++i) {
    if (xml[i] == '\r') continue;
    if (xml[i] == '\n') linhas += '\r';
    linhas += xml[i];
  }
  linhas += "\r\n";
  // Only a declaration at the start of the text counts, blanks before it allowed, and the match
  // cannot run past its first '>'.
  static const std::regex declaracao(R"(^\s*<\?xml[^>]*encoding\s*=\s*["']([^"']+)["'])",
                                     std::regex::icase);
  std::smatch m;
  if (std::regex_search(xml, m, declaracao)) {
    // Upper-cased so that encoding="iso-8859-1" is recognised too. The letter "ã" then leaves as
    // one byte instead of the two of UTF-8, in agreement with the declaration; any other encoding
    // name leaves the text as it is.
    const std::string codificacao = text::upper_ascii(m[1].str());
    if (codificacao == "ISO-8859-1" || codificacao == "WINDOWS-1252" || codificacao == "LATIN1" ||
        codificacao == "CP1252")
      return text::encode_cp1252(linhas);
  }
  return linhas;
}

bool ChaveDeAcessoValida(const std::string& chave) {
  // The key also becomes the file name in the archive, so digits alone keep folder separators out
  // of it.
  return chave.size() == 44 && chave.find_first_not_of("0123456789") == std::string::npos;
}

// Packs the invoices of `q` into the archive; raises on any error.
void CompactaNotas(db::Query& q, const fs::path& pasta, const fs::path& arquivo) {
  int erro = 0;
  // An archive already at this path is emptied, not added to.
  zip_t* zip = zip_open(arquivo.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
  if (!zip) throw std::runtime_error("não foi possível criar " + arquivo.string());
  try {
    for (; !q.eof(); q.next()) {
      const std::string xml = q.field("ARQUIVO_NFE").as_string();
      // Comes before anything is written, because the column can hold an error text in place of
      // the XML.
      VerificaErroXmlNota(xml, q.field("NUMERO_DOCUMENTO").as_string(),
                          q.field("SERIE").as_string());
      const std::string chave = q.field("CHAVE_ACESSO").as_string();
      if (!ChaveDeAcessoValida(chave))
        throw std::runtime_error("Chave de acesso inválida na nota " +
                                 q.field("NUMERO_DOCUMENTO").as_string() + ": " + chave);
      const fs::path nota = pasta / (chave + ".xml");
      {
        // The inner block closes the file before libzip is given its name; the flush brings out a
        // write error, such as a full disk, that the closing would hide.
        std::ofstream saida(nota, std::ios::binary | std::ios::trunc);
        saida << BytesDoXml(xml);
        if (!saida.flush()) throw std::runtime_error("não foi possível gravar " + nota.string());
      }
      // libzip reads the file only in zip_close, so each XML has to stay in the folder until then.
      // Start 0 and length -1 take the whole file.
      zip_source_t* fonte = zip_source_file(zip, nota.c_str(), 0, -1);
      // Once added, the source belongs to the archive; it is freed here only when the add failed.
      // With the overwrite flag, a second invoice with the same key replaces the first entry
      // instead of failing.
      if (!fonte || zip_file_add(zip, nota.filename().c_str(), fonte, ZIP_FL_OVERWRITE) < 0) {
        if (fonte) zip_source_free(fonte);
        throw std::runtime_error(zip_strerror(zip));
      }
    }
    // The archive is really written here, so disk errors show up at this point. A failed zip_close
    // leaves the handle open, and the discard below still has to release it.
    if (zip_close(zip) < 0) throw std::runtime_error(zip_strerror(zip));
  } catch (...) {
    // Frees the handle without writing the archive. The libzip message was already copied into the
    // exception, so it survives this.
    zip_discard(zip);
    throw;
  }
}

}  // namespace

void VerificaErroXmlNota(const std::string& xml, const std::string& numero,
                         const std::string& serie) {
  // The word in any case and anywhere in the text counts, including inside an otherwise normal
  // XML. The message carries at most the first 500 characters of the text.
  if (text::upper_ascii(xml).find("EXCEPTION") == std::string::npos) return;
  throw std::runtime_error(
      "Erro ao recuperar xml da nota: " + numero + ", Série: " + serie +
      ". Verifique se a mesma se encontra mesmo Autorizada e na base de dados do Vexa! Erro:  " +
      text::first(xml, 500));
}

// Returns true only when the notification was sent. An unknown remittance gives false with no
// message; a missing setting or a failed sending gives false after one; an export error is shown
// and then thrown.
bool EnviaXmlNotasRemessa(ui::Component* dono, const db::Value& sequencial_remessa) {
  db::Query dados(ConexaoModulo());
  dados.sql = kDadosEmail;
  dados.param("SEQUENCIAL_REMESSA") = sequencial_remessa;
  dados.open();
  if (dados.eof()) return false;
  if (dados.field("GERAR_REMESSA_XML_NFE").as_int() == 0) {
    Erro(
        "A conta corrente não está parametrizada para enviar e-mail! Verifique no cadastro de "
        "conta corrente, aba Impressão Boleto / Cobrança Eletrônica, sub-aba Remessa! Por Favor "
        "Verifique!");
    return false;
  }
  // The first missing setting stops the sending. The order matters: without an auto text the LEFT
  // JOINs leave the sender null as well, so ID_AUTO_TEXTO is tested first and the user is sent to
  // the right screen.
  for (const auto& [coluna, mensagem] :
       {std::pair<const char*, const char*>{
            "EMAIL_DESTINATARIO",
            "Não foi informado o e-mail do destinatário no cadastro de conta corrente! Por "
            "Favor Verifique!"},
        {"ID_AUTO_TEXTO",
         "Não foi informado o Auto Texto no cadastro de conta corrente! Por Favor Verifique!"},
        {"EMAIL_REMETENTE",
         "Não foi informado o e-mail do rementente na tela de Processo de Notificação! Por "
         "Favor Verifique!"}}) {
    if (dados.field(coluna).is_null()) {
      Erro(mensagem);
      return false;
    }
  }

  auto notify = std::make_unique<TF_Notify7>(dono);
  TListaNotificacoes lista;
  auto nova = std::make_unique<TNotificacoes>();
  // The notification is filled through this reference; `nova` itself is handed to the list only
  // when complete.
  TNotificacoes& n = *nova;
  const std::string chave = dados.field("SEQUENCIAL_REMESSA").as_string();
  n.chave = dados.field("SEQUENCIAL_REMESSA").as_double();
  n.tabela = "TARVO_FIN.REMESSA";
  n.remetente = dados.field("EMAIL_REMETENTE").value();
  n.destinatario = dados.field("EMAIL_DESTINATARIO").value();
  n.assunto = dados.field("ASSUNTO").value();
  n.mensagem = dados.field("MENSAGEM").value();
  n.codigoEmpresa = dados.field("CODIGO_EMPRESA").value();
  n.idProcesso = dados.field("ID_PROCESSO_NOTIFICACAO").value();
  n.Entidade.adicionarTag("<DATA_REMESSA>", dados.field("DATA").as_string());
  n.Entidade.adicionarTag("<CONTA_REMESSA>", dados.field("NUMERO_CONTA").as_string());
  n.Entidade.adicionarTag("<AGENCIA_REMESSA>", dados.field("CODIGO_AGENCIA").as_string());

  // Declared here so that it outlives notificar; the folder and the zip are removed when the
  // function returns, so the sending must have read the attachment by then.
  const PastaTemporaria pasta;
  const std::string nome_zip = "XML_" + chave + ".zip";
  const fs::path arquivo = pasta.caminho() / nome_zip;
  db::Query notas(ConexaoModulo());
  notas.sql = kXml;
  notas.param("SEQUENCIAL_REMESSA") = sequencial_remessa;
  notas.open();
  try {
    // libzip leaves no file behind for an archive without entries, so with no invoices the empty
    // zip is written by hand and the e-mail still has its attachment.
    if (notas.eof()) {
      std::ofstream(arquivo, std::ios::binary)
          .write(reinterpret_cast<const char*>(kZipVazio), sizeof kZipVazio);
    } else {
      CompactaNotas(notas, pasta.caminho(), arquivo);
    }
  } catch (const std::exception& e) {
    // The user sees the text here and the caller receives the same text in the exception, so the
    // notification is not sent.
    const std::string texto = std::string("Problemas ao exportar XML!\r") + e.what();
    Erro(texto);
    throw std::runtime_error(texto);
  }

  auto anexo = std::make_unique<TAnexo>();
  anexo->nomeArquivo = nome_zip;
  anexo->caminhoArquivo = arquivo.string();
  n.ListaAnexos.Add(nome_zip, std::move(anexo));
  // The tag carries the same name as the attachment, letting the message text mention the file.
  n.Entidade.adicionarTag("<LISTA_ANEXO>", nome_zip);
  lista.Add(chave, std::move(nova));
  const bool enviado = notify->notificar(lista);
  if (enviado)
    ui::message_dialog("Arquivo XML enviado com sucesso.", ui::DialogKind::Information,
                       {ui::Button::Ok});
  else
    Erro("Erro ao enviar arquivo XML.");
  return enviado;
}
