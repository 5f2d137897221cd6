/*
 * Builds Daycoval's motive texts from the table shared by the correspondent banks. The shared
 * occurrence 3 is taken out whole and replaced by a full list, while 15 stays as shared and 16 is
 * changed in a few codes. The result is one constant table, keyed first by occurrence and then by
 * code.
 */
#include "importers/daycoval_motivos.h"

#include "importers/correspondent_motivos.h"

namespace importers {

// The order of the two steps matters: without({3}) has to come before with(), or it would drop the
// bank's own list as well. Removing the shared texts first also keeps them from showing through
// for codes this list lacks, such as "09" or "18". The same code can mean different things by
// occurrence: "04" is an invalid state under 3 but an invalid due date under 16, so entries cannot
// be moved between the blocks.
const MotiveTable& daycoval_motivos() {
  // Tables by occurrence: 3 rejected entry, of its own; 15 rejected write-off
  // and 16 rejected instruction, the correspondents' with six worded otherwise.
  static const MotiveTable table = correspondent_motivos().without({3}).with({
      {{3},
       {
           {"03", "CEP inválido - não temos cobrador - Cobrador não Localizado"},
           {"04", "Sigla de estado inválida"},
           {"05", "Data de vencimento inválida"},
           {"06", "Código do banco inválido"},
           {"07", "Valor do título é menor ou igual a zero"},
           {"08", "Nome do Sacado não informado"},
           {"10", "Logradouro não informado"},
           {"14", "Registro em duplicidade"},
           {"16", "Valor de desconto informado e data não informada"},
           {"17", "Data de desconto informada e valor não informado"},
           {"19", "Data de desconto maior que a data de vencimento"},
           {"20", "Valor de IOF não numérico"},
           {"22", "Valor de desconto = abatimento maior que o valor do título"},
           {"24", "Tipo de inscrição do sacado inválido (difere de 01 e 02)"},
           {"25", "CGC ou CPF do sacado inválido (aceito com restrições)"},
           {"26", "Espécie de documento inválida (difere de 01... 10,13 e99)"},
           {"27", "Data de emissão do título inválida"},
           {"28", "Seu número não informado"},
           {"29", "CEP é igual a espaço ou zero, ou não numérico"},
           {"30", "Valor do título não numérico"},
           {"36", "Valor de permanência não numérico"},
           {"37",
            "Valor de permanência inconsistente, pois dentro de um mês, será maior que o valor do "
            "título"},
           {"38", "Valor de desconto não numérico"},
           {"39", "Valor de abatimento não numérico"},
           {"41", "Remessa de cobrança expressa sendo que a carteira não é de cobrança simples"},
           {"42", "Título já existente em nossos registros. Nosso Número não aceito"},
           {"43", "Título enviado em duplicidade nesse movimento"},
           {"44", "Título zerado ou em branco, ou não numérico em remessa de cobrança expressa"},
           {"45", "Título inválido - cobrança expressa"},
           {"46",
            "Título enviado fora da faixa de nosso número, estipulada para cobrança expressa(de "
            "800.000 a 999.999)"},
           {"53", "Prazo de vencimento do título excede da contratação"},
           {"54", "Banco informado não é nosso correspondente 140-142"},
           {"55",
            "Banco Corr. informado não cobra este CEP ou não possui faixas de CEP cadastradas"},
           {"56", "Nosso número Corr. não foi informado"},
           {"57",
            "Remessa contendo duas instruções incompatíveis - não protesta e dias de protesto"},
       }},
      {{16},
       {
           {"04", "Data de Vencimento não numérica ou inválida"},
           {"20", "Campo livre informado"},
           {"22", "Título baixada ou liquidado"},
           {"27", "Instrução não aceita, pôr não ter sido emitida ordem de protesto ao cartório"},
           {"29", "Título não tem instrução de cartório ativa"},
           {"40", "Instrução recusada - cobrança vinculada / caucionada"},
       }},
  });
  // The table is a local static, so correspondent_motivos() is called on first use and not at
  // program start, and no order of initialization between source files matters. The reference
  // stays valid until the program ends.
  return table;
}

}  // namespace importers
