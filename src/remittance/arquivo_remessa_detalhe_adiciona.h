// The dialog that fills a remittance: it attaches pending collection
// instructions to the list's current remittance, in one of five modes.
#pragma once

#include "framework/base_forms.h"
#include "framework/lookup_button.h"
#include "platform/ui/choice.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/edit.h"
#include "platform/ui/static_controls.h"
#include "remittance/adiciona_instrucoes_sql.h"

class TF_ArquivoRemessaDetalhe;

class TF_ArquivoRemessaDetalheAdiciona : public TCF_Dialog_Form7 {
 public:
  // `detalhe`: the detail form that opens the dialog.
  TF_ArquivoRemessaDetalheAdiciona(ui::Component* owner, TF_ArquivoRemessaDetalhe& detalhe);
  ~TF_ArquivoRemessaDetalheAdiciona() override;

  ui::RadioButton* cxRadioButton1;
  ui::RadioButton* cxRadioButton2;
  ui::DateEdit* cxDateEdit1;
  ui::DateEdit* cxDateEdit2;
  ui::RadioButton* cxRadioButton3;
  ui::Edit* Edit2;
  ui::RadioButton* cxRadioButton4;
  ui::RadioButton* cxRadioButton5;
  ui::Edit* Edit3;
  ui::CheckBox* CheckBox1;
  ui::Edit* Edit1;
  ui::Label* Label1;
  TkvPesquisa* kvPesquisa1;  // titles, into Edit2
  TkvPesquisa* kvPesquisa2;  // species, into Edit1 with the description in Label1
  TkvPesquisa* kvPesquisa3;  // borderôs, into Edit3

  // The number of instructions the last OK attached.
  int Anexadas = 0;

  void FormShow();
  void ModoEscolhido();
  void CheckBox1Click();
  void B_OKClick() override;

 private:
  ModoAdiciona Modo() const;
  void VerificaContaUnica(bool um_tipo, const db::Value& tipo);
  TF_ArquivoRemessaDetalhe& detalhe_;
};
