/*
 * Fills in a return row from one joined result holding the title, its company's parameters and the
 * account. That result is either prepared ahead for many lines or fetched by the form's query, and
 * the rest of the code reads both alike. The due date and occurrence columns are written first,
 * whatever was found; after that a missing result or an unknown occurrence ends the work early
 * with a remark. LinhasTituloEmLote() supplies the statement for the prepared way, and
 * ParametrosSemInstrucaoAbatimento() looks beforehand for the parameters that make a line throw.
 */
#include "importers/completa_linha_retorno.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "importers/line_answers.h"
#include "importers/lookup_memo.h"
#include "importers/retorno_rotinas.h"
#include "platform/text/format.h"
#include "shared/db_routines.h"
#include "shared/global_library.h"
#include "shared/text_routines.h"

// Defined out of line so that the class has a virtual member with its home in this file.
ELinhaRetorno::~ELinhaRetorno() = default;

const char* const kMensagemSemInstrucaoAbatimento =
    "Nos parametros financeiros foi informado que quando houver desconto terá que gerar uma "
    "instrução de abatimento porém a mesma não foi configurada, por favor, informe-a na aba "
    "\"Cobrança, quadro Arquivos Remessa/Retorno, campo Forma de Desconto";

namespace {

// A key as a plain decimal number: 0, 123, 12345678901.
std::string chave_texto(double chave) {
  // Whole keys go through an integer to avoid a decimal part or an exponent. The 1e18 limit keeps
  // the cast inside the range of long long, since converting a larger double would be undefined.
  if (std::floor(chave) == chave && std::fabs(chave) < 1e18)
    return std::to_string(static_cast<long long>(chave));
  return text::format_float(chave);
}

// A column of the title query by its name. Every row reads the same columns
// of the same statement, so where each name was found is remembered and only
// checked against the row's columns.
db::Field campo(const db::Query& q, const char* coluna) {
  // Names are matched by address, which spares a text comparison; the same name at another address
  // just gets its own entry. Being per thread, the list needs no lock.
  thread_local std::vector<std::pair<const char*, int>> achados;
  const auto& colunas = q.columns();
  auto it = std::find_if(achados.begin(), achados.end(),
                         [&](const auto& a) { return a.first == coluna; });
  // The bound is tested first because another statement may have fewer columns than the one the
  // index came from.
  if (it != achados.end() && it->second < static_cast<int>(colunas.size()) &&
      colunas[static_cast<std::size_t>(it->second)].name == coluna)
    return q.field(it->second);
  // Not remembered, or the column has moved: look it up by name and store the new index.
  const db::Field f = q.field(coluna);
  if (it != achados.end())
    it->second = f.index();
  else
    achados.emplace_back(coluna, f.index());
  return f;
}

// A date column: the zero date when null, as the host's date fields read.
text::DateTime data_ou_zero(const db::Query& q, const char* coluna) {
  const auto f = campo(q, coluna);
  return f.is_null() ? text::DateTime() : f.as_date();
}

text::DateTime data_ou_zero(db::ClientDataSet& ds, const char* coluna) {
  const auto f = ds.field(coluna);
  return f.is_null() ? text::DateTime() : f.as_date();
}

double numero_ou_zero(const db::Query& q, const char* coluna) {
  const auto f = campo(q, coluna);
  return f.is_null() ? 0 : f.as_double();
}

// The result stays in currency units with two decimals, 100.50 and not 10050.
double centavos(double valor) {
  return ArredondaValor(2, valor);
}

}  // namespace

