// The failures the boleto web service recorded for one remittance, one line each.
#pragma once

#include "framework/base_forms.h"
#include "platform/db/client_dataset.h"
#include "platform/db/provider.h"
#include "platform/db/query.h"
#include "platform/ui/grid.h"

class TF_RelacaoFalhas : public TCF_Single_Form7 {
 public:
  explicit TF_RelacaoFalhas(ui::Component* owner);
  ~TF_RelacaoFalhas() override;

  db::Query SDS_RelacaoFalhas;
  db::Provider DSP_RelacaoFalhas{SDS_RelacaoFalhas};
  db::ClientDataSet CDS_RelacaoFalhas{"CDS_RelacaoFalhas"};
  TDataSource DS_RelacaoFalhas{&CDS_RelacaoFalhas};
  ui::Grid* cxGrid_RelacaoFalhas;

  // Reads the remittance's failures and shows them modally.
  void MostraErros(int ASQRemessa);
  void FormClose();
};
