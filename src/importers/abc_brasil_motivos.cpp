/*
 * Builds two motive tables in layers: the correspondent texts, then the industrial and ABC ones,
 * then a few codes of occurrence 3, with the Sofisa table laid over the finished ABC one. Each is
 * built on the first call and kept for the life of the program.
 */
#include "importers/abc_brasil_motivos.h"

#include "importers/correspondent_motivos.h"

namespace importers {

const MotiveTable& abc_brasil_motivos() {
  static const MotiveTable table =
      correspondent_motivos()
          .with(industrial_abc_motivos())
          .with({
              {{3},
               {
                   {"25", "CGC ou CPF do sacado inválido (aceito com restrições)"},
                   {"36", "Valor de permanência não numérico "},
                   {"60", "CGC/CPF do sacado inválido - título recusado"},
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
