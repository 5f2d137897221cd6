// The host's stand-in return-import form, compiled into the tests so that the
// importers are tried against the form (and its title query) the host uses.
#include "host/forms/arquivo_retorno_detalhe.cpp"
