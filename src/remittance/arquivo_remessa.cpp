/*
 * Runs the form that lists the remittances of one company and account and lets the user create,
 * delete and print them. An account is typed or picked in a lookup, and either way ends as a key
 * (FSequencial_CT_Corrente), a bank code and the text that was showing when it was chosen; the
 * listing, the new row and its number all draw on these. Changing the text marks the account as
 * unresolved, and leaving the box resolves it and starts the listing. Each listing also removes
 * the day's empty remittances. Handlers stop an action by raising a silent abort, so code after
 * such a call does not run.
 */
#include "remittance/arquivo_remessa.h"

#include <iostream>
#include <stdexcept>

#include "framework/lookup_form.h"
#include "framework/preview.h"
#include "platform/report/data_source.h"
#include "platform/ui/abort.h"
#include "platform/ui/driver.h"
#include "remittance/arquivo_remessa_detalhe.h"
#include "remittance/arquivo_remessa_sql.h"
#include "remittance/relatorio_remessa.h"
#include "remittance/xml_notas_remessa.h"
#include "shared/db_routines.h"
#include "shared/global_library.h"

// The destructor resets this when it points at the form being destroyed, so it does not stay
// dangling.
TF_ArquivoRemessa* F_ArquivoRemessa = nullptr;

// Creates the controls, gives the queries their text and connects the handlers, but opens no
// dataset: the companies are read in FormShow and the list waits for an account.
TF_ArquivoRemessa::TF_ArquivoRemessa(ui::Component* owner)
    : TCF_EntryGrid7(owner, "F_ArquivoRemessa"),
      Q_Empresa(ConexaoModulo()),
      Q_Conta(ConexaoModulo()),
      Q_Relatorio(ConexaoModulo()) {
  set_caption("Arquivo de Remessa");
  kvFiltro1 = new TkvFiltro(this, "kvFiltro1", this);
  kvFiltro1->CorvelleOptions.MainTable = &Main_CDS;
  kvFiltro1->CorvelleOptions.ShowMessage = false;
  kvFiltro1->OnParam = [this](TkvFiltro&) { kvFiltro1Param(); };
  LBL_Empresa = new ui::Label(this, "LBL_Empresa", kvFiltro1);
  LBL_Empresa->set_caption("Empresa");
  DBKLP_Empresa = new ui::ComboBox(this, "DBKLP_Empresa", kvFiltro1);
  LBL_Conta = new ui::Label(this, "LBL_Conta", kvFiltro1);
  LBL_Conta->set_caption("Conta Corrente");
  EDT_ContaCorrente = new ui::Edit(this, "EDT_ContaCorrente", kvFiltro1);
  B_Conta = new ui::PushButton(this, "B_Conta", kvFiltro1);
  LBL_NomeBanco = new ui::Label(this, "LBL_NomeBanco", kvFiltro1);
  LBL_DescBanco = new ui::Label(this, "LBL_DescBanco", kvFiltro1);
  LBL_DescAgencia = new ui::Label(this, "LBL_DescAgencia", kvFiltro1);
  // "-" is what these labels show while no account is chosen; LimpaConta and a cancelled lookup
  // put it back.
  for (ui::Label* l : {LBL_NomeBanco, LBL_DescBanco, LBL_DescAgencia}) l->set_caption("-");

  cxGrid1 = new ui::Grid(this, "cxGrid1", this);
  cxGrid1->set_data(&Main_DTS);
  for (const auto& [campo, titulo] : std::initializer_list<std::pair<const char*, const char*>>{
           {"SEQUENCIAL_REMESSA", "Chave"},
           {"DATA", "Data"},
           {"NUMERO_REMESSA", "Remessa"},
           {"DESC_TIPO_REMESSA", "Tipo Remessa"},
           {"TITULOS", "Títulos"},
           {"NOME_ARQUIVO", "Arquivo"},
           {"DATA_ENVIO", "Data Envio"},
           {"USUARIO", "Usuário"}})
    cxGrid1->add_column(campo, titulo);

  B_XML = AddToolButton("B_XML", "&XML", "Enviar XML");
  // With the list closed there is no current row, so a null key is passed instead of reading a
  // field of a closed dataset.
  B_XML->on_click = [this] {
    EnviaXmlNotasRemessa(
        this, Main_CDS.active() ? Main_CDS.field("SEQUENCIAL_REMESSA").value() : db::Value::null());
  };

  Main_QRY.sql = SqlListaRemessas();
  // Starting values until B_LocalizaClick or kvFiltro1Param supplies the account, company and bank
  // on screen.
  for (const char* p : {"SEQUENCIAL_CT_CORRENTE", "EMPRESA", "CODIGO_BANCO"})
    Main_QRY.param(p) = 0.0;
  remessas_.table = "TARVO_FIN.REMESSA";
  Main_CDS.set_source(&remessas_);
  Main_CDS.after_insert = [this](db::ClientDataSet& ds) { Main_CDSAfterInsert(ds); };
  Main_CDS.before_post = [this](db::ClientDataSet& ds) { Main_CDSBeforePost(ds); };
  Main_CDS.before_delete = [this](db::ClientDataSet& ds) { Main_CDSBeforeDelete(ds); };

  Q_Empresa.sql = SqlEmpresas();
  CDS_Empresa.set_source(&DSP_Empresa);
  Q_Conta.sql = SqlContaDetalhe();
  Q_Relatorio.sql = SqlRelatorioRemessa();

  // The position in the box is used as the position in CDS_Empresa, which holds because FormShow
  // fills the box in dataset order. EmpresaSelecionada reads the dataset's current row, so this
  // move is what makes a choice take effect.
  DBKLP_Empresa->on_change = [this](ui::ComboBox& box) {
    if (CDS_Empresa.active() && box.item_index() >= 0) CDS_Empresa.move_to(box.item_index());
  };
  DBKLP_Empresa->on_select = [this](ui::ComboBox&) { DBKLP_EmpresaCloseUp(); };
  EDT_ContaCorrente->on_change = [this](ui::Edit&) { EDT_ContaCorrenteChange(); };
  EDT_ContaCorrente->on_enter = [this](ui::Control&) { EDT_ContaCorrenteClick(); };
  EDT_ContaCorrente->on_key = [this](ui::Control&, ui::KeyEvent& e) {
    EDT_ContaCorrenteKeyDown(e);
  };
  EDT_ContaCorrente->on_exit = [this](ui::Control&) { EDT_ContaCorrenteExit(); };
  B_Conta->on_click = [this] { B_ContaClick(); };
  B_Localiza->on_click = [this] { B_LocalizaClick(); };
  B_Novo->on_click = [this] { B_NovoClick(); };

  Main_kvDataControl = new TkvDataControl(this, "Main_kvDataControl");
  Main_kvDataControl->MainTable = &Main_CDS;
  Main_kvDataControl->SetButtonInsert("B_Novo");
  Main_kvDataControl->SetButtonEdit("B_Altera");
  Main_kvDataControl->SetButtonDelete("B_Exclui");
  Main_kvDataControl->SetButtonPost("B_Grava");
  Main_kvDataControl->SetButtonPostInsert("B_Novo");
}

