#include "importers/retorno_rotinas.h"

#include <cmath>
#include <filesystem>

#include "boundary/global_library.h"
#include "boundary/text_routines.h"
#include "importers/lookup_memo.h"
#include "importers/nosso_numero_banco.h"
#include "platform/db/query.h"
#include "platform/text/utf8.h"
#include "platform/ui/driver.h"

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

// Title searches of the second and fourth way: the digits of the stored bank
// number, read as a number, against those of the number from the file.
const char* const kTituloPorDigitos[] = {
    "SELECT /*PRG #7885*/ T.SEQUENCIAL_TITULO_RECEBER",
    "  FROM TARVO_FIN.TITULO_RECEBER T",
    " WHERE CAST(TARVO.SO_NUMERO(T.NUMERO_TITULO_BANCO) AS NUMERIC) =",
    "       CAST(TARVO.SO_NUMERO(:NOSSO_NUMERO) AS NUMERIC)",
    "   AND (T.CODIGO_BANCO = :BANCO OR T.BANCO_CORRESPONDENTE = :BANCO)",
};

double titulo_por_digitos(const std::string& nosso_numero, double banco, const double* conta) {
  db::Query q = novo_query();
  q.sql.assign(std::begin(kTituloPorDigitos), std::end(kTituloPorDigitos));
  if (conta) {
    q.add("   AND ((:SEQCONTA <> 0 AND (T.SEQUENCIAL_CONTA_CORRENTE = :SEQCONTA");
    q.add("                          OR T.SEQ_CONTA_CORRESPONDENTE = :SEQCONTA))");
    q.add("     OR (:SEQCONTA = 0 AND (T.SEQUENCIAL_CONTA_CORRENTE IS NOT NULL");
    q.add("                         OR T.SEQ_CONTA_CORRESPONDENTE IS NOT NULL)))");
    q.param("SEQCONTA") = *conta;
  }
  q.add(" LIMIT 1");
  q.param("NOSSO_NUMERO") = nosso_numero;
  q.param("BANCO") = banco;
  return primeiro_numero(q);
}

