#include "importers/factoring_motivos.h"

namespace importers {

const MotiveTable& factoring_motivos() {
  static const MotiveTable table{
      {{39, 3},
       {
           {"01", "CEP Inválido"},
           {"02", "Estado Inválido"},
           {"03", "Título já Baixado"},
           {"04", "Título já Liquidado"},
           {"05", "CPF ou CNPJ Inválido"},
           {"07", "Nosso Número Duplicado"},
           {"08", "Valor de Abatimento Inválido"},
           {"09", "Título em Cartório"},
           {"10", "Registro Duplicado"},
           {"11", "Título já Cadastrado"},
           {"13", "Valor Inválido"},
           {"14", "Data de Vencimento Inválida"},
           {"15", "Data de Emissão Inválida"},
           {"16", "Dados do Sacado Inválidos"},
           {"17", "Dados do Desconto Inválidos"},
           {"18", "Prazo de Protesto Inválido"},
           {"19", "Protesto Emitido"},
           {"20", "Protesto não Permitido"},
           {"21", "Dados do Sacador Avalista Inválidos"},
           {"22", "Número Inválido"},
           {"23", "Título não Cadastrado"},
           {"24", "Banco Inválido"},
           {"25", "Abatimento + Desconto Maior que o Valor do Título"},
       }},
  };
  return table;
}

}  // namespace importers
