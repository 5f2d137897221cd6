/*
 * Runs a small HTTP server on a loopback port, for as long as one object lives. The constructor
 * binds the socket and starts a thread, which takes one connection at a time, reads a request,
 * logs it, answers with the next scripted entry and closes. The test's thread and the server's
 * thread share the script, the log and the count of finished connections under one mutex; the stop
 * flag is atomic. An answer has to be queued before its request is read, because the script is
 * consulted once per request.
 */
#include "webservice/fake_plugboleto.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <system_error>

namespace testing_support {

namespace {

using Relogio = std::chrono::steady_clock;
// One allowance for a whole request, head and body together, not for each read.
constexpr auto kPrazoLeitura = std::chrono::seconds(5);

std::string Minusculas(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Blanks at both ends go: for "  ab " the first kept index is 2 and the last is 3, so two
// characters are copied. A text of blanks gives an empty string.
std::string Apara(const std::string& s) {
  const auto a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t") + 1 - a);
}

// Reads more bytes into `buf`; false on end, error or deadline.
bool LeMais(int fd, std::string& buf, Relogio::time_point prazo) {
  const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(prazo - Relogio::now());
  if (resta.count() <= 0) return false;
  // Polling with the time that is left keeps the recv below from blocking past the deadline.
  pollfd p{fd, POLLIN, 0};
  if (::poll(&p, 1, static_cast<int>(resta.count())) <= 0) return false;
  char bloco[4096];
  const ssize_t n = ::recv(fd, bloco, sizeof bloco, 0);
  if (n <= 0) return false;
  buf.append(bloco, static_cast<std::size_t>(n));
  return true;
}

// send may take part of the data, hence the loop. MSG_NOSIGNAL turns a client that has already
// hung up into an error return instead of a SIGPIPE that would end the test process.
void EscreveTudo(int fd, const std::string& dados) {
  std::size_t feito = 0;
  while (feito < dados.size()) {
    const ssize_t n = ::send(fd, dados.data() + feito, dados.size() - feito, MSG_NOSIGNAL);
    if (n <= 0) return;
    feito += static_cast<std::size_t>(n);
  }
}

}  // namespace

// Values come in arrival order. A header that never arrived gives an empty vector, while one sent
// empty gives a vector with one empty string.
std::vector<std::string> RequisicaoRecebida::valores(const std::string& nome) const {
  std::vector<std::string> v;
  for (const auto& [n, valor] : cabecalhos)
    if (Minusculas(n) == Minusculas(nome)) v.push_back(valor);
  return v;
}

FakePlugBoleto::FakePlugBoleto() {
  escuta_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (escuta_ < 0) throw std::system_error(errno, std::generic_category(), "socket");
  sockaddr_in endereco{};
  endereco.sin_family = AF_INET;
  endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free port; getsockname below reads back which one it was.
  endereco.sin_port = 0;
  socklen_t tamanho = sizeof endereco;
  if (::bind(escuta_, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco) != 0 ||
      ::listen(escuta_, 8) != 0 ||
      ::getsockname(escuta_, reinterpret_cast<sockaddr*>(&endereco), &tamanho) != 0) {
    // Kept before close, which may overwrite errno.
    const int erro = errno;
    ::close(escuta_);
    throw std::system_error(erro, std::generic_category(), "bind/listen on loopback");
  }
  porta_ = ntohs(endereco.sin_port);
  // Started last, when the socket and the port are already set.
  thread_ = std::thread([this] { Serve(); });
}

FakePlugBoleto::~FakePlugBoleto() {
  // The order matters: the flag ends the loop, join waits for the thread, and after that nobody
  // uses the descriptor being closed.
  parar_ = true;
  thread_.join();
  ::close(escuta_);
}

std::string FakePlugBoleto::base() const {
  return "http://127.0.0.1:" + std::to_string(porta_);
}

void FakePlugBoleto::responde(RespostaRoteirizada r) {
  std::lock_guard<std::mutex> trava(mutex_);
  roteiro_.push_back(std::move(r));
}

std::vector<RequisicaoRecebida> FakePlugBoleto::requisicoes() const {
  std::lock_guard<std::mutex> trava(mutex_);
  return log_;
}

// `n` counts from the start of the object, so a caller that has already made requests adds them
// in.
bool FakePlugBoleto::espera(std::size_t n, std::chrono::milliseconds prazo) const {
  std::unique_lock<std::mutex> trava(mutex_);
  return mudou_.wait_for(trava, prazo, [&] { return atendidas_ >= n; });
}

void FakePlugBoleto::Serve() {
  while (!parar_) {
    pollfd p{escuta_, POLLIN, 0};
    // The short timeout bounds how long the loop takes to notice the stop flag.
    if (::poll(&p, 1, 20) <= 0) continue;
    const int conexao = ::accept4(escuta_, nullptr, nullptr, SOCK_CLOEXEC);
    if (conexao < 0) continue;
    Atende(conexao);
    ::close(conexao);
    {
      // Counted after the close, and also when Atende gave up without logging a request.
      std::lock_guard<std::mutex> trava(mutex_);
      ++atendidas_;
    }
    mudou_.notify_all();
  }
}

void FakePlugBoleto::Atende(int conexao) {
  const auto prazo = Relogio::now() + kPrazoLeitura;
  std::string buf;
  std::size_t fim_cabecalho;
  // Without a complete head by the deadline the connection is dropped: no log entry and no answer.
  while ((fim_cabecalho = buf.find("\r\n\r\n")) == std::string::npos)
    if (!LeMais(conexao, buf, prazo)) return;

  RequisicaoRecebida r;
  std::size_t linha_fim = buf.find("\r\n");
  const std::string primeira = buf.substr(0, linha_fim);
  const auto e1 = primeira.find(' ');
  const auto e2 = primeira.find(' ', e1 + 1);
  r.metodo = primeira.substr(0, e1);
  r.alvo = primeira.substr(e1 + 1, e2 - e1 - 1);
  std::size_t tamanho = 0;
  for (std::size_t de = linha_fim + 2; de < fim_cabecalho;) {
    const std::size_t ate = buf.find("\r\n", de);
    const std::string linha = buf.substr(de, ate - de);
    const auto dois_pontos = linha.find(':');
    r.cabecalhos.emplace_back(linha.substr(0, dois_pontos), Apara(linha.substr(dois_pontos + 1)));
    if (Minusculas(r.cabecalhos.back().first) == "content-length")
      tamanho = std::stoul(r.cabecalhos.back().second);
    de = ate + 2;
  }
  // The reads for the head may have brought part of the body with them; the loop below fetches the
  // rest, up to Content-Length.
  r.corpo = buf.substr(fim_cabecalho + 4);
  while (r.corpo.size() < tamanho)
    if (!LeMais(conexao, r.corpo, prazo)) break;

  RespostaRoteirizada resposta{599, "{\"erro\":\"nenhuma resposta roteirizada\"}", {}, false};
  {
    std::lock_guard<std::mutex> trava(mutex_);
    // Logged before the answer is written, so a client that holds its answer finds its request in
    // the log.
    log_.push_back(std::move(r));
    if (!roteiro_.empty()) {
      resposta = std::move(roteiro_.front());
      roteiro_.pop_front();
    }
  }
  // Sleeps in small steps so that the destructor can cut a long delay short.
  for (auto ate = Relogio::now() + resposta.atraso; Relogio::now() < ate && !parar_;)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // The length announced is that of the whole body even for a cut answer: a body of 10 bytes
  // announces 10 and sends 5.
  const std::string cabecalho = "HTTP/1.1 " + std::to_string(resposta.status) +
                                " Status\r\nContent-Type: application/json\r\nContent-Length: " +
                                std::to_string(resposta.corpo.size()) +
                                "\r\nConnection: close\r\n\r\n";
  EscreveTudo(conexao,
              cabecalho + (resposta.cortada ? resposta.corpo.substr(0, resposta.corpo.size() / 2)
                                            : resposta.corpo));
}

}  // namespace testing_support
