// Runs a layout against the remittance detail form: its file name, layout
// choice, statement and message box.
#pragma once

#include "writers/record_map.h"

class TF_ArquivoRemessaDetalhe;

namespace writers {

void write_from_form(const Layout& layout, TF_ArquivoRemessaDetalhe& form);

}  // namespace writers
