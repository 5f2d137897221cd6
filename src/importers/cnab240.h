// The FEBRABAN CNAB 240 return, where one title takes a segment T record
// (which makes the row) and the segment U record after it (which completes
// it): the importer of any bank and Sicoob's, which reads Sicoob's CNAB 400
// return as well.
#pragma once

#include "importers/engine.h"

namespace importers::cnab240 {

// The generic importer: the bank is the form's.
const Layout& generic();
// Sicoob (756): CNAB 240 on item 0, CNAB 400 on item 1.
const Layout& sicoob();

}  // namespace importers::cnab240
