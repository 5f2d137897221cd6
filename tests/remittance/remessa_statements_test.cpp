/*
 * Runs the remittance SELECT statements and the database routines behind them on PostgreSQL, and
 * compares column order, types and formatted values with results worked out by hand.
 * RemessaStatementsTest loads one fixture script; its helpers bind parameters, open a query and
 * find a title's row, and ConfereColunas then checks that row by position and name. Tests that
 * change data either roll the change back, overwrite it in the next case, or leave the change
 * standing for the checks that follow it, so the order of steps inside a test matters.
 */
#include "remittance/remessa_statements.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/query.h"
#include "shared/db_routines.h"
#include "support/module_fixture.h"
#include "support/sql_script.h"

namespace {

// The statements of an SQL script, split at the semicolons that are outside
// quoted texts, quoted names, comments and dollar-quoted bodies. Pieces holding
// only blanks and comments are dropped.
std::vector<std::string> NomesDasColunas(const db::Query& q) {
  // The names keep select-list order and repeats, so a single comparison of the result catches a
  // column that was moved, renamed, added or dropped.
  std::vector<std::string> nomes;
  for (const auto& c : q.columns()) nomes.push_back(c.name);
  return nomes;
}

// An expected column of the current row, by its 1-based place in the select
// list; a null valor means NULL.
struct Coluna {
  // Counted from 1 as in the select list, while db::Query::field takes an index from 0.
  // ConfereColunas subtracts one, so column 47 is read as field(46).
  int numero;
  const char* nome;
  const char* valor;
};

// Checks the listed columns of the row the query stands on; it does not move the query, and
// columns left out of the list go unchecked. The name is tested along with the value, so a shifted
// select list shows as a wrong name and not just as an odd value. Reading by position also reaches
// the second of two equal names, such as DIAS_PROTESTO at 47 and 94.
void ConfereColunas(const db::Query& q, const std::vector<Coluna>& esperadas) {
  for (const auto& e : esperadas) {
    const db::Field f = q.field(e.numero - 1);
    EXPECT_EQ(f.name(), e.nome) << "column " << e.numero;
    // The branch has to come before the comparison: comparing a string with a null const char* is
    // undefined. It also keeps NULL apart from an empty text, which the statements use with
    // different meanings.
    if (e.valor)
      EXPECT_EQ(f.as_string(), e.valor) << e.numero << " " << e.nome;
    else
      EXPECT_TRUE(f.is_null()) << e.numero << " " << e.nome << " = '" << f.as_string() << "'";
  }
}

// The order is what is being tested. The numbers used with ConfereColunas are positions in this
// list, from NOTA_FISCAL at 1 to CODIGO_INSTRUCAO at 171, so a column put in the middle shifts the
// number of those behind it. Three names stand twice: IDENTIFICACAO_EMPRESA_COBRANCA (26 and 50),
// DIAS_PROTESTO (47 and 94) and CHAVE_ACESSO_NFE (140 and 147).
const std::vector<std::string> kColunasRemessa = {"NOTA_FISCAL",
                                                  "CODIGO_CEDENTE",
                                                  "DIGITO_CEDENTE",
                                                  "CODIGO_CEDENTE_FORMATADO",
                                                  "TIPO_INSCRICAO_EMPRESA",
                                                  "TIPO_INSCRICAO_AGENCIA",
                                                  "INSCRICAO_EMPRESA",
                                                  "INSCRICAO_EMPRESA_SACADOR",
                                                  "INSCRICAO_AGENCIA",
                                                  "NOME_EMPRESA",
                                                  "NOME_EMPRESA_MAE",
                                                  "NOME_BANCO",
                                                  "TIPO_INSCRICAO_SACADOR",
                                                  "TIPO_INSCRICAO_SACADOR2",
                                                  "TIPO_INSCRICAO_SACADOR3",
                                                  "TIPO_INSCRICAO_SACADOR4",
                                                  "LOGRADOURO_SACADOR",
                                                  "BAIRRO_SACADOR",
                                                  "CEP_SACADOR",
                                                  "CIDADE_SACADOR",
                                                  "ESTADO_SACADOR",
                                                  "PREFIXO_AGENCIA",
                                                  "DIGITO_AGENCIA",
                                                  "CONTA_CORRENTE",
                                                  "DIGITO_CONTA_CORRENTE",
                                                  "IDENTIFICACAO_EMPRESA_COBRANCA",
                                                  "CODIGO_EMPRESA_BANCO",
                                                  "ACEITE_COBRANCA",
                                                  "IMPRIME_SACADOR_AVALISTA",
                                                  "SACADOR_AVALISTA",
                                                  "SACADOR_AVALISTA_PREENCHIDO",
                                                  "TIPO_PESSOA_AVALISTA",
                                                  "TIPO_INSCRICAO_SAC_AVALISTA",
                                                  "TIPO_INSCRICAO_SAC_AVALISTA637",
                                                  "CPF_CNPJ_AVALISTA",
                                                  "SEU_NUMERO",
                                                  "CODIGO_CARTEIRA",
                                                  "CARTEIRA_IMPRESSAO",
                                                  "CARTEIRA_REMESSA",
                                                  "TIPO_CARTEIRA",
                                                  "INSTRUCAO_1",
                                                  "INSTRUCAO_2",
                                                  "VARIACAO_CARTEIRA",
                                                  "ESPECIE_BOLETO",
                                                  "TIPO_COBRANCA",
                                                  "IMPRIME_BOLETO",
                                                  "DIAS_PROTESTO",
                                                  "DIAS_PROTESTO_FORMATADO",
                                                  "PROTESTAR",
                                                  "IDENTIFICACAO_EMPRESA_COBRANCA",
                                                  "CODIGO_INSTRUCAO_COBRANCA",
                                                  "NOSSO_NUMERO",
                                                  "NOSSO_NUMERO_BRADESCO",
                                                  "NUMERO_TITULO_BANCO",
                                                  "NOSSO_NUMERO_BCOCORRESPONDENTE",
                                                  "SEQUENCIAL_TITULO_RECEBER",
                                                  "DATA_REMESSA",
                                                  "NUMERO_REMESSA",
                                                  "SEQUENCIAL_REMESSA",
                                                  "COMPLEMENTO",
                                                  "NUMERO_TITULO",
                                                  "VALOR_MULTA",
                                                  "VALOR_MULTA_FORMATADO",
                                                  "PORCENTAGEM_MULTA",
                                                  "PORCENTAGEM_MULTA_CHAR",
                                                  "DATA_EMISSAO",
                                                  "DATA_VENCIMENTO",
                                                  "DATA_MORA",
                                                  "VALOR",
                                                  "VALOR_ABERTO",
                                                  "VALOR_MORA_DIARIA_S_FORMATO",
                                                  "VALOR_MORA_DIARIA",
                                                  "VALOR_MORA_DIARIA_133",
                                                  "PORCENTAGEM_MORA_DIARIA",
                                                  "VALOR_MULTA_DIARIA",
                                                  "VALOR_DESCONTO",
                                                  "PORCENTAGEM_DESCONTO",
                                                  "VALOR_ABATIMENTO",
                                                  "DATA_DESCONTO",
                                                  "CODIGO_CLIENTE",
                                                  "RAZAO_SOCIAL_CLIENTE",
                                                  "TIPO_INSCRICAO_CLIENTE",
                                                  "TIPO_INSCRICAO_CLIENTE_NA",
                                                  "ENDERECO_CLIENTE",
                                                  "ENDERECO_CLIENTE_FORMATADO",
                                                  "BAIRRO_CLIENTE",
                                                  "CIDADE_CLIENTE",
                                                  "UF_CLIENTE",
                                                  "CEP_CLIENTE",
                                                  "CPF_CNPJ_CLIENTE",
                                                  "FONE_CLIENTE",
                                                  "OBSERVACAO",
                                                  "MOEDA",
                                                  "DIAS_PROTESTO",
                                                  "SEQUENCIAL_LINHA",
                                                  "TOTAL_LINHAS",
                                                  "QTD_TITULOS",
                                                  "VALOR_TOTAL_TITULOS",
                                                  "USO_BANCO_COBRANCA",
                                                  "UTILIZA_COBREBEMX",
                                                  "CODIGO_AGENCIA_PBX",
                                                  "DIGITO_AGENCIAA_PBX",
                                                  "CONTA_CORRENTEA_PBX",
                                                  "DIGITO_CONTA_CORRENTEA_PBX",
                                                  "PREFIXO_BOLETO",
                                                  "DATA_REMESSA_CBX",
                                                  "DATA_EMISSAO_CBX",
                                                  "DATA_VENCIMENTO_CBX",
                                                  "DATA_PROCESSAMENTO",
                                                  "CODIGO_BANCO",
                                                  "DESC_BANCO",
                                                  "BANCO_CORRESPONDENTE",
                                                  "DESC_BANCO_CORRESPONDENTE",
                                                  "POSSUE_APENAS_INST_ABATIMENTO",
                                                  "CHAVE",
                                                  "DATA_INSTRUCAO",
                                                  "COBRANCA_REGISTRADA",
                                                  "PARCELA",
                                                  "TIPO_CNPJ_REMESSA",
                                                  "PORCENTAGEM_MULTA_4C",
                                                  "DATA_MULTA",
                                                  "DATA_MULTA_240",
                                                  "DIAS_DEVOLUCAO",
                                                  "DATA_HORA_REMESSA_240",
                                                  "DATA_REMESSA_240",
                                                  "DATA_VENCIMENTO_240",
                                                  "DATA_EMISSAO_240",
                                                  "DATA_DESCONTO_240",
                                                  "QTDE_COBRANCA_SIMPLES",
                                                  "VALOR_COBRANCA_SIMPLES",
                                                  "QTDE_COBRANCA_VINCULADA",
                                                  "VALOR_COBRANCA_VINCULADA",
                                                  "QTDE_COBRANCA_CAUCIONADA",
                                                  "VALOR_COBRANCA_CAUCIONADA",
                                                  "QTDE_COBRANCA_DESCONTADA",
                                                  "VALOR_COBRANCA_DESCONTADA",
                                                  "TIPO_INSCRICAO_SAC_AVAL_240",
                                                  "PORCENTAGEM_MORA_MES",
                                                  "PORCENTAGEM_MULTA_2C",
                                                  "CHAVE_ACESSO_NFE",
                                                  "CODIGO_BANCO_REMESSA",
                                                  "NOME_BANCO_REMESSA",
                                                  "DENSIDADE_GRAVACAO",
                                                  "VERSAO_LEIAUTE_ARQUIVO",
                                                  "VERSAO_LEIAUTE_LOTE",
                                                  "NOME_BENEFICIARIO",
                                                  "CHAVE_ACESSO_NFE",
                                                  "NOTA_SAIDA",
                                                  "VALOR_TOTAL_NOTA",
                                                  "VALOR_TOTAL_NOTA_FORMATADO",
                                                  "DATA_EMISSAO_NOTA",
                                                  "DATA_EMISSAO_NS",
                                                  "LAYOUT_REMESSA",
                                                  "DIAS_RECEB_APOS_VENCIMENTO",
                                                  "ID_ESPECIE_COBRANCA",
                                                  "SEQUENCIAL_CONTA_CORRENTE",
                                                  "IMPRESSAO_VENCIMENTO_FAT",
                                                  "CALCULO_MORA",
                                                  "CALCULO_MULTA",
                                                  "NUMERACAO_REMESSA_ANUAL",
                                                  "IDENTIFICADOR_TITULO_BANCO",
                                                  "SERIE",
                                                  "NOSSO_NUMERO_CREDIT_PARTNERS",
                                                  "RETORNA_TIT_CARTEIRA_COBRANCA",
                                                  "TIPO_COBRANCA1",
                                                  "TIPO_COBRANCA2",
                                                  "QR_CODE_COPIA_COLA",
                                                  "QR_CODE_ID_LOCATION",
                                                  "QR_CODE_ID_TX",
                                                  "QR_CODE_CHAVE_PIX",
                                                  "CODIGO_INSTRUCAO"};

// The tests lean on how the fixture spreads its titles: remittance 10 holds instructions of titles
// 100 and 104, remittance 11 those of 101, 102 and 106, and remittance 12 that of title 105 on the
// CobreBemX account 21. Changing the fixture script changes the row counts, line numbers and
// totals expected below.
class RemessaStatementsTest : public testing_support::ModuleTest {
 protected:
  // The connection must exist before the script can run through it. The script is split first
  // because its pieces are run as single statements, and it may hold function bodies with
  // semicolons of their own.
  void SetUp() override {
    ModuleTest::SetUp();
    connect("5");
    for (const auto& c : testing_support::split_script(
             testing_support::read_source_file("tests/fixtures/remessa_statements.sql")))
      connection().run_plain(c);
  }
  // Runs on the same connection as the queries of Abre, so a change made inside an open
  // transaction is seen by the next query and disappears with the rollback.
  void Executa(const std::string& sql) { connection().run_plain(sql); }
  // The first column of the statement's first row, as text.
  std::string Valor(const std::string& sql) {
    // Reads the first row without asking whether there is one, so the statement must return at
    // least one, as a SELECT of a bare routine call or of COUNT(*) does. Numbers come out with a
    // decimal comma: an amount of 80.50 is compared as 80,5.
    db::Query q(connection());
    q.sql = {sql};
    q.open();
    return q.field(0).as_string();
  }

