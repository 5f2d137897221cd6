// The notification queue against the host database: the rows it writes, the
// tags, the attachments by entity, the result, and one transaction per
// message with its attachments.
#include "framework/notify.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/db/query.h"
#include "platform/ui/driver.h"
#include "shared/db_routines.h"
#include "support/module_fixture.h"

namespace fs = std::filesystem;
using testing_support::ModuleTest;

namespace {

// Messages are built in memory with message() and attach(), handed to notify.notificar as one
// list, and checked by reading the tables back as text through rows() and count(). Attachment
// contents come from real files in a temporary directory that lives from SetUp to TearDown. Where
// a dialog may appear, a ui::ScriptedDriver declared at the top of the test or of the loop body
// records it, so error messages are checked next to the stored rows. Reading and writing share the
// fixture's connection, which lets one test look at rows its own transaction has not committed.
class NotifyTest : public ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    connect("5");
    // The process id in the name keeps test processes running side by side from writing into, or
    // deleting, one another's files.
    dir = fs::temp_directory_path() / ("notify_" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    fs::remove_all(dir);
    ModuleTest::TearDown();
  }

  // The stream is a temporary, destroyed at the end of its statement, so the bytes are flushed and
  // the file closed before the path is returned. Binary mode keeps line ends and control bytes as
  // given.
  std::string file(const std::string& name, const std::string& bytes) {
    const fs::path p = dir / name;
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
  }

  // The list takes ownership, and the returned reference is to the message inside it, so a test
  // can still change the sender or add attachments afterwards. The case of the placeholders
  // differs on purpose: the subject has <lista_anexo> against the tag <LISTA_ANEXO>, the text has
  // <NOME> against the tag <nome>. The attachment tag starts with an empty value; the names
  // expected in the stored text come from notificar.
  static TNotificacoes& message(TListaNotificacoes& list, const std::string& to, int entity) {
    auto m = std::make_unique<TNotificacoes>();
    m->chave = 4711;
    m->tabela = "TARVO_FIN.REMESSA";
    m->remetente = "cobranca@empresa.com.br";
    m->destinatario = to;
    m->assunto = "Arquivos: <lista_anexo>";
    m->mensagem = "Prezado <NOME>, seguem <LISTA_ANEXO>.";
    m->codigoEmpresa = 5;
    m->idProcesso = 12;
    m->Entidade.idEntidade = entity;
    m->Entidade.adicionarTag(db::Value("<LISTA_ANEXO>"), db::Value(""));
    m->Entidade.adicionarTag(db::Value("<nome>"), db::Value("Cliente " + std::to_string(entity)));
    return list.Add(to, std::move(m));
  }

  // An entity of 0 means the attachment goes with the message whatever its entity is; another
  // number must equal the message's own. The path is not opened here, so a missing file shows up
  // only when notificar runs.
  static void attach(TNotificacoes& m, const std::string& name, const std::string& path,
                     int entity) {
    auto a = std::make_unique<TAnexo>();
    a->nomeArquivo = name;
    a->caminhoArquivo = path;
    a->idEntidade = entity;
    m.ListaAnexos.Add(name, std::move(a));
  }

  // Everything comes back as text, with a boolean as "True". Byte columns are read with as_bytes
  // so that attachment contents can be compared byte for byte.
  std::vector<std::vector<std::string>> rows(const std::string& sql) {
    db::Query q(connection());
    q.sql = {sql};
    q.open();
    std::vector<std::vector<std::string>> out;
    for (; !q.eof(); q.next()) {
      std::vector<std::string> row;
      for (int i = 0; i < static_cast<int>(q.columns().size()); ++i)
        row.push_back(q.field(i).kind() == db::Kind::Bytes ? q.field(i).as_bytes()
                                                           : q.field(i).as_string());
      out.push_back(row);
    }
    return out;
  }
  int count(const std::string& table) {
    // COUNT(*) yields one row even for an empty table, so the [0][0] access needs no check.
    return std::stoi(rows("SELECT COUNT(*) FROM " + table)[0][0]);
  }

  fs::path dir;
  TF_Notify7 notify{nullptr};
};

using Rows = std::vector<std::vector<std::string>>;

