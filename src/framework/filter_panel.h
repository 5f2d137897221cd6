// The filter panel of a list form: it holds the form's filter controls and
// adds a search button (the form puts the filter values into the list's query
// in OnParam, then the list is read again) and a clear button (the filter
// controls are emptied and the list closed).
#pragma once

#include <functional>
#include <string>

#include "framework/base_forms.h"
#include "platform/db/client_dataset.h"
#include "platform/ui/button.h"
#include "platform/ui/static_controls.h"

class TkvFiltro;

namespace kvFiltro {

// The options of a filter panel.
class Tcorvelle {
 public:
  explicit Tcorvelle(TkvFiltro& owner) : owner_(owner) {}
  // The panel the options belong to.
  TkvFiltro* Owner() const { return &owner_; }

  // The list's dataset that a search reads again; not owned.
  db::ClientDataSet* MainTable = nullptr;
  // Kept with the options; nothing depends on it.
  bool SearchChace = false;
  // The message when a search finds nothing and ShowMessage is set.
  std::string MsgNotFound = "<...>";
  bool ShowMessage = false;

  // Copies the settings of another panel's options.
  void Assign(const Tcorvelle& other);

 private:
  TkvFiltro& owner_;
};

}  // namespace kvFiltro

class TkvFiltro : public ui::Panel, public IFilterPanel {
 public:
  explicit TkvFiltro(ui::Component* owner, std::string name = {}, ui::Control* parent = nullptr);
  ~TkvFiltro() override;

  kvFiltro::Tcorvelle CorvelleOptions{*this};
  // The form copies its filter controls into the list query's parameters.
  std::function<void(TkvFiltro&)> OnParam;

  // The container of the two buttons, on the panel's right edge.
  ui::Panel* Panel;
  ui::ToolButton* Button;    // search: Param
  ui::ToolButton* BtnClear;  // clear: Clear

  // The search: fails with "Propriedade MainTable não Informada" without a
  // main table, and with MsgNotFound when ShowMessage is set and nothing was found.
  virtual void Param(ui::Component* Sender);
  // Closes the main table and resets the filter controls placed on the panel:
  // edits and numeric edits emptied, date edits emptied, combo boxes on their
  // first entry; data-aware edits and other controls are left alone.
  void Clear(ui::Component* Sender);
  // The hint of the search button; the clear button then gets "Limpar Filtro".
  void SetHint(const std::string& hint);

  ui::ClickButton* SearchButton() override { return Button; }
  ui::ClickButton* ClearButton() override { return BtnClear; }
};
