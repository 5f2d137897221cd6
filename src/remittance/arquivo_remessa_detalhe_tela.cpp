// The remittance detail as a screen: the list's current remittance, its
// instructions with their marks, removal of marked or all instructions, the
// undo of a sending, and the numbering of a new remittance.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "platform/text/utf8.h"
#include "platform/ui/abort.h"
#include "platform/ui/driver.h"
#include "remittance/arquivo_remessa.h"
#include "remittance/arquivo_remessa_detalhe.h"
#include "remittance/arquivo_remessa_detalhe_adiciona.h"
#include "remittance/arquivo_remessa_detalhe_sql.h"
#include "remittance/arquivo_remessa_sql.h"
#include "remittance/relacao_falhas.h"
#include "remittance/remessa_provider.h"
#include "shared/db_routines.h"
#include "shared/global_library.h"
#include "shared/settings.h"

namespace {

// Fails with a clear exception instead of dereferencing a null form pointer. Remessa, Incluindo
// and Enviada all pass through here, so none of them works before the list form exists.
TF_ArquivoRemessa& Lista() {
  if (!F_ArquivoRemessa) throw std::logic_error("F_ArquivoRemessa is not created");
  return *F_ArquivoRemessa;
}

// This is the list's own dataset, not a copy: the row it stands on is the remittance shown here,
// and an edit or post made on this screen acts on the list's row.
db::ClientDataSet& Remessa() {
  return Lista().Main_CDS;
}

// True only for a new row; a row being edited counts as an existing remittance, whose number and
// account are not recalculated.
bool Incluindo() {
  return Remessa().state() == db::ClientDataSet::State::Insert;
}

// A filled DATA_ENVIO is the only sign used here that a remittance was sent, which is why
// b_cancelaClick undoes a sending by clearing that field.
bool Enviada() {
  return !Remessa().field("DATA_ENVIO").is_null();
}

// Any answer other than Yes counts as a refusal.
bool Confirma(const std::string& pergunta) {
  return ui::message_dialog(pergunta, ui::DialogKind::Confirmation,
                            {ui::Button::Yes, ui::Button::No}) == ui::ModalResult::Yes;
}

// Runs a statement that returns no rows. The default null leaves sequencial_remessa unbound, for
// statements such as SqlRemoveMarcadas that take their rows from a key list and have no such
// parameter.
void Executa(const std::vector<std::string>& sql, const db::Value& remessa = db::Value::null()) {
  db::Query q(ConexaoModulo());
  q.sql = sql;
  if (!remessa.is_null()) q.param("sequencial_remessa") = remessa;
  q.execute();
}

// An instruction a generation check blocked ("Advertência") reads in red; the
// current row is white on dark blue.
ui::Grid::CellStyle EstiloDaLinha(const ui::Grid& g, int row) {
  ui::Grid::CellStyle estilo;
  // The current row is settled first and returns, so a blocked instruction under the cursor shows
  // white on blue rather than red.
  if (row == g.current_row()) {
    estilo.text = 0xFFFFFF;
    estilo.background = 0x0A246A;
    return estilo;
  }
  const int situacao = g.column_of("SITUACAO");
  // Only the first letter is compared, so a situation starting with a capital A turns the row red.
  // A negative column index means the grid has no such column, and the row then keeps its default
  // style.
  if (situacao >= 0 && g.cell(row, situacao).rfind('A', 0) == 0) estilo.text = 0xFF0000;
  return estilo;
}

}  // namespace

