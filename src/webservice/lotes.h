// The three batches of the boleto web service: remittance (register the
// boletos), write-off and alteration. Every failure raises to the caller,
// whose handler shows its text; a rejected alteration ends in a warning and
// a silent abort instead.
#pragma once

#include <string>
#include <vector>

namespace db {
class ClientDataSet;
}

namespace webservice {

// Checks that the service answers for the ids, then posts all of them as a
// remittance batch; records the result (manual) or the sending (automatic).
void GeraRemessaLotePlugBoleto(const std::vector<std::string>& ids, long long remessa,
                               long long empresa, bool automatico);
// The same for a write-off batch; in manual mode the result is read by its protocol.
void EnviaBaixaLotePlugBoleto(const std::vector<std::string>& ids, long long remessa,
                              long long empresa, bool automatico);
// Sends the instruction rows (ID_INTEGRACAO_PLUGBOLETO, COMPLEMENTO,
// SEQUENCIAL_REMESSA, CODIGO_EMPRESA, CODIGO_INSTRUCAO_COBRANCA) as an
// alteration batch of the occurrence; the titles are marked "PA" once the
// service accepted the request.
void EnviaAlteracaoLotePlugBoleto(db::ClientDataSet& instrucoes, int ocorrencia, bool automatico);

// The alteration object's text: "Tipo", then "Boletos" with one object per
// row ("IdIntegracao" and, for occurrences 0, 1 and 2, the new due date,
// value or abatement). A complement that is no date or value raises.
std::string MontaJsonAlteracaoBoletos(db::ClientDataSet& instrucoes, int ocorrencia);
// TIPO_REMESSA "PA" on the titles of that integration id.
void MarcaTituloRemessaAutomatica(const std::string& id);

// A complement "dd/mm/yyyy" (a time after it is ignored) as "dd/mm/yyyy".
std::string DataComplemento(const std::string& complemento);
// A complement with decimal comma and optional thousands dots, in whole
// cents, as "1.234,50".
std::string ValorComplemento(const std::string& complemento);

}  // namespace webservice
