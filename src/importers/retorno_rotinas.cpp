#include "importers/retorno_rotinas.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <tuple>

#include "importers/batch_statement.h"
#include "importers/line_answers.h"
#include "importers/lookup_memo.h"
#include "importers/nosso_numero_banco.h"
#include "platform/db/query.h"
#include "platform/text/utf8.h"
#include "platform/ui/driver.h"
#include "shared/global_library.h"
#include "shared/text_routines.h"

namespace {

db::Query novo_query() {
  return db::Query(Global_Library->DBXConnection);
}

// The first column of the first row as a number; 0 when there is no row or it
// is null.
double primeiro_numero(db::Query& q) {
  q.open();
  const double v = q.is_empty() || q.field(0).is_null() ? 0 : q.field(0).as_double();
  q.close();
  return v;
}

std::string trim(std::string_view s) {
  return std::string(text::trim_controls(s));
}

// An identification that holds nothing but zeros (or nothing) names no company.
bool identificacao_vazia(const std::string& identificacao) {
  return identificacao.find_first_not_of("0 ") == std::string::npos;
}

// Runs one way of a search for the lines that still need it: `valores` gives
// the statement's values for line i, or nothing when the way does not apply to
// it; `toma` gets the first row of each line's answer (nullptr for none).
void por_um_caminho(
    std::size_t linhas, std::vector<std::string> sql, std::vector<std::string> nomes,
    const std::function<std::optional<std::vector<db::Value>>(std::size_t)>& valores,
    const std::function<void(std::size_t, db::Query*)>& toma) {
  importers::BatchStatement lote(Global_Library->DBXConnection, std::move(sql), std::move(nomes));
  std::vector<int> conjunto(linhas, -1);
  for (std::size_t i = 0; i < linhas; ++i)
    if (auto v = valores(i)) conjunto[i] = lote.add(std::move(*v));
  if (lote.sets() == 0) return;
  lote.run();
  for (std::size_t i = 0; i < linhas; ++i)
    if (conjunto[i] >= 0) toma(i, lote.first_row(conjunto[i]));
}

double numero_da_linha(db::Query* linha) {
  return !linha || linha->field(0).is_null() ? 0 : linha->field(0).as_double();
}

// Title search of the first way: a key read from the file counts only for a
// title of this bank.
const char* const kTituloPelaChave[] = {
    "SELECT /*PRG #7885*/ T.SEQUENCIAL_TITULO_RECEBER",
    "  FROM TARVO_FIN.TITULO_RECEBER T",
    " WHERE T.SEQUENCIAL_TITULO_RECEBER = :CHAVE",
    "   AND (T.CODIGO_BANCO = :BANCO OR T.BANCO_CORRESPONDENTE = :BANCO)",
};

// Title searches of the second and fourth way: the digits of the stored bank
// number, read as a number, against those of the number from the file.
const char* const kTituloPorDigitos[] = {
    "SELECT /*PRG #7885*/ T.SEQUENCIAL_TITULO_RECEBER",
    "  FROM TARVO_FIN.TITULO_RECEBER T",
    " WHERE CAST(TARVO.SO_NUMERO(T.NUMERO_TITULO_BANCO) AS NUMERIC) =",
    "       CAST(TARVO.SO_NUMERO(:NOSSO_NUMERO) AS NUMERIC)",
    "   AND (T.CODIGO_BANCO = :BANCO OR T.BANCO_CORRESPONDENTE = :BANCO)",
};

std::vector<std::string> titulo_por_digitos(bool na_conta) {
  std::vector<std::string> sql(std::begin(kTituloPorDigitos), std::end(kTituloPorDigitos));
  if (na_conta) {
    sql.push_back("   AND ((:SEQCONTA <> 0 AND (T.SEQUENCIAL_CONTA_CORRENTE = :SEQCONTA");
    sql.push_back("                          OR T.SEQ_CONTA_CORRESPONDENTE = :SEQCONTA))");
    sql.push_back("     OR (:SEQCONTA = 0 AND (T.SEQUENCIAL_CONTA_CORRENTE IS NOT NULL");
    sql.push_back("                         OR T.SEQ_CONTA_CORRESPONDENTE IS NOT NULL)))");
  }
  sql.push_back(" LIMIT 1");
  return sql;
}

std::vector<std::string> titulo_pelo_numero_do_banco(double banco) {
  return {
      "SELECT /*PRG #7885*/ T.SEQUENCIAL_TITULO_RECEBER",
      "  FROM TARVO_FIN.TITULO_RECEBER T",
      "  JOIN TARVO_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = "
      "T.SEQUENCIAL_CONTA_CORRENTE",
      "  JOIN TARVO_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA",
      "  JOIN TARVO_FIN.CARTEIRA K ON K.CODIGO_CARTEIRA = E.CODIGO_CARTEIRA",
      "  JOIN TARVO_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA",
      " WHERE T.DATA_BAIXA IS NULL",
      "   AND T.CODIGO_BANCO = :CODIGO_BANCO",
      "   AND T.NUMERO_TITULO_BANCO IS NOT NULL AND T.NUMERO_TITULO_BANCO <> '.'",
      "   AND TRIM(CASE K.IMPRIME_BOLETO WHEN 0 THEN NVL(T.NUMERO_TITULO_BANCO, '0')",
      "                                  WHEN 1 THEN " +
          importers::nosso_numero_impresso(static_cast<int>(banco)) + " END) = :NOSSO_NUMERO",
      " LIMIT 1",
  };
}

// The columns every account search selects, from the accounts of the bank
// that are active.
const char* const kContaAtivaDoBanco[] = {
    "SELECT /*PRG #7885*/ C.SEQUENCIAL_CONTA_CORRENTE, C.SEQ_CONTA_CREDITO, C.COBRANCA_CAUCIONADA",
    "  FROM TARVO_FIN.CONTA_CORRENTE C",
    "  JOIN TARVO_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA",
    " WHERE C.ATIVA = 'S'",
    "   AND A.CODIGO_BANCO = :BANCO",
};

std::vector<std::string> busca_conta(std::initializer_list<const char*> condicao) {
  std::vector<std::string> sql(std::begin(kContaAtivaDoBanco), std::end(kContaAtivaDoBanco));
  sql.insert(sql.end(), condicao.begin(), condicao.end());
  sql.push_back(" LIMIT 1");
  return sql;
}

// The file name starts with the return prefix of the row (none: any name),
// compared as plain text: "%" and "_" in a prefix are themselves.
std::string prefixo_literal(const std::string& tabela) {
  const std::string prefixo = "UPPER(" + tabela + ".PREFIXO_RETORNO)";
  return "   AND (" + prefixo + " IS NULL OR SUBSTR(:ARQUIVO, 1, LENGTH(" + prefixo +
         ")) = " + prefixo + ")";
}

}  // namespace