// Creates the controls, gives the queries their SQL and connects the handlers. No remittance is
// read here: parameters are bound and datasets opened later, in FormShow and the methods it calls,
// once the list stands on a row.
void TF_ArquivoRemessaDetalhe::MontaTela() {
  cxDBDateEditDATA = new ui::Edit(this, "cxDBDateEditDATA", this);
  cxDBDateEditDATA->read_only = true;
  DBEditNUMERO_CONTA = new ui::Edit(this, "DBEditNUMERO_CONTA", this);
  DBTextNOME_CONTA_CORRENTE = new ui::Label(this, "DBTextNOME_CONTA_CORRENTE", this);
  DBEdit1 = new ui::Edit(this, "DBEdit1", this);
  // Hidden because it only receives the key returned by the lookup; the user sees the account's
  // number and name in other controls.
  DBEdit1->set_visible(false);
  kvPesquisa1 = new TkvPesquisa(this, "kvPesquisa1", this);
  {
    kvPesquisa::TCorvelle& o = kvPesquisa1->CorvelleOptions;
    o.Connection = &Q_SituacaoRemessa.connection();  // the form's connection
    o.SetSQL(SqlPesquisaContaDoBanco());
    o.SetReturn(DBEdit1);
    o.SetDescription(DBTextNOME_CONTA_CORRENTE);
    // These positions count from one over the columns of SqlPesquisaContaDoBanco: 3 is the account
    // key that kvPesquisa1Click stores, 2 is the name shown as description. Reordering that select
    // list requires changing them too.
    o.Result = 3;
    o.ResultDesc = 2;
    o.Default = 2;
    o.Operator = kvPesquisa::Iniciado;
    o.PacketRecords = -1;
    o.MsgNotFound = "Conta Não Encontrada";
  }
  // The bank and company are bound when the lookup asks for them, because they belong to the
  // remittance current at that moment.
  kvPesquisa1->OnParam = [this](TkvPesquisa&) { kvPesquisa1Param(); };
  kvPesquisa1->on_click = [this] { kvPesquisa1Click(); };
  DBEditNUMERO_REMESSA = new ui::Edit(this, "DBEditNUMERO_REMESSA", this);
  DBT_Tipo = new ui::Label(this, "DBT_Tipo", this);
  DBT_Situacao = new ui::Label(this, "DBT_Situacao", this);
  DBT_Arquivo = new ui::ToolButton(this, "DBT_Arquivo", this);
  DBT_Arquivo->on_click = [this] { DBT_ArquivoClick(); };
  LBL_Msgs = new ui::ToolButton(this, "LBL_Msgs", this);
  LBL_AvisoRemessa = new ui::Label(this, "LBL_AvisoRemessa", this);
  LBL_AvisoRemessa->set_caption("Gerando o Arquivo de Remessa. Por Favor, Aguarde...");
  LBL_AvisoRemessa->set_visible(false);
  Q_SituacaoRemessa.sql = SqlSituacaoRemessa();
  b_Enviar = AddToolButton("b_Enviar", "Ge&rar Arquivo", "");
  b_cancela = AddToolButton("b_cancela", "Desfazer Remessa", "");
  const auto botao = [this](const char* nome, const char* titulo) {
    auto* b = new ui::PushButton(this, nome, this);
    b->set_caption(titulo);
    return b;
  };
  b_Adiciona = botao("b_Adiciona", "Incluir Registro");
  b_Exclui = botao("b_Exclui", "Excluir Registro");
  b_remove = botao("b_remove", "Excluir Todos os Registros");
  B_SelecionarTodos = botao("B_SelecionarTodos", "Selecionar Todos");
  B_DesmarcarTodos = botao("B_DesmarcarTodos", "Desmarcar Todos");
  B_InverterSelecao = botao("B_InverterSelecao", "Inverter Seleção");

  cxGrid1DBTableView1 = new ui::Grid(this, "cxGrid1DBTableView1", this);
  cxGrid1DBTableView1->set_data(&DTS_InstrucaoTitulo);
  for (const auto& [campo, titulo] : std::initializer_list<std::pair<const char*, const char*>>{
           {"SELECIONA", "Excluir"},
           {"NUMERO_TITULO", "No. Título"},
           {"CODIGO_ESPECIE", "Espécie"},
           {"RAZAO_SOCIAL", "Sacado"},
           {"DATA_EMISSAO", "Emissão"},
           {"DATA_VENCIMENTO_ORIGINAL", "Vencimento"},
           {"SITUACAO", "Situação"},
           {"VALOR", "Valor Título"},
           {"DESCRICAO", "Instrução"},
           {"NUMERO_TITULO_BANCO", "Número Título Banco"},
           {"NOSSO_NUMERO_BCOCORRESPONDENTE", "Nosso Nº Corresp."},
           {"CONTA_CORRENTE_TITULO", "Conta Corrente"},
           {"SEQUENCIAL_BORDERO", "Borderô"},
           {"SEQUENCIAL_INSTRUCAO_RECEBER", ""},
           {"ID_ESPECIE_COBRANCA", "Código"},
           {"DESCRICAO_ESPECIE_COBRANCA", "Espécie de Cobrança"}})
    cxGrid1DBTableView1->add_column(campo, titulo);
  // The key stays in the grid as a hidden column; its empty title is never shown.
  cxGrid1DBTableView1->columns()[cxGrid1DBTableView1->column_of("SEQUENCIAL_INSTRUCAO_RECEBER")]
      .visible = false;
  // Space on a row clicks its "Excluir" check.
  cxGrid1DBTableView1->on_key = [this](ui::Control&, ui::KeyEvent& e) {
    // With no rows there is nothing to mark, and InverteMarca would try to edit a missing record,
    // so the key is left unhandled.
    if (e.key != ui::key::Space || CDS_InstrucaoTitulo.is_empty()) return;
    e.handled = true;
    InverteMarca();
  };
  cxGrid1DBTableView1->on_draw_cell = [](const ui::Grid& g, int row, int) {
    return EstiloDaLinha(g, row);
  };
  DTS_InstrucaoTitulo.DisplayFormat["VALOR"] = "###,###,##0.00";
  DTS_Resumo.DisplayFormat["QUANTIDADE_TITULO"] = "#,0";
  DTS_Resumo.DisplayFormat["VALOR"] = ",0.00";
  cxGrid2DBTableView1 = new ui::Grid(this, "cxGrid2DBTableView1", this);
  cxGrid2DBTableView1->set_data(&DTS_Resumo);
  cxGrid2DBTableView1->add_column("CODIGO_INSTRUCAO_COBRANCA", "Instrução");
  cxGrid2DBTableView1->add_column("DESCRICAO_INSTRUCAO", "Descrição");
  cxGrid2DBTableView1->add_column("QUANTIDADE_TITULO", "Quantidade");
  cxGrid2DBTableView1->add_column("VALOR", "Valor");

  Q_InstrucaoTitulo.sql = SqlInstrucoesTitulo();
  CDS_InstrucaoTitulo.set_source(&DSP_InstrucaoTitulo);
  Q_Resumo.sql = SqlResumoRemessa();
  CDS_Resumo.set_source(&DSP_Resumo);

  // The menu items share their handlers with the buttons, so both ways into a command behave
  // alike; AtualizaBotoes keeps their enabled states equal.
  Adiciona1->on_click = [this] { b_AdicionaClick(); };
  Exclui1->on_click = [this] { b_ExcluiClick(); };
  b_Enviar->on_click = [this] { b_EnviarClick(); };
  b_cancela->on_click = [this] { b_cancelaClick(); };
  b_Adiciona->on_click = [this] { b_AdicionaClick(); };
  b_Exclui->on_click = [this] { b_ExcluiClick(); };
  b_remove->on_click = [this] { b_removeClick(); };
  B_SelecionarTodos->on_click = [this] { B_SelecionarTodosClick(); };
  B_DesmarcarTodos->on_click = [this] { B_DesmarcarTodosClick(); };
  B_InverterSelecao->on_click = [this] { B_InverterSelecaoClick(); };
  DBEditNUMERO_CONTA->on_exit = [this](ui::Control&) { DBEditNUMERO_CONTAExit(); };
  DBEditNUMERO_REMESSA->on_change = [](ui::Edit& e) {
    // Typed numbers reach the record only while it is being inserted; text that FormShow puts in
    // the box for an existing remittance leaves the record alone. The form pointer is tested first
    // because Incluindo throws without it.
    if (F_ArquivoRemessa && Incluindo()) Remessa().field("NUMERO_REMESSA") = e.text();
  };
}

