/*
 * Builds the SQL text with which pending instructions are put into a remittance, together with the
 * checks and lookups that go with it; nothing is executed here. The helpers return groups of lines
 * that are appended in order to one statement, so each relies on the table aliases (T, I, IC, E,
 * CA, PR) of the statement around it. Most condition helpers start with AND and need a WHERE
 * already written. Some leave a parenthesis open for a later piece to close, so the order of the
 * calls is part of the syntax. Values travel as named parameters or through the key lists in
 * TARVO.CLAUSULA_IN, which must be filled before a lookup runs.
 */
#include "remittance/adiciona_instrucoes_sql.h"

namespace {

using Linhas = std::vector<std::string>;

// Appends in place. The two arguments must be different vectors, because inserting a vector's own
// range into itself is undefined.
void Junta(Linhas& a, const Linhas& b) {
  a.insert(a.end(), b.begin(), b.end());
}

// A3, short form: an open title, one closed after the remittance date, the
// write-off instruction, a title of a cancelled invoice, or a returned instruction.
Linhas TituloAberto() {
  return {"   AND (T.DATA_BAIXA IS NULL OR T.DATA_BAIXA > CAST(:DATA_REMESSA AS TIMESTAMP)",
          "        OR I.CODIGO_INSTRUCAO_COBRANCA = PR.CODIGO_INSTRUCAO_BAIXA_BANCO",
          "        OR EXISTS (SELECT 1 FROM TARVO_FIN.RELACIONAMENTO_TITULO_RECEBER RC",
          "                     JOIN TARVO_MAT.NOTA_SAIDA NC",
          "                       ON NC.SEQUENCIAL_NOTA_SAIDA = RC.SEQUENCIAL_NOTA_SAIDA",
          "                    WHERE RC.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER",
          "                      AND NC.SITUACAO = 'C')",
          "        OR I.ID_BOLETIM_OCORRENCIA_DEV IS NOT NULL"};
}

// A3, long form: also a title returned by its customer that already went to a
// remittance (by the order's return report, by the return invoice's
// documents, or by a conversion from such a title).
Linhas TituloDevolvido() {
  // Correlated on the alias RD, which both places that embed this text define: once for the
  // title's own invoice and once for the invoice of the title it was converted from. Renaming RD
  // in either of them breaks the condition.
  const std::string devolucao =
      "EXISTS (SELECT 1 FROM TARVO_MAT.NOTA_ENTRADA NE"
      " JOIN TARVO_NFE.NOTA_FISCAL NFE ON NFE.ID_NOTA_FISCAL = NE.ID_NOTA_FISCAL"
      " JOIN TARVO_MAT.NOTA_ENTRADA_DOCUMENTOS ND"
      " ON ND.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA"
      " WHERE NE.ORIGEM = 'D' AND NFE.SITUACAO = 'A'"
      " AND ND.NOTA_SAIDA_RELACIONADA = RD.SEQUENCIAL_NOTA_SAIDA)";
  // Adds an OR branch to the group TituloAberto left open and closes all it opens itself. The
  // title must already have an instruction in some remittance and, besides, a return found by one
  // of two ways. The second pairs two rows of one conversion: with rows (origin 10, no
  // destination) and (no origin, destination 20), title 20 qualifies when the invoice of title 10
  // was returned.
  return {
      "        OR (EXISTS (SELECT 1 FROM TARVO_FIN.INSTRUCAO_TITULO ITT",
      "                     WHERE ITT.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER",
      "                       AND ITT.SEQUENCIAL_REMESSA IS NOT NULL)",
      "            AND (EXISTS (SELECT 1 FROM TARVO_FIN.RELACIONAMENTO_TITULO_RECEBER RD",
      "                           JOIN TARVO_MAT.NOTA_SAIDA NS",
      "                             ON NS.SEQUENCIAL_NOTA_SAIDA = RD.SEQUENCIAL_NOTA_SAIDA",
      "                          WHERE RD.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER",
      "                            AND NVL(NS.SITUACAO, '-') <> 'C'",
      "                            AND (EXISTS (SELECT 1 FROM TARVO_VEN.BOLETIM_OCORRENCIA_DEV BO",
      "                                           JOIN TARVO_MAT.NOTA_ENTRADA NE",
      "                                             ON NE.SEQUENCIAL_NOTA_ENTRADA = "
      "BO.SEQUENCIAL_NOTA_ENTRADA",
      "                                           JOIN TARVO_NFE.NOTA_FISCAL NFE",
      "                                             ON NFE.ID_NOTA_FISCAL = NE.ID_NOTA_FISCAL",
      "                                          WHERE BO.SEQUENCIAL_PEDIDO = RD.SEQUENCIAL_PEDIDO",
      "                                            AND NE.ORIGEM = 'D' AND NFE.SITUACAO = 'A')",
      "                                 OR " + devolucao + "))",
      "                 OR EXISTS (SELECT 1 FROM TARVO_FIN.ITEM_CONVERSAO_RECEBER DST",
      "                              JOIN TARVO_FIN.ITEM_CONVERSAO_RECEBER ORI",
      "                                ON ORI.SEQUENCIAL_CONVERSAO = DST.SEQUENCIAL_CONVERSAO",
      "                              JOIN TARVO_FIN.RELACIONAMENTO_TITULO_RECEBER RD",
      "                                ON RD.SEQUENCIAL_TITULO_RECEBER = "
      "ORI.SEQUENCIAL_TITULO_ORIGEM",
      "                             WHERE DST.SEQUENCIAL_TITULO_DESTINO = "
      "T.SEQUENCIAL_TITULO_RECEBER",
      "                               AND DST.SEQUENCIAL_TITULO_ORIGEM IS NULL",
      "                               AND ORI.SEQUENCIAL_TITULO_DESTINO IS NULL",
      "                               AND " + devolucao + ")))"};
}

// A14: the title's invoice is authorised or not electronic, or there is none.
Linhas NotaAutorizada() {
  // Refers to no outer alias but T, so it fits the update, the lookups and the inside of
  // PastasFechadas. When a title has several invoices, one that qualifies is enough.
  return {
      "   AND (EXISTS (SELECT 1 FROM TARVO_FIN.RELACIONAMENTO_TITULO_RECEBER RT",
      "                  JOIN TARVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = "
      "RT.SEQUENCIAL_NOTA_SAIDA",
      "                  JOIN TARVO_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL",
      "                 WHERE RT.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER",
      "                   AND (NF.SITUACAO = 'A' OR NF.FORMA_EMISSAO <> 1))",
      "        OR NOT EXISTS (SELECT 1 FROM TARVO_FIN.RELACIONAMENTO_TITULO_RECEBER RT",
      "                         JOIN TARVO_MAT.NOTA_SAIDA NS",
      "                           ON NS.SEQUENCIAL_NOTA_SAIDA = RT.SEQUENCIAL_NOTA_SAIDA",
      "                        WHERE RT.SEQUENCIAL_TITULO_RECEBER = "
      "T.SEQUENCIAL_TITULO_RECEBER))"};
}

// A16: negative form (wait for the entry confirmation) or, for mode 2, the
// positive one (a translation must exist).
Linhas Confirmacao(bool positiva) {
  // True when the title has an instruction of the type that the bank's row names as its entry
  // confirmation. It reads IB, so it works only inside a subquery over INSTRUCAO_BANCO with that
  // alias.
  const std::string confirmada =
      "EXISTS (SELECT 1 FROM TARVO_FIN.INSTRUCAO_TITULO CF"
      " WHERE CF.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER"
      " AND CF.CODIGO_INSTRUCAO_COBRANCA = IB.INSTRUCAO_CONFIRMACAO_ENTRADA)";
  // The two forms differ when the bank has no INSTRUCAO_BANCO row for the instruction type: this
  // one then rejects the instruction, while the negative form below lets it through. In both, a
  // null AGUARDA_CONFIRMACAO_ENTRADA counts as 0, meaning there is nothing to wait for.
  if (positiva)
    return {"   AND EXISTS (SELECT 1 FROM TARVO_FIN.INSTRUCAO_BANCO IB",
            "                WHERE IB.CODIGO_BANCO = :CODIGO_BANCO",
            "                  AND IB.CODIGO_INSTRUCAO_COBRANCA = I.CODIGO_INSTRUCAO_COBRANCA",
            "                  AND (NVL(IB.AGUARDA_CONFIRMACAO_ENTRADA, 0) = 0 OR " + confirmada +
                "))"};
  // Blocks the instruction when a row asks to wait and the confirmation is not there yet. A type
  // with no row for this bank finds nothing to block it and passes.
  return {"   AND NOT EXISTS (SELECT 1 FROM TARVO_FIN.INSTRUCAO_BANCO IB",
          "                    WHERE IB.CODIGO_BANCO = :CODIGO_BANCO",
          "                      AND IB.CODIGO_INSTRUCAO_COBRANCA = I.CODIGO_INSTRUCAO_COBRANCA",
          "                      AND NVL(IB.AGUARDA_CONFIRMACAO_ENTRADA, 0) = 1",
          "                      AND NOT " + confirmada + ")"};
}

// Later-change exclusion: a later instruction of the title (of the same type,
// when `mesmo_tipo`) changes its rebate.
Linhas SemAlteracaoPosterior(bool mesmo_tipo = false) {
  // The subquery stays open until the last line below, so that the optional type condition can
  // still go inside it. The date comparison is strict: another instruction with exactly the same
  // DATA does not exclude this one.
  Linhas l = {
      "   AND NOT EXISTS (SELECT 1 FROM TARVO_FIN.INSTRUCAO_TITULO L",
      "                     JOIN TARVO_FIN.INSTRUCAO_COBRANCA LC",
      "                       ON LC.CODIGO_INSTRUCAO_COBRANCA = L.CODIGO_INSTRUCAO_COBRANCA",
      "                    WHERE L.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_RECEBER",
      "                      AND L.DATA > I.DATA AND LC.ATUALIZA_TITULO = 1",
      "                      AND LC.CAMPO_MODIFICACAO = 'A'",
      "                      AND LC.TIPO_MODIFICACAO IN ('U', 'A', 'S')"};
  // Narrows what counts as a later change, so fewer instructions are left out: a later rebate
  // change made by another instruction type no longer matters.
  if (mesmo_tipo)
    l.push_back(
        "                      AND L.CODIGO_INSTRUCAO_COBRANCA = I.CODIGO_INSTRUCAO_COBRANCA");
  l.push_back("                   )");
  return l;
}

// Mode 4: titles of a closed manifest (with an authorised invoice or none), or
// of no manifest at all.
Linhas PastasFechadas() {
  // Two parentheses stay open after this piece: the outer group and the closed-manifest
  // alternative. The invoice condition joins that alternative, and the last piece closes it before
  // adding the other one. One closed manifest is enough, even if the title's order is in others
  // too.
  Linhas l = {"   AND ((EXISTS (SELECT 1 FROM TARVO_FIN.RELACIONAMENTO_TITULO_RECEBER RR",
              "                   JOIN TARVO_VEN.ITEM_ROMANEIO IR ON IR.SEQUENCIAL_PEDIDO = "
              "RR.SEQUENCIAL_PEDIDO",
              "                   JOIN TARVO_VEN.ROMANEIO RO ON RO.SEQUENCIAL_ROMANEIO = "
              "IR.SEQUENCIAL_ROMANEIO",
              "                  WHERE RR.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER",
              "                    AND RO.DATA_BAIXA IS NOT NULL)"};
  Junta(l, NotaAutorizada());
  // A title in no manifest passes here without an invoice test, since the invoice condition
  // belongs to the first alternative alone.
  Junta(l, {"        ) OR NOT EXISTS (SELECT 1 FROM TARVO_FIN.RELACIONAMENTO_TITULO_RECEBER RR",
            "                          JOIN TARVO_VEN.ITEM_ROMANEIO IR",
            "                            ON IR.SEQUENCIAL_PEDIDO = RR.SEQUENCIAL_PEDIDO",
            "                         WHERE RR.SEQUENCIAL_TITULO_RECEBER = "
            "T.SEQUENCIAL_TITULO_RECEBER))"});
  return l;
}

// The titles a lookup of the dialog offers: approved, with a pending
// instruction of a type that goes to the bank, of the bank and company of key
// lists 1 and 2, open, printable, of a species sent to banks, with an
// authorised invoice or none.
Linhas TitulosPendentes() {
  // Every line group starts with AND, so the caller must have written a WHERE first, and it needs
  // the aliases T, E and CA that DeTitulos supplies. With APROVACAO_PAGAMENTO = 1 the instruction
  // itself must be approved; with 0 its approval is ignored. A bank title number that is null or
  // "." counts as missing, which rules the title out when its portfolio has IMPRIME_BOLETO = 1.
  // Unlike the update, a title closed after the remittance date is not offered.
  Linhas l = {
      "   AND NVL(T.SITUACAO_APROVACAO,'A') = 'A'",
      "   AND EXISTS (SELECT 1 FROM TARVO_FIN.INSTRUCAO_TITULO I",
      "                 JOIN TARVO_FIN.INSTRUCAO_COBRANCA IC",
      "                   ON IC.CODIGO_INSTRUCAO_COBRANCA = I.CODIGO_INSTRUCAO_COBRANCA",
      "                CROSS JOIN TARVO.CONFIG_TARVO S",
      "                WHERE I.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER",
      "                  AND I.SEQUENCIAL_REMESSA IS NULL AND IC.GERA_REMESSA = 1",
      "                  AND ((S.APROVACAO_PAGAMENTO = 1 AND I.SITUACAO_APROVACAO = 'A')",
      "                       OR S.APROVACAO_PAGAMENTO = 0))",
      "   AND ((CA.IMPRIME_BOLETO = 1 AND NVL(T.NUMERO_TITULO_BANCO,'.') <> '.')",
      "        OR CA.IMPRIME_BOLETO = 0)",
      "   AND E.REMESSA_BANCARIA = 1",
      "   AND T.CODIGO_INDICE = 1",
      "   AND T.DATA_BAIXA IS NULL",
      "   AND NVL(T.BANCO_CORRESPONDENTE, T.CODIGO_BANCO) IN",
      "       (SELECT NUMERO FROM TARVO.CLAUSULA_IN WHERE CHAVE = 1)",
      "   AND T.CODIGO_EMPRESA_LOCAL IN (SELECT NUMERO FROM TARVO.CLAUSULA_IN WHERE CHAVE = 2)"};
  Junta(l, NotaAutorizada());
  return l;
}

// The FROM part shared by the title and borderô lookups. The joins are inner, so a title without a
// species, a collection species or a portfolio is not offered. EC serves to reach the portfolio
// CA, whose IMPRIME_BOLETO is tested in TitulosPendentes.
Linhas DeTitulos() {
  return {"  FROM TARVO_FIN.TITULO_RECEBER T",
          "  JOIN TARVO_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = "
          "T.SEQUENCIAL_ESPECIE_TITULO",
          "  JOIN TARVO_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA",
          "  JOIN TARVO_FIN.CARTEIRA CA ON CA.CODIGO_CARTEIRA = EC.CODIGO_CARTEIRA"};
}

}  // namespace

