/*
 * Builds the preview window and ties its controls to the report viewer, which holds the current
 * page and does the scrolling and printing. Execute() attaches a report and shows the form;
 * FormShow() resets the state of the showing, and the first focus on the page number box then
 * starts the generation. Page numbers travel both ways: the box sends its number to the viewer,
 * and the viewer's page change callback writes the page reached back into the box.
 */
#include "framework/preview.h"

#include <climits>

namespace {

ui::ToolButton* tool_button(ui::Form* form, ui::Control* parent, const char* name,
                            const char* caption, const char* hint, ui::Action action) {
  auto* b = new ui::ToolButton(form, name, parent);
  b->set_caption(caption);
  b->set_hint(hint);
  b->on_click = std::move(action);
  return b;
}

}  // namespace

TCF_Preview7::TCF_Preview7(ui::Component* owner) : ui::Form(owner, "CF_Preview7") {
  set_caption("Visualização");

  Panel_ToolBar = new ui::Panel(this, "Panel_ToolBar", this);
  B_Sair =
      tool_button(this, Panel_ToolBar, "B_Sair", "&Sair", "Fechar a janela", [this] { close(); });
  B_Imprime = tool_button(this, Panel_ToolBar, "B_Imprime", "&Imprime", "Imprimir o relatório",
                          [this] { ppViewer1.print(); });
  B_Primeira = tool_button(this, Panel_ToolBar, "B_Primeira", "", "Primeira página",
                           [this] { ppViewer1.first_page(); });
  B_Anterior = tool_button(this, Panel_ToolBar, "B_Anterior", "", "Página anterior",
                           [this] { ppViewer1.prior_page(); });
  B_Proxima = tool_button(this, Panel_ToolBar, "B_Proxima", "", "Próxima página",
                          [this] { ppViewer1.next_page(); });
  B_Ultima = tool_button(this, Panel_ToolBar, "B_Ultima", "", "Última página",
                         [this] { ppViewer1.last_page(); });

  L_Paginacao = new ui::Label(this, "L_Paginacao", Panel_ToolBar);
  L_Paginacao->set_caption("Paginação");
  NumEdit1 = new TNumEdit(this, "NumEdit1", Panel_ToolBar);
  NumEdit1->set_hint("Ir para a página ...");
  NumEdit1->SetAlignment(TNumEdit::TAlignment::Center);
  NumEdit1->SetDecimals(0);
  NumEdit1->SetShowSeparator(true);
  NumEdit1->on_enter = [this](ui::Control&) { NumEdit1Enter(); };
  // Leaving the box goes to its page just as Enter does. No range is set on the box here, so
  // IrParaPagina() is what deals with numbers beyond the pages.
  NumEdit1->on_exit = [this](ui::Control&) { IrParaPagina(); };
  NumEdit1->on_key = [this](ui::Control&, ui::KeyEvent& e) { NumEdit1KeyDown(e); };

  L_Zoom = new ui::Label(this, "L_Zoom", Panel_ToolBar);
  L_Zoom->set_caption("Zoom");
  AdrockComboBox1 = new ui::ComboBox(this, "AdrockComboBox1", Panel_ToolBar);
  AdrockComboBox1->set_hint("Zoom");
  AdrockComboBox1->items = {"Largura da Página",
                            "Página Inteira",
                            "Tamanho Normal",
                            "10%",
                            "25%",
                            "50%",
                            "75%",
                            "100%",
                            "150%"};
  // After a zoom is chosen the focus returns to the page box, whose key handler scrolls the page.
  // FExibindo holds this back while FormShow() sets the first entry, since focusing the box would
  // start the generation.
  AdrockComboBox1->on_change = [this](ui::ComboBox&) {
    ZoomChange();
    if (!FExibindo && NumEdit1->can_focus()) NumEdit1->set_focus();
  };

  Panel1 = new ui::Panel(this, "Panel1", this);
  L_Status = new ui::Label(this, "L_Status", Panel1);
  L_Status->set_caption("...");

  PopupMenu1 = new ui::PopupMenu(this, "PopupMenu1");
  // The menu entry clicks the button, so both share one action.
  Imprime1 = &PopupMenu1->add("Imprime1", "Imprime", "Ctrl+P", [this] { B_Imprime->click(); });
  IrParaPagina1 = &PopupMenu1->add("IrParaPagina1", "Ir para página ...", "Ctrl+G", [this] {
    if (NumEdit1->can_focus()) NumEdit1->set_focus();
  });
  Zoom1 = &PopupMenu1->add("Zoom1", "Zoom", "Ctrl+Z", [this] {
    if (AdrockComboBox1->can_focus()) AdrockComboBox1->set_focus();
  });
  Sair1 = &PopupMenu1->add("Sair1", "Sair", "Esc", [this] { B_Sair->click(); });
  popup_menu = PopupMenu1;

  ppViewer1.margin = 30;
  ppViewer1.zoom_to_page_width();
  ppViewer1.on_page_change = [this] { NumEdit1->SetValue(ppViewer1.page()); };
  ppViewer1.on_status_change = [this](const std::string& status) { L_Status->set_caption(status); };

  on_show = [this](ui::Form&) { FormShow(); };
}

