/*
 * Runs the dialog that attaches pending collection instructions to the list's current remittance.
 * The radio buttons fix a mode, which decides the inputs that are enabled, the statement that is
 * built and the parameters it receives. OK validates first, then runs a single statement, records
 * how many rows it touched and hands over to the base dialog. The remittance, bank and company
 * come from the list form through F_ArquivoRemessa, which must exist before the dialog is shown;
 * the instructions already attached come from the detail form.
 */
#include "remittance/arquivo_remessa_detalhe_adiciona.h"

#include "framework/lookup_form.h"
#include "platform/db/query.h"
#include "platform/text/format.h"
#include "platform/ui/abort.h"
#include "platform/ui/driver.h"
#include "remittance/arquivo_remessa.h"
#include "remittance/arquivo_remessa_detalhe.h"
#include "shared/db_routines.h"
#include "shared/errors.h"
#include "shared/global_library.h"

TF_ArquivoRemessaDetalheAdiciona::TF_ArquivoRemessaDetalheAdiciona(
    ui::Component* owner, TF_ArquivoRemessaDetalhe& detalhe)
    : TCF_Dialog_Form7(owner, "F_ArquivoRemessaDetalheAdiciona"), detalhe_(detalhe) {
  set_caption("Adicionar Instruções na Remessa");
  const auto radio = [this](const char* nome, const char* titulo) {
    auto* r = new ui::RadioButton(this, nome, this);
    r->set_caption(titulo);
    // The buttons share one handler, which works out the mode again from the checked states
    // instead of being told which button was clicked.
    r->on_click = [this](ui::RadioButton&) { ModoEscolhido(); };
    return r;
  };
  cxRadioButton1 = radio("cxRadioButton1", "Todas instruções não enviadas");
  cxRadioButton2 = radio("cxRadioButton2", "Instruções geradas em");
  cxDateEdit1 = new ui::DateEdit(this, "cxDateEdit1", this);
  cxDateEdit2 = new ui::DateEdit(this, "cxDateEdit2", this);
  cxRadioButton3 = radio("cxRadioButton3", "Título Avulso");
  Edit2 = new ui::Edit(this, "Edit2", this);
  cxRadioButton4 = radio("cxRadioButton4", "Todos os Títulos de Pastas Fechadas");
  cxRadioButton5 = radio("cxRadioButton5", "Borderô");
  Edit3 = new ui::Edit(this, "Edit3", this);
  CheckBox1 = new ui::CheckBox(this, "CheckBox1", this);
  CheckBox1->set_caption("Espécie");
  CheckBox1->on_click = [this](ui::CheckBox&) { CheckBox1Click(); };
  Edit1 = new ui::Edit(this, "Edit1", this);
  Label1 = new ui::Label(this, "Label1", this);
  Label1->set_caption("-");
  const auto pesquisa = [this](const char* nome, ui::Edit* retorno, std::vector<std::string> sql,
                               int resultado, int descricao, const char* nao_encontrado) {
    auto* b = new TkvPesquisa(this, nome, this);
    kvPesquisa::TCorvelle& o = b->CorvelleOptions;
    o.Connection = &detalhe_.Q_SituacaoRemessa.connection();
    o.SetSQL(std::move(sql));
    o.SetReturn(retorno);
    o.Result = resultado;
    o.ResultDesc = descricao;
    // Default takes the description position when there is one, else the result position: 1 and 0
    // give 1, while 2 and 1 give 1.
    o.Default = descricao > 0 ? descricao : resultado;
    o.Operator = kvPesquisa::Iniciado;
    o.PacketRecords = -1;
    o.MsgNotFound = nao_encontrado;
    // Lookups start disabled; ModoEscolhido and CheckBox1Click enable the ones that the current
    // choices use.
    b->set_enabled(false);
    return b;
  };
  kvPesquisa1 = pesquisa("kvPesquisa1", Edit2, SqlPesquisaTitulos(), 1, 0, "Título Não Encontrado");
  kvPesquisa2 =
      pesquisa("kvPesquisa2", Edit1, SqlPesquisaEspecies(), 2, 1, "Espécie Não Encontrada");
  // Overrides the 1 that the helper derived from its arguments, so this lookup defaults to
  // position 2, the same as its result.
  kvPesquisa2->CorvelleOptions.Default = 2;
  kvPesquisa2->CorvelleOptions.SetDescription(Label1);
  kvPesquisa3 =
      pesquisa("kvPesquisa3", Edit3, SqlPesquisaBorderos(), 1, 0, "Borderô Não Encontrado");
  cxRadioButton1->set_checked(true);
  on_show = [this](ui::Form&) { FormShow(); };
}

