/*
 * Stores each message of a list as a database row together with its attachment rows, after filling
 * the tags into its subject and text. For each message the attachments that belong to its entity
 * are chosen first, because their joined names may become the value of a tag that the text uses.
 * The message row and its files are then written as one unit, so an ordinary failure undoes that
 * message, shows a dialog and lets the loop go on. The text helpers at the top give the case-blind
 * matching on which the tag replacement rests.
 */
#include "framework/notify.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>

#include "platform/db/query.h"
#include "platform/text/format.h"
#include "platform/text/utf8.h"
#include "platform/ui/abort.h"
#include "platform/ui/driver.h"
#include "shared/db_routines.h"
#include "shared/errors.h"
#include "shared/global_library.h"

namespace {

// Lower case of ASCII and Latin-1 letters; every other character as it is.
char32_t fold(char32_t c) {
  // Each letter maps to exactly one character, so folded text keeps its length and positions; the
  // tag replacement relies on that. The capitals 0xC0 to 0xDE lie 32 below their small forms, for
  // example 0xC7 (Ç) gives 0xE7 (ç). 0xD7 is left out because it is the multiplication sign.
  if (c >= U'A' && c <= U'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  return c;
}

std::u32string folded(std::u32string s) {
  for (char32_t& c : s) c = fold(c);
  return s;
}

// The value as a number: nullopt for null, 0 for unassigned; a text must be
// a number in the module's format.
std::optional<double> as_number(const db::Value& v) {
  // Tested ahead of is_null, so an unassigned value gives 0 whatever is_null reports for it.
  if (v.kind() == db::Kind::Empty) return 0.0;
  if (v.is_null()) return std::nullopt;
  if (v.kind() == db::Kind::String) {
    const auto n = text::parse_float(v.raw());
    if (!n) throw EConvertError("'" + v.raw() + "' is not a valid floating point value");
    return n;
  }
  return v.as_double();
}

// A number parameter: whole numbers bind as integers.
db::Value number_param(const db::Value& v) {
  const auto n = as_number(v);
  if (!n) return db::Value::null();
  // The limit of 9e15 lies below 2^53, where a double still holds every whole number exactly, and
  // keeps the cast within range. So 42.0 binds as the integer 42, while 2.5 and larger magnitudes
  // stay floating point.
  if (std::trunc(*n) == *n && std::fabs(*n) < 9e15) return db::Value(static_cast<std::int64_t>(*n));
  return db::Value(*n);
}

db::Value text_param(const db::Value& v) {
  if (v.is_null()) return db::Value::null();
  return db::Value(v.as_string());
}

// An attachment whose id is 0 or unassigned goes with every entity. Otherwise both ids must be
// present and equal: id 7 matches only entity 7, and a null id matches none.
bool belongs_to(const TAnexo& anexo, const TEntidade& entidade) {
  const auto id = as_number(anexo.idEntidade);
  if (id && *id == 0) return true;
  const auto owner = as_number(entidade.idEntidade);
  return id && owner && *id == *owner;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // On some platforms a directory opens as a stream without an error, so it is refused explicitly.
  if (!in || std::filesystem::is_directory(path))
    throw std::runtime_error("Não foi possível abrir o arquivo \"" + path + "\"");
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw std::runtime_error("Não foi possível ler o arquivo \"" + path + "\"");
  return data;
}

// One message with its attachments: a transaction of its own, or a savepoint
// inside the caller's transaction. Left open, it is rolled back.
class MessageTransaction {
 public:
  // Whether the transaction is its own is settled once, here, because in_transaction would give
  // another answer after begin. Commit and rollback must follow the same choice.
  explicit MessageTransaction(db::Connection& c) : c_(c), own_(!c.in_transaction()) {
    if (own_)
      c_.begin();
    else
      c_.run_plain("SAVEPOINT tarvo_notificacao");
    open_ = true;
  }
  ~MessageTransaction() {
    // A destructor must not let an exception out, least of all while another one is unwinding the
    // stack.
    try {
      rollback();
    } catch (...) {  // the failure that brought it here is the one reported
    }
  }
  MessageTransaction(const MessageTransaction&) = delete;
  MessageTransaction& operator=(const MessageTransaction&) = delete;

  void commit() {
    if (own_)
      c_.commit();
    else
      c_.run_plain("RELEASE SAVEPOINT tarvo_notificacao");
    // Cleared only after the database accepted the commit, so after a failed one rollback still
    // has work to do.
    open_ = false;
  }
  void rollback() {
    if (!open_) return;
    // Cleared before the database calls, so a rollback that throws is not tried again by the
    // destructor.
    open_ = false;
    if (own_) {
      c_.rollback();
    } else {
      // Rolling back to a savepoint leaves it defined, hence the release that follows. The
      // caller's earlier work in the transaction stays untouched.
      c_.run_plain("ROLLBACK TO SAVEPOINT tarvo_notificacao");
      c_.run_plain("RELEASE SAVEPOINT tarvo_notificacao");
    }
  }

 private:
  db::Connection& c_;
  bool own_;
  bool open_ = false;
};

void show_error(const std::string& text) {
  ui::message_dialog(text, ui::DialogKind::Error, {ui::Button::Ok});
}

}  // namespace

// Accents still count: "AÇÃO" equals "ação" but not "acao". Letters outside Latin-1 must match
// exactly.
bool MesmoTextoSemCaixa(std::string_view a, std::string_view b) {
  return folded(text::to_u32(a)) == folded(text::to_u32(b));
}

bool TEntidade::adicionarTag(std::unique_ptr<TTag> tag) {
  // The key is copied out before the tag's ownership moves into the list.
  std::string texto = tag->variavel.as_string();
  ListaTags.Add(std::move(texto), std::move(tag));
  return false;
}

bool TEntidade::adicionarTag(const db::Value& variavel, const db::Value& valor) {
  return adicionarTag(std::make_unique<TTag>(variavel, valor));
}

TNotificacoes::TNotificacoes() = default;
TNotificacoes::~TNotificacoes() = default;

TF_Notify7::TF_Notify7(ui::Component* owner) : TCF_Single_Form7(owner, "F_Notify7") {}

TF_Notify7::~TF_Notify7() = default;

std::string TF_Notify7::SubstituiVariavelMensagem(const TListaObjetos<TTag>& ListaTags,
                                                  std::string_view mensagemOriginal) {
  // Works on whole characters, since in UTF-8 an accented letter takes several bytes and offsets
  // would not fit the folding. Tags are applied in list order, each to the result of the one
  // before, so a value that contains a later tag has it replaced too.
  std::u32string result = text::to_u32(mensagemOriginal);
  for (const auto& item : ListaTags) {
    const std::u32string pattern = text::to_u32(item.objeto->variavel.as_string());
    // An empty pattern would match at every position without moving forward, and the search would
    // never end.
    if (pattern.empty()) continue;
    const std::u32string value = text::to_u32(item.objeto->valor.as_string());
    const std::u32string pattern_folded = folded(pattern);
    const std::u32string source_folded = folded(result);
    std::u32string out;
    std::size_t from = 0;
    // Matches are found in the folded copy but the text is cut from the original, which keeps its
    // case. With "<nome>" valued "Ana", "Oi <NOME>!" matches at 3, gives "Oi Ana", and goes on
    // from 9 to add "!". Inserted values are not searched again for the same tag.
    for (std::size_t at = source_folded.find(pattern_folded); at != std::u32string::npos;
         at = source_folded.find(pattern_folded, from)) {
      out.append(result, from, at - from);
      out += value;
      from = at + pattern.size();
    }
    out.append(result, from);
    result = std::move(out);
  }
  return text::to_utf8(result);
}

bool TF_Notify7::notificar(TListaNotificacoes& pListaNotificacoes) {
  db::Connection& connection = Global_Library->DBXConnection;
  bool result = false;
  for (const auto& entry : pListaNotificacoes) {
    TNotificacoes& notificacao = *entry.objeto;
    // This one number is used for the message row and for each of its attachment rows, which ties
    // them together.
    const double id = ProximoValorSequencia("TARVO.SQ_NOTIFICACAO");

    std::vector<const TAnexo*> anexos;
    std::string nomes;
    for (const auto& a : notificacao.ListaAnexos) {
      if (!belongs_to(*a.objeto, notificacao.Entidade)) continue;
      if (!anexos.empty()) nomes += "; ";
      nomes += a.objeto->nomeArquivo.as_string();
      anexos.push_back(a.objeto.get());
    }
    TListaObjetos<TTag>& tags = notificacao.Entidade.ListaTags;
    // Must come before the substitution below, which reads the tag's value. It overwrites the
    // value in the caller's own tag list, with an empty text when no attachment was chosen.
    if (const int i = tags.IndexOf("<LISTA_ANEXO>"); i >= 0) tags.Objects(i)->valor = nomes;

    // Declared outside the try blocks so that their handlers can roll it back; it ends with each
    // pass of the loop.
    MessageTransaction transaction(connection);
    try {
      db::Query q(connection);
      q.sql = {
          "INSERT INTO TARVO.NOTIFICACAO",
          "  (ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, DATA_CRIACAO, USUARIO_CRIACAO, TIPO,",
          "   REMETENTE, DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE, CODIGO_EMPRESA)",
          "VALUES",
          "  (:ID_NOTIFICACAO, :ID_PROCESSO_NOTIFICACAO, CURRENT_DATE, TRIM(UPPER(SESSION_USER)),",
          "   :TIPO, :REMETENTE, :DESTINATARIO, :ASSUNTO, :MENSAGEM, 0, :TABELA, :CHAVE,",
          "   :CODIGO_EMPRESA)"};
      q.param("ID_NOTIFICACAO") = number_param(db::Value(id));
      q.param("ID_PROCESSO_NOTIFICACAO") = number_param(notificacao.idProcesso);
      q.param("TIPO") = "E";
      q.param("REMETENTE") = text_param(notificacao.remetente);
      q.param("DESTINATARIO") = text_param(notificacao.destinatario);
      q.param("TABELA") = text_param(notificacao.tabela);
      q.param("CHAVE") = text_param(notificacao.chave);
      q.param("CODIGO_EMPRESA") = number_param(notificacao.codigoEmpresa);
      q.param("MENSAGEM") = SubstituiVariavelMensagem(tags, notificacao.mensagem.as_string());
      q.param("ASSUNTO") = SubstituiVariavelMensagem(tags, notificacao.assunto.as_string());
      q.execute();
    } catch (const ui::Abort&) {
      throw;
    } catch (const std::exception& e) {
      transaction.rollback();
      show_error(std::string("Erro ao gerar Notificação. Erro: ") + e.what());
      result = false;
      continue;
    }

    try {
      for (const TAnexo* anexo : anexos) {
        db::Query q(connection);
        q.sql = {
            "INSERT INTO TARVO.NOTIFICACAO_ANEXO",
            "  (ID_NOTIFICACAO_ANEXO, ID_NOTIFICACAO, ANEXO, NOME_ARQUIVO)", "VALUES",
            "  (NEXTVAL('TARVO.SQ_NOTIFICACAO_ANEXO'), :ID_NOTIFICACAO, :ANEXO, :NOME_ARQUIVO)"};
        q.param("ID_NOTIFICACAO") = number_param(db::Value(id));
        q.param("ANEXO") = db::Value::bytes(read_file(anexo->caminhoArquivo.as_string()));
        q.param("NOME_ARQUIVO") = text_param(anexo->nomeArquivo);
        q.execute();
      }
    } catch (const ui::Abort&) {
      throw;
    } catch (const std::exception& e) {
      // Takes the message row back as well, so no message is stored with only some of its files.
      // It runs before the dialog, so the transaction is not held open while the person reads.
      transaction.rollback();
      show_error(std::string("Erro ao gerar Anexo Notificação. Erro: ") + e.what());
      result = false;
      continue;
    }

    try {
      transaction.commit();
    } catch (const std::exception& e) {
      transaction.rollback();
      show_error(std::string("Erro ao gerar Notificação. Erro: ") + e.what());
      result = false;
      continue;
    }
    result = true;
  }
  return result;
}
