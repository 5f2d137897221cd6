// The name and place of a remittance file: the name proposed from the bank's
// and account's prefix and extension (with their date and counter
// placeholders), and the full path in a folder.
#pragma once

#include <string>
#include <string_view>

namespace db {
class Connection;
}

// Every occurrence of `procurado`, from left to right, replaced; with
// `ignora_caixa` letters are found without regard to case. The replacement
// is never searched again.
std::string SubstituiTexto(std::string_view texto, std::string_view procurado, bool ignora_caixa,
                           std::string_view substituto);

// "<DIA>", "<MES>" and "<NUMERADOR>" of a template, each by its two-digit value
// (a value of 100 or more keeps its first two digits).
std::string SubstituiVariaveis(std::string_view modelo, int dia, int mes, int numerador);

// The number of remittances of the same company, bank, account and calendar
// day as the given one (itself included); 1 for a key of 0 or less, or when
// the count cannot be read.
int QuantidadeRemessasDia(db::Connection& c, double sequencial_remessa);

// What the proposed name is made of: the remittance's earlier name and
// identifiers, and the bank's (or account's) prefix and extension.
struct PartesNomeArquivo {
  std::string nome_arquivo;           // NOME_ARQUIVO, empty when never generated
  std::string identificador;          // IDENTIFICADOR_REMESSA
  std::string identificador_sem_ext;  // IDENTIFICADOR_REMESSA_SEM_EXT
  std::string prefixo;                // PREFIXO_REMESSA
  std::string extensao;               // EXTENSAO_REMESSA
  std::string prefixo_sem_ponto;      // PREFIXO_REMESSA_SEM_PONTO
  bool ignorar_prefixo = false;       // IGNORAR_PREFIXO_REMESSA
  bool ignorar_extensao = false;      // IGNORAR_EXTENSAO_REMESSA
};

// The proposed file name; `substitui` replaces the placeholders of a template.
template <class Substitui>
std::string NomeArquivoProposto(const PartesNomeArquivo& p, Substitui substitui);

// The folder joined with the name, or the empty text when the folder does not
// exist.
std::string MontaCaminhoArquivo(const std::string& pasta, const std::string& nome);

// The file-name part of a path.
std::string SemPasta(const std::string& caminho);

template <class Substitui>
std::string NomeArquivoProposto(const PartesNomeArquivo& p, Substitui substitui) {
  if (!p.nome_arquivo.empty()) return SemPasta(p.nome_arquivo);
  if (!p.ignorar_prefixo && !p.ignorar_extensao) {
    // Blanks only count as no extension; a real one is used as stored.
    if (p.extensao.find_first_not_of(' ') != std::string::npos)
      return p.prefixo + p.identificador + "." + p.extensao;
    if (!p.prefixo_sem_ponto.empty()) return p.prefixo_sem_ponto + "." + p.identificador_sem_ext;
    return p.identificador + "." + p.identificador_sem_ext;
  }
  return (p.ignorar_prefixo ? substitui(p.prefixo) : p.prefixo + p.identificador) + "." +
         (p.ignorar_extensao ? substitui(p.extensao) : p.extensao);
}
