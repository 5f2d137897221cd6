/*
 * Builds the text of the SQL for the remittance list, account lookups, numbering, report and
 * status. Each function returns the lines of one statement and runs nothing; the caller puts them
 * in a query and binds the named parameters. The shared fragments, except CodigoMes, name tables
 * by alias, so a statement using them must call CONTA_CORRENTE C and, for the number fragment,
 * REMESSA R. SqlTravaConta locks the account row, which keeps numbers apart only when it runs
 * before the number query in the same transaction.
 */
#include "remittance/arquivo_remessa_sql.h"

namespace {

// The month of a date as one character: 1 to 9, then O, N, D.
std::string CodigoMes(const std::string& data) {
  // The argument is pasted in as SQL text, so it must be a date expression, not a value. For March
  // this gives '3' and for October 'O', which keeps the month at one character all year.
  return "CASE EXTRACT(MONTH FROM " + data +
         ") WHEN 10 THEN 'O' WHEN 11 THEN 'N' WHEN 12 THEN 'D' "
         "ELSE TO_CHAR(" +
         data + ", 'FMMM') END";
}

// The remittance number as the identifier shows it: plain for bank 707, else four digits.
std::string NumeroNoIdentificador(const std::string& banco) {
  // Number 12 becomes '12' for bank 707 and '0012' for the others. FM drops the leading blank that
  // TO_CHAR reserves for a sign, which would otherwise end up inside the identifier.
  return "CASE WHEN " + banco +
         " = 707 THEN TO_CHAR(R.NUMERO_REMESSA) "
         "ELSE TO_CHAR(R.NUMERO_REMESSA, 'FM0000') END";
}

// There is no ELSE, so an account with another type, or with none, gets a null description.
const char* const kTipoRemessa =
    "CASE C.TIPO_REMESSA WHEN 'CM' THEN 'Corvelle (Manual)' WHEN 'PM' THEN 'PlugBoleto (Manual)' "
    "WHEN 'PA' THEN 'PlugBoleto (Automático)' END";

// The account's company, or a company whose branch it is.
std::string DaEmpresaOuFilial(const std::string& empresa, const std::string& matriz) {
  // The outer parentheses keep the OR together when callers add further AND conditions. The two
  // arguments may be different parameters: the first is compared with the account's company, the
  // second is looked up as a branch.
  return "(C.CODIGO_EMPRESA = " + empresa +
         " OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM TARVO_FIS.FILIAL F"
         " WHERE F.CODIGO_EMPRESA_FILIAL = " +
         matriz + "))";
}

}  // namespace

