/*
 * Runs a list form's search and reset from two buttons. Param lets OnParam fill the query
 * parameters, then closes and reopens the main table so that the new values take effect. Clear
 * closes the table and puts the filter controls back to their starting state.
 */
#include "framework/filter_panel.h"

#include <stdexcept>

#include "framework/db_edit.h"
#include "platform/ui/choice.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/edit.h"

namespace kvFiltro {

void Tcorvelle::Assign(const Tcorvelle& other) {
  MainTable = other.MainTable;
  SearchChace = other.SearchChace;
  MsgNotFound = other.MsgNotFound;
  ShowMessage = other.ShowMessage;
}

}  // namespace kvFiltro

TkvFiltro::TkvFiltro(ui::Component* owner, std::string name, ui::Control* parent)
    : ui::Panel(owner, std::move(name), parent),
      Panel(new ui::Panel(this, "Panel", this)),
      Button(new ui::ToolButton(this, "Button", Panel)),
      BtnClear(new ui::ToolButton(this, "BtnClear", Panel)) {
  Button->on_click = [this] { Param(Button); };
  BtnClear->on_click = [this] { Clear(BtnClear); };
}

TkvFiltro::~TkvFiltro() = default;

void TkvFiltro::Param(ui::Component*) {
  db::ClientDataSet* table = CorvelleOptions.MainTable;
  if (!table) throw std::runtime_error("Propriedade MainTable não Informada");
  if (OnParam) OnParam(*this);
  table->close();
  table->open();
  // The table stays open, with no rows, when this throws.
  if (table->is_empty() && CorvelleOptions.ShowMessage)
    throw std::runtime_error(CorvelleOptions.MsgNotFound);
}

void TkvFiltro::Clear(ui::Component*) {
  if (CorvelleOptions.MainTable) CorvelleOptions.MainTable->close();
  for (ui::Control* c : children()) {
    // TDBEdit derives from ui::Edit, so it must be skipped before the Edit test below; otherwise
    // clearing the filter would blank boxes that show a record's field.
    if (dynamic_cast<TDBEdit*>(c) || dynamic_cast<ui::Memo*>(c)) continue;
    if (auto* e = dynamic_cast<ui::Edit*>(c))
      e->set_text("");
    else if (auto* d = dynamic_cast<ui::DateEdit*>(c))
      d->clear();
    else if (auto* b = dynamic_cast<ui::ComboBox*>(c); b && !b->items.empty())
      b->set_item_index(0);
  }
}

void TkvFiltro::SetHint(const std::string& hint) {
  Button->set_hint(hint);
  BtnClear->set_hint("Limpar Filtro");
}
