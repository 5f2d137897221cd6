// The routines behind the importer entry points: each runs the import of its
// layout.
#include "importers/importer_routines.h"

#include "importers/abc_sofisa.h"
#include "importers/banco_brasil.h"
#include "importers/bank_cnab400.h"
#include "importers/bradesco_layout.h"
#include "importers/caixa.h"
#include "importers/citibank_prosper_bic.h"
#include "importers/cnab240.h"
#include "importers/credit_partners.h"
#include "importers/cruzeiro_trend.h"
#include "importers/fibra.h"
#include "importers/itau_layout.h"
#include "importers/rural_nordeste.h"
#include "importers/santander.h"
#include "importers/sicredi.h"
#include "importers/votorantim.h"

// Defines one entry point, which looks up its layout and hands it to run_import with the form
// variable untouched. The layout argument is the name of a function without parentheses; it is
// called when the routine runs, so a layout kept in a function static, like Fibra's, is built at
// its first import and not at program start. The name must be fully qualified, because the
// routines stand outside the importers namespace. The expansion is a whole function with its
// braces, so the uses below take no semicolon.
#define IMPORTER_ROUTINE(routine, layout)         \
  void routine(TF_ArquivoRetornoDetalhe** form) { \
    importers::run_import(layout(), form);        \
  }

