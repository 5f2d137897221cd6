// Declarations of the layout routines behind the writer and importer entry points.
#pragma once

// The routines take only pointers to these forms, so the names are enough here; a file that uses a
// form's members needs its full definition.
class TF_ArquivoRemessaDetalhe;
class TF_ArquivoRetornoDetalhe;

// Remittance writers.
void GeraRemessaCobrancaBradesco(TF_ArquivoRemessaDetalhe** form);
// A writer takes the address of the variable that holds the form, not the form itself. The entry
// points cast it from an untyped pointer, so the compiler cannot catch a caller there that passes
// the form directly.
void GeraRemessaCobrancaAthena(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaSifraBradesco(TF_ArquivoRemessaDetalhe** form);
// The entry point table and the exports keep a writers::WriterName, built from the entry point's
// name, alive around the call; calling a writer directly runs it without that object.
void GeraRemessaCobrancaSulInvest(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaBocomCorrespBradesco(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaBocomBBM(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaBocomBBM107(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaBradescoSacador(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaBradescoSacadorRegistro7(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaValeCred(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaSifraOpiniao(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaBradescoFactoring(TF_ArquivoRemessaDetalhe** form);
// The spelling Gernerica is part of the linked name, so declaration, definition and entry point
// list have to agree on it; the importer below is spelled Generica.
void GeraRemessaCobrancaBradescoGernerica(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaQIQuata(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaQIQuataV2(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaUY3(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaFinaxis(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaOuribank(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaBMP(TF_ArquivoRemessaDetalhe** form);

// Return importers.
void ImportaRetornoCobrancaBradesco(TF_ArquivoRetornoDetalhe** form);
// The importers have the same shape but take the return form. The two pointer types do not convert
// into each other, so an entry point line that pairs a routine with the wrong kind fails to
// compile.
void ImportaRetornoCobrancaAthena(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaBocomBBM(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaSulInvest(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaValeCred(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaQIQuata(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaUY3(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaFinaxis(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaOuribank(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaBradescoGenerica(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaSifraOpiniao(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaRedFactoring(TF_ArquivoRetornoDetalhe** form);
// Unlike the other importers here, this name lacks the Cobranca part, so a search for the common
// prefix misses it.
void ImportaRetornoFactoringNa(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaBMP(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaBocomBBM107(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaCNAB240(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaSicoob(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaBrasil(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaFIDCSEXODUS(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaCaixa(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaCaixaV2(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaSicredi(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaSicrediV2(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaCruzeiroDoSul(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaTrendBank(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaRural(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaBancoNordeste(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaVotorantim(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaCitiBank(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaProsper(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaBic(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaCreditPartners(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaSantander(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaBanespa(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaCorrespondenteAutBank(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaFibra(TF_ArquivoRetornoDetalhe** form);
// Fibra has three separate routines here: one without a suffix, V3 and V4. Nothing at this level
// chooses between them; the caller does, by name.
void ImportaRetornoCobrancaFibraV3(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaFibraV4(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaAbcBrasil(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaSofisa(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaSofisaV2(TF_ArquivoRetornoDetalhe** form);
