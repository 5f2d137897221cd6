/*
 * Holds the bank's answer texts, in Portuguese, under its four-digit codes. The one entry leaves
 * its first part empty, as the texts do not depend on the occurrence, and lists the code and text
 * pairs in the second. It is constant data: the first call builds it and later calls return the
 * same object.
 */
#include "importers/trend_bank_motivos.h"

namespace importers {

// The keys are text and their leading zeros count: a code turned into a number and back, "0002"
// into "2", would no longer be found. The numbering has gaps, such as 0001 and 0006, so a code
// read from a file may have no text here. Three texts stand under two codes each: 0008 and 0108,
// 0016 and 0106, 0021 and 0107. A text therefore does not lead back to one code. Not every entry
// is a refusal, as 0000 reports approval.
const MotiveTable& trend_bank_motivos() {
  // Four-digit codes, whatever the occurrence.
  static const MotiveTable table{
      {{},
       {
           {"0000", "Instrução Aprovada"},
           {"0002", "Código do Registro de Detalhe Inválido"},
           {"0003", "Código de Ocorrência inválido"},
           {"0004", "Código de Ocorrência não permitida para esta carteira"},
           {"0005", "Código de Ocorrência não numérico"},
           {"0007", "Código da empresa inválido"},
           {"0008", "Nosso número inválido"},
           {"0009", "Nosso número duplicado"},
           {"0010", "Carteira inválida"},
           {"0016", "Data de vencimento inválida"},
           {"0021", "Espécie do título inválida"},
           {"0022", "Espécie do título não permitida para a carteira"},
           {"0024", "Data de emissão inválida"},
           {"0029", "Valor do desconto inválido"},
           {"0031", "Concessão de desconto já existente"},
           {"0033", "Valor do abatimento inválido"},
           {"0034", "Concessão de abatimento já existente"},
           {"0038", "Prazo para protesto inválido"},
           {"0039", "Pedido de protesto não permitido para o título"},
           {"0040", "Título com ordem de protesto emitido"},
           {"0041", "Pedido de cancelamento/sustação para título sem instrução de protesto"},
           {"0060", "Movimento para título não cadastrado"},
           {"0101", "CGC ou CPF inválido"},
           {"0102", "CEP inválido"},
           {"0103", "Número do título não inválido"},
           {"0104", "Valor do título não informado"},
           {"0105", "Data de emissão não informada"},
           {"0106", "Data de vencimento inválida"},
           {"0107", "Espécie do título inválida"},
           {"0108", "Nosso número inválido"},
           {"0109", "Códido do registro de detalhe inválido"},
           {"0110", "Código do ocorrência inválido"},
           {"0111", "Sacado com título protestado"},
           {"0112", "Sacado com cheque devolvido"},
           {"0113", "Sacado com limite de crédito ultrapassado"},
           {"0114", "Título com prazo longo"},
           {"0115", "Cedente com limite de crédito ultrapassado"},
           {"0116", "Nome do sacado inválido"},
           {"0150", "Título recusado na operação"},
           {"9001", "Nome do arquivo inválido"},
           {"9002", "Identificação do registro header inválido"},
           {"9003", "Código de serviço inválido"},
           {"9004", "Tamanho do registro inválido"},
           {"9005", "Código do cliente no header inválido"},
           {"9006", "Data de gravação inválida"},
           {"9007", "Sequencial do registro header inválido"},
           {"9008", "Código do cliente no registro detalhe inválido"},
           {"9009", "Sequencial do registro detalhe inválido"},
           {"9010", "Sequencial do registro trailler inválido"},
           {"9011", "Registro inválido"},
           {"9012", "Código de barras inválido"},
           {"9013", "Título já existente com o código informado"},
       }},
  };
  // The table is a function-local static, so a caller may keep its address for as long as static
  // objects live.
  return table;
}

}  // namespace importers
