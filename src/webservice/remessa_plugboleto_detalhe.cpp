/*
 * Shows the remittances of the wizard's run and takes the decision to keep them. Showing the page
 * copies date and account from the first page, binds the query and opens the grid's dataset. Both
 * buttons close the page, which brings the first page back; "Concluir" first sets ConcluiuWizard,
 * and the first page then closes itself.
 */
#include "webservice/remessa_plugboleto_detalhe.h"

#include "remittance/arquivo_remessa.h"
#include "shared/db_routines.h"
#include "shared/global_library.h"
#include "webservice/remessa_plugboleto.h"
#include "webservice/remessa_plugboleto_sql.h"

TF_RemessaPlugBoleto_Detalhe::TF_RemessaPlugBoleto_Detalhe(ui::Component* owner)
    : TCF_Global_Form7(owner, "F_RemessaPlugBoleto_Detalhe"), Q_Geradas(ConexaoModulo()) {
  set_caption("Remessas Geradas");
  Panel_ToolBar->set_visible(false);
  CXD_DataRemessa = new ui::DateEdit(this, "CXD_DataRemessa", this);
  CXD_DataRemessa->set_enabled(false);
  LBL_Conta = new ui::Label(this, "LBL_Conta", this);
  CXG_Remessas = new ui::Grid(this, "CXG_Remessas", this);
  CXG_Remessas->set_data(&DTS_Geradas);
  CXG_Remessas->add_column("NUMERO_REMESSA", "Número Remessa");
  CXG_Remessas->add_column("DESC_INSTRUCAO", "Tipo Remessa");
  CXG_Remessas->add_column("TITULOS", "Títulos");
  CXG_Remessas->add_column("VALOR_AGREGADO", "Valor");
  B_Voltar = new ui::PushButton(this, "B_Voltar", this);
  B_Voltar->set_caption("Voltar");
  B_Voltar->set_hint("Volta para a tela anterior.");
  B_Voltar->on_click = [this] { B_VoltarClick(); };
  B_Concluir = new ui::PushButton(this, "B_Concluir", this);
  B_Concluir->set_caption("Concluir");
  B_Concluir->set_hint("Finaliza a criação das Remessas");
  B_Concluir->on_click = [this] { B_ConcluirClick(); };
  Q_Geradas.sql = SqlRemessasGeradas();
  CDS_Geradas.set_source(&DSP_Geradas);
  on_show = [this](ui::Form&) { FormShow(); };
  on_close = [this](ui::Form&, ui::CloseAction&) { FormClose(); };
}

TF_RemessaPlugBoleto_Detalhe::~TF_RemessaPlugBoleto_Detalhe() = default;

void TF_RemessaPlugBoleto_Detalhe::FormShow() {
  if (F_RemessaPlugBoleto) {
    CXD_DataRemessa->set_date(F_RemessaPlugBoleto->CXD_DataRemessa->date());
    LBL_Conta->set_caption(F_RemessaPlugBoleto->LBL_Conta->caption());
  }
  // Closed first so that the parameters set next take effect when the dataset opens.
  CDS_Geradas.close();
  Q_GeradasBeforeOpen();
  CDS_Geradas.open();
  Q_GeradasAfterOpen();
}

// Reads bank, account and company from the list's current row, or all three from the list form
// when there is none. The list form must be open, as the pointer is used without a test.
void TF_RemessaPlugBoleto_Detalhe::Q_GeradasBeforeOpen() {
  TF_ArquivoRemessa& lista = *F_ArquivoRemessa;
  db::ClientDataSet& r = lista.Main_CDS;
  const bool linha = r.active() && !r.is_empty();
  Q_Geradas.param("CODIGO_BANCO") =
      linha ? r.field("CODIGO_BANCO").value() : db::Value(lista.Codigo_Banco());
  Q_Geradas.param("SEQUENCIAL_CT_CORRENTE") = linha ? r.field("SEQUENCIAL_CONTA_CORRENTE").value()
                                                    : db::Value(lista.Sequencial_CT_Corrente());
  Q_Geradas.param("EMPRESA") =
      linha ? r.field("CODIGO_EMPRESA").value() : db::Value(lista.EmpresaSelecionada());
  Q_Geradas.param("DATA_REMESSA") = text::DateTime::now().date();
}

// Leaving in any way shows the first page again.
void TF_RemessaPlugBoleto_Detalhe::FormClose() {
  CDS_Geradas.close();
  if (FormularioAnterior) FormularioAnterior->show();
}

// Leaves ConcluiuWizard false and both lists filled, so the first page can still add to the run or
// undo it.
void TF_RemessaPlugBoleto_Detalhe::B_VoltarClick() {
  close();
}

// The remittances are already in the database. Emptying list 99 puts them out of reach of the
// undo, which selects by it; the literals 77 and 99 are the first page's kChaveNumeros and
// kChaveRemessas.
void TF_RemessaPlugBoleto_Detalhe::B_ConcluirClick() {
  if (F_RemessaPlugBoleto) F_RemessaPlugBoleto->ConcluiuWizard = true;
  LimpaClausulaIn(77);
  LimpaClausulaIn(99);
  close();
}
