// The module's shared lookup form, created at load and freed at shutdown.
#pragma once

#include <string>

#include "platform/ui/component.h"

class TF_PesquisaGlobal7 : public ui::Component {
 public:
  explicit TF_PesquisaGlobal7(ui::Component* owner);
  ~TF_PesquisaGlobal7() override;
  std::string Caption = "Pesquisa ";
};

extern TF_PesquisaGlobal7* F_PesquisaGlobal7;