  // The text is set first, then the parameters, then the query is opened. It is handed back
  // standing on its first row, which is why callers read fields without calling first. The query
  // keeps its text and parameters, so a caller may open it again after changing the data.
  db::Query Abre(const std::vector<std::string>& sql,
                 std::vector<std::pair<const char*, db::Value>> parametros) {
    db::Query q(connection());
    q.sql = sql;
    for (auto& [nome, valor] : parametros) q.param(nome) = valor;
    q.open();
    return q;
  }
  // The remittance row statement, with the parameters as the detail form binds them.
  db::Query Remessa(double banco, double remessa) {
    // The bank is a parameter of its own and is not taken from the remittance. The same remittance
    // can therefore be opened for any bank code, which the test of the bank-dependent values uses
    // to compare twelve banks on one title.
    return Abre(SqlRemessaCNAB400(),
                {{"CODIGO_BANCO", db::Value(banco)}, {"SEQUENCIAL_REMESSA", db::Value(remessa)}});
  }
  // Positions q on the row of the title, or fails.
  static void VaiParaTitulo(db::Query& q, int titulo) {
    // Starts from the first row each time, so titles may be asked for in any order. It stops at
    // the first match and leaves the query there; for a title with several rows, such as title 100
    // in remittance 10, that is the first of them.
    for (q.first(); !q.eof(); q.next())
      if (q.field("SEQUENCIAL_TITULO_RECEBER").as_int() == titulo) return;
    // FAIL records a fatal failure but returns from this helper alone, which is also why the
    // helper returns void. The caller goes on with a query that has run past its last row.
    FAIL() << "no row of title " << titulo;
  }
};

}  // namespace

// The statements are lists of lines, so the tag can be tested as part of the first line alone.
TEST(RemessaStatementsText, TheProgramTagFollowsTheFirstKeywordExceptWhereItIsNotCarried) {
  for (const auto* sql : {&SqlRemessaCNAB400(), &SqlArquivoItau(), &SqlArquivoReal(), &SqlBanco(),
                          &SqlParametros()}) {
    // front() on an empty list is undefined, so an empty statement has to end the test here.
    ASSERT_FALSE(sql->empty());
    EXPECT_EQ(sql->front(), "SELECT /*PRG# 7572*/");
  }
  // These two statements must not carry the tag anywhere, so the search goes through their lines
  // and not just the first one.
  for (const auto* sql : {&SqlBradescoRegistro7(), &SqlContaCorrente()}) {
    EXPECT_TRUE(sql->front().starts_with("SELECT ")) << sql->front();
    for (const auto& linha : *sql) EXPECT_EQ(linha.find("PRG#"), std::string::npos) << linha;
  }
  // The whole first line is fixed here, because the loop above asks no more than that it begins
  // with SELECT.
  EXPECT_EQ(SqlContaCorrente().front(), "SELECT C.LAYOUT_REMESSA");
}

// Tests the helper that loads the fixtures: a wrong split there would break the other tests of
// this file with errors that point elsewhere.
TEST(RemessaStatementsText, ScriptSplitterKeepsSemicolonsInsideQuotesCommentsAndBodies) {
  // The text holds ten semicolons and three of them end a statement: the ones after the VALUES
  // list, after LANGUAGE sql and on a line of their own. The others stand in comments, in quoted
  // texts, in a quoted name and in the $f$ body. The last piece is a comment alone and must not
  // become a fourth statement.
  const auto comandos = testing_support::split_script(
      "-- a; comment\nINSERT INTO t VALUES ('a;b', 'it''s;');\n"
      "CREATE FUNCTION f() RETURNS int AS $f$ SELECT 1; $f$ LANGUAGE sql;\n"
      "/* x; */ SELECT \"a;b\" FROM t\n;\n-- only a comment;\n");
  // The lines below index the list, so a wrong count must stop the test first.
  ASSERT_EQ(comandos.size(), 3u);
  // The doubled quote inside the text must neither end it nor be reduced to one: the piece is sent
  // to the server as it was written.
  EXPECT_NE(comandos[0].find("'it''s;'"), std::string::npos);
  EXPECT_NE(comandos[1].find("SELECT 1; $f$ LANGUAGE sql"), std::string::npos);
  EXPECT_NE(comandos[2].find("SELECT \"a;b\" FROM t"), std::string::npos);
}

// Compares the complete list of names, where the row tests below look at chosen columns. It needs
// no particular data beyond a statement that opens.
TEST_F(RemessaStatementsTest, RemittanceRowHasItsColumnsInSelectListOrder) {
  db::Query q = Remessa(237, 10);
  EXPECT_EQ(NomesDasColunas(q), kColunasRemessa);
  // A writer asking for a repeated name gets the first of the two.
  EXPECT_EQ(q.field("DIAS_PROTESTO").index(), 46);
  // Index 139 is column 140. The second CHAVE_ACESSO_NFE is column 147, so a reader that wants
  // that one has to ask by position.
  EXPECT_EQ(q.field("CHAVE_ACESSO_NFE").index(), 139);
}

// The two rows belong to title 100, one for its entry (code 1) and one for an abatement (code 4).
// The title has six instructions in remittance 10, as the Real statement shows, and the filters
// leave these two.
TEST_F(RemessaStatementsTest, TitleWithTwoApprovedInstructionsGivesTwoNumberedRows) {
  db::Query q = Remessa(237, 10);
  // Line numbers start at 2 and the total is the rows plus two, which leaves a line before and a
  // line after them: two rows give 000002, 000003 and a total of 000004. QTD_TITULOS counts
  // titles, here 1, while VALOR_TOTAL_TITULOS adds the value once per row: 2 * 1234.56 = 2469,12.
  // QTDE_COBRANCA_SIMPLES counts three per row, hence 000006. The open value is 1234.56 - 100.00 =
  // 1134.56, and the fine date is the day after the due date.
  ASSERT_EQ(q.record_count(), 2);
  // Title 100: value 1234.56; fine 2 % (METODO_A) = 24.69; daily interest
  // 0.033 % (METODO_C) = 0.4074048; discount 5 % = 61.728; stored abatement 100.
  // Bradesco's nosso número of wallet 09 and 00000001001: weights 2..7 from the
  // right over 0900000001001 give 1*2 + 1*5 + 9*7 = 70, remainder 4, digit 7.
  ConfereColunas(q, {{1, "NOTA_FISCAL", "777"},
                     {2, "CODIGO_CEDENTE", "456789"},
                     {4, "CODIGO_CEDENTE_FORMATADO", "00000000000004567890"},
                     {5, "TIPO_INSCRICAO_EMPRESA", "02"},
                     {6, "TIPO_INSCRICAO_AGENCIA", "02"},
                     {7, "INSCRICAO_EMPRESA", "12345678000195"},
                     {8, "INSCRICAO_EMPRESA_SACADOR", "52998224725"},
                     {9, "INSCRICAO_AGENCIA", "60746948000112"},
                     {10, "NOME_EMPRESA", "COMÉRCIO DE AÇÚCAR SÃO JOÃO LTDA"},
                     {11, "NOME_EMPRESA_MAE", "MATRIZ"},
                     {12, "NOME_BANCO", nullptr},
                     {19, "CEP_SACADOR", "01310100"},
                     {24, "CONTA_CORRENTE", "0012345"},
                     {26, "IDENTIFICACAO_EMPRESA_COBRANCA", "IDCOB"},
                     {29, "IMPRIME_SACADOR_AVALISTA", "1"},
                     {31, "SACADOR_AVALISTA_PREENCHIDO", "SACADOR D'ÁVILA"},
                     {35, "CPF_CNPJ_AVALISTA", "52998224725"},
                     {36, "SEU_NUMERO", "0000000020000000000000100"},
                     {37, "CODIGO_CARTEIRA", "9"},
                     {38, "CARTEIRA_IMPRESSAO", "09"},
                     {39, "CARTEIRA_REMESSA", "09"},
                     {40, "TIPO_CARTEIRA", "I"},
                     {43, "VARIACAO_CARTEIRA", "019"},
                     {44, "ESPECIE_BOLETO", "01"},
                     {45, "TIPO_COBRANCA", "0"},
                     {46, "IMPRIME_BOLETO", "1"},
                     {47, "DIAS_PROTESTO", "5"},
                     {48, "DIAS_PROTESTO_FORMATADO", "005"},
                     {49, "PROTESTAR", "1"},
                     {50, "IDENTIFICACAO_EMPRESA_COBRANCA", "IDCOB"},
                     {51, "CODIGO_INSTRUCAO_COBRANCA", "1"},
                     {52, "NOSSO_NUMERO", "000000010017"},
                     {53, "NOSSO_NUMERO_BRADESCO", "000000010017"},
                     {54, "NUMERO_TITULO_BANCO", "00000001001"},
                     {56, "SEQUENCIAL_TITULO_RECEBER", "100"},
                     {57, "DATA_REMESSA", "070325"},
                     {58, "NUMERO_REMESSA", "42"},
                     {59, "SEQUENCIAL_REMESSA", "10"},
                     {60, "COMPLEMENTO", nullptr},
                     {61, "NUMERO_TITULO", "NF-2024/15-3"},
                     {62, "VALOR_MULTA", "24,69"},
                     {63, "VALOR_MULTA_FORMATADO", "0000002469"},
                     {64, "PORCENTAGEM_MULTA", "2"},
                     {65, "PORCENTAGEM_MULTA_CHAR", "0200"},
                     {66, "DATA_EMISSAO", "010325"},
                     {67, "DATA_VENCIMENTO", "100425"},
                     {68, "DATA_MORA", "100425"},
                     {69, "VALOR", "0000000123456"},
                     {70, "VALOR_ABERTO", "0000000113456"},
                     {71, "VALOR_MORA_DIARIA_S_FORMATO", "0,4074048"},
                     {72, "VALOR_MORA_DIARIA", "0000000000041"},
                     {73, "VALOR_MORA_DIARIA_133", "000000000000041"},
                     {74, "PORCENTAGEM_MORA_DIARIA", "3"},
                     {75, "VALOR_MULTA_DIARIA", "0,82"},
                     {76, "VALOR_DESCONTO", "0000000006173"},
                     {77, "PORCENTAGEM_DESCONTO", "5"},
                     {78, "VALOR_ABATIMENTO", "0000000010000"},
                     {79, "DATA_DESCONTO", "010425"},
                     {82, "TIPO_INSCRICAO_CLIENTE", "02"},
                     {83, "TIPO_INSCRICAO_CLIENTE_NA", "01"},
                     {84, "ENDERECO_CLIENTE", "AVENIDA PRESIDENTE JUSCELINO KUBITSCHEK 1500"},
                     {85, "ENDERECO_CLIENTE_FORMATADO", "AVENIDA PRESIDENTE J 1500"},
                     {86, "BAIRRO_CLIENTE", "CENTRO"},
                     {87, "CIDADE_CLIENTE", "SÃO JOSÉ DOS CAMPOS"},
                     {88, "UF_CLIENTE", "SP"},
                     {89, "CEP_CLIENTE", "12245000"},
                     {90, "CPF_CNPJ_CLIENTE", "11222333000181"},
                     {91, "FONE_CLIENTE", "12 39412200"},
                     {92, "OBSERVACAO", "LINHA 1  LINHA 2"},
                     {93, "MOEDA", "9"},
                     {94, "DIAS_PROTESTO", "5"},
                     {95, "SEQUENCIAL_LINHA", "000002"},
                     {96, "TOTAL_LINHAS", "000004"},
                     {97, "QTD_TITULOS", "1"},
                     {98, "VALOR_TOTAL_TITULOS", "2469,12"},
                     {100, "UTILIZA_COBREBEMX", "0"},
                     {103, "CONTA_CORRENTEA_PBX", "0012345"},
                     {105, "PREFIXO_BOLETO", nullptr},
                     {106, "DATA_REMESSA_CBX", "07/03/2025"},
                     {107, "DATA_EMISSAO_CBX", "01/03/2025"},
                     {108, "DATA_VENCIMENTO_CBX", "10/04/2025"},
                     {110, "CODIGO_BANCO", "237"},
                     {111, "DESC_BANCO", "237BANCO BRADESCO "},
                     {113, "DESC_BANCO_CORRESPONDENTE", nullptr},
                     {114, "POSSUE_APENAS_INST_ABATIMENTO", "0"},
                     {115, "CHAVE", "00000000100"},
                     {116, "DATA_INSTRUCAO", "20250302"},
                     {118, "PARCELA", "03"},
                     {120, "PORCENTAGEM_MULTA_4C", "0000000020000"},
                     {121, "DATA_MULTA", "110425"},
                     {122, "DATA_MULTA_240", "11042025"},
                     {124, "DATA_HORA_REMESSA_240", "07032025030405"},
                     {125, "DATA_REMESSA_240", "07032025"},
                     {126, "DATA_VENCIMENTO_240", "10042025"},
                     {127, "DATA_EMISSAO_240", "01032025"},
                     {128, "DATA_DESCONTO_240", "01042025"},
                     {129, "QTDE_COBRANCA_SIMPLES", "000006"},
                     {130, "VALOR_COBRANCA_SIMPLES", "00000000000246912"},
                     {133, "QTDE_COBRANCA_CAUCIONADA", "000000"},
                     {134, "VALOR_COBRANCA_CAUCIONADA", "00000000000000000"},
                     {137, "TIPO_INSCRICAO_SAC_AVAL_240", "01"},
                     {138, "PORCENTAGEM_MORA_MES", "0000000000099"},
                     {139, "PORCENTAGEM_MULTA_2C", "000000000000200"},
                     {140, "CHAVE_ACESSO_NFE", "35250212345678000195550020000007771102030406"},
                     {141, "CODIGO_BANCO_REMESSA", "237"},
                     {142, "NOME_BANCO_REMESSA", "BANCO BRADESCO S.A."},
                     {146, "NOME_BENEFICIARIO", "BENEFICIÁRIO D'OESTE"},
                     {147, "CHAVE_ACESSO_NFE", "35250212345678000195550020000007771102030406"},
                     {148, "NOTA_SAIDA", "777"},
                     {149, "VALOR_TOTAL_NOTA", "2469,12"},
                     {150, "VALOR_TOTAL_NOTA_FORMATADO", "0000000246912"},
                     {151, "DATA_EMISSAO_NOTA", "28022025"},
                     {152, "DATA_EMISSAO_NS", "280225"},
                     {153, "LAYOUT_REMESSA", "2"},
                     {156, "SEQUENCIAL_CONTA_CORRENTE", "20"},
                     {158, "CALCULO_MORA", "METODO_C"},
                     {159, "CALCULO_MULTA", "METODO_A"},
                     {161, "IDENTIFICADOR_TITULO_BANCO", "000000000"},
                     {162, "SERIE", "2"},
                     {163, "NOSSO_NUMERO_CREDIT_PARTNERS", nullptr},
                     {164, "RETORNA_TIT_CARTEIRA_COBRANCA", "0"},
                     {165, "TIPO_COBRANCA1", "A"},
                     {167, "QR_CODE_COPIA_COLA", "PIX COPIA E COLA"},
                     {170, "QR_CODE_CHAVE_PIX", "chave@pix.com.br"},
                     {171, "CODIGO_INSTRUCAO", "1"}});
  // The expected date is asked of the server and not of this machine, since the statement works
  // with the server's clock and the two may be on different days.
  EXPECT_EQ(q.field("DATA_PROCESSAMENTO").as_string(), DataHoraServidor().format("dd/mm/yyyy"));

  // The abatement instruction: the amount typed in it, its own translation.
  q.next();
  // The complement 80,50 becomes 8050 cents here, where the first row carried the title's stored
  // 100.00. The totals in columns 96 to 98 belong to the remittance, so they repeat the first
  // row's values while the line number moves on to 3. The flag in column 114 stays 0, because the
  // title also has an instruction of another type.
  ConfereColunas(q, {{51, "CODIGO_INSTRUCAO_COBRANCA", "4"},
                     {60, "COMPLEMENTO", "80,50"},
                     {78, "VALOR_ABATIMENTO", "0000000008050"},
                     {95, "SEQUENCIAL_LINHA", "000003"},
                     {96, "TOTAL_LINHAS", "000004"},
                     {97, "QTD_TITULOS", "1"},
                     {98, "VALOR_TOTAL_TITULOS", "2469,12"},
                     {114, "POSSUE_APENAS_INST_ABATIMENTO", "0"},
                     {116, "DATA_INSTRUCAO", "20250303"},
                     {164, "RETORNA_TIT_CARTEIRA_COBRANCA", "1"},
                     {165, "TIPO_COBRANCA1", nullptr},
                     {171, "CODIGO_INSTRUCAO", "4"}});
}

