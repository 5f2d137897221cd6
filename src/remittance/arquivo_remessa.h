// The remittance list: the person picks a company and one bank account, sees
// its remittances, creates one (key, number, date, identifier), opens it in the
// detail form, deletes an empty one and prints one. The form is also the hub
// through which the other remittance forms find the current remittance and the
// chosen account (F_ArquivoRemessa).
#pragma once

#include <functional>
#include <string>

#include "framework/base_forms.h"
#include "framework/data_control.h"
#include "framework/filter_panel.h"
#include "platform/db/query.h"
#include "platform/ui/button.h"
#include "platform/ui/choice.h"
#include "platform/ui/edit.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/static_controls.h"
#include "remittance/remessa_provider.h"

class TF_ArquivoRemessa : public TCF_EntryGrid7 {
 public:
  explicit TF_ArquivoRemessa(ui::Component* owner);
  ~TF_ArquivoRemessa() override;

  // The chosen account's key (0: none), its bank and its description.
  double Sequencial_CT_Corrente() const { return FSequencial_CT_Corrente; }
  void SetSequencial_CT_Corrente(double value) { FSequencial_CT_Corrente = value; }
  double Codigo_Banco() const { return FCodigo_Banco; }
  const std::string& DescricaoContaBanco() const { return FDescricaoContaBanco; }

  // The number given to the last remittance created here.
  double Numero_Remessa = 0;
  std::string FNomeConta;
  bool FContaDuplicada = false;
  bool V_PesquisarConta = false;

  // The account type of the typed account: "CM", "PM", "PA" or empty.
  std::string TipoParametrizacaoBoleto();
  // Key of the active account of that number in the selected company.
  double PesquisaSequencialCC(double ANumeroConta);
  // Removes today's remittances of the list that hold nothing.
  void VerificaEDeletaRemessasZeradas();
  // The company chosen in the company combo.
  double EmpresaSelecionada();

  // The web-service wizard of the new command for "PM" and "PA" accounts; it
  // belongs to the boleto web service, which installs it.
  static inline std::function<void(TF_ArquivoRemessa&)> AssistenteRemessaPlugBoleto;

  // Filter panel and its controls.
  TkvFiltro* kvFiltro1;
  ui::Label* LBL_Empresa;
  ui::ComboBox* DBKLP_Empresa;
  ui::Label* LBL_Conta;
  ui::Edit* EDT_ContaCorrente;
  ui::PushButton* B_Conta;
  ui::Label* LBL_NomeBanco;
  ui::Label* LBL_DescBanco;
  ui::Label* LBL_DescAgencia;
  ui::Grid* cxGrid1;
  ui::ToolButton* B_XML;
  TkvDataControl* Main_kvDataControl;

  db::Query Q_Empresa;
  db::Provider DSP_Empresa{Q_Empresa};
  db::ClientDataSet CDS_Empresa{"CDS_Empresa"};
  TDataSource DTS_Empresa{&CDS_Empresa};
  db::Query Q_Conta;
  db::Query Q_Relatorio;

  void FormCreate() override;
  void FormShow() override;
  void DBKLP_EmpresaCloseUp();
  void EDT_ContaCorrenteChange();
  void EDT_ContaCorrenteClick();
  void EDT_ContaCorrenteKeyDown(ui::KeyEvent& e);
  void EDT_ContaCorrenteExit();
  void B_ContaClick();
  void B_LocalizaClick();
  void kvFiltro1Param();
  void B_NovoClick();
  void Main_CDSAfterInsert(db::ClientDataSet& ds);
  void Main_CDSBeforePost(db::ClientDataSet& ds);
  void Main_CDSBeforeDelete(db::ClientDataSet& ds);
  void Main_CDSAfterOpen(db::ClientDataSet& ds) override;
  // The report of the current remittance, in the report preview.
  void B_PrintClick() override;
  // The company's logo for the report header, read once ("" when none).
  void ppHeaderBand2BeforePrint();

 private:
  void LimpaConta();
  bool MarcaRemessasZeradas();
  void ExcluiRemessasZeradas();
  void MostraConta(bool nome_da_conta);
  void ContaNaoResolvida();
  double ContaDigitada() const;
  // An account is chosen (typed as a number that names one, or picked in the
  // lookup) and the text is still the one it was chosen by.
  bool ContaEscolhida() const;
  // The chosen account; else the one the typed text names, as the search finds it.
  double ContaDaTela();

  TRemessaProvider remessas_{Main_QRY};
  std::string logo_;
  bool logo_lido_ = false;
  double FSequencial_CT_Corrente = 0;
  std::string FTextoContaEscolhida;  // the account text when the account was chosen
  double FCodigo_Banco = 0;
  std::string FDescricaoContaBanco;
};

// The list form the entry point made; nullptr when none lives.
extern TF_ArquivoRemessa* F_ArquivoRemessa;
