// The remittance detail form. As the writers receive it: the file to write, the
// layout choice, the statements opened for the remittance, and the helpers that
// pad fields and show messages. As a screen: the detail of the remittance list's
// current row, whose save button writes it.
#pragma once

#include <functional>
#include <set>
#include <stdexcept>
#include <string>

#include "framework/base_forms.h"
#include "framework/lookup_button.h"
#include "platform/db/client_dataset.h"
#include "platform/db/provider.h"
#include "platform/db/query.h"
#include "platform/ui/button.h"
#include "platform/ui/edit.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/radio_group.h"
#include "platform/ui/static_controls.h"
#include "remittance/mensagem.h"

// Raised when a remittance names no writer or a name that matches none.
class ErroCarregandoDll : public std::runtime_error {
 public:
  ErroCarregandoDll() : std::runtime_error("erro tratado") {}
};

class TF_ArquivoRemessaDetalhe : public TCF_DetailGrid7 {
 public:
  // On the module's connection.
  explicit TF_ArquivoRemessaDetalhe(ui::Component* owner);
  TF_ArquivoRemessaDetalhe(ui::Component* owner, db::Connection& connection);
  ~TF_ArquivoRemessaDetalhe() override;

  // Full path of the remittance file to write.
  std::string nome_arquivo;
  // The titles of the rows the last file was written from (none before a
  // writer read any): the ones the generation marks.
  std::set<long long> TitulosDoArquivo;
  // 0 "CNAB240 Febraban", 1 "CNAB 400", 2 "CNAB 444", 3 "CNAB240 Autbank".
  ui::RadioGroup* rgLayout;

  db::Query qryRemessaCNAB400;    // one row per approved instruction
  db::Query Q_ArquivoItau;        // the old Itaú layout
  db::Query Q_ArquivoReal;        // the Real layout
  db::Query Q_Remessa;            // a copy of the statement chosen for the remittance
  db::Query Q_BradescoRegistro7;  // address of a person or company by CPF/CNPJ (parameter CNPJ)
  db::Query Q_Banco;              // bank and account settings
  db::Query Q_Parametros;         // the company's remittance folder, name and CNPJ
  db::Query Q_ContaCorrente;      // the account's remittance layout

  bool V_DivergenciaChaveHomologacao = false;
  int v_seleciona = 0;
  // How many error boxes the form has shown; a writer refuses by showing one.
  mutable int ErrosExibidos = 0;

  std::string FormataCampo(const std::string& Dado, char tipoDado, int qtdPosicoes,
                           bool cortar) const;
  std::string RetZero(const std::string& ZEROS, int QUANT) const;
  std::string RetSpace(const std::string& SPACE, int QUANT) const;
  // Shows the message in a box by kind; the button pressed (1 OK, 6 Yes, 7 No),
  // or 0 for a kind outside the four.
  int ExibeMensagem(const std::string& Msg, TtipoMensagem tipoMensagem) const;

  // The screen: the list's current remittance (F_ArquivoRemessa) -------------
  ui::Edit* cxDBDateEditDATA;
  ui::Edit* DBEditNUMERO_CONTA;
  ui::Edit* DBEdit1;         // hidden: the account key the lookup returns
  TkvPesquisa* kvPesquisa1;  // account lookup of the remittance's bank and company
  ui::Label* DBTextNOME_CONTA_CORRENTE;
  ui::Edit* DBEditNUMERO_REMESSA;
  // "Situação da Remessa": type, situation, file; the messages, or the number
  // of failures, which a click lists.
  ui::Label* DBT_Tipo;
  ui::Label* DBT_Situacao;
  ui::ToolButton* DBT_Arquivo;  // the file's name; a click shows the file
  ui::ToolButton* LBL_Msgs;
  ui::Label* LBL_AvisoRemessa;  // shown while the file is generated
  ui::ToolButton* b_Enviar;
  ui::ToolButton* b_cancela;
  ui::PushButton* b_Adiciona;
  ui::PushButton* b_Exclui;
  ui::PushButton* b_remove;
  ui::PushButton* B_SelecionarTodos;
  ui::PushButton* B_DesmarcarTodos;
  ui::PushButton* B_InverterSelecao;
  ui::Grid* cxGrid1DBTableView1;  // the instructions; "Excluir" marks them
  ui::Grid* cxGrid2DBTableView1;  // the summary by instruction type

  db::Query Q_InstrucaoTitulo;
  db::Provider DSP_InstrucaoTitulo{Q_InstrucaoTitulo};
  db::ClientDataSet CDS_InstrucaoTitulo{"CDS_InstrucaoTitulo"};
  TDataSource DTS_InstrucaoTitulo{&CDS_InstrucaoTitulo};
  db::Query Q_SituacaoRemessa;
  db::Query Q_Resumo;
  db::Provider DSP_Resumo{Q_Resumo};
  db::ClientDataSet CDS_Resumo{"CDS_Resumo"};
  TDataSource DTS_Resumo{&CDS_Resumo};

  // The generation of the file (or the web-service sending) of the remittance.
  static std::function<void(TF_ArquivoRemessaDetalhe&)> GeraRemessa;

  void FormShow() override;
  // For web-service accounts the web-service wizard, then a silent stop;
  // otherwise the base command (show again).
  void B_NovoClick() override;
  void DBEditNUMERO_CONTAExit();
  void kvPesquisa1Param();
  void kvPesquisa1Click();
  void b_EnviarClick();
  void b_cancelaClick();
  void b_AdicionaClick();
  void b_ExcluiClick();
  void b_removeClick();
  void B_SelecionarTodosClick() { MarcaSelecaoGrade(0, 1); }
  void B_DesmarcarTodosClick() { MarcaSelecaoGrade(1, 0); }
  void B_InverterSelecaoClick() { InverteSelecaoGrade(); }
  // Stops the whole command when the instruction belongs to the remittance and
  // the remittance was already sent.
  void verificaDelecaoInstrucao(double sequencial_instrucao_receber, double sequencial_remessa);
  // False (after an alert listing them) when marked instructions belong to
  // titles that keep other instructions in the remittance; those go to key list 99.
  bool VerificaExclusaoParcialTitulo();
  void MarcaSelecaoGrade(int de, int para);
  void InverteSelecaoGrade();
  // Marks the current instruction, or unmarks it.
  void InverteMarca();
  // The failure count, or the remittance's message, in LBL_Msgs.
  void MostraQuantidadeFalhas();
  void EvMostraErrosRemessa();
  void DBT_ArquivoClick();
  // Shows the remittance's file, or says it is not there.
  void AbreArquivoRemessa();
  // Writes what the web service returned to "CORVELLEAutomatica.txt" in the
  // module's data folder and shows it.
  void AbreArquivoRemessaAutomatica();

 private:
  void MontaTela();
  void ReabreInstrucoes();
  void AtualizaBotoes();
  bool PodeDesfazer();
  // TIPO_REMESSA of the remittance's account.
  std::string TipoRemessaDaConta();
  // The layout choice from the account's stored layout.
  void RecarregaLayout(double conta);
};