TF_ArquivoRemessa::~TF_ArquivoRemessa() {
  // These handlers capture the form. They are dropped first so that a dataset event during
  // destruction cannot call into a form that is already being taken apart.
  Main_CDS.after_insert = nullptr;
  Main_CDS.before_post = nullptr;
  Main_CDS.before_delete = nullptr;
  if (F_ArquivoRemessa == this) F_ArquivoRemessa = nullptr;
}

// Handlers of the form --------------------------------------------------------------

void TF_ArquivoRemessa::FormCreate() {
  TCF_EntryGrid7::FormCreate();
  // The data control gets a way to create the detail form, not a ready one, and supplies the owner
  // itself.
  Main_kvDataControl->SetFormDetail(
      [](ui::Component* owner) -> ui::Form* { return new TF_ArquivoRemessaDetalhe(owner); });
  FContaDuplicada = false;
}

void TF_ArquivoRemessa::FormShow() {
  TCF_EntryGrid7::FormShow();
  // Closed and opened again so that each showing of the form reads the companies afresh.
  CDS_Empresa.close();
  CDS_Empresa.open();
  DBKLP_Empresa->items.clear();
  for (CDS_Empresa.first(); !CDS_Empresa.eof(); CDS_Empresa.next())
    DBKLP_Empresa->items.push_back(CDS_Empresa.field("RAZAO_SOCIAL").as_string());
  // Starts on the current company. If it is not in the list, the box is left with no selection
  // (-1).
  const db::Value atual = ObtemEmpresaAtual();
  CDS_Empresa.first();
  const bool achou = CDS_Empresa.locate("CODIGO_EMPRESA", atual);
  DBKLP_Empresa->set_item_index(achou ? CDS_Empresa.record_number() : -1);
  // No account search is pending at this point, so leaving the account box untouched does nothing.
  V_PesquisarConta = false;
}

