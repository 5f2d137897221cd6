// Start-up, connection and shutdown of the module.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace face {

// Runs once when the library is loaded: component pack, data module, lookup
// form, and the module's Brazilian formats. No database access.
void Load();
// Takes the host's connection text (NAME=VALUE lines in the ANSI code page:
// "SERVER NAME", "USER NAME", "PASSWORD", "DEFAULT COMPANY") and connects.
void DBSyncXE(std::intptr_t ignored1, std::intptr_t ignored2, const char* parameters);
// Sets another company on the connection; a reconnect returns to the default one.
void SetEmpresa(double company);
// Frees the lookup form, then the data module, then finalises the component pack.
void LibExit();

// Sees each shutdown step as it happens ("F_PesquisaGlobal7", "Global_Library",
// "component pack"); for diagnostics and tests.
extern std::function<void(std::string_view)> on_shutdown_step;

}  // namespace face
