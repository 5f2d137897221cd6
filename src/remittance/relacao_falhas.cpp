/*
 * Shows the failures of one remittance in a modal grid. The constructor wires query, provider,
 * client dataset, data source and grid once; each MostraErros then only binds the key and reopens
 * the dataset.
 */
#include "remittance/relacao_falhas.h"

#include "shared/global_library.h"

TF_RelacaoFalhas::TF_RelacaoFalhas(ui::Component* owner)
    : TCF_Single_Form7(owner, "F_RelacaoFalhas"), SDS_RelacaoFalhas(ConexaoModulo()) {
  set_caption("Relação de Falhas - Remessa");
  popup_menu = nullptr;
  SDS_RelacaoFalhas.sql = {"SELECT ERP.ERRO FROM TARVO_FIN.ERROS_REMESSA_PLUGBOLETO ERP",
                           "WHERE ERP.SEQUENCIAL_REMESSA = :SEQUENCIAL_REMESSA"};
  CDS_RelacaoFalhas.set_source(&DSP_RelacaoFalhas);
  cxGrid_RelacaoFalhas = new ui::Grid(this, "cxGrid_RelacaoFalhas", this);
  cxGrid_RelacaoFalhas->set_data(&DS_RelacaoFalhas);
  cxGrid_RelacaoFalhas->add_column("ERRO", "Mensagem");
  on_close = [this](ui::Form&, ui::CloseAction&) { FormClose(); };
}

TF_RelacaoFalhas::~TF_RelacaoFalhas() = default;

void TF_RelacaoFalhas::MostraErros(int ASQRemessa) {
  // Closed before the new key is bound, so that the open reads this remittance's rows and not
  // earlier ones.
  CDS_RelacaoFalhas.close();
  SDS_RelacaoFalhas.param("SEQUENCIAL_REMESSA") = static_cast<double>(ASQRemessa);
  CDS_RelacaoFalhas.open();
  show_modal();
}

void TF_RelacaoFalhas::FormClose() {
  CDS_RelacaoFalhas.close();
}
