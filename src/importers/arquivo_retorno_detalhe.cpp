/*
 * Defines the form interface's virtual destructor out of line.
 */
#include "importers/arquivo_retorno_detalhe.h"

TF_ArquivoRetornoDetalhe::~TF_ArquivoRetornoDetalhe() = default;
