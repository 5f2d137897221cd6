// The JSON the boleto web service exchanges: the ids of a status query, the id
// array of the remittance and write-off batches, and the readers of the three
// answers (boleto query, protocol, batch result). Bodies are built with the
// JSON library, never by pasting text; a reader raises EMensagemPlugBoleto
// naming what was missing or wrong.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

namespace webservice {

class EMensagemPlugBoleto : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Every byte but letters, digits and "-_.~" as %XX.
std::string PercentCodifica(const std::string& texto);
// The text as one segment of an address's path: percent-encoded, dots too, so
// that no "/", "?", "#" or ".." in it can change which address it names.
std::string SegmentoDeCaminho(const std::string& texto);

// The ids of a text of one id per line, an empty line an empty id (a CR at a
// line's end, and the line break after the last line, are no part of any).
std::vector<std::string> SeparaIds(const std::string& linhas);

// "?IdIntegracao=" and the ids without double quotes, each percent-encoded,
// joined by literal commas.
std::string ConsultaIds(const std::vector<std::string>& ids);

// The ids as a JSON array of strings without blanks between them; characters
// outside printable ASCII, and the blank and the comma inside an id, travel as
// "\u" escapes.
std::string ArrayIds(const std::vector<std::string>& ids);

struct BoletoConsultado {
  std::string situacao;
  std::string idintegracao;
};
// The "_dados" array of a boleto query answer.
std::vector<BoletoConsultado> LeConsultaBoletos(const std::string& resposta);

// The "protocolo" of a protocol answer; without a "_dados" object raises
// "Atenção boleto não processado! Objeto _dados não encontrado".
std::string LeProtocolo(const std::string& resposta);

struct SucessoLote {
  std::string arquivo;
  std::string remessa;  // base64
  std::string situacao;
  std::string mensagem;
};
struct FalhaLote {
  std::string idintegracao;
  std::string erro;  // an array or object is kept as its JSON text
};
struct ResultadoLote {
  std::vector<SucessoLote> sucessos;
  std::vector<FalhaLote> falhas;
  // Set when an element lacks a member: reading stopped there, and the
  // elements before it are the ones read. Whoever records the result records
  // those, then raises this.
  std::exception_ptr erro;
};
// A batch result. Raises at once when "_dados", "_sucesso" or "_falha" is
// missing; an element that lacks a member ends the reading (see `erro`).
ResultadoLote LeResultadoLote(const std::string& resposta);

}  // namespace webservice
