/*
 * Follows the module through its life: loading, connecting, changing company and shutting down.
 * Most tests use the ModuleTest fixture, which supplies the database and the connection, and act
 * through the face functions, then look at the global objects, the connection and the statements
 * it traced. The last test works on the component pack alone, without the fixture.
 */
#include <gtest/gtest.h>

#include "framework/lookup_form.h"
#include "platform/db/query.h"
#include "platform/text/format.h"
#include "shared/db_routines.h"
#include "shared/global_library.h"
#include "support/module_fixture.h"

using testing_support::EnvGuard;
using testing_support::ModuleTest;

namespace {

int current_company() {
  // Asks the database, so each call sends a statement of its own, which shows up in a connection's
  // trace.
  return static_cast<int>(ObtemEmpresaAtual().as_int());
}

}  // namespace

TEST_F(ModuleTest, LoadCreatesTheDataModuleAndTheLookupFormWithoutConnecting) {
  ASSERT_NE(Global_Library, nullptr);
  ASSERT_NE(F_PesquisaGlobal7, nullptr);
  // The blank at the end is part of the caption.
  EXPECT_EQ(F_PesquisaGlobal7->Caption, "Pesquisa ");
  EXPECT_EQ(Global_Library->owner(), &ModuleApplication());
  EXPECT_FALSE(connection().connected());
  EXPECT_TRUE(ui::component_pack::initialized());
  EXPECT_EQ(text::format_settings().short_date_format, "dd/mm/yyyy");
}

// The cases vary the line ending (CR LF, LF, CR), the case of the keys and the company's value.
// Text that is no number gives company 0 but keeps its entry, while an empty value leaves no
// entry.
TEST_F(ModuleTest, ConnectionTextsOfEveryShapeConnectAndSetTheCompany) {
  const auto d = database.definition();
  struct Case {
    std::string text;
    int company;
    bool entry;  // "DEFAULT COMPANY" kept on the connection
  } cases[] = {
      {"SERVER NAME=" + d.database + "\r\nUSER NAME=" + d.user_name + "\r\nPASSWORD=" + d.password +
           "\r\nDEFAULT COMPANY=12\r\n",
       12, true},
      {"server name=" + d.database + "\nuser name=" + d.user_name + "\npassword=" + d.password +
           "\ndefault company=3",
       3, true},
      {"SERVER NAME=" + d.database + "\rUSER NAME=" + d.user_name + "\rPASSWORD=" + d.password, 0,
       false},
      {"SERVER NAME=" + d.database + "\nUSER NAME=" + d.user_name + "\nPASSWORD=" + d.password +
           "\nDEFAULT COMPANY=abc\n",
       0, true},
      {"SERVER NAME=" + d.database + "\nUSER NAME=" + d.user_name + "\nPASSWORD=" + d.password +
           "\nDEFAULT COMPANY=\n",
       0, false},
  };
  // The cases share one connection and none is closed in between, so company 0 after 12 and 3 also
  // shows that an earlier company does not carry over.
  for (const auto& c : cases) {
    face::DBSyncXE(0, 0, c.text.c_str());
    EXPECT_TRUE(connection().connected());
    EXPECT_EQ(current_company(), c.company) << c.text;
    EXPECT_EQ(connection().definition.has_entry("DEFAULT COMPANY"), c.entry) << c.text;
  }
}

TEST_F(ModuleTest, EveryConnectRunsRoleLanguageAndCompanyInThatOrder) {
  std::vector<std::string> seen;
  // The trace receives the statement with its $1 placeholder, so the list can be compared without
  // the values bound to it.
  connection().trace = [&](std::string_view sql) { seen.emplace_back(sql); };
  connect("5");
  face::SetEmpresa(7);
  EXPECT_EQ(current_company(), 7);
  connect("5");  // reconnect: the default company again
  EXPECT_EQ(current_company(), 5);

  // The password check must come before SET ROLE, and the company last, once role, language and
  // time zone are in place.
  const std::vector<std::string> after_connect = {
      "SELECT TARVO.CONFERE_SENHA_PAPEL('TARVO_USER', $1)", "SET ROLE TARVO_USER",
      "CALL TARVO.SET_NLS_PARAMETERS()",
      "SET TIME ZONE INTERVAL '" + ZonaDoComputador() + "' HOUR TO MINUTE",
      "CALL PKG_TARVO.SET_EMPRESA($1)"};
  std::vector<std::string> expected = after_connect;
  expected.push_back("select PKG_TARVO.Get_Empresa() EMPRESA from dual");  // after SetEmpresa(7)
  expected.push_back("CALL PKG_TARVO.SET_EMPRESA($1)");                    // SetEmpresa itself
  // Indexes 0-4 are the connect. SetEmpresa runs before the company is read back, so its CALL
  // belongs at 5 and the select at 6; the swap puts the two pushed above in that order.
  std::swap(expected[5], expected[6]);
  expected.insert(expected.end(), after_connect.begin(), after_connect.end());
  expected.push_back("select PKG_TARVO.Get_Empresa() EMPRESA from dual");
  EXPECT_EQ(seen, expected);

  // Sent after the comparison, because this query would otherwise join the traced statements.
  db::Query q(connection());
  q.sql = {"SELECT current_user AS papel, current_setting('tarvo.nls') AS nls"};
  q.open();
  // PostgreSQL folds the unquoted role name to lower case, hence "tarvo_user".
  EXPECT_EQ(q.field("papel").as_string(), "tarvo_user");
  EXPECT_EQ(q.field("nls").as_string(), "PORTUGUESE");
}

