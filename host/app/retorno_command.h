// The host's return import: "tarvo retorno importar --export NAME --arquivo FILE
// --banco CODE [--conta KEY] [--layout N]". Fills the return-import form as the
// host does, calls the named importer and prints, one JSON object per line,
// every return row (the columns the import set), the error-log rows
// ({"erro_retorno": {...}}) and the messages shown ({"mensagem": {...}}).
#pragma once

#include <iosfwd>
#include <string>

#include "host/app/common.h"

namespace db {
class ClientDataSet;
}

namespace host {

// 0: imported; 2: the importer ended with a silent abort. Other failures raise.
int retorno_importar(const Options& options);

// The columns of the current row that were set, as one JSON object.
std::string json_row(db::ClientDataSet& ds);
// A JSON string literal.
std::string json_text(const std::string& utf8);

}  // namespace host
