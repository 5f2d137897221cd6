/*
 * Holds the texts behind the two-character motive codes in the returns of two banks. Each function
 * builds its table on the first call and hands out a reference to that same object from then on. A
 * table is a list of groups: the occurrences a group is for, its code and text pairs and, in some,
 * a closing flag. The code alone does not settle the text, because one code can stand in several
 * groups with different meanings.
 */
#include "importers/citibank_bic_motivos.h"

namespace importers {

// Code 09 shows why the occurrence matters: under occurrence 10 it reads "Comandada pelo Banco",
// in the group with no occurrences "Nosso Número duplicado". The closing true is what makes a
// group stand alone, so a 09 under occurrence 6, which that group does not list, must not borrow
// the rejection text.
const MotiveTable& citibank_motivos() {
  // Occurrences 6, 10, 15 and 17 read their own table only; every other one
  // the rejection table.
  static const MotiveTable table{
      {{6},
       {
           {"01", "Por saldo"},
           {"02", "Por conta"},
           {"03", "No próprio Banco"},
           {"04", "Compensação Eletrônica (CEL)"},
           {"05", "Compensação Convencional"},
           {"07", "Após feriado local"},
       },
       true},
      {{10},
       {
           {"09", "Comandada pelo Banco"},
           {"10", "Comandada Cliente/CNAB"},
           {"11", "Comandada Cliente On-line"},
           {"12", "Decurso de Prazo Cliente"},
           {"13", "Decurso de Prazo Banco"},
           {"14", "Protestado"},
       },
       true},
      {{15},
       {
           {"08", "Em cartório"},
       },
       true},
      {{17},
       {
           {"01", "Por saldo"},
           {"02", "Por conta"},
           {"03", "No próprio Banco"},
           {"04", "Compensação Eletrônica (CEL)"},
       },
       true},
      {{},
       {
           {"09", "Nosso Número duplicado"},
           {"11", "Forma de cadastro do título inválida"},
           {"15", "Caracter stica da cobrança incompleta"},
           {"16", "Id. registro de dados diferente de 1 (pos.1)"},
           {"18", "Vencimento fora do prazo de operação"},
           {"19", "Rejeitado por processo de crédito"},
           {"22", "Número bancário inválido (pos.63)"},
           {"23", "Nosso Número já validado anteriormente"},
           {"24", "Código de carteira inválido (pos. 108)"},
           {"25", "Id. Ocorrência inválido (pos.109)"},
           {"26", "Seu número inválido (pos. 111)"},
           {"27", "Data de vencimento inválida (pos. 121)"},
           {"28", "Valor do t tulo inválido (pos.127)"},
           {"29", "Banco cobrador inválido (pos.140)"},
           {"30", "Desconto a conceder não confere"},
           {"31", "Tipo de emissão inválida (pos.148)"},
           {"32", "Código de aceite diferente de N (pos. 150)"},
           {"33", "Data de emissão inválida (pos.151)"},
           {"34", "Cod. Instrução inválido (pos.157)"},
           {"38", "Prazo para protesto inválido (t tulo à vencer)"},
           {"39", "Pedido de protesto não permitido para o t tulo"},
           {"41", "Tipo ou n.º inscrição sacado inválida (pos.219)"},
           {"43", "Falta nome do sacado (pos.235)"},
           {"44", "Falta endereço do sacado (pos.275)"},
           {"46", "Cep inválido ou praça não coberta (pos.330)"},
           {"47", "Falta Cidade do sacado (pos.335)"},
           {"48", "Falta Sigla da UF do sacado ( os.350)"},
           {"49", "Sigla UF incompatível com o CEP"},
           {"50", "Número de seq. de dados inválida (pos.395)"},
           {"52", "Id.de trailler diferente de 9"},
       }},
  };
  return table;
}

// Kept apart from the table above because the codes clash: 15 is a duplicate title here and an
// incomplete charge characteristic there.
const MotiveTable& bic_motivos() {
  // Must stay static: bic() in citibank_prosper_bic.cpp stores this table's address in a layout
  // that outlives the call.
  static const MotiveTable table{
      {{},
       {
           {"08", "Vencimento não validado"},
           {"12", "Ocorrência não cadastrada"},
           {"13", "CEP, Endereço ou praça inválido ou não atendido"},
           {"14", "Agência cobradora não permitida"},
           {"15", "Título duplicado"},
           {"16", "Sacado com nome, CNPJ/CPF inválidos"},
           {"17", "Erro dígito nosso número"},
           {"18", "Título vencido"},
           {"19", "CEP não cobrado Banco Correspondente"},
           {"99", "Título rejeitado pelo banco"},
       }},
  };
  return table;
}

}  // namespace importers
