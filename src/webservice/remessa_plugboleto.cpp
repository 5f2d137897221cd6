/*
 * Drives the first page of the remittance wizard: it files pending instructions into new
 * remittances, one per instruction type, and lists them in a grid whose marks stay in memory.
 * Clause lists 77 and 99 collect the numbers and keys of this run's remittances, and the grid, the
 * undo and the result page select by them. FormCreate empties both, adding appends to them, and
 * finishing or cancelling empties them again. The remittance list form must stay open throughout,
 * because its dataset inserts the remittances. A refusal leaves the handler through
 * ui::abort_silently.
 */
#include "webservice/remessa_plugboleto.h"

#include <memory>

#include "framework/lookup_form.h"
#include "platform/ui/abort.h"
#include "platform/ui/driver.h"
#include "remittance/arquivo_remessa.h"
#include "remittance/arquivo_remessa_detalhe_sql.h"
#include "shared/db_routines.h"
#include "shared/global_library.h"
#include "webservice/remessa_plugboleto_detalhe.h"
#include "webservice/remessa_plugboleto_sql.h"

TF_RemessaPlugBoleto* F_RemessaPlugBoleto = nullptr;

namespace {

constexpr int kChaveRemover = 0;
constexpr int kChaveBanco = 1;
constexpr int kChaveEmpresa = 2;
// Holds NUMERO_REMESSA values. SqlRemessasGeradas and the result page write this key as a literal
// 77, so all of them change together.
constexpr int kChaveNumeros = 77;
// Holds SEQUENCIAL_REMESSA values; the literal 99 in kChave99 and in the result page must match
// it.
constexpr int kChaveRemessas = 99;

TF_ArquivoRemessa& Lista() {
  if (!F_ArquivoRemessa) throw std::logic_error("the remittance list is not open");
  return *F_ArquivoRemessa;
}

// Trims first, so a field holding only blanks counts as empty, in line with the trimmed text bound
// to the queries.
bool Vazio(const ui::Edit& e) {
  return lookup_text::trim(e.text()).empty();
}

// The notice, hourglass and frozen grid of a filing, undone on every way out.
struct AvisoDeEspera {
  explicit AvisoDeEspera(ui::Label& aviso) : aviso_(aviso) { aviso_.set_visible(true); }
  ~AvisoDeEspera() { aviso_.set_visible(false); }
  ui::Label& aviso_;
};

}  // namespace

