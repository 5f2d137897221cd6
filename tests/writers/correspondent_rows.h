// The title row of the CNAB 400 tests with the columns the correspondent-bank
// and factoring maps read besides, and a run of a layout with the remittance's
// bank as the rows' statement parameter.
#pragma once

#include <string>
#include <vector>

#include "writers/cnab400_rows.h"

namespace testing_support {

// The row with the columns of `changes` set.
inline RowValues changed(RowValues row, const RowValues& changes) {
  for (const auto& [k, v] : changes) row[k] = v;
  return row;
}

// cnab400_title() at a correspondent bank: wallet "9", the company's
// registration, an invoice, a company address and a fine of 2 %.
inline RowValues correspondent_title() {
  return with(cnab400_title(), {{"CARTEIRA_IMPRESSAO", "9"},
                                {"CARTEIRA_REMESSA", "9"},
                                {"CODIGO_BANCO", "246"},
                                {"CODIGO_EMPRESA_BANCO", "8001001"},
                                {"TIPO_CNPJ_REMESSA", "E"},
                                {"NOME_BANCO", "Banco Industrial do Brasil"},
                                {"DESC_BANCO", "623BANCO PAN"},
                                {"DESC_BANCO_CORRESPONDENTE", std::nullopt},
                                {"TIPO_INSCRICAO_AGENCIA", "02"},
                                {"INSCRICAO_AGENCIA", "31895683000116"},
                                {"TIPO_INSCRICAO_SACADOR", "04"},
                                {"NOSSO_NUMERO_BCOCORRESPONDENTE", std::nullopt},
                                {"NOSSO_NUMERO_BRADESCO", std::nullopt},
                                {"LOGRADOURO_SACADOR", "Av. das Nações Unidas 1000"},
                                {"BAIRRO_SACADOR", "Jardim São Luís"},
                                {"CEP_SACADOR", "04578000"},
                                {"CIDADE_SACADOR", "São Paulo"},
                                {"ESTADO_SACADOR", "sp"},
                                {"NOTA_SAIDA", "3001"},
                                {"SERIE", "1"},
                                {"VALOR_TOTAL_NOTA_FORMATADO", "0000000180000"},
                                {"DATA_EMISSAO_NOTA", "20062025"},
                                {"DATA_EMISSAO_NS", "200625"},
                                {"PORCENTAGEM_MULTA_4C", "0000000020000"},
                                {"SEQUENCIAL_TITULO_RECEBER", "3001"},
               {"PORCENTAGEM_MORA_DIARIA", "3"},
               {"TIPO_INSCRICAO_CLIENTE_NA", "01"},
               {"TIPO_INSCRICAO_SAC_AVALISTA", "01"},
               {"TIPO_INSCRICAO_SACADOR2", "04"},
               {"INSCRICAO_EMPRESA_SACADOR", "33444555000181"},
               {"VALOR_ABERTO", "0000000168000"},
               {"NOTA_FISCAL", "3001"},
               {"FONE_CLIENTE", "12 39214455"},
               {"CODIGO_CARTEIRA", "9"},
               {"IDENTIFICADOR_TITULO_BANCO", "000000000"},
               {"NOSSO_NUMERO_CREDIT_PARTNERS", std::nullopt},
               {"POSSUE_APENAS_INST_ABATIMENTO", "0"}});
}

// Writes the rows with `layout` for a remittance of bank `remittance_bank`
// through `h` (a fresh harness when none) and cuts the file into records.
inline std::vector<std::string> write_for_bank(const writers::Layout& layout,
                                               const std::vector<RowValues>& rows,
                                               const std::string& remittance_bank = "246",
                                               WriterHarness* h = nullptr, int item = 1) {
  WriterHarness local(cnab400_number_columns());
  WriterHarness& run = h ? *h : local;
  run.services.rows["PARAMETROS_DA_CONSULTA|"] = {{"CODIGO_BANCO", remittance_bank}};
  return write_records(layout, rows, item, &run, writers::write_file, correspondent_title());
}

// The record numbers (395-400) of every record.
inline std::vector<std::string> line_numbers(const std::vector<std::string>& records) {
  std::vector<std::string> out;
  for (const auto& r : records) out.push_back(r.substr(0, 1) + WriterHarness::at(r, 395, 400));
  return out;
}

}  // namespace testing_support
