// Writes the remittance list's changes. A new remittance gets its final date
// and number while it is written: the account row is locked first, so two
// workstations creating a remittance for the same account never share a
// number; the number shown before (on insert) was only provisional.
#pragma once

#include "platform/db/provider.h"

// The number that follows the account's latest remittance by date (1 for the
// first one), or with yearly numbering the next number of the date's year.
double ProximoNumeroRemessa(db::Connection& c, double empresa, double conta, double banco,
                            const text::DateTime& data, bool anual);

class TRemessaProvider : public db::Provider {
 public:
  using db::Provider::Provider;
  int apply(db::ClientDataSet& ds, int max_errors) override;

 private:
  void NumeraNovaRemessa(db::ClientDataSet& ds);
};
