/*
 * Composes motive tables in layers, each laid over the one before, so the order of the steps
 * decides which wording a code ends up with. One table is built on another through its function,
 * which makes sure the base exists before it is used, whichever is asked for first. The last table
 * stands alone and is keyed in another way. All are built once and shared by reference.
 */
#include "importers/industrial_motivos.h"

#include "importers/correspondent_motivos.h"

namespace importers {

// The group written out here must come last: its texts for 42 and 46 are meant to stand over those
// of the shared tables.
const MotiveTable& industrial_motivos() {
  // Tables by occurrence: 3 rejected entry, 15 rejected write-off, 16 rejected
  // instruction; codes 42 and 46 of 3 worded apart.
  static const MotiveTable table =
      correspondent_motivos()
          .with(industrial_abc_motivos())
          .with(industrial_bocom_motivos())
          .with({
              {{3},
               {
                   {"36", "Valor de permanência não numérico"},
                   {"42", "Título já existente em nossos registros. Nosso número não aceito "},
                   {"46",
                    "Título enviado fora da faixa de Nosso Número, estipulada para o cliente"},
                   {"CJ", "Análise gerencial-vencto do titulo abaixo przcurto"},
                   {"CK", "Análise gerencial-vencto do titulo abaixo przlongo"},
                   {"CT", "Título já baixado"},
               }},
          });
  return table;
}

// Laying the correspondents' table on a second time is what brings back their wording of 42 and
// 46; without that step the Industrial texts would remain. It applies to any other code both
// tables hold, so a new Industrial text for a code the correspondents also have will not show
// here. The base table itself is not changed.
const MotiveTable& rendimento_motivos() {
  // The Industrial do Brasil tables with codes 42 and 46 worded as the other
  // correspondents word them, and more rejected-entry texts.
  static const MotiveTable table =
      industrial_motivos()
          .with(correspondent_motivos())
          .with({
              {{3},
               {
                   {"51", "Tipo/Número de Inscrição Sacador/Avalista Inválido"},
                   {"DM", "Cliente sem Código de Flash cadastrado no cobrador"},
                   {"DN", "Título Descontado com Prazo ZERO - Recusado"},
                   {"DO", "Título em Prejuízo"},
                   {"DP", "Data de Referência menor que a Data de Emissão do Título"},
                   {"DT", "Nosso Número do Correspondente não deve ser informado"},
                   {"EB", "HSBC não aceita endereço de sacado com mais de 38 caracteres"},
               }},
          });
  return table;
}

// The one list of texts is shared by all the occurrences from 50 to 99, so the table does not tie
// a code to its own occurrence: the caller has to pass the occurrence as the code. Occurrence 68
// with code "68" gives the text on an invalid or short due date. Occurrences such as 50, 81 or 99
// are accepted but have no text of their own.
const MotiveTable& paulista_motivos() {
  // An occurrence of 50 and above is itself the code of its text (53 to 90).
  static const MotiveTable table{
      {{50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66,
        67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83,
        84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 96, 97, 98, 99},
       {
           {"53", "CEP inválido - Não temos cobrador - Cobrador não Localizado"},
           {"54", "Sigla do Estado inválida"},
           {"55", "Moeda não Cadastrada"},
           {"56", "Espécie de Documento Inválida"},
           {"57", "Data Emissão Posterior a Data de Entrada"},
           {"58", "Código da Carteira Inválida"},
           {"59", "Moeda invalida para esta Carteira"},
           {"60", "Contrato Proibido para esta Carteira"},
           {"61", "Falta Número do Contrato"},
           {"62", "Tipo de Conta Contrato Proibido"},
           {"63", "Falta Tipo de Conta do Contrato"},
           {"64", "Dígito Contrato Não Confere"},
           {"65", "Contrato Inexistente"},
           {"66", "Data Emissão Inválida"},
           {"67", "Falta Valor do Título"},
           {"68", "Data Vencimento Inválida ou Prazo Curto"},
           {"69", "Data Vencimento Anterior a Emissão"},
           {"70", "Falta Vencimento Desconto"},
           {"71", "Vencimento Desconto Inválido"},
           {"72", "Vencimento Desconto Posterior Vencimento do Título"},
           {"73", "Falta valor Desconto"},
           {"74", "Valor Desconto Maior que Valor do Título"},
           {"75", "Falta Agência Cobradora"},
           {"76", "Agencia Cobradora não Cadastrada"},
           {"77", "Cobradora Inexistente"},
           {"78", "Falta CEP e Cobradora"},
           {"79", "Falta Nome do Sacado"},
           {"80", "Falta Endereço Sacado"},
           {"83", "Unidade da Federação Inválida"},
           {"90", "Abatimento Maior que Valor do Título"},
       }},
  };
  return table;
}

}  // namespace importers
