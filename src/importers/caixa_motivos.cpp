/*
 * Holds the wording of Caixa's motive codes in a single constant table, which the record maps of
 * both Caixa return versions point to.
 */
#include "importers/caixa_motivos.h"

namespace importers {

// The table is built on the first call and every later call gives the same object. Codes are text,
// so the leading zero belongs to the key: "01" is not "1". The list has gaps, for example nothing
// between "13" and "20", and a code in a gap has no text here.
const MotiveTable& caixa_motivos() {
  // The same texts whatever the occurrence.
  static const MotiveTable table{
      {{},
       {
           {"01", "Movimento sem Beneficiário Correspondente"},
           {"02", "Movimento sem Título Correspondente"},
           {"08", "Movimento para título já com movimentação no dia"},
           {"09", "Nosso Número não pertence ao Beneficiário"},
           {"10", "Inclusão de título já existente na base"},
           {"12", "Movimento duplicado"},
           {"13",
            "Entrada Inválida para Cobrança Caucionada (Beneficiário não possui conta Caução)"},
           {"20",
            "CEP do Pagador não encontrado (não foi possível a determinação da Agência Cobradora "
            "para o título)"},
           {"21",
            "Agência cobradora não encontrada (agência designada para cobradora não cadastrada no "
            "sistema)"},
           {"22",
            "Agência Beneficiário não encontrada (Agência do Beneficiário não cadastrada no "
            "sistema)"},
           {"45", "Data de Vencimento com prazo superior ao limite"},
           {"49", "Movimento inválido para título Baixado/Liquidado"},
           {"50", "Movimento inválido para título enviado a Cartório"},
           {"54", "Faixa de CEP da Agência Cobradora não abrange CEP do Pagador"},
           {"55", "Título já com opção de Devolução"},
           {"56", "Processo de Protesto em andamento"},
           {"57", "Título já com opção de Protesto"},
           {"58", "Processo de devolução em andamento"},
           {"59", "Novo prazo p/ Protesto/Devolução inválido"},
           {"76", "Alteração do prazo de protesto inválida"},
           {"77", "Alteração do prazo de devolução inválida"},
           {"81", "CEP do Pagador inválido"},
           {"82", "CNPJ/CPF do Pagador inválido (dígito não confere)"},
           {"83", "Número do Documento (seu número) inválido"},
           {"84", "Protesto inválido para título sem Número do documento (seu número)"},
       }},
  };
  // The reference must outlive the call: the Caixa record maps store this table's address in their
  // Motives and are themselves static, so a table without static storage would leave them a
  // dangling pointer.
  return table;
}

}  // namespace importers