TF_RemessaPlugBoleto::TF_RemessaPlugBoleto(ui::Component* owner)
    : TCF_Global_Form7(owner, "F_RemessaPlugBoleto"), Q_InstrucaoTitulo(ConexaoModulo()) {
  set_caption("Adicionar Instruções na Remessa");
  B_Sair = AddToolButton("B_Sair", "&Cancela", "");
  B_Sair->on_click = [this] { B_SairClick(); };
  CXD_DataRemessa = new ui::DateEdit(this, "CXD_DataRemessa", this);
  CXD_DataRemessa->set_enabled(false);
  LBL_Conta = new ui::Label(this, "LBL_Conta", this);
  const auto radio = [this](const char* nome, const char* titulo,
                            void (TF_RemessaPlugBoleto::*h)()) {
    auto* r = new ui::RadioButton(this, nome, this);
    r->set_caption(titulo);
    r->on_click = [this, h](ui::RadioButton&) { (this->*h)(); };
    return r;
  };
  const auto botao = [this](const char* nome, const char* titulo,
                            void (TF_RemessaPlugBoleto::*h)()) {
    auto* b = new ui::PushButton(this, nome, this);
    b->set_caption(titulo);
    b->on_click = [this, h] { (this->*h)(); };
    return b;
  };
  // resultado tells which column of the lookup's query goes into the edit, counted from 1: the
  // species lookup passes 2, and its second column is the code.
  const auto pesquisa = [this](const char* nome, ui::Edit* retorno, std::vector<std::string> sql,
                               int resultado, const char* nao_achou) {
    auto* p = new TkvPesquisa(this, nome, this);
    auto& o = p->CorvelleOptions;
    o.Connection = &ConexaoModulo();
    o.SetSQL(std::move(sql));
    o.SetReturn(retorno);
    o.Result = resultado;
    o.MsgNotFound = nao_achou;
    o.Operator = TOperador::Contendo;
    return p;
  };
  RB_Todas =
      radio("RB_Todas", "Todas instruções não enviadas", &TF_RemessaPlugBoleto::RB_TodasClick);
  RB_GeradasEm =
      radio("RB_GeradasEm", "Instruções geradas em", &TF_RemessaPlugBoleto::RB_GeradasEmClick);
  CXD_DataInicial = new ui::DateEdit(this, "CXD_DataInicial", this);
  CXD_DataFinal = new ui::DateEdit(this, "CXD_DataFinal", this);
  RB_TituloAvuslo =
      radio("RB_TituloAvuslo", "Título Avulso", &TF_RemessaPlugBoleto::RB_TituloAvusloClick);
  EDT_Avulso = new ui::Edit(this, "EDT_Avulso", this);
  kvP_Avulsos =
      pesquisa("kvP_Avulsos", EDT_Avulso, SqlPesquisaTitulos(), 1, "Título Não Encontrado");
  RB_Bordero = radio("RB_Bordero", "Borderô", &TF_RemessaPlugBoleto::RB_BorderoClick);
  EDT_Bordero = new ui::Edit(this, "EDT_Bordero", this);
  kvP_Bordero =
      pesquisa("kvP_Bordero", EDT_Bordero, SqlPesquisaBorderos(), 1, "Borderô Não Encontrado");
  RB_PastaFechada = radio("RB_PastaFechada", "Todos os Títulos de Pastas Fechadas",
                          &TF_RemessaPlugBoleto::RB_PastaFechadaClick);
  CHK_Especie = new ui::CheckBox(this, "CHK_Especie", this);
  CHK_Especie->set_caption("Espécie");
  CHK_Especie->on_click = [this](ui::CheckBox&) { CHK_EspecieClick(); };
  EDT_Especie = new ui::Edit(this, "EDT_Especie", this);
  kvP_Especie =
      pesquisa("kvP_Especie", EDT_Especie, SqlPesquisaEspecie(), 2, "Espécie Não Encontrada");
  B_Adiciona = botao("B_Adiciona", "Adiciona", &TF_RemessaPlugBoleto::B_AdicionaClick);
  B_Remove = botao("B_Remove", "Remove", &TF_RemessaPlugBoleto::B_RemoveClick);
  B_SelecionarTodos =
      botao("B_SelecionarTodos", "Selecionar Todos", &TF_RemessaPlugBoleto::B_SelecionarTodosClick);
  B_DesmarcarTodos =
      botao("B_DesmarcarTodos", "Desmarcar Todos", &TF_RemessaPlugBoleto::B_DesmarcarTodosClick);
  B_InverterSelecao =
      botao("B_InverterSelecao", "Inverter Seleção", &TF_RemessaPlugBoleto::B_InverterSelecaoClick);
  B_Proximo = botao("B_Proximo", "Próximo", &TF_RemessaPlugBoleto::B_ProximoClick);
  LBL_Aviso = new ui::Label(this, "LBL_Aviso", this);
  LBL_Aviso->set_caption("Adicionando os Títulos à Remessa. Por favor, aguarde...");
  LBL_Aviso->set_visible(false);

  CXG_Titulos = new ui::Grid(this, "CXG_Titulos", this);
  CXG_Titulos->set_data(&DTS_InstrucaoTitulo);
  for (const auto& [campo, titulo] : std::initializer_list<std::pair<const char*, const char*>>{
           {"SELECIONA", "Excluir"},
           {"SEQUENCIAL_TITULO_RECEBER", "Chave"},
           {"NUMERO_TITULO", "Nº Título"},
           {"CODIGO_ESPECIE", "Espécie"},
           {"RAZAO_SOCIAL", "Sacado"},
           {"DATA_EMISSAO", "Emissão"},
           {"DATA_VENCIMENTO_ORIGINAL", "Vencimento"},
           {"VALOR", "Valor"},
           {"SEQUENCIAL_INSTRUCAO_RECEBER", "Seq. Instrução"},
           {"DESCRICAO", "Instrução"},
           {"NUMERO_TITULO_BANCO", "Nosso Número"}})
    CXG_Titulos->add_column(campo, titulo);
  // Column 8, counted from zero, is SEQUENCIAL_INSTRUCAO_RECEBER (SELECIONA is 0, VALOR is 7).
  // Adding a column before it means changing this index.
  CXG_Titulos->columns()[8].visible = false;
  DTS_InstrucaoTitulo.DisplayFormat["VALOR"] = "###,###,##0.00";

  // Nothing here opens the dataset; the first B_AdicionaClick does, which is why the handlers test
  // active() before touching rows.
  Q_InstrucaoTitulo.sql = SqlInstrucoesDoAssistente();
  CDS_InstrucaoTitulo.set_source(&DSP_InstrucaoTitulo);
  CDS_InstrucaoTitulo.after_open = [this](db::ClientDataSet& ds) {
    CDS_InstrucaoTituloAfterOpen(ds);
  };

  RB_Todas->set_checked(true);
  on_create = [this](ui::Form&) { FormCreate(); };
  on_show = [this](ui::Form&) { FormShow(); };
  on_destroy = [this](ui::Form&) { FormDestroy(); };
}

