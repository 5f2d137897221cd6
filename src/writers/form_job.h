// Runs a layout against the remittance detail form: its file name, layout
// choice, statement and message box.
#pragma once

#include <functional>

#include "writers/record_map.h"

class TF_ArquivoRemessaDetalhe;

namespace writers {

void write_from_form(const Layout& layout, TF_ArquivoRemessaDetalhe& form);
// The same through another way of writing the job (write_file by default).
using WriteJob = std::function<void(const Layout&, const Job&)>;
void write_from_form(const Layout& layout, TF_ArquivoRemessaDetalhe& form, const WriteJob& write);

}  // namespace writers