double TF_ArquivoRemessa::EmpresaSelecionada() {
  // 0 stands for no company, when the list is closed or empty. Otherwise the answer comes from the
  // dataset's current row, not from the text of the box.
  if (!CDS_Empresa.active() || CDS_Empresa.is_empty()) return 0;
  return CDS_Empresa.field("CODIGO_EMPRESA").as_double();
}

void TF_ArquivoRemessa::DBKLP_EmpresaCloseUp() {
  // The same number may belong to another account in the new company, so the text is looked up
  // again the next time the account box is left.
  V_PesquisarConta = true;
}

void TF_ArquivoRemessa::EDT_ContaCorrenteChange() {
  // The duplicate mark belonged to the old text. Keeping it would make the lookup filter by number
  // for a text that has not been found to be ambiguous.
  V_PesquisarConta = true;
  FContaDuplicada = false;
}

void TF_ArquivoRemessa::EDT_ContaCorrenteClick() {
  const std::string& t = EDT_ContaCorrente->text();
  // A cancelled lookup leaves a single blank in the box; it is removed on entry so that typing
  // starts from an empty text.
  if (!t.empty() && lookup_text::trim(t).empty()) EDT_ContaCorrente->set_text("");
}

void TF_ArquivoRemessa::EDT_ContaCorrenteKeyDown(ui::KeyEvent& e) {
  if (e.key == ui::key::f(3)) B_Conta->click();
}

// The account text read as a number; text that is none stops the action.
double TF_ArquivoRemessa::ContaDigitada() const {
  const std::string t = lookup_text::trim(EDT_ContaCorrente->text());
  std::size_t fim = 0;
  double v = 0;
  try {
    // std::stod stops at the first character it cannot use, and `fim` tells where. For "12x" it is
    // 2 while the length is 3, so the text is refused below instead of being read as 12.
    v = std::stod(t, &fim);
  } catch (const std::exception&) {
    // Matches no text length, so a failed conversion ends in the same message as trailing
    // characters.
    fim = std::string::npos;
  }
  if (t.empty() || fim != t.size())
    throw std::invalid_argument("'" + EDT_ContaCorrente->text() + "' não é um número válido");
  return v;
}

void TF_ArquivoRemessa::LimpaConta() {
  // The key and the remembered text are cleared together, so ContaEscolhida answers false until
  // another account is resolved.
  FSequencial_CT_Corrente = 0;
  FTextoContaEscolhida.clear();
  EDT_ContaCorrente->set_text("");
  for (ui::Label* l : {LBL_NomeBanco, LBL_DescBanco, LBL_DescAgencia}) l->set_caption("-");
}

void TF_ArquivoRemessa::ContaNaoResolvida() {
  // Goes further than LimpaConta: it also closes the list and disables the new and edit buttons,
  // so that the previous account's remittances cannot be worked on with no account showing.
  LimpaConta();
  B_Novo->set_enabled(false);
  B_Altera->set_enabled(false);
  Main_CDS.close();
}