std::vector<std::string> SqlPesquisaTitulos() {
  Linhas sql = {"SELECT /*PRG# 7574*/ T.NUMERO_TITULO \"Número Título\",",
                "       T.SEQUENCIAL_TITULO_RECEBER \"Chave\", T.VALOR \"Valor\""};
  Junta(sql, DeTitulos());
  // A condition that is true for all rows, there because the pieces that follow all begin with
  // AND.
  sql.push_back(" WHERE 1 = 1");
  Junta(sql, TitulosPendentes());
  Junta(sql, {"   AND EXISTS (SELECT 1 FROM TARVO_FIN.INSTRUCAO_BANCO IB",
              "                WHERE IB.CODIGO_BANCO = T.CODIGO_BANCO",
              "                  AND (NVL(IB.AGUARDA_CONFIRMACAO_ENTRADA, 0) = 0",
              "                       OR EXISTS (SELECT 1 FROM TARVO_FIN.INSTRUCAO_TITULO CF",
              "                                   WHERE CF.SEQUENCIAL_TITULO_RECEBER = "
              "T.SEQUENCIAL_TITULO_RECEBER",
              "                                     AND CF.CODIGO_INSTRUCAO_COBRANCA = "
              "IB.CODIGO_INSTRUCAO_COBRANCA",
              "                                     AND CF.CODIGO_INSTRUCAO_COBRANCA = "
              "IB.INSTRUCAO_CONFIRMACAO_ENTRADA)))"});
  return sql;
}