TEST_F(NotifyTest, OneMessageWithOneAttachment) {
  ui::ScriptedDriver driver;
  // The length must be given: built from the literal alone, the string would end at the zero byte
  // after "XML". The 12 bytes include a zero, a control byte and 0xff, which is not valid UTF-8,
  // so handling the attachment as text anywhere on the way would alter it.
  const std::string bytes = std::string("XML\0\x01\xff\xc3\xa9 fim", 12);
  TListaNotificacoes list;
  TNotificacoes& m = message(list, "cliente@x.com.br", 3);
  attach(m, "nfe_1.xml", file("a.xml", bytes), 0);

  EXPECT_TRUE(notify.notificar(list));
  EXPECT_TRUE(driver.shown().empty());

  // The creation date is compared inside the query, so the server's clock and time zone decide and
  // not those of the test process.
  const Rows n = rows(
      "SELECT id_notificacao, id_processo_notificacao, "
      "data_criacao = CURRENT_DATE::timestamp, usuario_criacao, tipo, remetente, destinatario, "
      "assunto, mensagem, enviado, tabela, chave, codigo_empresa FROM tarvo.notificacao");
  ASSERT_EQ(n.size(), 1u);
  EXPECT_EQ(n[0][1], "12");
  EXPECT_EQ(n[0][2], "True");  // the server's date without time
  EXPECT_EQ(n[0][3], ObtemUsuarioBanco());
  // Columns 4 to 12 hold fixed values and are compared in one go; the first four depend on the
  // key, the server and the user and are checked one by one.
  EXPECT_EQ((std::vector<std::string>(n[0].begin() + 4, n[0].end())),
            (std::vector<std::string>{"E", "cobranca@empresa.com.br", "cliente@x.com.br",
                                      "Arquivos: nfe_1.xml", "Prezado Cliente 3, seguem nfe_1.xml.",
                                      "0", "TARVO_FIN.REMESSA", "4711", "5"}));
  const Rows a = rows(
      "SELECT id_notificacao, nome_arquivo, anexo, id_notificacao_anexo > 0 "
      "FROM tarvo.notificacao_anexo");
  ASSERT_EQ(a.size(), 1u);
  // The attachment must carry the key of the message row just written.
  EXPECT_EQ(a[0][0], n[0][0]);
  EXPECT_EQ(a[0][1], "nfe_1.xml");
  EXPECT_EQ(a[0][2], bytes);
  EXPECT_EQ(a[0][3], "True");
}

TEST_F(NotifyTest, AttachmentsGoToTheirEntityOrToEveryMessage) {
  ui::ScriptedDriver driver;
  const std::string all = file("todos.pdf", "para todos");
  const std::string only7 = file("sete.xml", "so do sete");
  TListaNotificacoes list;
  // Both messages are given both attachments, so leaving out sete.xml for entity 8 is the work of
  // notificar and not of the test data.
  for (int entity : {7, 8}) {
    TNotificacoes& m = message(list, "e" + std::to_string(entity) + "@x.com", entity);
    attach(m, "todos.pdf", all, 0);
    attach(m, "sete.xml", only7, 7);
  }
  EXPECT_TRUE(notify.notificar(list));
  // Ordering by the attachment key also checks that rows are written in list order, message by
  // message.
  EXPECT_EQ(rows("SELECT n.destinatario, a.nome_arquivo, a.anexo FROM tarvo.notificacao n "
                 "JOIN tarvo.notificacao_anexo a USING (id_notificacao) "
                 "ORDER BY a.id_notificacao_anexo"),
            (Rows{{"e7@x.com", "todos.pdf", "para todos"},
                  {"e7@x.com", "sete.xml", "so do sete"},
                  {"e8@x.com", "todos.pdf", "para todos"}}));
  // The list in the text names just the attachments that go with that message, joined by "; ".
  // Entity 7 gets two names, entity 8 one.
  EXPECT_EQ(rows("SELECT destinatario, mensagem FROM tarvo.notificacao ORDER BY id_notificacao"),
            (Rows{{"e7@x.com", "Prezado Cliente 7, seguem todos.pdf; sete.xml."},
                  {"e8@x.com", "Prezado Cliente 8, seguem todos.pdf."}}));
}

TEST_F(NotifyTest, TagsAreReplacedInOrderWithoutRegardToCase) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> tags;
    const char* original;
    const char* result;
  };
  // Tags run one after the other over the whole text. With <A> first, "<A><B>" becomes "<B><B>"
  // and then "xx"; with <B> first it becomes "<A>x" and then "<B>x". Text a tag has just inserted
  // is not searched again for that same tag, or the value "<x><X>" would grow without end.
  // Ignoring case has to cover accented letters too, and an empty placeholder has to be skipped
  // because it would match at every position.
  const Case cases[] = {
      {"every occurrence, any case",
       {{"<NOME>", "Ana"}},
       "Olá <NOME>, <nome>, <Nome>!",
       "Olá Ana, Ana, Ana!"},
      {"accented letters", {{"<AÇÃO>", "baixa"}}, "Ação: <ação>", "Ação: baixa"},
      {"a later tag finds what an earlier one wrote",
       {{"<A>", "<B>"}, {"<B>", "x"}},
       "<A><B>",
       "xx"},
      {"an earlier tag does not see a later value",
       {{"<B>", "x"}, {"<A>", "<B>"}},
       "<A><B>",
       "<B>x"},
      {"a value holding its own tag", {{"<X>", "<x><X>"}}, "a<X>b", "a<x><X>b"},
      {"an empty placeholder changes nothing", {{"", "?"}}, "abc", "abc"},
      {"no tags", {}, "<LISTA_ANEXO>", "<LISTA_ANEXO>"},
  };
  for (const Case& c : cases) {
    TEntidade e;
    for (const auto& [variavel, valor] : c.tags) EXPECT_FALSE(e.adicionarTag(variavel, valor));
    EXPECT_EQ(notify.SubstituiVariavelMensagem(e.ListaTags, c.original), c.result) << c.what;
  }
}

