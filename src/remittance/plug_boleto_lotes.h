// The boleto web-service batches the remittance forms call for accounts of type
// "PM" (manual) and "PA" (automatic). They belong to the web-service client,
// which installs them when the module starts; while one is empty the calling
// command says the service is not available.
#pragma once

#include <functional>
#include <string>

namespace db {
class ClientDataSet;
}

struct PlugBoletoLotes {
  // Sends the boletos of `ids` (web-service ids, one per line) as a remittance
  // batch of the remittance `sequencial_remessa` of company `codigo_empresa`.
  static inline std::function<void(const std::string& ambiente, const std::string& ids,
                                   long long sequencial_remessa, long long codigo_empresa,
                                   bool automatico, const std::string& texto)>
      GeraRemessaLotePlugBoleto;
  // Sends the boletos of `ids` as a write-off batch.
  static inline std::function<void(const std::string& ambiente, const std::string& ids,
                                   long long sequencial_remessa, long long codigo_empresa,
                                   bool automatico)>
      EnviaBaixaLotePlugBoleto;
  // Sends the rows of the detail form's instructions as an alteration batch of
  // the occurrence `ocorrencia`.
  static inline std::function<void(const std::string& ambiente, db::ClientDataSet& instrucoes,
                                   int ocorrencia, bool automatico)>
      EnviaAlteracaoLotePlugBoleto;
};
