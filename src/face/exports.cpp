// The library's exported entry points (C linkage) and its load and unload hooks.
#include <cstdint>
#include <cstdio>

#include "face/lista_remessa.h"
#include "face/module.h"
#include "importers/importer_routines.h"
#include "platform/ui/application.h"
#include "writers/record_map.h"
#include "writers/writer_routines.h"

#define EXPORT extern "C" __attribute__((visibility("default")))

EXPORT void DBSyncXE(std::intptr_t a, std::intptr_t b, const char* parameters) {
  face::DBSyncXE(a, b, parameters);
}
EXPORT void SetEmpresa(double company) {
  face::SetEmpresa(company);
}
EXPORT void LibExit() {
  face::LibExit();
}
EXPORT void Ex_F_ArquivoRemessa(std::intptr_t ignored, std::intptr_t modal) {
  face::Ex_F_ArquivoRemessa(ignored, modal);
}

// Each layout entry point hands its one argument, the address of the caller's
// variable that holds the form, unchanged to its routine.
#define CONTROL(name)
#define WRITER(name, routine)                                        \
  EXPORT void name(void* form_variable) {                            \
    const writers::WriterName writer(#name);                         \
    routine(static_cast<TF_ArquivoRemessaDetalhe**>(form_variable)); \
  }
#define IMPORTER(name, routine)                                      \
  EXPORT void name(void* form_variable) {                            \
    routine(static_cast<TF_ArquivoRetornoDetalhe**>(form_variable)); \
  }
#include "face/entry_points.inc"
#undef CONTROL
#undef WRITER
#undef IMPORTER

__attribute__((constructor)) static void module_loaded() {
  face::Load();
}

// Unloaded without LibExit: the component pack was never finalised.
__attribute__((destructor)) static void module_unloading() {
  if (const char* complaint = ui::component_pack::unload_complaint())
    std::fprintf(stderr, "%s\n", complaint);
}