// The fixture keeps one instruction out of the file for each reason tested. Removing a reason must
// bring exactly that instruction back, which shows that the filters work independently of each
// other.
TEST_F(RemessaStatementsTest, OnlyApprovedTranslatedInstructionsThatGoToTheBankGiveRows) {
  struct Caso {
    // One statement run on top of the fixture. SELECT 1 changes nothing and gives the baseline of
    // two rows; the next five each lift one filter and give three. The last one takes both rows of
    // title 100 away and leaves none, as the instruction of title 104 is still held back by the
    // other remittance.
    const char* mudanca;
    int linhas;
  } casos[] = {
      {"SELECT 1", 2},
      // awaiting approval
      {"UPDATE tarvo_fin.instrucao_titulo SET situacao_aprovacao = 'A' "
       "WHERE sequencial_instrucao_receber = 1002",
       3},
      // no translation for the bank
      {"INSERT INTO tarvo_fin.instrucao_banco (codigo_banco, codigo_instrucao_cobranca, "
       "codigo_instrucao) VALUES (237, 31, 31)",
       3},
      // a type the host keeps to itself
      {"UPDATE tarvo_fin.instrucao_cobranca SET gera_remessa = 1 WHERE codigo_instrucao_cobranca = "
       "50",
       3},
      // the bank is not to receive it
      {"UPDATE tarvo_fin.instrucao_banco SET nao_enviar = 0 "
       "WHERE codigo_banco = 237 AND codigo_instrucao_cobranca = 2",
       3},
      // another remittance already carries the title's entry
      {"DELETE FROM tarvo_fin.instrucao_titulo WHERE sequencial_instrucao_receber = 1041", 3},
      // the title's company has no financial parameters
      {"UPDATE tarvo_fin.titulo_receber SET codigo_empresa = 6 WHERE sequencial_titulo_receber = "
       "100",
       0},
  };
  // Created before the loop and outside the transactions, so it outlives the rollbacks. The last
  // case moves title 100 to this company, which exists but has no financial parameters.
  Executa("INSERT INTO tarvo_fis.empresa (codigo_empresa, razao_social) VALUES (6, 'OUTRA')");
  for (const auto& c : casos) {
    // Without the transaction the changes would pile up, and the third case would already find the
    // row that the second one released.
    connection().begin();
    Executa(c.mudanca);
    db::Query q = Remessa(237, 10);
    EXPECT_EQ(q.record_count(), c.linhas) << c.mudanca;
    // Expected line numbers run from 2 without gaps, so an instruction that is filtered out must
    // not use up a number. With no rows the loop does not run, and the count above is the whole
    // check.
    int linha = 2;
    for (q.first(); !q.eof(); q.next()) {
      std::string esperado = std::to_string(linha++);
      // Pads to six digits: 2 is one character long, so five zeros go in front and give 000002.
      esperado.insert(0, 6 - esperado.size(), '0');
      EXPECT_EQ(q.field("SEQUENCIAL_LINHA").as_string(), esperado) << c.mudanca;
    }
    // The checks in the loop are EXPECTs, which do not leave the function, so a failed case still
    // reaches this line and the next one starts from the fixture's data.
    connection().rollback();
  }
}

// The three titles of remittance 11 cover the branches that title 100 does not reach: missing
// values, a client's billing address, and an instruction that changes the due date.
TEST_F(RemessaStatementsTest, TitlesWithoutInvoiceBillingAddressAndDueDateChange) {
  db::Query q = Remessa(237, 11);
  // Three rows give a total of 3 + 2 = 5 lines. The total of 510 gets nothing from title 102,
  // whose value is zero. These columns are the same on each row, so they are read on whichever
  // comes first.
  ASSERT_EQ(q.record_count(), 3);
  EXPECT_EQ(q.field("TOTAL_LINHAS").as_string(), "000005");
  EXPECT_EQ(q.field("QTD_TITULOS").as_string(), "3");
  EXPECT_EQ(q.field("VALOR_TOTAL_TITULOS").as_string(), "510");

  // Title 101: the bank prints its boleto (wallet 19, printing code 358, file
  // code " 19 "), its due date changes to the one typed in the instruction, and
  // the client's billing address is used.
  VaiParaTitulo(q, 101);
  // Missing values take two forms. Dates are filled with zeros, six or eight according to the
  // column, while the amounts of fine, interest and discount are NULL and the abatement is a zero
  // amount. The new due date 30/05/2025 also moves the fine date to 310525. Columns 82 and 83 code
  // the same person type the opposite way round: 01 and 02 for this natural person, 02 and 01 for
  // the company behind title 100.
  ConfereColunas(q, {{1, "NOTA_FISCAL", "OS/5520"},
                     {38, "CARTEIRA_IMPRESSAO", "19"},
                     {39, "CARTEIRA_REMESSA", " 19 "},
                     {40, "TIPO_CARTEIRA", "D"},
                     {45, "TIPO_COBRANCA", "1"},
                     {47, "DIAS_PROTESTO", nullptr},
                     {48, "DIAS_PROTESTO_FORMATADO", "000"},
                     {49, "PROTESTAR", "2"},
                     {51, "CODIGO_INSTRUCAO_COBRANCA", "6"},
                     {52, "NOSSO_NUMERO", "0"},
                     {62, "VALOR_MULTA", nullptr},
                     {63, "VALOR_MULTA_FORMATADO", nullptr},
                     {65, "PORCENTAGEM_MULTA_CHAR", nullptr},
                     {67, "DATA_VENCIMENTO", "300525"},
                     {68, "DATA_MORA", "000000"},
                     {72, "VALOR_MORA_DIARIA", nullptr},
                     {76, "VALOR_DESCONTO", nullptr},
                     {78, "VALOR_ABATIMENTO", "0000000000000"},
                     {79, "DATA_DESCONTO", "000000"},
                     {82, "TIPO_INSCRICAO_CLIENTE", "01"},
                     {83, "TIPO_INSCRICAO_CLIENTE_NA", "02"},
                     {84, "ENDERECO_CLIENTE", "AV. AÇÃO 77"},
                     {85, "ENDERECO_CLIENTE_FORMATADO", "AV. AÇÃO 77"},
                     {86, "BAIRRO_CLIENTE", "VILA NOVA"},
                     {87, "CIDADE_CLIENTE", " "},
                     {88, "UF_CLIENTE", "PA"},
                     {89, "CEP_CLIENTE", "68540000"},
                     {90, "CPF_CNPJ_CLIENTE", "52998224725"},
                     {91, "FONE_CLIENTE", "94 34211188"},
                     {92, "OBSERVACAO", " "},
                     {108, "DATA_VENCIMENTO_CBX", "30/05/2025"},
                     {118, "PARCELA", "03"},
                     {121, "DATA_MULTA", "310525"},
                     {128, "DATA_DESCONTO_240", "00000000"},
                     {129, "QTDE_COBRANCA_SIMPLES", "000003"},
                     {133, "QTDE_COBRANCA_CAUCIONADA", "000006"},
                     {134, "VALOR_COBRANCA_CAUCIONADA", "00000000000051000"},
                     {140, "CHAVE_ACESSO_NFE", nullptr},
                     {147, "CHAVE_ACESSO_NFE", nullptr},
                     {148, "NOTA_SAIDA", nullptr},
                     {150, "VALOR_TOTAL_NOTA_FORMATADO", nullptr},
                     {157, "IMPRESSAO_VENCIMENTO_FAT", "O"}});

  // Title 102: a client without type, without house number and whose postal
  // code has no city; a title number without separator; no nosso número yet.
  VaiParaTitulo(q, 102);
  // Without a separator the whole title number is the invoice number and the instalment falls back
  // to 01. The address RUA keeps the blank that would stand before the house number. A number that
  // was not given yet is NULL here, unlike title 101, whose stored full stop becomes 0.
  ConfereColunas(q, {{1, "NOTA_FISCAL", "12345"},
                     {52, "NOSSO_NUMERO", nullptr},
                     {69, "VALOR", "0000000000000"},
                     {82, "TIPO_INSCRICAO_CLIENTE", "03"},
                     {83, "TIPO_INSCRICAO_CLIENTE_NA", nullptr},
                     {84, "ENDERECO_CLIENTE", "RUA "},
                     {85, "ENDERECO_CLIENTE_FORMATADO", "RUA "},
                     {87, "CIDADE_CLIENTE", nullptr},
                     {88, "UF_CLIENTE", nullptr},
                     {90, "CPF_CNPJ_CLIENTE", nullptr},
                     {118, "PARCELA", "01"}});

  // Title 106: its only instruction in the remittance is an abatement.
  VaiParaTitulo(q, 106);
  // The 250 cents come from the instruction's complement of 2,50, not from the abatement of 7.00
  // stored on the title. Column 114 is 1 here because no other type of instruction of this title
  // is in the remittance; for title 100 it is 0.
  ConfereColunas(q, {{1, "NOTA_FISCAL", "A B"},
                     {78, "VALOR_ABATIMENTO", "0000000000250"},
                     {114, "POSSUE_APENAS_INST_ABATIMENTO", "1"},
                     {118, "PARCELA", "02"}});
}

