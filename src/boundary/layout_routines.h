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