bool CompletaLinhaRetorno(TF_ArquivoRetornoDetalhe& form, double titulo, double conta,
                          double conta_original, const ComplementosRetorno& complementos) {
  db::ClientDataSet& row = form.cdsRetorno();

  // 1, 2. The title, its parameters and the account: the row worked out ahead
  // for this line, or the form's query run for it.
  const double carteira =
      row.field("CARTEIRA_BANCO").is_null() ? 0.0 : row.field("CARTEIRA_BANCO").as_double();
  // Three cases: no value means nothing was prepared and the query must run; a null pointer means
  // the lookup was done and found no row; otherwise it points to the row.
  std::optional<db::Query*> adiante;
  if (auto* respostas = importers::LineAnswers::active())
    adiante = respostas->completion_row({titulo, conta, conta_original, carteira});
  if (!adiante) {
    // Closed before the parameters change, then left open because the steps below read from it.
    db::Query& consulta = form.qryLocalizaTitulo();
    consulta.close();
    consulta.param("SEQUENCIAL_TITULO_RECEBER") = titulo;
    consulta.param("SEQUENCIAL_CONTA_CORRENTE") = conta;
    consulta.param("SEQUENCIAL_CONTA_ORIGINAL") = conta_original;
    consulta.param("CARTEIRA_BANCO") = carteira;
    consulta.open();
    adiante = consulta.is_empty() ? nullptr : &consulta;
  }
  const bool tem_linha = *adiante != nullptr;
  // Without a row this is just something to bind to: the tests below stop at tem_linha, and step 8
  // returns before any other column is read.
  const db::Query& q = tem_linha ? **adiante : form.qryLocalizaTitulo();
  // A row can carry the title without the account or the reverse, so each is checked by itself.
  const bool titulo_nulo = !tem_linha || campo(q, "SEQUENCIAL_TITULO_RECEBER").is_null();
  const bool conta_nula = !tem_linha || campo(q, "SEQUENCIAL_CONTA_CORRENTE").is_null();
  const bool encontrado = !titulo_nulo && !conta_nula;

  // 3. The row stays in the state the importer left it in.
  if (row.state() == db::ClientDataSet::State::Browse) row.edit();

  // 4 to 6. Overdue against the line's own date; due date and portfolio.
  text::DateTime referencia =
      data_ou_zero(row, row.field("DATA_OPERACAO").is_null() ? "DATA_MOVIMENTO" : "DATA_OPERACAO");
  // Reached when the date chosen above is null or zero.
  if (referencia == text::DateTime()) referencia = data_ou_zero(row, "DATA_CREDITO");
  const text::DateTime vencimento =
      tem_linha ? data_ou_zero(q, "DATA_VENCIMENTO") : text::DateTime();
  // A title due on the reference date itself is not overdue: due on the 10th, it gives 0 against
  // the 10th and 1 against the 11th.
  row.field("VENCIDO") = vencimento < referencia ? 1 : 0;
  // No due date is written as none, not as the zero date.
  if (tem_linha && !campo(q, "DATA_VENCIMENTO").is_null())
    row.field("DATA_VENCIMENTO") = vencimento;
  else
    row.field("DATA_VENCIMENTO").clear();
  row.field("CARTEIRA_TITULO") = tem_linha ? numero_ou_zero(q, "CARTEIRA_ESP_COBRANCA") : 0.0;

  // 7. What the occurrence means to the host.
  const double banco = form.CodigoBancoRetorno();
  const int ocorrencia = static_cast<int>(row.field("CODIGO_OCORRENCIA").as_int());
  // Zero means the bank's table has no such instruction, which step 9 reports. The description is
  // written before the early returns, so a line without a title gets it too.
  const int instrucao = TrocaInstrucaoRetorno(form, ocorrencia, banco);
  if (complementos.descricao)
    row.field("DESCRICAO_OCORRENCIA") = importers::LookupMemo::text(0, instrucao, [&] {
      return BuscaValor("TARVO_FIN.INSTRUCAO_COBRANCA", "DESCRICAO", "CODIGO_INSTRUCAO_COBRANCA",
                        "", db::Value(instrucao))
          .as_string();
    });

  const std::string chave_titulo = chave_texto(titulo);
  // 8. Neither a title nor an account.
  if (!tem_linha) {
    row.field("OBS_IMPORTACAO") = "Chave Tít(" + chave_titulo + ") Chave Conta Corrente(" +
                                  chave_texto(conta) + ") não encontrados!";
    return false;
  }
  // 9. An occurrence the bank's instruction table does not know.
  if (instrucao == 0) {
    // Comes before step 10, so when the title or account is missing as well, this is the remark
    // that stays.
    row.field("OBS_IMPORTACAO") =
        "Chave Tít(" + chave_titulo + ") - Código Instrução (" +
        row.field("CODIGO_OCORRENCIA").as_string() +
        ") Não Cadastrado para esse Banco. Por favor Verifique no cadasro de Instrução Cobrança, "
        "Grade Instrução Banco !";
    // The parameters, values and account numbers are left unwritten, though the result can still
    // be true.
    return encontrado;
  }
  // 10. The title or the account is missing.
  if (!encontrado) {
    // No return here: the half that was found still fills its columns below. When both are
    // missing, the title is the one named.
    if (titulo_nulo)
      row.field("OBS_IMPORTACAO") = "Chave Tít(" + chave_titulo + ") não encontrado!";
    else
      row.field("OBS_IMPORTACAO") =
          "Chave Conta Corrente(" + chave_texto(conta) + ") não encontrados!";
  }
  // 11. Parameters that cannot settle a discount: the line cannot be imported
  // (the import warns once, before reading).
  if (campo(q, "TIPO_DESCONTO_COBRANCA").as_string() == "I" &&
      numero_ou_zero(q, "INSTRUCAO_ABATIMENTO_COBRANCA") <= 0)
    throw ELinhaRetorno("Parâmetros financeiros da empresa sem a instrução de abatimento");

  // 12. Financial parameters.
  if (complementos.parametros) {
    // A null number is written as 0.
    for (const char* coluna : {"CODIGO_EMPRESA", "CONTA_ACRESCIMO1", "CONTA_DESCONTO1",
                               "CODIGO_TIPO_BAIXA", "CODIGO_HISTORICO"})
      row.field(coluna) = numero_ou_zero(q, coluna);
    for (const char* coluna :
         {"CODIGO_ESPECIE_MOVIMENTO", "NUMERO_TITULO", "VALOR_LIQUIDAR_RETORNO"})
      row.field(coluna) = campo(q, coluna).as_string();
    // A stored nosso número of exactly "." sets the flag; any other text, empty included, gives 0.
    row.field("ATUALIZA_NOSSO_NUMERO") = campo(q, "NOSSO_NUMERO").as_string() == "." ? 1 : 0;
  }

  // 13. Values, in cents: what was paid against what was open.
  if (complementos.valores && !titulo_nulo) {
    const double aberto = numero_ou_zero(q, "VALOR");
    const double pago = row.field("VALOR_PAGO").is_null() ? 0 : row.field("VALOR_PAGO").as_double();
    const double percentual = numero_ou_zero(q, "DESCONTO");
    // The starting values stand when paid and open amounts are equal and no percentage applies, or
    // when nothing was paid.
    double bruto = pago, desconto = 0, acrescimo = 0;
    const double pago_centavos = centavos(pago), aberto_centavos = centavos(aberto);
    if (pago_centavos > aberto_centavos) {
      // Open 100, paid 105: gross 100 and surcharge 5.
      bruto = aberto;
      acrescimo = pago - aberto;
    } else if (!(data_ou_zero(row, "DATA_MOVIMENTO") > data_ou_zero(q, "DATA_DESCONTO")) &&
               percentual > 0 && numero_ou_zero(q, "QTD_RECEBIMENTO") == 0) {
      // Taken from the percentage and not from the difference. Open 100 at 5 percent: paid 95
      // gives discount 5 and gross 100, paid 90 gives discount 5 and gross 95. A movement after
      // DATA_DESCONTO or an earlier receipt rules this case out.
      desconto = aberto * percentual / 100;
      bruto = pago + desconto;
    } else if (pago_centavos < aberto_centavos && pago_centavos != 0) {
      // Any other shortfall counts wholly as discount: open 100, paid 90 gives discount 10 and
      // gross 100. The test for zero keeps an unpaid line from becoming a full discount.
      desconto = aberto - pago;
      bruto = pago + desconto;
    }
    // Rounding happens at writing; the sums above use the unrounded amounts.
    row.field("VALOR_TITULO") = aberto_centavos;
    row.field("VALOR_DESCONTO") = centavos(desconto);
    row.field("VALOR_ACRESCIMO") = centavos(acrescimo);
    row.field("VALOR_PAGO") = pago_centavos;
    row.field("VALOR_BRUTO") = centavos(bruto);
    row.field("VALOR_ABERTO") = aberto_centavos;
  }

  // 14, 15. Account and agency numbers.
  if (complementos.numero_conta) {
    row.field("NUMERO_CONTA_CORRENTE") = campo(q, "NUMERO_CONTA").as_string();
    row.field("DIGITO_CONTA_CORRENTE") = campo(q, "DIGITO_CONTA").as_string();
  }
  if (complementos.numero_agencia) {
    row.field("NUMERO_AGENCIA") = campo(q, "CODIGO_AGENCIA").as_string();
    row.field("DIGITO_AGENCIA") = campo(q, "DIGITO_AGENCIA").as_string();
  }
  return encontrado;
}