TF_RemessaPlugBoleto::~TF_RemessaPlugBoleto() = default;

// Empties the lists on creation and not in FormShow, because the page is shown again after the
// result page and must still find its own remittances. An entry left from an earlier run would be
// listed in the grid and deleted by a cancel.
void TF_RemessaPlugBoleto::FormCreate() {
  ConcluiuWizard = false;
  LimpaClausulaIn(kChaveNumeros);
  LimpaClausulaIn(kChaveRemessas);
}

// Runs on every showing, the return from the result page included. The bank comes from the list's
// current row, or from Codigo_Banco() when the list is closed or empty.
void TF_RemessaPlugBoleto::FormShow() {
  TF_ArquivoRemessa& lista = Lista();
  const db::Value banco = lista.Main_CDS.active() && !lista.Main_CDS.is_empty()
                              ? lista.Main_CDS.field("CODIGO_BANCO").value()
                              : db::Value(lista.Codigo_Banco());
  // Cleared before writing because GravaClausulaIn adds entries; otherwise each return to the page
  // would add the bank once more.
  LimpaClausulaIn(kChaveBanco);
  GravaClausulaIn(kChaveBanco, banco.as_double());
  LimpaClausulaIn(kChaveEmpresa);
  GravaClausulaIn(kChaveEmpresa, lista.EmpresaSelecionada());
  CXD_DataRemessa->set_date(text::DateTime::now().date());
  LBL_Conta->set_caption(lista.DescricaoContaBanco());
  ModoEscolhido();
}

void TF_RemessaPlugBoleto::FormDestroy() {
  if (F_RemessaPlugBoleto == this) F_RemessaPlugBoleto = nullptr;
}

ModoAdiciona TF_RemessaPlugBoleto::Modo() const {
  if (RB_GeradasEm->checked()) return ModoAdiciona::GeradasEm;
  if (RB_TituloAvuslo->checked()) return ModoAdiciona::TituloAvulso;
  if (RB_Bordero->checked()) return ModoAdiciona::Bordero;
  if (RB_PastaFechada->checked()) return ModoAdiciona::PastasFechadas;
  return ModoAdiciona::Todas;
}

// Proposes today to today, a period ValidaFiltros accepts. ModoEscolhido keeps these dates, as it
// clears them only in the other modes.
void TF_RemessaPlugBoleto::RB_GeradasEmClick() {
  CXD_DataInicial->set_date(text::DateTime::now());
  CXD_DataFinal->set_date(text::DateTime::now());
  ModoEscolhido();
}