std::vector<std::string> SqlListaRemessas() {
  // The same bank parameter is used in several comparisons; the cast gives it a numeric type in
  // each of them.
  const std::string banco = "CAST(:CODIGO_BANCO AS NUMERIC)";
  const std::string numero = NumeroNoIdentificador(banco);
  // TITULOS and VALOR_AGREGADO go by instruction, so a title with two instructions counts twice in
  // both, and a remittance without instructions has a null amount. The CASE order matters: banks
  // 348 and 623 are settled before the yearly flag is looked at. For 5 October and number 12
  // without yearly numbering, 748 gives 'O05', 707 gives '051012' and an ordinary bank '05100012';
  // with yearly numbering an ordinary bank gives just '0012'.
  return {"SELECT /*PRG# 7571*/ R.SEQUENCIAL_REMESSA, R.CODIGO_EMPRESA, R.CODIGO_BANCO, R.DATA,",
          "       R.NUMERO_REMESSA, R.NOME_ARQUIVO, R.DATA_ENVIO, R.USUARIO, R.ID_LAYOUT_REM,",
          "       R.SEQUENCIAL_CONTA_CORRENTE, C.NUMERO_CONTA, C.NOME NOME_CONTA_CORRENTE,",
          std::string("       ") + kTipoRemessa + " DESC_TIPO_REMESSA,",
          "       (SELECT COUNT(1) FROM TARVO_FIN.INSTRUCAO_TITULO I",
          "         WHERE I.SEQUENCIAL_REMESSA = R.SEQUENCIAL_REMESSA) TITULOS,",
          "       (SELECT SUM(T.VALOR) FROM TARVO_FIN.INSTRUCAO_TITULO I",
          "          JOIN TARVO_FIN.TITULO_RECEBER T",
          "            ON T.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_RECEBER",
          "         WHERE I.SEQUENCIAL_REMESSA = R.SEQUENCIAL_REMESSA) VALOR_AGREGADO,",
          "       CASE WHEN " + banco + " = 348 THEN TO_CHAR(R.DATA, 'DDMM')",
          "            WHEN " + banco + " = 623 THEN TO_CHAR(R.DATA, 'DDMM') || '.REM'",
          "            WHEN NVL(C.NUMERACAO_REMESSA_ANUAL, 0) = 0 AND " + banco + " <> 748",
          "              THEN TO_CHAR(R.DATA, 'DDMM') || " + numero,
          "            WHEN NVL(C.NUMERACAO_REMESSA_ANUAL, 0) = 0",
          "              THEN " + CodigoMes("R.DATA") + " || TO_CHAR(R.DATA, 'DD')",
          "            ELSE " + numero + " END IDENTIFICADOR_REMESSA,",
          "       CASE WHEN NVL(C.NUMERACAO_REMESSA_ANUAL, 0) = 0",
          "              THEN TO_CHAR(R.DATA, 'DD') || " + numero,
          "            ELSE " + numero + " END IDENTIFICADOR_REMESSA_SEM_EXT,",
          "       (SELECT COUNT(1) FROM TARVO_FIN.PARAMETROS_COBRANCA P",
          "         WHERE P.SEQUENCIAL_REMESSA = R.SEQUENCIAL_REMESSA) REMESSA_PARAMETRO_COBRANCA",
          "  FROM TARVO_FIN.REMESSA R, TARVO_FIN.CONTA_CORRENTE C",
          " WHERE C.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CT_CORRENTE",
          "   AND R.CODIGO_EMPRESA = :EMPRESA",
          "   AND R.SEQUENCIAL_CONTA_CORRENTE = C.SEQUENCIAL_CONTA_CORRENTE",
          " ORDER BY R.DATA DESC, R.NUMERO_REMESSA DESC"};
}

// Lists only the companies in EMPRESAS_PERMITIDAS. Company 7 is shown as '(07) ' and its name;
// sorting by the second column sorts by this label, so the code comes before the name.
std::vector<std::string> SqlEmpresas() {
  return {"SELECT /*PRG# 7571*/ E.CODIGO_EMPRESA,",
          "       '(' || TO_CHAR(E.CODIGO_EMPRESA, 'FM09') || ') ' || E.RAZAO_SOCIAL RAZAO_SOCIAL",
          "  FROM TARVO_FIS.EMPRESA E",
          " WHERE E.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM TARVO.EMPRESAS_PERMITIDAS)",
          " ORDER BY 2"};
}

// Inner joins and the ATIVA test mean that an inactive account, or one without a branch or bank,
// returns no row.
std::vector<std::string> SqlContaDetalhe() {
  return {"SELECT C.SEQUENCIAL_CONTA_CORRENTE, C.NUMERO_CONTA, C.NOME NOME_CONTA,",
          "       B.CODIGO_BANCO, B.NOME NOME_BANCO, A.CODIGO_AGENCIA, A.NOME NOME_AGENCIA,",
          "       A.SEQUENCIAL_AGENCIA",
          "  FROM TARVO_FIN.CONTA_CORRENTE C",
          "  JOIN TARVO_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA",
          "  JOIN TARVO_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO",
          " WHERE C.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE",
          "   AND C.ATIVA = 'S'"};
}

// Compares the account number as stored text, and IN receives a single parameter, so it tests one
// number. The count tells the caller whether that number is missing, unique or repeated among the
// company's active accounts.
std::vector<std::string> SqlContaQuantidade() {
  return {"SELECT COUNT(1) QTDE",
          "  FROM TARVO_FIN.CONTA_CORRENTE C, TARVO_FIN.AGENCIA A",
          " WHERE C.SEQUENCIAL_AGENCIA = A.SEQUENCIAL_AGENCIA",
          "   AND C.NUMERO_CONTA       IN (:CONTA)",
          "   AND C.ATIVA = 'S'",
          "   AND C.CODIGO_EMPRESA = :CODIGO_EMPRESA"};
}

