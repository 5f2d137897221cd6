/*
 * Builds one motive table for the codes 51 to 83. Its single group names no occurrence, so
 * MotiveTable files each text under the key that stands for any occurrence, and find(3, "55")
 * misses the pair (3, "55") and then falls back to "CEP Irregular". A code outside the range gives
 * a null pointer, and motive_text leaves it out.
 */
#include "importers/indusval_motivos.h"

namespace importers {

const MotiveTable& indusval_motivos() {
  // The same texts whatever the occurrence.
  static const MotiveTable table{
      {{},
       {
           {"51", "Ocorrencia Aceita"},
           {"52", "Especie de Titulo Invalido"},
           {"53", "Nome do Sacado Invalido"},
           {"54", "Endereco do Sacado Invalido"},
           {"55", "CEP Irregular"},
           {"56", "CGC/CPF Sacado Invalido"},
           {"57", "Sacador/Avalista Invalido"},
           {"58", "Codigo de Ocorrencia Invalido"},
           {"59", "Nosso Numero Invalido"},
           {"60", "Carteira Invalida"},
           {"61", "Data de Vencimento Invalida"},
           {"62", "Valor do Titulo Invalido"},
           {"63", "Data de Emiss?o Invalida"},
           {"64", "Prazo Protesto Invalido"},
           {"65", "Entrada de Titulo ja Cadastrado"},
           {"66", "Movimento de Titulo n?o Cadastrado"},
           {"67", "Valor Abatimento Invalido"},
           {"68", "Codigo de Banco Invalido"},
           {"69", "Aceite Invalido"},
           {"70", "CPF/CGC Sacado = Cedente"},
           {"71", "Instruc?o Invalida"},
           {"72", "Identificac?o do Titulo Invalida"},
           {"73", "Data de Abatimento Invalida"},
           {"74", "Banco Destinac?o Automatica Invalida"},
           {"75", "Sacado Bloqueado"},
           {"76", "Cedente Invalido"},
           {"77", "Valor Juros de Mora Invalido"},
           {"78", "Codigo de Instruc?o Invalido"},
           {"79", "Liquidac?o Invalida"},
           {"80", "Titulo Protestado"},
           {"81", "Movimentac?o para Titulo Baixado"},
           {"82", "Estorno para Titulo Aberto"},
           {"83", "Cep sem local cobrador"},
       }},
  };
  // The table is built at the first call and lives until the program ends, so a record map may
  // keep the address of the returned reference.
  return table;
}

}  // namespace importers