// Enables the fields of the chosen mode and disables the rest. The text of a disabled title or
// bordero field stays, but is bound to the query only in its own mode.
void TF_RemessaPlugBoleto::ModoEscolhido() {
  const ModoAdiciona modo = Modo();
  const bool datas = modo == ModoAdiciona::GeradasEm;
  CXD_DataInicial->set_enabled(datas);
  CXD_DataFinal->set_enabled(datas);
  if (!datas) {
    CXD_DataInicial->clear();
    CXD_DataFinal->clear();
  }
  EDT_Avulso->set_enabled(modo == ModoAdiciona::TituloAvulso);
  kvP_Avulsos->set_enabled(modo == ModoAdiciona::TituloAvulso);
  EDT_Bordero->set_enabled(modo == ModoAdiciona::Bordero);
  kvP_Bordero->set_enabled(modo == ModoAdiciona::Bordero);
  const bool especie = modo != ModoAdiciona::TituloAvulso && modo != ModoAdiciona::Bordero;
  // The mark must go and not just be disabled: AdicionaInstrucoesRemessas reads the box without
  // looking at the mode and would still filter by species.
  if (!especie) CHK_Especie->set_checked(false);
  CHK_Especie->set_enabled(especie);
  CHK_EspecieClick();
}

void TF_RemessaPlugBoleto::CHK_EspecieClick() {
  const bool marcado = CHK_Especie->checked();
  EDT_Especie->set_enabled(marcado);
  kvP_Especie->set_enabled(marcado);
  if (marcado && EDT_Especie->can_focus()) EDT_Especie->set_focus();
}

// Re-reads the remittances, needed after statements that change them behind the dataset. A row
// still being edited or inserted is given up first; B_RemoveClick can leave the list in such an
// insert.
void TF_RemessaPlugBoleto::ReabreLista() {
  db::ClientDataSet& r = Lista().Main_CDS;
  if (r.state() == db::ClientDataSet::State::Edit || r.state() == db::ClientDataSet::State::Insert)
    r.cancel();
  r.close();
  r.open();
}

// Does not return: after the message it empties and focuses the field, if one is given, and
// aborts. Callers therefore need no return after it.
void TF_RemessaPlugBoleto::Recusa(ui::Edit* campo, const std::string& texto) {
  ui::message_box(texto, "Atenção", ui::Icon::Warning, {ui::Button::Ok});
  if (campo) {
    campo->set_text("");
    if (campo->can_focus()) campo->set_focus();
  }
  ui::abort_silently();
}

bool TF_RemessaPlugBoleto::ValidaFiltros() {
  switch (Modo()) {
    case ModoAdiciona::GeradasEm:
      if (CXD_DataInicial->empty() || CXD_DataFinal->empty()) {
        CXD_DataInicial->clear();
        CXD_DataFinal->clear();
        Recusa(nullptr, "É necessário informar a data Inicial e Final.");
      }
      // Compares whole days, after the test above made sure that both dates exist to be
      // dereferenced. From the 10th to the 10th passes; from the 11th to the 10th is refused.
      if (CXD_DataFinal->date()->date() < CXD_DataInicial->date()->date()) {
        if (CXD_DataInicial->can_focus()) CXD_DataInicial->set_focus();
        CXD_DataInicial->clear();
        CXD_DataFinal->clear();
        Recusa(nullptr, "A Data Inicial não pode ser maior que a final.");
      }
      break;
    case ModoAdiciona::TituloAvulso:
      if (Vazio(*EDT_Avulso))
        Recusa(EDT_Avulso, "É necessário informar o título Avulso para continuar.");
      break;
    case ModoAdiciona::Bordero:
      if (Vazio(*EDT_Bordero))
        Recusa(EDT_Bordero, "É necessário informar o título Bordero para continuar.");
      break;
    default:
      break;
  }
  if (CHK_Especie->checked() && Vazio(*EDT_Especie))
    Recusa(EDT_Especie, "É necessário informar a Espécie para continuar.");
  return true;
}

