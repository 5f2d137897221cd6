/*
 * Plans the sound detail lines of a block, asks their searches in batches and files each answer in
 * LineAnswers under the parameters that were asked. The order is fixed by what each step needs:
 * titles first, then the second way for lines still without one, then accounts, which take the
 * title found, and last the completion query, which takes title and account. Each answer is also
 * written to the planned line's own keys, from which the next step reads it.
 */
#include "importers/lines_ahead.h"

#include "importers/completa_linha_retorno.h"
#include "importers/detail_fields.h"
#include "importers/line_answers.h"
#include "importers/line_checks.h"
#include "importers/retorno_rotinas.h"
#include "shared/text_routines.h"

namespace importers {
namespace {

// Sets the line's slots and gives the number a new row of the record holds in
// a column once the line's fields are set (0 for none), as the completion
// reads it.
double slots_and_number(const Import& im, const DetailRecord& rec, Line& line,
                        std::string_view column) {
  double v = 0;
  // Fields are visited for all their targets, and only those naming the column count towards the
  // number. An Add target builds on what earlier fields left, while any other target replaces it,
  // so the order of the fields matters.
  for_each_target(im, rec, line, [&](const Field& f, const Target& t, const std::string& text) {
    if (t.column != column) return;
    const db::Value x = value_of(f.rule, text);
    const double n = x.is_null() ? 0 : x.as_double();
    v = t.kind == Target::Kind::Add ? ArredondaValor(2, v + n) : n;
  });
  // The hook comes after the fields because it may overwrite slots they filled, as the HSBC record
  // does with the company identification. The searches must be planned with the final values.
  if (rec.before_searches) rec.before_searches(im, line);
  return v;
}

}  // namespace

void work_out_ahead(Import& im, const RecordMap& map, const std::vector<AheadLine>& block,
                    int& number) {
  LineAnswers* answers = LineAnswers::active();
  if (!answers) return;
  // Cleared before anything can fail, so no answer of an earlier block outlives it.
  answers->clear();
  struct Planned {
    const DetailRecord* rec;
    Line line;
    double portfolio = 0;  // CARTEIRA_BANCO of the row
  };
  std::vector<Planned> planned;
  for (const auto& a : block) {
    const DetailRecord* rec = detail_of(map, a.bytes);
    // Lines that match no record, do not append a row or are damaged ask nothing here.
    if (!rec || rec->action != DetailRecord::Action::AppendRow ||
        damage_of(*rec, map.record_length, a.bytes, a.clipped))
      continue;
    Planned p{rec, Line(a.bytes, a.number)};
    p.portfolio = slots_and_number(im, *rec, p.line, "CARTEIRA_BANCO");
    planned.push_back(std::move(p));
  }
  const double bank = im.identity.lookup_bank;
  try {
    std::vector<TituloProcurado> titles;
    std::vector<double> identifiers;
    // These point into `planned`, which must not grow from here on, or the pointers would dangle.
    // Each runs parallel to its list of questions, so that answer i belongs to line i.
    std::vector<Line*> by_title, by_identifier;
    for (auto& p : planned) {
      if (p.rec->title == TitleSearch::ByNossoNumero) {
        titles.push_back({p.line.slot(Slot::NossoNumero), bank, p.line.slot_number(Slot::TitleKey),
                          p.line.slot_number(Slot::TitleAccount)});
        by_title.push_back(&p.line);
      } else if (p.rec->title == TitleSearch::ByIdentifier) {
        identifiers.push_back(p.line.slot_number(Slot::TitleId));
        by_identifier.push_back(&p.line);
      }
    }
    const auto found = LocalizaTitulosRetorno(titles);
    for (std::size_t i = 0; i < found.size(); ++i)
      answers->titles[titles[i]] = by_title[i]->keys.title = found[i];
    const auto identified = LocalizaTitulosIdentificador(identifiers, bank);
    for (std::size_t i = 0; i < identified.size(); ++i)
      answers->titles_by_identifier[{identifiers[i], bank}] = by_identifier[i]->keys.title =
          identified[i];
    // The second way, for the lines the first left without a title.
    std::vector<TituloProcurado> again;
    std::vector<Line*> by_again;
    for (auto& p : planned)
      if (p.rec->title != TitleSearch::None && p.rec->title_second_way && p.line.keys.title == 0) {
        // The second way searches by the other form of the number and passes 0 as the title key.
        // That 0 is part of the key the answer is kept under.
        again.push_back(
            {p.line.slot(Slot::NossoNumeroAlone), bank, 0, p.line.slot_number(Slot::TitleAccount)});
        by_again.push_back(&p.line);
      }
    const auto found_again = LocalizaTitulosRetorno(again);
    for (std::size_t i = 0; i < found_again.size(); ++i)
      answers->titles[again[i]] = by_again[i]->keys.title = found_again[i];

    std::vector<ContaProcurada> accounts;
    std::vector<Line*> by_account;
    for (auto& p : planned)
      if (p.rec->account_search) {
        // The title found above is part of the question, so this list cannot be built before both
        // title searches are done. The record's own account bank goes before the lookup bank when
        // it is set.
        accounts.push_back(
            {p.line.slot(Slot::CompanyId), p.line.slot_number(Slot::AccountKey),
             static_cast<double>(im.identity.account_bank.value_or(im.identity.lookup_bank)),
             p.line.slot_number(Slot::AccountNumber), p.line.keys.title,
             p.line.slot_number(Slot::Portfolio)});
        by_account.push_back(&p.line);
      }
    const auto accounts_found = LocalizaContasRetorno(accounts);
    for (std::size_t i = 0; i < accounts_found.size(); ++i) {
      const ContaAchada& a = answers->accounts[accounts[i]] = accounts_found[i];
      by_account[i]->keys.account = a.conta;
      by_account[i]->keys.found_account = a.encontrada;
    }

    answers->completion = LinhasTituloEmLote(im.form);
    for (auto& p : planned) {
      const RowKeys& k = p.line.keys;
      const double title = p.line.completion_title();
      // Lines with equal parameters add a set each, and the key keeps the last number; either set
      // would give the same row.
      answers->completion_sets[{title, k.account, k.found_account, p.portfolio}] =
          answers->completion->add({title, k.account, k.found_account, p.portfolio});
    }
    answers->completion->run();
  } catch (const std::exception& e) {
    // What was answered stands; the title query's rows may be missing, so
    // each line runs it for itself (and fails for itself).
    answers->completion.reset();
    answers->completion_sets.clear();
    if (connection_lost(e)) {
      // Lost at the first line that would have asked.
      if (!planned.empty()) number = planned.front().line.number();
      throw;
    }
  }
}

}  // namespace importers
