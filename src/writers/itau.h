// The Itaú (bank 341) CNAB 400 record map of January 2000 and the writers that
// take it with their own differences: the client variant with a tail of blanks,
// the PIX record "3", the fine and guarantor records "2" and "5", UBS Pactual's
// collateral file and Voiter's map. Each layout item has a layout of its own.
#pragma once

#include "writers/record_map.h"

namespace writers::itau {

// CNAB 400 (item 1) and CNAB 444 (item 2) of each writer.
const Layout& jan00_400();
const Layout& jan00_444();
const Layout& quinor_400();
const Layout& quinor_444();
const Layout& pix_400();
const Layout& pix_444();
const Layout& novo_400();  // its CNAB 444 is jan00_444()
const Layout& ubs_pactual();
const Layout& voiter();

}  // namespace writers::itau
