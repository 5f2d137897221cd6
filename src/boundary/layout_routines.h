// Declarations of the layout routines behind the writer and importer entry points.
#pragma once

class TF_ArquivoRemessaDetalhe;
class TF_ArquivoRetornoDetalhe;

// Remittance writers.
void GeraRemessaCobrancaBradesco(TF_ArquivoRemessaDetalhe** form);

// Return importers.
void ImportaRetornoCobrancaBradesco(TF_ArquivoRetornoDetalhe** form);