// Compares as numbers after SO_NUMERO, so leading zeros make no difference. It may return several
// rows, in no fixed order.
std::vector<std::string> SqlContaPorNumero() {
  return {"SELECT SEQUENCIAL_CONTA_CORRENTE FROM TARVO_FIN.CONTA_CORRENTE",
          " WHERE TARVO.SO_NUMERO(NUMERO_CONTA)::NUMERIC = :NUMERO_CONTA", "   AND ATIVA = 'S'",
          "   AND CODIGO_EMPRESA = :EMPRESA"};
}

// Returns the stored code, such as 'PA', not the description that kTipoRemessa builds, so callers
// can compare it directly.
std::vector<std::string> SqlTipoRemessa() {
  return {"SELECT CC.TIPO_REMESSA FROM TARVO_FIN.CONTA_CORRENTE CC",
          " WHERE CC.SEQUENCIAL_CONTA_CORRENTE = :SEQ_CC"};
}

// NVL turns the missing maximum of an account without remittances into 0, so its first number is
// 1.
std::vector<std::string> SqlNumeroRemessa() {
  // The highest number given so far, not the latest by date: remittances
  // written at once carry the start of their transactions as their dates.
  return {"SELECT /*PRG# 7571*/ NVL(MAX(R.NUMERO_REMESSA), 0) + 1 NUMERO_REMESSA",
          "  FROM TARVO_FIN.REMESSA R",
          " WHERE R.CODIGO_EMPRESA = :EMPRESA",
          "   AND R.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE"};
}

// Restarts at 1 each year, the year being that of data_remessa, not today's. If the highest number
// of that year is 41, the result is 42, whatever earlier years reached. The bank also takes part
// in the search, unlike in SqlNumeroRemessa.
std::vector<std::string> SqlNumeroRemessaAnual() {
  return {"SELECT NVL(MAX(R.NUMERO_REMESSA), 0) + 1 NUMERO_REMESSA",
          "  FROM TARVO_FIN.REMESSA R",
          " WHERE EXTRACT(YEAR FROM R.DATA) = EXTRACT(YEAR FROM CAST(:data_remessa AS TIMESTAMP))",
          "   AND R.CODIGO_EMPRESA = :empresa",
          "   AND R.CODIGO_BANCO = :banco",
          "   AND R.SEQUENCIAL_CONTA_CORRENTE = :sequencial_conta_corrente"};
}

// FOR UPDATE holds the account's row until the transaction ends, so a second transaction that
// locks the same account waits before it can read the highest number. The same row brings the
// numbering mode and the database's time in whole seconds.
std::vector<std::string> SqlTravaConta() {
  return {"SELECT NVL(C.NUMERACAO_REMESSA_ANUAL, 0) NUMERACAO_REMESSA_ANUAL,",
          "       CAST(LOCALTIMESTAMP(0) AS TIMESTAMP(0)) AGORA",
          "  FROM TARVO_FIN.CONTA_CORRENTE C",
          " WHERE C.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE", "   FOR UPDATE"};
}

// Bank 748 gets the month code and the day, so 5 October gives 'O05'. The others start with day
// and month, with the year added for bank 329. The suffix, '1' for 707 and '001' for the rest,
// exists only when the bank has no remittance with exactly this DATA, so a first one on 5 October
// gives '0510001'.
std::vector<std::string> SqlIdentificadorPost() {
  const std::string data = "CAST(:DATA AS TIMESTAMP)";
  const std::string banco = "CAST(:CODIGO_BANCO AS NUMERIC)";
  return {"SELECT /*PRG# 7571*/",
          "       CASE WHEN " + banco + " = 748 THEN " + CodigoMes(data) + " || TO_CHAR(" + data +
              ", 'DD')",
          "            ELSE TO_CHAR(" + data + ", CASE WHEN " + banco +
              " = 329 THEN 'DDMMYYYY' ELSE 'DDMM' END)",
          "                 || CASE WHEN NOT EXISTS (SELECT 1 FROM TARVO_FIN.REMESSA R",
          "                                           WHERE R.CODIGO_BANCO = " + banco,
          "                                             AND R.DATA = " + data + ")",
          "                         THEN CASE WHEN " + banco + " = 707 THEN '1' ELSE '001' END",
          "                    END",
          "       END ID",
          "  FROM DUAL"};
}

// Changes an existing parameter row only; a company without one is left without a default bank.
std::vector<std::string> SqlBancoPadrao() {
  return {"UPDATE /*PRG# 7571*/ TARVO_FIN.PARAMETROS", "   SET BANCO_PADRAO = :BANCO",
          " WHERE CODIGO_EMPRESA = :EMPRESA"};
}