// Showing --------------------------------------------------------------------------

bool TF_ArquivoRemessaDetalhe::PodeDesfazer() {
  try {
    db::Query q(ConexaoModulo());
    q.sql = SqlDireitoDesfazer();
    q.param("USUARIO") = ObtemUsuarioBanco();
    q.open();
    // An employee without a row is denied just like one whose flag is not 1.
    return !q.eof() && q.field("PERMITE_DESFAZER_REMESSA_BANC").as_int() == 1;
  } catch (const std::exception& e) {
    // Without the right's answer the undo stays hidden; the cause goes to the log.
    std::cerr << "F_ArquivoRemessaDetalhe: direito de desfazer não lido: " << e.what() << "\n";
    return false;
  }
}

// Reloads the instructions and the summary for the current remittance, so the grid and its totals
// agree after rows are added or removed. Each dataset is closed before its parameters change and
// opened afterwards, so that the new values take effect.
void TF_ArquivoRemessaDetalhe::ReabreInstrucoes() {
  const db::Value remessa = Remessa().field("SEQUENCIAL_REMESSA").value();
  CDS_InstrucaoTitulo.close();
  Q_InstrucaoTitulo.param("SEQUENCIAL_REMESSA") = remessa;
  // The statement receives the sent state as a number, so a change in DATA_ENVIO reaches the
  // instruction query only at the next reopening.
  Q_InstrucaoTitulo.param("ENVIADO") = Enviada() ? 1 : 0;
  CDS_InstrucaoTitulo.open();
  CDS_Resumo.close();
  Q_Resumo.param("SEQUENCIAL_REMESSA") = remessa;
  CDS_Resumo.open();
}

// A sent remittance accepts no additions, removals or new generation, and only a sent one can be
// undone. Call this after ReabreInstrucoes, because the removal buttons also depend on whether the
// instruction set is empty.
void TF_ArquivoRemessaDetalhe::AtualizaBotoes() {
  const bool aberta = !Enviada();
  b_Adiciona->set_enabled(aberta);
  b_Exclui->set_enabled(aberta && !CDS_InstrucaoTitulo.is_empty());
  b_remove->set_enabled(b_Exclui->enabled());
  b_Enviar->set_enabled(aberta);
  b_cancela->set_enabled(!aberta);
  Adiciona1->enabled = b_Adiciona->enabled();
  Exclui1->enabled = b_Exclui->enabled();
}

