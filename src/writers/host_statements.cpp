/*
 * Answers a lookup by statement name, either from a fixed table of SQL texts or, for the
 * configuration name, through LeConfiguracao. FormServices::lookup asks is_host_statement first,
 * then passes its connection and parameters to run_host_statement, which gives back one row as
 * texts keyed by column name. A field made by configuration() takes the same path through the
 * job's services.
 */
#include "writers/host_statements.h"

#include <array>

#include "platform/db/query.h"
#include "platform/text/utf8.h"
#include "shared/db_routines.h"
#include "shared/global_library.h"

namespace writers {
namespace {

struct HostStatement {
  std::string_view name;
  const char* sql;
};

// Each takes its one parameter by name; NULL values come back as empty texts.
constexpr std::array<HostStatement, 6> kStatements{{
    {kBankMessageTemplate,
     "SELECT OBSERVACAO_BOLETO FROM TARVO_FIN.BANCO WHERE CODIGO_BANCO = CAST(:CODIGO_BANCO AS "
     "NUMERIC)"},
    {kTitleInvoice,
     "SELECT /*PRG# 4048*/ COALESCE(CAST(N.NOTA_SAIDA AS VARCHAR), '') NOTA_SAIDA"
     "  FROM TARVO_FIN.RELACIONAMENTO_TITULO_RECEBER R"
     "  JOIN TARVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA"
     " WHERE R.SEQUENCIAL_TITULO_RECEBER = CAST(:SEQUENCIAL_TITULO_RECEBER AS NUMERIC)"},
    {kTitleOrder,
     "SELECT /*PRG# 4048*/ COALESCE(CAST(P.NUMERO_PEDIDO AS VARCHAR), '') NUMERO_PEDIDO"
     "  FROM TARVO_FIN.RELACIONAMENTO_TITULO_RECEBER R"
     "  JOIN TARVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO"
     " WHERE R.SEQUENCIAL_TITULO_RECEBER = CAST(:SEQUENCIAL_TITULO_RECEBER AS NUMERIC)"},
    {kTitleClient,
     "SELECT /*PRG# 4048*/ COALESCE(CAST(T.CODIGO_CLIENTE AS VARCHAR), '') CODIGO_CLIENTE,"
     "       COALESCE(CAST(T.CODIGO_REPRESENTANTE AS VARCHAR), '') CODIGO_REPRESENTANTE"
     "  FROM TARVO_FIN.TITULO_RECEBER T"
     " WHERE T.SEQUENCIAL_TITULO_RECEBER = CAST(:SEQUENCIAL_TITULO_RECEBER AS NUMERIC)"},
    {kMensagemBoleto,
     "SELECT LINHA_INSTRUCAO_1, LINHA_INSTRUCAO_2, LINHA_INSTRUCAO_3, LINHA_INSTRUCAO_4, "
     "LINHA_INSTRUCAO_5, LINHA_INSTRUCAO_6, LINHA_INSTRUCAO_7, LINHA_INSTRUCAO_8, "
     "MENSAGEM_COMPLETA FROM TARVO_FIN.TITULO_RECEBER_BOLETO "
     "WHERE SEQUENCIAL_TITULO_RECEBER = CAST(:SEQ_TIT AS NUMERIC) ORDER BY DATA_CRIACAO DESC"},
    {kDigitoKobold, "SELECT PKG_REMESSA.NUMERO_TITULO_KOBOLD(:P_NUMERO) AS DIGITO FROM DUAL"},
}};

}  // namespace

bool is_host_statement(std::string_view name) {
  if (name == kConfiguration) return true;
  // The names come from the same table that run_host_statement searches, so an entry added there
  // is recognised here too.
  for (const HostStatement& s : kStatements)
    if (s.name == name) return true;
  return false;
}

// Only the first row is read, so for kMensagemBoleto the descending DATA_CRIACAO order picks the
// newest message. An unknown name and a query without rows both give nullopt.
std::optional<LookupRow> run_host_statement(db::Connection& connection, std::string_view name,
                                            const LookupParams& params) {
  if (name == kConfiguration) {
    for (const auto& [param, value] : params)
      if (text::upper_ascii(param) == "COLUNA") {
        // A null setting still gives a row, with VALOR empty; nullopt here means that no COLUNA
        // parameter was passed.
        const db::Value v = LeConfiguracao(value);
        return LookupRow{{"VALOR", v.is_null() ? std::string() : v.as_string()}};
      }
    return std::nullopt;
  }
  for (const HostStatement& s : kStatements) {
    if (s.name != name) continue;
    db::Query q(connection);
    q.add(s.sql);
    // Values are bound by name, so the SQL text must be added before this and the query opened
    // after it.
    for (const auto& [param, value] : params) q.param(param) = value;
    q.open();
    if (q.eof()) return std::nullopt;
    LookupRow row;
    // Keys are put in capitals so that finding DIGITO, say, does not depend on the case in which
    // the database reports its columns.
    for (int c = 0; c < static_cast<int>(q.columns().size()); ++c)
      row.emplace(text::upper_ascii(q.columns()[static_cast<std::size_t>(c)].name),
                  q.field(c).as_string());
    return row;
  }
  return std::nullopt;
}

// The lambda owns its copy of the column name because it runs later, with a Run, after this call
// has returned. The job's services must be set by then; a missing row or VALOR gives an empty
// text.
Field configuration(std::string column) {
  return computed([column = std::move(column)](Run& r) {
    const auto row = r.job().services->lookup(kConfiguration, {{"COLUNA", column}});
    if (!row) return std::string();
    const auto it = row->find("VALOR");
    return it == row->end() ? std::string() : it->second;
  });
}

}  // namespace writers
