// The entry point that opens the remittance list, modal or modeless.
#pragma once

#include <cstdint>

#include "platform/text/datetime.h"

// Whether the server's clock and the local one differ by more than three hours
// (exactly three still agree).
bool RelogiosDivergentes(const text::DateTime& servidor, const text::DateTime& local);

namespace face {

// Makes the list form into F_ArquivoRemessa and shows it. Modal (any non-zero
// low byte of `modal`): refused with a warning when the clocks disagree, and
// the form is gone on return. Modeless: the form stays alive, hidden when closed.
void Ex_F_ArquivoRemessa(std::intptr_t ignored, std::intptr_t modal);

}  // namespace face