// Fills the screen from the list's current row. The order matters: instructions are loaded before
// the buttons are set, and the list's account is applied last, because on a new remittance it also
// determines the number.
void TF_ArquivoRemessaDetalhe::FormShow() {
  TCF_DetailGrid7::FormShow();
  TF_ArquivoRemessa& lista = Lista();
  db::ClientDataSet& r = Remessa();
  const bool incluindo = Incluindo();
  // The number and the account can be typed only while the remittance is new.
  DBEditNUMERO_REMESSA->read_only = !incluindo;
  DBEditNUMERO_CONTA->read_only = !incluindo;
  kvPesquisa1->set_enabled(incluindo);
  cxDBDateEditDATA->set_text(r.field("DATA").as_string());
  DBEditNUMERO_REMESSA->set_text(r.field("NUMERO_REMESSA").as_string());
  DBEditNUMERO_CONTA->set_text(r.field("NUMERO_CONTA").as_string());
  DBTextNOME_CONTA_CORRENTE->set_caption(r.field("NOME_CONTA_CORRENTE").as_string());

  // The right decides only whether the button is visible; AtualizaBotoes decides separately
  // whether it is enabled.
  b_cancela->set_visible(PodeDesfazer());
  ReabreInstrucoes();
  AtualizaBotoes();

  if (incluindo) {
    Q_Banco.close();
    Q_Banco.param("CODIGO_BANCO") = lista.Codigo_Banco();
    Q_Banco.param("SEQUENCIAL_CONTA") = 0.0;
    Q_Banco.open();
    // Counts the bank's accounts that use this other way of generating. COUNT yields one row even
    // when nothing matches, so N can be read below without an end-of-data test.
    db::Query cobrebem(ConexaoModulo());
    cobrebem.sql = {"SELECT COUNT(1) N FROM TARVO_FIN.CONTA_CORRENTE C",
                    "  JOIN TARVO_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA",
                    " WHERE A.CODIGO_BANCO = :BANCO AND C.UTILIZA_COBREBEMX = 1"};
    cobrebem.param("BANCO") = lista.Codigo_Banco();
    cobrebem.open();
    db::Query banco(ConexaoModulo());
    banco.sql = {"SELECT REMESSA_COBRANCA_ELETRONICA FROM TARVO_FIN.BANCO",
                 " WHERE CODIGO_BANCO = :BANCO"};
    banco.param("BANCO") = lista.Codigo_Banco();
    banco.open();
    // A writer name of blanks names no writer either.
    const bool sem_gerador = banco.eof() || text::trim_controls(banco.field(0).as_string()).empty();
    // The warning appears only when the bank names no writer and no account of it has
    // UTILIZA_COBREBEMX = 1; one such account is enough to suppress it. It does not stop the
    // screen from opening.
    if (sem_gerador && cobrebem.field("N").as_int() == 0)
      ui::message_dialog("É necessário configurar a Remessa no Cadastro de Bancos!",
                         ui::DialogKind::Warning, {ui::Button::Ok});
  }
  Q_Banco.close();
  Q_Banco.param("CODIGO_BANCO") = lista.Codigo_Banco();
  Q_Banco.param("SEQUENCIAL_CONTA") = lista.Sequencial_CT_Corrente();
  Q_Banco.open();
  // A remittance without an account has no layout to load, so the current choice stays.
  if (r.field("SEQUENCIAL_CONTA_CORRENTE").as_double() > 0)
    RecarregaLayout(r.field("SEQUENCIAL_CONTA_CORRENTE").as_double());
  LBL_Msgs->set_caption("");
  MostraQuantidadeFalhas();

  // The account the list names is the remittance's: neither typed nor looked up here.
  const std::string conta = lista.EDT_ContaCorrente->text();
  // A list account made only of spaces counts as no account.
  const bool conta_da_lista = conta.find_first_not_of(' ') != std::string::npos;
  if (conta_da_lista) {
    DBEditNUMERO_CONTA->set_text(conta);
    // Called directly because setting the text does not mean the user left the field. On a new
    // remittance this call finds the account and assigns the number.
    DBEditNUMERO_CONTAExit();
  }
  DBEditNUMERO_CONTA->set_enabled(!conta_da_lista);
  kvPesquisa1->set_enabled(!conta_da_lista);
  if (!DBEditNUMERO_CONTA->text().empty()) DBTextNOME_CONTA_CORRENTE->set_caption(lista.FNomeConta);
  // Only the caption depends on the type; b_EnviarClick calls GeraRemessa in both cases.
  b_Enviar->set_caption(lista.TipoParametrizacaoBoleto() == "PA" ? "Enviar Arquivo"
                                                                 : "Gerar Arquivo");
}

