/*
 * Puts a layer over the form's services so that a writer can look up two more statements by name.
 * write_with_own_statements swaps the services in a copy of the job; a lookup then runs a
 * statement from the local table on the form's connection, or passes to the form's services when
 * the name is not in it. Warnings go straight to the form, errors through its services.
 */
#include "writers/own_statements.h"

#include <cstdlib>

#include "platform/text/utf8.h"
#include "remittance/arquivo_remessa_detalhe.h"
#include "writers/form_job.h"

namespace writers {
namespace {

// The statement of each name: its text, the parameter and whether it is bound as a number.
struct OwnStatement {
  std::string_view name;
  const char* sql;
  const char* parameter;
  bool numeric;
};

const OwnStatement kStatements[] = {
    {kMensagemBoleto,
     "SELECT LINHA_INSTRUCAO_1, LINHA_INSTRUCAO_2, LINHA_INSTRUCAO_3, LINHA_INSTRUCAO_4, "
     "LINHA_INSTRUCAO_5, LINHA_INSTRUCAO_6, LINHA_INSTRUCAO_7, LINHA_INSTRUCAO_8, "
     "MENSAGEM_COMPLETA FROM TARVO_FIN.TITULO_RECEBER_BOLETO "
     "WHERE SEQUENCIAL_TITULO_RECEBER = :SEQ_TIT ORDER BY DATA_CRIACAO DESC",
     "SEQ_TIT", true},
    {kDigitoKobold, "SELECT PKG_REMESSA.NUMERO_TITULO_KOBOLD(:P_NUMERO) AS DIGITO FROM DUAL",
     "P_NUMERO", false},
};

class OwnStatements final : public Services, public Warnings {
 public:
  OwnStatements(Services& form_services, TF_ArquivoRemessaDetalhe& form)
      : form_services_(form_services), form_(form) {}
  void show_error(const std::string& message) override { form_services_.show_error(message); }
  void show_warning(const std::string& message) override { form_.ExibeMensagem(message, alerta); }

  std::optional<LookupRow> lookup(std::string_view statement, const LookupParams& params) override {
    for (const OwnStatement& s : kStatements)
      if (s.name == statement) return run(s, params);
    return form_services_.lookup(statement, params);
  }

 private:
  std::optional<LookupRow> run(const OwnStatement& s, const LookupParams& params) {
    db::Query q(form_.qryRemessaCNAB400.connection());
    q.add(s.sql);
    for (const auto& [name, value] : params) {
      if (name != s.parameter) continue;
      // A number is bound as a double and text as it comes, so leading zeros in P_NUMERO survive.
      if (s.numeric)
        q.param(name) = std::strtod(value.c_str(), nullptr);
      else
        q.param(name) = value;
    }
    q.open();
    // One row at most is used; for the boleto message the descending order makes it the newest.
    if (q.eof()) return std::nullopt;
    LookupRow row;
    // Names are put in capitals so that callers find a column whatever case the connection
    // reports.
    for (int c = 0; c < static_cast<int>(q.columns().size()); ++c)
      row.emplace(text::upper_ascii(q.columns()[static_cast<std::size_t>(c)].name),
                  q.field(c).as_string());
    return row;
  }

  Services& form_services_;
  TF_ArquivoRemessaDetalhe& form_;
};

}  // namespace

Warnings::~Warnings() = default;

void show_warning(Run& run, const std::string& message) {
  // Services and Warnings are unrelated bases, so this cross-cast succeeds only when the object
  // implements both.
  if (auto* w = dynamic_cast<Warnings*>(run.job().services))
    w->show_warning(message);
  else
    run.job().services->show_error(message);
}

void write_with_own_statements(const Layout& layout, TF_ArquivoRemessaDetalhe& form) {
  write_from_form(layout, form, [&form](const Layout& l, const Job& job) {
    // Lives on the stack until write_file returns, so nothing may hold own.services beyond that
    // call.
    OwnStatements services(*job.services, form);
    Job own = job;
    own.services = &services;
    write_file(l, own);
  });
}

}  // namespace writers
