/*
 * Judges the raw bytes of a return file against its record map, before any row is made of them.
 * header_refusal tests the first line and the bank code in it; damage_of looks at one detail line
 * and stops at the first damage it finds. Both give a text for the user, or nullopt when the bytes
 * pass, and neither changes any state. Positions in the texts count from 1, as in the record maps.
 */
#include "importers/line_checks.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/text/cp1252.h"

namespace importers {
namespace {

// The bytes as a person can read them: control bytes become "?".
std::string shown(std::string_view bytes) {
  std::string s(bytes);
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 0x20) c = '?';
  return text::decode_cp1252(s);
}

std::string raw(std::string_view line, Pos p) {
  // Positions count from 1, offsets from 0. A field that starts past the end of the line gives an
  // empty text, because substr would throw there; one cut short gives what is left.
  const auto from = static_cast<std::size_t>(p.pos - 1);
  return from < line.size() ? std::string(line.substr(from, static_cast<std::size_t>(p.len))) : "";
}

bool is_number(const std::string& text) {
  // At most nine digits, so the largest value, 999999999, fits an int and the std::stoi in
  // header_refusal cannot overflow or throw.
  return !text.empty() && text.size() < 10 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string bank_list(const std::vector<int>& banks) {
  // {341} gives "o banco 341"; {1, 2} gives "os bancos 1, 2".
  std::string list = banks.size() == 1 ? "o banco " : "os bancos ";
  for (std::size_t i = 0; i < banks.size(); ++i) list += (i ? ", " : "") + std::to_string(banks[i]);
  return list;
}

// Slots whose text a rule reads as a number or a date.
bool numeric_slot(Slot s) {
  switch (s) {
    case Slot::TitleKey:
    case Slot::AccountKey:
    case Slot::AccountNumber:
    case Slot::TitleId:
    case Slot::CreditDate:
    case Slot::OccurrenceDate:
    case Slot::TitleAccount:
    case Slot::Portfolio:
    case Slot::CompletionTitle:
      return true;
    case Slot::CompanyId:
    case Slot::NossoNumero:
    case Slot::MotiveField:
    case Slot::NossoNumeroAlone:
      break;
  }
  return false;
}

bool read_as_number(const Field& f) {
  // Rule T alone does not make a field free text: the Itaú credit date is copied as text into a
  // slot that is later read as a date, so a line that ends inside it counts as damaged.
  return f.rule != Rule::T || std::any_of(f.targets.begin(), f.targets.end(), [](const Target& t) {
           return t.kind == Target::Kind::Slot && numeric_slot(t.slot);
         });
}

}  // namespace

std::optional<std::string> header_refusal(const RecordMap& map, std::string_view first_line,
                                          const std::string& file_name) {
  const std::string name = std::filesystem::path(file_name).filename().string();
  for (const Test& t : map.header.tests)
    if (!t.matches(first_line))
      return "O arquivo \"" + name +
             "\" não é um arquivo de retorno deste layout: a primeira linha deveria trazer \"" +
             t.equals + "\" na posição " + std::to_string(t.at.pos) + " e traz \"" +
             shown(raw(first_line, t.at)) + "\". Nada foi importado.";
  const FileHeader& h = map.header;
  // A map whose bank field has length 0 gets no bank check. is_number must come before std::stoi,
  // which throws on blanks or letters.
  if (h.bank.len > 0) {
    const std::string code = raw(first_line, h.bank);
    const bool known = is_number(code) &&
                       std::find(h.banks.begin(), h.banks.end(), std::stoi(code)) != h.banks.end();
    if (!known)
      return "O arquivo \"" + name + "\" é retorno de outro banco: o cabeçalho traz o banco \"" +
             shown(code) + "\" na posição " + std::to_string(h.bank.pos) +
             ", e este importador lê " + bank_list(h.banks) + ". Nada foi importado.";
  }
  return std::nullopt;
}

std::optional<std::string> damage_of(const DetailRecord& record, int record_length,
                                     std::string_view bytes, bool clipped) {
  const auto length = static_cast<std::size_t>(record_length);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte < 0x20) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "0x%02X", byte);
      return "linha danificada: byte de controle " + std::string(hex) + " na posição " +
             std::to_string(i + 1);
    }
  }
  // A clipped line has already lost bytes other than blanks, so it is refused whatever its kept
  // length, and the size shown is only a lower bound.
  if (clipped ||
      (bytes.size() > length && bytes.find_first_not_of(' ', length) != std::string_view::npos))
    return "linha danificada: " + std::string(clipped ? "mais de " : "") +
           std::to_string(bytes.size()) + " bytes, mais que os " + std::to_string(length) +
           " do registro";
  for (const Field& f : record.fields) {
    // Last position of the field, counted from 1: 13 bytes at 254 end at 266, so a line of 265
    // bytes is refused and one of 266 passes.
    const auto end = static_cast<std::size_t>(f.at.pos + f.at.len - 1);
    if (read_as_number(f) && bytes.size() < end)
      return "linha danificada: termina no byte " + std::to_string(bytes.size()) +
             ", antes do fim do campo numérico " + std::to_string(f.at.pos) + "-" +
             std::to_string(end);
  }
  return std::nullopt;
}

}  // namespace importers
