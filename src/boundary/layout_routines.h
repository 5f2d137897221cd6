// Declarations of the layout routines behind the writer and importer entry points.
#pragma once

class TF_ArquivoRemessaDetalhe;
class TF_ArquivoRetornoDetalhe;

// Remittance writers.
void GeraRemessaCobrancaBradesco(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaAthena(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaSifraBradesco(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaSulInvest(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaBocomCorrespBradesco(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaBocomBBM(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaBocomBBM107(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaBradescoSacador(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaBradescoSacadorRegistro7(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaValeCred(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaSifraOpiniao(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaBradescoFactoring(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaBradescoGernerica(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaQIQuata(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaQIQuataV2(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaUY3(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaFinaxis(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaOuribank(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaBMP(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaItauVersaoJan00(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaItauVersaoJan00Quinor(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaItauVersaoJan00QRCodePix(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaItauNovoCNAB400(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaUbsPactual(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaVoiter(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaItau(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaSantander(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaSantanderV2_0(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaBanespa(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaCitiBank(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaBic(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaHSBC(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaUnibanco(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaReal(TF_ArquivoRemessaDetalhe** form);

// Return importers.
void ImportaRetornoCobrancaBradesco(TF_ArquivoRetornoDetalhe** form);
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
