/*
 * Holds the bank's error texts, in Portuguese, under the number of the flag that stands for each.
 * The Rural layout pairs this table with flag_positions for a field of 61 characters at 334-394,
 * which is why the keys stop at 61. The table is constant data, built on the first call and shared
 * by the later ones.
 */
#include "importers/rural_motivos.h"

namespace importers {

// The keys are text without leading zeros: position 7 is found as "7", while "07" is not in the
// table. The numbers have gaps: 24, 26, 41, 46, 51, 53, 54, 57 and 58 have no text, so a lookup
// must allow for a flag without one. Each text belongs to its position, so a new one goes in under
// its own number and the others keep theirs.
const MotiveTable& rural_motivos() {
  // By the position of the error's flag, whatever the occurrence.
  static const MotiveTable table{
      {{},
       {
           {"1", "CÓDIGO MOEDA INVÁLIDO"},
           {"2", "CÓDIGO MOEDA INVÁLIDO PARA SEGURO - REAIS"},
           {"3", "CÓDIGO MOEDA / MORA INCONSISTENTES"},
           {"4", "VALOR EM REAIS - MORA EM MOEDA"},
           {"5", "PROIBIDO PROTESTAR - TÍTULO NÃO VENCIDO"},
           {"6", "ESPÉCIE DOCUMENTO INVÁLIDA"},
           {"7", "ESPÉCIE DOCUMENTO INEXISTENTE"},
           {"8", "TIPO DE OPERAÇÃO INV. P/ SEGUROS C/ IOS"},
           {"9", "TIPO DE OPERAÇÃO INEXISTENTE"},
           {"10", "CONTRATO PROIBIDO PARA ESTA CARTEIRA"},
           {"11", "FALTA NÚMERO DO CONTRATO"},
           {"12", "PROIBIDO INFORMAR TIPO DE CONTA"},
           {"13", "TIPO DE CONTA DO CONTRATO INEXISTENTE"},
           {"14", "DÍGITO DO CONTRATO NÃO CONFERE"},
           {"15", "CONTRATO INEXISTENTE"},
           {"16", "DATA DA EMISSÃO INVÁLIDA"},
           {"17", "VALOR DO TÍTULO INVÁLIDO"},
           {"18", "DATA VENCIMENTO INVÁLIDA"},
           {"19", "DATA DE VENCIMENTO ANTERIOR À EMISSÃO"},
           {"20", "FALTA VENCIMENTO DESCONTO"},
           {"21", "DATA VENCIMENTO DESCONTO INVÁLIDA"},
           {"22", "DATA DESCONTO POSTERIOR AO VENCIMENTO"},
           {"23", "FALTA VALOR DESCONTO"},
           {"25", "BANCO/AGÊNCIA COBRADOR INEXISTENTE"},
           {"27", "VALOR/TAXA DE MORA MUITO ALTO"},
           {"28", "FALTA CEP, BANCO E AGÊNCIA COBRADOR"},
           {"29", "FALTA NOME DO SACADO"},
           {"30", "FALTA ENDEREÇO"},
           {"31", "FALTA CIDADE"},
           {"32", "FALTA ESTADO"},
           {"33", "ESTADO INVÁLIDO"},
           {"34", "FALTA CPF/CGC DO SACADO"},
           {"35", "FALTA NUMERAÇÃO - BLOQUETE CLIENTE"},
           {"36", "TÍTULO PRÉ-NUMERADO JÁ EXISTENTE"},
           {"37", "DÍGITO NOSSO NÚMERO NÃO CONFERE"},
           {"38", "SERVIÇO INVÁLIDO"},
           {"39", "REGISTRO 2 - MENSAGEM INVÁLIDO OU INEXIST."},
           {"40", "DÍGITO DO CLIENTE /CONTRATO COM ERRO"},
           {"42", "TÍTULO INEXISTENTE"},
           {"43", "TÍTULO LIQUIDADO"},
           {"44", "TÍTULO NÃO PODE SER BAIXADO"},
           {"45", "VALOR NOMINAL INCORRETO"},
           {"47", "FALTA TIPO DE CONTA DO CONTRATO"},
           {"48", "CPF/CNPJ DO SACADOR COM ERRO"},
           {"49", "CPF/CNPJ DO SACADOR IGUAL CPF/CNPJ DO CEDENTE"},
           {"50", "CPF/CNPJ DO SACADOR IGUAL CPF/CNPJ DO SACADO"},
           {"52", "VALOR ABATIMENTO INVÁLIDO"},
           {"55", "FALTA TIPO DE PESSOA PARA ALTERAR CGC/CPF"},
           {"56", "CPF/CNPJ DO SACADO COM ERRO"},
           {"59", "ACEITE INVÁLIDO PARA ESPÉCIE DOCUMENTO"},
           {"60", "ALTERAÇÃO PRAZO PROTESTO INVÁLIDO"},
           {"61", "DEPOSITÁRIA NÃO CADASTRADA"},
       }},
  };
  // The reference stays valid until static objects are destroyed at exit; the Rural layout relies
  // on this, as its motives hold the table's address.
  return table;
}

}  // namespace importers
