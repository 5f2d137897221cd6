// The remittance detail form's data statements, as the lines of their SQL text.
// Parameters are :NAMEs, bound by the caller.
#pragma once

#include <string>
#include <utility>
#include <vector>

// The remittance row: one row per approved instruction of the remittance whose
// type goes to the bank and that the bank translates, every value already in the
// bank's form. Parameters :CODIGO_BANCO (the remittance's bank) and
// :SEQUENCIAL_REMESSA. Rows come in the order of SEQUENCIAL_LINHA.
const std::vector<std::string>& SqlRemessaCNAB400();
// Server settings for reading a remittance's rows (name, value), local to the
// transaction that reads them: sorts and hash tables of a large remittance kept
// in memory, no compilation of the statement's expressions (which costs more than
// it saves on a statement this wide), and a parallel plan where the rows are read
// without a cursor: the formatted columns are the work, so up to 7 workers share
// it once the tables read pass 64 kB (a table of 100,000 instructions gets 5).
const std::vector<std::pair<std::string, std::string>>& AjustesDaLeituraDaRemessa();
// Rows of the old Itaú layout (bank 341, layout item 0). Parameter :SEQUENCIAL_REMESSA.
const std::vector<std::string>& SqlArquivoItau();
// Rows of the Real layout (bank 356). Parameter :SEQUENCIAL_REMESSA.
const std::vector<std::string>& SqlArquivoReal();
// Address of a person or company by its CPF or CNPJ, for the sacador/avalista
// records. Parameter :CNPJ; lower-case column names.
const std::vector<std::string>& SqlBradescoRegistro7();
// The bank's and the account's remittance and return settings. Parameters
// :CODIGO_BANCO and :SEQUENCIAL_CONTA (null or 0: every account of the bank).
const std::vector<std::string>& SqlBanco();
// The company's remittance folder, name and CNPJ. Parameter :EMPRESA.
const std::vector<std::string>& SqlParametros();
// The account's remittance layout. Parameter :SEQUENCIAL_CONTA.
const std::vector<std::string>& SqlContaCorrente();