std::unique_ptr<importers::BatchStatement> LinhasTituloEmLote(TF_ArquivoRetornoDetalhe& form) {
  // The order of these names must match the key that CompletaLinhaRetorno() passes to
  // completion_row(), or prepared rows would answer for the wrong lines. Taking the SQL from the
  // form's query gives both ways the same columns.
  return std::make_unique<importers::BatchStatement>(
      form.qryLocalizaTitulo().connection(), form.qryLocalizaTitulo().sql,
      std::vector<std::string>{"SEQUENCIAL_TITULO_RECEBER", "SEQUENCIAL_CONTA_CORRENTE",
                               "SEQUENCIAL_CONTA_ORIGINAL", "CARTEIRA_BANCO"});
}

bool ParametrosSemInstrucaoAbatimento(TF_ArquivoRetornoDetalhe& form, double banco) {
  db::Query q(Global_Library->DBXConnection);
  // The same condition as step 11, with a null instruction counted as 0. A chosen account decides
  // alone: with CONTA 7 the bank is ignored. With CONTA 0 any account at the bank brings its
  // company in. One row is enough, as only existence matters.
  q.sql = {
      "SELECT 1 FROM TARVO_FIN.PARAMETROS P",
      " WHERE P.TIPO_DESCONTO_COBRANCA = 'I'",
      "   AND NVL(P.INSTRUCAO_ABATIMENTO_COBRANCA, 0) <= 0",
      "   AND EXISTS (SELECT 1 FROM TARVO_FIN.CONTA_CORRENTE C",
      "                 JOIN TARVO_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA",
      "                WHERE C.CODIGO_EMPRESA = P.CODIGO_EMPRESA",
      "                  AND (C.SEQUENCIAL_CONTA_CORRENTE = :CONTA",
      "                       OR (:CONTA = 0 AND A.CODIGO_BANCO = :BANCO)))",
      " LIMIT 1",
  };
  q.param("CONTA") = form.ContaCorrenteSelecionada();
  q.param("BANCO") = banco;
  q.open();
  return !q.is_empty();
}
