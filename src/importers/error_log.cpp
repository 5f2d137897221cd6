/*
 * Builds the step that logs an error for a return row already posted. The returned hook owns its
 * predicate and message, so it can sit in a record map and run once per line. It reads the form's
 * data sets when it runs, so the current row of cdsRetorno must still be the posted one.
 */
#include "importers/error_log.h"

#include <stdexcept>

#include "shared/db_routines.h"

namespace importers {

LineHook error_log_row(std::function<bool(db::ClientDataSet& row)> applies, std::string message) {
  return [applies = std::move(applies), message = std::move(message)](Import& im, Line&) {
    db::ClientDataSet& row = im.form.cdsRetorno();
    if (!applies(row)) return;
    db::ClientDataSet& erros = im.form.cdsErros();
    erros.append();
    try {
      // The number is drawn before the log row is checked, so a failure further down still uses it
      // up.
      erros.field("ID_LOG_RETORNO_ERRO") = ProximoValorSequencia("TARVO_FIN.SQ_LOG_RETORNO_ERRO");
      // The error belongs to the import's log row; none to belong to fails.
      const db::Value log = im.form.cdsLog().field("ID_LOG_RETORNO").value();
      if (log.is_null()) throw std::runtime_error("a importação não tem registro de log");
      erros.field("ID_LOG_RETORNO") = log;
      erros.field("LINHA") = row.field("LINHA").value();
      erros.field("MENSAGEM") = db::Value(message);
      erros.post();
    } catch (...) {
      erros.cancel();
      // Passing the same exception on lets the import count the line as imported but unlogged.
      throw;
    }
  };
}

}  // namespace importers