// Selects the account's remittance layout in rgLayout, using LAYOUT_REMESSA directly as the item
// index. If the account is not found, the previous selection stays.
void TF_ArquivoRemessaDetalhe::RecarregaLayout(double conta) {
  Q_ContaCorrente.close();
  Q_ContaCorrente.param("SEQUENCIAL_CONTA") = conta;
  Q_ContaCorrente.open();
  if (!Q_ContaCorrente.eof())
    rgLayout->set_item_index(static_cast<int>(Q_ContaCorrente.field("LAYOUT_REMESSA").as_int()));
}

// Supplies the two parameters of SqlPesquisaContaDoBanco, limiting the lookup to the remittance's
// bank and to its company with the related branch rule.
void TF_ArquivoRemessaDetalhe::kvPesquisa1Param() {
  kvPesquisa::TCorvelle& o = kvPesquisa1->CorvelleOptions;
  o.ParamByName("CODIGO_BANCO") = Remessa().field("CODIGO_BANCO").value();
  o.ParamByName("CODIGO_EMPRESA") = Remessa().field("CODIGO_EMPRESA").value();
}

// The account chosen in the lookup becomes the new remittance's; its number follows.
void TF_ArquivoRemessaDetalhe::kvPesquisa1Click() {
  // The lookup returned no account, so the record and the number stay as they were.
  if (kvPesquisa1->Codigo.is_null()) return;
  db::ClientDataSet& r = Remessa();
  if (Incluindo()) {
    // Must be stored before DBEditNUMERO_CONTAExit runs: with a key above zero that method skips
    // the search by typed number, which could be ambiguous, and fills NUMERO_CONTA from this
    // account.
    r.field("SEQUENCIAL_CONTA_CORRENTE") = kvPesquisa1->Codigo.as_double();
    r.field("NOME_CONTA_CORRENTE") = DBTextNOME_CONTA_CORRENTE->caption();
  }
  DBEditNUMERO_CONTAExit();
  // Shows the number that the call above has just placed in the record.
  DBEditNUMERO_CONTA->set_text(r.field("NUMERO_CONTA").as_string());
}

// The number of a new remittance once its account is known.
void TF_ArquivoRemessaDetalhe::DBEditNUMERO_CONTAExit() {
  db::ClientDataSet& r = Remessa();
  double conta = r.field("SEQUENCIAL_CONTA_CORRENTE").as_double();
  if (Incluindo()) {
    // No key is known yet, so the account is searched by the typed number within the remittance's
    // bank and company.
    if (conta <= 0) {
      db::Query q(ConexaoModulo());
      q.sql = SqlContaDoPost();
      q.param("BANCO") = r.field("CODIGO_BANCO").value();
      q.param("CONTA") = std::stod(DBEditNUMERO_CONTA->text());
      q.param("EMPRESA") = r.field("CODIGO_EMPRESA").value();
      q.open();
      if (!q.eof()) conta = q.field(0).as_double();
      // Steps to a possible second row. One match is accepted; two mean the number alone cannot
      // identify the account, so the user is sent to the lookup.
      q.next();
      if (!q.eof()) {
        ui::message_dialog(
            "Existem várias contas correntes com o número informado..\r Informe a conta corrente "
            "desejada clicando no botão de Pesquisa!",
            ui::DialogKind::Warning, {ui::Button::Ok});
        DBEditNUMERO_CONTA->set_focus();
        // The ambiguous number is erased and the command aborted before any remittance number is
        // assigned.
        DBEditNUMERO_CONTA->set_text("");
        ui::abort_silently();
      }
    }
    // Only an active account returns a row here. Without one, por_ano stays false and the list's
    // number is used.
    db::Query anual(ConexaoModulo());
    anual.sql = {"SELECT NUMERO_CONTA, NUMERACAO_REMESSA_ANUAL FROM TARVO_FIN.CONTA_CORRENTE",
                 " WHERE SEQUENCIAL_CONTA_CORRENTE = :CONTA AND ATIVA = 'S'"};
    anual.param("CONTA") = conta;
    anual.open();
    // The number is copied only when the record itself holds the account key; an account found by
    // typing leaves the typed number in the box.
    if (!anual.eof() && r.field("SEQUENCIAL_CONTA_CORRENTE").as_double() > 0)
      r.field("NUMERO_CONTA") = anual.field("NUMERO_CONTA").value();
    const bool por_ano = !anual.eof() && anual.field("NUMERACAO_REMESSA_ANUAL").as_int() == 1;
    // Accounts that number by year ask for the next number using the remittance's date, bank and
    // company; the others take the number the list already holds.
    r.field("NUMERO_REMESSA") =
        por_ano ? ProximoNumeroRemessa(ConexaoModulo(), Lista().EmpresaSelecionada(), conta,
                                       r.field("CODIGO_BANCO").as_double(),
                                       r.field("DATA").as_date(), true)
                : Lista().Numero_Remessa;
    DBEditNUMERO_REMESSA->set_text(r.field("NUMERO_REMESSA").as_string());
  }
  // Outside the insertion test, so leaving the field on an existing remittance also reloads its
  // account's layout.
  if (conta > 0) RecarregaLayout(conta);
}

