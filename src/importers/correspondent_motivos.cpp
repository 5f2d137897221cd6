/*
 * Holds rejection texts in three separate tables, each built on its function's first call and
 * returned by reference to the same object afterwards. Entries are grouped by occurrence, since a
 * motive code has a meaning only together with the occurrence it came with. Unlike the Citibank
 * and BIC tables, these have no group with an empty occurrence list, so an occurrence that is not
 * named has no entry. The second and third tables cover occurrence 3 alone and share no code with
 * each other or with that group of the first.
 */
#include "importers/correspondent_motivos.h"

namespace importers {

// The occurrence has to be known before a code is looked up. Code 05 is an invalid due date under
// occurrence 3 and a title already written off or settled under 15; code 30 is an invalid title
// value under 3 and an active instruction not to protest under 16. Where the meaning does agree,
// as with 14 under 3 and 16, the text is written in both groups, so a change to one needs the same
// change in the other.
const MotiveTable& correspondent_motivos() {
  // Codes are text, not numbers: the zero in "05" is part of the code, and occurrence 3 also has
  // codes made of letters, such as "AL".
  static const MotiveTable table{
      {{3},
       {
           {"03", "CEP inválido - Não temos cobrador - Cobrador não Localizado"},
           {"04", "Sigla do Estado inválida"},
           {"05", "Data de Vencimento inválida ou fora do prazo mínimo"},
           {"06", "Código do Banco inválido"},
           {"08", "Nome do sacado não informado"},
           {"10", "Logradouro não informado"},
           {"14", "Registro em duplicidade"},
           {"19", "Data de desconto inválida ou maior que a data de vencimento"},
           {"20", "Valor de IOF não numérico"},
           {"22", "Valor de desconto + abatimento maior que o valor do título"},
           {"27", "Data de emissão do título inválida"},
           {"28", "Seu número não informado"},
           {"29", "CEP é igual a espaço ou zeros; ou não numérico"},
           {"30", "Valor do título não numérico ou inválido"},
           {"37",
            "Valor de permanência inconsistente, pois, dentro de um mês, será maior que o valor do "
            "título"},
           {"38", "Valor de desconto/abatimento não numérico ou inválido"},
           {"39", "Valor de abatimento não numérico"},
           {"42", "Título já existente em nossos registros. Nosso número não aceito"},
           {"43", "Título enviado em duplicidade nesse movimento"},
           {"44", "Título zerado ou em branco; ou não numérico na remessa"},
           {"46", "Título enviado fora da faixa de Nosso Número, estipulada para o cliente."},
           {"53", "Prazo de vencimento do título excede ao da contratação"},
           {"54", "Banco informado não é nosso correspondente 140-142"},
           {"55",
            "Banco correspondente informado não cobra este CEP ou não possui faixas de CEP "
            "cadastradas"},
           {"56", "Nosso número no correspondente não foi informado"},
           {"57",
            "Remessa contendo duas instruções incompatíveis - não protestar e dias de protesto ou "
            "prazo para protesto inválido."},
           {"58", "Entradas Rejeitadas - Reprovado no Represamento para Análise"},
           {"87", "Excede Prazo máximo entre emissão e vencimento"},
           {"AL", "Sacado impedido de entrar nesta cobrança"},
           {"CC", "Valor de iof incompatível com a espécie documento"},
           {"CD", "Efetivação de protesto sem agenda válida"},
           {"CE", "Título não aceito - pessoa física"},
           {"CF", "Excede prazo máximo da entrada ao vencimento"},
           {"CG", "Título não aceito - por análise gerencial"},
           {"CH", "Título em espera - em análise pelo banco"},
       }},
      {{15},
       {
           {"05", "Solicitação de baixa para título já baixado ou liquidado"},
           {"06", "Solicitação de baixa para título não registrado no sistema"},
           {"08", "Solicitação de baixa para título em float"},
       }},
      {{16},
       {
           {"04", "Data de vencimento não numérica ou inválida"},
           {"14", "Registro em duplicidade"},
           {"20", "Campo livre não informado"},
           {"21", "Título não registrado no sistema"},
           {"22", "Título baixado ou liquidado"},
           {"27", "Instrução não aceita, por não ter sido emitida ordem de protesto ao cartório"},
           {"28", "Título tem instrução de cartório ativa"},
           {"29", "Título não tem instrução de carteira ativa"},
           {"30", "Existe instrução de não protestar, ativa para o título"},
           {"37", "Título Descontado - Instrução não permitida para a carteira"},
           {"38",
            "Valor do abatimento não numérico ou maior que a soma do valor do título + permanência "
            "+ multa"},
           {"39", "Título em cartório"},
           {"40", "Instrução recusada - Reprovado no Represamento para Análise"},
           {"99", "Ocorrência desconhecida na remessa"},
       }},
  };
  // A reference to the static object, so its address stays valid after the call.
  return table;
}

// Further motives for occurrence 3. None of these codes is in the occurrence 3 group of
// correspondent_motivos(), so for a reader of both tables the order does not change the text
// found. A new entry should be checked against that group to keep this true.
const MotiveTable& industrial_abc_motivos() {
  static const MotiveTable table{
      {{3},
       {
           {"26", "Espécies de documento inválida (difere de 01...10,13 e 99)"},
           {"AG", "Movimento não permitido - Título à vista ou contra apresentação"},
           {"AK", "Título pertence a outro cliente"},
           {"AY", "Título deve estar em aberto e vencido para acatar protesto"},
           {"BC", "Análise gerencial-sacado inválido p/operação crédito"},
           {"BD", "Análise gerencial-sacado inadimplente"},
           {"BE", "Análise gerencial-sacado difere do exigido"},
           {"BF", "Análise gerencial-vencto excede vencto da operação de crédito"},
           {"BG", "Análise gerencial-sacado com baixa liquidez"},
           {"BH", "Análise gerencial-sacado excede concentração"},
           {"CB", "Título possui protesto efetivado/a efetivar hoje"},
       }},
  };
  return table;
}

// As above, for occurrence 3 and with codes found in neither of the other tables' groups for it.
// Codes 25 and 60 both concern an invalid CNPJ or CPF but differ in outcome: 25 says the title was
// accepted with restrictions, 60 that it was refused. Having a motive here is therefore no proof
// of refusal, and the two texts should not be merged.
const MotiveTable& industrial_bocom_motivos() {
  static const MotiveTable table{
      {{3},
       {
           {"25", "CNPJ ou CPF do sacado inválido (aceito com restrições)"},
           {"60", "CNPJ/CPF do sacado inválido - título recusado"},
           {"AE", "Título não possui abatimento"},
           {"CS", "Título rejeitado pela checagem de duplicatas"},
           {"DA", "Análise gerencial - Entrada de Título Descontado com limite cancelado"},
           {"DB", "Análise gerencial - Entrada de Título Descontado com limite vencido"},
           {"DC", "Análise gerencial - cedente com limite cancelado"},
           {"DD", "Análise gerencial - cedente é sacado e teve seu limite cancelado"},
           {"DE", "Análise gerencial - apontamento no Serasa"},
           {"DG", "Endereço sacador/avalista não informado"},
           {"DH", "Cep do sacador/avalista não informado"},
           {"DI", "Cidade do sacador/avalista não informado"},
           {"DJ", "Estado do sacador/avalista inválido ou n informado"},
       }},
  };
  return table;
}

}  // namespace importers
