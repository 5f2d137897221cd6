// What the importer engine makes of files that are not sound return files:
// paths that are not files, other line ends, other formats and banks, damaged
// lines, and a database connection lost in the middle of a file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <random>
#include <sstream>

#include "importers/bradesco.h"
#include "importers/retorno_fixture.h"
#include "platform/db/connection.h"
#include "platform/ui/abort.h"

using retorno_testing::header_line;
using retorno_testing::joined;
using retorno_testing::record;
using retorno_testing::RetornoTest;

namespace {

// Each test follows the same path: it puts a path in place with prepara, runs the import, then
// compares rows() with the messages shown. Most tests write their bytes under the one name
// CB150301.RET, because the refusal messages quote that name.
class ReturnFileChecksTest : public RetornoTest {
 protected:
  // Imports the bytes as a file of the test's own.
  void importa_bytes(const std::string& bytes) {
    prepara(write("CB150301.RET", bytes));
    importa();
  }
  // Expects the import to be refused with that message and no row.
  void expect_refused(const std::string& message) {
    // Call prepara first, as this runs the import itself. It reads the fixture's own driver, so a
    // test that declares a local ScriptedDriver has to check that one instead.
    EXPECT_THROW(importa(), ui::Abort);
    EXPECT_EQ(rows().record_count(), 0);
    // ASSERT stops here because the next lines index the first message. In a helper it leaves only
    // the helper, and the calling test goes on.
    ASSERT_EQ(driver.shown().size(), 1u);
    EXPECT_EQ(driver.shown()[0].icon, ui::Icon::Warning);
    EXPECT_EQ(driver.shown()[0].text, message);
  }
  // With no message shown this gives an empty string, so a comparison fails normally instead of
  // back() being called on an empty list.
  std::string last_message() { return driver.shown().empty() ? "" : driver.shown().back().text; }
  static std::string fixture_bytes() {
    // Binary mode keeps the CR LF pairs as they are in the file, which fixture_lines needs to
    // split on.
    std::ifstream in(fixture("CB150301.RET"), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // The fixture's lines without their CR LF.
  static std::vector<std::string> fixture_lines() {
    std::vector<std::string> lines;
    const std::string bytes = fixture_bytes();
    // Each pass cuts up to the next CR LF and moves two bytes past it: in "ab\r\ncd\r\n" the cuts
    // start at 0 and 4. Bytes after the last CR LF are dropped, so a final line without one would
    // not be returned.
    for (std::size_t at = 0, end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2)
      lines.push_back(bytes.substr(at, end - at));
    return lines;
  }
};

// A sound detail of title 101, occurrence 02, sequence 000002.
std::string sound_detail() {
  // Positions count from 1, so position p is index p - 1 in the string edits of the tests below.
  // The last field fills 395-400 and brings the line to exactly 400 bytes, which the byte counts
  // in the expected messages depend on.
  return record({{1, "1"},
                 {21, "00090123400123456"},
                 {38, "0000000001000000000000101"},
                 {71, "00000000123"},
                 {109, "02"},
                 {111, "140324"},
                 {117, "NF-101"},
                 {176, "0000000000000"},
                 {189, "0000000000000"},
                 {254, "0000000000000"},
                 {296, "180324"},
                 {319, "00"},
                 {395, "000002"}});
}

const std::string kReport = "Linhas do arquivo de retorno que não foram importadas:";

}  // namespace

TEST_F(ReturnFileChecksTest, DamagedDetailLinesAreReportedAndNeverBecomeRows) {
  const std::string sound = sound_detail();
  std::string utf8 = sound;  // "AÇÃO" of a Windows-1252 field written in UTF-8
  // Four bytes of the text at position 117 become six, since Ç and Ã take two bytes each: 400 - 4
  // + 6 = 402.
  utf8.replace(116, 4, "A\xC3\x87\xC3\x83O");
  std::string inserted = sound;
  // The new byte lands at position 100 and moves the rest along by one, giving 401 bytes. Every
  // later field would otherwise be read one position off.
  inserted.insert(99, "X");
  std::string tab = sound, nul = sound;
  // Index 199 is position 200 and index 49 is position 50. Both edits keep the length at 400, so
  // only the check for control bytes can catch them.
  tab[199] = '\t';
  nul[49] = '\0';
  // A cut line is blamed on the first numeric field it does not complete: at 120 bytes that is
  // 176-188, at 397 it is 395-400. Blanks past 400 do no harm in any number, while a single other
  // byte after them makes the line damaged.
  struct Case {
    const char* what;
    std::string line;
    const char* reason;  // none: the line is imported
  } cases[] = {
      {"sound", sound, nullptr},
      {"blanks past the record", sound + "          ", nullptr},
      {"accents in UTF-8", utf8, "linha danificada: 402 bytes, mais que os 400 do registro"},
      {"a byte inserted", inserted, "linha danificada: 401 bytes, mais que os 400 do registro"},
      {"cut at 120 bytes", sound.substr(0, 120),
       "linha danificada: termina no byte 120, antes do fim do campo numérico 176-188"},
      {"cut before the sequence", sound.substr(0, 397),
       "linha danificada: termina no byte 397, antes do fim do campo numérico 395-400"},
      {"a tab", tab, "linha danificada: byte de controle 0x09 na posição 200"},
      // Past what a line keeps in memory: what is left out still counts.
      {"a line of 70,000 bytes", sound + std::string(69600, ' ') + "X",
       "linha danificada: mais de 65536 bytes, mais que os 400 do registro"},
      {"70,000 blanks past the record", sound + std::string(69600, ' '), nullptr},
      {"a NUL", nul, "linha danificada: byte de controle 0x00 na posição 50"},
  };
  for (const auto& c : cases) {
    // A new driver for each case keeps the message count to that case alone.
    ui::ScriptedDriver shown;
    importa_bytes(header_line() + "\r\n" + c.line + "\r\n9\r\n");
    EXPECT_EQ(rows().record_count(), c.reason ? 0 : 1) << c.what;
    if (c.reason) {
      ASSERT_EQ(shown.shown().size(), 1u) << c.what;
      EXPECT_EQ(shown.shown()[0].text, kReport + "\rLinha 2: " + c.reason) << c.what;
    } else {
      EXPECT_TRUE(shown.shown().empty()) << c.what;
      // Thirteen zeros read as the amount 0, not as an empty field.
      EXPECT_EQ(at(0, "VALOR_PAGO"), "0") << c.what;
      EXPECT_EQ(at(0, "SEQUENCIAL_TITULO_RECEBER"), "101") << c.what;
    }
  }
}

TEST_F(ReturnFileChecksTest, ALineShortOnlyOfItsTrailingBlanksReadsInFull) {
  // A format whose last fields are texts (as CNAB 240 segments often are): the
  // Bradesco detail without its sequence number.
  importers::DetailRecord detail = importers::bradesco::detail();
  // The change is made to a local copy of the record. Without the sequence, the last numeric field
  // is the credit date at 296-301, so a line may end right after it.
  std::erase_if(detail.fields, [](const importers::Field& f) { return f.at.pos == 395; });
  const importers::RecordMap map{.header = importers::bradesco::file_header({237}),
                                 .record_length = 400,
                                 .header_values = {},
                                 .details = {detail},
                                 .before_reading = {}};
  // The layout holds the address of map, so map has to outlive the import.
  const importers::Layout layout{{237, 237, 237, "", ""}, {}, {{1, &map}}};

  std::string full = sound_detail();
  full.replace(318, 2, "  ");  // no motive, no sequence: blanks from 302 on
  full.replace(394, 6, "      ");
  // The credit date is the last thing left in the line: it starts at 296 and has six digits, so
  // the stripped line ends at 301.
  const std::string stripped = full.substr(0, full.find_last_not_of(' ') + 1);
  ASSERT_EQ(stripped.size(), 301u);
  prepara(write("CB150301.RET", header_line() + "\r\n" + full + "\r\n" + stripped + "\r\n" +
                                    full.substr(0, 299) + "\r\n"));
  // run_import takes the address of a form pointer, hence the named variable; the fixture's form
  // keeps ownership.
  TF_ArquivoRetornoDetalhe* variable = form.get();
  importers::run_import(layout, &variable);

  ASSERT_EQ(rows().record_count(), 2);
  for (int f = 0; f < rows().field_count(); ++f) {
    rows().move_to(0);
    const std::string first = rows().field(f).as_string();
    rows().move_to(1);
    EXPECT_EQ(rows().field(f).as_string(), first) << rows().field(f).name();
  }
  EXPECT_EQ(at(1, "DATA_CREDITO"), "18/03/2024");
  EXPECT_EQ(last_message(), kReport +
                                "\rLinha 4: linha danificada: termina no byte 299, antes do fim "
                                "do campo numérico 296-301");
}

TEST_F(ReturnFileChecksTest, LinesEndAtCrLfLfOrCrAloneAndAFinalEndOfFileMarkIsIgnored) {
  const auto lines = fixture_lines();
  ASSERT_EQ(lines.size(), 7u);
  std::string mixed;
  // The endings rotate as CR LF, CR, LF, so a single file changes its line end from one line to
  // the next.
  for (std::size_t i = 0; i < lines.size(); ++i)
    mixed += lines[i] + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\r" : "\n");
  // The last two files close with the byte 0x1A after the final line end. Taken as content it
  // would make an eighth line, which the progress maximum of 7 rules out.
  const std::string files[] = {
      joined(lines, "\r\n"),          joined(lines, "\n"),         joined(lines, "\r"), mixed,
      joined(lines, "\r\n") + "\x1A", joined(lines, "\r") + "\x1A"};
  for (const auto& bytes : files) {
    ui::ScriptedDriver shown;
    importa_bytes(bytes);
    EXPECT_EQ(form->progresso.max(), 7);
    ASSERT_EQ(rows().record_count(), 4);
    EXPECT_EQ(at(3, "LINHA"), "5");
    ASSERT_EQ(shown.shown().size(), 1u);
    EXPECT_EQ(shown.shown()[0].text,
              kReport +
                  "\rLinha 6: linha danificada: termina no byte 116, antes do fim do "
                  "campo numérico 176-188");
  }
}

TEST_F(ReturnFileChecksTest, AByteOrderMarkOpeningTheFileIsSkipped) {
  const auto lines = fixture_lines();
  ASSERT_EQ(lines.size(), 7u);
  const std::string bom = "\xEF\xBB\xBF";
  for (const std::string end : {"\r\n", "\n"}) {
    ui::ScriptedDriver shown;
    importa_bytes(bom + joined(lines, end));
    EXPECT_EQ(rows().record_count(), 4) << end.size();
    EXPECT_EQ(at(0, "LINHA"), "2");
  }
  // Further on, it belongs to its line: a damaged one.
  std::string bytes;
  for (std::size_t i = 0; i < lines.size(); ++i) bytes += (i == 1 ? bom : "") + lines[i] + "\r\n";
  ui::ScriptedDriver shown;
  importa_bytes(bytes);
  EXPECT_EQ(rows().record_count(), 3);
  ASSERT_EQ(shown.shown().size(), 1u);
  EXPECT_TRUE(shown.shown()[0].text.starts_with(
      kReport + "\rLinha 2: linha danificada: marca de ordem de bytes UTF-8 no início\rLinha 6: "))
      << shown.shown()[0].text;
}

TEST_F(ReturnFileChecksTest, AnotherBanksReturnIsRefusedBeforeAnyRow) {
  // An Itaú return: the same header literal, bank 341, details of its own.
  const std::string itau = record({{1, "02RETORNO01COBRANCA"}, {77, "341BANCO ITAU SA"}}) + "\r\n" +
                           record({{1, "1"},
                                   {18, "0501"},
                                   {63, "00000123"},
                                   {109, "06"},
                                   {253, "0000000010000"},
                                   {395, "000002"}}) +
                           "\r\n";
  // The header literal is the expected one, so the refusal can come only from the bank code at 77.
  prepara(write("CB150301.RET", itau));
  expect_refused(
      "O arquivo \"CB150301.RET\" é retorno de outro banco: o cabeçalho traz o banco \"341\" na "
      "posição 77, e este importador lê o banco 237. Nada foi importado.");
}

TEST_F(ReturnFileChecksTest, WhatIsNoReturnHeaderIsRefusedNamingWhatItHolds) {
  // The fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::mt19937 random(20240315);
  std::string noise(4096, '\0');
  for (char& c : noise) c = static_cast<char>(random() & 0xFF);
  // The nine bytes cover the whole length of "02RETORNO" and leave out LF and CR, either of which
  // would end the first line early. Each is shown as "?" in the message.
  noise.replace(0, 9, "\x01\x02\x03\x04\x05\x06\x07\x08\x0B");  // known first bytes
  std::string ones;
  for (int i = 0; i < 20000; ++i) ones += "1\r\n";
  std::string utf16 = "\xFF\xFE";
  // Each byte is followed by a NUL, as in little-endian UTF-16. The first nine bytes are then FF,
  // FE, "0", NUL, "2", NUL, "R", NUL, "E", which the message shows as "ÿþ0?2?R?E".
  for (char c : fixture_bytes()) utf16 += std::string{c, '\0'};
  const std::string start =
      "O arquivo \"CB150301.RET\" não é um arquivo de retorno deste layout: "
      "a primeira linha deveria trazer \"02RETORNO\" na posição 1 e traz \"";
  const std::pair<std::string, std::string> cases[] = {
      {noise, "?????????"},
      {ones, "1"},
      {utf16, "ÿþ0?2?R?E"},
      {"02RETORNX01COBRANCA\r\n", "02RETORNX"},
  };
  for (const auto& [bytes, found] : cases) {
    ui::ScriptedDriver shown;
    prepara(write("CB150301.RET", bytes));
    EXPECT_THROW(importa(), ui::Abort) << found;
    EXPECT_EQ(rows().record_count(), 0) << found;
    ASSERT_EQ(shown.shown().size(), 1u) << found;
    EXPECT_EQ(shown.shown()[0].text, start + found + "\". Nada foi importado.");
  }
}

TEST_F(ReturnFileChecksTest, TwentyThousandLinesOfOneAreEachReported) {
  std::string bytes = header_line() + "\r\n";
  for (int i = 0; i < 20000; ++i) bytes += "1\r\n";
  importa_bytes(bytes);
  EXPECT_EQ(rows().record_count(), 0);
  std::string expected = kReport;
  // The report names the first twenty damaged lines, 2 to 21, and only counts the others: 20000 -
  // 20 = 19980.
  for (int line = 2; line <= 21; ++line)
    expected += "\rLinha " + std::to_string(line) +
                ": linha danificada: termina no byte 1, antes do fim do campo numérico 23-24";
  EXPECT_EQ(last_message(), expected + "\r... e mais 19980 linha(s).");
}

TEST_F(ReturnFileChecksTest, OnlyRegularFilesAreRead) {
  const std::string pipe = (folder() / "CB150301.RET").string();
  // Nothing ever writes to this pipe, so a plain open for reading would block. The kind of path
  // has to be known before it is opened, and /dev/zero would never reach an end.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const std::pair<std::string, const char*> cases[] = {
      {pipe, "um pipe"},
      {folder().string(), "uma pasta"},
      {"/dev/zero", "um dispositivo"},
  };
  for (const auto& [path, kind] : cases) {
    ui::ScriptedDriver shown;
    prepara(path);
    EXPECT_THROW(importa(), ui::Abort) << path;
    ASSERT_EQ(shown.shown().size(), 1u) << path;
    // Here the message quotes the whole path, while the refusals over a file's content quote only
    // its name.
    EXPECT_EQ(shown.shown()[0].text, "O caminho \"" + path + "\" é " + kind +
                                         ", não um arquivo de retorno. Nada foi importado.");
    EXPECT_EQ(rows().record_count(), 0);
  }
}

TEST_F(ReturnFileChecksTest, ALostConnectionEndsTheImportAndTakesBackItsRows) {
  // The session ends when line 5 is reached, after lines 2 to 4 were posted.
  const int pid = backend_pid();
  prepara(fixture("CB150301.RET"));
  form->progresso.on_change = [&](const ui::ProgressBar& p) {
    if (p.position() == 5) end_session(pid);
  };
  try {
    importa();
    ADD_FAILURE() << "the import went on without its connection";
  } catch (const db::Error& e) {
    // SQLSTATE class 08 is the standard's class for connection exceptions.
    EXPECT_TRUE(e.sqlstate().starts_with("08")) << e.sqlstate();
    // The text after the opening parenthesis is left out of the comparison.
    EXPECT_TRUE(std::string(e.what()).starts_with(
        "A conexão com o banco de dados foi perdida na linha 5 do arquivo de retorno; a "
        "importação foi interrompida e nenhuma linha foi importada. ("))
        << e.what();
  }
  // The three rows already posted are gone and no change is left pending, so nothing could be sent
  // later by mistake.
  EXPECT_EQ(rows().record_count(), 0);
  EXPECT_EQ(rows().change_count(), 0);
  EXPECT_TRUE(driver.shown().empty());  // the error is the one message
}