// Commands ---------------------------------------------------------------------------

void TF_ArquivoRemessaDetalhe::B_NovoClick() {
  const std::string tipo = Lista().TipoParametrizacaoBoleto();
  // Other types use the ordinary insertion of the base class. For PM and PA the assistant takes
  // its place.
  if (tipo != "PM" && tipo != "PA") return TCF_DetailGrid7::B_NovoClick();
  try {
    // The assistant is an optional hook: when none is set, the command simply ends at the abort
    // below.
    if (TF_ArquivoRemessa::AssistenteRemessaPlugBoleto)
      TF_ArquivoRemessa::AssistenteRemessaPlugBoleto(Lista());
  } catch (const std::exception& e) {
    std::cerr << "F_ArquivoRemessaDetalhe: assistente do PlugBoleto: " << e.what() << "\n";
  }
  // Reached whether the assistant finished, was absent or failed with a logged error, so the base
  // class does not start an ordinary insertion for these types.
  ui::abort_silently();
}

void TF_ArquivoRemessaDetalhe::b_EnviarClick() {
  GeraRemessa(*this);
}

// Stores a pending remittance before opening the dialog, so that added instructions have a saved
// remittance to belong to, then reloads the grid and sets the buttons by whether it has rows.
void TF_ArquivoRemessaDetalhe::b_AdicionaClick() {
  db::ClientDataSet& r = Remessa();
  if (r.state() != db::ClientDataSet::State::Browse) {
    r.post();
    r.apply_updates(-1);
    // Once stored, the remittance keeps its number and account, so both boxes become read-only as
    // for an existing one.
    DBEditNUMERO_REMESSA->read_only = true;
    DBEditNUMERO_CONTA->read_only = true;
  }
  {
    auto* dialogo = new TF_ArquivoRemessaDetalheAdiciona(this, *this);
    // Destroys the dialog when the block ends, including when an exception leaves it.
    std::unique_ptr<TF_ArquivoRemessaDetalheAdiciona> dono(dialogo);
    try {
      dialogo->show_modal();
    } catch (...) {
      // Instructions may have been added before the dialog failed or was aborted, so the grid is
      // reloaded before the exception goes on to the caller.
      ReabreInstrucoes();
      throw;
    }
  }
  ReabreInstrucoes();
  b_Enviar->set_enabled(!CDS_InstrucaoTitulo.is_empty());
  b_Exclui->set_enabled(!CDS_InstrucaoTitulo.is_empty());
  b_remove->set_enabled(b_Exclui->enabled());
}

// Any row from SqlInstrucaoEnviada refuses the removal; no row lets it pass. The refusal aborts
// the whole command, so b_ExcluiClick stops before removing anything, including instructions it
// had already collected.
void TF_ArquivoRemessaDetalhe::verificaDelecaoInstrucao(double sequencial_instrucao_receber,
                                                        double sequencial_remessa) {
  db::Query q(ConexaoModulo());
  q.sql = SqlInstrucaoEnviada();
  q.param("sequencial_instrucao_receber") = sequencial_instrucao_receber;
  q.param("sequencial_remessa") = sequencial_remessa;
  q.open();
  if (q.eof()) return;
  ui::message_dialog("Não é permitida a exclusão da instrução " +
                         db::Value(sequencial_instrucao_receber).as_string() +
                         " pois já foi gerado o arquivo!",
                     ui::DialogKind::Confirmation, {ui::Button::Ok});
  ui::abort_silently();
}

