/*
 * Builds the motive texts of this return by laying its own lists over the factoring companies'
 * shared table. The layout in credit_partners.cpp hands the result to the engine, which looks up
 * the motive field's two-character codes under the line's occurrence.
 */
#include "importers/credit_partners_motivos.h"

#include "importers/factoring_motivos.h"

namespace importers {

// A code counts only under its occurrence: "44" is listed here for 39 and not for 3, so a new text
// must go into the block of the right occurrence.
const MotiveTable& credit_partners_motivos() {
  static const MotiveTable table = factoring_motivos().with({
      {{3},
       {
           {"36", "Dados Fiscais Inválidos"},
           {"37", "Endereço do Sacado Inválido"},
           {"38", "Sacado com Restrições Financeiras"},
           {"39", "Sacado com Alta Concentração"},
           {"40", "Sacado já Definido como Cliente"},
           {"41", "Título com Nota Fiscal Cancelada"},
           {"42", "Divergências na Nota Fiscal"},
           {"43", "Sacado não Paga Factoring"},
           {"46", "Responsável pela Impressão não suportado para a conta"},
           {"50", "Data de Vencimento fora do Prazo Sugerido"},
           {"51", "Sacado do mesmo Grupo Econômico"},
           {"52", "Espécie de Título não suportado para a conta"},
           {"55", "Sacado não pertence ao mesmo Grupo Econômico"},
           {"60", "DACTE Inválido"},
           {"61", "CEP sem Suporte para Protesto"},
       }},
      {{39},
       {
           {"44", "Prorrogação para Mesma Data ou Anterior"},
           {"45", "Já existe esta Instrução em andamento"},
       }},
      {{42},
       {
           {"56", "Título Indevido"},
           {"57", "Título Aceito"},
           {"58", "Divergências na Mercadoria"},
           {"59", "Problemas na Entrega do Boleto"},
       }},
      {{75},
       {
           {"53", "Título Recomprado"},
           {"54", "Título Faturizado"},
       }},
      {{5},
       {
           {"62", "Baixa por ter sido Recomprado"},
       }},
  });
  // The table is built at the first call and stays unchanged, so callers may keep the reference or
  // its address.
  return table;
}

}  // namespace importers
