// Small questions to the host's database and the text routines that go with
// them. Each database routine runs one statement on its own query on
// Global_Library->DBXConnection and frees it on every path.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/value.h"
#include "platform/text/datetime.h"
#include "platform/ui/bitmap.h"
#include "shared/errors.h"

// The company's logo, or nullptr (no row, no logo, unreadable picture, any failure).
std::unique_ptr<ui::Bitmap> ObtemLogoEmpresa();
// The database user of the connection.
std::string ObtemUsuarioBanco();
// The first column of the first row as text, or Null. Table, column, key column
// and condition are the program's own text; the key value is bound.
db::Value BuscaValor(std::string_view tabela, std::string_view coluna,
                     std::string_view coluna_chave, std::string_view condicao,
                     const db::Value& valor_chave);
// A column of the configuration row with its own type, or Null.
db::Value LeConfiguracao(std::string_view coluna);
// The company set on the connection, as a 32-bit integer.
db::Value ObtemEmpresaAtual();
double ProximoValorSequencia(std::string_view nome_sequencia);
text::DateTime DataHoraServidor();
void LimpaClausulaIn(int chave);
void GravaClausulaIn(int chave, const db::Value& valor);
std::string SubstituiOcorrencias(std::string_view texto, std::string_view procurado,
                                 std::string_view substituto);
// Mode "E" scrambles, "D" unscrambles; any other mode gives the empty text.
std::string EmbaralhaTexto(std::string_view modo, std::string_view texto, std::string_view chave);
std::vector<std::string> QuebraTexto(std::string_view texto, std::string_view delimitadores);
bool ExisteHomologacaoBoleto(double conta_corrente, double especie_cobranca);

// The database's advisory lock on a pair of 32-bit keys, held by the session
// until given back: Espera waits for it, Tenta takes it only when it is free
// (false when another session holds it), Libera gives it back.
enum class TravaConsultiva { Espera, Tenta, Libera };
bool TravaDoBanco(TravaConsultiva acao, std::int64_t chave1, std::int64_t chave2);

// "Sequence <name> não existe!"; the database's own message is kept for diagnostics.
class ESequenciaInexistente : public std::runtime_error {
 public:
  ESequenciaInexistente(const std::string& nome, std::string causa);
  const std::string& causa() const { return causa_; }

 private:
  std::string causa_;
};

// A name that a routine would paste into a statement is not a plain identifier.
class EIdentificadorInvalido : public std::invalid_argument {
 public:
  explicit EIdentificadorInvalido(std::string_view nome);
};
