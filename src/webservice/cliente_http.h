// The HTTP client of the boleto web service, on libcurl: one client per
// request, the JSON content type and the three credential headers in a fixed
// order, explicit connect and request timeouts, no redirects, certificates
// verified on HTTPS. Bodies travel in the Windows ANSI code page.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "webservice/configuracao.h"

namespace webservice {

// The service answered with a status outside 2xx. The text names the status,
// the method and the path; never a header, a credential or the answer's body.
class EHttpProtocolo : public std::runtime_error {
 public:
  EHttpProtocolo(long status, const std::string& texto)
      : std::runtime_error(texto), status_(status) {}
  long status() const { return status_; }

 private:
  long status_;
};

// No complete answer: refused or failed connection, timeout, cut answer.
class EHttpConexao : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ClienteHttp {
 public:
  explicit ClienteHttp(ConfiguracaoPlugBoleto configuracao);
  ~ClienteHttp();
  ClienteHttp(const ClienteHttp&) = delete;
  ClienteHttp& operator=(const ClienteHttp&) = delete;

  // The answer's text (UTF-8; an answer that is not UTF-8 is read as ANSI).
  std::string Get(const std::string& url);
  // `corpo` is UTF-8 and is sent in the ANSI code page.
  std::string Post(const std::string& url, const std::string& corpo);

 private:
  std::string Envia(const char* metodo, const std::string& url, const std::string* corpo);
  ConfiguracaoPlugBoleto configuracao_;
};

// A new client with the current settings, ready for one request.
std::unique_ptr<ClienteHttp> CriaHttpPlugBoleto();

// The service's path of an address (what error texts may name).
std::string CaminhoDe(const std::string& url);

}  // namespace webservice