std::vector<std::string> SqlPesquisaBorderos() {
  // DISTINCT is needed because a borderô would otherwise appear once for each of its matching
  // titles.
  Linhas sql = {"SELECT DISTINCT /*PRG# 7574*/ B.SEQUENCIAL_BORDERO \"Borderô\",",
                "       B.DATA \"Data Borderô\""};
  Junta(sql, DeTitulos());
  // The inner join drops titles that are in no borderô. The company list is applied here to the
  // borderô and again, in TitulosPendentes, to the title.
  Junta(sql, {"  JOIN TARVO_FIN.BORDERO B ON B.SEQUENCIAL_BORDERO = T.SEQUENCIAL_BORDERO",
              " WHERE B.CODIGO_EMPRESA IN (SELECT NUMERO FROM TARVO.CLAUSULA_IN WHERE CHAVE = 2)"});
  Junta(sql, TitulosPendentes());
  return sql;
}

std::vector<std::string> SqlPesquisaEspecies() {
  // Takes no parameter and no filter, so species that are not sent to banks are listed too.
  return {"SELECT /*PRG# 7574*/ descricao \"Descrição\", Codigo_especie \"Código\" ",
          "  from TARVO_FIN.especie_titulo"};
}

std::vector<std::string> SqlAdicionaInstrucoes(ModoAdiciona modo, bool especie, bool um_tipo,
                                               bool assistente) {
  // The statement is an UPDATE whose subquery picks the instructions; the pieces below fill that
  // subquery. The lines have to be joined with a space or line break between them: the borderô
  // condition starts with AND in its first column, and directly after ":CODIGO_ESPECIE" it would
  // merge into the parameter's name.
  Linhas sql = {"UPDATE /*PRG# 7574*/ TARVO_FIN.INSTRUCAO_TITULO",
                "   SET SEQUENCIAL_REMESSA = :SEQUENCIAL_REMESSA"};
  // In this mode SEQUENCIAL_BORDERO appears twice in the statement, here as the value written and
  // at the end as the filter on the title.
  if (modo == ModoAdiciona::Bordero)
    sql.push_back("       , SEQUENCIAL_BORDERO = :SEQUENCIAL_BORDERO");
  // The updated row is tested for having no remittance, besides the same test inside the subquery,
  // so an instruction that already belongs to one keeps it. The tables are joined by comma, which
  // makes every join an inner one: a title whose company has no PARAMETROS row, for example, is
  // skipped. CONFIG_TARVO has no join condition and is read as a table of settings beside each
  // title.
  Junta(sql,
        {" WHERE SEQUENCIAL_REMESSA IS NULL", "   AND SEQUENCIAL_INSTRUCAO_RECEBER IN (",
         "SELECT I.SEQUENCIAL_INSTRUCAO_RECEBER",
         "  FROM TARVO_FIN.INSTRUCAO_TITULO I, TARVO_FIN.INSTRUCAO_COBRANCA IC,",
         "       TARVO_FIN.TITULO_RECEBER T, TARVO_FIN.ESPECIE_TITULO E, TARVO.CONFIG_TARVO S,",
         "       TARVO_FIN.BANCO B, TARVO_FIN.ESPECIE_COBRANCA EC, TARVO_FIN.CARTEIRA CA,",
         "       TARVO_FIN.PARAMETROS PR",
         " WHERE T.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_RECEBER",
         "   AND PR.CODIGO_EMPRESA = T.CODIGO_EMPRESA",
         "   AND I.CODIGO_INSTRUCAO_COBRANCA = IC.CODIGO_INSTRUCAO_COBRANCA",
         "   AND T.SEQUENCIAL_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO",
         "   AND NVL(T.BANCO_CORRESPONDENTE, T.CODIGO_BANCO) = B.CODIGO_BANCO",
         "   AND T.ID_ESPECIE_COBRANCA = EC.ID_ESPECIE_COBRANCA",
         "   AND EC.CODIGO_CARTEIRA = CA.CODIGO_CARTEIRA",
         "   AND NVL(T.SITUACAO_APROVACAO,'A')= 'A'"});
  Junta(sql, TituloAberto());
  // Only this mode also takes titles returned by the customer. It must come straight after
  // TituloAberto, whose group is still open, and before the parenthesis that closes it.
  if (modo == ModoAdiciona::Todas) Junta(sql, TituloDevolvido());
  sql.push_back("       )");
  // The account test falls back step by step: correspondent account, the title's own, the bank's,
  // and last the parameter itself. A title with own account 12 and no correspondent one is taken
  // only for account 12, while a title for which all three are null compares the parameter with
  // itself and goes with whichever account is asked for.
  Junta(sql,
        {"   AND I.SEQUENCIAL_REMESSA IS NULL", "   AND IC.GERA_REMESSA = 1",
         "   AND E.REMESSA_BANCARIA = 1",
         "   AND NVL(T.BANCO_CORRESPONDENTE, T.CODIGO_BANCO) = :CODIGO_BANCO",
         "   AND T.codigo_indice = 1", "   AND T.CODIGO_EMPRESA_LOCAL = :CODIGO_EMPRESA",
         "   AND ((S.APROVACAO_PAGAMENTO = 1 AND I.SITUACAO_APROVACAO = 'A')",
         "        OR S.APROVACAO_PAGAMENTO = 0)",
         "   AND :SQ_CONTA_CORRENTE = NVL(T.SEQ_CONTA_CORRESPONDENTE, "
         "NVL(T.SEQUENCIAL_CONTA_CORRENTE, NVL(B.SEQUENCIAL_CONTA_CORRENTE,:SQ_CONTA_CORRENTE)))",
         "   AND ((CA.IMPRIME_BOLETO = 1 AND NVL(T.NUMERO_TITULO_BANCO,'.') <> '.')",
         "        OR CA.IMPRIME_BOLETO = 0)"});
  // PastasFechadas carries the invoice condition inside its first alternative. Adding it here as
  // well would also demand it of titles that are in no manifest.
  if (modo != ModoAdiciona::PastasFechadas) Junta(sql, NotaAutorizada());
  // Drops instruction types that the bank's table marks as not to be sent. A type with no row for
  // the bank is not affected by this test.
  Junta(sql,
        {"   AND NOT EXISTS (SELECT 1 FROM TARVO_FIN.INSTRUCAO_BANCO NE",
         "                    WHERE NE.CODIGO_BANCO = :CODIGO_BANCO",
         "                      AND NE.CODIGO_INSTRUCAO_COBRANCA = I.CODIGO_INSTRUCAO_COBRANCA",
         "                      AND NE.NAO_ENVIAR = 1)"});
  // Mode 2 gets the positive form, so there an instruction type without a row for the bank is left
  // out; the other modes let it through.
  Junta(sql, Confirmacao(modo == ModoAdiciona::GeradasEm));
  if (um_tipo) sql.push_back("   AND IC.CODIGO_INSTRUCAO_COBRANCA =  :INSTRUCAO_COBRANCA_PB");
  if (especie) sql.push_back(" AND E.CODIGO_ESPECIE = :CODIGO_ESPECIE");
  // One closing condition for each mode. Only modes 1 and 4 leave out instructions overtaken by a
  // later rebate change.
  switch (modo) {
    case ModoAdiciona::Todas:
      Junta(sql, SemAlteracaoPosterior());
      break;
    case ModoAdiciona::GeradasEm:
      sql.push_back("   AND I.DATA >= CAST(:DATA_INICIAL AS TIMESTAMP)");
      // A half-open range that takes in the whole last day. With a final date of the 10th at
      // midnight, an instruction of the 10th at 23:59 is below the 11th at 00:00 and is taken, and
      // one of the 11th at 00:00 is not.
      sql.push_back("   AND I.DATA < CAST(:DATA_FINAL AS TIMESTAMP) + INTERVAL '1 day'");
      break;
    case ModoAdiciona::TituloAvulso:
      sql.push_back("   AND T.NUMERO_TITULO = :NUMERO_TITULO");
      break;
    case ModoAdiciona::PastasFechadas:
      Junta(sql, PastasFechadas());
      // The one place where `assistente` has an effect; in the other modes it is ignored.
      Junta(sql, SemAlteracaoPosterior(assistente));
      break;
    case ModoAdiciona::Bordero:
      sql.push_back("AND T.SEQUENCIAL_BORDERO        = :SEQUENCIAL_BORDERO");
      break;
  }
  // Closes the "IN (" of the outer WHERE, so every condition on the subquery must be added before
  // this.
  sql.push_back(")");
  return sql;
}