bool ValidaPrefixoExtensaoConta(TF_ArquivoRetornoDetalhe&, double conta) {
  if (conta <= 0) return false;
  db::Query q = novo_query();
  q.sql = {"SELECT NVL(VALIDA_PREFIXO_EXT_RETORNO, 0) VALIDA",
           "  FROM TARVO_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = :SEQ_CONTA"};
  q.param("SEQ_CONTA") = conta;
  q.open();
  return q.is_empty() || q.field(0).as_int() == 1;
}

bool ValidaNomeArquivoRetorno(TF_ArquivoRetornoDetalhe& form, const std::string& arquivo,
                              double banco) {
  const double conta = form.ContaCorrenteSelecionada();
  if (!ValidaPrefixoExtensaoConta(form, conta)) return true;

  const std::filesystem::path caminho(trim(arquivo));
  std::string extensao = caminho.extension().string();
  if (!extensao.empty()) extensao.erase(0, 1);
  extensao = text::first(text::upper_ascii(extensao), 10);
  const std::string nome = text::upper_ascii(std::filesystem::path(arquivo).filename().string());

  // An empty prefix is no prefix (every name matches); an empty extension is
  // no extension (none matches). An account key that names no account leaves
  // every account of the bank in the test.
  db::Query q = novo_query();
  q.sql = {
      "SELECT /*PRG #7885*/ 1",
      "  FROM TARVO_FIN.BANCO B",
      " WHERE B.CODIGO_BANCO = :BANCO",
      prefixo_literal("B"),
      "   AND NULLIF(UPPER(B.EXTENSAO_RETORNO), '') = :EXTENSAO",
      "UNION",
      "SELECT 1",
      "  FROM TARVO_FIN.CONTA_CORRENTE C",
      "  JOIN TARVO_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA",
      " WHERE A.CODIGO_BANCO = :BANCO",
      "   AND (NVL(:SEQ_CONTA, 0) = 0 OR C.SEQUENCIAL_CONTA_CORRENTE = :SEQ_CONTA",
      "        OR NOT EXISTS (SELECT 1 FROM TARVO_FIN.CONTA_CORRENTE X",
      "                        WHERE X.SEQUENCIAL_CONTA_CORRENTE = :SEQ_CONTA))",
      prefixo_literal("C"),
      "   AND NULLIF(UPPER(C.EXTENSAO_RETORNO), '') = :EXTENSAO",
  };
  q.param("ARQUIVO") = nome;
  q.param("EXTENSAO") = extensao;
  q.param("BANCO") = banco;
  q.param("SEQ_CONTA") = conta;
  q.open();
  return !q.is_empty();
}