// Reopens the list first, so that no unfinished row is in the way of the inserts, then validates,
// files, and reopens the grid to take in the new entries of list 99. A second add keeps the
// earlier instructions listed, since it appends to the same list.
void TF_RemessaPlugBoleto::B_AdicionaClick() {
  AvisoDeEspera aviso(*LBL_Aviso);
  ReabreLista();
  if (!ValidaFiltros()) return;
  AdicionaInstrucoesRemessas();
  CDS_InstrucaoTitulo.close();
  CDS_InstrucaoTitulo.open();
}

// Any row from SqlContaUnicaTitulo is a conflict; no row lets the add go on. It runs before the
// add's first insert, so a refusal leaves no new remittance behind.
void TF_RemessaPlugBoleto::VerificaContaAvulso(const db::Value& primeiro_tipo) {
  TF_ArquivoRemessa& lista = Lista();
  db::ClientDataSet& r = lista.Main_CDS;
  const bool linha = r.active() && !r.is_empty();
  db::Query q(ConexaoModulo());
  q.sql = SqlContaUnicaTitulo();
  q.param("CODIGO_BANCO") =
      linha ? r.field("CODIGO_BANCO").value() : db::Value(lista.Codigo_Banco());
  q.param("CODIGO_EMPRESA") = lista.EmpresaSelecionada();
  q.param("DATA_REMESSA") = linha ? r.field("DATA").as_date().date() : text::DateTime::now().date();
  q.param("NUMERO_TITULO") = lookup_text::trim(EDT_Avulso->text());
  q.param("SEQUENCIAL_REMESSA") = linha ? r.field("SEQUENCIAL_REMESSA").value() : db::Value::null();
  q.param("INSTRUCAO_COBRANCA_PB") = primeiro_tipo;
  q.open();
  if (q.eof()) return;
  ui::message_dialog("A conta da instrução a ser inserida é diferente das que já foram inseridas !",
                     ui::DialogKind::Error, {ui::Button::Ok});
  ui::abort_silently();
}

// Makes one remittance per instruction type, moves the matching instructions into it, and deletes
// it if none matched. With three types and pending instructions of the second only, three
// remittances are inserted, two are deleted and one stays.
void TF_RemessaPlugBoleto::AdicionaInstrucoesRemessas() {
  TF_ArquivoRemessa& lista = Lista();
  std::vector<db::Value> tipos;
  {
    db::Query q(ConexaoModulo());
    q.sql = SqlTiposPlugBoleto();
    for (q.open(); !q.eof(); q.next()) tipos.push_back(q.field(0).value());
  }
  const bool especie = CHK_Especie->checked();
  const std::string codigo_especie = lookup_text::trim(EDT_Especie->text());
  if (especie) {
    db::Query q(ConexaoModulo());
    q.sql = SqlEspecieExiste();
    q.param("ESPECIE") = codigo_especie;
    q.open();
    if (q.eof()) {
      ui::message_dialog("Espécie inexistente !", ui::DialogKind::Error, {ui::Button::Ok});
      if (EDT_Especie->can_focus()) EDT_Especie->set_focus();
      ui::abort_silently();
    }
  }
  const ModoAdiciona modo = Modo();
  // The test for an empty list guards front(); without types the loop below does nothing either.
  if (modo == ModoAdiciona::TituloAvulso && !tipos.empty()) VerificaContaAvulso(tipos.front());

  db::ClientDataSet& r = lista.Main_CDS;
  for (const db::Value& tipo : tipos) {
    r.insert();
    r.post();
    // The remittance has to reach the database before the filing query refers to its key.
    r.apply_updates(-1);
    const db::Value remessa = r.field("SEQUENCIAL_REMESSA").value();
    GravaClausulaIn(kChaveRemessas, remessa.as_double());
    GravaClausulaIn(kChaveNumeros, r.field("NUMERO_REMESSA").as_double());

    db::Query q(ConexaoModulo());
    // The mode and the species flag decide the text of the statement, so the conditional
    // parameters below follow the same two values.
    q.sql = SqlArquivaInstrucoes(modo, especie);
    q.param("SEQUENCIAL_REMESSA") = remessa;
    q.param("CODIGO_BANCO") = r.field("CODIGO_BANCO").value();
    q.param("CODIGO_EMPRESA") = lista.EmpresaSelecionada();
    q.param("DATA_REMESSA") = r.field("DATA").as_date().date();
    q.param("SQ_CONTA_CORRENTE") = lista.Sequencial_CT_Corrente();
    q.param("INSTRUCAO_COBRANCA_PB") = tipo;
    if (especie) q.param("CODIGO_ESPECIE") = codigo_especie;
    if (modo == ModoAdiciona::GeradasEm) {
      q.param("DATA_INICIAL") = CXD_DataInicial->date()->date();
      q.param("DATA_FINAL") = CXD_DataFinal->date()->date();
    }
    if (modo == ModoAdiciona::TituloAvulso)
      q.param("NUMERO_TITULO") = lookup_text::trim(EDT_Avulso->text());
    if (modo == ModoAdiciona::Bordero)
      q.param("SEQUENCIAL_BORDERO") = lookup_text::trim(EDT_Bordero->text());
    q.execute();
    if (!RemessaPossuiInstrucoes(remessa)) ExcluiRemessa(remessa);
  }
}

