// Settings of the boleto web service (ConfiguracaoPlugBoleto) and the addresses
// of its six endpoints. Settings are read each time a client or an address is
// built, from the environment or the settings file (shared/settings.h). The
// token and the two CNPJs are credentials: no text this module shows, logs or
// raises ever holds them.
#pragma once

#include <string>
#include <string_view>

#include "shared/settings.h"

namespace webservice {

inline constexpr std::string_view kAmbiente = settings::kPlugBoletoAmbiente;
inline constexpr std::string_view kUrlProducao = "TARVO_PLUGBOLETO_URL_PRODUCAO";
inline constexpr std::string_view kUrlHomologacao = "TARVO_PLUGBOLETO_URL_HOMOLOGACAO";
inline constexpr std::string_view kTokenSH = "TARVO_PLUGBOLETO_TOKEN_SH";
inline constexpr std::string_view kCnpjSH = "TARVO_PLUGBOLETO_CNPJ_SH";
inline constexpr std::string_view kCnpjCedente = "TARVO_PLUGBOLETO_CNPJ_CEDENTE";
// Whole milliseconds; 10 s to connect and 60 s for a whole request when unset.
inline constexpr std::string_view kTimeoutConexao = "TARVO_PLUGBOLETO_TIMEOUT_CONEXAO_MS";
inline constexpr std::string_view kTimeoutRequisicao = "TARVO_PLUGBOLETO_TIMEOUT_REQUISICAO_MS";
inline constexpr std::string_view kRespostaMaxima = "TARVO_PLUGBOLETO_RESPOSTA_MAXIMA_MB";

struct ConfiguracaoPlugBoleto {
  std::string Ambiente;
  std::string UrlProducao;
  std::string UrlHomologacao;
  std::string TokenSH;
  std::string CnpjSH;
  std::string CnpjCedente;
  long TimeoutConexaoMs = 10000;
  long TimeoutRequisicaoMs = 60000;
  long RespostaMaximaMb = 50;  // a longer answer stops the transfer

  // Every setting; a missing address or credential raises settings::MissingSetting
  // (naming the setting, never a value).
  static ConfiguracaoPlugBoleto Le();
  // UrlProducao when Ambiente is exactly "1", else UrlHomologacao.
  const std::string& BaseUrl() const;
};

// The base address chosen by the current settings, followed by the path.
std::string UrlBoletos();
std::string UrlRemessaLote();
std::string UrlAlteracaoLote();
std::string UrlBaixaLote();
std::string UrlConsultaAlteracaoLote();  // ends in "/": the protocol follows
std::string UrlConsultaBaixaLote();      // ends in "/": the protocol follows

}  // namespace webservice
