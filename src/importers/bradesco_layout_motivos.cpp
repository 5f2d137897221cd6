/*
 * Derives motive tables from the Bradesco one by chaining without(), which takes out whole
 * occurrences or chosen codes, and with(), which lays further texts on top. A text belongs to an
 * occurrence and a motive code together, since the same code can read differently under another
 * occurrence. The steps apply from left to right, so removals come before the additions that
 * refill what they emptied. Each table is built on the first call and stays for the life of the
 * program, which the layouts count on when they keep its address.
 */
#include "importers/bradesco_layout_motivos.h"

#include "importers/bradesco_motivos.h"
#include "importers/correspondent_motivos.h"
#include "importers/factoring_motivos.h"

namespace importers {

// Changes two texts and inherits the rest. The pair decides which: code "42" under occurrence 27
// gets the Telefinaxis wording, while "42" under occurrence 32 still reads as in the Bradesco
// table, and for code "28" it is occurrence 32 that changes. A correction made in the Bradesco
// table therefore reaches Finaxis too, except for these two pairs.
const MotiveTable& finaxis_motivos() {
  // with() is called on a shared table and its result is stored as a new one, so these wordings do
  // not reach the other layouts that use Bradesco's texts directly.
  static const MotiveTable table = bradesco_motivos().with({
      {{27}, {{"42", "Código para baixa/devolução via Telefinaxis inválido"}}},
      {{32}, {{"28", "Código de desconto via TeleFinaxis inválido"}}},
  });
  // The static itself is handed out, not a copy: finaxis() takes the address of this result, which
  // needs an object that outlives the call.
  return table;
}

// Layers four sources: Bradesco's texts without occurrence 3, the correspondents' texts, the
// industrial ones, and last the texts written out here for occurrences 3 and 16. Used by the
// bocombbm107() layout, whose motive field holds four codes in eight characters; bocombbm(),
// despite the similar name, stays on the plain Bradesco table. A motive field starting with "21AA"
// on a line of occurrence 3 gives "Movimento para título não cadastrado no sistema" and then
// "Serviço de cobrança inválido".
const MotiveTable& bocombbm107_motivos() {
  // The order of the chain carries meaning. Occurrence 3 is emptied first, so a Bradesco text for
  // a code that no later step supplies does not linger under it; emptying it at the end would also
  // delete the list written below. Occurrence 16 is not emptied, so its list here adds to what the
  // earlier steps hold, or rewords it. Codes are strings because many have letters ("AA", "G1")
  // and others a leading zero: "05" must be written with both characters, as it stands in the
  // line, while occurrences are plain numbers, 3 for "03".
  static const MotiveTable table =
      bradesco_motivos()
          .without({3})
          .with(correspondent_motivos())
          .with(industrial_bocom_motivos())
          .with({
              {{3},
               {
                   {"21", "Movimento para título não cadastrado no sistema"},
                   {"26", "Espécie de documento inválida"},
                   {"36", "Valor de permanência (mora) não numérico"},
                   {"51", "Tipo/Número de Inscrição Sacador/Avalista Inválido"},
                   {"52", "Sacador/Avalista não informado"},
                   {"AA", "Serviço de cobrança inválido"},
                   {"AB", "Serviço de \"0\" ou \"5\" e banco cobrador <> zeros"},
                   {"AI", "Nossa carteira inválida"},
                   {"AJ", "Modalidade com bancos correspondentes inválida"},
                   {"AU", "Data da ocorrência inválida"},
                   {"AV", "Valor da tarifa de cobrança inválida"},
                   {"AX", "Título em pagamento parcial"},
                   {"BC", "Análise gerencial - sacado inválido p/operação crédito"},
                   {"BD", "Análise gerencial - sacado inadimplente"},
                   {"BE", "Análise gerencial - sacado difere do exigido"},
                   {"BF", "Análise gerencial - vencto excede vencto da operação de crédito"},
                   {"BG", "Análise gerencial - sacado com baixa liquidez"},
                   {"BH", "Análise gerencial - sacado excede concentração"},
                   {"CJ", "Análise gerencial - vencto do título abaixo prz curto"},
                   {"CK", "Análise gerencial - vencto do título abaixo prz longo"},
                   {"DM", "Cliente sem Código de Flash cadastrado no cobrador"},
                   {"DN", "Título Descontado com Prazo ZERO – Recusado"},
                   {"DP", "Data de Referência menor que a Data de Emissão do Título"},
                   {"DT", "Nosso Número do Correspondente não deve ser informado"},
                   {"EB", "HSBC não aceita endereço de sacado com mais de 38 caracteres"},
                   {"G1", "Endereço do sacador incompleto ( lei 12.039)"},
                   {"G2", "Sacador impedido de movimentar"},
                   {"G3", "Concentração de cep não permitida"},
                   {"G4", "Valor do título não permitido"},
                   {"HA", "Serviço e Modalidade Incompatíveis"},
                   {"HB", "Inconsistências entre Registros Título e Sacador"},
                   {"HC", "Ocorrência não disponível"},
                   {"HD", "Título com Aceite"},
                   {"HF", "Baixa Liquidez do Sacado"},
                   {"HG", "Sacado Informou que não paga Boletos"},
                   {"HH", "Sacado não confirmou a Nota Fiscal"},
                   {"HI", "Checagem Prévia não Efetuada"},
                   {"HJ", "Sacado desconhece compra e Nota Fiscal"},
                   {"HK", "Compra e Nota Fiscal canceladas pelo sacado"},
                   {"HL", "Concentração além do permitido pela área de Crédito"},
                   {"HM", "Vencimento acima do permitido pelo área de Crédito"},
                   {"HN", "Excede o prazo limite da operação"},
                   {"IX", "Título de Cartão de Crédito não aceita instruções"},
                   {"JB", "Título de Cartão de Crédito inválido para o Produto"},
                   {"JC", "Produto somente para Cartão de Crédito"},
                   {"JH", "CB Direta com operação de Desconto Automático"},
                   {"JI", "Espécie de Documento incompatível para produto de Cartão de Crédito"},
                   {"JK", "Produto não permite alterar Valor e Vencimento"},
                   {"JQ", "Título em Correspondente - Alteração não permitida"},
                   {"JS", "Título possui Desc/Abatim/Mora/Multa"},
                   {"JT", "Título possui Agenda"},
                   {"KC", "Título já Sustado"},
                   {"KD", "Serviço de Cobrança não permitido para carteira"},
                   {"KE", "Título possui caracteres não permitidos."},
                   {"KF", "Operação fechada para novas entradas"},
                   {"KG", "Nosso número bancos duplicado."},
                   {"ZQ", "Sem informação da Nota Fiscal Eletrônica"},
                   {"ZR", "Chave de Acesso NF Rejeitada"},
                   {"ZS", "Chave de Acesso NF Duplicada"},
                   {"ZT", "Quantidade NF excede a quantidade permitida (30)"},
                   {"ZU", "Chave de Acesso NF inválida"},
               }},
              {{16},
               {
                   {"05", "Data de Vencimento inválida ou fora do prazo mínimo"},
                   {"14", "Data de desconto inválida ou maior que a data de vencimento"},
                   {"19", "Data de desconto inválida ou maior que a data de vencimento"},
                   {"26", "Espécie de documento inválida"},
                   {"36", "Valor de permanência (mora) não numérico"},
                   {"37", "Título Descontado – Instrução não permitida para a carteira"},
                   {"44", "Título zerado ou em branco; ou não numérico na remessa"},
                   {"51", "Tipo/Número de Inscrição Sacador/Avalista Inválido"},
                   {"53", "Prazo de vencimento do título excede ao da contratação"},
                   {"57",
                    "Remessa contendo duas instruções incompatíveis – não protestar e dias de "
                    "protesto ou prazo para protesto inválido."},
                   {"AA", "Serviço de cobrança inválido"},
                   {"AE", "Título não possui abatimento"},
                   {"AG", "Movimento não permitido - Título à vista ou contra apresentação"},
                   {"AH", "Cancelamento de valores inválidos"},
                   {"AI", "Nossa carteira inválida"},
                   {"AK", "Título pertence a outro cliente"},
                   {"AU", "Data da ocorrência inválida"},
                   {"AY", "Título deve estar em aberto e vencido para acatar protesto"},
                   {"BA", "Banco Correspondente Recebedor não é o Cobrador Atual"},
                   {"BB", "Título deve estar em cartório para baixar"},
                   {"CB", "Título possui protesto efetivado/a efetivar hoje"},
                   {"CW", "Título já transferido"},
                   {"DO", "Título em Prejuízo"},
                   {"IX", "Título de Cartão de Crédito não aceita instruções"},
                   {"JK", "Produto não permite alteração de valor de título"},
                   {"JQ", "Título em Correspondente - Não alterar Valor"},
                   {"JS", "Título possui Descontos/Abto/Mora/Multa"},
                   {"JT", "Título possui Agenda de Protesto/Devolução"},
               }},
          });
  // Some codes appear in both lists with texts of their own: "JK" is "Produto não permite alterar
  // Valor e Vencimento" under occurrence 3, but "Produto não permite alteração de valor de título"
  // under 16. Others, such as "AA" and "IX", repeat the same text, because an entry serves only
  // the occurrence it is listed under. A change of wording has to be made in each list where it
  // applies.
  return table;
}

// Starts from Bradesco's table, removes what does not apply, then rewords and adds. The removals
// come in two forms: with occurrences alone, as for 28, everything under them goes; with a second
// list, only those codes go, under each occurrence named, so "38" leaves both 2 and 3 but may
// remain elsewhere. Occurrence 28 is the one that is emptied and then refilled, so its without()
// must stay ahead of with(). For the other occurrences, no code removed here is added again below.
const MotiveTable& bmp_motivos() {
  // Bradesco's texts, but for the codes BMP does not write and the texts it
  // words otherwise or adds.
  static const MotiveTable table =
      bradesco_motivos()
          .without({28})
          .without({2, 3}, {"38", "39", "67", "68", "69", "70", "71", "72", "73", "74", "75"})
          .without({10}, {"15"})
          .without({32}, {"07", "38", "39", "40", "41", "42"})
          .with({
              {{2},
               {
                   {"01", "Código do Banco inválido"},
                   {"02", "Pendente de Autorização (Autorização Débito Automático)"},
                   {"03",
                    "Pendente de Ação do Pagador (autorização Débito Automática – DATA "
                    "VENCIMENTO)"},
                   {"04", "Código do movimento não permitido para a carteira"},
                   {"15", "Características da cobrança incompatíveis"},
                   {"27", "Valor/taxa de juros mora inválido"},
                   {"45", "Nome do Pagador inválido"},
                   {"46", "Tipo/num. de inscrição do Pagador inválidos"},
                   {"47", "Endereço do Pagador não informado"},
                   {"48", "CEP Inválido"},
                   {"53", "Nº de inscrição do Pagador/avalista inválidos (CPF/CNPJ)"},
                   {"54", "Pagador/avalista não informado"},
                   {"87", "Título baixado por Coobrigação e devolvido para carteira"},
               }},
              {{3},
               {
                   {"13", "Identificação da emissão do bloqueto inválida"},
                   {"23", "Tipo Pagamento não contratado"},
                   {"27", "Valor/Taxa de Juros Mora Invalido"},
                   {"28", "Código do desconto inválido"},
                   {"29", "Valor Desconto > ou = valor título"},
                   {"34", "Valor do Abatimento Maior ou Igual ao Valor do Título"},
                   {"35", "Informe um Código Juros Título válido"},
                   {"36", "Informe um Código Multa Título válido"},
                   {"37", "Informe um UF do Pagador válido"},
                   {"44", "Código da Moeda Inválido"},
                   {"45", "Nome do pagador não informado"},
                   {"46", "Tipo/número de inscrição do pagador inválidos"},
                   {"47", "Endereço do pagador não informado"},
                   {"48", "CEP Inválido"},
                   {"49", "CEP sem Praça de Cobrança"},
                   {"51", "Tipo Sacador/Avalista inválido"},
                   {"52", "Identificador do Sacador/Avalista inválido"},
                   {"53", "Nome/Razão Social do Sacador/Avalista não informado"},
                   {"59", "Valor/Percentual da Multa Inválido"},
                   {"65", "Limite excedido"},
                   {"79", "Data de Juros de Mora Inválida"},
                   {"80", "Data do Desconto Inválida"},
                   {"86", "Seu Número Inválido"},
                   {"88",
                    "Para esse modelo de boleto, não é permitido o tipo de juros selecionado"},
                   {"89", "Boleto de Proposta ou Depósito e Aporte deve ser isento de juros"},
                   {"90", "Boleto de Proposta ou Depósito e Aporte deve ser isento de multa"},
                   {"91",
                    "Para registrar um boleto híbrido, a conta atrelada ao cedente deve ter pelo "
                    "menos uma chave PIX registrada"},
                   {"92",
                    "Para boleto híbrido, a data de vencimento deve ser maior que a data atual"},
                   {"93",
                    "Para boleto híbrido, a data de expiração deve ser maior que a data de "
                    "vencimento"},
                   {"94",
                    "Para boleto híbrido, a data do desconto deve ser maior que a data atual e "
                    "menor que a data do vencimento"},
                   {"95", "Saldo insuficiente para registrar o boleto"},
                   {"96",
                    "Código de juros Percentual Dias Corridos não permitido para o tipo de modelo "
                    "de cálculo 01"},
                   {"97", "Código de barras já utilizado"},
                   {"98", "O conteúdo do texto informativo do cliente beneficiário é inválido"},
               }},
              {{6},
               {
                   {"15", "Crédito Indisponível"},
               }},
              {{9},
               {
                   {"10", "Baixa Comandada pelo cliente"},
               }},
              {{10},
               {
                   {"00", "Baixado Conforme Instruções da Agência"},
                   {"16", "Título Baixado pelo Banco por decurso Prazo"},
                   {"20", "Titulo Baixado e Transferido para Desconto"},
               }},
              {{17},
               {
                   {"00", "Crédito Indisponível"},
               }},
              {{24},
               {
                   {"49", "CEP sem praça de Cobrança"},
               }},
              {{27},
               {
                   {"02", "Código do registro detalhe Invalido"},
                   {"16", "Data Vencimento Invalida"},
                   {"18", "Vencimento Fora do Prazo de Operação"},
                   {"20", "Valor Título Inválido"},
                   {"42", "Código para baixa/devolução inválido"},
                   {"45", "Nome do sacado não informado ou inválido"},
                   {"46", "Tipo/Número de Inscrição do Sacado inválido"},
                   {"47", "Endereço do sacado não informado"},
                   {"48", "CEP Inválido"},
               }},
              {{28},
               {
                   {"02", "Tarifa de permanência título cadastrado"},
                   {"12", "Tarifa de registro"},
                   {"13", "Tarifa de registro"},
                   {"14", "Tarifa título pago compensação"},
                   {"15", "Tarifa título baixado não pago"},
                   {"17", "Tarifa concessão abatimento"},
                   {"18", "Tarifa cancelamento de abatimento"},
                   {"19", "Tarifa concessão desconto"},
                   {"20", "Tarifa cancelamento desconto"},
                   {"40", "Baixa registro em duplicidade"},
                   {"41", "Tarifa título baixado decurso prazo"},
                   {"43", "Tarifa título baixado via remessa"},
                   {"45", "Tarifa título baixado conf. Pedido"},
                   {"99", "Tr.Tít. Baixado por decurso prazo"},
               }},
              {{32},
               {
                   {"02", "Código Registro Detalhe Inválido"},
                   {"23", "Tipo Pagamento não contratado"},
                   {"26", "Código Juros Mora Inválido"},
                   {"27", "Valor/Taxa Juros Mora Inválido"},
                   {"28", "Código de desconto inválido"},
                   {"45", "Nome do Pagador não informado"},
                   {"46", "Tipo/número de inscrição do Pagador inválidos"},
                   {"47", "Endereço do Pagador não informado"},
                   {"52", "Unidade da Federação Inválida"},
                   {"53", "Tipo de inscrição do pagador avalista inválidos"},
                   {"65", "Limite Excedido"},
                   {"66", "Numero Autorização Inexistente"},
               }},
          });
  // A code without an entry in the lists above keeps Bradesco's text, unless a without() step took
  // it out. So code "15" has a text of its own under occurrence 2 and another under 6, but under
  // 10 it has none, being removed there and not put back. To reword a code, an entry in with() is
  // enough; to retire one, it must go into a without() list, since deleting its entry from with()
  // would bring back the Bradesco text where there is one.
  return table;
}

}  // namespace importers
