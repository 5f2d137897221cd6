// The web-service remittance wizard, first page: gathers the pending
// collection instructions of the list's account by one of five modes and files
// them into new remittances, one per web-service instruction type; lists
// them, takes marked ones out again, goes on to the result page or undoes
// everything.
#pragma once

#include "framework/base_forms.h"
#include "framework/lookup_button.h"
#include "platform/db/provider.h"
#include "platform/db/query.h"
#include "platform/ui/button.h"
#include "platform/ui/choice.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/edit.h"
#include "platform/ui/grid.h"
#include "platform/ui/static_controls.h"
#include "remittance/adiciona_instrucoes_sql.h"

class TF_RemessaPlugBoleto : public TCF_Global_Form7 {
 public:
  explicit TF_RemessaPlugBoleto(ui::Component* owner);
  ~TF_RemessaPlugBoleto() override;

  // Set by the result page when the person finishes.
  bool ConcluiuWizard = false;

  ui::ToolButton* B_Sair;
  ui::DateEdit* CXD_DataRemessa;
  ui::Label* LBL_Conta;
  ui::RadioButton* RB_Todas;
  ui::RadioButton* RB_GeradasEm;
  ui::DateEdit* CXD_DataInicial;
  ui::DateEdit* CXD_DataFinal;
  ui::RadioButton* RB_TituloAvuslo;
  ui::Edit* EDT_Avulso;
  TkvPesquisa* kvP_Avulsos;
  ui::RadioButton* RB_Bordero;
  ui::Edit* EDT_Bordero;
  TkvPesquisa* kvP_Bordero;
  ui::RadioButton* RB_PastaFechada;
  ui::CheckBox* CHK_Especie;
  ui::Edit* EDT_Especie;
  TkvPesquisa* kvP_Especie;
  ui::PushButton* B_Adiciona;
  ui::PushButton* B_Remove;
  ui::PushButton* B_SelecionarTodos;
  ui::PushButton* B_DesmarcarTodos;
  ui::PushButton* B_InverterSelecao;
  ui::PushButton* B_Proximo;
  ui::Label* LBL_Aviso;
  ui::Grid* CXG_Titulos;

  db::Query Q_InstrucaoTitulo;
  db::Provider DSP_InstrucaoTitulo{Q_InstrucaoTitulo};
  db::ClientDataSet CDS_InstrucaoTitulo{"CDS_InstrucaoTitulo"};
  TDataSource DTS_InstrucaoTitulo{&CDS_InstrucaoTitulo};

  void FormCreate();
  void FormShow();
  void FormDestroy();
  void RB_TodasClick() { ModoEscolhido(); }
  void RB_GeradasEmClick();
  void RB_TituloAvusloClick() { ModoEscolhido(); }
  void RB_BorderoClick() { ModoEscolhido(); }
  void RB_PastaFechadaClick() { ModoEscolhido(); }
  void CHK_EspecieClick();
  void B_AdicionaClick();
  void B_RemoveClick();
  void B_SelecionarTodosClick() { MarcaSelecao(1); }
  void B_DesmarcarTodosClick() { MarcaSelecao(0); }
  void B_InverterSelecaoClick() { InverteSelecao(); }
  void B_ProximoClick();
  void B_SairClick();
  void CDS_InstrucaoTituloAfterOpen(db::ClientDataSet& ds);

  ModoAdiciona Modo() const;

 private:
  void ModoEscolhido();
  bool ValidaFiltros();
  void AdicionaInstrucoesRemessas();
  void VerificaContaAvulso(const db::Value& primeiro_tipo);
  void DesfazRemessasGeradas();
  void VerificaInstrucaoEnviada();
  void MarcaSelecao(int valor);
  void InverteSelecao();
  void ExcluiRemessa(const db::Value& remessa);
  bool RemessaPossuiInstrucoes(const db::Value& remessa);
  void ReabreLista();
  [[noreturn]] void Recusa(ui::Edit* campo, const std::string& texto);
};

// The wizard while it is shown modally; nullptr otherwise.
extern TF_RemessaPlugBoleto* F_RemessaPlugBoleto;

class TF_ArquivoRemessa;
// The list form's new command for a web-service account: the wizard, shown
// modally and freed.
void AbreAssistenteRemessaPlugBoleto(TF_ArquivoRemessa& lista);