// Title 106 is used because its wallet has different codes for printing (09) and for the file
// (06), so the result shows which of the two a bank's rule took.
TEST_F(RemessaStatementsTest, BankDependentValuesFollowTheBankTheRemittanceIsOpenedFor) {
  // Title 106: nosso número 123, wallet 29 (printing code 09, file code " 06 ",
  // variation 019, collection kind 1), branch 1234, title's bank 237, daily rate
  // 0.033 %, stored abatement 7.00 and an abatement instruction of 2,50. The
  // check digits, worked by hand with the stand-in rules (modulo 11 from the right):
  //   Bradesco 06|00000000123, weights 2..7: 3*2+2*3+1*4+6*7 = 58, rem. 3 -> 8
  //   Bradesco 09|00000000123: 16+9*7 = 79, rem. 2 -> 9;  19|...: 16+9*7+1*2 = 81 -> 7
  //   BIC 1234|000123, weights 2..9: 16+4*8+3*9+2*2+1*3 = 82, rem. 5 -> 6
  //   Banco do Brasil (agreement "PB", 2 long) 00000000123: 16, rem. 5 -> 6
  //   Rural (collection code without digits) 0000123: 16 -> 6
  //   Sicoob, Bradesco's rule on wallet 09: 09|00000000123 as above -> 9
  struct Caso {
    // A double, since the parameter is bound as one and CODIGO_BANCO_REMESSA is compared with it
    // as a number.
    double banco;
    // The check digit is 11 less the remainder and is put behind the padded number. For bank 237
    // the sum is 58, which leaves 3, so 00000000123 gets an 8: 000000001238. Banks 348, 604 and
    // 756 end in 9, as the sum over wallet code 09 does, and bank 707 in 7, as with 19. Bank 104
    // has the number padded to fifteen without a digit, and 999, which has no rule of its own,
    // gives the bare 123.
    const char* nosso_numero;
    const char* carteira;
    const char* tipo_cobranca;
    const char* moeda;
    // The rate of 0.033 is expected in hundredths, so 3.3 is shown as 3. Bank 756 is the exception
    // in this table: it gets the rate itself, rounded to 0,03.
    const char* porcentagem_mora;
    // In cents. The instruction's 2,50 gives 250; bank 604 is the one that takes the 7.00 stored
    // on the title and gives 700.
    const char* abatimento;
    // The bank's own translation of the instruction: 4 for bank 237 and 74 for the other eleven.
    const char* codigo_instrucao;
  } casos[] = {
      {237, "000000001238", "06", "1", "9", "3", "0000000000250", "4"},
      {348, "000000001239", "06", "1", "9", "3", "0000000000250", "74"},
      {707, "000000001237", "06", "1", "0", "3", "0000000000250", "74"},
      {224, "000000001238", "6", "1", "9", "3", "0000000000250", "74"},
      {604, "000000001239", "06", "1", "9", "3", "0000000000700", "74"},
      {320, "00001236", "06", "4", "9", "3", "0000000000250", "74"},
      {745, "000000001236", "06", "2", "9", "3", "0000000000250", "74"},
      {1, "000000001236", "06", "1", "9", "3", "0000000000250", "74"},
      {104, "000000000000123", "06", "1", "1", "3", "0000000000250", "74"},
      {453, "00001236", "06", "1", "0", "3", "0000000000250", "74"},
      {756, "000000001239", "06", "1", "9", "0,03", "0000000000250", "74"},
      {999, "123", "06", "1", "9", "3", "0000000000250", "74"},
  };
  for (const auto& c : casos) {
    // The checks below do not name the bank themselves, so the trace is what tells which case
    // failed.
    SCOPED_TRACE(c.banco);
    db::Query q = Remessa(c.banco, 11);
    ASSERT_EQ(q.record_count(), 3);
    VaiParaTitulo(q, 106);
    EXPECT_EQ(q.field("NOSSO_NUMERO").as_string(), c.nosso_numero);
    // This column does not follow the bank of the parameter. It uses the printing code 09 for each
    // case: the sum 79 leaves 2, so the digit is 9. For bank 237 it therefore differs from
    // NOSSO_NUMERO, which ends in 8 because it used the file code 06.
    EXPECT_EQ(q.field("NOSSO_NUMERO_BRADESCO").as_string(), "000000001239");
    EXPECT_EQ(q.field("CARTEIRA_IMPRESSAO").as_string(), c.carteira);
    EXPECT_EQ(q.field("TIPO_COBRANCA").as_string(), c.tipo_cobranca);
    EXPECT_EQ(q.field("MOEDA").as_string(), c.moeda);
    EXPECT_EQ(q.field("PORCENTAGEM_MORA_DIARIA").as_string(), c.porcentagem_mora);
    EXPECT_EQ(q.field("VALOR_ABATIMENTO").as_string(), c.abatimento);
    EXPECT_EQ(q.field("CODIGO_INSTRUCAO_COBRANCA").as_string(), c.codigo_instrucao);
    EXPECT_EQ(q.field("CODIGO_BANCO_REMESSA").as_double(), c.banco);
    // The bank prints the boleto of title 101: its stored number, "0" for ".".
    VaiParaTitulo(q, 101);
    // The same answer is expected for the twelve banks, so a boleto printed by the bank is decided
    // ahead of the bank's own number format.
    EXPECT_EQ(q.field("NOSSO_NUMERO").as_string(), "0");
  }
}

// Seven columns code the person type of the guarantor or company, and they disagree on purpose.
// Each case changes the account and checks the seven together, so a mix-up between two of them
// cannot pass.
TEST_F(RemessaStatementsTest, GuarantorAndCompanyTypeCodes) {
  struct Caso {
    const char* conta;  // SET list for account 20
    const char* inscricao_sacador;
    // The codes are joined by blanks, with - for NULL. In the first case 04 03 01 03 02 01 01
    // means TIPO_INSCRICAO_SACADOR is 04, the second and fourth are 03, and so on in the order of
    // colunas.
    const char* tipos;  // SACADOR, SACADOR2, SACADOR3, SACADOR4, SAC_AVALISTA, 637, 240
    // The guarantor's name while the account prints it; with imprime_sacador_avalista at 0 or NULL
    // the company's name takes its place.
    const char* preenchido;
    // Differs from inscricao_sacador when the guarantor is not printed: that column then turns to
    // the company's CNPJ, while this one keeps the guarantor's CPF. Both give the company's CNPJ
    // when the account has no guarantor document.
    const char* cpf_cnpj_avalista;
  } casos[] = {
      {"boleto_responsabilidade = NULL", "52998224725", "04 03 01 03 02 01 01", "SACADOR D'ÁVILA",
       "52998224725"},
      {"boleto_responsabilidade = 'B'", "52998224725", "04 03 01 01 02 01 01", "SACADOR D'ÁVILA",
       "52998224725"},
      {"tipo_pessoa_avalista = 'J'", "52998224725", "04 04 02 04 01 02 02", "SACADOR D'ÁVILA",
       "52998224725"},
      {"tipo_pessoa_avalista = 'J', boleto_responsabilidade = 'B'", "52998224725",
       "04 04 02 02 01 02 02", "SACADOR D'ÁVILA", "52998224725"},
      {"cpf_cnpj_avalista = NULL", "12345678000195", "04 03 01 03 02 01 01", "SACADOR D'ÁVILA",
       "12345678000195"},
      {"imprime_sacador_avalista = 0", "12345678000195", "02 02 01 02 02 01 01",
       "COMÉRCIO DE AÇÚCAR SÃO JOÃO LTDA", "52998224725"},
      {"imprime_sacador_avalista = NULL, tipo_pessoa_avalista = NULL", "12345678000195",
       "02 02 - 02 - - -", "COMÉRCIO DE AÇÚCAR SÃO JOÃO LTDA", "52998224725"},
  };
  // The order has to match the codes in tipos, as the two are compared by place alone.
  const char* colunas[] = {"TIPO_INSCRICAO_SACADOR",      "TIPO_INSCRICAO_SACADOR2",
                           "TIPO_INSCRICAO_SACADOR3",     "TIPO_INSCRICAO_SACADOR4",
                           "TIPO_INSCRICAO_SAC_AVALISTA", "TIPO_INSCRICAO_SAC_AVALISTA637",
                           "TIPO_INSCRICAO_SAC_AVAL_240"};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.conta);
    // The cases are written as changes to the untouched account, so each one is undone before the
    // next.
    connection().begin();
    // Account 20 is the one title 100 is billed on, as SEQUENCIAL_CONTA_CORRENTE shows in the row
    // test, so changing it is enough to reach the rows of remittance 10.
    Executa(std::string("UPDATE tarvo_fin.conta_corrente SET ") + c.conta +
            " WHERE sequencial_conta_corrente = 20");
    db::Query q = Remessa(237, 10);
    ASSERT_FALSE(q.is_empty());
    std::string tipos;
    for (const char* coluna : colunas) {
      const db::Field f = q.field(coluna);
      // NULL gets a mark of its own, because an empty text would leave two blanks in a row and
      // make the missing column hard to find in the failure message. The separator goes in front,
      // so the first code has none.
      tipos += (tipos.empty() ? "" : " ") + (f.is_null() ? std::string("-") : f.as_string());
    }
    EXPECT_EQ(tipos, c.tipos);
    EXPECT_EQ(q.field("INSCRICAO_EMPRESA_SACADOR").as_string(), c.inscricao_sacador);
    EXPECT_EQ(q.field("SACADOR_AVALISTA_PREENCHIDO").as_string(), c.preenchido);
    EXPECT_EQ(q.field("CPF_CNPJ_AVALISTA").as_string(), c.cpf_cnpj_avalista);
    connection().rollback();
  }
  // A company that is a natural person.
  Executa("UPDATE tarvo_fis.empresa SET tipo_pessoa = 'F' WHERE codigo_empresa = 5");
  // With the guarantor off, the SACADOR columns describe the company. In the loop a company that
  // is a legal entity gave 02 there, so 01 shows that the company's own person type is read. These
  // two updates are not undone, which does no harm as nothing follows them.
  Executa("UPDATE tarvo_fin.conta_corrente SET imprime_sacador_avalista = 0");
  db::Query q = Remessa(237, 10);
  EXPECT_EQ(q.field("TIPO_INSCRICAO_EMPRESA").as_string(), "01");
  EXPECT_EQ(q.field("TIPO_INSCRICAO_SACADOR").as_string(), "01");
  EXPECT_EQ(q.field("TIPO_INSCRICAO_SACADOR4").as_string(), "01");
}

