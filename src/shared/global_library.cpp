#include "shared/global_library.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <string>

#include "platform/db/query.h"
#include "platform/text/format.h"
#include "shared/settings.h"

TGlobal_Library* Global_Library = nullptr;

db::Connection& ConexaoModulo() {
  if (!Global_Library) throw std::logic_error("Global_Library is not created");
  return Global_Library->DBXConnection;
}

ui::Application& ModuleApplication() {
  static ui::Application app("Cobrança");
  return app;
}

TGlobal_Library::TGlobal_Library(ui::Component* owner) : ui::Component(owner, "Global_Library") {
  DBXConnection.definition.application_name = "PATCHMODULE001";
  DBXConnection.after_connect = [this](db::Connection& c) { DBXConnectionAfterConnect(c); };
}

TGlobal_Library::~TGlobal_Library() {
  if (Global_Library == this) Global_Library = nullptr;
}

std::string ZonaDoComputador() {
  const std::time_t agora = std::time(nullptr);
  std::tm local{};
  localtime_r(&agora, &local);
  const long minutos = local.tm_gmtoff / 60;
  char texto[32];
  std::snprintf(texto, sizeof texto, "%c%02ld:%02ld", minutos < 0 ? '-' : '+',
                std::labs(minutos) / 60, std::labs(minutos) % 60);
  return texto;
}

void TGlobal_Library::DBXConnectionAfterConnect(db::Connection& connection) {
  db::Query q(connection);
  // The role's password is checked by the database as a bound value, never
  // pasted into the statement.
  q.sql = {"SELECT TARVO.CONFERE_SENHA_PAPEL('TARVO_USER', :SENHA)"};
  q.param("SENHA") = settings::require(settings::kRolePassword);
  q.execute();
  q.clear_params();
  q.sql = {"SET ROLE TARVO_USER"};
  q.execute();
  q.sql = {"CALL TARVO.SET_NLS_PARAMETERS()"};
  q.execute();
  // The server's clock is read in this computer's time zone, whatever the
  // client's environment (PGTZ) chose, so that the two clocks compare like
  // with like. The offset is formed here from numbers alone.
  connection.run_plain("SET TIME ZONE INTERVAL '" + ZonaDoComputador() + "' HOUR TO MINUTE");
  const double company =
      text::parse_float(connection.definition.entry("DEFAULT COMPANY")).value_or(0.0);
  q.sql = {"CALL PKG_TARVO.SET_EMPRESA(:empresa)"};
  q.param("empresa") = company;
  q.execute();
}
