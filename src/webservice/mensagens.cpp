/*
 * Writes the texts sent to the service and reads the ones it returns. Answers pass through
 * Analisa, which refuses excessive nesting and invalid JSON, and then through Membro, Array and
 * Texto, so an answer of unexpected shape surfaces as EMensagemPlugBoleto rather than as an error
 * of the JSON library. In the other direction, ids are split from lines, percent-encoded for
 * addresses or written as a JSON array.
 */
#include "webservice/mensagens.h"

#include <nlohmann/json.hpp>

#include "webservice/fmx_utils.h"
#include "webservice/texto_json.h"

namespace webservice {

namespace {

using nlohmann::json;

// Arrays and objects nested deeper than this are refused before they are read.
constexpr int kProfundidadeMaxima = 64;

// Whether the JSON text nests arrays and objects deeper than `maxima` (the
// brackets inside strings do not count).
bool AninhadaDemais(const std::string& texto, int maxima) {
  // Scans the raw text once and stops at the first bracket beyond the limit: with a limit of 64,
  // the 65th open one returns true. Whether the brackets match is left to the parser.
  int profundidade = 0;
  bool em_texto = false;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    const char c = texto[i];
    if (em_texto) {
      // Skips the character after a backslash, so an escaped quote does not end the string.
      if (c == '\\')
        ++i;
      else if (c == '"')
        em_texto = false;
    } else if (c == '"') {
      em_texto = true;
    } else if (c == '[' || c == '{') {
      if (++profundidade > maxima) return true;
    } else if (c == ']' || c == '}') {
      --profundidade;
    }
  }
  return false;
}

json Analisa(const std::string& resposta) {
  if (AninhadaDemais(resposta, kProfundidadeMaxima))
    throw EMensagemPlugBoleto("Resposta do PlugBoleto aninhada em mais de " +
                              std::to_string(kProfundidadeMaxima) + " níveis");
  // With exceptions turned off, parse returns a discarded value for invalid text, which the next
  // line turns into the module's own error.
  json j = json::parse(resposta, nullptr, false);
  if (j.is_discarded()) throw EMensagemPlugBoleto("Resposta do PlugBoleto não é um JSON válido");
  return j;
}

// The reference returned points into `objeto` and is valid only as long as that value lives.
const json& Membro(const json& objeto, const char* nome) {
  if (!objeto.is_object())
    throw EMensagemPlugBoleto(std::string("Resposta do PlugBoleto sem o objeto que contém \"") +
                              nome + "\"");
  const auto it = objeto.find(nome);
  if (it == objeto.end())
    throw EMensagemPlugBoleto(std::string("Membro \"") + nome +
                              "\" não encontrado na resposta do PlugBoleto");
  return *it;
}

const json& Array(const json& objeto, const char* nome) {
  const json& a = Membro(objeto, nome);
  if (!a.is_array())
    throw EMensagemPlugBoleto(std::string("Membro \"") + nome + "\" não é uma lista");
  return a;
}

// A member as text: a string as it is, anything else as its JSON text.
std::string Texto(const json& objeto, const char* nome) {
  const json& v = Membro(objeto, nome);
  // A number 123 gives "123" and a null gives "null"; only a missing member raises.
  return v.is_string() ? v.get<std::string>() : v.dump();
}

// The service's writer escapes, besides what any JSON writer must, the blank
// and the comma inside a string; the text `json` is a valid JSON text.
std::string EscapaBrancoEVirgula(const std::string& json) {
  std::string saida;
  bool em_texto = false;
  for (std::size_t i = 0; i < json.size(); ++i) {
    const char c = json[i];
    if (em_texto && c == '\\') {  // an escape: copied as it is
      // Backslash and next character are copied together, so an escaped quote does not flip
      // `em_texto`.
      saida.append(json, i, 2);
      ++i;
      continue;
    }
    if (c == '"') em_texto = !em_texto;
    if (em_texto && c == ' ')
      saida += "\\u0020";
    else if (em_texto && c == ',')
      saida += "\\u002c";
    else
      saida.push_back(c);
  }
  return saida;
}

}  // namespace

