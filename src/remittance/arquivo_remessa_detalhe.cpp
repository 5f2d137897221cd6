/*
 * Builds the remittance detail form and gives file writers one object to call for padding and
 * messages. Construction ties the queries declared by the form to one connection, builds the
 * controls, then loads the fixed statement texts. The remaining methods hand their work to shared
 * functions.
 */
#include "remittance/arquivo_remessa_detalhe.h"

#include "remittance/field_format.h"
#include "remittance/remessa_statements.h"
#include "shared/global_library.h"

TF_ArquivoRemessaDetalhe::TF_ArquivoRemessaDetalhe(ui::Component* owner)
    : TF_ArquivoRemessaDetalhe(owner, ConexaoModulo()) {}

TF_ArquivoRemessaDetalhe::TF_ArquivoRemessaDetalhe(ui::Component* owner, db::Connection& c)
    : TCF_DetailGrid7(owner, "F_ArquivoRemessaDetalhe"),
      rgLayout(new ui::RadioGroup(this, "rgLayout", " Layout do Arquivo  ",
                                  {"CNAB240 Febraban", "CNAB 400", "CNAB 444", "CNAB240 Autbank"},
                                  1)),
      qryRemessaCNAB400(c),
      Q_ArquivoItau(c),
      Q_ArquivoReal(c),
      Q_Remessa(c),
      Q_BradescoRegistro7(c),
      Q_Banco(c),
      Q_Parametros(c),
      Q_ContaCorrente(c),
      Q_InstrucaoTitulo(c),
      Q_SituacaoRemessa(c),
      Q_Resumo(c) {
  set_caption("Arquivo de Remessa Detalhe");
  MontaTela();
  // The layout is shown but can't be changed by hand; code sets it from the account's stored
  // layout.
  rgLayout->set_enabled(false);
  // Only the texts are set here; parameters and opening come later.
  qryRemessaCNAB400.sql = SqlRemessaCNAB400();
  Q_ArquivoItau.sql = SqlArquivoItau();
  Q_ArquivoReal.sql = SqlArquivoReal();
  Q_BradescoRegistro7.sql = SqlBradescoRegistro7();
  Q_Banco.sql = SqlBanco();
  Q_Parametros.sql = SqlParametros();
  Q_ContaCorrente.sql = SqlContaCorrente();
}

TF_ArquivoRemessaDetalhe::~TF_ArquivoRemessaDetalhe() = default;

std::string TF_ArquivoRemessaDetalhe::FormataCampo(const std::string& Dado, char tipoDado,
                                                   int qtdPosicoes, bool cortar) const {
  // The leading :: is needed: without it the name would resolve to this method, which would call
  // itself endlessly.
  return ::FormataCampo(Dado, tipoDado, qtdPosicoes, cortar);
}

std::string TF_ArquivoRemessaDetalhe::RetZero(const std::string& ZEROS, int QUANT) const {
  return ::RetZero(ZEROS, QUANT);
}

std::string TF_ArquivoRemessaDetalhe::RetSpace(const std::string& SPACE, int QUANT) const {
  return ::RetSpace(SPACE, QUANT);
}

int TF_ArquivoRemessaDetalhe::ExibeMensagem(const std::string& Msg, TtipoMensagem tipo) const {
  // Counted before the box opens, so comparing ErrosExibidos before and after a call reveals a
  // refusal.
  if (tipo == erro) ++ErrosExibidos;
  return MostraMensagem(Msg, tipo);
}
