/*
 * Builds the form state that the importers of a bank's return file work on. The constructor lays
 * out the columns of the return, error and log datasets and gives the two queries their text.
 * prepara then records the import's file, bank and account, opens the bank row, empties the
 * datasets and posts one log row under a fresh key. The order matters: ClientDataSet refuses
 * add_field once it is open and refuses rows until it is. The title query gets only its text here,
 * so its parameters are still to be set when prepara returns.
 */
#include "host/forms/arquivo_retorno_detalhe.h"

namespace host {
namespace {

using db::Kind;

// The title, its company's financial parameters, how the account books the
// return, the title's species and the account of the return; only the account
// when no title has the key. The open amount comes from the set-returning form
// of the host routine, joined, which the server works out inline.
const char* const kLocalizaTitulo[] = {
    "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.CODIGO_EMPRESA, T.NUMERO_TITULO,",
    "       NVL(T.NUMERO_TITULO_BANCO, '.') NOSSO_NUMERO,",
    "       VA.VALOR,",
    "       T.DATA_DESCONTO, T.DESCONTO, T.DATA_VENCIMENTO,",
    "       (SELECT COUNT(*) FROM TARVO_FIN.RECEBIMENTO_TITULO R",
    "         WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER) QTD_RECEBIMENTO,",
    "       CC.SEQUENCIAL_CONTA_CORRENTE, CC.NUMERO_CONTA, CC.DIGITO DIGITO_CONTA,",
    "       AG.CODIGO_AGENCIA, AG.DIGITO DIGITO_AGENCIA,",
    "       H.CODIGO_ESPECIE_MOVIMENTO,",
    "       NVL(L.CODIGO_HISTORICO_BANCARIO, P.CODIGO_HISTORICO) CODIGO_HISTORICO,",
    "       NVL(L.CODIGO_TIPO_BAIXA, P.CODIGO_TIPO_BAIXA) CODIGO_TIPO_BAIXA,",
    "       P.CONTA_ACRESCIMO1, P.CONTA_DESCONTO1, P.TIPO_DESCONTO_COBRANCA,",
    "       P.INSTRUCAO_ABATIMENTO_COBRANCA, E.CODIGO_CARTEIRA CARTEIRA_ESP_COBRANCA,",
    "       NVL(TO_CHAR(CC.VALOR_LIQUIDAR_RETORNO), 'P') VALOR_LIQUIDAR_RETORNO",
    "  FROM TARVO_FIN.TITULO_RECEBER T",
    " CROSS JOIN TARVO.CONFIG_TARVO CFG",
    "  LEFT JOIN TARVO_FIN.PARAMETROS P",
    "    ON P.CODIGO_EMPRESA = NVL(T.CODIGO_EMPRESA_LOCAL, T.CODIGO_EMPRESA)",
    "  LEFT JOIN PKG_CONTA_CORRENTE.PPL_CONTA_CORRENTE_RETORNO(:SEQUENCIAL_CONTA_ORIGINAL,",
    "            :SEQUENCIAL_TITULO_RECEBER, :CARTEIRA_BANCO) L ON TRUE",
    "  LEFT JOIN TARVO_FIN.HISTORICO_BANCARIO H",
    "    ON H.CODIGO_HISTORICO = NVL(L.CODIGO_HISTORICO_BANCARIO, P.CODIGO_HISTORICO)",
    "  LEFT JOIN PKG_TITULO_RECEBER.VALOR_ABERTO_DE(T.SEQUENCIAL_TITULO_RECEBER) VA(VALOR) ON TRUE",
    "  LEFT JOIN TARVO_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA",
    "  LEFT JOIN TARVO_FIN.CONTA_CORRENTE CC",
    "    ON CC.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE",
    "  LEFT JOIN TARVO_FIN.AGENCIA AG ON AG.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA",
    " WHERE T.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER",
    "UNION ALL",
    "SELECT NULL, NULL, NULL, '.', NULL, NULL, NULL, NULL, NULL,",
    "       CC.SEQUENCIAL_CONTA_CORRENTE, CC.NUMERO_CONTA, CC.DIGITO, AG.CODIGO_AGENCIA, "
    "AG.DIGITO,",
    "       NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,",
    "       NVL(TO_CHAR(CC.VALOR_LIQUIDAR_RETORNO), 'P')",
    "  FROM TARVO_FIN.CONTA_CORRENTE CC",
    "  JOIN TARVO_FIN.AGENCIA AG ON AG.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA",
    " WHERE CC.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE",
    "   AND NOT EXISTS (SELECT 1 FROM TARVO_FIN.TITULO_RECEBER X",
    "                    WHERE X.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER)",
};

}  // namespace

const std::vector<db::FieldDef>& colunas_retorno() {
  // Built on the first call and shared by reference afterwards. The number after a String kind is
  // its width; the dataset cuts a longer text to it without raising an error, so too small a width
  // here would lose the end of the text.
  static const std::vector<db::FieldDef> cols = {
      {"ID_ARQUIVO_RETORNO", Kind::Float64},
      {"ID_LOG_RETORNO", Kind::Float64},
      {"LINHA", Kind::Float64},
      {"SEU_NUMERO", Kind::String, 32},
      {"NOSSO_NUMERO", Kind::String, 20},
      {"NOSSO_NUMERO_CORRESPONDENTE", Kind::String, 20},
      {"SEQUENCIAL_TITULO_RECEBER", Kind::Float64},
      {"SEQUENCIAL_CONTA_CORRENTE", Kind::Float64},
      {"SEQUENCIAL_CONTA_ORIGINAL", Kind::Float64},
      {"CARTEIRA_BANCO", Kind::Float64},
      {"CODIGO_OCORRENCIA", Kind::Float64},
      {"DATA_MOVIMENTO", Kind::Date},
      {"DATA_OPERACAO", Kind::Date},
      {"DATA_CREDITO", Kind::Date},
      {"DATA_VENCIMENTO", Kind::Date},
      {"VALOR_PAGO", Kind::Float64},
      {"VALOR_DESPESA", Kind::Float64},
      {"VALOR_DESCONTO", Kind::Float64},
      {"VALOR_ENCARGOS", Kind::Float64},
      {"CODIGO_EMPRESA_BANCO", Kind::Decimal},  // codes of 20 digits, every one kept
      {"IDENTIFICACAO_EMPRESA", Kind::String, 30},
      {"IDENTIFICADOR_TITULO_BANCO", Kind::String, 20},
      {"NUMERO_TITULO", Kind::String, 20},
      {"TIPO_COBRANCA1", Kind::Float64},
      {"TIPO_COBRANCA2", Kind::Float64},
      {"MOTIVO_REJEICAO", Kind::String, 4000},
      {"EXECUTA_RET_INSTRUCAO", Kind::Int32},
      {"EXECUTA_MOV_BANCARIO", Kind::Int32},
      {"VENCIDO", Kind::Int32},
      {"CARTEIRA_TITULO", Kind::Float64},
      {"DESCRICAO_OCORRENCIA", Kind::String, 60},
      {"OBS_IMPORTACAO", Kind::String, 4000},
      {"CODIGO_EMPRESA", Kind::Float64},
      {"CONTA_ACRESCIMO1", Kind::Float64},
      {"CONTA_DESCONTO1", Kind::Float64},
      {"CODIGO_TIPO_BAIXA", Kind::Float64},
      {"CODIGO_HISTORICO", Kind::Float64},
      {"CODIGO_ESPECIE_MOVIMENTO", Kind::String, 5},
      {"ATUALIZA_NOSSO_NUMERO", Kind::Int32},
      {"VALOR_LIQUIDAR_RETORNO", Kind::String, 1},
      {"VALOR_TITULO", Kind::Float64},
      {"VALOR_ACRESCIMO", Kind::Float64},
      {"VALOR_BRUTO", Kind::Float64},
      {"VALOR_ABERTO", Kind::Float64},
      {"NUMERO_CONTA_CORRENTE", Kind::String, 20},
      {"DIGITO_CONTA_CORRENTE", Kind::String, 2},
      {"NUMERO_AGENCIA", Kind::String, 10},
      {"DIGITO_AGENCIA", Kind::String, 2},
      {"SELECIONADO", Kind::Int32},
      {"PROCESSADO", Kind::Int32},
  };
  return cols;
}

// Both queries run on the connection passed in, and prepara takes it back from banco for its own
// query on the sequence.
ArquivoRetornoDetalhe::ArquivoRetornoDetalhe(db::Connection& connection)
    : banco(connection),
      localiza_titulo(connection),
      layout(nullptr, "rgLayout", "Layout do Arquivo",
             {"CNAB240 Febraban", "CNAB 400", "CNAB 444", "CNAB240 Autbank"}, 1),
      progresso(nullptr, "ProgressaoImportacao") {
  // Fields are added in the list's order, so a column's place in colunas_retorno is also its field
  // index. add_field throws on a repeated name, whatever its case, so a duplicate in the list
  // would stop the form from being built.
  for (const auto& c : colunas_retorno()) retorno.add_field(c.name, c.kind, c.size);
  // ID_LOG_RETORNO is a column of all three datasets, which lets return rows and errors be tied to
  // the log row that prepara posts.
  erros.add_field("ID_LOG_RETORNO_ERRO", Kind::Float64);
  erros.add_field("ID_LOG_RETORNO", Kind::Float64);
  erros.add_field("LINHA", Kind::Float64);
  erros.add_field("MENSAGEM", Kind::String, 4000);
  log.add_field("ID_LOG_RETORNO", Kind::Float64);
  log.add_field("CODIGO_BANCO", Kind::Float64);
  log.add_field("SEQUENCIAL_CONTA_CORRENTE", Kind::Float64);
  log.add_field("NOME_ARQUIVO", Kind::String, 400);
  banco.sql = {"SELECT CODIGO_BANCO, NOME FROM TARVO_FIN.BANCO WHERE CODIGO_BANCO = :CODIGO_BANCO"};
  // One array element is one line of the statement. Its two halves are joined by UNION ALL, so a
  // column added to the first needs a partner at the same place in the second, NULL if the account
  // alone can't supply it; both now have 23.
  localiza_titulo.sql.assign(std::begin(kLocalizaTitulo), std::end(kLocalizaTitulo));
}

ArquivoRetornoDetalhe::~ArquivoRetornoDetalhe() = default;

void ArquivoRetornoDetalhe::prepara(const std::string& nome_arquivo, int codigo,
                                    double conta_corrente, int item_layout) {
  // These three members are what NomeArquivoRetorno, CodigoBancoRetorno and
  // ContaCorrenteSelecionada answer, so they must be set before an importer asks.
  arquivo = nome_arquivo;
  codigo_banco = codigo;
  conta = conta_corrente;
  layout.set_item_index(item_layout);
  // The parameter goes in before the query opens, since the bank row is chosen by it.
  banco.param("CODIGO_BANCO") = codigo;
  banco.open();

  // create_dataset closes the dataset first, so rows left from an earlier import are dropped,
  // posted or not, while the columns stay.
  retorno.create_dataset();
  erros.create_dataset();
  log.create_dataset();
  // The key is drawn before the log row exists. PostgreSQL doesn't take a sequence value back on
  // rollback, so an abandoned import leaves a gap in the numbers.
  db::Query seq(banco.connection());
  seq.sql = {"SELECT nextval('TARVO_FIN.SQ_LOG_RETORNO') ID"};
  seq.open();
  // append puts the log in insert mode, without which the assignments below would throw. The key
  // travels as a double, exact for whole numbers up to 2^53.
  log.append();
  log.field("ID_LOG_RETORNO") = seq.field("ID").as_double();
  log.field("CODIGO_BANCO") = codigo;
  log.field("SEQUENCIAL_CONTA_CORRENTE") = conta_corrente;
  log.field("NOME_ARQUIVO") = nome_arquivo;
  // Ends insert mode and leaves the log on its single row, which the dataset's change log holds as
  // inserted.
  log.post();
}

}  // namespace host
