// The fixed table of the module's layout entry points. A name read from the
// database reaches a routine only through this table, matched exactly; the
// generation step below reaches its writers through the finder the face installs
// at load (InstalaGeradores).
#pragma once

#include <span>
#include <string_view>

enum class EntryKind { Control, Writer, Importer };

struct EntryPoint {
  std::string_view name;
  EntryKind kind;
  void (*routine)(void* form_variable);  // null for control entry points
};

std::span<const EntryPoint> EntryPoints();
// The writer or importer of that exact name (case included), or nullptr.
const EntryPoint* FindEntryPoint(std::string_view name, EntryKind kind);

// Hands the generation step its writer finder: a writer routine by exact name.
void InstalaGeradores();
