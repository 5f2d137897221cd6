/*
 * Supplies the wizard's SQL, each statement as text lines that the caller hands to a query or a
 * lookup and whose named parameters it binds. The statements that list, free or delete the whole
 * run find its remittances through clause list 99, and the result page's query through list 77, so
 * they depend on what the first page has written there. SqlArquivaInstrucoes does not stand alone:
 * it appends a further condition to the statement built by SqlAdicionaInstrucoes.
 */
#include "webservice/remessa_plugboleto_sql.h"

#include "remittance/adiciona_instrucoes_sql.h"

namespace {

// When the list is empty, IN matches nothing, so the grid stays empty and the undo statements
// touch no row.
const char* const kChave99 = "(SELECT NUMERO FROM TARVO.CLAUSULA_IN WHERE CHAVE = 99)";

}  // namespace

// An instruction is listed only if its type, title and title species exist; customer, billing
// species and account may be missing and leave nulls. The cross join counts on CONFIG_TARVO
// holding one row, as a second could list an instruction twice. With APROVACAO_PAGAMENTO 1 only
// instructions in situation 'A' appear, with 0 the situation does not matter.
std::vector<std::string> SqlInstrucoesDoAssistente() {
  // The constant 0 makes every row start unmarked, so reopening the grid clears the marks. The due
  // date is the original one only when the billing species has 'O'; a title without billing
  // species takes the ELSE branch and shows DATA_VENCIMENTO.
  return {"SELECT /*PRG# 7576*/ 0 SELECIONA, T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO,",
          "       E.CODIGO_ESPECIE, C.RAZAO_SOCIAL, T.DATA_EMISSAO,",
          "       CASE WHEN EC.IMPRESSAO_VENCIMENTO_FAT = 'O' THEN T.DATA_VENCIMENTO_ORIGINAL",
          "            ELSE T.DATA_VENCIMENTO END DATA_VENCIMENTO_ORIGINAL,",
          "       T.VALOR, I.SEQUENCIAL_INSTRUCAO_RECEBER, IC.DESCRICAO, T.NUMERO_TITULO_BANCO,",
          "       I.SEQUENCIAL_REMESSA, I.CODIGO_INSTRUCAO_COBRANCA, I.DATA, I.USUARIO,",
          "       I.COMPLEMENTO, T.ID_INTEGRACAO_PLUGBOLETO, T.CODIGO_EMPRESA,",
          "       T.SEQUENCIAL_BORDERO, CC.NUMERO_CONTA, T.NOSSO_NUMERO_BCOCORRESPONDENTE",
          "  FROM TARVO_FIN.INSTRUCAO_TITULO I",
          "  JOIN TARVO_FIN.INSTRUCAO_COBRANCA IC",
          "    ON IC.CODIGO_INSTRUCAO_COBRANCA = I.CODIGO_INSTRUCAO_COBRANCA",
          "  JOIN TARVO_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = "
          "I.SEQUENCIAL_TITULO_RECEBER",
          "  JOIN TARVO_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = "
          "T.SEQUENCIAL_ESPECIE_TITULO",
          "  LEFT JOIN TARVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE",
          "  LEFT JOIN TARVO_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = "
          "T.ID_ESPECIE_COBRANCA",
          "  LEFT JOIN TARVO_FIN.CONTA_CORRENTE CC",
          "    ON CC.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE",
          " CROSS JOIN TARVO.CONFIG_TARVO S",
          std::string(" WHERE I.SEQUENCIAL_REMESSA IN ") + kChave99,
          "   AND ((S.APROVACAO_PAGAMENTO = 1 AND I.SITUACAO_APROVACAO = 'A')",
          "        OR S.APROVACAO_PAGAMENTO = 0)",
          " ORDER BY I.SEQUENCIAL_REMESSA, T.NUMERO_TITULO, I.SEQUENCIAL_INSTRUCAO_RECEBER"};
}