// Reads Q_Conta for the chosen account and shows it; the typed path shows the
// account's name, the lookup the bank's.
void TF_ArquivoRemessa::MostraConta(bool nome_da_conta) {
  // FSequencial_CT_Corrente must be set before the call, since it is the key read here. The query
  // is closed first so that opening it again runs with the new parameter.
  Q_Conta.close();
  Q_Conta.param("SEQUENCIAL_CONTA_CORRENTE") = FSequencial_CT_Corrente;
  Q_Conta.open();
  // After a lookup the box receives the account's number; on the typed path the text stays as the
  // user entered it.
  if (!nome_da_conta) EDT_ContaCorrente->set_text(Q_Conta.field("NUMERO_CONTA").as_string());
  const std::string nome = Q_Conta.field(nome_da_conta ? "NOME_CONTA" : "NOME_BANCO").as_string();
  LBL_NomeBanco->set_caption(nome);
  FCodigo_Banco = Q_Conta.field("CODIGO_BANCO").as_double();
  LBL_DescBanco->set_caption(Q_Conta.field("CODIGO_BANCO").as_string() + "      " +
                             Q_Conta.field("NOME_BANCO").as_string());
  LBL_DescAgencia->set_caption(Q_Conta.field("CODIGO_AGENCIA").as_string() + "      " +
                               Q_Conta.field("NOME_AGENCIA").as_string());
  FDescricaoContaBanco = EDT_ContaCorrente->text() + " - " + nome;
  if (nome_da_conta) FNomeConta = nome;
  // Taken after the box has its final text, because ContaEscolhida compares the two to tell
  // whether the user has changed it since.
  FTextoContaEscolhida = EDT_ContaCorrente->text();
  B_Novo->set_enabled(true);
}

bool TF_ArquivoRemessa::ContaEscolhida() const {
  // An exact comparison without trimming: even an added blank means the text no longer counts as
  // the chosen account's and has to be resolved again.
  return FSequencial_CT_Corrente > 0 && EDT_ContaCorrente->text() == FTextoContaEscolhida;
}

double TF_ArquivoRemessa::ContaDaTela() {
  // A chosen account is used by its key, which stays unambiguous even when several accounts share
  // the number. Otherwise the typed number is searched, and that can end in a message and an abort
  // instead of a result.
  return ContaEscolhida() ? FSequencial_CT_Corrente : PesquisaSequencialCC(ContaDigitada());
}

void TF_ArquivoRemessa::EDT_ContaCorrenteExit() {
  // Does work only after the text or the company changed. The number of matching accounts decides
  // the path: none clears the box, one is resolved and shown, several lead to the lookup.
  if (!V_PesquisarConta) return;
  // Reset before any message or focus change below, so that leaving the box again meanwhile does
  // not start a second search.
  V_PesquisarConta = false;
  const std::string texto = EDT_ContaCorrente->text();
  if (lookup_text::trim(texto).empty()) {
    ContaNaoResolvida();
    return;
  }
  bool atualiza = true;
  try {
    db::Query q(ConexaoModulo());
    q.sql = SqlContaQuantidade();
    q.param("CONTA") = texto;
    q.param("CODIGO_EMPRESA") = EmpresaSelecionada();
    q.open();
    const auto qtde = q.field("QTDE").as_int();
    if (qtde > 1) {
      // Tells B_ContaClick to limit the lookup to this number. A choice made there clears the
      // mark, which lets the listing at the end run.
      FContaDuplicada = true;
      ui::message_dialog("Existe mais de uma conta com esse número, por favor, use a pesquisa.",
                         ui::DialogKind::Warning, {ui::Button::Ok});
      B_Conta->click();
    } else if (qtde == 1) {
      const db::Value chave = BuscaValor(
          "TARVO_FIN.CONTA_CORRENTE", "SEQUENCIAL_CONTA_CORRENTE", "NUMERO_CONTA",
          "ATIVA = 'S' AND CODIGO_EMPRESA = '" + db::Value(EmpresaSelecionada()).as_string() + "'",
          texto);
      // The count found an account but the key search, with its own conditions, did not. The text
      // is kept for correction and the listing is skipped.
      if (chave.is_null()) {
        ui::message_dialog("Conta não encontrada! Por favor, verifique!", ui::DialogKind::Error,
                           {ui::Button::Ok});
        EDT_ContaCorrente->set_focus();
        atualiza = false;
      } else {
        FSequencial_CT_Corrente = chave.as_double();
        MostraConta(true);
      }
    } else {
      ui::message_dialog(
          "Conta não encontrada ou não pertence a esta empresa, ou não está homologada! Por favor, "
          "verifique!",
          ui::DialogKind::Error, {ui::Button::Ok});
      EDT_ContaCorrente->set_text("");
      B_Novo->set_enabled(false);
      LimpaConta();
      EDT_ContaCorrente->set_focus();
    }
  } catch (const ui::Abort&) {
    throw;
  } catch (const std::exception& e) {
    // The person sees the account cleared; the cause goes to the log.
    std::cerr << "F_ArquivoRemessa: conta não resolvida: " << e.what() << "\n";
    ContaNaoResolvida();
  }
  // If the box was cleared above, B_LocalizaClick finds it empty, asks for an account and aborts.
  if (atualiza && !FContaDuplicada) B_Localiza->click();
}

