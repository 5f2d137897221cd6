// The host's return-import form as the importers see it. The form belongs to
// the host; the module relies only on these members, so anything that offers
// them can stand in for the form. Every member is set by the host before it
// calls an importer and stays valid until the importer returns.
#pragma once

#include <string>

#include "platform/db/client_dataset.h"
#include "platform/db/query.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/radio_group.h"

class TF_ArquivoRetornoDetalhe {
 public:
  virtual ~TF_ArquivoRetornoDetalhe();

  // Open and ready to append: one row per imported detail line, with the
  // columns of the host table TARVO_FIN.ARQUIVO_RETORNO.
  virtual db::ClientDataSet& cdsRetorno() = 0;
  // Rows of TARVO_FIN.LOG_RETORNO_ERRO for this import: ID_LOG_RETORNO_ERRO,
  // ID_LOG_RETORNO, LINHA, MENSAGEM.
  virtual db::ClientDataSet& cdsErros() = 0;
  // Positioned on the TARVO_FIN.LOG_RETORNO row of this import.
  virtual db::ClientDataSet& cdsLog() = 0;
  // Open on the bank of the import (CODIGO_BANCO, NOME).
  virtual db::Query& qryBanco() = 0;
  // The title, its parameters and the account, by the parameters
  // SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_CONTA_CORRENTE,
  // SEQUENCIAL_CONTA_ORIGINAL and CARTEIRA_BANCO.
  virtual db::Query& qryLocalizaTitulo() = 0;
  // "Layout do Arquivo": 0 "CNAB240 Febraban", 1 "CNAB 400", 2 "CNAB 444",
  // 3 "CNAB240 Autbank".
  virtual ui::RadioGroup& rgLayout() = 0;
  virtual ui::ProgressBar& ProgressaoImportacao() = 0;

  // Full path of the return file.
  virtual std::string NomeArquivoRetorno() const = 0;
  virtual double CodigoBancoRetorno() const = 0;
  // Key of the account chosen for the return; 0 when none is chosen.
  virtual double ContaCorrenteSelecionada() const = 0;
};
