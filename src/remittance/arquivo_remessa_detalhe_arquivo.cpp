/*
 * Lets the user confirm or change a proposed file name beside a folder shown only as a label. The
 * caller fills fDiretorioArquivo and fNomeArquivo before showing the dialog, and FormShow copies
 * them into the controls. B_OKClick checks the typed text and writes it back to fNomeArquivo only
 * when both checks pass, so a refused or cancelled dialog leaves the proposal unchanged.
 */
#include "remittance/arquivo_remessa_detalhe_arquivo.h"

#include "platform/ui/abort.h"
#include "platform/ui/driver.h"

namespace {

// The name would leave the account's folder, or names none.
bool NomeForaDaPasta(const std::string& nome) {
  // The explicit length 3 keeps the NUL in the searched set; without it the string would end after
  // the backslash.
  return nome.find_first_of(std::string("/\\\0", 3)) != std::string::npos || nome == "." ||
         nome == "..";
}

}  // namespace

TF_ArquivoRemessaDetalheArquivo::TF_ArquivoRemessaDetalheArquivo(ui::Component* owner)
    : TCF_Dialog_Form7(owner, "F_ArquivoRemessaDetalheArquivo") {
  set_caption("Remessa Detalhe Salvar Arquivo");
  auto* diretorio = new ui::Label(this, "Label1", this);
  diretorio->set_caption("Diretório");
  lblDiretorio = new ui::Label(this, "lblDiretorio", this);
  auto* nome = new ui::Label(this, "Label2", this);
  nome->set_caption("Nome Arquivo");
  edtArquivo = new ui::Edit(this, "edtArquivo", this);
  Label3 = new ui::Label(this, "Label3", this);
  Label3->set_caption(
      "ATENÇÃO: O caminho destino só poderá ser alterado na parametrização da conta corrente por "
      "motivos de segurança e consistência na geração do arquivo");
  on_show = [this](ui::Form&) { FormShow(); };
}

TF_ArquivoRemessaDetalheArquivo::~TF_ArquivoRemessaDetalheArquivo() = default;

void TF_ArquivoRemessaDetalheArquivo::FormShow() {
  lblDiretorio->set_caption(fDiretorioArquivo);
  edtArquivo->set_text(fNomeArquivo);
}

void TF_ArquivoRemessaDetalheArquivo::B_OKClick() {
  const std::string nome = edtArquivo->text();
  if (nome.empty()) {
    ui::message_dialog("Nome de Arquivo não pode ser vazio! Por favor Verifique.",
                       ui::DialogKind::Warning, {ui::Button::Ok});
    // Leaves the method here, so neither fNomeArquivo nor the base class's OK is reached.
    ui::abort_silently();
  }
  if (NomeForaDaPasta(nome)) {
    ui::message_dialog("O nome do arquivo não pode conter separadores de pasta: " + nome,
                       ui::DialogKind::Warning, {ui::Button::Ok});
    ui::abort_silently();
  }
  fNomeArquivo = nome;
  TCF_Dialog_Form7::B_OKClick();
}