double TF_ArquivoRemessa::PesquisaSequencialCC(double ANumeroConta) {
  db::Query q(ConexaoModulo());
  q.sql = SqlContaPorNumero();
  q.param("NUMERO_CONTA") = ANumeroConta;
  q.param("EMPRESA") = EmpresaSelecionada();
  q.open();
  // No row and a null key are treated alike: the account is cleared and the calling action stops.
  if (q.eof() || q.field("SEQUENCIAL_CONTA_CORRENTE").is_null()) {
    ui::message_box("Não existe uma conta com esse número, por favor, verifique!", "Atenção",
                    ui::Icon::Error, {ui::Button::Ok});
    LimpaConta();
    ui::abort_silently();
  }
  const double chave = q.field("SEQUENCIAL_CONTA_CORRENTE").as_double();
  // Stepping to a second row is the test for duplicates: the key is returned only if there is
  // none.
  q.next();
  if (q.eof()) return chave;
  ui::message_box("Existe mais de uma conta com esse número, por favor, use a pesquisa.", "Atenção",
                  ui::Icon::Warning, {ui::Button::Ok});
  LimpaConta();
  // Whatever is chosen in the lookup is kept as the form's account, but the action that asked for
  // the key still stops and has to be started again.
  B_Conta->click();
  ui::abort_silently();
}

std::string TF_ArquivoRemessa::TipoParametrizacaoBoleto() {
  db::Query q(ConexaoModulo());
  q.sql = SqlTipoRemessa();
  q.param("SEQ_CC") = ContaDaTela();
  q.open();
  // An empty text means the account has no such setting; B_NovoClick then treats it as an ordinary
  // remittance.
  return q.eof() ? std::string() : q.field("TIPO_REMESSA").as_string();
}

