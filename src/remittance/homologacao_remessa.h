// The layout homologation check of a remittance. Each (account, collection
// species) pair keeps a fingerprint of the parameters that shape its files:
// while the pair is in homologation every generation stores the current one;
// once homologated, every generation compares the current one with the stored
// one and records each difference. Checks and their divergences are kept per
// pair, so workstations generating other pairs never see each other's rows.
#pragma once

#include <string>
#include <vector>

namespace db {
class Query;
}
class TF_ArquivoRemessaDetalhe;

// The homologation record of one pair, as the check reads and writes it.
struct THomologacaoBoleto {
  double Id_homologacao_boleto = 0;
  std::string Homologado;
  std::string Chave_remessa;
  std::string Data_chave_remessa;
  std::string Usuario_chave_remessa;
  std::string Versao_chave_remessa;
  std::string Descricao_conta;
  double Sequencial_titulo_receber = 0;
  double Id_especie_cobranca = 0;
  double Sequencial_conta_corrente = 0;
  double Sequencial_remessa = 0;
};

// The pairs of the rows of a remittance statement, as the parameter the
// divergence statements take ("account:species" separated by commas, each
// once, in order); empty when the statement is not open or has no row.
std::string ParesHomologacao(db::Query& linhas);

// While alive, holds the database locks of the pairs, so that two checks of
// the same pair run one after the other.
class TravaHomologacao {
 public:
  explicit TravaHomologacao(std::string pares);
  ~TravaHomologacao();
  TravaHomologacao(const TravaHomologacao&) = delete;
  TravaHomologacao& operator=(const TravaHomologacao&) = delete;

 private:
  std::string pares_;
};

// The labels of the key's positions, in order (77 with the optional last).
const std::vector<std::string>& RotulosChaveHomologacao();
// The key (version "1") of the current row of `linhas` with the bank settings
// `banco`; a missing column shows its error and stops the command.
std::string MontaChaveHomologacao(db::Query& linhas, db::Query& banco);
THomologacaoBoleto CarregaHomologacaoBoleto(double especie, double conta);
// Walks the rows of the form's CNAB 400 statement (see the file comment).
void ValidaHomologacaoRemessa(TF_ArquivoRemessaDetalhe& form);
// Whether any of the pairs has a divergence row.
bool ExisteDivergenciaHomologacao(const std::string& pares);