// Follows four amounts through the number formats: zero, half a cent, a negative value and one too
// large for its field. The expected texts record what the formats write, including the # signs
// that PostgreSQL puts in place of digits that do not fit.
TEST_F(RemessaStatementsTest, AmountsInCentsKeepSignZerosAndOverflowAsTheFormatWrites) {
  // Title 102 alone in remittance 11; the daily interest is typed as an amount
  // here (a method other than METODO_C), so it goes through as stored.
  Executa("UPDATE tarvo.config_tarvo SET calculo_mora = 'METODO_B'");
  // The other titles have to leave the remittance because VALOR_COBRANCA_SIMPLES is a total: their
  // values would be added to the amount under test. It also brings the count down to the single
  // row asserted below.
  Executa(
      "UPDATE tarvo_fin.instrucao_titulo SET sequencial_remessa = NULL "
      "WHERE sequencial_remessa = 11 AND sequencial_titulo_receber <> 102");
  struct Caso {
    // Both amounts are pasted into the UPDATE as SQL literals, so they reach the server exactly as
    // written and do not pass through a double.
    const char* valor;
    const char* mora;
    // A negative amount gets its minus sign in front of the thirteen digits: -1.50 gives
    // -0000000000150. The value 123456789012.34 has fourteen digits in cents, one too many, and
    // comes out as thirteen # signs.
    const char* cents13;  // VALOR: 13 digits, trimmed
    // A positive amount shows a blank where a negative one has the minus sign, so the text is
    // fourteen characters wide in each case.
    const char* itau;     // the old Itaú layout's VALOR: with its sign position
    // Halves are rounded away from zero: 0.005 is half a cent and gives 1, and -0.125 is -12.5
    // cents and gives -13. The large case overflows through rounding alone: 99999999999.9999 is
    // 9999999999999.99 cents, thirteen digits before the decimal point, and rounds up to fourteen.
    const char* mora_fm;  // VALOR_MORA_DIARIA: 13 digits, no sign position
    // Four digits more than VALOR, so the amount that overflows there still fits: 123456789012.34
    // gives 00012345678901234.
    const char* cents17;  // VALOR_COBRANCA_SIMPLES: 17 digits, trimmed
  } casos[] = {
      {"0", "0", "0000000000000", " 0000000000000", "0000000000000", "00000000000000000"},
      {"0.01", "0.005", "0000000000001", " 0000000000001", "0000000000001", "00000000000000001"},
      {"-1.50", "-0.125", "-0000000000150", "-0000000000150", "-0000000000013",
       "-00000000000000150"},
      {"123456789012.34", "99999999999.9999", "#############", " #############", "#############",
       "00012345678901234"},
  };
  // No transaction is needed, since each case sets both amounts again and leaves nothing of the
  // one before.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.valor);
    Executa(std::string("UPDATE tarvo_fin.titulo_receber SET valor = ") + c.valor +
            ", mora_diaria = " + c.mora + " WHERE sequencial_titulo_receber = 102");
    db::Query q = Remessa(237, 11);
    ASSERT_EQ(q.record_count(), 1);
    EXPECT_EQ(q.field("VALOR").as_string(), c.cents13);
    EXPECT_EQ(q.field("VALOR_MORA_DIARIA").as_string(), c.mora_fm);
    EXPECT_EQ(q.field("VALOR_COBRANCA_SIMPLES").as_string(), c.cents17);
    // Reads the same title again through the older statement, which takes the remittance as its
    // one parameter, to compare the two ways of writing the sign.
    db::Query itau = Abre(SqlArquivoItau(), {{"SEQUENCIAL_REMESSA", db::Value(11.0)}});
    ASSERT_EQ(itau.record_count(), 1);
    EXPECT_EQ(itau.field("VALOR").as_string(), c.itau);
  }
}

// The account decides the format: for a CobreBemX account the same columns hold plain numbers with
// a decimal comma where account 20 gets zero-filled cents.
TEST_F(RemessaStatementsTest, CobreBemXAccountGetsPlainAmountsAndColumnsKeepTheirTypes) {
  // Amounts lose their trailing zeros, so 1500.50 is 1500,5 and 12.50 is 12,5. The interest of
  // 0.495165 is rounded to 0.50 and appears twice in different dress: 0,5 as a number and ,5 as a
  // formatted text without the leading zero. The rate stays 0,033 and is not turned into
  // hundredths.
  db::Query q = Remessa(237, 12);
  ASSERT_EQ(q.record_count(), 1);
  // Title 105: 1500.50, daily interest 0.033 % = 0.495165, discount 2 % = 30.01,
  // stored abatement 12.50, on account 21 (CobreBemX).
  ConfereColunas(q, {{44, "ESPECIE_BOLETO", "DM"},
                     {69, "VALOR", "1500,5"},
                     {71, "VALOR_MORA_DIARIA_S_FORMATO", "0,5"},
                     {72, "VALOR_MORA_DIARIA", ",5"},
                     {74, "PORCENTAGEM_MORA_DIARIA", "0,033"},
                     {76, "VALOR_DESCONTO", "30,01"},
                     {78, "VALOR_ABATIMENTO", "12,5"},
                     {100, "UTILIZA_COBREBEMX", "1"},
                     {105, "PREFIXO_BOLETO", "PB"},
                     {29, "IMPRIME_SACADOR_AVALISTA", "0"}});
  // A column built by a decode keeps its first branch's type on every branch.
  for (const char* texto : {"VALOR", "VALOR_MORA_DIARIA", "VALOR_DESCONTO", "VALOR_ABATIMENTO",
                            "ESPECIE_BOLETO", "NOSSO_NUMERO", "SEQUENCIAL_LINHA"})
    EXPECT_EQ(q.field(texto).kind(), db::Kind::String) << texto;
  // The exact numeric kind is left open; what matters is that the column did not turn into a text
  // or a date. On this account the two loops together show that the kind follows the column and
  // not the content: VALOR holds 1500,5 and is still a String.
  for (const char* numero :
       {"PORCENTAGEM_MORA_DIARIA", "VALOR_MORA_DIARIA_S_FORMATO", "IMPRIME_SACADOR_AVALISTA",
        "TIPO_COBRANCA", "MOEDA", "QTD_TITULOS", "VALOR_TOTAL_TITULOS", "PROTESTAR",
        "CODIGO_INSTRUCAO_COBRANCA", "SEQUENCIAL_TITULO_RECEBER"}) {
    const db::Kind k = q.field(numero).kind();
    EXPECT_TRUE(k != db::Kind::String && k != db::Kind::Date) << numero;
  }
}

// Unlike the CNAB400 statement, this one keeps instructions that are unapproved, untranslated or
// carried elsewhere, and it neither trims nor fills its texts in the same way. Names are cut to
// their field: the company to 30 characters, the address to 40 including its last blank, the city
// to 15 and the title number to 10. Numbers written with a sign position keep the blank in front.
TEST_F(RemessaStatementsTest, OldItauRowsTakeEveryInstructionWithUntrimmedTexts) {
  db::Query q = Abre(SqlArquivoItau(), {{"SEQUENCIAL_REMESSA", db::Value(10.0)}});
  // No name is repeated in this list, so its columns can be read by name without the first-of-two
  // rule that applies to the CNAB400 row.
  EXPECT_EQ(NomesDasColunas(q), (std::vector<std::string>{"NOME_EMPRESA",
                                                          "DATA_REMESSA",
                                                          "NUMERO_REMESSA",
                                                          "NUMERO_INSCRICAO",
                                                          "SEQUENCIAL_TITULO_RECEBER",
                                                          "NUMERO_TITULO_BANCO",
                                                          "CARTEIRA",
                                                          "TIPO_CARTEIRA",
                                                          "CODIGO_INSTRUCAO_COBRANCA",
                                                          "NUMERO_TITULO",
                                                          "DATA_VENCIMENTO",
                                                          "VALOR",
                                                          "DATA_EMISSAO",
                                                          "MORA_DIARIA",
                                                          "DATA_DESCONTO",
                                                          "DESCONTO",
                                                          "TIPO_INSCRICAO",
                                                          "CNPJ",
                                                          "RAZAO_SOCIAL",
                                                          "ENDERECO",
                                                          "BAIRRO",
                                                          "CIDADE",
                                                          "UF",
                                                          "CEP",
                                                          "SEQUENCIAL_LINHA",
                                                          "TOTAL_LINHAS",
                                                          "NUMERO_CONTA",
                                                          "CODIGO_AGENCIA",
                                                          "PREFIXO_AGENCIA",
                                                          "DIGITO_AGENCIA",
                                                          "DIGITO_CONTA_CORRENTE",
                                                          "UTILIZA_COBREBEMX",
                                                          "CODIGO_AGENCIA_PBX",
                                                          "DIGITO_AGENCIAA_PBX",
                                                          "CONTA_CORRENTEA_PBX",
                                                          "DIGITO_CONTA_CORRENTEA_PBX",
                                                          "SEU_NUMERO",
                                                          "NOSSO_NUMERO",
                                                          "ESPECIE_BOLETO",
                                                          "IMPRIME_BOLETO",
                                                          "TIPO_INSCRICAO_CLIENTE",
                                                          "CPF_CNPJ_CLIENTE",
                                                          "RAZAO_SOCIAL_CLIENTE",
                                                          "ENDERECO_CLIENTE",
                                                          "BAIRRO_CLIENTE",
                                                          "CIDADE_CLIENTE",
                                                          "UF_CLIENTE",
                                                          "CEP_CLIENTE",
                                                          "VALOR_MORA_DIARIA",
                                                          "PORCENTAGEM_MORA_DIARIA",
                                                          "VALOR_MULTA",
                                                          "PORCENTAGEM_MULTA",
                                                          "VALOR_DESCONTO",
                                                          "PORCENTAGEM_DESCONTO",
                                                          "DIAS_PROTESTO",
                                                          "IMPRIME_SACADOR_AVALISTA",
                                                          "SACADOR_AVALISTA",
                                                          "VALOR_ABATIMENTO",
                                                          "PREFIXO_BOLETO",
                                                          "DATA_REMESSA_CBX",
                                                          "DATA_EMISSAO_CBX",
                                                          "DATA_VENCIMENTO_CBX"}));
  // No filter on approval, type or translation: the seven instructions of titles 100 and 104.
  ASSERT_EQ(q.record_count(), 7);
  // Fine under METODO_A is read here as an amount (only METODO_C reads a rate):
  // 2.00, rate 2 / 1234.56 * 100 = 0.162 -> 0.16.
  ConfereColunas(q, {{1, "NOME_EMPRESA", "COMÉRCIO DE AÇÚCAR SÃO JOÃO LT"},
                     {5, "SEQUENCIAL_TITULO_RECEBER", "S100"},
                     {7, "CARTEIRA", "009"},
                     {9, "CODIGO_INSTRUCAO_COBRANCA", " 01"},
                     {10, "NUMERO_TITULO", "NF-2024/15"},
                     {11, "DATA_VENCIMENTO", "100425"},
                     {12, "VALOR", " 0000000123456"},
                     {14, "MORA_DIARIA", "0,03"},
                     {16, "DESCONTO", " 0000000000500"},
                     {18, "CNPJ", "11222333000181"},
                     {20, "ENDERECO", "AVENIDA PRESIDENTE JUSCELINO KUBITSCHEK "},
                     {22, "CIDADE", "SÃO JOSÉ DOS CA"},
                     {25, "SEQUENCIAL_LINHA", " 000002"},
                     {26, "TOTAL_LINHAS", " 000009"},
                     {29, "PREFIXO_AGENCIA", "1234"},
                     {31, "DIGITO_CONTA_CORRENTE", " 7"},
                     {38, "NOSSO_NUMERO", "0000000"},
                     {39, "ESPECIE_BOLETO", nullptr},
                     {40, "IMPRIME_BOLETO", "0"},
                     {49, "VALOR_MORA_DIARIA", "000000000041"},
                     {50, "PORCENTAGEM_MORA_DIARIA", "0000000000003"},
                     {51, "VALOR_MULTA", "2"},
                     {52, "PORCENTAGEM_MULTA", "0,16"},
                     {55, "DIAS_PROTESTO", "0"},
                     {58, "VALOR_ABATIMENTO", "0000000010000"}});
  q.last();
  EXPECT_EQ(q.field("SEQUENCIAL_LINHA").as_string(), " 000008");

  // A natural-person client gets "000" in front of the CPF; the bank number is
  // padded on the left to seven.
  db::Query outra = Abre(SqlArquivoItau(), {{"SEQUENCIAL_REMESSA", db::Value(11.0)}});
  // The key carries an S in front here, so VaiParaTitulo, which compares whole numbers, cannot be
  // used. The break leaves the query on the row that was found.
  for (outra.first(); !outra.eof(); outra.next())
    if (outra.field("SEQUENCIAL_TITULO_RECEBER").as_string() == "S106") break;
  // A search without a match ends past the last row, where there is no field to read, so the test
  // has to stop.
  ASSERT_FALSE(outra.eof());
  // Bank number 123 with four blanks in front, where the CNAB400 statement pads it with zeros and
  // adds a check digit.
  EXPECT_EQ(outra.field("NOSSO_NUMERO").as_string(), "    123");
  for (outra.first(); !outra.eof(); outra.next())
    if (outra.field("SEQUENCIAL_TITULO_RECEBER").as_string() == "S101") break;
  ASSERT_FALSE(outra.eof());
  // The three zeros bring the eleven digits of a CPF to the fourteen of a CNPJ, so both fit the
  // same field.
  EXPECT_EQ(outra.field("CNPJ").as_string(), "00052998224725");
  EXPECT_EQ(outra.field("TIPO_INSCRICAO").as_string(), "01");
  EXPECT_EQ(outra.field("CIDADE").as_string(), " ");
  // The stored full stop is passed on as it is, padded to seven, where the CNAB400 statement turns
  // it into 0.
  EXPECT_EQ(outra.field("NOSSO_NUMERO").as_string(), "      .");
  // The instruction that moves this title to 30/05/2025 in the CNAB400 row has no effect here.
  EXPECT_EQ(outra.field("DATA_VENCIMENTO").as_string(), "150525");  // original due date
}

