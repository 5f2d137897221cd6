// The module's shared data module and its one database connection.
#pragma once

#include <string>

#include "platform/db/connection.h"
#include "platform/ui/application.h"

class TGlobal_Library : public ui::Component {
 public:
  explicit TGlobal_Library(ui::Component* owner);
  ~TGlobal_Library() override;

  // The module's only live database connection; every statement runs on it.
  db::Connection DBXConnection;

  // Enables the host's application role, sets the language and the company,
  // after every open of DBXConnection.
  void DBXConnectionAfterConnect(db::Connection& connection);
};

extern TGlobal_Library* Global_Library;

// Global_Library's connection; fails with std::logic_error before the data
// module exists.
db::Connection& ConexaoModulo();
// This computer's offset from UTC now, as "+03:00" or "-03:00": the session's
// time zone, set at every connect.
std::string ZonaDoComputador();

// The module's application object: owner of the data module and the forms.
ui::Application& ModuleApplication();