TF_ArquivoRemessaDetalheAdiciona::~TF_ArquivoRemessaDetalheAdiciona() = default;

// Leaves the remittance's bank in key list 1 and the chosen company in key list 2. Each list is
// cleared first, so keys from an earlier use don't pile up. Both dates restart at today, and the
// final call brings the enabled controls into line with the checked mode.
void TF_ArquivoRemessaDetalheAdiciona::FormShow() {
  TF_ArquivoRemessa& lista = *F_ArquivoRemessa;
  LimpaClausulaIn(1);
  GravaClausulaIn(1, lista.Main_CDS.field("CODIGO_BANCO").as_double());
  LimpaClausulaIn(2);
  GravaClausulaIn(2, lista.EmpresaSelecionada());
  cxDateEdit1->set_date(text::DateTime::now());
  cxDateEdit2->set_date(text::DateTime::now());
  ModoEscolhido();
}

// Falls back to Todas when none of the other four buttons is checked, so cxRadioButton1 itself is
// not consulted.
ModoAdiciona TF_ArquivoRemessaDetalheAdiciona::Modo() const {
  if (cxRadioButton5->checked()) return ModoAdiciona::Bordero;
  if (cxRadioButton2->checked()) return ModoAdiciona::GeradasEm;
  if (cxRadioButton3->checked()) return ModoAdiciona::TituloAvulso;
  if (cxRadioButton4->checked()) return ModoAdiciona::PastasFechadas;
  return ModoAdiciona::Todas;
}

void TF_ArquivoRemessaDetalheAdiciona::ModoEscolhido() {
  const ModoAdiciona modo = Modo();
  cxDateEdit1->set_enabled(modo == ModoAdiciona::GeradasEm);
  cxDateEdit2->set_enabled(modo == ModoAdiciona::GeradasEm);
  Edit2->set_enabled(modo == ModoAdiciona::TituloAvulso);
  kvPesquisa1->set_enabled(modo == ModoAdiciona::TituloAvulso);
  Edit3->set_enabled(modo == ModoAdiciona::Bordero);
  kvPesquisa3->set_enabled(modo == ModoAdiciona::Bordero);
  const bool especie = modo != ModoAdiciona::TituloAvulso && modo != ModoAdiciona::Bordero;
  // Unchecked as well as disabled, because B_OKClick looks only at the checked state; a leftover
  // check would still add the species filter to a loose title or borderô.
  if (!especie) CheckBox1->set_checked(false);
  CheckBox1->set_enabled(especie);
  // Called directly so the species edit, lookup and label follow the box even when its state was
  // changed by code.
  CheckBox1Click();
}

void TF_ArquivoRemessaDetalheAdiciona::CheckBox1Click() {
  const bool marcado = CheckBox1->checked();
  Edit1->set_enabled(marcado);
  kvPesquisa2->set_enabled(marcado);
  Label1->set_enabled(marcado);
  // This also runs while the form is being shown, when the edit may not yet be able to take the
  // focus.
  if (marcado && Edit1->can_focus()) Edit1->set_focus();
}

// Stops the whole OK command when the typed title's account conflicts with the instructions
// already in the remittance. An empty remittance has nothing to conflict with, so it passes at
// once. Otherwise a row returned by the query means a conflict: the message is shown and the
// silent abort also leaves B_OKClick, so nothing is attached.
void TF_ArquivoRemessaDetalheAdiciona::VerificaContaUnica(bool um_tipo, const db::Value& tipo) {
  if (detalhe_.CDS_InstrucaoTitulo.is_empty()) return;
  db::ClientDataSet& r = F_ArquivoRemessa->Main_CDS;
  db::Query q(ConexaoModulo());
  q.sql = SqlContaUnicaTitulo();
  q.param("CODIGO_BANCO") = r.field("CODIGO_BANCO").value();
  q.param("CODIGO_EMPRESA") = F_ArquivoRemessa->EmpresaSelecionada();
  q.param("DATA_REMESSA") = r.field("DATA").as_date().date();
  q.param("NUMERO_TITULO") = Edit2->text();
  q.param("SEQUENCIAL_REMESSA") = r.field("SEQUENCIAL_REMESSA").value();
  // The parameter is always filled: 0 goes in when no single instruction type is being imposed.
  q.param("INSTRUCAO_COBRANCA_PB") = um_tipo ? tipo : db::Value(0);
  q.open();
  if (q.eof()) return;
  ui::message_dialog("A conta da instrução a ser inserida é diferente das que já foram inseridas !",
                     ui::DialogKind::Error, {ui::Button::Ok});
  ui::abort_silently();
}

