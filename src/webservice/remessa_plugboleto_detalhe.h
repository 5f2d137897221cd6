// The web-service wizard's result page: the remittances the first page has
// just created, one row each with its instruction type, number of titles and
// total value. "Voltar" returns to the first page; "Concluir" keeps them.
#pragma once

#include "framework/base_forms.h"
#include "platform/db/provider.h"
#include "platform/db/query.h"
#include "platform/ui/button.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/grid.h"
#include "platform/ui/static_controls.h"

class TF_RemessaPlugBoleto_Detalhe : public TCF_Global_Form7 {
 public:
  explicit TF_RemessaPlugBoleto_Detalhe(ui::Component* owner);
  ~TF_RemessaPlugBoleto_Detalhe() override;

  // The first page, shown again when this page closes.
  ui::Form* FormularioAnterior = nullptr;

  ui::DateEdit* CXD_DataRemessa;
  ui::Label* LBL_Conta;
  ui::Grid* CXG_Remessas;
  ui::PushButton* B_Voltar;
  ui::PushButton* B_Concluir;

  db::Query Q_Geradas;
  db::Provider DSP_Geradas{Q_Geradas};
  db::ClientDataSet CDS_Geradas{"CDS_Geradas"};
  TDataSource DTS_Geradas{&CDS_Geradas};

  void FormCreate() {}
  void FormShow();
  void FormClose();
  void B_VoltarClick();
  void B_ConcluirClick();
  void Q_GeradasBeforeOpen();
  void Q_GeradasAfterOpen() { DTS_Geradas.DisplayFormat["VALOR_AGREGADO"] = "###,###,##0.00"; }
};
