// The notification queue: messages for the host's notification service,
// written into TARVO.NOTIFICACAO with their attachments in
// TARVO.NOTIFICACAO_ANEXO. The texts are personalised by tags before they are
// stored; the host's service sends the rows later.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/base_forms.h"
#include "platform/db/value.h"

// A list of texts, each with an object that the list owns.
template <class T>
class TListaObjetos {
 public:
  struct Item {
    std::string texto;
    std::unique_ptr<T> objeto;
  };

  // Appends the text with its object; returns the object.
  T& Add(std::string texto, std::unique_ptr<T> objeto) {
    T& ref = *objeto;
    items_.push_back({std::move(texto), std::move(objeto)});
    return ref;
  }
  int Count() const { return static_cast<int>(items_.size()); }
  const std::string& Strings(int i) const { return items_.at(static_cast<std::size_t>(i)).texto; }
  T* Objects(int i) const { return items_.at(static_cast<std::size_t>(i)).objeto.get(); }
  // The first entry of that text, compared without regard to case; -1 when none.
  int IndexOf(std::string_view texto) const;

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::vector<Item> items_;
};

// Whether two texts are equal when letters are taken without regard to case
// (ASCII and Latin-1 letters).
bool MesmoTextoSemCaixa(std::string_view a, std::string_view b);

template <class T>
int TListaObjetos<T>::IndexOf(std::string_view texto) const {
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (MesmoTextoSemCaixa(items_[i].texto, texto)) return static_cast<int>(i);
  return -1;
}

// A personalisation tag: the placeholder text and what replaces it.
class TTag {
 public:
  TTag() = default;
  TTag(db::Value variavel, db::Value valor)
      : variavel(std::move(variavel)), valor(std::move(valor)) {}
  db::Value variavel;  // e.g. "<LISTA_ANEXO>"
  db::Value valor;
};

// The party a message goes to, with its tags.
class TEntidade {
 public:
  db::Value idEntidade;
  TListaObjetos<TTag> ListaTags;  // under each tag's placeholder text

  // Appends the tag under its placeholder text. Answers false.
  bool adicionarTag(std::unique_ptr<TTag> tag);
  // Appends a new tag with copies of the two values. Answers false.
  bool adicionarTag(const db::Value& variavel, const db::Value& valor);
};

// One attachment: the file at caminhoArquivo stored under nomeArquivo.
class TAnexo {
 public:
  db::Value nomeArquivo;
  db::Value caminhoArquivo;
  db::Value tamanhoArquivo;
  // 0 (or unassigned): for every message of the batch; otherwise only for the
  // message whose entity has this id.
  db::Value idEntidade;
};

// One message. It owns its attachment list and its entity.
class TNotificacoes {
 public:
  TNotificacoes();
  ~TNotificacoes();
  TNotificacoes(const TNotificacoes&) = delete;
  TNotificacoes& operator=(const TNotificacoes&) = delete;

  db::Value chave;  // key of the record the message is about, stored as text
  db::Value tabela;
  db::Value remetente;
  db::Value destinatario;
  db::Value assunto;   // template
  db::Value mensagem;  // template
  db::Value nome;      // not stored
  db::Value codigoEmpresa;
  db::Value idProcesso;
  TListaObjetos<TAnexo> ListaAnexos;  // under each attachment's name
  TEntidade Entidade;
};

using TListaNotificacoes = TListaObjetos<TNotificacoes>;

// The queue writer; it is used without being shown.
class TF_Notify7 : public TCF_Single_Form7 {
 public:
  explicit TF_Notify7(ui::Component* owner);
  ~TF_Notify7() override;

  // Queues every message of the list, in order, each with its attachments in
  // one transaction (inside a savepoint when a transaction is already open).
  // A message that cannot be stored, or one of whose attachments cannot,
  // shows an error box and leaves nothing of it behind. Answers whether the
  // last message was stored; false for an empty list. A sequence that cannot
  // be read ends the whole call with its error.
  bool notificar(TListaNotificacoes& pListaNotificacoes);

  // The template with each tag's placeholder replaced, tag after tag, by its
  // value, the placeholder found without regard to case.
  std::string SubstituiVariavelMensagem(const TListaObjetos<TTag>& ListaTags,
                                        std::string_view mensagemOriginal);
};