TEST_F(RemessaStatementsTest, RealRowsComeInPairsOfLinesAndSkipInstructionsCarriedElsewhere) {
  db::Query q = Abre(SqlArquivoReal(), {{"SEQUENCIAL_REMESSA", db::Value(10.0)}});
  // The order is fixed here in full, while the values below are checked for part of the columns.
  // As in the old Itaú list, no name stands twice.
  EXPECT_EQ(NomesDasColunas(q), (std::vector<std::string>{"SEQUENCIAL_TITULO_RECEBER",
                                                          "CODIGO_INSTRUCAO_COBRANCA",
                                                          "DATA_REMESSA",
                                                          "NUMERO_REMESSA",
                                                          "COMPLEMENTO",
                                                          "NUMERO_TITULO",
                                                          "DATA_EMISSAO",
                                                          "DATA_VENCIMENTO",
                                                          "VALOR",
                                                          "MORA_DIARIA",
                                                          "DESCONTO",
                                                          "ABATIMENTO",
                                                          "VALOR_ABATIMENTO",
                                                          "DATA_DESCONTO",
                                                          "NUMERO_TITULO_BANCO",
                                                          "CODIGO_CLIENTE",
                                                          "RAZAO_SOCIAL",
                                                          "AGENCIA",
                                                          "CONTA",
                                                          "TIPO_INSCRICAO",
                                                          "ENDERECO",
                                                          "BAIRRO",
                                                          "CIDADE",
                                                          "UF",
                                                          "CEP",
                                                          "CNPJ",
                                                          "QUANTIDADE_TITULOS",
                                                          "VALOR_TOTAL",
                                                          "QUEBRA",
                                                          "MENSAGEM1",
                                                          "MENSAGEM2",
                                                          "SEQUENCIAL_LINHA",
                                                          "SEQUENCIAL_LINHA2",
                                                          "TOTAL_LINHAS",
                                                          "NOME_EMPRESA",
                                                          "CNPJ_EMPRESA",
                                                          "CARTEIRA",
                                                          "UTILIZA_COBREBEMX",
                                                          "CODIGO_AGENCIA_PBX",
                                                          "DIGITO_AGENCIAA_PBX",
                                                          "CONTA_CORRENTEA_PBX",
                                                          "DIGITO_CONTA_CORRENTEA_PBX",
                                                          "SEU_NUMERO",
                                                          "NOSSO_NUMERO",
                                                          "ESPECIE_BOLETO",
                                                          "IMPRIME_BOLETO",
                                                          "TIPO_INSCRICAO_CLIENTE",
                                                          "CPF_CNPJ_CLIENTE",
                                                          "RAZAO_SOCIAL_CLIENTE",
                                                          "ENDERECO_CLIENTE",
                                                          "BAIRRO_CLIENTE",
                                                          "CIDADE_CLIENTE",
                                                          "UF_CLIENTE",
                                                          "CEP_CLIENTE",
                                                          "VALOR_MORA_DIARIA",
                                                          "PORCENTAGEM_MORA_DIARIA",
                                                          "VALOR_MULTA",
                                                          "PORCENTAGEM_MULTA",
                                                          "VALOR_DESCONTO",
                                                          "PORCENTAGEM_DESCONTO",
                                                          "DIAS_PROTESTO",
                                                          "IMPRIME_SACADOR_AVALISTA",
                                                          "SACADOR_AVALISTA",
                                                          "PREFIXO_BOLETO",
                                                          "DATA_REMESSA_CBX",
                                                          "DATA_EMISSAO_CBX",
                                                          "DATA_VENCIMENTO_CBX"}));
  // The six instructions of title 100; title 104's entry is carried by remittance 98.
  ASSERT_EQ(q.record_count(), 6);
  // Daily interest 1234.56 * 0.033 / 100 = 0.4074 -> 0.41.
  ConfereColunas(q, {{1, "SEQUENCIAL_TITULO_RECEBER", "S100"},
                     {2, "CODIGO_INSTRUCAO_COBRANCA", "01"},
                     {9, "VALOR", "0000000123456"},
                     {10, "MORA_DIARIA", "000000000041"},
                     {11, "DESCONTO", "0000000000500"},
                     {12, "ABATIMENTO", "0000000010000"},
                     {18, "AGENCIA", "1234"},
                     {19, "CONTA", "0012345"},
                     {26, "CNPJ", "11222333000181"},
                     {27, "QUANTIDADE_TITULOS", "000006"},
                     {28, "VALOR_TOTAL", "0000000740736"},
                     {29, "QUEBRA", "\r\n8"},
                     {30, "MENSAGEM1", "JUROS POR UM DIA: *  R$ 0,41"},
                     {31, "MENSAGEM2", "PROTESTO NO 03. DIA APOS VENCIMENTO"},
                     {32, "SEQUENCIAL_LINHA", "000002"},
                     {33, "SEQUENCIAL_LINHA2", "000003"},
                     {34, "TOTAL_LINHAS", "000014"},
                     {36, "CNPJ_EMPRESA", "12345678000195"},
                     {37, "CARTEIRA", "9"}});
  q.next();
  EXPECT_EQ(q.field("SEQUENCIAL_LINHA").as_string(), "000004");
  EXPECT_EQ(q.field("SEQUENCIAL_LINHA2").as_string(), "000005");

  db::Query outra = Abre(SqlArquivoReal(), {{"SEQUENCIAL_REMESSA", db::Value(11.0)}});
  ASSERT_EQ(outra.record_count(), 3);
  for (outra.first(); !outra.eof(); outra.next()) {
    // Rows are told apart by their key, so the loop does not depend on the order in which the
    // statement returns them.
    const std::string titulo = outra.field("SEQUENCIAL_TITULO_RECEBER").as_string();
    if (titulo == "S101") {  // a natural person: "000" after the CPF; no interest
      // The filling goes to the other side than in the old Itaú statement: 52998224725000 here and
      // 00052998224725 there, both fourteen digits wide.
      EXPECT_EQ(outra.field("CNPJ").as_string(), "52998224725000");
      // Without interest the message is a single blank and not the sentence with an amount of zero
      // in it.
      EXPECT_EQ(outra.field("MENSAGEM1").as_string(), " ");
      EXPECT_EQ(outra.field("CIDADE").as_string(), " ");
    } else if (titulo == "S102") {  // no type, no document
      // With neither type nor number the filling is still added, so the result is the three zeros
      // alone.
      EXPECT_EQ(outra.field("CNPJ").as_string(), "000");
    }
  }
}

// The statement is looked up by the sacador's document number and knows nothing of the remittance.
// Its texts have fixed widths, 45 for the address and 20 for the city: longer ones are cut and
// shorter ones filled with blanks on the right.
TEST_F(RemessaStatementsTest, SacadorAddressIsCutAndPaddedToItsFields) {
  db::Query q = Abre(SqlBradescoRegistro7(), {{"CNPJ", db::Value("52998224725")}});
  EXPECT_EQ(NomesDasColunas(q), (std::vector<std::string>{"ENDERECO", "CEP", "CIDADE", "UF",
                                                          "TIPO_ENTIDADE", "RG_INSCRICAO"}));
  ASSERT_EQ(q.record_count(), 1);
  // "AVENIDA DOS BANDEIRANTES DO SUL, 1234, JARDIM DAS ACÁCIAS" cut to 45.
  EXPECT_EQ(q.field("endereco").as_string(), "AVENIDA DOS BANDEIRANTES DO SUL, 1234, JARDIM");
  // The fields are asked for in lower case although the columns are named in upper case, so this
  // also relies on a lookup by name that ignores case.
  EXPECT_EQ(q.field("cep").as_string(), "12245000");
  // The name has nineteen characters, so one blank fills it up to twenty.
  EXPECT_EQ(q.field("cidade").as_string(), "SÃO JOSÉ DOS CAMPOS ");
  EXPECT_EQ(q.field("uf").as_string(), "SP");
  EXPECT_EQ(q.field("tipo_entidade").as_string(), "F");
  EXPECT_EQ(q.field("rg_inscricao").as_string(), "12.345.678-9");

  Executa(
      "UPDATE tarvo_ven.entidade SET endereco = 'RUA A', numero = NULL, bairro = 'B' "
      "WHERE codigo_entidade = 1");
  // Opening the query again runs the same text with the CNPJ bound before and reads the changed
  // address.
  q.open();
  // A house number that is NULL counts as empty but keeps its separators, so the text is RUA A, ,
  // B. Those are ten characters, and 35 blanks bring it to 45; without that care a NULL part would
  // make the whole address NULL.
  EXPECT_EQ(q.field("endereco").as_string(), "RUA A, , B" + std::string(35, ' '));
  // A postal code without city, or no such entity: no row.
  for (const char* cnpj : {"11222333000181", "00000000000000"}) {
    // The first number belongs to an entity whose postal code has no city, the second to no
    // entity. Both must give no row at all, so a caller has to ask is_empty before it reads a
    // field.
    db::Query vazia = Abre(SqlBradescoRegistro7(), {{"CNPJ", db::Value(cnpj)}});
    EXPECT_TRUE(vazia.is_empty()) << cnpj;
  }
}

