#include "importers/industrial_motivos.h"

namespace importers {

const MotiveTable& industrial_motivos() {
  // Tables by occurrence: 3 rejected entry, 15 rejected write-off, 16 rejected instruction.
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
           {"25", "CNPJ ou CPF do sacado inválido (aceito com restrições)"},
           {"26", "Espécies de documento inválida (difere de 01...10,13 e 99)"},
           {"27", "Data de emissão do título inválida"},
           {"28", "Seu número não informado"},
           {"29", "CEP é igual a espaço ou zeros; ou não numérico"},
           {"30", "Valor do título não numérico ou inválido"},
           {"36", "Valor de permanência não numérico"},
           {"37",
            "Valor de permanência inconsistente, pois, dentro de um mês, será maior que o valor do "
            "título"},
           {"38", "Valor de desconto/abatimento não numérico ou inválido"},
           {"39", "Valor de abatimento não numérico"},
           {"42", "Título já existente em nossos registros. Nosso número não aceito "},
           {"43", "Título enviado em duplicidade nesse movimento"},
           {"44", "Título zerado ou em branco; ou não numérico na remessa"},
           {"46", "Título enviado fora da faixa de Nosso Número, estipulada para o cliente"},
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
           {"60", "CNPJ/CPF do sacado inválido - título recusado"},
           {"87", "Excede Prazo máximo entre emissão e vencimento"},
           {"AE", "Título não possui abatimento"},
           {"AG", "Movimento não permitido - Título à vista ou contra apresentação"},
           {"AK", "Título pertence a outro cliente"},
           {"AL", "Sacado impedido de entrar nesta cobrança"},
           {"AY", "Título deve estar em aberto e vencido para acatar protesto"},
           {"BC", "Análise gerencial-sacado inválido p/operação crédito"},
           {"BD", "Análise gerencial-sacado inadimplente"},
           {"BE", "Análise gerencial-sacado difere do exigido"},
           {"BF", "Análise gerencial-vencto excede vencto da operação de crédito"},
           {"BG", "Análise gerencial-sacado com baixa liquidez"},
           {"BH", "Análise gerencial-sacado excede concentração"},
           {"CB", "Título possui protesto efetivado/a efetivar hoje"},
           {"CC", "Valor de iof incompatível com a espécie documento"},
           {"CD", "Efetivação de protesto sem agenda válida"},
           {"CE", "Título não aceito - pessoa física"},
           {"CF", "Excede prazo máximo da entrada ao vencimento"},
           {"CG", "Título não aceito - por análise gerencial"},
           {"CH", "Título em espera - em análise pelo banco"},
           {"CJ", "Análise gerencial-vencto do titulo abaixo przcurto"},
           {"CK", "Análise gerencial-vencto do titulo abaixo przlongo"},
           {"CS", "Título rejeitado pela checagem de duplicatas"},
           {"CT", "Título já baixado"},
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
  return table;
}

const MotiveTable& rendimento_motivos() {
  // The Industrial do Brasil tables with more rejected-entry texts, two of them
  // worded otherwise.
  static const MotiveTable table = industrial_motivos().with({
      {{3},
       {
           {"42", "Título já existente em nossos registros. Nosso número não aceito"},
           {"46", "Título enviado fora da faixa de Nosso Número, estipulada para o cliente."},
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