void TF_ArquivoRemessa::B_ContaClick() {
  auto* pesquisa = new TF_PesquisaGlobal7(this, "F_PesquisaConta");
  // Frees the lookup when the handler ends, by return or by exception, instead of leaving it to
  // pile up under the form that owns it.
  std::unique_ptr<TF_PesquisaGlobal7> dono(pesquisa);
  pesquisa->Param("EMPRESA") = EmpresaSelecionada();
  pesquisa->Param("EMPRESA_ATUAL") = ObtemEmpresaAtual();
  // The parameter is given only with the variant of the SQL that is requested for a duplicated
  // number; both depend on the same mark.
  if (FContaDuplicada) pesquisa->Param("NUMERO_CONTA") = EDT_ContaCorrente->text();
  std::string sql;
  for (const std::string& linha : SqlPesquisaConta(FContaDuplicada)) sql += linha + "\n";
  const db::Value chave = pesquisa->Open(sql, 4, 2, 1, pgWordSearch, "");
  if (chave.is_null()) {
    // A single blank counts as empty wherever the text is trimmed, and it differs from the
    // remembered text, so the account chosen earlier is no longer in effect although its key is
    // still stored.
    EDT_ContaCorrente->set_text(" ");
    for (ui::Label* l : {LBL_NomeBanco, LBL_DescBanco, LBL_DescAgencia}) l->set_caption("-");
    B_Novo->set_enabled(false);
    return;
  }
  FContaDuplicada = false;
  FSequencial_CT_Corrente = chave.as_double();
  MostraConta(false);
  // Placed after MostraConta, which writes to the box and so can raise the change event that sets
  // this mark. Left set, leaving the box would search the chosen number again and could find it
  // ambiguous.
  V_PesquisarConta = false;
}

void TF_ArquivoRemessa::B_LocalizaClick() {
  Main_CDS.close();
  if (lookup_text::trim(EDT_ContaCorrente->text()).empty()) {
    ui::message_dialog("Informe uma conta corrente!", ui::DialogKind::Warning, {ui::Button::Ok});
    ui::abort_silently();
  }
  // Uses the stored key and does not interpret the text, so the account has to be resolved before
  // this is called. The check above only catches an empty box.
  Main_QRY.param("SEQUENCIAL_CT_CORRENTE") = FSequencial_CT_Corrente;
  Main_QRY.param("EMPRESA") = EmpresaSelecionada();
  Main_QRY.param("CODIGO_BANCO") = FCodigo_Banco;
  Main_CDS.open();
  // Runs after every listing; if it finds empty remittances to remove, it comes back here to list
  // again.
  VerificaEDeletaRemessasZeradas();
}

void TF_ArquivoRemessa::kvFiltro1Param() {
  Main_QRY.param("EMPRESA") = EmpresaSelecionada();
  // Unlike B_LocalizaClick, this goes through ContaDaTela, so a text that is not yet resolved is
  // searched here and may abort the filter.
  Main_QRY.param("SEQUENCIAL_CT_CORRENTE") = ContaDaTela();
  Main_QRY.param("CODIGO_BANCO") = FCodigo_Banco;
}

// New, post, delete -----------------------------------------------------------------

void TF_ArquivoRemessa::B_NovoClick() {
  if (lookup_text::trim(EDT_ContaCorrente->text()).empty()) {
    ui::message_box("É Obrigatório informar a conta corrente para gerar uma nova remessa.",
                    "Atenção", ui::Icon::Error, {ui::Button::Ok});
    ui::abort_silently();
  }
  // The text is resolved again only when it is no longer the chosen account's.
  if (ContaEscolhida()) {
    B_Localiza->click();
  } else {
    // Set by force because EDT_ContaCorrenteExit returns at once without it.
    V_PesquisarConta = true;
    EDT_ContaCorrenteExit();
  }
  // Read after the account is settled, since it looks up the setting by that account's key.
  const std::string tipo = TipoParametrizacaoBoleto();
  if (tipo != "PM" && tipo != "PA") return;  // the data control inserts and shows the detail
  // Other code may leave this hook unset, so it is tested before the call.
  if (AssistenteRemessaPlugBoleto) AssistenteRemessaPlugBoleto(*this);
  Main_CDS.close();
  Main_CDS.open();
  B_LocalizaClick();
  // The assistant has taken the place of the normal insert, so the action is stopped here to keep
  // the data control from inserting a remittance too.
  ui::abort_silently();
}

