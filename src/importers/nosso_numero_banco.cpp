/*
 * Picks by bank code the SQL text that gives a title's number as that bank prints it, or the
 * stored number when the bank has no entry. Groups of banks sharing an expression are flattened,
 * on the first call, into a map that later calls only search. The statement that takes the text
 * must itself define the aliases T, C, A and K.
 */
#include "importers/nosso_numero_banco.h"

#include <initializer_list>
#include <map>

namespace importers {
namespace {

// Passed bare, the column lets a null reach the bank's function; the NVL form below hands it '0'
// instead.
const std::string kNumero = "T.NUMERO_TITULO_BANCO";
const std::string kNumeroOu0 = "NVL(T.NUMERO_TITULO_BANCO, '0')";
// The portfolio sent in the remittance, else the printed one.
const std::string kCarteira =
    "COALESCE(NULLIF(TRIM(K.CARTEIRA_REMESSA), ''), K.CARTEIRA_IMPRESSAO)";

// The argument is SQL text, not a value: a column name or expression goes in unquoted.
std::string bradesco(const std::string& carteira) {
  return "PKG_REMESSA.NUMERO_TITULO_BRADESCO(" + carteira + ", " + kNumero + ")";
}

struct Entry {
  std::initializer_list<int> bancos;
  std::string expressao;
};

const std::map<int, std::string>& table() {
  static const std::map<int, std::string> t = [] {
    const Entry entries[] = {
        {{1},
         "PKG_REMESSA.NUMERO_TITULO_BRASIL(" + kNumeroOu0 +
             ", LENGTH(TRIM(C.CODIGO_EMPRESA_BANCO)))"},
        {{104},
         "PKG_REMESSA.NUMERO_TITULO_BANCO_CEF(" + kCarteira + ", " + kNumeroOu0 +
             ", C.UTILIZA_COBREBEMX)"},
        {{237, 633, 229}, bradesco(kCarteira)},
        {{653}, "LPAD(NVL(" + bradesco(kCarteira) + ", ' '), 12, ' ')"},
        {{246}, "CASE WHEN T.CODIGO_BANCO = 237 THEN " + bradesco("K.CARTEIRA_IMPRESSAO") + " END"},
        {{348}, bradesco("K.CARTEIRA_IMPRESSAO")},
        {{224},
         "CASE WHEN T.CODIGO_BANCO = 237 THEN " + bradesco(kCarteira) + " ELSE " + kNumeroOu0 +
             " END"},
        {{399}, "PKG_REMESSA.NUMERO_TITULO_HSBC(" + kNumero + ")"},
        {{320}, "'0' || PKG_REMESSA.NUMERO_TITULO_BICBANCO(A.CODIGO_AGENCIA, " + kNumero + ")"},
        {{707}, bradesco("K.VARIACAO")},
        {{409}, "PKG_REMESSA.NUMERO_TITULO_UNIBANCO(" + kNumeroOu0 + ")"},
        {{422}, "PKG_REMESSA.NUMERO_TITULO_SAFRA(" + kNumeroOu0 + ")"},
        {{453},
         "PKG_REMESSA.NUMERO_TITULO_RURAL(C.IDENTIFICACAO_EMPRESA_COBRANCA, NVL(RIGHT(" + kNumero +
             ", 7), '0'))"},
        {{745}, "PKG_REMESSA.NUMERO_TITULO_CITIBANK(" + kNumeroOu0 + ")"},
        {{353, 33, 4}, "PKG_REMESSA.NUMERO_TITULO_SANTANDER(" + kNumeroOu0 + ")"},
        {{637}, "PKG_REMESSA.NUMERO_TITULO_HSBC(" + kNumeroOu0 + ")"},
        {{748},
         "PKG_REMESSA.NUMERO_TITULO_SICREDI(A.CODIGO_AGENCIA, C.POSTO_AGENCIA, "
         "NVL(C.CODIGO_CEDENTE, C.NUMERO_CONTA), " +
             kNumero + ")"},
    };
    std::map<int, std::string> m;
    // emplace keeps the first expression of a repeated code, so a bank listed twice would ignore
    // its later entry.
    for (const auto& e : entries)
      for (int b : e.bancos) m.emplace(b, e.expressao);
    return m;
  }();
  return t;
}

}  // namespace

// The reference stays valid for the program's life, since the map and the fallback are both
// static. Bank 33 gets the Santander call.
const std::string& nosso_numero_impresso(int banco) {
  const auto& t = table();
  const auto it = t.find(banco);
  return it == t.end() ? kNumeroOu0 : it->second;
}

}  // namespace importers