int ExibeMensagemRetorno(TF_ArquivoRetornoDetalhe&, const std::string& texto, TtipoMensagem tipo) {
  return MostraMensagem(texto, tipo);
}

std::vector<double> LocalizaTitulosRetorno(const std::vector<TituloProcurado>& linhas) {
  std::vector<double> chave(linhas.size(), 0);
  using Valores = std::optional<std::vector<db::Value>>;
  auto caminho = [&](std::vector<std::string> sql, std::vector<std::string> nomes,
                     const std::function<Valores(const TituloProcurado&)>& valores) {
    por_um_caminho(
        linhas.size(), std::move(sql), std::move(nomes),
        [&](std::size_t i) { return chave[i] == 0 ? valores(linhas[i]) : std::nullopt; },
        [&](std::size_t i, db::Query* linha) { chave[i] = numero_da_linha(linha); });
  };
  // 1. By the title key read from the file.
  caminho({std::begin(kTituloPelaChave), std::end(kTituloPelaChave)}, {"CHAVE", "BANCO"},
          [](const TituloProcurado& l) -> Valores {
            if (l.titulo <= 0) return std::nullopt;
            return std::vector<db::Value>{l.titulo, l.banco};
          });
  // 2. By the digits, within the account.
  caminho(titulo_por_digitos(true), {"NOSSO_NUMERO", "BANCO", "SEQCONTA"},
          [](const TituloProcurado& l) -> Valores {
            return std::vector<db::Value>{l.nosso_numero, l.banco, l.conta};
          });
  // 3. By the bank's own form of the number; no computed number equals an
  // empty one. The expression is the bank's own.
  std::vector<double> bancos;
  for (const auto& l : linhas)
    if (std::find(bancos.begin(), bancos.end(), l.banco) == bancos.end()) bancos.push_back(l.banco);
  for (double banco : bancos)
    caminho(titulo_pelo_numero_do_banco(banco), {"NOSSO_NUMERO", "CODIGO_BANCO"},
            [&](const TituloProcurado& l) -> Valores {
              if (l.banco != banco || trim(l.nosso_numero).empty()) return std::nullopt;
              return std::vector<db::Value>{l.nosso_numero, l.banco};
            });
  // 4. By the digits in any account.
  caminho(titulo_por_digitos(false), {"NOSSO_NUMERO", "BANCO"},
          [](const TituloProcurado& l) -> Valores {
            return std::vector<db::Value>{l.nosso_numero, l.banco};
          });
  return chave;
}

double LocalizaTituloRetorno(TF_ArquivoRetornoDetalhe&, const std::string& nosso_numero,
                             double banco, double titulo, double conta) {
  const TituloProcurado procurado{nosso_numero, banco, titulo, conta};
  if (auto* respostas = importers::LineAnswers::active()) {
    const auto it = respostas->titles.find(procurado);
    if (it != respostas->titles.end()) return it->second;
  }
  return LocalizaTitulosRetorno({procurado}).front();
}

