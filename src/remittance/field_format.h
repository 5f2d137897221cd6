// Padding of fixed-width fields, as the remittance detail form offers it to the writers.
#pragma once

#include <string>
#include <string_view>

// Trims characters at or below the blank from both ends; then kind 'A' appends
// blanks and kind 'N' puts zeros in front up to the width (any other kind pads
// nothing); with cut, only the first `width` characters are kept.
std::string FormataCampo(std::string_view dado, char tipo_dado, int qtd_posicoes, bool cortar);
// Zeros in front up to the width; never trims, never cuts.
std::string RetZero(std::string_view zeros, int quant);
// Blanks after up to the width; never trims, never cuts.
std::string RetSpace(std::string_view space, int quant);
