// Connects the boleto web service to the remittance forms: the three batch
// hooks the send command calls and the wizard of the list's new command.
#pragma once

namespace webservice {

// Called once when the module starts.
void InstalaPlugBoleto();

}  // namespace webservice
