// The module's few settings of its own (role password, scrambling key and
// modulus, later the web service's). Each is read from the environment variable
// of its name, else from the settings file named by TARVO_SETTINGS (lines
// NAME=VALUE, '#' starts a comment line). Values are never logged or shown.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace settings {

inline constexpr std::string_view kRolePassword = "TARVO_ROLE_PASSWORD";
inline constexpr std::string_view kScrambleKey = "TARVO_SCRAMBLE_KEY";
inline constexpr std::string_view kScrambleModulus = "TARVO_SCRAMBLE_MODULUS";
// The module's data folder; by default "tarvo" under the user's data folder.
inline constexpr std::string_view kDataDir = "TARVO_DATA_DIR";
// The boleto web service's environment: "1" production, else homologation.
inline constexpr std::string_view kPlugBoletoAmbiente = "TARVO_PLUGBOLETO_AMBIENTE";

std::optional<std::string> find(std::string_view name);
// The module's data folder: kDataDir, else "tarvo" under $XDG_DATA_HOME or
// ~/.local/share. Not created here.
std::string data_dir();
// The value, or an error naming the missing setting (never its value).
std::string require(std::string_view name);

class MissingSetting : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace settings
