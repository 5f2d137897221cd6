// The report of the divergences a homologation check stored for some pairs
// (account, collection species): which homologated parameter changed, its
// stored value and its current one. Never shown itself; it carries the
// statement and the layout, and previews the report.
#pragma once

#include <string>

#include "framework/base_forms.h"
#include "platform/db/query.h"
#include "platform/report/report.h"

class TF_Rel_DivergenciaHomologacaoRemessa : public TFilter {
 public:
  // `pares`: the pairs whose divergences are shown ("account:species,...").
  TF_Rel_DivergenciaHomologacaoRemessa(ui::Component* owner, std::string pares);
  ~TF_Rel_DivergenciaHomologacaoRemessa() override;

  db::Query Q_DivergenciaHomologacaoBoleto;

  // Reads the divergences and previews the report.
  void Pr_ImprimeDivergenciaHomologacao();
  // Lays the report out over the open statement (also for printing elsewhere).
  void MontaRelatorio(report::Report& r, report::DataSource& dados);

 private:
  void ppR_DivergenciaHomologacaoBeforePrint();
  std::string pares_;
  std::string usuario_;
  std::string logo_;
  bool logo_lido_ = false;
};
