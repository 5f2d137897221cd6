#include "framework/lookup_form.h"

TF_PesquisaGlobal7* F_PesquisaGlobal7 = nullptr;

TF_PesquisaGlobal7::TF_PesquisaGlobal7(ui::Component* owner)
    : ui::Component(owner, "F_PesquisaGlobal7") {}
TF_PesquisaGlobal7::~TF_PesquisaGlobal7() {
  if (F_PesquisaGlobal7 == this) F_PesquisaGlobal7 = nullptr;
}
