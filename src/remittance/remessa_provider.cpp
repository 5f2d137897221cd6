/*
 * Numbers new remittances and writes them within one transaction. apply finds the inserted rows,
 * NumeraNovaRemessa locks the account of each and sets its date and number, and the base provider
 * then writes the whole dataset. Without inserted rows the base provider does all the work.
 */
#include "remittance/remessa_provider.h"

#include <vector>

#include "platform/db/query.h"
#include "remittance/arquivo_remessa_sql.h"

double ProximoNumeroRemessa(db::Connection& c, double empresa, double conta, double banco,
                            const text::DateTime& data, bool anual) {
  db::Query q(c);
  if (anual) {
    q.sql = SqlNumeroRemessaAnual();
    q.param("data_remessa") = data;
    q.param("empresa") = empresa;
    q.param("banco") = banco;
    q.param("sequencial_conta_corrente") = conta;
  } else {
    q.sql = SqlNumeroRemessa();
    q.param("EMPRESA") = empresa;
    q.param("SEQUENCIAL_CONTA_CORRENTE") = conta;
  }
  q.open();
  return q.eof() ? 1 : q.field("NUMERO_REMESSA").as_double();
}

void TRemessaProvider::NumeraNovaRemessa(db::ClientDataSet& ds) {
  const double conta = ds.field("SEQUENCIAL_CONTA_CORRENTE").as_double();
  db::Query trava(query().connection());
  trava.sql = SqlTravaConta();
  trava.param("SEQUENCIAL_CONTA_CORRENTE") = conta;
  trava.open();
  if (trava.eof()) return;  // no such account: the insert itself is refused
  // The date comes from the database with the lock, not from the workstation, and also decides the
  // year in yearly numbering.
  const text::DateTime agora = trava.field("AGORA").as_date();
  const double numero =
      ProximoNumeroRemessa(query().connection(), ds.field("CODIGO_EMPRESA").as_double(), conta,
                           ds.field("CODIGO_BANCO").as_double(), agora,
                           trava.field("NUMERACAO_REMESSA_ANUAL").as_int() == 1);
  ds.edit();
  ds.field("DATA") = agora;
  ds.field("NUMERO_REMESSA") = numero;
  ds.post();
}

int TRemessaProvider::apply(db::ClientDataSet& ds, int max_errors) {
  // The inserted rows are listed before any is edited, so the posts do not disturb the scan.
  std::vector<int> novas;
  const int atual = ds.record_number();
  for (ds.first(); !ds.eof(); ds.next())
    if (ds.update_status() == db::ClientDataSet::RowStatus::Inserted)
      novas.push_back(ds.record_number());
  if (novas.empty()) {
    if (atual >= 0) ds.move_to(atual);
    return db::Provider::apply(ds, max_errors);
  }
  db::Connection& c = query().connection();
  // The account lock lasts as long as the transaction. One already open belongs to the caller, who
  // then commits or rolls back.
  const bool propria = !c.in_transaction();
  if (propria) c.begin();
  try {
    for (int linha : novas) {
      ds.move_to(linha);
      NumeraNovaRemessa(ds);
    }
    // Returns to the row the user was on; a negative number means there was none.
    if (atual >= 0) ds.move_to(atual);
    const int recusadas = db::Provider::apply(ds, max_errors);
    if (propria) c.commit();
    return recusadas;
  } catch (...) {
    if (propria) c.rollback();
    throw;
  }
}