bool TF_RemessaPlugBoleto::RemessaPossuiInstrucoes(const db::Value& remessa) {
  db::Query q(ConexaoModulo());
  q.sql = SqlRemessaPossuiInstrucoes();
  q.param("SEQUENCIAL_REMESSA") = remessa;
  q.open();
  return !q.eof();
}

void TF_RemessaPlugBoleto::ExcluiRemessa(const db::Value& remessa) {
  db::Query q(ConexaoModulo());
  q.sql = SqlExcluiRemessa();
  q.param("SEQUENCIAL_REMESSA") = remessa;
  q.execute();
}

// Looks up the current grid row's instruction and remittance. A row found means the file was
// already generated, and the whole removal is aborted, not just this instruction.
void TF_RemessaPlugBoleto::VerificaInstrucaoEnviada() {
  db::ClientDataSet& it = CDS_InstrucaoTitulo;
  db::Query q(ConexaoModulo());
  q.sql = SqlInstrucaoEnviada();
  q.param("sequencial_instrucao_receber") = it.field("SEQUENCIAL_INSTRUCAO_RECEBER").value();
  q.param("sequencial_remessa") = it.field("SEQUENCIAL_REMESSA").value();
  q.open();
  if (q.eof()) return;
  ui::message_dialog("Não é permitida a exclusão da instrução " +
                         it.field("SEQUENCIAL_INSTRUCAO_RECEBER").as_string() +
                         " pois já foi gerado o arquivo!",
                     ui::DialogKind::Warning, {ui::Button::Ok});
  ui::abort_silently();
}

// Collects the marked instructions in list 0 and lets the package remove them in one call. If the
// second of three marked instructions was already sent, the abort comes before the call and none
// is removed; the entry of the first is dropped when the next attempt clears the list.
void TF_RemessaPlugBoleto::B_RemoveClick() {
  db::ClientDataSet& it = CDS_InstrucaoTitulo;
  if (!it.active() || it.is_empty()) {
    ui::message_box("Não existem títulos para serem removidos.", ".::Atenção::.", ui::Icon::Warning,
                    {ui::Button::Ok});
    ui::abort_silently();
  }
  if (ui::message_dialog("Deseja remover o(s) registro(s) selecionado(s) ?",
                         ui::DialogKind::Confirmation,
                         {ui::Button::Yes, ui::Button::No}) != ui::ModalResult::Yes)
    return;
  LimpaClausulaIn(kChaveRemover);
  for (it.first(); !it.eof(); it.next()) {
    if (it.field("SELECIONA").as_int() != 1) continue;
    VerificaInstrucaoEnviada();
    GravaClausulaIn(kChaveRemover, it.field("SEQUENCIAL_INSTRUCAO_RECEBER").as_double());
  }
  {
    db::Query q(ConexaoModulo());
    q.sql = {"CALL /*PRG# 7576*/ PKG_INSTRUCAO_TITULO.REMOVE_INSTRUCAO_REMESSA()"};
    q.execute();
  }
  ReabreLista();
  Lista().VerificaEDeletaRemessasZeradas();
  it.close();
  it.open();
  // With nothing left in the grid the list is put on a fresh insert, which the next ReabreLista
  // cancels.
  if (it.is_empty()) {
    db::ClientDataSet& r = Lista().Main_CDS;
    r.cancel_updates();
    r.insert();
  }
}

