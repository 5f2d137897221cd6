// The host's return-import form ("Importação do Arquivo Retorno"), as far as
// the module's importers reach it: the return rows, the error log, the log row
// of the import, the bank row, the title query, the layout choice, the
// progress bar and the file, bank and account of the import.
#pragma once

#include <string>
#include <vector>

#include "importers/arquivo_retorno_detalhe.h"

namespace host {

class ArquivoRetornoDetalhe : public TF_ArquivoRetornoDetalhe {
 public:
  explicit ArquivoRetornoDetalhe(db::Connection& connection);
  ~ArquivoRetornoDetalhe() override;

  // Fills the form as the host does before it calls an importer: the file,
  // the bank row, the account, the layout item, an empty return dataset and
  // the log row of a new import (its key from TARVO_FIN.SQ_LOG_RETORNO).
  void prepara(const std::string& arquivo, int banco, double conta, int item_layout);

  db::ClientDataSet& cdsRetorno() override { return retorno; }
  db::ClientDataSet& cdsErros() override { return erros; }
  db::ClientDataSet& cdsLog() override { return log; }
  db::Query& qryBanco() override { return banco; }
  db::Query& qryLocalizaTitulo() override { return localiza_titulo; }
  ui::RadioGroup& rgLayout() override { return layout; }
  ui::ProgressBar& ProgressaoImportacao() override { return progresso; }
  std::string NomeArquivoRetorno() const override { return arquivo; }
  double CodigoBancoRetorno() const override { return codigo_banco; }
  double ContaCorrenteSelecionada() const override { return conta; }

  db::ClientDataSet retorno{"cdsRetorno"};
  db::ClientDataSet erros{"cdsErros"};
  db::ClientDataSet log{"cdsLog"};
  db::Query banco;
  db::Query localiza_titulo;
  ui::RadioGroup layout;
  ui::ProgressBar progresso;
  std::string arquivo;
  double codigo_banco = 0;
  double conta = 0;
};

// The columns of TARVO_FIN.ARQUIVO_RETORNO that the return dataset holds, in
// the table's order.
const std::vector<db::FieldDef>& colunas_retorno();

}  // namespace host