// Returns every match so the caller can tell a unique account from an ambiguous number by asking
// for a second row. The order makes the first row the one with the lowest key.
std::vector<std::string> SqlContaDoPost() {
  return {"SELECT C.SEQUENCIAL_CONTA_CORRENTE",
          "  FROM TARVO_FIN.CONTA_CORRENTE C, TARVO_FIN.AGENCIA A",
          " WHERE C.SEQUENCIAL_AGENCIA = A.SEQUENCIAL_AGENCIA",
          "   AND A.CODIGO_BANCO = :BANCO",
          "   AND TARVO.SO_NUMERO(C.NUMERO_CONTA)::NUMERIC = :CONTA",
          "   AND " + DaEmpresaOuFilial(":EMPRESA", ":EMPRESA"),
          "   AND C.ATIVA = 'S'",
          " ORDER BY C.SEQUENCIAL_CONTA_CORRENTE"};
}

// The constant 1 carries no data: callers learn from the presence of a row whether the remittance
// has instructions.
std::vector<std::string> SqlInstrucoesDaRemessa() {
  return {
      " select 1 from tarvo_fin.instrucao_titulo where sequencial_remessa = :sequencial_remessa"};
}

// The candidates must be in key list 22 beforehand. Both NOT EXISTS tests are part of the
// deletion, so a listed remittance that still has an instruction or a billing parameter row is
// kept.
std::vector<std::string> SqlExcluiRemessasZeradas() {
  return {" DELETE FROM TARVO_FIN.REMESSA R ",
          " WHERE R.SEQUENCIAL_REMESSA IN(SELECT NUMERO FROM TARVO.CLAUSULA_IN WHERE CHAVE = 22) ",
          "   AND NOT EXISTS (SELECT 1 FROM TARVO_FIN.INSTRUCAO_TITULO I",
          "                    WHERE I.SEQUENCIAL_REMESSA = R.SEQUENCIAL_REMESSA)",
          "   AND NOT EXISTS (SELECT 1 FROM TARVO_FIN.PARAMETROS_COBRANCA P",
          "                    WHERE P.SEQUENCIAL_REMESSA = R.SEQUENCIAL_REMESSA)"};
}

// EMPRESA and EMPRESA_ATUAL are separate parameters, and the caller must bind both. NUMERO_CONTA
// exists in the text only when so_numero_digitado is true, so it may be bound only then.
std::vector<std::string> SqlPesquisaConta(bool so_numero_digitado) {
  std::vector<std::string> sql = {
      "SELECT A.CODIGO_BANCO \"Banco\", C.NUMERO_CONTA \"Número Conta\", C.NOME \"Nome\",",
      "       C.SEQUENCIAL_CONTA_CORRENTE \"ID\",",
      "       CASE C.TIPO_REMESSA WHEN 'CM' THEN 'Corvelle Manual' WHEN 'PM' THEN 'PlugBoleto "
      "Manual'",
      "            WHEN 'PA' THEN 'PlugBoleto Automático' END \"Tipo Remessa\"",
      "  FROM TARVO_FIN.CONTA_CORRENTE C",
      "  JOIN TARVO_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA",
      " WHERE C.ATIVA = 'S'",
      "   AND " + DaEmpresaOuFilial(":EMPRESA", ":EMPRESA_ATUAL")};
  if (so_numero_digitado) sql.push_back("   AND C.NUMERO_CONTA = :NUMERO_CONTA");
  return sql;
}

// The order of these columns is a contract with the lookup on the detail screen, which takes the
// third as the key and the second as the description.
std::vector<std::string> SqlPesquisaContaDoBanco() {
  return {"SELECT C.NUMERO_CONTA \"Conta\", C.NOME \"Nome\", C.SEQUENCIAL_CONTA_CORRENTE \"ID\"",
          "  FROM TARVO_FIN.CONTA_CORRENTE C",
          "  JOIN TARVO_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA",
          " WHERE C.ATIVA = 'S' AND A.CODIGO_BANCO = :CODIGO_BANCO",
          "   AND " + DaEmpresaOuFilial(":CODIGO_EMPRESA", ":CODIGO_EMPRESA")};
}