// Types without an OCORRENCIA_PLUGBOLETO get no remittance. The order decides which code the first
// page passes to VerificaContaAvulso: the lowest.
std::vector<std::string> SqlTiposPlugBoleto() {
  return {"SELECT /*PRG# 7576*/ CODIGO_INSTRUCAO_COBRANCA FROM TARVO_FIN.INSTRUCAO_COBRANCA",
          " WHERE OCORRENCIA_PLUGBOLETO IS NOT NULL ORDER BY CODIGO_INSTRUCAO_COBRANCA"};
}

std::vector<std::string> SqlRemessaPossuiInstrucoes() {
  return {"SELECT /*PRG# 7576*/ 1 FROM TARVO_FIN.INSTRUCAO_TITULO",
          " WHERE SEQUENCIAL_REMESSA = :SEQUENCIAL_REMESSA LIMIT 1"};
}

std::vector<std::string> SqlExcluiRemessa() {
  return {"DELETE /*PRG# 7576*/ FROM TARVO_FIN.REMESSA",
          " WHERE SEQUENCIAL_REMESSA = :SEQUENCIAL_REMESSA"};
}

// Must run before SqlExcluiRemessasDoAssistente, while the remittances still exist.
std::vector<std::string> SqlSoltaInstrucoesDoAssistente() {
  return {"UPDATE /*PRG# 7576*/ TARVO_FIN.INSTRUCAO_TITULO SET SEQUENCIAL_REMESSA = NULL",
          std::string(" WHERE SEQUENCIAL_REMESSA IN ") + kChave99};
}

std::vector<std::string> SqlExcluiRemessasDoAssistente() {
  return {"DELETE /*PRG# 7576*/ FROM TARVO_FIN.REMESSA",
          std::string(" WHERE SEQUENCIAL_REMESSA IN ") + kChave99};
}

// The code must stay the second column, because the species lookup is set to return column 2.
std::vector<std::string> SqlPesquisaEspecie() {
  return {"SELECT /*PRG# 7576*/ DESCRICAO \"Descrição\", CODIGO_ESPECIE \"Código\"",
          "  FROM TARVO_FIN.ESPECIE_TITULO ORDER BY DESCRICAO"};
}

// List 77 holds remittance numbers and not keys, so account, company, bank and day narrow the
// match too. The day is half open: for the 10th, 23:59 on the 10th is in and 00:00 on the 11th is
// out. MIN reduces the descriptions to one, as the wizard files by a single type per remittance.
std::vector<std::string> SqlRemessasGeradas() {
  return {"SELECT /*PRG# 7576*/ R.*, CC.NUMERO_CONTA, CC.NOME NOME_CONTA_CORRENTE,",
          "       (SELECT MIN(IC.DESCRICAO) FROM TARVO_FIN.INSTRUCAO_TITULO I",
          "          JOIN TARVO_FIN.INSTRUCAO_COBRANCA IC",
          "            ON IC.CODIGO_INSTRUCAO_COBRANCA = I.CODIGO_INSTRUCAO_COBRANCA",
          "         WHERE I.SEQUENCIAL_REMESSA = R.SEQUENCIAL_REMESSA) DESC_INSTRUCAO,",
          "       (SELECT COUNT(*) FROM TARVO_FIN.INSTRUCAO_TITULO I",
          "         WHERE I.SEQUENCIAL_REMESSA = R.SEQUENCIAL_REMESSA) TITULOS,",
          "       (SELECT SUM(T.VALOR) FROM TARVO_FIN.INSTRUCAO_TITULO I",
          "          JOIN TARVO_FIN.TITULO_RECEBER T",
          "            ON T.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_RECEBER",
          "         WHERE I.SEQUENCIAL_REMESSA = R.SEQUENCIAL_REMESSA) VALOR_AGREGADO",
          "  FROM TARVO_FIN.REMESSA R",
          "  LEFT JOIN TARVO_FIN.CONTA_CORRENTE CC",
          "    ON CC.SEQUENCIAL_CONTA_CORRENTE = R.SEQUENCIAL_CONTA_CORRENTE",
          " WHERE R.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CT_CORRENTE",
          "   AND R.CODIGO_EMPRESA = :EMPRESA AND R.CODIGO_BANCO = :CODIGO_BANCO",
          "   AND R.DATA >= CAST(:DATA_REMESSA AS TIMESTAMP)",
          "   AND R.DATA < CAST(:DATA_REMESSA AS TIMESTAMP) + INTERVAL '1 day'",
          "   AND R.NUMERO_REMESSA IN (SELECT NUMERO FROM TARVO.CLAUSULA_IN WHERE CHAVE = 77)",
          " ORDER BY R.NUMERO_REMESSA"};
}

