// The remittance screens driven from the command line: a person who opens the
// remittance list (Ex_F_ArquivoRemessa, modal), picks the account and creates
// or lists remittances, answering every question as the command asks.
#pragma once

#include "host/app/common.h"

namespace host {

// tarvo remessa nova --conta KEY [--modo N and the mode's inputs]: one JSON
// row, the new remittance as the list shows it after posting; with a mode, the
// add dialog fills it in the same detail session.
int remessa_nova(const Options& o);
// tarvo remessa listar --conta KEY: the account's remittances, one JSON row each.
int remessa_listar(const Options& o);
// tarvo remessa remover --remessa KEY --instrucao KEY...: marks the
// instructions in the detail and removes them; prints how many left the
// remittance (only whole titles leave).
int remessa_remover(const Options& o);
// tarvo remessa adicionar --remessa KEY --modo N [--de dd/mm/yyyy --ate dd/mm/yyyy]
// [--titulo N] [--bordero N] [--especie CODE]: the add dialog in that mode;
// prints how many instructions it attached.
int remessa_adicionar(const Options& o);
// tarvo remessa gerar --remessa KEY [--arquivo PATH]: the detail's generate
// command; PATH answers the save dialog, or names the file in the account's
// folder. Prints "arquivo=PATH" when this run recorded the remittance as sent,
// and the failures the web service answered, one JSON row each; exits 0 only
// when this run sent it without failures, else 2.
int remessa_gerar_tela(const Options& o);

}  // namespace host
