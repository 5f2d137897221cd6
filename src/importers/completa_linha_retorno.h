// Completion of the return row an importer is inserting: the title's due date,
// portfolio, values and financial parameters, the account's and agency's
// numbers, the description of the host instruction the occurrence stands for,
// and a remark of what was not found.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "importers/arquivo_retorno_detalhe.h"
#include "importers/batch_statement.h"

// Which groups of columns the completion writes.
struct ComplementosRetorno {
  bool descricao = true;       // DESCRICAO_OCORRENCIA
  bool parametros = true;      // company, accounting accounts, settlement, history, title number
  bool valores = true;         // open, discount, surcharge, paid and gross values
  bool numero_conta = true;    // NUMERO_CONTA_CORRENTE, DIGITO_CONTA_CORRENTE
  bool numero_agencia = true;  // NUMERO_AGENCIA, DIGITO_AGENCIA
};

// A line that cannot become a row, with the reason shown in the import's
// closing report.
class ELinhaRetorno : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  ~ELinhaRetorno() override;
};

// The warning about financial parameters that ask for an abatement instruction
// on discounts but name none.
extern const char* const kMensagemSemInstrucaoAbatimento;

// Completes the row of cdsRetorno in insert or edit state (it is not posted).
// True when both the title and the account were found. A title whose company's
// parameters lack the abatement instruction raises ELinhaRetorno.
bool CompletaLinhaRetorno(TF_ArquivoRetornoDetalhe& form, double titulo, double conta,
                          double conta_original, const ComplementosRetorno& complementos = {});

// The form's title query as a statement for many rows at once; its values, in
// order: title, account, found account, portfolio (the key of a row worked out
// ahead).
std::unique_ptr<importers::BatchStatement> LinhasTituloEmLote(TF_ArquivoRetornoDetalhe& form);

// True when a company with an account at the bank (or the company of the
// chosen account) has parameters that ask for an abatement instruction on
// discounts and name none.
bool ParametrosSemInstrucaoAbatimento(TF_ArquivoRetornoDetalhe& form, double banco);
