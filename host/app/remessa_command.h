// tarvo remessa gerar --remessa KEY [--arquivo PATH] [--empresa N]
#pragma once

#include "host/app/common.h"

namespace host {

int remessa_gerar(const Options& options);

}  // namespace host
