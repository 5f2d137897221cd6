// TCF_Preview7: the module's print preview. It shows a report's pages in the
// report viewer and adds the page buttons, the page number box, the zoom list,
// the status line, printing and the keys that scroll the page.
#pragma once

#include "framework/num_edit.h"
#include "platform/report/report.h"
#include "platform/report/viewer.h"
#include "platform/ui/button.h"
#include "platform/ui/choice.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"
#include "platform/ui/static_controls.h"

class TCF_Preview7 : public ui::Form {
 public:
  explicit TCF_Preview7(ui::Component* owner = nullptr);
  ~TCF_Preview7() override;

  // Attaches the report to the viewer and shows the form modally until the
  // person closes it. The report is generated when the page number box first
  // takes the focus in a showing, which happens as the form opens.
  void Execute(report::Report& report);

  // Its viewport stands for the maximised window the form opens in.
  report::Viewer ppViewer1;

  ui::Panel* Panel_ToolBar;
  ui::ToolButton* B_Sair;
  ui::ToolButton* B_Imprime;
  ui::ToolButton* B_Primeira;
  ui::ToolButton* B_Anterior;
  ui::ToolButton* B_Proxima;
  ui::ToolButton* B_Ultima;
  ui::Label* L_Paginacao;
  TNumEdit* NumEdit1;
  ui::Label* L_Zoom;
  ui::ComboBox* AdrockComboBox1;
  ui::Panel* Panel1;
  ui::Label* L_Status;

  ui::PopupMenu* PopupMenu1;
  ui::MenuItem* Imprime1;
  ui::MenuItem* IrParaPagina1;
  ui::MenuItem* Zoom1;
  ui::MenuItem* Sair1;

  // The report was generated during the current showing.
  bool Gerado() const { return FGerado; }

 private:
  void FormShow();
  void NumEdit1Enter();
  void NumEdit1KeyDown(ui::KeyEvent& e);
  // Shows the page whose number the box holds.
  void IrParaPagina();
  void ZoomChange();

  bool FGerado = false;
  bool FExibindo = false;
};
