// A fake of the boleto web service for the tests: HTTP on the loopback
// interface, an ephemeral port, one thread that answers each request from a
// script (status, body, delay, a cut answer) and logs what arrived: method,
// target, headers in arrival order and the exact body bytes. Every wait has a
// deadline, so a test that goes wrong fails instead of hanging.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testing_support {

struct RequisicaoRecebida {
  std::string metodo;
  std::string alvo;  // path and query, as sent
  std::vector<std::pair<std::string, std::string>> cabecalhos;
  std::string corpo;  // exact bytes
  // Every value of the header `nome` (name without regard to case).
  std::vector<std::string> valores(const std::string& nome) const;
};

struct RespostaRoteirizada {
  int status = 200;
  std::string corpo;
  std::chrono::milliseconds atraso{0};  // before the answer is written
  bool cortada = false;                 // announces the whole body, sends half, closes
};

class FakePlugBoleto {
 public:
  FakePlugBoleto();
  ~FakePlugBoleto();
  FakePlugBoleto(const FakePlugBoleto&) = delete;
  FakePlugBoleto& operator=(const FakePlugBoleto&) = delete;

  // "http://127.0.0.1:<port>"
  std::string base() const;
  // The next answers, in order; a request without one gets 599 and a body
  // naming the fact.
  void responde(RespostaRoteirizada r);
  void responde(int status, std::string corpo) { responde({status, std::move(corpo), {}, false}); }
  // The requests logged so far.
  std::vector<RequisicaoRecebida> requisicoes() const;
  // Waits until `n` requests have been answered (or dropped); false at the deadline.
  bool espera(std::size_t n, std::chrono::milliseconds prazo = std::chrono::seconds(5)) const;

 private:
  void Serve();
  void Atende(int conexao);

  int escuta_ = -1;
  int porta_ = 0;
  std::atomic<bool> parar_{false};
  mutable std::mutex mutex_;
  mutable std::condition_variable mudou_;
  std::deque<RespostaRoteirizada> roteiro_;
  std::vector<RequisicaoRecebida> log_;
  std::size_t atendidas_ = 0;
  std::thread thread_;
};

}  // namespace testing_support