void TF_ArquivoRemessa::Main_CDSAfterInsert(db::ClientDataSet& ds) {
  ds.field("SEQUENCIAL_REMESSA") = ProximoValorSequencia("TARVO_FIN.SQ_REMESSA");
  ds.field("CODIGO_BANCO") = FCodigo_Banco;
  ds.field("CODIGO_EMPRESA") = EmpresaSelecionada();
  // Set before the number is worked out further down, which takes this date as one of its inputs.
  ds.field("DATA") = DataHoraServidor();
  // The chosen account, never another of the same number.
  const double conta = ContaDaTela();
  ds.field("SEQUENCIAL_CONTA_CORRENTE") = conta;
  // Provisional: the number is set again, under a lock of the account, when the
  // row is written.
  Numero_Remessa = ProximoNumeroRemessa(ConexaoModulo(), EmpresaSelecionada(), conta, FCodigo_Banco,
                                        ds.field("DATA").as_date(), false);
  ds.field("NUMERO_REMESSA") = Numero_Remessa;
}

void TF_ArquivoRemessa::Main_CDSBeforePost(db::ClientDataSet& ds) {
  db::Query id(ConexaoModulo());
  id.sql = SqlIdentificadorPost();
  id.param("DATA") = ds.field("DATA").value();
  id.param("CODIGO_BANCO") = ds.field("CODIGO_BANCO").value();
  id.open();
  ds.field("IDENTIFICADOR_REMESSA") = id.field("ID").value();

  // Executed on each post, before the account check below can stop it.
  db::Query padrao(ConexaoModulo());
  padrao.sql = SqlBancoPadrao();
  padrao.param("BANCO") = ds.field("CODIGO_BANCO").value();
  padrao.param("EMPRESA") = ds.field("CODIGO_EMPRESA").value();
  padrao.execute();

  // Main_CDSAfterInsert normally fills the account, so the search by number that follows serves
  // only rows that arrive without one.
  if (!ds.field("SEQUENCIAL_CONTA_CORRENTE").is_null()) return;
  db::Query conta(ConexaoModulo());
  conta.sql = SqlContaDoPost();
  conta.param("BANCO") = ds.field("CODIGO_BANCO").value();
  conta.param("CONTA") = ContaDigitada();
  conta.param("EMPRESA") = ds.field("CODIGO_EMPRESA").value();
  conta.open();
  if (conta.eof()) {
    ui::message_box("Conta Corrente não informada ou inválida para o banco informado !",
                    ".:: Advertência ::.", ui::Icon::Warning, {ui::Button::Ok});
    ui::abort_silently();
  }
  ds.field("SEQUENCIAL_CONTA_CORRENTE") = conta.field("SEQUENCIAL_CONTA_CORRENTE").value();
}

void TF_ArquivoRemessa::Main_CDSBeforeDelete(db::ClientDataSet& ds) {
  db::Query q(ConexaoModulo());
  q.sql = SqlInstrucoesDaRemessa();
  q.param("sequencial_remessa") = ds.field("SEQUENCIAL_REMESSA").value();
  q.open();
  // Without instructions the deletion goes ahead; a single one is enough to refuse it.
  if (q.eof()) return;
  ui::message_dialog(
      "Não é possível excluir esta Remessa pois existem instruções adicionadas.\r\nExclua as "
      "instruções para continuar.",
      ui::DialogKind::Error, {ui::Button::Ok});
  ui::abort_silently();
}

void TF_ArquivoRemessa::Main_CDSAfterOpen(db::ClientDataSet& ds) {
  TCF_EntryGrid7::Main_CDSAfterOpen(ds);
  // Names the column that identifies a row when changes are written back.
  SetFlagKey(ds, {"SEQUENCIAL_REMESSA"});
  // Shown, never written to the table.
  SetFlagField(
      ds,
      {"NUMERO_CONTA", "NOME_CONTA_CORRENTE", "IDENTIFICADOR_REMESSA", "DESC_TIPO_REMESSA",
       "TITULOS", "VALOR_AGREGADO", "IDENTIFICADOR_REMESSA_SEM_EXT", "REMESSA_PARAMETRO_COBRANCA"},
      db::ProviderFlags{});
  Main_DTS.DisplayFormat["VALOR_AGREGADO"] = "###,###,##0.00";
}

