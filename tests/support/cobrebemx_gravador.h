// A stand-in for the outside collection component that records what the
// module sets and calls, as "path=value" lines in order (documents numbered
// from 0: "DocumentosCobranca[1].NossoNumero=...").
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "remittance/cobrebemx.h"

namespace testing_support {

// A tree of recorders that write to one shared log. Each node knows its path from the root and
// puts it in front of what it records, so the log keeps the order of calls across the whole tree.
class GravadorCobreBemX : public ObjetoCobreBemX {
 public:
  // The log is held by reference and must outlive the recorder and its children.
  GravadorCobreBemX(std::vector<std::string>& registro, std::string caminho)
      : registro_(registro), caminho_(std::move(caminho)) {}

  void Define(std::string_view membro, const db::Value& valor) override {
    registro_.push_back(nome(membro) + "=" + valor.as_string());
  }
  ObjetoCobreBemX& Objeto(std::string_view membro) override {
    auto& o = objetos_[std::string(membro)];
    // Made on first request and then kept, so repeated access gives the same child. Access itself
    // is not logged.
    if (!o) o = std::make_unique<GravadorCobreBemX>(registro_, nome(membro));
    return *o;
  }
  void Limpa(std::string_view colecao) override {
    registro_.push_back(nome(colecao) + ".Clear");
    // Destroys the items, so references that Adiciona gave for this collection end here, and
    // numbering starts again at 0.
    itens_[std::string(colecao)].clear();
  }
  ObjetoCobreBemX& Adiciona(std::string_view colecao) override {
    auto& lista = itens_[std::string(colecao)];
    // The size is read before the item goes in, so the second item gets [1].
    lista.push_back(std::make_unique<GravadorCobreBemX>(
        registro_, nome(colecao) + "[" + std::to_string(lista.size()) + "]"));
    return *lista.back();
  }
  void Chama(std::string_view metodo) override { registro_.push_back(nome(metodo) + "()"); }

 private:
  // The root's path is empty, and its members appear without a leading dot.
  std::string nome(std::string_view membro) const {
    return caminho_.empty() ? std::string(membro) : caminho_ + "." + std::string(membro);
  }
  std::vector<std::string>& registro_;
  std::string caminho_;
  std::map<std::string, std::unique_ptr<GravadorCobreBemX>> objetos_;
  std::map<std::string, std::vector<std::unique_ptr<GravadorCobreBemX>>> itens_;
};

// Installs a factory of recorders for the life of the guard.
class UsaGravadorCobreBemX {
 public:
  UsaGravadorCobreBemX() : anterior_(FabricaCobreBemXAtual()) {
    // The factory captures this guard, and its recorders write to registro, so they must not be
    // used after the guard is gone.
    FabricaCobreBemXAtual() = [this](const std::string& classe) {
      classes.push_back(classe);
      return std::make_unique<GravadorCobreBemX>(registro, "");
    };
  }
  ~UsaGravadorCobreBemX() { FabricaCobreBemXAtual() = anterior_; }
  std::vector<std::string> classes;
  std::vector<std::string> registro;

 private:
  FabricaCobreBemX anterior_;
};

}  // namespace testing_support