// The prefix and the writer's name can be set on the account or on the bank. Account 20 leaves
// them blank and gets the bank's, account 21 has its own, and the comparison of the two shows the
// preference.
TEST_F(RemessaStatementsTest, BankSettingsPreferTheAccountsAndFallBackToTheBanks) {
  const std::vector<std::string> colunas = {"CODIGO_BANCO",
                                            "NOME",
                                            "LAYOUT_ARQUIVO_REMESSA",
                                            "REMESSA_COBRANCA_ELETRONICA",
                                            "PREFIXO_REMESSA",
                                            "EXTENSAO_REMESSA",
                                            "PREFIXO_REMESSA_SEM_PONTO",
                                            "IGNORAR_PREFIXO_REMESSA",
                                            "IGNORAR_EXTENSAO_REMESSA",
                                            "SEQ_CONTA_CREDITO",
                                            "COBRANCA_CAUCIONADA",
                                            "RETORNO_DATA_BAIXA_TITULO",
                                            "DIAS_CREDITO_CAUCIONADA",
                                            "RETORNO_COBRANCA_ELETRONICA",
                                            "PREFIXO_RETORNO",
                                            "EXTENSAO_RETORNO",
                                            "VALIDA_PREFIXO_EXT_RETORNO",
                                            "VALOR_LIQUIDAR_RETORNO"};
  // The account comes as a db::Value and not as a number, because one of the cases below has to
  // bind NULL.
  auto banco = [&](double codigo, db::Value conta) {
    return Abre(SqlBanco(), {{"CODIGO_BANCO", db::Value(codigo)}, {"SEQUENCIAL_CONTA", conta}});
  };
  // Account 20: blank writer name and no prefix of its own.
  db::Query q = banco(237, db::Value(20.0));
  EXPECT_EQ(NomesDasColunas(q), colunas);
  ASSERT_EQ(q.record_count(), 1);
  // The writer's name on account 20 consists of blanks, so blank must count as missing for the
  // bank's name to appear. PREFIXO_REMESSA_SEM_PONTO is the prefix CB. without its full stop.
  ConfereColunas(q, {{1, "CODIGO_BANCO", "237"},
                     {3, "LAYOUT_ARQUIVO_REMESSA", "CNAB400"},
                     {4, "REMESSA_COBRANCA_ELETRONICA", "ex_gera_remessa_cobranca_bradesco"},
                     {5, "PREFIXO_REMESSA", "CB."},
                     {6, "EXTENSAO_REMESSA", "REM"},
                     {7, "PREFIXO_REMESSA_SEM_PONTO", "CB"},
                     {8, "IGNORAR_PREFIXO_REMESSA", "0"},
                     {9, "IGNORAR_EXTENSAO_REMESSA", "0"},
                     {14, "RETORNO_COBRANCA_ELETRONICA", "ex_importa_retorno_cobranca_bradesco"}});
  // Account 21: its own writer and prefix, trimmed.
  q = banco(237, db::Value(21.0));
  ASSERT_EQ(q.record_count(), 1);
  // The full stop is taken out wherever it stands, not just at the end: AB.C becomes ABC, as CB.
  // became CB.
  ConfereColunas(q, {{4, "REMESSA_COBRANCA_ELETRONICA", "ex_gera_remessa_cobranca_cbx"},
                     {5, "PREFIXO_REMESSA", "AB.C"},
                     {7, "PREFIXO_REMESSA_SEM_PONTO", "ABC"}});
  // No account key, or 0: every account of the bank, the first one read.
  for (const db::Value& conta : {db::Value::null(), db::Value(0.0)}) {
    // Bank 237 has two accounts, 20 and 21, hence two rows. A caller that reads without moving
    // gets the first; the writer's name expected here is the bank's, as on account 20, and not the
    // one of account 21.
    q = banco(237, conta);
    EXPECT_EQ(q.record_count(), 2);
    EXPECT_EQ(q.field("REMESSA_COBRANCA_ELETRONICA").as_string(),
              "ex_gera_remessa_cobranca_bradesco");
  }
  // An account of another bank, or a bank without accounts: no row.
  EXPECT_TRUE(banco(237, db::Value(99.0)).is_empty());
  // Bank 1 has no account in the fixture, and the settings are not returned from the bank's row
  // alone, not even when no account is asked for.
  EXPECT_TRUE(banco(1, db::Value(0.0)).is_empty());
  // The bank's layout is given in upper case.
  Executa("UPDATE tarvo_fin.banco SET layout_arquivo_remessa = 'cnab444' WHERE codigo_banco = 237");
  // Read from a lower-case cnab444. The update before it is not undone, so a check that needs the
  // bank's CNAB400 layout has to come earlier in this test.
  EXPECT_EQ(banco(237, db::Value(20.0)).field("LAYOUT_ARQUIVO_REMESSA").as_string(), "CNAB444");
}

// Two small statements that the other tests do not open: the company's folder, name and CNPJ, and
// the layout number of an account.
TEST_F(RemessaStatementsTest, CompanyParametersAndAccountLayout) {
  db::Query p = Abre(SqlParametros(), {{"EMPRESA", db::Value(5.0)}});
  EXPECT_EQ(NomesDasColunas(p),
            (std::vector<std::string>{"DIRETORIO_REMESSA", "RAZAO_SOCIAL", "CNPJ_CEDENTE"}));
  ASSERT_EQ(p.record_count(), 1);
  ConfereColunas(p, {{1, "DIRETORIO_REMESSA", "/tmp/remessas"},
                     {2, "RAZAO_SOCIAL", "COMÉRCIO DE AÇÚCAR SÃO JOÃO LTDA"},
                     {3, "CNPJ_CEDENTE", "12345678000195"}});
  // Company 6 has no parameters in the fixture, so the result is empty and not a row of NULLs.
  EXPECT_TRUE(Abre(SqlParametros(), {{"EMPRESA", db::Value(6.0)}}).is_empty());

  db::Query c = Abre(SqlContaCorrente(), {{"SEQUENCIAL_CONTA", db::Value(20.0)}});
  EXPECT_EQ(NomesDasColunas(c), std::vector<std::string>{"LAYOUT_REMESSA"});
  // The same 2 that the remittance row of title 100 shows in LAYOUT_REMESSA, since that title is
  // billed on account 20.
  EXPECT_EQ(c.field("LAYOUT_REMESSA").as_int(), 2);
}

using RemessaSampleTest = testing_support::ModuleTest;

// The fixture here is ModuleTest itself, so the script of the other tests is not loaded and the
// sample data has to stand on its own. A sample statement that fails, or a remittance that the
// filters leave without rows, shows up here.
TEST_F(RemessaSampleTest, SampleDataLoadsAndFillsBothRemittances) {
  connect("1");
  for (const auto& c :
       testing_support::split_script(testing_support::read_source_file("host/sample/sample.sql")))
    connection().run_plain(c);
  // Both remittances have five rows but use accounts of different layouts, so mixing them up would
  // be seen in the layout and not in the count.
  struct Caso {
    double remessa;
    int linhas;
    const char* layout;
  } casos[] = {{1, 5, "1"}, {2, 5, "2"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.remessa);
    // The query is built by hand because Abre belongs to RemessaStatementsTest, which this test
    // does not derive from.
    db::Query q(connection());
    q.sql = SqlRemessaCNAB400();
    q.param("CODIGO_BANCO") = 237.0;
    q.param("SEQUENCIAL_REMESSA") = c.remessa;
    q.open();
    EXPECT_EQ(q.record_count(), c.linhas);
    EXPECT_EQ(q.field("LAYOUT_REMESSA").as_string(), c.layout);
    EXPECT_EQ(q.field("NOME_BANCO_REMESSA").as_string(), "BANCO BRADESCO");
  }
  // Account 2 of the sample must lead to both routine names, the one that writes the remittance
  // and the one that reads the return.
  db::Query banco(connection());
  banco.sql = SqlBanco();
  banco.param("CODIGO_BANCO") = 237.0;
  banco.param("SEQUENCIAL_CONTA") = 2.0;
  banco.open();
  EXPECT_EQ(banco.field("REMESSA_COBRANCA_ELETRONICA").as_string(),
            "ex_gera_remessa_cobranca_bradesco");
  EXPECT_EQ(banco.field("RETORNO_COBRANCA_ELETRONICA").as_string(),
            "ex_importa_retorno_cobranca_bradesco");
}

// Calls the database routines directly, with the fixture's remittances 10 to 12. The calls that
// only read come first; the later ones change the data and are not undone.
TEST_F(RemessaStatementsTest, HostRoutinesTranslateBackAndTakeInstructionsOutOfRemittances) {
  // The bank's code back to the host's return type; a code that only a remittance
  // type of the bank carries is no return occurrence; nothing for an unknown
  // direction.
  EXPECT_EQ(Valor("SELECT PKG_INSTRUCAO_COBRANCA.TROCA_INSTRUCAO_COBRANCA(237, 50, 'RET')"), "50");
  // Code 74 is what the bank receives for an abatement, as the bank table above shows for 756.
  // Read in the return direction it must not be translated back.
  EXPECT_EQ(Valor("SELECT PKG_INSTRUCAO_COBRANCA.TROCA_INSTRUCAO_COBRANCA(756, 74, 'RET')"), "");
  EXPECT_EQ(Valor("SELECT PKG_INSTRUCAO_COBRANCA.TROCA_INSTRUCAO_COBRANCA(756, 4, 'XYZ')"), "");
  // An abatement instruction's amount is its complement's, any other's its title's
  // stored abatement; abatement only when the title has no other type in the remittance.
  const std::pair<const char*, const char*> rotinas[] = {
      {"TARVO_FIN.VALOR_ABATIMENTO_REMESSA(10, 100, 1001, 4)", "80,5"},
      {"TARVO_FIN.VALOR_ABATIMENTO_REMESSA(10, 100, 1000, 1)", "100"},
      {"TARVO_FIN.VALOR_ABATIMENTO_REMESSA(10, 100, 999999, 1)", ""},
      {"TARVO_FIN.APENAS_INSTRUCAO_ABATIMENTO(11, 106, 4)", "1"},
      {"TARVO_FIN.APENAS_INSTRUCAO_ABATIMENTO(10, 100, 4)", "0"},
      {"TARVO_FIN.APENAS_INSTRUCAO_ABATIMENTO(10, 100, 1)", "0"},
      {"TARVO_FIN.APENAS_INSTRUCAO_ABATIMENTO(10, 100, 999)", ""},
  };
  // The arguments are remittance, title, instruction key where there is one, and instruction code.
  // Instruction 1001 gives its complement, 80,5, and instruction 1000 of the same title the stored
  // 100. An unknown key or code gives nothing, which is different from 0.
  for (const auto& [rotina, esperado] : rotinas)
    EXPECT_EQ(Valor(std::string("SELECT ") + rotina), esperado) << rotina;
  // The partially reversed amount comes off the old Itaú layout's value.
  Executa(
      "UPDATE tarvo_fin.titulo_receber SET valor_estorno_parcial = 34.56 "
      "WHERE sequencial_titulo_receber = 100");
  db::Query itau = Abre(SqlArquivoItau(), {{"SEQUENCIAL_REMESSA", db::Value(10.0)}});
  // 1234.56 - 34.56 = 1200.00, written as 120000 cents behind the sign position.
  EXPECT_EQ(itau.field("VALOR").as_string(), " 0000000120000");

  // Counts the instructions still tied to a remittance. It cannot tell a deleted instruction from
  // one whose remittance was cleared; for the file both mean the same.
  auto instrucoes = [&](int remessa) {
    return Valor("SELECT COUNT(*) FROM TARVO_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_REMESSA = " +
                 std::to_string(remessa));
  };
  // Key list 0 names the instructions to take out.
  Executa("INSERT INTO TARVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 1000), (0, 1001), (1, 1002)");
  // Called without a key, the procedure takes its list from CLAUSULA_IN. Instruction 1002 is there
  // under key 1 and must stay, so the seven of remittance 10 lose two and five remain.
  Executa("CALL PKG_INSTRUCAO_TITULO.REMOVE_INSTRUCAO_REMESSA()");
  EXPECT_EQ(instrucoes(10), "5");
  // A remittance key takes out all of its instructions.
  Executa("CALL PKG_INSTRUCAO_TITULO.REMOVE_INSTRUCAO_REMESSA(11)");
  EXPECT_EQ(instrucoes(11), "0");
  // Remittance 12 still has its instruction, so the key given to the procedure limited it to
  // remittance 11.
  EXPECT_EQ(instrucoes(12), "1");
}