std::vector<double> LocalizaTitulosIdentificador(const std::vector<double>& identificadores,
                                                 double banco) {
  std::vector<double> chave(identificadores.size(), 0);
  por_um_caminho(
      identificadores.size(),
      {"SELECT /*PRG #7885*/ T.SEQUENCIAL_TITULO_RECEBER", "  FROM TARVO_FIN.TITULO_RECEBER T",
       " WHERE TARVO_FIN.NUMERO_OU_NULO(T.IDENTIFICADOR_TITULO_BANCO) = :CHAVE",
       "   AND (T.CODIGO_BANCO = :BANCO OR T.BANCO_CORRESPONDENTE = :BANCO)", " LIMIT 1"},
      {"CHAVE", "BANCO"},
      [&](std::size_t i) -> std::optional<std::vector<db::Value>> {
        if (identificadores[i] <= 0) return std::nullopt;
        return std::vector<db::Value>{identificadores[i], banco};
      },
      [&](std::size_t i, db::Query* linha) { chave[i] = numero_da_linha(linha); });
  return chave;
}

double LocalizaTituloIdentificador(TF_ArquivoRetornoDetalhe&, double identificador, double banco) {
  if (auto* respostas = importers::LineAnswers::active()) {
    const auto it = respostas->titles_by_identifier.find({identificador, banco});
    if (it != respostas->titles_by_identifier.end()) return it->second;
  }
  return LocalizaTitulosIdentificador({identificador}, banco).front();
}

