/*
 * Builds the three batches, posts them and hands the answers on for recording. Remittance and
 * write-off share EnviaLoteIds, which queries the service before posting; an alteration is built
 * from dataset rows and posted without that query. In automatic mode the sending is recorded and
 * announced and the work ends there. In manual mode a remittance answer is handled directly, while
 * write-off and alteration answers carry a protocol with which LeResultadoDoProtocolo fetches the
 * result. The order of posting, recording and reading matters, since a batch already accepted must
 * not be sent again.
 */
#include "webservice/lotes.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <thread>

#include "platform/db/client_dataset.h"
#include "platform/db/query.h"
#include "platform/ui/abort.h"
#include "platform/ui/driver.h"
#include "shared/global_library.h"
#include "webservice/cliente_http.h"
#include "webservice/configuracao.h"
#include "webservice/fmx_utils.h"
#include "webservice/mensagens.h"
#include "webservice/resultado_lote.h"
#include "webservice/texto_json.h"

namespace webservice {

namespace {

using Json = nlohmann::ordered_json;

// Pause between recording an accepted batch and the single request for its result.
constexpr auto kEsperaResultado = std::chrono::milliseconds(100);

// The status query: the service must answer for the ids; what it reports
// does not change what is sent.
void ConsultaBoletos(const std::vector<std::string>& ids) {
  // The list read is dropped; the call counts for what it raises, which stops EnviaLoteIds before
  // anything is posted.
  LeConsultaBoletos(CriaHttpPlugBoleto()->Get(UrlBoletos() + ConsultaIds(ids)));
}

void AvisaRemessaAutomatica() {
  ui::message_box("Remessa Automática enviada ao PlugBoleto com sucesso!", "PlugBoleto Automático",
                  ui::Icon::Information, {ui::Button::Ok});
}

// The status query, then the id array posted to `url`. In automatic mode the
// sending is recorded and shown and there is no answer to read.
std::optional<std::string> EnviaLoteIds(const std::vector<std::string>& ids, const std::string& url,
                                        long long remessa, bool automatico) {
  // Refused before any request goes out; otherwise the batch posted would be an empty array.
  if (ids.empty()) throw std::invalid_argument("nenhum id de integração para enviar");
  ConsultaBoletos(ids);
  const std::string corpo = ArrayIds(ids);
  std::string resposta = CriaHttpPlugBoleto()->Post(url, corpo);
  if (!automatico) return resposta;
  // Reached only when Post returned without raising. The record is written before the message box,
  // so it does not wait for the person to close it.
  GravaRemessaAutomatica(corpo, remessa);
  AvisaRemessaAutomatica();
  return std::nullopt;
}

[[noreturn]] void ConversaoInvalida(const std::string& texto, const char* o_que) {
  throw std::invalid_argument("'" + texto + "' não é " + o_que + " válido(a)");
}

bool SoDigitos(std::string_view s) {
  // An empty text is refused too, which keeps the std::stoi calls of DataComplemento from raising
  // on it.
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

// Cuts the text at the first blank, splits it at two slashes and checks the result against the
// calendar: "5/3/2024 10:30" gives "05/03/2024". A leading blank leaves nothing before the cut and
// is refused.
std::string DataComplemento(const std::string& complemento) {
  const std::string data = complemento.substr(0, complemento.find(' '));
  const auto b1 = data.find('/');
  const auto b2 = b1 == std::string::npos ? b1 : data.find('/', b1 + 1);
  if (b2 == std::string::npos) ConversaoInvalida(complemento, "uma data");
  const std::string d = data.substr(0, b1), m = data.substr(b1 + 1, b2 - b1 - 1),
                    a = data.substr(b2 + 1);
  // The length limits keep std::stoi within range. A third slash ends up in the year part, where
  // SoDigitos refuses it.
  if (!SoDigitos(d) || !SoDigitos(m) || !SoDigitos(a) || d.size() > 2 || m.size() > 2 ||
      a.size() != 4)
    ConversaoInvalida(complemento, "uma data");
  const int dia = std::stoi(d), mes = std::stoi(m), ano = std::stoi(a);
  static const int kDias[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool bissexto = (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
  // The month is tested before it indexes kDias. The table allows 29 days in February, so the last
  // condition removes that day in common years: 1900 is refused, 2000 accepted.
  if (mes < 1 || mes > 12 || dia < 1 || dia > kDias[mes - 1] ||
      (mes == 2 && dia == 29 && !bissexto))
    ConversaoInvalida(complemento, "uma data");
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", dia, mes, ano);
  return buf;
}

namespace {

// The whole part of an amount as written: digits alone, or groups of three
// after the first one to three, each group after a dot ("1.234.567"); its
// digits, or nullopt when it is written otherwise.
std::optional<std::string> ParteInteira(std::string_view t) {
  if (t.empty()) return std::string();  // ",50"
  if (t.find('.') == std::string_view::npos)
    return SoDigitos(t) ? std::optional<std::string>(t) : std::nullopt;
  std::string digitos;
  std::size_t grupo = 0;
  // The "<=" gives a text ending in a dot one more, empty group, which the size test refuses:
  // "1.234." is no amount. Without that dot, `inicio` passes the end after the last group and the
  // loop stops.
  for (std::size_t inicio = 0; inicio <= t.size(); ++grupo) {
    const std::size_t ponto = std::min(t.find('.', inicio), t.size());
    const std::string_view parte = t.substr(inicio, ponto - inicio);
    const bool tamanho = grupo == 0 ? parte.size() >= 1 && parte.size() <= 3 : parte.size() == 3;
    if (!tamanho || !SoDigitos(parte)) return std::nullopt;
    digitos += parte;
    inicio = ponto + 1;
  }
  return digitos;
}

}  // namespace

std::string ValorComplemento(const std::string& complemento) {
  // The amount as the person writes it: a decimal comma, dots only between
  // groups of thousands ("1.234,50"); "12.50" and the like are no amount.
  std::string s(complemento);
  // For a text of blanks only, the first erase clears everything; the second then gets npos + 1,
  // which is 0, and is harmless. The empty amount is refused further down.
  s.erase(0, s.find_first_not_of(' '));
  s.erase(s.find_last_not_of(' ') + 1);
  const bool negativo = !s.empty() && s[0] == '-';
  if (negativo) s.erase(0, 1);
  const auto virgula = s.find(',');
  const std::optional<std::string> parte = ParteInteira(std::string_view(s).substr(0, virgula));
  std::string fracao = virgula == std::string::npos ? "" : s.substr(virgula + 1);
  // A comma needs digits after it, so "12," is refused, while ",50" passes with an empty whole
  // part. The limit of 15 digits keeps the value times 100 well inside a long long.
  if (!parte || (virgula != std::string::npos && (fracao.empty() || !SoDigitos(fracao))) ||
      (parte->empty() && fracao.empty()) || parte->size() > 15)
    ConversaoInvalida(complemento, "um valor");
  const std::string& inteiro = *parte;
  // Whole cents, the third decimal rounding half up.
  long long centavos = (inteiro.empty() ? 0 : std::stoll(inteiro)) * 100;
  // Padding to three digits makes the next line's indexes valid: "5" becomes "500", or 50 cents.
  // Digits after the third are checked but have no weight.
  fracao.resize(std::max<std::size_t>(fracao.size(), 3), '0');
  // The sum carries by itself: "0,999" gives 99 + 1 = 100 cents and so "1,00".
  centavos += (fracao[0] - '0') * 10 + (fracao[1] - '0') + (fracao[2] >= '5' ? 1 : 0);
  std::string reais = std::to_string(centavos / 100);
  // Goes from the right, so an insertion does not shift the places still to come: "1234567" gets
  // dots at 4 and then 1. The signed index ends the loop at once for three digits or fewer.
  for (int i = static_cast<int>(reais.size()) - 3; i > 0; i -= 3) reais.insert(i, ".");
  char cents[4];
  std::snprintf(cents, sizeof cents, "%02lld", centavos % 100);
  // The sign is dropped when the amount rounds to zero, so "-0,001" gives "0,00".
  return (negativo && centavos ? "-" : "") + reais + "," + cents;
}

// Rewinds the dataset and leaves it at its end. The ordered JSON type keeps members in the order
// they are assigned here.
std::string MontaJsonAlteracaoBoletos(db::ClientDataSet& instrucoes, int ocorrencia) {
  Json objeto;
  objeto["Tipo"] = std::to_string(ocorrencia);
  Json boletos = Json::array();
  for (instrucoes.first(); !instrucoes.eof(); instrucoes.next()) {
    Json boleto;
    boleto["IdIntegracao"] = ExigeUtf8(instrucoes.field("ID_INTEGRACAO_PLUGBOLETO").as_string(),
                                       "ID_INTEGRACAO_PLUGBOLETO");
    const std::string complemento = instrucoes.field("COMPLEMENTO").as_string();
    switch (ocorrencia) {
      case 0:
        boleto["TituloDataVencimento"] = DataComplemento(complemento);
        break;
      case 1:
        boleto["TituloValor"] = ValorComplemento(complemento);
        break;
      case 2:
        boleto["TituloValorAbatimento"] = ValorComplemento(complemento);
        break;
      default:
        break;
    }
    boletos.push_back(std::move(boleto));
  }
  objeto["Boletos"] = std::move(boletos);
  return objeto.dump(-1, ' ', true);
}

void MarcaTituloRemessaAutomatica(const std::string& id) {
  db::Query q(ConexaoModulo());
  q.sql = {"UPDATE /*PRG# 7575*/ TARVO_FIN.TITULO_RECEBER", "   SET TIPO_REMESSA = 'PA'",
           " WHERE ID_INTEGRACAO_PLUGBOLETO = :ID"};
  q.param("ID") = id;
  q.execute();
}

void GeraRemessaLotePlugBoleto(const std::vector<std::string>& ids, long long remessa,
                               long long empresa, bool automatico) {
  // In automatic mode EnviaLoteIds returns nullopt and the result handling is skipped.
  if (auto resposta = EnviaLoteIds(ids, UrlRemessaLote(), remessa, automatico))
    TrataRetornoLotePlugBoleto(*resposta, remessa, empresa);
}

namespace {

// A batch the service accepted, answered by a protocol: the sending and the
// protocol are recorded before the result is asked for, so that the batch is
// never posted twice; a result that cannot be read is told as such.
void LeResultadoDoProtocolo(const std::string& corpo, const std::string& protocolo,
                            const std::string& consulta, long long remessa, long long empresa) {
  AtualizaSituacaoRemessa("E", corpo + "\r\n",
                          "Lote aceito pelo PlugBoleto, protocolo " + protocolo, remessa,
                          "Protocolo " + protocolo);
  std::string resultado;
  // Fetching and handling share the try block, so a standard exception from either becomes a
  // warning that still says the batch was accepted.
  try {
    std::this_thread::sleep_for(kEsperaResultado);
    resultado = CriaHttpPlugBoleto()->Get(consulta + SegmentoDeCaminho(protocolo));
    TrataRetornoLotePlugBoleto(resultado, remessa, empresa);
  } catch (const std::exception& e) {
    ui::message_dialog("O PlugBoleto aceitou o lote (protocolo " + protocolo +
                           "), mas o seu resultado não pôde ser lido: " + e.what(),
                       ui::DialogKind::Warning, {ui::Button::Ok});
    ui::abort_silently();
  }
}

}  // namespace

void EnviaBaixaLotePlugBoleto(const std::vector<std::string>& ids, long long remessa,
                              long long empresa, bool automatico) {
  const auto resposta = EnviaLoteIds(ids, UrlBaixaLote(), remessa, automatico);
  if (!resposta) return;
  std::string protocolo;
  // Single quotes are removed before the protocol is recorded and put into the address.
  for (char c : LeProtocolo(*resposta))
    if (c != '\'') protocolo.push_back(c);
  LeResultadoDoProtocolo(ArrayIds(ids), protocolo, UrlConsultaBaixaLote(), remessa, empresa);
}

void EnviaAlteracaoLotePlugBoleto(db::ClientDataSet& instrucoes, int ocorrencia, bool automatico) {
  // The whole body is built before any request, so one invalid complement stops the batch with
  // nothing sent.
  const std::string corpo =
      TFMXUtils::ReplaceHexToString(MontaJsonAlteracaoBoletos(instrucoes, ocorrencia));
  // The rows' remittance, company and instruction: those of the last row.
  std::vector<std::string> ids;
  long long remessa = 0, empresa = 0;
  std::string instrucao;
  // A second pass is needed because building the body left the cursor at the end.
  for (instrucoes.first(); !instrucoes.eof(); instrucoes.next()) {
    ids.push_back(instrucoes.field("ID_INTEGRACAO_PLUGBOLETO").as_string());
    remessa = instrucoes.field("SEQUENCIAL_REMESSA").as_int();
    empresa = instrucoes.field("CODIGO_EMPRESA").as_int();
    instrucao = instrucoes.field("CODIGO_INSTRUCAO_COBRANCA").as_string();
  }
  std::string resposta;
  try {
    resposta = CriaHttpPlugBoleto()->Post(UrlAlteracaoLote(), corpo);
  } catch (const EHttpProtocolo&) {  // the batch itself refused
    ui::message_dialog("Não Existe a Instrução " + instrucao +
                           " Cadastrada para o Banco Selecionado ou Existe Titulo(s) não "
                           "transmitidos para o Plug Boleto",
                       ui::DialogKind::Warning, {ui::Button::Ok});
    ui::abort_silently();
  }
  // Done before the modes part, so the titles are marked in automatic and manual mode alike, even
  // if the result later proves unreadable.
  for (const std::string& id : ids) MarcaTituloRemessaAutomatica(id);
  if (automatico) {
    GravaRemessaAutomatica(corpo, remessa);
    AvisaRemessaAutomatica();
    return;
  }
  LeResultadoDoProtocolo(corpo, LeProtocolo(resposta), UrlConsultaAlteracaoLote(), remessa,
                         empresa);
}

}  // namespace webservice