// The pairs are grouped by the namespace of the layout, which need not match the bank in the
// routine's name: HSBC, Unibanco and Pine take theirs from itau_layout. Every layout function fits
// the same run_import parameter, so a wrong pair still compiles. Giving FibraV3 the v4 layout, for
// example, would read nosso número from 11 bytes instead of 8 with no error from the compiler.
// Check a new or changed pair against the record map itself; a misspelt layout or a routine
// defined twice does stop the build.
IMPORTER_ROUTINE(ImportaRetornoCobrancaAthena, importers::bradesco_layout::athena)
IMPORTER_ROUTINE(ImportaRetornoCobrancaBocomBBM, importers::bradesco_layout::bocombbm)
IMPORTER_ROUTINE(ImportaRetornoCobrancaSulInvest, importers::bradesco_layout::sulinvest)
IMPORTER_ROUTINE(ImportaRetornoCobrancaValeCred, importers::bradesco_layout::vale_cred)
IMPORTER_ROUTINE(ImportaRetornoCobrancaQIQuata, importers::bradesco_layout::qi_quata)
IMPORTER_ROUTINE(ImportaRetornoCobrancaUY3, importers::bradesco_layout::uy3)
IMPORTER_ROUTINE(ImportaRetornoCobrancaFinaxis, importers::bradesco_layout::finaxis)
IMPORTER_ROUTINE(ImportaRetornoCobrancaOuribank, importers::bradesco_layout::ouribank)
IMPORTER_ROUTINE(ImportaRetornoCobrancaBradescoGenerica, importers::bradesco_layout::generica)
IMPORTER_ROUTINE(ImportaRetornoCobrancaSifraOpiniao, importers::bradesco_layout::sifra_opiniao)
IMPORTER_ROUTINE(ImportaRetornoCobrancaRedFactoring, importers::bradesco_layout::red_factoring)
IMPORTER_ROUTINE(ImportaRetornoFactoringNa, importers::bradesco_layout::factoring_na)
IMPORTER_ROUTINE(ImportaRetornoCobrancaBMP, importers::bradesco_layout::bmp)
IMPORTER_ROUTINE(ImportaRetornoCobrancaBocomBBM107, importers::bradesco_layout::bocombbm107)
IMPORTER_ROUTINE(ImportaRetornoCobrancaCNAB240, importers::cnab240::generic)
IMPORTER_ROUTINE(ImportaRetornoCobrancaSicoob, importers::cnab240::sicoob)
IMPORTER_ROUTINE(ImportaRetornoCobrancaBrasil, importers::banco_brasil::brasil)
IMPORTER_ROUTINE(ImportaRetornoCobrancaFIDCSEXODUS, importers::banco_brasil::fidcs_exodus)
IMPORTER_ROUTINE(ImportaRetornoCobrancaCaixa, importers::caixa::v1)
IMPORTER_ROUTINE(ImportaRetornoCobrancaCaixaV2, importers::caixa::v2)
IMPORTER_ROUTINE(ImportaRetornoCobrancaSicredi, importers::sicredi::v1)
IMPORTER_ROUTINE(ImportaRetornoCobrancaSicrediV2, importers::sicredi::v2)
IMPORTER_ROUTINE(ImportaRetornoCobrancaItauVersaoJan00, importers::itau_layout::jan00)
IMPORTER_ROUTINE(ImportaRetornoCobrancaItauNovoCNAB400, importers::itau_layout::novo_cnab400)
IMPORTER_ROUTINE(ImportaRetornoCobrancaC6Bank, importers::itau_layout::c6bank)
IMPORTER_ROUTINE(ImportaRetornoCobrancaVoiter, importers::itau_layout::voiter)
IMPORTER_ROUTINE(ImportaRetornoCobrancaHSBC, importers::itau_layout::hsbc)
IMPORTER_ROUTINE(ImportaRetornoCobrancaUnibanco, importers::itau_layout::unibanco)
IMPORTER_ROUTINE(ImportaRetornoCobrancaPine, importers::itau_layout::pine)
IMPORTER_ROUTINE(ImportaRetornoCobrancaUbsPactual, importers::itau_layout::ubs_pactual)
IMPORTER_ROUTINE(ImportaRetornoCobrancaKobold, importers::itau_layout::kobold)
IMPORTER_ROUTINE(ImportaRetornoCobrancaIndustrialBrasil, importers::bank_cnab400::industrial_brasil)
IMPORTER_ROUTINE(ImportaRetornoCobrancaBanestes, importers::bank_cnab400::banestes)
IMPORTER_ROUTINE(ImportaRetornoCobrancaRendimento, importers::bank_cnab400::rendimento)
IMPORTER_ROUTINE(ImportaRetornoCobrancaPaulista, importers::bank_cnab400::paulista)
IMPORTER_ROUTINE(ImportaRetornoCobrancaSafra, importers::bank_cnab400::safra)
IMPORTER_ROUTINE(ImportaRetornoCobrancaSafrav1, importers::bank_cnab400::safra_v1)
IMPORTER_ROUTINE(ImportaRetornoCobrancaDaycoval, importers::bank_cnab400::daycoval)
IMPORTER_ROUTINE(ImportaRetornoCobrancaDaycovalv102018, importers::bank_cnab400::daycoval_102018)
IMPORTER_ROUTINE(ImportaRetornoCobrancaIndusval, importers::bank_cnab400::indusval)
IMPORTER_ROUTINE(ImportaRetornoCobrancaFibra, importers::fibra::v1)
IMPORTER_ROUTINE(ImportaRetornoCobrancaFibraV3, importers::fibra::v3)
IMPORTER_ROUTINE(ImportaRetornoCobrancaFibraV4, importers::fibra::v4)
IMPORTER_ROUTINE(ImportaRetornoCobrancaAbcBrasil, importers::abc_sofisa::abc_brasil)
IMPORTER_ROUTINE(ImportaRetornoCobrancaSofisa, importers::abc_sofisa::sofisa)
IMPORTER_ROUTINE(ImportaRetornoCobrancaSofisaV2, importers::abc_sofisa::sofisa_v2)
IMPORTER_ROUTINE(ImportaRetornoCobrancaCreditPartners, importers::credit_partners::layout)
IMPORTER_ROUTINE(ImportaRetornoCobrancaSantander, importers::santander::santander)
IMPORTER_ROUTINE(ImportaRetornoCobrancaBanespa, importers::santander::banespa)
IMPORTER_ROUTINE(ImportaRetornoCobrancaCorrespondenteAutBank,
                 importers::santander::correspondente_autbank)
IMPORTER_ROUTINE(ImportaRetornoCobrancaCitiBank, importers::citibank_prosper_bic::citibank)
IMPORTER_ROUTINE(ImportaRetornoCobrancaProsper, importers::citibank_prosper_bic::prosper)
IMPORTER_ROUTINE(ImportaRetornoCobrancaBic, importers::citibank_prosper_bic::bic)
IMPORTER_ROUTINE(ImportaRetornoCobrancaVotorantim, importers::votorantim::layout)
IMPORTER_ROUTINE(ImportaRetornoCobrancaRural, importers::rural_nordeste::rural)
IMPORTER_ROUTINE(ImportaRetornoCobrancaBancoNordeste, importers::rural_nordeste::banco_nordeste)
IMPORTER_ROUTINE(ImportaRetornoCobrancaCruzeiroDoSul, importers::cruzeiro_trend::cruzeiro_do_sul)
IMPORTER_ROUTINE(ImportaRetornoCobrancaTrendBank, importers::cruzeiro_trend::trend_bank)