std::vector<ContaAchada> LocalizaContasRetorno(const std::vector<ContaProcurada>& linhas) {
  const std::size_t n = linhas.size();
  std::vector<ContaAchada> achada(n);
  using Valores = std::optional<std::vector<db::Value>>;
  // A way of the search by the active accounts of the bank, for the lines
  // that `valores` accepts; the first row found replaces the three outputs.
  auto caminho = [&](std::vector<std::string> sql, std::vector<std::string> nomes,
                     const std::function<Valores(std::size_t)>& valores) {
    nomes.insert(nomes.begin(), "BANCO");
    por_um_caminho(
        n, std::move(sql), std::move(nomes),
        [&](std::size_t i) -> Valores {
          auto v = valores(i);
          if (v) v->insert(v->begin(), db::Value(linhas[i].banco));
          return v;
        },
        [&](std::size_t i, db::Query* linha) {
          if (!linha) return;
          ContaAchada& r = achada[i];
          r.encontrada = linha->field("SEQUENCIAL_CONTA_CORRENTE").as_double();
          r.conta = linha->field("SEQ_CONTA_CREDITO").is_null()
                        ? r.encontrada
                        : linha->field("SEQ_CONTA_CREDITO").as_double();
          r.caucionada = linha->field("COBRANCA_CAUCIONADA").as_double();
        });
  };
  auto sem_conta = [&](std::size_t i) { return achada[i].conta == 0; };
  auto numero = [&](std::size_t i) -> Valores {
    if (!sem_conta(i)) return std::nullopt;
    return std::vector<db::Value>{linhas[i].numero_conta};
  };
  std::vector<std::string> id(n);
  for (std::size_t i = 0; i < n; ++i) id[i] = trim(linhas[i].identificacao);
  // Ways 1 to 4 read neither the title nor the portfolio: of the lines that
  // give the same identification, key, bank and number, the first asks them.
  std::vector<std::size_t> primeira(n);
  {
    std::map<std::tuple<std::string, double, double, double>, std::size_t> vistas;
    for (std::size_t i = 0; i < n; ++i) {
      const ContaProcurada& l = linhas[i];
      primeira[i] =
          vistas.try_emplace({l.identificacao, l.conta, l.banco, l.numero_conta}, i).first->second;
    }
  }
  auto so_a_primeira = [&](std::function<Valores(std::size_t)> valores) {
    return [&primeira, valores](std::size_t i) -> Valores {
      return primeira[i] == i ? valores(i) : std::nullopt;
    };
  };

  // 1. By the key read from the line: an active account of this bank (of any
  // bank when the search names bank 0: the key alone finds it).
  std::vector<std::string> pela_chave =
      busca_conta({"   AND C.SEQUENCIAL_CONTA_CORRENTE = :CHAVECONTA"});
  for (auto& linha : pela_chave)
    if (linha == "   AND A.CODIGO_BANCO = :BANCO")
      linha = "   AND (A.CODIGO_BANCO = :BANCO OR :BANCO = 0)";
  caminho(std::move(pela_chave), {"CHAVECONTA"}, so_a_primeira([&](std::size_t i) -> Valores {
            if (linhas[i].conta <= 0) return std::nullopt;
            return std::vector<db::Value>{linhas[i].conta};
          }));
  // 2. By the account number.
  caminho(busca_conta({"   AND TARVO_FIN.NUMERO_OU_NULO(C.NUMERO_CONTA) = :NUMEROCONTA"}),
          {"NUMEROCONTA"}, so_a_primeira(numero));
  // 3 and 4. By the company's code at the bank, as a number and as text; an
  // identification of zeros or nothing names no company. The number is
  // compared exactly, all its digits (a code of 20 digits has more than a
  // floating-point number keeps).
  caminho(
      busca_conta(
          {"   AND (TARVO_FIN.NUMERO_OU_NULO(C.CODIGO_EMPRESA_BANCO)",
           "          = TARVO_FIN.NUMERO_OU_NULO(:CODIGOEMPRESABANCO)",
           "        OR TARVO_FIN.NUMERO_OU_NULO(TARVO.SO_NUMERO(C.IDENTIFICACAO_EMPRESA_COBRANCA))",
           "           = TARVO_FIN.NUMERO_OU_NULO(:IDENTIFICACAOEMPRESABANCO))"}),
      {"CODIGOEMPRESABANCO", "IDENTIFICACAOEMPRESABANCO"},
      so_a_primeira([&](std::size_t i) -> Valores {
        if (!sem_conta(i) || TextoParaValor(id[i], 0) == 0) return std::nullopt;
        return std::vector<db::Value>{id[i], id[i]};
      }));
  caminho(busca_conta({"   AND (C.CODIGO_EMPRESA_BANCO = :CODIGOEMPRESABANCO",
                       "        OR TARVO.SO_NUMERO(C.IDENTIFICACAO_EMPRESA_COBRANCA) = "
                       ":IDENTIFICACAOEMPRESABANCO)"}),
          {"CODIGOEMPRESABANCO", "IDENTIFICACAOEMPRESABANCO"},
          so_a_primeira([&](std::size_t i) -> Valores {
            if (!sem_conta(i) || identificacao_vazia(id[i])) return std::nullopt;
            return std::vector<db::Value>{id[i], id[i]};
          }));
  for (std::size_t i = 0; i < n; ++i) achada[i] = achada[primeira[i]];
  // 5. The account that the returns of the found account settle into.
  por_um_caminho(
      n,
      {"SELECT /*PRG #7885*/ T.SEQUENCIAL_CONTA_LIQUIDACAO",
       "  FROM PKG_CONTA_CORRENTE.PPL_CONTA_CORRENTE_RETORNO(:P_SEQUENCIAL_CONTA_CORRENTE,",
       "       :P_SEQUENCIAL_TITULO_RECEBER, :P_CARTEIRA_BANCO) T"},
      {"P_SEQUENCIAL_CONTA_CORRENTE", "P_SEQUENCIAL_TITULO_RECEBER", "P_CARTEIRA_BANCO"},
      [&](std::size_t i) -> Valores {
        if (achada[i].encontrada <= 0) return std::nullopt;
        return std::vector<db::Value>{achada[i].encontrada, linhas[i].titulo, linhas[i].carteira};
      },
      [&](std::size_t i, db::Query* linha) {
        if (linha && !linha->field(0).is_null()) achada[i].conta = linha->field(0).as_double();
      });
  // 6. By the account number with its check digit.
  caminho(busca_conta({"   AND TARVO_FIN.NUMERO_OU_NULO(C.NUMERO_CONTA || NVL(C.DIGITO, '')) = "
                       ":NUMEROCONTA"}),
          {"NUMEROCONTA"}, numero);
  // 7. Sicredi: by the cedente code.
  caminho(busca_conta({"   AND TARVO_FIN.NUMERO_OU_NULO(C.CODIGO_CEDENTE) = :NUMEROCONTA"}),
          {"NUMEROCONTA"}, [&](std::size_t i) -> Valores {
            if (linhas[i].banco != 748) return std::nullopt;
            return numero(i);
          });
  return achada;
}

void LocalizaContaRetorno(TF_ArquivoRetornoDetalhe&, const std::string& identificacao,
                          double& conta, double banco, double numero_conta, double titulo,
                          double& conta_encontrada, double& caucionada, double carteira) {
  const ContaProcurada procurada{identificacao, conta, banco, numero_conta, titulo, carteira};
  std::optional<ContaAchada> achada;
  if (auto* respostas = importers::LineAnswers::active()) {
    const auto it = respostas->accounts.find(procurada);
    if (it != respostas->accounts.end()) achada = it->second;
  }
  if (!achada) achada = LocalizaContasRetorno({procurada}).front();
  conta = achada->conta;
  conta_encontrada = achada->encontrada;
  caucionada = achada->caucionada;
}