// Finds marked instructions that cannot be removed because their title keeps others in the
// remittance. Key list 0 must already hold the marked keys. The blocked keys are left in list 99
// for SqlDescartaParciais; true means there were none, and false means the user was told which
// ones.
bool TF_ArquivoRemessaDetalhe::VerificaExclusaoParcialTitulo() {
  // Keys left over from an earlier removal would otherwise be taken as blocked in this one.
  LimpaClausulaIn(99);
  db::Query q(ConexaoModulo());
  q.sql = SqlExclusaoParcial();
  q.param("SEQUENCIAL_REMESSA") = Remessa().field("SEQUENCIAL_REMESSA").value();
  q.open();
  std::string lista;
  for (; !q.eof(); q.next()) {
    if (!lista.empty()) lista += "\r";
    lista += "Código Instrução " + q.field("CODIGO_INSTRUCAO_COBRANCA").as_string() +
             " do Título " + q.field("NUMERO_TITULO").as_string();
    GravaClausulaIn(99, q.field("SEQUENCIAL_INSTRUCAO_RECEBER").as_double());
  }
  if (lista.empty()) return true;
  ExibeMensagem(
      "Não é permitido excluir a instrução pois existem outras relacionadas nesta remessa. Por "
      "favor verifique!\r" +
          lista,
      alerta);
  return false;
}

// Collects the marked rows in key list 0, takes the blocked ones out of it, and removes what
// remains. The database statements see only the key lists, not the grid, so the lists must be
// filled before they run.
void TF_ArquivoRemessaDetalhe::b_ExcluiClick() {
  if (!Confirma("Deseja remover o(s) registro(s) selecionado(s) ?")) return;
  // Starts from an empty list, so that keys from an earlier run are not removed along with the
  // marked ones.
  LimpaClausulaIn(0);
  const double remessa = Remessa().field("SEQUENCIAL_REMESSA").as_double();
  db::ClientDataSet& it = CDS_InstrucaoTitulo;
  for (it.first(); !it.eof(); it.next()) {
    if (it.field("SELECIONA").as_int() != 1) continue;
    const double instrucao = it.field("SEQUENCIAL_INSTRUCAO_RECEBER").as_double();
    verificaDelecaoInstrucao(instrucao, remessa);
    GravaClausulaIn(0, instrucao);
  }
  // A false result does not cancel the command. With five instructions marked and two blocked,
  // list 99 holds the two, they are dropped from list 0, and the other three are removed.
  if (!VerificaExclusaoParcialTitulo()) Executa(SqlDescartaParciais());
  // List 99 has done its work once the blocked keys are out of list 0.
  LimpaClausulaIn(99);
  Executa(SqlRemoveMarcadas());
  ReabreInstrucoes();
}

// Ignores the marks and the key lists: every instruction of the remittance leaves it, including
// those not marked.
void TF_ArquivoRemessaDetalhe::b_removeClick() {
  if (!Confirma("Deseja remover todos os títulos dessa remessa ?")) return;
  Executa(SqlRemoveTodas(), Remessa().field("SEQUENCIAL_REMESSA").value());
  ReabreInstrucoes();
}

void TF_ArquivoRemessaDetalhe::b_cancelaClick() {
  if (!Confirma("Deseja desfazer essa remessa ?")) return;
  db::ClientDataSet& r = Remessa();
  // Only a row at rest needs to enter editing; one already being edited or inserted is posted with
  // its pending changes too.
  if (r.state() == db::ClientDataSet::State::Browse) r.edit();
  r.field("DATA_ENVIO").clear();
  r.post();
  r.apply_updates(-1);
  // Enviada reads the field just cleared, so the buttons now follow the rules of an open
  // remittance.
  AtualizaBotoes();
  b_remove->set_enabled(!Enviada());
  b_Exclui->set_enabled(!Enviada());
}

// Situation and failures --------------------------------------------------------------

void TF_ArquivoRemessaDetalhe::MostraQuantidadeFalhas() {
  // Refreshes the type, situation and file captions, then uses LBL_Msgs either for the
  // remittance's own message or for a link to its failures.
  const db::Value remessa = Remessa().field("SEQUENCIAL_REMESSA").value();
  db::Query falhas(ConexaoModulo());
  falhas.sql = SqlQuantidadeFalhas();
  falhas.param("SEQUENCIAL_REMESSA") = remessa;
  falhas.open();
  Q_SituacaoRemessa.close();
  Q_SituacaoRemessa.param("SEQUENCIAL_REMESSA") = remessa;
  Q_SituacaoRemessa.open();
  DBT_Tipo->set_caption(Q_SituacaoRemessa.field("DESC_TIPO_REMESSA").as_string());
  DBT_Situacao->set_caption(Q_SituacaoRemessa.field("DESC_SITUACAO").as_string());
  DBT_Arquivo->set_caption(Q_SituacaoRemessa.field("NOME_ARQUIVO").as_string());
  const auto quantidade = falhas.field("QT_ERROS").as_int();
  if (quantidade == 0) {
    LBL_Msgs->set_caption(Q_SituacaoRemessa.field("MENSAGEM").as_string());
    // Removes the link that an earlier call may have set, so a remittance without failures does
    // not open the failure list.
    LBL_Msgs->on_click = nullptr;
    return;
  }
  LBL_Msgs->set_caption("Existem " + std::to_string(quantidade) + " falha(s)");
  LBL_Msgs->on_click = [this] { EvMostraErrosRemessa(); };
}