std::string PercentCodifica(const std::string& texto) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string saida;
  // The unsigned type keeps c >> 4 between 0 and 15 for bytes from 0x80 up. A UTF-8 "ç" becomes
  // "%C3%A7".
  for (unsigned char c : texto) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
        c == '_' || c == '.' || c == '~') {
      saida.push_back(static_cast<char>(c));
    } else {
      saida.push_back('%');
      saida.push_back(kHex[c >> 4]);
      saida.push_back(kHex[c & 15]);
    }
  }
  return saida;
}

// Encodes the dot as well, which PercentCodifica leaves alone, so a protocol of ".." cannot appear
// as a literal path step.
std::string SegmentoDeCaminho(const std::string& texto) {
  std::string saida;
  for (const char c : PercentCodifica(texto))
    if (c == '.')
      saida += "%2E";
    else
      saida += c;
  return saida;
}

std::vector<std::string> SeparaIds(const std::string& linhas) {
  std::vector<std::string> ids;
  std::size_t de = 0;
  // Every line is an id, an empty one too; the break after the last ends it.
  while (de < linhas.size()) {
    auto ate = linhas.find('\n', de);
    if (ate == std::string::npos) ate = linhas.size();
    std::string id = linhas.substr(de, ate - de);
    // Accepts both line endings: "A1\r\nB2\n" gives "A1" and "B2".
    if (!id.empty() && id.back() == '\r') id.pop_back();
    ids.push_back(std::move(id));
    de = ate + 1;
  }
  return ids;
}

std::string ConsultaIds(const std::vector<std::string>& ids) {
  std::string saida = "?IdIntegracao=";
  for (std::size_t i = 0; i < ids.size(); ++i) {
    // The separating comma is literal, while one inside an id is encoded: the ids "a,b" and "c"
    // give "a%2Cb,c".
    if (i) saida += ',';
    saida += PercentCodifica(TFMXUtils::ReplaceCommaText(ids[i]));
  }
  return saida;
}

std::string ArrayIds(const std::vector<std::string>& ids) {
  json array = json::array();
  // The check comes first because dump raises the library's own error on a string that is not
  // valid UTF-8.
  for (const std::string& id : ids) array.push_back(ExigeUtf8(id, "id de integração"));
  return EscapaBrancoEVirgula(array.dump(-1, ' ', true));
}

std::vector<BoletoConsultado> LeConsultaBoletos(const std::string& resposta) {
  std::vector<BoletoConsultado> boletos;
  for (const json& b : Array(Analisa(resposta), "_dados"))
    boletos.push_back({Texto(b, "situacao"), Texto(b, "idintegracao")});
  return boletos;
}

std::string LeProtocolo(const std::string& resposta) {
  const json j = Analisa(resposta);
  if (!j.is_object()) throw EMensagemPlugBoleto("Resposta do PlugBoleto não é um objeto JSON");
  const auto dados = j.find("_dados");
  // Tested here rather than through Membro, so that a missing "_dados" is told as a boleto not
  // processed.
  if (dados == j.end() || !dados->is_object())
    throw EMensagemPlugBoleto("Atenção boleto não processado! Objeto _dados não encontrado");
  return Texto(*dados, "protocolo");
}

ResultadoLote LeResultadoLote(const std::string& resposta) {
  // Held in a named variable because `dados`, `sucessos` and `falhas` all refer into it.
  const json j = Analisa(resposta);
  const json& dados = Membro(j, "_dados");
  const json& sucessos = Array(dados, "_sucesso");
  const json& falhas = Array(dados, "_falha");
  ResultadoLote r;
  // A missing list raises above, but a bad entry is kept in `erro` beside the entries already
  // read. If the second of three successes lacks a member, the result holds one success, no
  // failures and the error.
  try {
    for (const json& s : sucessos)
      r.sucessos.push_back(
          {Texto(s, "arquivo"), Texto(s, "remessa"), Texto(s, "situacao"), Texto(s, "mensagem")});
    for (const json& f : falhas) r.falhas.push_back({Texto(f, "idintegracao"), Texto(f, "_erro")});
  } catch (const EMensagemPlugBoleto&) {
    r.erro = std::current_exception();
  }
  return r;
}

}  // namespace webservice
