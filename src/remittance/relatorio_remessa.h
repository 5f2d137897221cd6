// The printed list of one remittance's instructions: company, bank and
// remittance in the header, one line per instruction, totals at the end.
#pragma once

#include <string>

#include "platform/report/report.h"

// Lays the report out over `dados` (the rows of the remittance report
// statement); `logo_png` is the company's logo, or empty.
void MontaRelatorioRemessa(report::Report& r, report::DataSource& dados,
                           const std::string& logo_png);