// One row per instruction. The title's amount is shown only where POSSUE_INSTRUCAO_REMESSA returns
// 0, and the other rows carry 0, so it can be summed by row. The rebate is filled only for
// instructions whose CAMPO_MODIFICACAO is 'A', with a null result turned into 0.
std::vector<std::string> SqlRelatorioRemessa() {
  return {"SELECT /*PRG# 7571*/ UPPER(SESSION_USER) USUARIO_USER, I.SEQUENCIAL_INSTRUCAO_RECEBER,",
          "       I.SEQUENCIAL_REMESSA, I.CODIGO_INSTRUCAO_COBRANCA, I.SEQUENCIAL_TITULO_RECEBER,",
          "       I.DATA, I.USUARIO, I.COMPLEMENTO, T.NUMERO_TITULO, T.DATA_EMISSAO, "
          "T.DATA_VENCIMENTO,",
          "       CASE WHEN TARVO_FIN.POSSUE_INSTRUCAO_REMESSA(I.SEQUENCIAL_REMESSA,",
          "                 I.SEQUENCIAL_TITULO_RECEBER, I.CODIGO_INSTRUCAO_COBRANCA) = 0",
          "            THEN T.VALOR ELSE 0 END VALOR,",
          "       CASE WHEN IC.CAMPO_MODIFICACAO = 'A'",
          "            THEN NVL(TARVO_FIN.VALOR_COMPLEMENTO(I.COMPLEMENTO), 0) ELSE 0 END "
          "VALOR_ABATIMENTO,",
          "       C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, IC.DESCRICAO DESCRICAO_INSTRUCAO,",
          "       R.CODIGO_BANCO, R.NUMERO_REMESSA, R.DATA DATA_REMESSA, R.CODIGO_EMPRESA,",
          "       E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, B.NOME NOME_BANCO",
          "  FROM TARVO_FIN.INSTRUCAO_TITULO I",
          "  JOIN TARVO_FIN.INSTRUCAO_COBRANCA IC",
          "    ON IC.CODIGO_INSTRUCAO_COBRANCA = I.CODIGO_INSTRUCAO_COBRANCA",
          "  JOIN TARVO_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = "
          "I.SEQUENCIAL_TITULO_RECEBER",
          "  JOIN TARVO_FIN.REMESSA R ON R.SEQUENCIAL_REMESSA = I.SEQUENCIAL_REMESSA",
          "  JOIN TARVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE",
          "  JOIN TARVO_FIN.BANCO B ON B.CODIGO_BANCO = R.CODIGO_BANCO",
          "  JOIN TARVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = R.CODIGO_EMPRESA",
          " WHERE I.SEQUENCIAL_REMESSA = :SEQUENCIAL_REMESSA",
          " ORDER BY I.SEQUENCIAL_REMESSA, T.NUMERO_TITULO, I.CODIGO_INSTRUCAO_COBRANCA"};
}

// The LEFT JOIN keeps a remittance whose account is missing; only its type description is null
// then. A situation other than G, E or F also gives a null description.
std::vector<std::string> SqlSituacaoRemessa() {
  return {"SELECT CASE R.SITUACAO WHEN 'G' THEN 'Gerada' WHEN 'E' THEN 'Enviada'",
          "            WHEN 'F' THEN 'Falha' END DESC_SITUACAO,",
          "       R.NOME_ARQUIVO, R.ARQUIVO, R.MENSAGEM,",
          std::string("       ") + kTipoRemessa + " DESC_TIPO_REMESSA,",
          "       R.SEQUENCIAL_REMESSA",
          "  FROM TARVO_FIN.REMESSA R",
          "  LEFT JOIN TARVO_FIN.CONTA_CORRENTE C",
          "    ON C.SEQUENCIAL_CONTA_CORRENTE = R.SEQUENCIAL_CONTA_CORRENTE",
          " WHERE R.SEQUENCIAL_REMESSA = :SEQUENCIAL_REMESSA"};
}

// Being a plain count, it returns one row with 0 when there are no failures, so the caller can
// read QT_ERROS directly.
std::vector<std::string> SqlQuantidadeFalhas() {
  return {"SELECT COUNT(1) QT_ERROS FROM TARVO_FIN.ERROS_REMESSA_PLUGBOLETO ER",
          " WHERE ER.SEQUENCIAL_REMESSA = :SEQUENCIAL_REMESSA"};
}