// The appended condition begins with AND, so the shared statement must end inside its WHERE
// clause. The added text uses :CODIGO_BANCO and :DATA_REMESSA, which must therefore be bound in
// every mode.
std::vector<std::string> SqlArquivaInstrucoes(ModoAdiciona modo, bool especie) {
  // In the condition added below, a null AGUARDA_CONFIRMACAO_ENTRADA counts as 0. For a remittance
  // dated the 10th, a title closed on the 11th passes by its date, while one closed on the 9th
  // needs one of the three exceptions. A company without a PARAMETROS row just never matches the
  // write-off exception.
  std::vector<std::string> sql = SqlAdicionaInstrucoes(modo, especie, true, true);
  // The wizard is stricter than the add dialog: in every mode the bank must
  // have a translation of the type that needs no entry confirmation or whose
  // confirmation the title has, and a closed title is taken only for the
  // company's write-off instruction, a cancelled invoice or a returned
  // instruction (never because its customer returned it).
  sql.insert(
      sql.end(),
      {"   AND SEQUENCIAL_INSTRUCAO_RECEBER IN (",
       "SELECT W.SEQUENCIAL_INSTRUCAO_RECEBER",
       "  FROM TARVO_FIN.INSTRUCAO_TITULO W",
       "  JOIN TARVO_FIN.TITULO_RECEBER WT",
       "    ON WT.SEQUENCIAL_TITULO_RECEBER = W.SEQUENCIAL_TITULO_RECEBER",
       "  LEFT JOIN TARVO_FIN.PARAMETROS WP ON WP.CODIGO_EMPRESA = WT.CODIGO_EMPRESA",
       " WHERE EXISTS (SELECT 1 FROM TARVO_FIN.INSTRUCAO_BANCO WB",
       "                WHERE WB.CODIGO_BANCO = :CODIGO_BANCO",
       "                  AND WB.CODIGO_INSTRUCAO_COBRANCA = W.CODIGO_INSTRUCAO_COBRANCA",
       "                  AND (NVL(WB.AGUARDA_CONFIRMACAO_ENTRADA, 0) = 0",
       "                       OR EXISTS (SELECT 1 FROM TARVO_FIN.INSTRUCAO_TITULO WC",
       "                                   WHERE WC.SEQUENCIAL_TITULO_RECEBER =",
       "                                         W.SEQUENCIAL_TITULO_RECEBER",
       "                                     AND WC.CODIGO_INSTRUCAO_COBRANCA =",
       "                                         WB.INSTRUCAO_CONFIRMACAO_ENTRADA)))",
       "   AND (WT.DATA_BAIXA IS NULL OR WT.DATA_BAIXA > CAST(:DATA_REMESSA AS TIMESTAMP)",
       "        OR W.CODIGO_INSTRUCAO_COBRANCA = WP.CODIGO_INSTRUCAO_BAIXA_BANCO",
       "        OR W.ID_BOLETIM_OCORRENCIA_DEV IS NOT NULL",
       "        OR EXISTS (SELECT 1 FROM TARVO_FIN.RELACIONAMENTO_TITULO_RECEBER WR",
       "                     JOIN TARVO_MAT.NOTA_SAIDA WN",
       "                       ON WN.SEQUENCIAL_NOTA_SAIDA = WR.SEQUENCIAL_NOTA_SAIDA",
       "                    WHERE WR.SEQUENCIAL_TITULO_RECEBER = W.SEQUENCIAL_TITULO_RECEBER",
       "                      AND WN.SITUACAO = 'C')))"});
  return sql;
}