// The check digits behind the nosso números: the weighted digit sums worked out
// digit by digit here, against the routines over short, long (64 digits of 9,
// the largest sums) and empty texts and every modulo-11 weight limit; the banks'
// own examples (Bradesco, wallet 19: number 2 gives "8", number 1 gives "P"; Itaú,
// branch 0057, account 72192, wallet 198, number 98712345 gives "1").
TEST_F(RemessaStatementsTest, CheckDigitsAreTheWeightedDigitSums) {
  // Weights run from 2 up to the limit and start again at 2, beginning with the rightmost digit.
  // For 123 with a limit of 9 that is 3*2 + 2*3 + 1*4 = 16, which leaves 5. An empty text sums to
  // 0 and leaves 0. The result is the bare remainder; turning it into a check digit is left to the
  // bank's rule.
  auto esperado = [](std::string_view digitos, int peso_maximo) {
    int soma = 0, peso = 2;
    for (auto c = digitos.rbegin(); c != digitos.rend(); ++c) {
      soma += (*c - '0') * peso;
      peso = peso == peso_maximo ? 2 : peso + 1;
    }
    return std::to_string(soma % 11);
  };
  // The text 1900000000002 is wallet 19 with number 2 in eleven digits, the input behind the
  // Bradesco case further down. The last text has 51 digits, so the weights begin again several
  // times at each limit.
  const std::string textos[] = {"",
                                "0",
                                "7",
                                "1900000000002",
                                "0123456789012345678901234",
                                std::string(64, '9'),
                                "9081726354" + std::string(40, '5') + "1"};
  // Seven texts with eight limits make 56 comparisons. At a limit of 2 the weight stays at 2,
  // which tests the restart at its shortest.
  for (const std::string& t : textos)
    for (int peso = 2; peso <= 9; ++peso)
      EXPECT_EQ(
          Valor("SELECT PKG_REMESSA.RESTO_MODULO11('" + t + "', " + std::to_string(peso) + ")"),
          esperado(t, peso))
          << t << " weights up to " << peso;
  // Weights alternate 2 and 1 from the right, and a product of two digits counts as the sum of its
  // digits. The single digit 7 gives 14, so 1 + 4 = 5, and the check digit is 10 - 5 = 5.
  auto modulo10 = [](std::string_view digitos) {
    int soma = 0, peso = 2;
    // 3 - peso switches between 2 and 1 without a branch.
    for (auto c = digitos.rbegin(); c != digitos.rend(); ++c, peso = 3 - peso) {
      const int produto = (*c - '0') * peso;
      soma += produto / 10 + produto % 10;
    }
    // The outer remainder turns a result of 10 into 0; it is needed whenever the sum ends in 0, as
    // it does for the empty text.
    return std::to_string((10 - soma % 10) % 10);
  };
  for (const std::string& t : textos)
    EXPECT_EQ(Valor("SELECT PKG_REMESSA.DV_MODULO10('" + t + "')"), modulo10(t)) << t;
  // NULL gives nothing, while the empty text in the loop above gives 0, so the routine must not
  // treat the two alike.
  EXPECT_EQ(Valor("SELECT PKG_REMESSA.DV_MODULO10(NULL)"), "");
  // Branch, account, wallet and number in a row have a weighted sum of 89, so the digit is 1. It
  // is put behind the number alone: 98712345 becomes 987123451.
  EXPECT_EQ(Valor("SELECT PKG_REMESSA.NUMERO_TITULO_ITAU('0057', '72192', '198', '98712345')"),
            "987123451");
  // Without a second argument the limit must be 9. The next two calls give nothing: one has no
  // digits, the other a limit beyond the largest weight.
  EXPECT_EQ(Valor("SELECT PKG_REMESSA.RESTO_MODULO11('123')"), esperado("123", 9));
  EXPECT_EQ(Valor("SELECT PKG_REMESSA.RESTO_MODULO11(NULL, 7)"), "");
  EXPECT_EQ(Valor("SELECT PKG_REMESSA.RESTO_MODULO11('123', 10)"), "");
  // Weights go up to 7 here. Wallet 19 with number 2 sums 2*2 + 9*7 + 1*2 = 69, which leaves 3,
  // and 11 - 3 = 8.
  EXPECT_EQ(Valor("SELECT PKG_REMESSA.NUMERO_TITULO_BRADESCO('19', '2')"), "000000000028");
  // Number 1 sums 67, which leaves 1. The digit would then be 10, which does not fit one place, so
  // the letter P is written instead.
  EXPECT_EQ(Valor("SELECT PKG_REMESSA.NUMERO_TITULO_BRADESCO('19', '1')"), "00000000001P");
}

// The banks' forms of the nosso número, the cedente code and the remittance date,
// worked from the banks' layout manuals: their worked examples where they give
// one, else the rule by hand; each number as wide as its writers' field.
TEST_F(RemessaStatementsTest, BankFormsFollowTheBanksManuals) {
  // Each pair is an expression put behind SELECT and the text it must give. The LENGTH cases fix
  // the width and say nothing about the digits. A short number is padded before its digit is
  // added: 2701 sums 1*2 + 0*3 + 7*4 + 2*5 = 40, which leaves 7 and gives 4, so the result is
  // 00027014.
  const std::pair<const char*, const char*> casos[] = {
      // Itaú (annex 4): branch 0057, account 12345, wallet 110, number 12345678:
      // modulo 10 of 00571234511012345678 is 8; wallets 126, 131, 146, 150 and
      // 168 take wallet and number alone: 12612345678 sums 45, digit 5.
      {"PKG_REMESSA.NUMERO_TITULO_ITAU('0057', '12345', '110', '12345678')", "123456788"},
      {"PKG_REMESSA.NUMERO_TITULO_ITAU('0057', '12345', '126', '12345678')", "123456785"},
      // Santander (note 3): 566612457800 sums 229, remainder 9: 2; its number of 7.
      {"PKG_REMESSA.DV_MODULO11('566612457800')", "2"},
      {"PKG_REMESSA.NUMERO_TITULO_SANTANDER('2701')", "00027014"},
      // Banco do Nordeste (note 0): 9061138 sums 142, remainder 10: 1.
      {"PKG_REMESSA.NUMERO_TITULO_SANTANDER('9061138')", "90611381"},
      // Safra (10.2): the three examples, a remainder of 0 giving 1.
      {"PKG_REMESSA.NUMERO_TITULO_SAFRA('94550200')", "945502001"},
      {"PKG_REMESSA.NUMERO_TITULO_SAFRA('93199999')", "931999995"},
      {"PKG_REMESSA.NUMERO_TITULO_SAFRA('26173001')", "261730011"},
      // Sicredi (5.4): cooperative 0165, post 02, beneficiary 00623, 07/2 00003:
      // 0165 02 00623 07200003 sums 186, remainder 10: 11 - 10 = 1.
      {"PKG_REMESSA.NUMERO_TITULO_SICREDI('165', '2', '623', '07200003')", "072000031"},
      // Caixa (NE015): modality 14 and 15 free digits; modulo 11 of both, 3.
      {"PKG_REMESSA.NUMERO_TITULO_BANCO_CEF('14', '5501', 0)", "14000000000005501-3"},
      {"PKG_REMESSA.NUMERO_TITULO_BANCO_CEF('14', '5501', 1)", "14000000000005501"},
      // Banco do Brasil (note 06): a 7-digit agreement and a sequence of 10, no
      // check digit.
      {"PKG_REMESSA.NUMERO_TITULO_BRASIL('12345670000005901', 7)", "12345670000005901"},
      // Sicoob: Bradesco's number of wallet 09, 25888006301 sums 216 with the
      // wallet, remainder 7: 4.
      {"PKG_REMESSA.NUMERO_TITULO_SICOOB('3069', '000200635', '25888006301')", "258880063014"},
      // Widths of the writers' fields: Voiter 8, Unibanco 11, BIC 7 (the
      // statement puts a "0" in front), C6 Bank 12, Banestes 10, HSBC 11.
      {"LENGTH(PKG_REMESSA.NUMERO_TITULO_VOITER('1'))", "8"},
      {"LENGTH(PKG_REMESSA.NUMERO_TITULO_UNIBANCO('1'))", "11"},
      {"LENGTH(PKG_REMESSA.NUMERO_TITULO_BICBANCO('1234', '1'))", "7"},
      {"LENGTH(PKG_REMESSA.NUMERO_TITULO_C6BANK('09', '1'))", "12"},
      {"LENGTH(PKG_REMESSA.NUMERO_TITULO_BANESTES('1'))", "10"},
      {"LENGTH(PKG_REMESSA.NUMERO_TITULO_HSBC('1'))", "11"},
      // Sicredi's header takes the beneficiary's code of 5 first (027-031); the
      // other banks get the code as 20 digits.
      {"PKG_REMESSA.FORMATA_CODIGO_CEDENTE(748, '006231')", "006231"},
      {"PKG_REMESSA.FORMATA_CODIGO_CEDENTE(237, '4567890')", "00000000000004567890"},
      // The header dates: Sicredi AAAAMMDD (095-102), every other DDMMAA.
      {"PKG_REMESSA.FORMATA_DATA_REMESSA(748, TIMESTAMP '2025-09-01 08:00:00')", "20250901"},
      {"PKG_REMESSA.FORMATA_DATA_REMESSA(1, TIMESTAMP '2025-09-01 08:00:00')", "010925"},
      {"PKG_REMESSA.FORMATA_DATA_REMESSA(104, TIMESTAMP '2025-09-01 08:00:00')", "010925"},
      {"PKG_REMESSA.FORMATA_DATA_REMESSA(756, TIMESTAMP '2025-09-01 08:00:00')", "010925"},
      {"PKG_REMESSA.FORMATA_DATA_REMESSA(237, TIMESTAMP '2025-09-01 08:00:00')", "010925"},
  };
  // The expression is added to the message, because the failed comparison by itself shows just two
  // numbers and not the bank they belong to.
  for (const auto& [rotina, esperado] : casos)
    EXPECT_EQ(Valor(std::string("SELECT ") + rotina), esperado) << rotina;
}

// The statements work set-wise: within the statement's own transaction no
// PL/pgSQL routine of the host runs more often than there are rows (the
// cluster tracks procedural-language calls: track_functions = pl).
TEST_F(RemessaStatementsTest, NoProceduralHostRoutineRunsMoreThanOncePerRow) {
  // The view pg_stat_xact_user_functions holds the calls of the current transaction. It has to be
  // read on the same connection and before the transaction ends, otherwise the calls of the
  // statement under test are not in it.
  auto calls_now = [&] {
    db::Query q(connection());
    q.sql = {"SELECT schemaname || '.' || funcname AS routine, calls",
             "  FROM pg_stat_xact_user_functions"};
    q.open();
    std::vector<std::pair<std::string, std::int64_t>> calls;
    for (; !q.eof(); q.next())
      calls.emplace_back(q.field("routine").as_string(), q.field("calls").as_int());
    return calls;
  };
  db::Query tracking(connection());
  tracking.sql = {"SELECT current_setting('track_functions') AS t"};
  tracking.open();
  // With tracking off the view would stay empty, the loop below would compare nothing and the test
  // would pass without testing. The setting is therefore checked first and ends the test when it
  // differs.
  ASSERT_EQ(tracking.field("t").as_string(), "pl") << "scripts/pg sets track_functions = pl";

  // The sql member points to the statement's own list of lines and does not copy it, while the
  // parameters are kept by value.
  struct Case {
    const char* what;
    const std::vector<std::string>* sql;
    std::vector<std::pair<const char*, db::Value>> params;
  };
  // The CNAB400 statement is opened for three banks because the nosso número is worked out by
  // different routines for them. The Itaú and Real statements take no bank, so binding one is left
  // out.
  const Case cases[] = {
      {"remittance row, Bradesco",
       &SqlRemessaCNAB400(),
       {{"CODIGO_BANCO", db::Value(237.0)}, {"SEQUENCIAL_REMESSA", db::Value(10.0)}}},
      {"remittance row, Banco do Brasil",
       &SqlRemessaCNAB400(),
       {{"CODIGO_BANCO", db::Value(1.0)}, {"SEQUENCIAL_REMESSA", db::Value(11.0)}}},
      {"remittance row, Sicoob",
       &SqlRemessaCNAB400(),
       {{"CODIGO_BANCO", db::Value(756.0)}, {"SEQUENCIAL_REMESSA", db::Value(11.0)}}},
      {"old Itaú", &SqlArquivoItau(), {{"SEQUENCIAL_REMESSA", db::Value(10.0)}}},
      {"Real", &SqlArquivoReal(), {{"SEQUENCIAL_REMESSA", db::Value(10.0)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new transaction starts the counters again, so calls made for the case before do not add up
    // with those of this one.
    connection().begin();
    db::Query q = Abre(*c.sql, c.params);
    int rows = 0;
    // Goes through to the last row before the counters are read, so that calls made for late rows
    // are counted too; the result is also the limit used below.
    for (; !q.eof(); q.next()) ++rows;
    // No rows would mean that the statement did no work worth measuring, and a limit of 0 would
    // say nothing about the calls per row.
    ASSERT_GT(rows, 0);
    // The limit holds for a routine by its schema and name, so overloads of the same name are not
    // told apart in the message. Two calls of one routine in the same row already exceed it: with
    // two rows, four calls are more than 2.
    for (const auto& [routine, calls] : calls_now())
      EXPECT_LE(calls, rows) << routine << " ran " << calls << " times for " << rows << " rows";
    // Ends the transaction, so that the next begin opens one with counters of its own; the
    // statements themselves changed no rows.
    connection().rollback();
  }
}
