#include "importers/abc_brasil_motivos.h"

#include "importers/correspondent_motivos.h"

namespace importers {

const MotiveTable& abc_brasil_motivos() {
  static const MotiveTable table = correspondent_motivos().with({
      {{3},
       {
           {"25", "CGC ou CPF do sacado inválido (aceito com restrições)"},
           {"26", "Espécies de documento inválida (difere de 01...10,13 e 99)"},
           {"36", "Valor de permanência não numérico "},
           {"60", "CGC/CPF do sacado inválido - título recusado"},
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
      {{16},
       {
           {"14", "Registro em duplicidade"},
           {"37", "Título Descontado - Instrução não permitida para a carteira"},
       }},
  });
  return table;
}

const MotiveTable& sofisa_motivos() {
  // Code 42 of occurrence 3 ends with a blank.
  static const MotiveTable table = abc_brasil_motivos().with(
      {{{3}, {{"42", "Título já existente em nossos registros. Nosso número não aceito "}}}});
  return table;
}

}  // namespace importers
