// The invoice XML e-mail of a remittance: the electronic invoices behind the
// remittance's titles, zipped into one archive and queued as one e-mail to
// the notification address of the remittance's account.
#pragma once

#include <string>

#include "platform/db/value.h"

namespace ui {
class Component;
}

// Raises when the stored text is an error text instead of an invoice.
void VerificaErroXmlNota(const std::string& xml, const std::string& numero,
                         const std::string& serie);

// Builds and queues the e-mail of the remittance (the notification form made
// with `dono` as owner); true when it was queued. Every refusal and failure
// is shown; a failure inside the archive is also raised.
bool EnviaXmlNotasRemessa(ui::Component* dono, const db::Value& sequencial_remessa);
