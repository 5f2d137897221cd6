// The outside component that lays out and writes the bank file for accounts
// that use it ("CobreBemX.ContaCorrente"). It is reached by member names, as
// its automation interface is; a factory makes it, and by default says it is
// not available on this system, which the generation reports as a failure.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/db/value.h"

class TF_ArquivoRemessaDetalhe;

// One object of the component: the instance, a document, an item of a collection.
class ObjetoCobreBemX {
 public:
  virtual ~ObjetoCobreBemX();
  // Sets a property.
  virtual void Define(std::string_view membro, const db::Value& valor) = 0;
  // An object property (ArquivoRemessa, PadroesBoleto ...).
  virtual ObjetoCobreBemX& Objeto(std::string_view membro) = 0;
  // Empties a collection (DocumentosCobranca).
  virtual void Limpa(std::string_view colecao) = 0;
  // Adds an item to a collection and gives it (DocumentosCobranca, MeusDados).
  virtual ObjetoCobreBemX& Adiciona(std::string_view colecao) = 0;
  // Calls a method without arguments (GravaArquivoRemessa).
  virtual void Chama(std::string_view metodo) = 0;
};

// Makes the component of a class name; throws when it cannot.
using FabricaCobreBemX = std::function<std::unique_ptr<ObjetoCobreBemX>(const std::string& classe)>;
// The factory in use; by default it refuses every class.
FabricaCobreBemX& FabricaCobreBemXAtual();

// Fills the component from the form's copied statement (Q_Remessa, open) and
// has it write the file `nome_arquivo`; `banco_remessa` is the remittance's
// bank (the titles' own bank may differ). Shows the outcome's message; false
// when anything failed.
bool GeraArquivoCobreBemX(TF_ArquivoRemessaDetalhe& form, double banco_remessa);
