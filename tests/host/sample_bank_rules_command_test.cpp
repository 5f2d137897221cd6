// The main writer of each bank whose layout manual is at hand, on its sample
// remittance (host/sample/remessas.tsv), written through the generation road:
// the manual's literals, fixed zeros and blanks, date forms, wallet and species
// codes of the bank's lists and the nosso número with the check digit its rule
// gives. The expected texts are worked out from each manual and the sample's
// rows: the remittance of 01/09/2025; its first title printed by the company
// (due 25/09/2025, issued 25/08/2025, 1.800,00, a fine of 2 % and daily
// interest), the second printed by the bank; then an abatement of 25,00, a new
// due date of 30/10/2025, a write-off and a protest request. The bank number of
// the company's first title is 100 × n + 1, n the writer's place in the module's
// list. Where the system's layout departs from the manual, the system's holds and
// the comment says so.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/remessa_export.h"
#include "writers/cnab400_rows.h"

namespace {

using testing_support::blanks;
using testing_support::WriterHarness;
using testing_support::zeros;

struct Check {
  std::size_t record;  // 0 for the header; the file's records in order
  std::size_t from, to;
  std::string text;
};

struct BankRules {
  const char* writer;  // after ex_gera_remessa_cobranca_
  int remessa;
  std::vector<Check> checks;
};

const std::vector<BankRules>& rules() {
  static const std::vector<BankRules> r = {
      // Bradesco, CNAB 400: header 001-117; detail 021-037 zero, wallet, branch,
      // account and digit; 066-070 fine flag and rate; 071-082 the number, 11
      // digits and the modulo-11 digit (base 7) of wallet and number, "P" for a
      // remainder of 1; zeros when the bank prints; 093 who prints; 148-149
      // species 01 duplicata, 02 nota promissória; 150 always "N".
      {"bradesco",
       20001,
       {{0, 1, 26, "01REMESSA01COBRANCA" + blanks(7)},
        {0, 77, 79, "237"},
        {0, 95, 100, "010925"},
        {0, 101, 110, blanks(8) + "MX"},
        {0, 111, 117, "0000101"},
        // 09|00000000101, weights 2..7 from the right: 1×2 + 1×4 + 9×7 = 69,
        // remainder 3: 11 - 3 = 8.
        {1, 21, 37, "00090338100200017"},
        {1, 63, 65, "000"},
        {1, 66, 70, "20200"},
        {1, 71, 82, "000000001018"},
        {1, 93, 94, "2N"},
        {1, 109, 110, "01"},
        {1, 121, 126, "250925"},
        {1, 127, 139, "0000000180000"},
        {1, 140, 147, zeros(8)},
        {1, 148, 150, "01N"},
        {1, 151, 156, "250825"},
        {2, 21, 37, "00190338100200017"},
        {2, 71, 82, zeros(12)},
        {2, 93, 93, "1"},
        {2, 148, 150, "02N"},
        {3, 109, 110, "04"},
        {3, 206, 218, "0000000002500"},
        {4, 109, 110, "06"},
        {4, 121, 126, "301025"},
        {5, 109, 110, "02"},
        {6, 109, 110, "09"},
        {7, 2, 394, blanks(393)}}},
      // Itaú, CNAB 400 (Jul 2021): branch, "00", account and its DAC (modulo 10 of
      // branch and account: 050420020 gives 5); the number of 8 digits without
      // its DAC; wallets 109 (direct: the company's number) and 112 (book-entry:
      // sent as zeros, note 3); wallet code "I"; collecting branch zeros (note
      // 9); species 01 duplicata mercantil (note 10).
      {"itau_jan00",
       20020,
       {{0, 27, 46, "050400200205" + blanks(8)},
        {0, 77, 94, "341BANCO ITAU SA  "},
        {0, 95, 100, "010925"},
        {1, 18, 29, "050400200205"},
        {1, 63, 70, "00002001"},
        {1, 71, 86, zeros(13) + "109"},
        {1, 108, 110, "I01"},
        {1, 121, 126, "250925"},
        {1, 140, 149, "3410000001"},
        {1, 151, 156, "250825"},
        {2, 63, 70, zeros(8)},
        {2, 84, 86, "112"},
        {3, 109, 110, "04"},
        {4, 109, 110, "06"},
        {4, 121, 126, "301025"},
        {5, 109, 110, "02"},
        {6, 109, 110, "09"}}},
      // Santander, CNAB 400 (H7800 2.17): the code of 027-046 and 018-037 is
      // branch, conta movimento (8) and the conta cobrança's first 8 (p. 18);
      // 063-070 the number, 7 digits and its modulo-11 digit (note 3); 078 "4"
      // and the fine's rate; 108 wallet 5 (printed by the company) or 1; the
      // collecting branch only for wallet 5; species 01; acceptance "N"; 383-385
      // "I", the conta cobrança's last digit and its digit; trailer 008-020 the
      // titles' value and zeros.
      {"santander",
       20027,
       {{0, 27, 46, "20500002002713002002"},
        {0, 77, 94, "033SANTANDER" + blanks(6)},
        {0, 95, 116, "010925" + zeros(16)},
        {1, 18, 37, "20500002002713002002"},
        // 0002701, weights 2..9 from the right: 1×2 + 7×4 + 2×5 = 40, remainder 7:
        // 11 - 7 = 4.
        {1, 63, 70, "00027014"},
        {1, 77, 84, " 4020000"},
        {1, 108, 110, "501"},
        {1, 140, 150, "0332050701N"},
        {1, 383, 385, "I77"},
        {2, 63, 70, zeros(8)},
        {2, 108, 108, "1"},
        {2, 143, 147, "00000"},
        {3, 109, 110, "04"},
        {4, 109, 110, "06"},
        {5, 109, 110, "02"},
        {6, 109, 110, "09"},
        {7, 8, 394, "0000000719040" + zeros(374)}}},
      // Banco do Brasil, CBR641 (7-digit agreement): detail "7"; branch, account,
      // agreement; 064-080 the agreement and a sequence of 10, no check digit
      // (note 06); wallet 17, variation 019; species 01; 157-158 protest on the
      // 5th working day (05), not to protest (07); record "5" of the fine: code 2
      // (a rate), the day after the due date and the rate.
      {"brasil",
       20059,
       {{0, 27, 46, "12343000200593000000"},
        {0, 95, 107, "0109250000159"},
        {0, 130, 136, "1234567"},
        {1, 1, 38, "70212345678000195123430002005931234567"},
        {1, 64, 84, "123456700000059010000"},
        {1, 92, 101, "0190000000"},
        {1, 107, 110, "1701"},
        // 143-146 the collecting branch "0000"; its digit at 147 is "0" in the
        // system's layout where the manual has a blank.
        {1, 140, 146, "0010000"},
        {1, 148, 149, "01"},
        {1, 157, 158, "05"},
        {2, 1, 22, "5992260925000000000200"},
        {3, 64, 80, zeros(17)},
        {3, 157, 158, "07"},
        {5, 109, 110, "04"},
        {6, 109, 110, "06"},
        {7, 109, 110, "02"},
        {8, 109, 110, "09"}}},
      // Caixa, SIGCB CNAB 400: the beneficiary's code of 7 (031-037; 021-027 after
      // 3 digits of the bank's own); version 007; 028-029 who prints and posts
      // (NE027, NE028); the nosso número's modality 14 (registered, printed by
      // the beneficiary) or 11 (by Caixa) and its free number; wallet 01; bank
      // 104, collecting branch 00000; species 01 DM; currency 1; its codes of
      // movement: abatement 03, due date 05, protest 12 (NE017).
      {"caixav2",
       20055,
       {{0, 27, 46, "01040200055" + blanks(9)},
        {0, 77, 100, "104C ECON FEDERAL 010925"},
        {0, 101, 103, "007"},
        {0, 390, 394, "00155"},
        {1, 18, 31, "00002000552000"},
        {1, 57, 73, "14000000000005501"},
        {1, 107, 110, "0101"},
        {1, 140, 150, "1040000001N"},
        {1, 157, 160, "0100"},
        {1, 394, 394, "1"},
        {2, 28, 29, "11"},
        {2, 57, 73, "11" + zeros(15)},
        {4, 109, 110, "03"},
        {4, 206, 218, "0000000002500"},
        {5, 109, 110, "05"},
        {6, 109, 110, "02"},
        {7, 109, 110, "12"}}},
      // Sicredi, CNAB 400 (Aug 2019): header date AAAAMMDD, version 2.00; the
      // beneficiary's code of 5; the nosso número AA/BXXXXX-D with its modulo-11
      // digit over branch, post, beneficiary and number (5.4), blank when Sicredi
      // prints; species A (duplicata mercantil por indicação); acceptance S;
      // automatic protest 06 and its days; trailer "91748" and the code.
      {"sicredi",
       20057,
       {{0, 27, 45, "0062312345678000195"},
        {0, 77, 94, "748SICREDI" + blanks(8)},
        {0, 95, 102, "20250901"},
        {0, 391, 394, "2.00"},
        // 0165 02 00623 25205701, weights 2..9 from the right: sum 237,
        // remainder 6: 11 - 6 = 5.
        {1, 48, 56, "252057015"},
        {1, 63, 70, "20250831"},
        {1, 109, 110, "01"},
        {1, 121, 126, "250925"},
        {1, 149, 160, "AS2508250605"},
        {3, 48, 56, blanks(9)},
        {7, 109, 110, "04"},
        {9, 109, 110, "06"},
        {11, 109, 110, "02"},
        {13, 109, 110, "09"},
        {15, 1, 10, "9174800623"}}},
      // Sicoob: its manual's nosso número is Bradesco's of wallet 09 (year,
      // prefix, sequence) with its digit, 0 to 9 or "P"; the system's layout
      // writes it at 063-074 where the manual's correspondent layout has 071-082.
      // Species 01 duplicata; dates DDMMAA.
      {"sicoob",
       20063,
       {{0, 77, 79, "756"},
        {0, 95, 100, "010925"},
        // 09|25888006301, weights 2..7 from the right: sum 216, remainder 7:
        // 11 - 7 = 4.
        {1, 63, 74, "258880063014"},
        {1, 121, 126, "250925"},
        {1, 151, 156, "250825"}}},
      // The FEBRABAN CNAB 240 (v10.6), at bank 133: file header, batch header,
      // segment P (carteira, dates DDMMAAAA, species 02 DM, acceptance, currency
      // 09), batch and file trailers with their counts.
      {"cnab240",
       20062,
       {{0, 1, 18, "13300000" + blanks(9) + "2"},
        {0, 19, 32, "12345678000195"},
        {0, 143, 171, "10109202509020000016208701600"},
        {1, 1, 17, "13300011R01  045 "},
        {1, 184, 199, "0000016201092025"},
        {2, 8, 17, "300001P 01"},
        {2, 78, 100, "25092025000000000180000"},
        {2, 107, 117, "02A25082025"},
        {2, 228, 229, "09"},
        {3, 8, 14, "300002Q"},
        {4, 8, 14, "300003R"},
        {20, 1, 23, "13300015" + blanks(9) + "000020"},
        {21, 1, 29, "13399999" + blanks(9) + "000001000022"}}},
      // Safra, CNAB 400: company code of 14; the number, 8 digits and its
      // modulo-11 digit (10.2: remainder 0 gives 1, 1 gives 0); wallet 1
      // (cobrança simples); bank 422; species 01; the remittance's number at
      // 392-394; trailer with the titles' count and value.
      {"safra",
       20064,
       {{0, 27, 40, "00075000020064"},
        {0, 77, 100, "422BANCO SAFRA    010925"},
        {0, 392, 394, "164"},
        // 00006401, weights 9..2 from the left: 6×5 + 4×4 + 1×2 = 48, remainder
        // 4: 11 - 4 = 7.
        {1, 63, 71, "000064017"},
        {1, 108, 110, "101"},
        {1, 140, 149, "4220000001"},
        {7, 369, 394, "00000006000000000719040164"}}},
      // Fibra, CNAB 400 (Aug 2021): 002-003 04 with the guarantor's CNPJ (03/04
      // for the sacador); wallet D (the company's number with its digit at
      // 063-073; the layout leaves the rule to another document: the plain
      // modulo 11) or 5 (the bank's: zeros); 074-086 zeros; fine code 2 and its
      // rate with four decimals (note 12), its days; bank 224; species 01.
      {"fibra_v5",
       20080,
       {{0, 27, 46, "000000020080" + blanks(8)},
        {0, 77, 100, "224BANCO FIBRA S/A010925"},
        {1, 2, 17, "0433444555000181"},
        // 0075|0000008001, weights 2..9 from the right: sum 97, remainder 9:
        // 11 - 9 = 2.
        {1, 63, 73, "00000080012"},
        {1, 74, 110, zeros(13) + blanks(3) + "2000000002000001" + blanks(2) + "D01"},
        {1, 140, 149, "2240000001"},
        {3, 63, 73, zeros(11)},
        {3, 108, 108, "5"}}},
      // Banco do Nordeste, CNAB 400: branch, "00", account, digit; the fine's
      // whole rate; the number of 7 digits and its modulo-11 digit, weights 2 to
      // 8 (note 0); contract zeros; wallet 4 (printed by the client) or 1 (by
      // the bank, the number zeros); bank and collecting branch zeros;
      // species 01; acceptance "A".
      {"banconordeste",
       20037,
       {{0, 77, 100, "004B.DO NORDESTE  010925"},
        {1, 2, 37, blanks(16) + "0016000020037902" + blanks(4)},
        // 0003701: 1×2 + 7×4 + 3×5 = 45, remainder 1: digit 0.
        {1, 63, 80, "00037010" + zeros(10)},
        {1, 108, 110, "401"},
        {1, 140, 150, "0000000 01A"},
        {2, 63, 70, zeros(8)},
        {2, 108, 108, "1"}}},
      // HSBC, CNAB 400: "0", branch, sub-account 55 and the account (branch,
      // account and digits, note 1); density 01600 BPI, LANCV08; the number of
      // 11 (cobrança diretiva, species 98; its rule is in another module: the
      // plain modulo 11; the number is stored with it) or zeros (cobrança
      // simplificada, species 01); wallet 1; bank 399, collecting branch zeros.
      {"hsbc",
       20032,
       {{0, 27, 46, "043215543215678900" + blanks(2)},
        {0, 77, 100, "399HSBC" + blanks(11) + "010925"},
        {0, 101, 117, "01600BPI" + blanks(2) + "LANCV08"},
        {1, 18, 37, "043215543215678900" + blanks(2)},
        // 0000003201: 1×2 + 2×4 + 3×5 = 25, remainder 3: 11 - 3 = 8.
        {1, 63, 73, "00000032018"},
        {1, 108, 110, "101"},
        {1, 140, 150, "3990000098A"},
        {2, 63, 73, zeros(11)},
        {2, 148, 149, "01"}}},
      // Rendimento's correspondent layout (Autbank, novo CNAB 400): header bank
      // 633 and date; detail type and CNPJ, the company's code, wallet 6, bank
      // 633, collecting branch zeros, species 01. The system's layout for bank
      // 633 writes the number at 063-070 and 071-083 where the manual has
      // 063-073 and 074-086.
      {"correspondente_autbank",
       20047,
       {{0, 27, 46, "00000000000000020047"},
        {0, 77, 79, "633"},
        {0, 95, 100, "010925"},
        {1, 2, 37, "021234567800019500000000000000020047"},
        {1, 108, 110, "601"},
        {1, 140, 150, "6330000001N"}}},
  };
  return r;
}

TEST(SampleBankRulesCommand, EachBanksMainWriterFollowsItsManual) {
  const testing_support::SampleExports sample("sample_bank_rules");
  for (const BankRules& b : rules()) {
    const std::string where = std::string(b.writer) + " remessa " + std::to_string(b.remessa);
    const auto r = sample.generate(b.remessa);
    ASSERT_EQ(r.status, 0) << where << "\n" << r.out;
    for (const Check& c : b.checks) {
      ASSERT_LT(c.record, r.records.size()) << where;
      EXPECT_EQ(WriterHarness::at(r.records[c.record], c.from, c.to), c.text)
          << where << " record " << c.record + 1 << " " << c.from << "-" << c.to << ": "
          << r.records[c.record];
    }
  }
}

}  // namespace