// The list is created before it is filled, and is destroyed when this method returns, so
// MostraErros must finish with it before then.
void TF_ArquivoRemessaDetalhe::EvMostraErrosRemessa() {
  auto* lista = new TF_RelacaoFalhas(this);
  std::unique_ptr<TF_RelacaoFalhas> dono(lista);
  lista->create();
  lista->MostraErros(static_cast<int>(Remessa().field("SEQUENCIAL_REMESSA").as_int()));
}

// The file ---------------------------------------------------------------------------

void TF_ArquivoRemessaDetalhe::DBT_ArquivoClick() {
  // For type PA the content is taken from the database and written to disk before opening; for the
  // others the stored name is opened as an existing file.
  if (TipoRemessaDaConta() == "PA")
    AbreArquivoRemessaAutomatica();
  else
    AbreArquivoRemessa();
}

// Reads the type from the remittance's own account rather than from the list's selection. An
// account that is not found gives an empty string, which DBT_ArquivoClick treats as a file on
// disk.
std::string TF_ArquivoRemessaDetalhe::TipoRemessaDaConta() {
  db::Query q(ConexaoModulo());
  q.sql = SqlTipoRemessa();
  q.param("SEQ_CC") = Remessa().field("SEQUENCIAL_CONTA_CORRENTE").value();
  q.open();
  return q.eof() ? std::string() : q.field("TIPO_REMESSA").as_string();
}

void TF_ArquivoRemessaDetalhe::AbreArquivoRemessa() {
  const db::Value nome = BuscaValor("TARVO_FIN.REMESSA", "NOME_ARQUIVO", "SEQUENCIAL_REMESSA", "",
                                    Remessa().field("SEQUENCIAL_REMESSA").value());
  // The substitute text is not meant to be a path: it fails the file test and completes the
  // message below as "Arquivo Inexistente ou não localizado."
  const std::string arquivo =
      nome.is_null() || nome.as_string().empty() ? "Arquivo Inexistente ou" : nome.as_string();
  // With an error code, a path that cannot be examined gives false and leads to the message
  // instead of throwing.
  std::error_code erro;
  if (std::filesystem::is_regular_file(arquivo, erro)) {
    ui::open_file(arquivo);
    return;
  }
  ui::message_dialog(arquivo + " não localizado.", ui::DialogKind::Information, {ui::Button::Ok});
}

void TF_ArquivoRemessaDetalhe::AbreArquivoRemessaAutomatica() {
  const db::Value conteudo = BuscaValor("TARVO_FIN.REMESSA", "ARQUIVO", "SEQUENCIAL_REMESSA", "",
                                        Remessa().field("SEQUENCIAL_REMESSA").value());
  const std::filesystem::path pasta = settings::data_dir();
  std::filesystem::create_directories(pasta);
  // The name is fixed, so each opening overwrites the content of the remittance opened before.
  const std::filesystem::path arquivo = pasta / "CORVELLEAutomatica.txt";
  {
    // Binary mode writes the stored line ends unchanged, and the inner block closes the file
    // before open_file hands it to another program.
    std::ofstream saida(arquivo, std::ios::binary | std::ios::trunc);
    saida << conteudo.as_string() << "\r\n";
    if (!saida) throw std::runtime_error("cannot write " + arquivo.string());
  }
  ui::open_file(arquivo.string());
}

// Marks ------------------------------------------------------------------------------

void TF_ArquivoRemessaDetalhe::MarcaSelecaoGrade(int de, int para) {
  // Changes only rows whose mark equals de: 0 to 1 marks the unmarked rows, and 1 to 0 clears the
  // marked ones. Rows that already have the wanted value are not edited, and the dataset is left
  // at its end.
  db::ClientDataSet& it = CDS_InstrucaoTitulo;
  for (it.first(); !it.eof(); it.next()) {
    if (it.field("SELECIONA").as_int() != de) continue;
    it.edit();
    it.field("SELECIONA") = para;
    it.post();
  }
}

void TF_ArquivoRemessaDetalhe::InverteSelecaoGrade() {
  db::ClientDataSet& it = CDS_InstrucaoTitulo;
  for (it.first(); !it.eof(); it.next()) InverteMarca();
}

// Works on the current row, which must exist. Any mark other than 0 becomes 0, and 0 becomes 1.
// The Space key uses it for one row and InverteSelecaoGrade for each row in turn.
void TF_ArquivoRemessaDetalhe::InverteMarca() {
  db::ClientDataSet& it = CDS_InstrucaoTitulo;
  const bool marcada = it.field("SELECIONA").as_int() != 0;
  it.edit();
  it.field("SELECIONA") = marcada ? 0 : 1;
  it.post();
}