// The role is checked on a connection that is already open, so a refusal must also close it again.
TEST_F(ModuleTest, AWrongRolePasswordFailsTheConnection) {
  EnvGuard wrong("TARVO_ROLE_PASSWORD", "wrong-role-password");
  try {
    connect();
    FAIL() << "connected with a wrong role password";
  } catch (const db::Error& e) {
    // 28P01 is PostgreSQL's code for an invalid password. The message must not repeat the password
    // that was tried.
    EXPECT_EQ(e.sqlstate(), "28P01");
    EXPECT_EQ(std::string(e.what()).find("wrong-role-password"), std::string::npos);
  }
  EXPECT_FALSE(connection().connected());
}

TEST_F(ModuleTest, AMissingRolePasswordSettingFailsTheConnection) {
  // The settings file and the environment variable are both taken away, so no password is left to
  // find. The guard points to a path that does not exist.
  EnvGuard no_file("TARVO_SETTINGS", "/nonexistent");
  ::unsetenv("TARVO_ROLE_PASSWORD");
  EXPECT_THROW(connect(), std::runtime_error);
  EXPECT_FALSE(connection().connected());
}

// Setting the company does not open a connection by itself; it raises instead.
TEST_F(ModuleTest, SetEmpresaOnAClosedConnectionRaises) {
  EXPECT_THROW(face::SetEmpresa(7), db::Error);
}

TEST_F(ModuleTest, LibExitFreesInOrderAndEmptiesBothGlobals) {
  connect();
  // Kept to compare addresses after the shutdown, when the object it points to is gone; it must
  // not be dereferenced then.
  const db::Connection* module_connection = &connection();
  std::vector<std::string> steps;
  face::on_shutdown_step = [&](std::string_view s) {
    steps.emplace_back(s);
    // When the lookup form's step is reported, the data module and the component pack must still
    // be there, which fixes the order of release from the form downwards.
    if (s == "F_PesquisaGlobal7") {
      EXPECT_NE(Global_Library, nullptr);  // the data module is still there
      EXPECT_TRUE(ui::component_pack::initialized());
    }
  };
  face::LibExit();
  // The hook refers to the local list of steps, so it is cleared before that list goes out of
  // scope.
  face::on_shutdown_step = nullptr;
  EXPECT_EQ(steps,
            (std::vector<std::string>{"F_PesquisaGlobal7", "Global_Library", "component pack"}));
  EXPECT_EQ(F_PesquisaGlobal7, nullptr);
  EXPECT_EQ(Global_Library, nullptr);
  EXPECT_FALSE(ui::component_pack::initialized());
  // The data module's connection must also have left the list of live connections, not just the
  // global pointer.
  const auto live = db::Connection::live();
  EXPECT_EQ(std::find(live.begin(), live.end(), module_connection), live.end());
  // With nullptr as the expected value, this passes only for a null pointer, not for an empty
  // text.
  EXPECT_STREQ(ui::component_pack::unload_complaint(), nullptr);
}

// The complaint depends on the current state: present between initialize and finalize, gone
// afterwards. Finalising here also leaves the pack closed for whatever test runs next.
TEST(ComponentPack, ComplainsWhenUnloadedWithoutFinalising) {
  ui::component_pack::initialize();
  EXPECT_STREQ(ui::component_pack::unload_complaint(), "Need call dxFinalize before free library!");
  ui::component_pack::finalize();
  EXPECT_EQ(ui::component_pack::unload_complaint(), nullptr);
}
