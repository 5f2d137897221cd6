// Confirms or changes the name of the remittance file; the folder is the
// account's and stays as it is.
#pragma once

#include <string>

#include "framework/base_forms.h"
#include "platform/ui/edit.h"
#include "platform/ui/static_controls.h"

class TF_ArquivoRemessaDetalheArquivo : public TCF_Dialog_Form7 {
 public:
  explicit TF_ArquivoRemessaDetalheArquivo(ui::Component* owner);
  ~TF_ArquivoRemessaDetalheArquivo() override;

  std::string fDiretorioArquivo;
  // Proposed before showing; after OK the confirmed name.
  std::string fNomeArquivo;

  ui::Label* lblDiretorio;
  ui::Edit* edtArquivo;
  ui::Label* Label3;

  void FormShow();
  // An empty name, or one that names another folder (a separator, NUL, "."
  // or ".."), is refused and the dialog stays open.
  void B_OKClick() override;
};
