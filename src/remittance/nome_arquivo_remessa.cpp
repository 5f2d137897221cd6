/*
 * Builds the name and path of a remittance file from plain values, with one database read for the
 * day's count. SubstituiVariaveis runs SubstituiTexto once per placeholder, each result being the
 * input of the next.
 */
#include "remittance/nome_arquivo_remessa.h"

#include <filesystem>
#include <iostream>

#include "platform/db/query.h"
#include "platform/text/utf8.h"
#include "remittance/field_format.h"

std::string SubstituiTexto(std::string_view texto, std::string_view procurado, bool ignora_caixa,
                           std::string_view substituto) {
  // An empty search text is found at every position without moving forward, so the loop below
  // would never end.
  if (procurado.empty()) return std::string(texto);
  // The search runs over upper-cased copies but the pieces are cut from the original, which keeps
  // its case; this needs the upper-casing to leave every byte at its position.
  const std::string onde = ignora_caixa ? text::upper_ascii(texto) : std::string(texto);
  const std::string oque = ignora_caixa ? text::upper_ascii(procurado) : std::string(procurado);
  std::string saida;
  std::size_t de = 0;
  // With "a<DIA>b<DIA>" and "05", the matches at 1 and 7 move `de` to 6 and then 12, giving
  // "a05b05".
  for (std::size_t achado; (achado = onde.find(oque, de)) != std::string::npos;
       de = achado + oque.size()) {
    saida.append(texto.substr(de, achado - de));
    saida.append(substituto);
  }
  saida.append(texto.substr(de));
  return saida;
}

std::string SubstituiVariaveis(std::string_view modelo, int dia, int mes, int numerador) {
  std::string texto(modelo);
  for (const auto& [marca, valor] : {std::pair<std::string_view, int>{"<DIA>", dia},
                                     {"<MES>", mes},
                                     {"<NUMERADOR>", numerador}}) {
    if (text::upper_ascii(texto).find(marca) == std::string::npos) continue;
    texto = SubstituiTexto(texto, marca, true, FormataCampo(std::to_string(valor), 'N', 2, true));
  }
  return texto;
}

int QuantidadeRemessasDia(db::Connection& c, double sequencial_remessa) {
  if (sequencial_remessa <= 0) return 1;
  try {
    db::Query q(c);
    // ATUAL is the given remittance and R its companions; NVL lets remittances without an account
    // match each other.
    q.sql = {"SELECT COUNT(1) QTDE",
             "  FROM TARVO_FIN.REMESSA R, TARVO_FIN.REMESSA ATUAL",
             " WHERE ATUAL.SEQUENCIAL_REMESSA = :SEQUENCIAL_REMESSA",
             "   AND R.CODIGO_EMPRESA = ATUAL.CODIGO_EMPRESA",
             "   AND R.CODIGO_BANCO = ATUAL.CODIGO_BANCO",
             "   AND NVL(R.SEQUENCIAL_CONTA_CORRENTE, 0) = NVL(ATUAL.SEQUENCIAL_CONTA_CORRENTE, 0)",
             "   AND CAST(R.DATA AS date) = CAST(ATUAL.DATA AS date)"};
    q.param("SEQUENCIAL_REMESSA") = sequencial_remessa;
    q.open();
    // A count without GROUP BY yields a row even when nothing matches, so an unknown key gives 0.
    return q.eof() ? 1 : static_cast<int>(q.field("QTDE").as_int());
  } catch (const std::exception& e) {
    std::cerr << "QuantidadeRemessasDia: " << e.what() << "\n";
    return 1;
  }
}

std::string MontaCaminhoArquivo(const std::string& pasta, const std::string& nome) {
  std::error_code erro;
  if (pasta.empty() || !std::filesystem::is_directory(pasta, erro)) return {};
  return pasta.back() == '/' ? pasta + nome : pasta + "/" + nome;
}

std::string SemPasta(const std::string& caminho) {
  // Either separator ends the folder: "C:\rem\A.TXT" gives "A.TXT", and a path ending in one gives
  // the empty text.
  const auto barra = caminho.find_last_of("/\\");
  return barra == std::string::npos ? caminho : caminho.substr(barra + 1);
}
