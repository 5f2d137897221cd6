/*
 * Sends one HTTP request per call and returns the answer's body as UTF-8. Get and Post both end in
 * Envia, which builds the headers from the stored configuration, runs the transfer on a libcurl
 * handle of its own and then sorts the outcome. Transfer failures raise EHttpConexao, and a status
 * outside 200 to 299 raises EHttpProtocolo. A request body is converted to code page 1252 before
 * it is sent.
 */
#include "webservice/cliente_http.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

#include "platform/text/cp1252.h"
#include "webservice/texto_json.h"

namespace webservice {

namespace {

// The constructor calls this, so libcurl's global set-up has run before Envia creates its first
// handle.
void IniciaCurl() {
  static std::once_flag uma_vez;
  std::call_once(uma_vez, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The answer as it comes, up to its limit. Nothing is thrown across libcurl:
// an answer too long, or memory that runs out, stops the transfer (0 bytes
// taken) and is told once the transfer is over.
struct Resposta {
  std::string texto;
  std::size_t limite = 0;
  bool longa_demais = false, sem_memoria = false;
};

size_t Acumula(char* dados, size_t tamanho, size_t n, void* destino) noexcept {
  auto& r = *static_cast<Resposta*>(destino);
  const std::size_t bytes = tamanho * n;
  // Compares with the room left, which cannot go below zero: with a limit of 10 and 8 bytes held,
  // a block of 3 is refused whole.
  if (bytes > r.limite - std::min(r.limite, r.texto.size())) {
    r.longa_demais = true;
    return 0;
  }
  try {
    r.texto.append(dados, bytes);
  } catch (...) {
    r.sem_memoria = true;
    return 0;
  }
  return bytes;
}

struct Cabecalhos {
  curl_slist* lista = nullptr;
  ~Cabecalhos() { curl_slist_free_all(lista); }
  void Add(const std::string& linha) {
    // On failure the append returns null and leaves the old list intact; `lista` is replaced only
    // after the test, so the destructor can still free it.
    curl_slist* nova = curl_slist_append(lista, linha.c_str());
    if (!nova) throw std::bad_alloc();
    lista = nova;
  }
};

// One header line. libcurl drops a header written "name:" with nothing after
// it, so an empty value is written "name;"; a line break in a value would
// start another header and is refused (the text names the header, never the
// value).
std::string LinhaCabecalho(const char* nome, const std::string& valor) {
  if (valor.find_first_of("\r\n") != std::string::npos)
    throw EHttpConexao(std::string("o valor do cabeçalho ") + nome + " tem uma quebra de linha");
  return valor.empty() ? std::string(nome) + ";" : std::string(nome) + ": " + valor;
}

struct Easy {
  CURL* h = curl_easy_init();
  ~Easy() { curl_easy_cleanup(h); }
};

}  // namespace

// The path alone, for error texts, without host or query: "/a/b?x=1" after the host gives "/a/b".
// The search starts past "://" so that its slashes are not taken for the path. Without a "?", the
// count exceeds what is left and substr stops at the end.
std::string CaminhoDe(const std::string& url) {
  const auto esquema = url.find("://");
  const auto inicio = url.find('/', esquema == std::string::npos ? 0 : esquema + 3);
  if (inicio == std::string::npos) return "/";
  return url.substr(inicio, url.find('?', inicio) - inicio);
}

ClienteHttp::ClienteHttp(ConfiguracaoPlugBoleto configuracao)
    : configuracao_(std::move(configuracao)) {
  IniciaCurl();
}

ClienteHttp::~ClienteHttp() = default;

std::string ClienteHttp::Get(const std::string& url) {
  return Envia("GET", url, nullptr);
}

std::string ClienteHttp::Post(const std::string& url, const std::string& corpo) {
  return Envia("POST", url, &corpo);
}

std::string ClienteHttp::Envia(const char* metodo, const std::string& url,
                               const std::string* corpo) {
  Easy easy;
  if (!easy.h) throw EHttpConexao("não foi possível criar o cliente HTTP");
  Cabecalhos cabecalhos;
  cabecalhos.Add("Content-Type: application/json");
  cabecalhos.Add(LinhaCabecalho("cnpj-sh", configuracao_.CnpjSH));
  cabecalhos.Add(LinhaCabecalho("token-sh", configuracao_.TokenSH));
  cabecalhos.Add(LinhaCabecalho("cnpj-cedente", configuracao_.CnpjCedente));
  cabecalhos.Add("Expect:");  // no 100-continue round trip

  Resposta resposta;
  resposta.limite = static_cast<std::size_t>(configuracao_.RespostaMaximaMb) * 1024 * 1024;
  // Must live until the transfer is over, because CURLOPT_POSTFIELDS keeps the pointer and does
  // not copy the bytes.
  const std::string ansi = corpo ? text::encode_cp1252(*corpo) : std::string();
  curl_easy_setopt(easy.h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy.h, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect is not followed, so the identifying headers go to no second address; its 3xx status
  // ends as EHttpProtocolo.
  curl_easy_setopt(easy.h, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(easy.h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy.h, CURLOPT_SSL_VERIFYHOST, 2L);
  // Keeps libcurl from using signals for its timeouts, which would disturb a program with several
  // threads.
  curl_easy_setopt(easy.h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy.h, CURLOPT_CONNECTTIMEOUT_MS, configuracao_.TimeoutConexaoMs);
  curl_easy_setopt(easy.h, CURLOPT_TIMEOUT_MS, configuracao_.TimeoutRequisicaoMs);
  curl_easy_setopt(easy.h, CURLOPT_HTTPHEADER, cabecalhos.lista);
  curl_easy_setopt(easy.h, CURLOPT_WRITEFUNCTION, Acumula);
  curl_easy_setopt(easy.h, CURLOPT_WRITEDATA, &resposta);
  if (corpo) {
    curl_easy_setopt(easy.h, CURLOPT_POST, 1L);
    curl_easy_setopt(easy.h, CURLOPT_POSTFIELDS, ansi.data());
    curl_easy_setopt(easy.h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(ansi.size()));
  } else {
    curl_easy_setopt(easy.h, CURLOPT_HTTPGET, 1L);
  }

  const std::string onde = std::string(metodo) + " " + CaminhoDe(url);
  const CURLcode codigo = curl_easy_perform(easy.h);
  // The two flags are tested before the code, because a stop asked for by Acumula reaches libcurl
  // as a mere write error and would hide the real cause.
  if (resposta.longa_demais)
    throw EHttpConexao("A resposta do PlugBoleto (" + onde + ") passou de " +
                       std::to_string(configuracao_.RespostaMaximaMb) +
                       " MB; a transferência foi interrompida");
  if (resposta.sem_memoria)
    throw EHttpConexao("Falta memória para a resposta do PlugBoleto (" + onde + ")");
  if (codigo != CURLE_OK)
    throw EHttpConexao("Falha na comunicação com o PlugBoleto (" + onde +
                       "): " + curl_easy_strerror(codigo));
  long status = 0;
  curl_easy_getinfo(easy.h, CURLINFO_RESPONSE_CODE, &status);
  if (status < 200 || status > 299)
    throw EHttpProtocolo(status, "HTTP " + std::to_string(status) + " (" + onde + ")");
  // The answer's charset header is not consulted: bytes that form valid UTF-8 are kept, and others
  // are read as code page 1252.
  return Utf8Valido(resposta.texto) ? resposta.texto : text::decode_cp1252(resposta.texto);
}

std::unique_ptr<ClienteHttp> CriaHttpPlugBoleto() {
  return std::make_unique<ClienteHttp>(ConfiguracaoPlugBoleto::Le());
}

}  // namespace webservice