void TF_RemessaPlugBoleto::MarcaSelecao(int valor) {
  db::ClientDataSet& it = CDS_InstrucaoTitulo;
  if (!it.active()) return;
  for (it.first(); !it.eof(); it.next()) {
    it.edit();
    it.field("SELECIONA") = valor;
    it.post();
  }
}

// A mark of 1 becomes 0 and any other value becomes 1.
void TF_RemessaPlugBoleto::InverteSelecao() {
  db::ClientDataSet& it = CDS_InstrucaoTitulo;
  if (!it.active()) return;
  for (it.first(); !it.eof(); it.next()) {
    const int atual = static_cast<int>(it.field("SELECIONA").as_int());
    it.edit();
    it.field("SELECIONA") = atual == 1 ? 0 : 1;
    it.post();
  }
}

void TF_RemessaPlugBoleto::B_ProximoClick() {
  if (!CDS_InstrucaoTitulo.active() || CDS_InstrucaoTitulo.is_empty()) {
    ui::message_box("Não existem títulos para gerar essa remessa. Por Favor, Verifique.",
                    ".::Atenção::.", ui::Icon::Warning, {ui::Button::Ok});
    ui::abort_silently();
  }
  ReabreLista();
  Lista().VerificaEDeletaRemessasZeradas();
  auto detalhe = std::make_unique<TF_RemessaPlugBoleto_Detalhe>(nullptr);
  // Set before showing, because the result page's FormClose uses it to bring this hidden page
  // back.
  detalhe->FormularioAnterior = this;
  hide();
  detalhe->show_modal();
  detalhe.reset();
  // Still false after "Voltar", which leaves the person here to add, remove or cancel.
  if (ConcluiuWizard) close();
}

// Frees the instructions before deleting their remittances, so that they no longer refer to the
// rows being deleted. Both statements select by list 99, which must still be filled.
void TF_RemessaPlugBoleto::DesfazRemessasGeradas() {
  db::Query solta(ConexaoModulo());
  solta.sql = SqlSoltaInstrucoesDoAssistente();
  solta.execute();
  ReabreLista();
  db::Query exclui(ConexaoModulo());
  exclui.sql = SqlExcluiRemessasDoAssistente();
  exclui.execute();
  ReabreLista();
}

void TF_RemessaPlugBoleto::B_SairClick() {
  if (CDS_InstrucaoTitulo.active() && !CDS_InstrucaoTitulo.is_empty()) DesfazRemessasGeradas();
  // Only after the undo, which reads list 99.
  LimpaClausulaIn(kChaveNumeros);
  LimpaClausulaIn(kChaveRemessas);
  close();
}

void TF_RemessaPlugBoleto::CDS_InstrucaoTituloAfterOpen(db::ClientDataSet& ds) {
  // Only the mark is edited, and only here: nothing goes back to the database.
  SetFlagKey(ds, {"SEQUENCIAL_INSTRUCAO_RECEBER"});
}

// The global is set before show_modal because the result page, opened from inside it, reaches the
// wizard through it. It is reset on both ways out before the unique_ptr frees the form.
void AbreAssistenteRemessaPlugBoleto(TF_ArquivoRemessa& lista) {
  auto assistente = std::make_unique<TF_RemessaPlugBoleto>(&lista);
  F_RemessaPlugBoleto = assistente.get();
  try {
    assistente->show_modal();
  } catch (...) {
    F_RemessaPlugBoleto = nullptr;
    throw;
  }
  F_RemessaPlugBoleto = nullptr;
}