// The checks come before the insert and end in an abort or exception, so a refused OK neither
// changes the remittance nor reaches the base handler.
void TF_ArquivoRemessaDetalheAdiciona::B_OKClick() {
  TF_ArquivoRemessa& lista = *F_ArquivoRemessa;
  db::ClientDataSet& r = lista.Main_CDS;
  const bool especie = CheckBox1->checked();
  if (especie) {
    db::Query q(ConexaoModulo());
    q.sql = SqlEspecieExiste();
    q.param("ESPECIE") = Edit1->text();
    q.open();
    if (q.eof()) {
      ui::message_dialog("Espécie inexistente !", ui::DialogKind::Error, {ui::Button::Ok});
      Edit1->set_focus();
      ui::abort_silently();
    }
  }
  const ModoAdiciona modo = Modo();
  if (modo == ModoAdiciona::Bordero && lookup_text::trim(Edit3->text()).empty()) {
    ui::message_box("Borderô não informado!", "Atenção", ui::Icon::Warning, {ui::Button::Ok});
    ui::abort_silently();
  }
  const std::string tipo_conta = lista.TipoParametrizacaoBoleto();
  // For "PM" and "PA" accounts, a remittance that already has instructions accepts only more of
  // the same type, read from the detail grid's current row. With a "CM" account, or while the
  // remittance is empty, um_tipo is false and the type is left open.
  const bool um_tipo =
      (tipo_conta == "PM" || tipo_conta == "PA") && !detalhe_.CDS_InstrucaoTitulo.is_empty();
  const db::Value tipo =
      um_tipo
          ? db::Value(detalhe_.CDS_InstrucaoTitulo.field("CODIGO_INSTRUCAO_COBRANCA").as_string())
          : db::Value::null();
  if (modo == ModoAdiciona::TituloAvulso) VerificaContaUnica(um_tipo, tipo);

  db::Query q(ConexaoModulo());
  // The mode and both flags shape the statement text, so the conditional parameters below must
  // follow the same conditions; change them together.
  q.sql = SqlAdicionaInstrucoes(modo, especie, um_tipo);
  q.param("SEQUENCIAL_REMESSA") = r.field("SEQUENCIAL_REMESSA").value();
  q.param("SQ_CONTA_CORRENTE") = r.field("SEQUENCIAL_CONTA_CORRENTE").value();
  q.param("CODIGO_BANCO") = r.field("CODIGO_BANCO").value();
  // These two modes use the company selected in the list's combo; the others use the one stored in
  // the remittance row.
  q.param("CODIGO_EMPRESA") =
      modo == ModoAdiciona::GeradasEm || modo == ModoAdiciona::PastasFechadas
          ? db::Value(lista.EmpresaSelecionada())
          : r.field("CODIGO_EMPRESA").value();
  q.param("DATA_REMESSA") = r.field("DATA").as_date().date();
  if (especie) q.param("CODIGO_ESPECIE") = Edit1->text();
  if (um_tipo) q.param("INSTRUCAO_COBRANCA_PB") = tipo;
  if (modo == ModoAdiciona::GeradasEm) {
    // A cleared date box doesn't stop the command: a default DateTime is used in its place.
    q.param("DATA_INICIAL") = cxDateEdit1->date().value_or(text::DateTime()).date();
    q.param("DATA_FINAL") = cxDateEdit2->date().value_or(text::DateTime()).date();
  }
  if (modo == ModoAdiciona::TituloAvulso) q.param("NUMERO_TITULO") = Edit2->text();
  if (modo == ModoAdiciona::Bordero) {
    // The whole text must read as a number ("12x" is no borderô 12).
    const auto bordero = text::parse_float(Edit3->text());
    // Blank text was already refused above, so this catches text such as "12x", before anything is
    // executed.
    if (!bordero)
      throw EConvertError("'" + Edit3->text() + "' is not a valid floating point value");
    q.param("SEQUENCIAL_BORDERO") = *bordero;
  }
  q.execute();
  // Stored before the base handler runs, so the count is ready by the time the dialog finishes. A
  // refused OK leaves the previous count in place.
  Anexadas = q.rows_affected();
  TCF_Dialog_Form7::B_OKClick();
}
