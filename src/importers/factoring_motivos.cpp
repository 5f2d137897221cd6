/*
 * Holds the motive texts for occurrences 39 and 3 in one table, split by whether the two
 * occurrences agree on a code's wording. The table is built on the first call and then shared by
 * reference, so callers that need other texts must derive a table of their own from it.
 */
#include "importers/factoring_motivos.h"

namespace importers {

const MotiveTable& factoring_motivos() {
  // A code belongs in the shared group only while both occurrences word it alike. Code 12 is
  // therefore in the two single groups: under 39 it speaks of instruction or occurrence, under 3
  // of occurrence alone. Code 06 has a text under 39 only.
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
      {{39},
       {
           {"06", "Nosso Número Inválido"},
           {"12", "Código da Instrução/Ocorrência Inválido"},
           {"27", "Instrução não Permitida para a Conta"},
           {"30", "Título já Vencido"},
           {"31", "Prazo de Prorrogação Inválido"},
           {"34", "Instrução não Autorizada pela Agência Bancária"},
       }},
      {{3},
       {
           {"12", "Código de Ocorrência Inválido"},
           {"26", "Título não Aceito para a Operação"},
           {"28", "Sacado Proibido de Operar"},
           {"32", "DANFE Inválido"},
           {"33", "Homologação de Pré-Impresso não Realizada"},
       }},
  };
  return table;
}

}  // namespace importers
