/*
 * Builds a constant table of entry points by expanding one list, entry_points.inc, with three
 * macros, and looks names up in it. Control lines carry no routine; writer and importer lines
 * carry a lambda without captures that casts the untyped argument to the form type its routine
 * takes.
 */
#include "face/export_table.h"

#include <algorithm>

#include "importers/importer_routines.h"
#include "remittance/despacho_remessa.h"
#include "writers/record_map.h"
#include "writers/writer_routines.h"

namespace {

#define CONTROL(name) {#name, EntryKind::Control, nullptr},
// The WriterName is built before the routine runs and destroyed when it returns or throws.
#define WRITER(name, routine)                             \
  {#name, EntryKind::Writer, [](void* v) {                \
     const writers::WriterName writer(#name);             \
     routine(static_cast<TF_ArquivoRemessaDetalhe**>(v)); \
   }},
#define IMPORTER(name, routine) \
  {#name, EntryKind::Importer,  \
   [](void* v) { routine(static_cast<TF_ArquivoRetornoDetalhe**>(v)); }},
constexpr EntryPoint kEntryPoints[] = {
#include "face/entry_points.inc"
};
#undef CONTROL
#undef WRITER
#undef IMPORTER

}  // namespace

std::span<const EntryPoint> EntryPoints() {
  return kEntryPoints;
}

const EntryPoint* FindEntryPoint(std::string_view name, EntryKind kind) {
  const auto it =
      std::find_if(std::begin(kEntryPoints), std::end(kEntryPoints),
                   [&](const EntryPoint& e) { return e.kind == kind && e.name == name; });
  // The table has static storage, so the pointer stays valid while the module is loaded.
  return it == std::end(kEntryPoints) ? nullptr : it;
}

void InstalaGeradores() {
  DefineLocalizadorDeGeradores([](std::string_view nome) -> RotinaGeradora {
    const EntryPoint* e = FindEntryPoint(nome, EntryKind::Writer);
    return e ? e->routine : nullptr;
  });
}
