// A title row of the remittance statement as the CNAB 400 maps of Itaú,
// Santander and the other banks read it, and a check of a record's fields by
// their positions.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/ui/abort.h"
#include "writers/writer_harness.h"

namespace testing_support {

inline std::string zeros(std::size_t n) {
  return std::string(n, '0');
}

// The statement's columns that come as numbers besides the usual ones.
inline std::vector<std::string> cnab400_number_columns() {
  std::vector<std::string> n = remessa_number_columns();
  for (const char* c : {"VALOR_MULTA", "PORCENTAGEM_MULTA", "QTD_TITULOS", "VALOR_TOTAL_TITULOS",
                        "MOEDA", "DIAS_PROTESTO"})
    n.push_back(c);
  return n;
}

// Writes the rows through `h` (a fresh harness when none) with `how`, and cuts
// the file into records; the columns of `columns` are declared, so a statement
// without rows still has them.
inline std::vector<std::string> write_records(
    const writers::Layout& layout, const std::vector<RowValues>& rows, int item = 1,
    WriterHarness* h = nullptr, const WriterHarness::WriteJob& how = writers::write_file,
    const RowValues& columns = {});

// A title with an invoice, a fine of 2 %, daily interest, an abatement, a
// guarantor that is printed and a payer with an accented name and city.
inline RowValues cnab400_title() {
  return {
      {"IDENTIFICACAO_EMPRESA_COBRANCA", "050412345"},
      {"NOME_EMPRESA", "Tarvo Industria e Comercio de Alimentos Ltda"},
      {"NOME_EMPRESA_MAE", std::nullopt},
      {"DATA_REMESSA", "010725"},
      {"NUMERO_REMESSA", "51"},
      {"TIPO_INSCRICAO_EMPRESA", "02"},
      {"INSCRICAO_EMPRESA", "12345678000195"},
      {"PREFIXO_AGENCIA", "0504"},
      {"DIGITO_AGENCIA", "7"},
      {"CONTA_CORRENTE", "12345"},
      {"DIGITO_CONTA_CORRENTE", "6"},
      {"SEU_NUMERO", "0000003004000000000003001"},
      {"NOSSO_NUMERO", "30010001"},
      {"CARTEIRA_IMPRESSAO", "109"},
      {"TIPO_CARTEIRA", "I"},
      {"TIPO_COBRANCA", "1"},
      {"MOEDA", "9"},
      {"CODIGO_INSTRUCAO_COBRANCA", "1"},
      {"NUMERO_TITULO", "00000003001-1"},
      {"DATA_VENCIMENTO", "200725"},
      {"VALOR", "0000000180000"},
      {"ESPECIE_BOLETO", "DM"},
      {"ACEITE_COBRANCA", "S"},
      {"DATA_EMISSAO", "200625"},
      {"INSTRUCAO_1", "6"},
      {"INSTRUCAO_2", std::nullopt},
      {"VALOR_MORA_DIARIA", "0000000000059"},
      {"DATA_DESCONTO", "000000"},
      {"VALOR_DESCONTO", ""},
      {"VALOR_ABATIMENTO", "0000000012000"},
      {"TIPO_INSCRICAO_CLIENTE", "02"},
      {"CPF_CNPJ_CLIENTE", "55666777000181"},
      {"RAZAO_SOCIAL_CLIENTE", "José da Conceição Ávila Móveis"},
      {"ENDERECO_CLIENTE", "Rua Conceição 1870"},
      {"BAIRRO_CLIENTE", "Vila Adyana"},
      {"CEP_CLIENTE", "12245000"},
      {"CIDADE_CLIENTE", "São José dos Campos"},
      {"UF_CLIENTE", "sp"},
      {"IMPRIME_SACADOR_AVALISTA", "1"},
      {"SACADOR_AVALISTA", "Fundo Ômega de Recebíveis"},
      {"CPF_CNPJ_AVALISTA", "33444555000181"},
      {"DIAS_PROTESTO", "5"},
      {"IMPRIME_BOLETO", "1"},
      {"OBSERVACAO", "Pedido 7788 - entrega parcial"},
      {"CHAVE_ACESSO_NFE", "35250612345678000195550010000030011444444449"},
      {"VALOR_MULTA", "36"},
      {"VALOR_MULTA_FORMATADO", "0000003600"},
      {"PORCENTAGEM_MULTA", "2"},
      {"PORCENTAGEM_MULTA_CHAR", "0200"},
      {"DATA_MULTA_240", "21072025"},
      {"QR_CODE_CHAVE_PIX", std::nullopt},
      {"QR_CODE_ID_LOCATION", std::nullopt},
      {"QTD_TITULOS", "1"},
      {"VALOR_TOTAL_TITULOS", "1800"},
      {"SEQUENCIAL_LINHA", "000002"},
      {"TOTAL_LINHAS", "000003"},
  };
}

// The same title as the n-th row of a remittance of `rows` rows.
inline RowValues cnab400_title(int n, int rows) {
  auto six = [](int v) {
    const std::string s = std::to_string(v);
    return std::string(6 - s.size(), '0') + s;
  };
  return with(cnab400_title(), {{"SEQUENCIAL_LINHA", six(n + 1)}, {"TOTAL_LINHAS", six(rows + 2)}});
}

// A field of a record: its first and last position (1-based) and its text.
struct At {
  std::size_t from, to;
  std::string text;
};

inline void expect_fields(const std::string& record, const std::vector<At>& fields,
                          const std::string& what) {
  for (const At& f : fields) {
    ASSERT_EQ(f.to - f.from + 1, f.text.size()) << what << " " << f.from << "-" << f.to;
    EXPECT_EQ(WriterHarness::at(record, f.from, f.to), f.text)
        << what << " " << f.from << "-" << f.to;
  }
}

// Rows the layout must refuse: the run stops after one error box, and no file
// is left where it would have gone. Returns the message shown.
// `h`: a harness prepared by the caller (one of its own when none).
inline std::string refused(const writers::Layout& layout, const std::vector<RowValues>& rows,
                           int item = 1, WriterHarness* h = nullptr) {
  WriterHarness local(cnab400_number_columns());
  WriterHarness& run = h ? *h : local;
  EXPECT_THROW(write_records(layout, rows, item, &run), ui::Abort);
  EXPECT_FALSE(std::filesystem::exists(run.path));
  EXPECT_EQ(run.services.errors.size(), 1u);
  return run.services.errors.empty() ? std::string() : run.services.errors.front();
}

inline std::vector<std::string> write_records(const writers::Layout& layout,
                                              const std::vector<RowValues>& rows, int item,
                                              WriterHarness* h, const WriterHarness::WriteJob& how,
                                              const RowValues& columns) {
  WriterHarness local(cnab400_number_columns());
  WriterHarness& run = h ? *h : local;
  for (const auto& r : rows) run.add(r);
  run.declare(columns.empty() ? cnab400_title() : columns);
  return WriterHarness::records(run.write(layout, item, how));
}

}  // namespace testing_support
