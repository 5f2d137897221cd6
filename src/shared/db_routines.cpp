/*
 * Answers small database questions and reworks text. The database routines take the shared
 * connection through one guard, so the data module must exist first, and several lean on what its
 * connect handler leaves in the session: the role, the company and the time zone. Table and column
 * names given by a caller pass an identifier check before they are joined into a statement, while
 * values travel as parameters. The text routines touch no database, but EmbaralhaTexto needs two
 * of the module's settings.
 */
#include "shared/db_routines.h"

#include <random>
#include <regex>

#include "platform/db/query.h"
#include "platform/text/utf8.h"
#include "shared/global_library.h"
#include "shared/settings.h"

namespace {

// Looked up at each use and not kept, because ~TGlobal_Library sets the pointer back to null; a
// late call then throws instead of reaching a dead connection.
db::Connection& connection() {
  if (!Global_Library) throw std::logic_error("the module's data module does not exist");
  return Global_Library->DBXConnection;
}

// A table, column or sequence name, optionally qualified by its owner.
void check_identifier(std::string_view name) {
  // Matched against the whole name: "TARVO.CONFIG_TARVO" passes, while an empty name, a blank, a
  // quote or a second point is refused.
  static const std::regex plain(R"([A-Za-z_][A-Za-z0-9_$#]*(\.[A-Za-z_][A-Za-z0-9_$#]*)?)");
  if (!std::regex_match(name.begin(), name.end(), plain)) throw EIdentificadorInvalido(name);
}

std::string_view trim_blanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

ESequenciaInexistente::ESequenciaInexistente(const std::string& nome, std::string causa)
    : std::runtime_error("Sequence " + nome + " não existe!"), causa_(std::move(causa)) {}

EIdentificadorInvalido::EIdentificadorInvalido(std::string_view nome)
    : std::invalid_argument("Identificador inválido: '" + std::string(nome) + "'") {}

std::unique_ptr<ui::Bitmap> ObtemLogoEmpresa() {
  try {
    db::Query q(connection());
    q.sql = {"SELECT LOGOTIPO FROM TARVO_FIS.EMPRESA",
             " WHERE CODIGO_EMPRESA = PKG_TARVO.GET_EMPRESA()"};
    q.open();
    if (q.eof() || q.field("LOGOTIPO").is_null()) return nullptr;
    return ui::Bitmap::load(q.field("LOGOTIPO").as_bytes());
  } catch (const std::exception&) {
    return nullptr;
  }
}

std::string ObtemUsuarioBanco() {
  db::Query q(connection());
  q.sql = {"select upper(session_user) \"USER\" from dual"};
  q.open();
  return q.field("USER").as_string();
}

db::Value BuscaValor(std::string_view tabela, std::string_view coluna,
                     std::string_view coluna_chave, std::string_view condicao,
                     const db::Value& valor_chave) {
  check_identifier(tabela);
  check_identifier(coluna);
  check_identifier(coluna_chave);
  db::Query q(connection());
  q.add("SELECT " + std::string(coluna) + " FROM " + std::string(tabela) + " WHERE " +
        std::string(coluna_chave) + " = :1");
  // The parentheses keep an OR in the condition under the key filter: with "A = 1 OR B = 2" and no
  // parentheses, AND would bind first and rows of other keys would match on B = 2.
  if (!condicao.empty()) q.add("AND (" + std::string(condicao) + ")");
  q.param("1") = valor_chave;
  q.open();
  if (q.eof()) return db::Value::null();
  return db::Value(q.field(0).as_string());
}

db::Value LeConfiguracao(std::string_view coluna) {
  check_identifier(coluna);
  db::Query q(connection());
  q.sql = {"SELECT " + std::string(coluna) + " FROM TARVO.CONFIG_TARVO"};
  q.open();
  if (q.eof()) return db::Value::null();
  return q.field(coluna).value();
}

db::Value ObtemEmpresaAtual() {
  db::Query q(connection());
  q.sql = {"select PKG_TARVO.Get_Empresa() EMPRESA from dual"};
  q.open();
  return db::Value(static_cast<int>(q.field("EMPRESA").as_int()));
}

// The whole body sits in the try, so a malformed name or a missing data module also surfaces as
// ESequenciaInexistente, with the real reason in causa(). A number once drawn is used up, even
// when the transaction is rolled back.
double ProximoValorSequencia(std::string_view nome_sequencia) {
  const std::string nome(trim_blanks(nome_sequencia));
  try {
    check_identifier(nome);
    db::Query q(connection());
    q.sql = {"SELECT nextval(:NOME) SEQUENCIAL"};
    q.param("NOME") = nome;
    q.open();
    return q.field("SEQUENCIAL").as_double();
  } catch (const std::exception& e) {
    throw ESequenciaInexistente(nome, e.what());
  }
}

text::DateTime DataHoraServidor() {
  db::Query q(connection());
  // LOCALTIMESTAMP follows the session's time zone, set at connect to this computer's offset.
  // Inside a transaction it stays at the transaction's start, so repeated calls there give the
  // same time.
  q.sql = {"SELECT LOCALTIMESTAMP(0) \"Data\""};
  q.open();
  return q.field("Data").as_date();
}

void LimpaClausulaIn(int chave) {
  db::Query q(connection());
  q.sql = {"DELETE FROM TARVO.CLAUSULA_IN WHERE CHAVE = :Chave"};
  q.param("Chave") = chave;
  q.execute();
}

// Adds one row per call under the key and removes nothing, so rows of an earlier use stay until
// LimpaClausulaIn deletes them. The value's kind picks the column; a kind not listed throws before
// any statement runs.
void GravaClausulaIn(int chave, const db::Value& valor) {
  const char* coluna = nullptr;
  switch (valor.kind()) {
    case db::Kind::Int16:
    case db::Kind::Int32:
    case db::Kind::Float32:
    case db::Kind::Float64:
    case db::Kind::Currency:
    case db::Kind::UInt8:
      coluna = "NUMERO ) ";
      break;
    case db::Kind::Date:
      coluna = "DATA )";
      break;
    case db::Kind::String:
      coluna = "CARACTER ) ";
      break;
    default:
      throw std::runtime_error("Tipo de dado inválido!");
  }
  db::Query q(connection());
  q.sql = {"INSERT INTO TARVO.CLAUSULA_IN ( CHAVE , ", coluna, "VALUES ( :CHAVE , :DADOS )"};
  q.param("CHAVE") = chave;
  q.param("DADOS") = valor;
  q.execute();
}

std::string SubstituiOcorrencias(std::string_view texto, std::string_view procurado,
                                 std::string_view substituto) {
  // An empty search text would be found again and again without moving `from`, and the loop would
  // never end.
  if (procurado.empty()) return std::string(texto);
  std::string out;
  out.reserve(texto.size());
  std::size_t from = 0;
  for (std::size_t at; (at = texto.find(procurado, from)) != std::string_view::npos;
       from = at + procurado.size()) {
    out.append(texto.substr(from, at - from));
    out.append(substituto);
  }
  out.append(texto.substr(from));
  return out;
}

// The output starts with a random value s as a hex pair, then holds one code per character: (s +
// character) mod m, XORed with the next key character, and that code becomes the next s. With m =
// 255, s = 16, "A" (65) and key character "k" (107), 81 XOR 107 is 58, giving "103A". Mode "D"
// undoes it: 58 XOR 107 is 81, less 16 is 65.
std::string EmbaralhaTexto(std::string_view modo, std::string_view texto, std::string_view chave) {
  if (modo != "E" && modo != "D") return {};
  const std::u32string key =
      text::to_u32(std::string(chave) + settings::require(settings::kScrambleKey));
  const std::string modulus_text = settings::require(settings::kScrambleModulus);
  int m = 0;
  try {
    m = std::stoi(modulus_text);
  } catch (const std::exception&) {
  }
  // A modulus that is no number leaves m at 0, so it fails here with the same error as one out of
  // range.
  if (m < 1 || m > 255)
    throw settings::MissingSetting("setting TARVO_SCRAMBLE_MODULUS is not 1 to 255");
  std::size_t p = 0;
  auto next_key = [&]() -> long {
    p = p + 1 > key.size() ? 1 : p + 1;
    return static_cast<long>(key[p - 1]);
  };
  char hex[16];
  if (modo == "E") {
    static std::mt19937 generator{std::random_device{}()};
    long s = std::uniform_int_distribution<int>(0, 255)(generator);
    std::snprintf(hex, sizeof hex, "%02lX", s);
    std::string out = hex;
    for (char32_t c : text::to_u32(texto)) {
      const long r = ((s + static_cast<long>(c)) % m) ^ next_key();
      std::snprintf(hex, sizeof hex, "%02lX", r);
      out += hex;
      s = r;
    }
    return out;
  }
  const std::u32string src = text::to_u32(texto);
  auto hex_at = [&](std::size_t at) {
    const std::size_t n = std::min<std::size_t>(2, at < src.size() ? src.size() - at : 0);
    if (n == 0) throw EConvertError("'' is not a valid integer value");
    long v = 0;
    for (std::size_t i = at; i < at + n; ++i) {
      const char32_t c = src[i];
      int d = c >= '0' && c <= '9'   ? c - '0'
              : c >= 'A' && c <= 'F' ? c - 'A' + 10
              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                     : -1;
      if (d < 0)
        throw EConvertError("'$" + text::to_utf8(src.substr(at, n)) +
                            "' is not a valid integer value");
      v = v * 16 + d;
    }
    return v;
  };
  if (src.size() < 3)
    throw EConvertError("'" + std::string(texto) + "' is too short to unscramble");
  long s = hex_at(0);
  std::u32string out;
  std::size_t at = 2;  // 0-based index of the next pair
  do {
    const long c = hex_at(at);
    const long d = c ^ next_key();
    // When the sum passed the modulus, m is added back: with m = 255, s = 200 and character 100,
    // the remainder is 45, and 45 + 255 - 200 is 100 again.
    long code = d > s ? d - s : d + m - s;
    if (code < 0) code += 0x10000;
    out += static_cast<char32_t>(code);
    s = c;
    at += 2;
  } while (src.size() > at + 1);
  return text::to_utf8(out);
}

std::vector<std::string> QuebraTexto(std::string_view texto, std::string_view delimitadores) {
  std::u32string t;
  for (char32_t c : text::to_u32(texto))
    if (c != U'\r' && c != U'\n') t += c;
  std::vector<std::string> out;
  if (t.empty()) return out;
  const std::u32string delims = text::to_u32(delimitadores);
  std::size_t start = 0;
  // Runs one step past the last character so that the final piece is closed too. Empty pieces are
  // kept: "a;;b;" split on ";" gives "a", "", "b" and "".
  for (std::size_t i = 0; i <= t.size(); ++i) {
    if (i == t.size() || delims.find(t[i]) != std::u32string::npos) {
      out.push_back(text::to_utf8(std::u32string_view(t).substr(start, i - start)));
      start = i + 1;
    }
  }
  return out;
}

// The function names stand in the order of TravaConsultiva, whose value is the index; reordering
// one needs the other. The database counts repeated takes by one session, so each needs its own
// Libera. A key beyond 32 bits fails in the cast.
bool TravaDoBanco(TravaConsultiva acao, std::int64_t chave1, std::int64_t chave2) {
  static constexpr const char* kFuncao[] = {"PG_ADVISORY_LOCK", "PG_TRY_ADVISORY_LOCK",
                                            "PG_ADVISORY_UNLOCK"};
  db::Query q(connection());
  q.sql = {std::string("SELECT ") + kFuncao[static_cast<int>(acao)] +
           "(CAST(:CHAVE1 AS INTEGER), CAST(:CHAVE2 AS INTEGER))"};
  q.param("CHAVE1") = chave1;
  q.param("CHAVE2") = chave2;
  q.open();
  // The waiting function returns no boolean, so its result is not read: once open() returns, the
  // lock is held.
  return acao == TravaConsultiva::Espera || q.field(0).value().as_bool();
}

bool ExisteHomologacaoBoleto(double conta_corrente, double especie_cobranca) {
  db::Query q(connection());
  q.sql = {"select versao_patch, nvl(hb.homologado,0)homologado, chave_remessa_retorno",
           "from tarvo_fin.homologacao_boleto hb",
           "where id_especie_cobranca = :id_especie_cobranca",
           "and sequencial_conta_corrente = :sequencial_conta_corrente"};
  q.param("id_especie_cobranca") = especie_cobranca;
  q.param("sequencial_conta_corrente") = conta_corrente;
  q.open();
  // Any row counts, whatever its homologado column says.
  return !q.eof();
}
