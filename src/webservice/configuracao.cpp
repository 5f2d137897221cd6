/*
 * Turns the module's settings into a ConfiguracaoPlugBoleto and into the addresses of the
 * endpoints. Le gathers everything a client needs in one go, while the Url functions go through
 * Base, which reads the environment and the matching address anew at each call and keeps nothing
 * between calls.
 */
#include "webservice/configuracao.h"

#include <charconv>

#include "shared/settings.h"

namespace webservice {

namespace {

// A setting of a positive whole number of `unidade`, else `padrao`.
long Positivo(std::string_view nome, long padrao, const char* unidade) {
  const auto valor = settings::find(nome);
  if (!valor) return padrao;
  long n = 0;
  // from_chars accepts no leading blank or plus sign and stops at the first character that is no
  // digit, so the test of `fim` refuses "5000ms", while `erro` covers empty and overflowing text.
  const auto [fim, erro] = std::from_chars(valor->data(), valor->data() + valor->size(), n);
  if (erro != std::errc() || fim != valor->data() + valor->size() || n <= 0)
    throw settings::MissingSetting("setting " + std::string(nome) +
                                   " is not a positive whole number of " + unidade);
  return n;
}

std::string Base() {
  // Only the exact text "1" selects production; an unset or different value falls to homologation.
  // Just the chosen address is required.
  const std::string ambiente = settings::find(kAmbiente).value_or("");
  return settings::require(ambiente == "1" ? kUrlProducao : kUrlHomologacao);
}

}  // namespace

ConfiguracaoPlugBoleto ConfiguracaoPlugBoleto::Le() {
  ConfiguracaoPlugBoleto c;
  // The environment and both addresses may be unset here and become empty strings; only the three
  // credentials go through settings::require.
  c.Ambiente = settings::find(kAmbiente).value_or("");
  c.UrlProducao = settings::find(kUrlProducao).value_or("");
  c.UrlHomologacao = settings::find(kUrlHomologacao).value_or("");
  c.TokenSH = settings::require(kTokenSH);
  c.CnpjSH = settings::require(kCnpjSH);
  c.CnpjCedente = settings::require(kCnpjCedente);
  // The struct's own initial value is passed as the default, so each default is written in one
  // place only.
  c.TimeoutConexaoMs = Positivo(kTimeoutConexao, c.TimeoutConexaoMs, "milliseconds");
  c.TimeoutRequisicaoMs = Positivo(kTimeoutRequisicao, c.TimeoutRequisicaoMs, "milliseconds");
  c.RespostaMaximaMb = Positivo(kRespostaMaxima, c.RespostaMaximaMb, "megabytes");
  return c;
}

// The reference points into this object and must not outlive it.
const std::string& ConfiguracaoPlugBoleto::BaseUrl() const {
  return Ambiente == "1" ? UrlProducao : UrlHomologacao;
}

std::string UrlBoletos() {
  return Base() + "/api/v1/boletos";
}
std::string UrlRemessaLote() {
  return Base() + "/api/v1/remessas/lote";
}
std::string UrlAlteracaoLote() {
  return Base() + "/api/v1/boletos/altera/lote";
}
std::string UrlBaixaLote() {
  return Base() + "/api/v1/boletos/baixa/lote";
}
std::string UrlConsultaAlteracaoLote() {
  return Base() + "/api/v1/boletos/altera/lote/";
}
std::string UrlConsultaBaixaLote() {
  return Base() + "/api/v1/boletos/baixa/lote/";
}

}  // namespace webservice
