#include "importers/cruzeiro_trend.h"

#include "importers/record_edits.h"
#include "importers/trend_bank_motivos.h"

namespace importers::cruzeiro_trend {

std::vector<Field> on_trend_layout(std::initializer_list<Field> more) {
  std::vector<Field> fields{
      // pos len  rule     target
      {{31, 10}, Rule::N, {to(Slot::AccountKey)}},
      {{41, 15}, Rule::N, {to(Slot::TitleKey)}},
      {{63, 10}, Rule::T, {to("NOSSO_NUMERO"), to(Slot::NossoNumero)}},
      {{109, 2}, Rule::N, {to("CODIGO_OCORRENCIA")}},
      {{111, 6}, Rule::D, {to("DATA_MOVIMENTO")}},
      {{111, 6}, Rule::T, {to(Slot::OccurrenceDate)}},
  };
  fields.insert(fields.end(), more);
  return fields;
}

const Layout& cruzeiro_do_sul() {
  static const Layout& l = []() -> const Layout& {
    DetailRecord d;
    d.line = {{{1, 1}, "1"}};
    d.fields = {
        {{21, 17}, Rule::T, {to(Slot::CompanyId)}},
        {{32, 5}, Rule::N, {to(Slot::AccountNumber)}},
        {{38, 10}, Rule::N, {to(Slot::AccountKey)}},
        {{48, 15}, Rule::N, {to(Slot::TitleKey)}},
        {{63, 12}, Rule::T, {to("NOSSO_NUMERO"), to(Slot::NossoNumero)}},
        {{109, 2}, Rule::N, {to("CODIGO_OCORRENCIA")}},
        {{111, 6}, Rule::D, {to("DATA_MOVIMENTO")}},
        {{111, 6}, Rule::T, {to(Slot::CreditDate)}},
        // The document number: the title key of the completion when the
        // search found no title.
        {{117, 10}, Rule::T, {to("SEU_NUMERO"), to(Slot::CompletionTitle)}},
        {{176, 13}, Rule::V, {to("VALOR_DESPESA")}},
        {{254, 13}, Rule::V, {to("VALOR_PAGO")}},
        {{395, 6}, Rule::N, {to("LINHA")}},
    };
    // The occurrence date is the credit date of a settlement only.
    d.credit = CreditDate{{date_from(Slot::CreditDate)}, {}, {}, {6, 7, 8}};
    d.motives = no_motives();
    d.settlement = Settlement{};
    return cnab400_only(229, "Cruzeiro do Sul", "o Banco Cruzeiro do Sul", {d});
  }();
  return l;
}

const Layout& trend_bank() {
  static const Layout& l = []() -> const Layout& {
    DetailRecord d;
    d.line = {{{1, 1}, "1"}};
    d.cleared = {"CODIGO_EMPRESA_BANCO"};
    d.fields = on_trend_layout({
        {{31, 32}, Rule::T, {to("SEU_NUMERO")}},
        {{253, 0}, Rule::N, {to("VALOR_DESPESA")}},  // 0
        {{253, 13}, Rule::V, {to("VALOR_PAGO")}},
        {{279, 6}, Rule::T, {to(Slot::CreditDate)}},
        {{302, 4}, Rule::T, {to(Slot::MotiveField)}},
        {{395, 6}, Rule::N, {to("LINHA")}},
    });
    d.credit = CreditDate{{date_from(Slot::CreditDate)}, {date_from(Slot::OccurrenceDate)}};
    // Only the occurrences written "03", "27" and "32" read their motive.
    d.motives = Motives{
        one_code, &trend_bank_motivos(), {{{109, 2}, "03"}, {{109, 2}, "27"}, {{109, 2}, "32"}}};
    d.settlement = Settlement{false, {6, 15, 17}};
    static const RecordMap map{cnab400_header(), 400, {}, {d}};
    // The file name is checked for Bradesco; a title key must be of the
    // form's bank, else the title is searched there by its nosso número; an
    // account is found by its key alone, of any bank.
    return *new Layout{{},
                       [](TF_ArquivoRetornoDetalhe& form) {
                         const int bank = static_cast<int>(form.CodigoBancoRetorno());
                         return Identity{237,
                                         bank,
                                         bank,
                                         "Nome do arquivo fora do padrão para a Factoring "
                                         "TrendBank.\rVerifique os prefixos e extensões de "
                                         "retorno, cadastrados no Banco.",
                                         "Layout \"CNAB240\" não disponível para a Factoring "
                                         "TrendBank.",
                                         0};
                       },
                       {{1, &map}}};
  }();
  return l;
}

}  // namespace importers::cruzeiro_trend
