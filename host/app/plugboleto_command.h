// The web-service remittance wizard driven from the command line.
#pragma once

#include "host/app/common.h"

namespace host {

// tarvo remessa plugboleto --conta KEY [--modo N] [--de dd/mm/yyyy --ate dd/mm/yyyy]
// [--titulo N] [--bordero N] [--especie CODE]: opens the remittance list,
// picks the web-service account, runs the wizard of the New command in mode N
// (1 every pending instruction, 2 dated between --de and --ate, 3 the title
// --titulo, 4 closed manifests, 5 the borderô --bordero; 1 by default), goes to
// the result page and finishes. Prints one JSON row per remittance created;
// exit status 2 when nothing was filed.
int remessa_plugboleto(const Options& o);

}  // namespace host
