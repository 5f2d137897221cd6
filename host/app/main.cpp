// The host program: loads the module the way the host application does, hands
// it the database connection and the company, and calls its entry points.
//
//   tarvo connect [--empresa N]
//   tarvo remessa gerar --remessa KEY [--arquivo PATH] [--export NAME] [--empresa N]
//   tarvo remessa nova --conta KEY [--modo N ...]
//   tarvo remessa listar --conta KEY
//   tarvo remessa remover --remessa KEY --instrucao KEY...
//   tarvo remessa adicionar --remessa KEY --modo N [--de D --ate D] [--titulo N] [--bordero N]
//                           [--especie CODE]
//   tarvo remessa plugboleto --conta KEY [--modo N] [--de D --ate D] [--titulo N] [--bordero N]
//                            [--especie CODE]
//   tarvo retorno importar --export NAME --arquivo FILE --banco CODE [--conta KEY] [--layout N]
//
// The connection comes from the environment: TARVO_DB_NAME (the database),
// TARVO_DB_USER and TARVO_DB_PASSWORD (the login), PGHOST/PGPORT (where the
// server is); the company from --empresa or TARVO_COMPANY. TARVO_MODULE
// overrides the module's path.
#include <iostream>

#include "host/app/common.h"
#include "host/app/plugboleto_command.h"
#include "host/app/remessa_command.h"
#include "host/app/retorno_command.h"
#include "host/app/tela_remessa_command.h"
#include "platform/db/query.h"
#include "platform/ui/abort.h"

namespace {

int connect(const host::Options& o) {
  host::Module module(o);
  db::Query q(module.connection());
  q.sql = {"SELECT PKG_TARVO.GET_EMPRESA() EMPRESA, upper(session_user) USUARIO"};
  q.open();
  std::cout << "empresa=" << q.field("EMPRESA").as_string() << "\n"
            << "usuario=" << q.field("USUARIO").as_string() << "\n";
  return 0;
}

const char* const kUsage =
    "usage: tarvo connect [--empresa N]\n"
    "       tarvo remessa gerar --remessa KEY [--arquivo PATH] [--export NAME] [--empresa N]\n"
    "       tarvo remessa nova --conta KEY [--modo N ...]\n"
    "       tarvo remessa listar --conta KEY\n"
    "       tarvo remessa remover --remessa KEY --instrucao KEY...\n"
    "       tarvo remessa adicionar --remessa KEY --modo N [--de D --ate D] [--titulo N] "
    "[--bordero N] [--especie CODE]\n"
    "       tarvo remessa plugboleto --conta KEY [--modo N] [--de D --ate D] [--titulo N] "
    "[--bordero N] [--especie CODE]\n"
    "       tarvo retorno importar --export NAME --arquivo FILE --banco CODE [--conta KEY] "
    "[--layout N]\n";

}  // namespace

int main(int argc, char** argv) {
  try {
    const host::Options o = host::parse(argc, argv);
    if (o.words == std::vector<std::string>{"connect"}) return connect(o);
    if (o.words == std::vector<std::string>{"retorno", "importar"})
      return host::retorno_importar(o);
    if (o.words == std::vector<std::string>{"remessa", "gerar"}) return host::remessa_gerar(o);
    if (o.words == std::vector<std::string>{"remessa", "nova"}) return host::remessa_nova(o);
    if (o.words == std::vector<std::string>{"remessa", "listar"}) return host::remessa_listar(o);
    if (o.words == std::vector<std::string>{"remessa", "remover"}) return host::remessa_remover(o);
    if (o.words == std::vector<std::string>{"remessa", "adicionar"})
      return host::remessa_adicionar(o);
    if (o.words == std::vector<std::string>{"remessa", "plugboleto"})
      return host::remessa_plugboleto(o);
    std::cerr << kUsage;
    return 64;
  } catch (const ui::Abort&) {
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "erro: " << e.what() << "\n";
    return 1;
  }
}
