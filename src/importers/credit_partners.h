// The CNAB 400 return of Credit Partners, a factoring company: the title is
// found by the company's identifier of it, else by the nosso número; no
// account is searched; fixed occurrences settle.
#pragma once

#include "importers/engine.h"

namespace importers::credit_partners {

const Layout& layout();

}  // namespace importers::credit_partners