std::vector<std::string> SqlContaUnicaTitulo() {
  // UNION removes duplicates, so the inner query gives one row per distinct account, and HAVING
  // without GROUP BY treats them as a single group. If the title and the remittance both use
  // account 12 there is one row and no result; if the title uses 15 there are two and a row with 1
  // comes back. The first half reads the title's pending instructions, where a type parameter of 0
  // makes the CASE compare the column with itself. The second reads those already attached, with a
  // left join that keeps titles whose bank is not registered.
  return {
      "SELECT /*PRG# 7574*/ 1 FROM (",
      "SELECT NVL(T.SEQ_CONTA_CORRESPONDENTE, NVL(T.SEQUENCIAL_CONTA_CORRENTE,",
      "           B.SEQUENCIAL_CONTA_CORRENTE)) CONTA",
      "  FROM TARVO_FIN.INSTRUCAO_TITULO I",
      "  JOIN TARVO_FIN.INSTRUCAO_COBRANCA IC",
      "    ON IC.CODIGO_INSTRUCAO_COBRANCA = I.CODIGO_INSTRUCAO_COBRANCA",
      "  JOIN TARVO_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = "
      "I.SEQUENCIAL_TITULO_RECEBER",
      "  JOIN TARVO_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = "
      "T.SEQUENCIAL_ESPECIE_TITULO",
      "  JOIN TARVO_FIN.BANCO B ON B.CODIGO_BANCO = NVL(T.BANCO_CORRESPONDENTE, T.CODIGO_BANCO)",
      "  JOIN TARVO_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA",
      "  JOIN TARVO_FIN.CARTEIRA CA ON CA.CODIGO_CARTEIRA = EC.CODIGO_CARTEIRA",
      "  CROSS JOIN TARVO.CONFIG_TARVO S",
      " WHERE NVL(T.SITUACAO_APROVACAO,'A') = 'A'",
      "   AND (T.DATA_BAIXA IS NULL OR T.DATA_BAIXA > CAST(:DATA_REMESSA AS TIMESTAMP))",
      "   AND I.SEQUENCIAL_REMESSA IS NULL",
      "   AND IC.CODIGO_INSTRUCAO_COBRANCA = CASE WHEN CAST(:INSTRUCAO_COBRANCA_PB AS NUMERIC) = 0",
      "         THEN IC.CODIGO_INSTRUCAO_COBRANCA ELSE CAST(:INSTRUCAO_COBRANCA_PB AS NUMERIC) END",
      "   AND IC.GERA_REMESSA = 1 AND E.REMESSA_BANCARIA = 1",
      "   AND NVL(T.BANCO_CORRESPONDENTE, T.CODIGO_BANCO) = :CODIGO_BANCO",
      "   AND T.CODIGO_EMPRESA_LOCAL = :CODIGO_EMPRESA",
      "   AND ((CA.IMPRIME_BOLETO = 1 AND NVL(T.NUMERO_TITULO_BANCO,'.') <> '.')",
      "        OR CA.IMPRIME_BOLETO = 0)",
      "   AND ((S.APROVACAO_PAGAMENTO = 1 AND I.SITUACAO_APROVACAO = 'A')",
      "        OR S.APROVACAO_PAGAMENTO = 0)",
      "   AND T.NUMERO_TITULO = :NUMERO_TITULO",
      "UNION",
      "SELECT NVL(T.SEQ_CONTA_CORRESPONDENTE, NVL(T.SEQUENCIAL_CONTA_CORRENTE,",
      "           B.SEQUENCIAL_CONTA_CORRENTE)) CONTA",
      "  FROM TARVO_FIN.INSTRUCAO_TITULO I",
      "  JOIN TARVO_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = "
      "I.SEQUENCIAL_TITULO_RECEBER",
      "  LEFT JOIN TARVO_FIN.BANCO B",
      "    ON B.CODIGO_BANCO = NVL(T.BANCO_CORRESPONDENTE, T.CODIGO_BANCO)",
      "  CROSS JOIN TARVO.CONFIG_TARVO S",
      " WHERE I.SEQUENCIAL_REMESSA = :SEQUENCIAL_REMESSA",
      "   AND NVL(T.SITUACAO_APROVACAO,'A') = 'A'",
      "   AND ((S.APROVACAO_PAGAMENTO = 1 AND I.SITUACAO_APROVACAO = 'A')",
      "        OR S.APROVACAO_PAGAMENTO = 0)",
      ") CONTAS HAVING COUNT(1) > 1"};
}

std::vector<std::string> SqlEspecieExiste() {
  // Gives a row with 1 for each species of the code and none when the code is unknown, so the test
  // is whether any row came back.
  return {"SELECT /*PRG# 7574*/ 1 FROM TARVO_FIN.ESPECIE_TITULO",
          " WHERE CODIGO_ESPECIE = :ESPECIE"};
}