double titulo_pelo_numero_do_banco(const std::string& nosso_numero, double banco) {
  if (trim(nosso_numero).empty()) return 0;  // no computed number equals an empty one
  db::Query q = novo_query();
  q.sql = {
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
  q.param("NOSSO_NUMERO") = nosso_numero;
  q.param("CODIGO_BANCO") = banco;
  return primeiro_numero(q);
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

struct ContaAchada {
  double conta = 0, encontrada = 0, caucionada = 0;
};

// Runs one way of the account search; the first row, when there is one.
std::optional<ContaAchada> conta_por(db::Query& q) {
  q.open();
  std::optional<ContaAchada> r;
  if (!q.is_empty()) {
    r.emplace();
    r->encontrada = q.field("SEQUENCIAL_CONTA_CORRENTE").as_double();
    r->conta = q.field("SEQ_CONTA_CREDITO").is_null() ? r->encontrada
                                                      : q.field("SEQ_CONTA_CREDITO").as_double();
    r->caucionada = q.field("COBRANCA_CAUCIONADA").as_double();
  }
  q.close();
  return r;
}

db::Query busca_conta(double banco, std::initializer_list<const char*> condicao) {
  db::Query q = novo_query();
  q.sql.assign(std::begin(kContaAtivaDoBanco), std::end(kContaAtivaDoBanco));
  for (const char* linha : condicao) q.add(linha);
  q.add(" LIMIT 1");
  q.param("BANCO") = banco;
  return q;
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

double LocalizaTituloRetorno(TF_ArquivoRetornoDetalhe&, const std::string& nosso_numero,
                             double banco, double titulo, double conta) {
  double chave = 0;
  if (titulo > 0) {
    // A key read from the file counts only for a title of this bank.
    db::Query q = novo_query();
    q.sql = {"SELECT /*PRG #7885*/ T.SEQUENCIAL_TITULO_RECEBER",
             "  FROM TARVO_FIN.TITULO_RECEBER T", " WHERE T.SEQUENCIAL_TITULO_RECEBER = :CHAVE",
             "   AND (T.CODIGO_BANCO = :BANCO OR T.BANCO_CORRESPONDENTE = :BANCO)"};
    q.param("CHAVE") = titulo;
    q.param("BANCO") = banco;
    chave = primeiro_numero(q);
  }
  if (chave == 0) chave = titulo_por_digitos(nosso_numero, banco, &conta);
  if (chave == 0) chave = titulo_pelo_numero_do_banco(nosso_numero, banco);
  if (chave == 0) chave = titulo_por_digitos(nosso_numero, banco, nullptr);
  return chave;
}

double LocalizaTituloIdentificador(TF_ArquivoRetornoDetalhe&, double identificador) {
  if (identificador <= 0) return 0;
  db::Query q = novo_query();
  q.sql = {"SELECT /*PRG #7885*/ T.SEQUENCIAL_TITULO_RECEBER", "  FROM TARVO_FIN.TITULO_RECEBER T",
           " WHERE TARVO_FIN.NUMERO_OU_NULO(T.IDENTIFICADOR_TITULO_BANCO) = :CHAVE", " LIMIT 1"};
  q.param("CHAVE") = identificador;
  return primeiro_numero(q);
}

void LocalizaContaRetorno(TF_ArquivoRetornoDetalhe&, const std::string& identificacao,
                          double& conta, double banco, double numero_conta, double titulo,
                          double& conta_encontrada, double& caucionada, double carteira) {
  conta_encontrada = 0;
  caucionada = 0;
  auto toma = [&](db::Query q) {
    if (auto r = conta_por(q)) {
      conta = r->conta;
      conta_encontrada = r->encontrada;
      caucionada = r->caucionada;
    }
  };

  // 1. By the key read from the line: an active account of this bank.
  const double chave = conta;
  conta = 0;
  if (chave > 0) {
    db::Query q = busca_conta(banco, {"   AND C.SEQUENCIAL_CONTA_CORRENTE = :CHAVECONTA"});
    q.param("CHAVECONTA") = chave;
    toma(std::move(q));
  }
  // 2. By the account number.
  if (conta == 0) {
    db::Query q =
        busca_conta(banco, {"   AND TARVO_FIN.NUMERO_OU_NULO(C.NUMERO_CONTA) = :NUMEROCONTA"});
    q.param("NUMEROCONTA") = numero_conta;
    toma(std::move(q));
  }
  // 3 and 4. By the company's code at the bank, as a number and as text; an
  // identification of zeros or nothing names no company.
  const std::string id = trim(identificacao);
  const double id_numero = TextoParaValor(id, 0);
  if (conta == 0 && id_numero != 0) {
    db::Query q = busca_conta(
        banco,
        {"   AND (TARVO_FIN.NUMERO_OU_NULO(C.CODIGO_EMPRESA_BANCO) = :CODIGOEMPRESABANCO",
         "        OR TARVO_FIN.NUMERO_OU_NULO(TARVO.SO_NUMERO(C.IDENTIFICACAO_EMPRESA_COBRANCA))",
         "           = :IDENTIFICACAOEMPRESABANCO)"});
    q.param("CODIGOEMPRESABANCO") = id_numero;
    q.param("IDENTIFICACAOEMPRESABANCO") = id_numero;
    toma(std::move(q));
  }
  if (conta == 0 && !identificacao_vazia(id)) {
    db::Query q =
        busca_conta(banco, {"   AND (C.CODIGO_EMPRESA_BANCO = :CODIGOEMPRESABANCO",
                            "        OR TARVO.SO_NUMERO(C.IDENTIFICACAO_EMPRESA_COBRANCA) = "
                            ":IDENTIFICACAOEMPRESABANCO)"});
    q.param("CODIGOEMPRESABANCO") = id;
    q.param("IDENTIFICACAOEMPRESABANCO") = id;
    toma(std::move(q));
  }
  // 5. The account that the returns of the found account settle into.
  if (conta_encontrada > 0) {
    db::Query q = novo_query();
    q.sql = {"SELECT /*PRG #7885*/ T.SEQUENCIAL_CONTA_LIQUIDACAO",
             "  FROM PKG_CONTA_CORRENTE.PPL_CONTA_CORRENTE_RETORNO(:P_SEQUENCIAL_CONTA_CORRENTE,",
             "       :P_SEQUENCIAL_TITULO_RECEBER, :P_CARTEIRA_BANCO) T"};
    q.param("P_SEQUENCIAL_CONTA_CORRENTE") = conta_encontrada;
    q.param("P_SEQUENCIAL_TITULO_RECEBER") = titulo;
    q.param("P_CARTEIRA_BANCO") = carteira;
    q.open();
    if (!q.is_empty() && !q.field(0).is_null()) conta = q.field(0).as_double();
  }
  // 6. By the account number with its check digit.
  if (conta == 0) {
    db::Query q = busca_conta(
        banco, {"   AND TARVO_FIN.NUMERO_OU_NULO(C.NUMERO_CONTA || NVL(C.DIGITO, '')) = "
                ":NUMEROCONTA"});
    q.param("NUMEROCONTA") = numero_conta;
    toma(std::move(q));
  }
  // 7. Sicredi: by the cedente code.
  if (conta == 0 && banco == 748) {
    db::Query q =
        busca_conta(banco, {"   AND TARVO_FIN.NUMERO_OU_NULO(C.CODIGO_CEDENTE) = :NUMEROCONTA"});
    q.param("NUMEROCONTA") = numero_conta;
    toma(std::move(q));
  }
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