void ParametrosRetornoBanco(TF_ArquivoRetornoDetalhe&, double& conta, std::string& importador,
                            double banco, double numero_conta) {
  db::Query q = novo_query();
  q.sql = {
      "SELECT /*PRG #7885*/ B.CODIGO_BANCO, B.NOME,",
      "       NVL(TRIM(CC.RETORNO_COBRANCA_ELETRONICA), TRIM(B.RETORNO_COBRANCA_ELETRONICA))",
      "         RETORNO_COBRANCA_ELETRONICA,",
      "       NVL(CC.PREFIXO_RETORNO, B.PREFIXO_RETORNO) PREFIXO_RETORNO,",
      "       NVL(CC.EXTENSAO_RETORNO, B.EXTENSAO_RETORNO) EXTENSAO_RETORNO,",
      "       REPLACE(B.PREFIXO_RETORNO, '.', '') PREFIXO_RETORNO_SEM_PONTO,",
      "       NVL(CC.UTILIZA_COBREBEMX, 0) UTILIZA_COBREBEMX, CC.SEQUENCIAL_CONTA_CORRENTE",
      "  FROM TARVO_FIN.BANCO B,",
      "       (SELECT C.* FROM TARVO_FIN.CONTA_CORRENTE C",
      "          JOIN TARVO_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA",
      "         WHERE A.CODIGO_BANCO = :CODIGO_BANCO",
      "           AND (:NUMERO_CONTA = 0",
      "                OR TARVO_FIN.NUMERO_OU_NULO(C.NUMERO_CONTA) = :NUMERO_CONTA)) CC",
      " WHERE B.CODIGO_BANCO = :CODIGO_BANCO",
      " LIMIT 1",
  };
  q.param("CODIGO_BANCO") = banco;
  q.param("NUMERO_CONTA") = numero_conta;
  q.open();
  conta = 0;
  importador.clear();
  if (q.is_empty()) return;
  importador = trim(q.field("RETORNO_COBRANCA_ELETRONICA").as_string());
  conta = q.field("SEQUENCIAL_CONTA_CORRENTE").as_double();
}

int TrocaInstrucaoRetorno(TF_ArquivoRetornoDetalhe&, int codigo, double banco) {
  return importers::LookupMemo::number(0, banco, codigo, [&]() -> int {
    db::Query q = novo_query();
    q.sql = {
        "SELECT /*PRG #7885*/ PKG_INSTRUCAO_COBRANCA.TROCA_INSTRUCAO_COBRANCA( :Banco, :Instrucao,"
        "'RET' ) Instrucao_Retorno FROM dual"};
    q.param("Banco") = static_cast<int>(std::llround(banco));
    q.param("Instrucao") = codigo;
    q.open();
    if (q.is_empty()) return -1;
    return q.field(0).is_null() ? 0 : static_cast<int>(q.field(0).as_int());
  });
}

int InstrucaoLiquidaTitulo(TF_ArquivoRetornoDetalhe&, int codigo, double banco) {
  if (codigo <= 0 || banco <= 0) return 0;
  return importers::LookupMemo::number(1, banco, codigo, [&] {
    db::Query q = novo_query();
    q.sql = {"SELECT /*PRG #7885*/ NVL(IB.LIQUIDA_TITULO, 0) LIQUIDA_TITULO",
             "  FROM TARVO_FIN.INSTRUCAO_COBRANCA IC",
             "  JOIN TARVO_FIN.INSTRUCAO_BANCO IB",
             "    ON IB.CODIGO_INSTRUCAO_COBRANCA = IC.CODIGO_INSTRUCAO_COBRANCA",
             " WHERE NVL(IC.GERA_REMESSA, 0) = 0",
             "   AND IB.CODIGO_BANCO = :P_CODIGO_BANCO",
             "   AND IB.CODIGO_INSTRUCAO = :P_INSTRUCAO",
             " LIMIT 1"};
    q.param("P_CODIGO_BANCO") = banco;
    q.param("P_INSTRUCAO") = codigo;
    return static_cast<int>(primeiro_numero(q));
  });
}