// Cleanup of the day's empty remittances --------------------------------------------

bool TF_ArquivoRemessa::MarcaRemessasZeradas() {
  const std::string hoje = text::DateTime::now().format("dd/mm/yyyy");
  // List 22 is emptied first, because whatever it holds is what the deletion acts on and keys from
  // an earlier run must not remain.
  LimpaClausulaIn(22);
  bool marcou = false;
  for (Main_CDS.first(); !Main_CDS.eof(); Main_CDS.next()) {
    // All three conditions must hold. A remittance of today with 0 titles and
    // REMESSA_PARAMETRO_COBRANCA 0 is marked; one with 3 titles, or an empty one from yesterday,
    // stays. Comparing the dates as day texts ignores the time of day.
    if (Main_CDS.field("TITULOS").as_int() == 0 &&
        Main_CDS.field("DATA").as_date().format("dd/mm/yyyy") == hoje &&
        Main_CDS.field("REMESSA_PARAMETRO_COBRANCA").as_int() == 0) {
      GravaClausulaIn(22, Main_CDS.field("SEQUENCIAL_REMESSA").as_double());
      marcou = true;
    }
  }
  // The loop left the dataset past its last row; reopening gives the list fresh rows and a valid
  // position.
  Main_CDS.close();
  Main_CDS.open();
  return marcou;
}

void TF_ArquivoRemessa::ExcluiRemessasZeradas() {
  try {
    db::Query q(ConexaoModulo());
    q.sql = SqlExcluiRemessasZeradas();
    q.execute();
  } catch (const std::exception& e) {
    // A remittance filled meanwhile stays; the next listing tries again.
    std::cerr << "F_ArquivoRemessa: remessas vazias não excluídas: " << e.what() << "\n";
  }
  // Done after success and after failure, so the marked keys do not outlive this attempt.
  LimpaClausulaIn(22);
}

void TF_ArquivoRemessa::VerificaEDeletaRemessasZeradas() {
  if (!Main_CDS.active()) return;
  // The grid shows the same dataset that the marking loop walks through, so it is disabled
  // meanwhile and enabled again on both the normal and the failing path.
  cxGrid1->set_enabled(false);
  try {
    if (MarcaRemessasZeradas()) {
      ExcluiRemessasZeradas();
      // Lists again so that deleted rows disappear from the screen. That listing passes through
      // this method once more, and the chain ends when nothing is marked.
      if (visible()) B_LocalizaClick();
    }
  } catch (...) {
    cxGrid1->set_enabled(true);
    LimpaClausulaIn(22);
    throw;
  }
  cxGrid1->set_enabled(true);
  LimpaClausulaIn(22);
}

// The report of the current remittance -------------------------------------------

void TF_ArquivoRemessa::ppHeaderBand2BeforePrint() {
  if (logo_lido_) return;
  // Set before the attempt, so the logo is looked for once per form even if there is none, it is
  // not a PNG or reading it fails. In those cases logo_ keeps its value.
  logo_lido_ = true;
  if (auto logo = ObtemLogoEmpresa(); logo && logo->is_png()) logo_ = logo->data();
}

void TF_ArquivoRemessa::B_PrintClick() {
  Q_Relatorio.close();
  // With no list open the key is null.
  Q_Relatorio.param("SEQUENCIAL_REMESSA") =
      Main_CDS.active() ? Main_CDS.field("SEQUENCIAL_REMESSA").value() : db::Value::null();
  Q_Relatorio.open();
  // Called by hand because logo_ has to be loaded before it is handed to the report below.
  ppHeaderBand2BeforePrint();
  report::QuerySource dados(Q_Relatorio);
  report::Report relatorio;
  MontaRelatorioRemessa(relatorio, dados, logo_);
  auto* preview = new TCF_Preview7(this);
  // The preview is destroyed when the handler ends. It is declared after the report and its data
  // source, so it goes first and never outlives what it shows.
  std::unique_ptr<TCF_Preview7> dono(preview);
  preview->Execute(relatorio);
}
