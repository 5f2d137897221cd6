/*
 * Fills the hooks through which the remittance forms reach this module, so those forms need no
 * direct call to the batch functions. Each batch hook is a small adapter that drops the arguments
 * not needed here and passes the others on.
 */
#include "webservice/instala.h"

#include "remittance/arquivo_remessa.h"
#include "remittance/plug_boleto_lotes.h"
#include "webservice/lotes.h"
#include "webservice/mensagens.h"
#include "webservice/remessa_plugboleto.h"

namespace webservice {

// The environment is a setting read whenever an address is built, so the
// callers' environment argument and text are not used.
void InstalaPlugBoleto() {
  // The ids arrive as one text with a line per id, and SeparaIds makes the list the batch
  // functions take.
  PlugBoletoLotes::GeraRemessaLotePlugBoleto = [](const std::string&, const std::string& ids,
                                                  long long remessa, long long empresa,
                                                  bool automatico, const std::string&) {
    GeraRemessaLotePlugBoleto(SeparaIds(ids), remessa, empresa, automatico);
  };
  PlugBoletoLotes::EnviaBaixaLotePlugBoleto = [](const std::string&, const std::string& ids,
                                                 long long remessa, long long empresa,
                                                 bool automatico) {
    EnviaBaixaLotePlugBoleto(SeparaIds(ids), remessa, empresa, automatico);
  };
  // The dataset goes by reference, so the batch code moves the caller's own cursor.
  PlugBoletoLotes::EnviaAlteracaoLotePlugBoleto =
      [](const std::string&, db::ClientDataSet& instrucoes, int ocorrencia, bool automatico) {
        EnviaAlteracaoLotePlugBoleto(instrucoes, ocorrencia, automatico);
      };
  TF_ArquivoRemessa::AssistenteRemessaPlugBoleto = AbreAssistenteRemessaPlugBoleto;
}

}  // namespace webservice