TEST_F(NotifyTest, TheResultIsTheLastMessage) {
  struct Case {
    bool first_fails, second_fails;
    bool result;
    int stored;
  };
  // The result tells only about the last message: a failed first one followed by a stored second
  // gives true, the reverse gives false, and both leave one row.
  const Case cases[] = {
      {true, false, true, 1},
      {false, true, false, 1},
      {true, true, false, 0},
      {false, false, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first_fails << c.second_fails);
    // A new driver for each case makes shown() count the dialogs of that case alone.
    ui::ScriptedDriver driver;
    // RETURNING gives the delete a result set, which rows() needs in order to open it as a query.
    rows("DELETE FROM tarvo.notificacao RETURNING 1");
    TListaNotificacoes list;
    TNotificacoes& first = message(list, "primeiro@x.com", 1);
    TNotificacoes& second = message(list, "segundo@x.com", 2);
    // A sender longer than its column fails the message's insert.
    if (c.first_fails) first.remetente = std::string(300, 'r');
    if (c.second_fails) second.remetente = std::string(300, 'r');
    EXPECT_EQ(notify.notificar(list), c.result);
    EXPECT_EQ(count("tarvo.notificacao"), c.stored);
    const std::size_t errors = (c.first_fails ? 1 : 0) + (c.second_fails ? 1 : 0);
    ASSERT_EQ(driver.shown().size(), errors);
    for (const ui::Prompt& p : driver.shown()) {
      // rfind with start position 0 can match only at the beginning, so this tests for the prefix;
      // the next check requires some error detail behind it.
      EXPECT_EQ(p.text.rfind("Erro ao gerar Notificação. Erro: ", 0), 0u) << p.text;
      EXPECT_GT(p.text.size(), std::string("Erro ao gerar Notificação. Erro: ").size());
      EXPECT_EQ(p.dialog_kind, ui::DialogKind::Error);
    }
  }
}

TEST_F(NotifyTest, AnEmptyListWritesNothing) {
  ui::ScriptedDriver driver;
  TListaNotificacoes list;
  // With no last message there is no success to report, so the result is false although nothing
  // failed.
  EXPECT_FALSE(notify.notificar(list));
  EXPECT_EQ(count("tarvo.notificacao"), 0);
  EXPECT_TRUE(driver.shown().empty());
}

TEST_F(NotifyTest, AFailingAttachmentLeavesNoMessage) {
  ui::ScriptedDriver driver;
  TListaNotificacoes list;
  TNotificacoes& broken = message(list, "quebrado@x.com", 1);
  // The good attachment comes before the missing one, so a message row and one attachment may
  // already be written when the failure comes, and both have to be undone.
  attach(broken, "bom.xml", file("bom.xml", "ok"), 0);
  attach(broken, "sumido.xml", (dir / "nao_existe.xml").string(), 0);
  TNotificacoes& whole = message(list, "inteiro@x.com", 2);
  attach(whole, "bom.xml", file("bom.xml", "ok"), 0);

  EXPECT_TRUE(notify.notificar(list));  // the last message was stored
  ASSERT_EQ(driver.shown().size(), 1u);
  EXPECT_EQ(driver.shown()[0].text.rfind("Erro ao gerar Anexo Notificação. Erro: ", 0), 0u)
      << driver.shown()[0].text;
  EXPECT_NE(driver.shown()[0].text.find("nao_existe.xml"), std::string::npos);
  // The left join would also show a message left without attachments; an inner join would hide it.
  EXPECT_EQ(rows("SELECT n.destinatario, a.nome_arquivo FROM tarvo.notificacao n "
                 "LEFT JOIN tarvo.notificacao_anexo a USING (id_notificacao)"),
            (Rows{{"inteiro@x.com", "bom.xml"}}));
  // Neither the undone nor the stored message may leave a transaction open on the connection.
  EXPECT_FALSE(connection().in_transaction());
}

TEST_F(NotifyTest, InsideTheCallersTransactionOnlyTheFailedMessageGoes) {
  ui::ScriptedDriver driver;
  TListaNotificacoes list;
  TNotificacoes& stored = message(list, "fica@x.com", 1);
  attach(stored, "a.txt", file("a.txt", "a"), 0);
  TNotificacoes& broken = message(list, "sai@x.com", 2);
  attach(broken, "b.txt", (dir / "nao_existe.txt").string(), 0);

  // With a transaction already open, undoing the broken message must not take the earlier one with
  // it.
  connection().begin();
  // False because the broken message is the last in the list.
  EXPECT_FALSE(notify.notificar(list));
  EXPECT_TRUE(connection().in_transaction());  // the caller's transaction stays open
  EXPECT_EQ(rows("SELECT destinatario FROM tarvo.notificacao"), (Rows{{"fica@x.com"}}));
  connection().rollback();
  // The rollback removes the stored message as well, which proves that notificar did not commit
  // inside the caller's transaction.
  EXPECT_EQ(count("tarvo.notificacao"), 0);
  EXPECT_EQ(count("tarvo.notificacao_anexo"), 0);
}

}  // namespace