TCF_Preview7::~TCF_Preview7() = default;

void TCF_Preview7::Execute(report::Report& report) {
  // The report must be attached before the form is shown, because its generation starts while the
  // form opens.
  ppViewer1.attach(&report);
  show_modal();
}

void TCF_Preview7::FormShow() {
  // Cleared at each showing, so a form that is shown again generates its report again.
  FGerado = false;
  FExibindo = true;
  // The destructor clears FExibindo on a normal return and also when an exception leaves
  // FormShow().
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{FExibindo};
  AdrockComboBox1->set_item_index(0);
  ZoomChange();
}

void TCF_Preview7::NumEdit1Enter() {
  if (FGerado) return;
  // Set before generate(), so that a focus event arriving during the generation returns at once
  // instead of starting a second one.
  FGerado = true;
  ppViewer1.generate();
}

void TCF_Preview7::IrParaPagina() {
  const long double value = NumEdit1->Value();
  // Converting a floating value outside the range of int is undefined in C++, so it is clamped
  // first: 99999999999 becomes INT_MAX.
  const int page = value >= INT_MAX   ? INT_MAX
                   : value <= INT_MIN ? INT_MIN
                                      : static_cast<int>(value);
  ppViewer1.go_to_page(page);
  // A number beyond the pages shows the page the viewer went to.
  if (ppViewer1.page_count() > 0) NumEdit1->SetValue(ppViewer1.page());
}

void TCF_Preview7::ZoomChange() {
  // The case numbers are positions in the item list filled by the constructor, so a change to that
  // list must be made here too. "Tamanho Normal" (2) and "100%" (7) give the same zoom; with no
  // entry selected the zoom stays as it is.
  switch (AdrockComboBox1->item_index()) {
    case 0:
      ppViewer1.zoom_to_page_width();
      break;
    case 1:
      ppViewer1.zoom_to_whole_page();
      break;
    case 2:
    case 7:
      ppViewer1.set_zoom(100);
      break;
    case 3:
      ppViewer1.set_zoom(10);
      break;
    case 4:
      ppViewer1.set_zoom(25);
      break;
    case 5:
      ppViewer1.set_zoom(50);
      break;
    case 6:
      ppViewer1.set_zoom(75);
      break;
    case 8:
      ppViewer1.set_zoom(150);
      break;
    default:
      break;
  }
}

void TCF_Preview7::NumEdit1KeyDown(ui::KeyEvent& e) {
  const bool ctrl_only = e.ctrl && !e.shift && !e.alt;
  // Keys that leave the switch by break are marked as handled below. Those that return, such as
  // digits or Enter with Ctrl or Alt, stay unhandled and remain available for typing or for the
  // form.
  switch (e.key) {
    case ui::key::Enter:
      if (e.ctrl || e.alt) return;
      IrParaPagina();
      break;
    case ui::key::Up:
      ppViewer1.scroll_lines(-1);
      break;
    case ui::key::Down:
      ppViewer1.scroll_lines(1);
      break;
    case ui::key::Left:
      ppViewer1.scroll_columns(-1);
      break;
    case ui::key::Right:
      ppViewer1.scroll_columns(1);
      break;
    case ui::key::PageDown:
      ppViewer1.page_down();
      break;
    case ui::key::PageUp:
      ppViewer1.page_up();
      break;
    case ui::key::Home:
      // Ctrl alone moves between pages; any other combination, such as Shift+Home, scrolls within
      // the current page.
      if (ctrl_only)
        ppViewer1.first_page();
      else
        ppViewer1.scroll_to_top();
      break;
    case ui::key::End:
      if (ctrl_only)
        ppViewer1.last_page();
      else
        ppViewer1.scroll_to_bottom();
      break;
    default:
      return;
  }
  e.handled = true;
}
