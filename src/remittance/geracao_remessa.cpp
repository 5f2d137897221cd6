/*
 * Takes the remittance selected in the list from its checks to a written file or a web-service
 * sending. Instruction mapping and homologated species are checked first; then the account's type
 * selects the web service or a file, and a file comes from the outside component or from the
 * bank's writer. Most steps read the current row of the list's dataset, so moving that cursor
 * changes what later steps work on. Bank data must be opened before the rows, the name and the
 * writer are chosen. Only a written file is recorded as sent here, and refusals end in a silent
 * abort after their message.
 */
#include "remittance/geracao_remessa.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <set>

#include "platform/db/query.h"
#include "platform/ui/abort.h"
#include "platform/ui/driver.h"
#include "remittance/arquivo_remessa.h"
#include "remittance/arquivo_remessa_detalhe.h"
#include "remittance/arquivo_remessa_detalhe_arquivo.h"
#include "remittance/cobrebemx.h"
#include "remittance/despacho_remessa.h"
#include "remittance/homologacao_remessa.h"
#include "remittance/nome_arquivo_remessa.h"
#include "remittance/plug_boleto_lotes.h"
#include "remittance/rel_divergencia_homologacao.h"
#include "remittance/remessa_statements.h"
#include "shared/db_routines.h"
#include "shared/global_library.h"
#include "shared/settings.h"

// The form reaches the generation through this replaceable function, which starts out as the
// routine below.
std::function<void(TF_ArquivoRemessaDetalhe&)> TF_ArquivoRemessaDetalhe::GeraRemessa =
    GeraArquivoRemessa;

namespace {

const char* const kAdvertencia = "Advertência";

// A missing list form is a programming error here, so it throws instead of handing out a null
// reference.
TF_ArquivoRemessa& Lista() {
  if (!F_ArquivoRemessa) throw std::logic_error("F_ArquivoRemessa is not created");
  return *F_ArquivoRemessa;
}

db::ClientDataSet& Remessa() {
  return Lista().Main_CDS;
}

// Reads the list's current row at the moment of the call; keep a copy of a value needed after the
// list is reopened or moved.
db::Value Campo(std::string_view nome) {
  return Remessa().field(nome).value();
}

// Returns the query unopened, because parameters have to be set before open or execute.
std::unique_ptr<db::Query> Consulta(std::vector<std::string> sql) {
  auto q = std::make_unique<db::Query>(ConexaoModulo());
  q->sql = std::move(sql);
  return q;
}

// Moves the detail's cursor to the instruction and changes the row in that dataset, with no update
// sent to the database here. An instruction that is not listed is skipped.
void MarcaAdvertencia(TF_ArquivoRemessaDetalhe& form, const db::Value& instrucao) {
  db::ClientDataSet& it = form.CDS_InstrucaoTitulo;
  if (!it.locate("SEQUENCIAL_INSTRUCAO_RECEBER", instrucao)) return;
  it.edit();
  it.field("SITUACAO") = kAdvertencia;
  it.post();
}

// Gives an empty text when the account has no row, which leads to the file path, since only "PM"
// and "PA" go to the web service.
std::string TipoRemessaConta() {
  auto q = Consulta({"SELECT TIPO_REMESSA FROM TARVO_FIN.CONTA_CORRENTE",
                     " WHERE SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE"});
  q->param("SEQUENCIAL_CONTA_CORRENTE") = Campo("SEQUENCIAL_CONTA_CORRENTE").as_int();
  q->open();
  return q->eof() ? std::string() : q->field(0).as_string();
}

// The null filter and the end-of-rows test both lead to an empty text, which the generation takes
// as "no folder set for this account".
std::string DiretorioRemessaConta() {
  auto q = Consulta({"SELECT DIRETORIO_REMESSA_CONTA FROM TARVO_FIN.CONTA_CORRENTE",
                     " WHERE SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE",
                     "   AND DIRETORIO_REMESSA_CONTA IS NOT NULL"});
  q->param("SEQUENCIAL_CONTA_CORRENTE") = Campo("SEQUENCIAL_CONTA_CORRENTE");
  q->open();
  return q->eof() ? std::string() : q->field(0).as_string();
}

// The parameters are set between close and open so that the new read uses them. ENVIADO is 0 while
// DATA_ENVIO is null and 1 once the remittance has a sending date.
void ReabreInstrucoes(TF_ArquivoRemessaDetalhe& form) {
  form.CDS_InstrucaoTitulo.close();
  form.Q_InstrucaoTitulo.param("SEQUENCIAL_REMESSA") = Campo("SEQUENCIAL_REMESSA");
  form.Q_InstrucaoTitulo.param("ENVIADO") = Campo("DATA_ENVIO").is_null() ? 0 : 1;
  form.CDS_InstrucaoTitulo.open();
}

// The first row decides for the whole remittance. The column is looked up with find_field because
// the rows can come from three different statements; an absent or null column counts as no.
bool UsaCobreBemX(db::Query& linhas) {
  if (linhas.eof()) return false;
  const auto campo = linhas.find_field("UTILIZA_COBREBEMX");
  return campo && !campo->is_null() && campo->as_double() != 0;
}

// Gathers the remittance's identifiers and the bank's prefix and extension rules, then leaves the
// composing to NomeArquivoProposto. Without an open bank row the bank's parts are empty and both
// ignore flags are off; a flag is on for any text other than empty or "0". The callback fills a
// template's variables with the day and month of the remittance's date, not today's, and with that
// day's count of remittances.
std::string NomeProposto(TF_ArquivoRemessaDetalhe& form, double remessa) {
  db::Query& b = form.Q_Banco;
  const auto texto = [&b](std::string_view nome) {
    return b.active() && !b.eof() ? b.field(nome).as_string() : std::string();
  };
  PartesNomeArquivo p;
  p.nome_arquivo = Campo("NOME_ARQUIVO").as_string();
  p.identificador = Campo("IDENTIFICADOR_REMESSA").as_string();
  p.identificador_sem_ext = Campo("IDENTIFICADOR_REMESSA_SEM_EXT").as_string();
  p.prefixo = texto("PREFIXO_REMESSA");
  p.extensao = texto("EXTENSAO_REMESSA");
  p.prefixo_sem_ponto = texto("PREFIXO_REMESSA_SEM_PONTO");
  p.ignorar_prefixo =
      texto("IGNORAR_PREFIXO_REMESSA") != "0" && !texto("IGNORAR_PREFIXO_REMESSA").empty();
  p.ignorar_extensao =
      texto("IGNORAR_EXTENSAO_REMESSA") != "0" && !texto("IGNORAR_EXTENSAO_REMESSA").empty();
  const text::DateTimeFields data = Campo("DATA").as_date().fields();
  return NomeArquivoProposto(p, [&](const std::string& modelo) {
    return SubstituiVariaveis(modelo, data.day, data.month,
                              QuantidadeRemessasDia(ConexaoModulo(), remessa));
  });
}

// Tells the user why the sending stops, then stops it silently.
[[noreturn]] void Recusa(const std::string& mensagem) {
  ui::message_dialog(mensagem, ui::DialogKind::Warning, {ui::Button::Ok});
  ui::abort_silently();
}

// The web-service hook a command needs, or a message and a stop.
template <class Gancho>
const Gancho& Exige(const Gancho& gancho) {
  if (!gancho) Recusa("O envio ao PlugBoleto não está disponível nesta instalação.");
  return gancho;
}

// A null code is looked up as 0. No row and a null occurrence both give 0, which the caller then
// checks against the registered types.
int OcorrenciaPlugBoleto(const db::Value& codigo) {
  auto q = Consulta({"SELECT OCORRENCIA_PLUGBOLETO FROM TARVO_FIN.INSTRUCAO_COBRANCA",
                     " WHERE CODIGO_INSTRUCAO_COBRANCA = :CODIGO"});
  q->param("CODIGO") = codigo.is_null() ? db::Value(0) : db::Value(codigo.as_int());
  q->open();
  return q->eof() || q->field(0).is_null() ? 0 : static_cast<int>(q->field(0).as_int());
}

std::string IdIntegracaoTitulo(const db::Value& titulo) {
  auto q = Consulta({"SELECT ID_INTEGRACAO_PLUGBOLETO FROM TARVO_FIN.TITULO_RECEBER",
                     " WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"});
  q->param("TITULO") = titulo.as_int();
  q->open();
  return q->eof() ? std::string() : q->field(0).as_string();
}

// The claim of one remittance's sending: one session holds it (a lock of the
// database's, kept to the end of the sending), and finds the remittance still
// unsent; any other is told, and sends nothing.
class ReservaDeEnvio {
 public:
  explicit ReservaDeEnvio(const db::Value& remessa) : remessa_(remessa) {
    // An attempt, not a wait: a second station is told at once instead of hanging until the first
    // one finishes.
    if (!TravaDoBanco(TravaConsultiva::Tenta, kClasse, Chave()))
      Recusa("A remessa já está sendo enviada por outra estação.");
    reservou_ = true;
    // The date is read from the database after the lock is taken, since the list's copy may date
    // from before another station's sending.
    auto enviada = Consulta(
        {"SELECT DATA_ENVIO FROM TARVO_FIN.REMESSA", " WHERE SEQUENCIAL_REMESSA = :REMESSA"});
    enviada->param("REMESSA") = remessa_;
    enviada->open();
    if (!enviada->eof() && !enviada->field("DATA_ENVIO").is_null())
      Recusa("A remessa já foi enviada.");
  }
  ~ReservaDeEnvio() {
    if (!reservou_) return;
    // An exception leaving a destructor would end the program, so a failed release is only logged.
    try {
      TravaDoBanco(TravaConsultiva::Libera, kClasse, Chave());
    } catch (const std::exception& e) {
      std::cerr << "F_ArquivoRemessaDetalhe: envio da remessa não liberado: " << e.what() << "\n";
    }
  }
  ReservaDeEnvio(const ReservaDeEnvio&) = delete;
  ReservaDeEnvio& operator=(const ReservaDeEnvio&) = delete;

 private:
  // The lock of the remittance's sending: class 7575 of the module's locks,
  // the remittance's key within 32 bits.
  static constexpr std::int64_t kClasse = 7575;
  // The remainder keeps the key below 2147483647: key 5000 stays 5000, and 2147483650 becomes 3.
  std::int64_t Chave() const { return remessa_.as_int() % 2147483647; }
  db::Value remessa_;
  bool reservou_ = false;
};

// Sends the remittance's titles or instructions through one of three hooks, chosen by the
// occurrence of the first instruction. Everything that can refuse comes before the first hook
// call. Type "PA" sets the automatic flag that the hooks receive.
void EnviaAoWebService(TF_ArquivoRemessaDetalhe& form, const std::string& tipo) {
  const bool automatico = tipo == "PA";
  const std::string ambiente = settings::find(settings::kPlugBoletoAmbiente).value_or("");
  // Copied now because the list is closed and reopened at the end, when its current row may be
  // another remittance.
  const db::Value remessa = Campo("SEQUENCIAL_REMESSA");
  // Declared before the closing object below, so it is destroyed after it: the lock is still held
  // while the list is read again.
  const ReservaDeEnvio reserva(remessa);
  ReabreInstrucoes(form);
  db::ClientDataSet& it = form.CDS_InstrucaoTitulo;
  // Another session may have taken every instruction out.
  if (it.is_empty()) Recusa("A remessa não tem instruções para enviar.");
  it.first();
  // One code stands for the whole remittance; the other rows' codes are not looked at here.
  const int ocorrencia = OcorrenciaPlugBoleto(it.field("CODIGO_INSTRUCAO_COBRANCA").value());
  auto tipos = Consulta({"SELECT OCORRENCIA_PLUGBOLETO FROM TARVO_FIN.V_TIPO_INSTRUCAO_PLUGBOLETO",
                         " WHERE OCORRENCIA_PLUGBOLETO = :CODIGO_OCORRENCIA"});
  tipos->param("CODIGO_OCORRENCIA") = ocorrencia;
  tipos->open();
  if (tipos->eof()) Recusa("Esse Tipo de Instrução não esta Cadastrada! Verifique");
  // 98 sets both flags, 99 sets only lote, and any other occurrence goes out as an alteration. So
  // 98 ends in EnviaBaixaLotePlugBoleto and 99 in GeraRemessaLotePlugBoleto.
  const bool baixa = ocorrencia == 98;
  const bool lote = baixa || ocorrencia == 99;
  // The hook is tested before the closing object exists and before anything is sent, so a missing
  // one stops the run with a message and no partial work.
  if (!lote)
    Exige(PlugBoletoLotes::EnviaAlteracaoLotePlugBoleto);
  else if (baixa)
    Exige(PlugBoletoLotes::EnviaBaixaLotePlugBoleto);
  else
    Exige(PlugBoletoLotes::GeraRemessaLotePlugBoleto);

  // Its destructor runs on the early returns and on an exception from a hook alike, so the failure
  // count and the list are refreshed even when the sending breaks off. Errors are caught inside
  // because it may run while another exception is already unwinding.
  struct Encerra {
    TF_ArquivoRemessaDetalhe& form;
    db::Value remessa;
    ~Encerra() {
      try {
        form.MostraQuantidadeFalhas();
        db::ClientDataSet& lista = Remessa();
        lista.close();
        lista.open();
        // The final steps read the remittance that was sent, not the list's first row.
        lista.locate("SEQUENCIAL_REMESSA", remessa);
        LimpaClausulaIn(7);
      } catch (const std::exception& e) {
        std::cerr << "F_ArquivoRemessaDetalhe: situação da remessa não relida: " << e.what()
                  << "\n";
      }
    }
  } encerra{form, remessa};

  const long long chave = remessa.as_int();
  const long long empresa = Campo("CODIGO_EMPRESA").as_int();
  if (!lote) {
    PlugBoletoLotes::EnviaAlteracaoLotePlugBoleto(ambiente, it, ocorrencia, automatico);
    return;
  }
  // Key 7 is cleared before filling, or titles left from an earlier use would join this batch. The
  // query below then selects the titles through that list.
  LimpaClausulaIn(7);
  for (it.first(); !it.eof(); it.next())
    GravaClausulaIn(7, it.field("SEQUENCIAL_TITULO_RECEBER").as_double());
  auto titulos = Consulta({"SELECT ID_INTEGRACAO_PLUGBOLETO, SEQUENCIAL_TITULO_RECEBER",
                           "  FROM TARVO_FIN.TITULO_RECEBER", " WHERE SEQUENCIAL_TITULO_RECEBER IN",
                           "       (SELECT NUMERO FROM TARVO.CLAUSULA_IN WHERE CHAVE = 7)"});
  titulos->open();
  std::string ids;
  // Builds one text with a line per title: identifiers A1 and B2 give "A1\r\nB2\r\n".
  for (; !titulos->eof(); titulos->next())
    ids += IdIntegracaoTitulo(titulos->field("SEQUENCIAL_TITULO_RECEBER").value()) + "\r\n";
  if (ids.empty()) return;
  if (baixa)
    PlugBoletoLotes::EnviaBaixaLotePlugBoleto(ambiente, ids, chave, empresa, automatico);
  else
    PlugBoletoLotes::GeraRemessaLotePlugBoleto(ambiente, ids, chave, empresa, automatico, "");
}

// The homologation check of the remittance's pairs; with divergences, the
// message, the report and a stop.
void ConfereHomologacao(TF_ArquivoRemessaDetalhe& form) {
  form.V_DivergenciaChaveHomologacao = false;
  const std::string pares = ParesHomologacao(form.qryRemessaCNAB400);
  if (pares.empty()) return;
  // Held until this function returns, so it covers the validation and both places where
  // divergences are looked for.
  TravaHomologacao trava(pares);
  // Returns whether there was anything to show. The message and the report appear only for a
  // divergence.
  const auto mostra_divergencias = [&] {
    if (!ExisteDivergenciaHomologacao(pares)) return false;
    form.ExibeMensagem(
        "Chave inválida! Não é possível gerar a remessa porque a parametrização homologada foi "
        "alterada!",
        erro);
    auto* relatorio = new TF_Rel_DivergenciaHomologacaoRemessa(&form, pares);
    // Owns the report so that it is destroyed even if printing throws.
    std::unique_ptr<TF_Rel_DivergenciaHomologacaoRemessa> dono(relatorio);
    relatorio->Pr_ImprimeDivergenciaHomologacao();
    return true;
  };
  // A validation that throws may still have divergences behind it, so they are shown first and the
  // original exception then goes on. A validation that passes is followed by the same look, and a
  // divergence found there stops the generation.
  try {
    ValidaHomologacaoRemessa(form);
  } catch (...) {
    mostra_divergencias();
    throw;
  }
  if (mostra_divergencias()) ui::abort_silently();
}

// Writes the sending date, which marks the remittance as sent for the buttons, the instruction
// query and the sending claim. The caller has to come here only after the file was written.
void RegistraRemessa(TF_ArquivoRemessaDetalhe& form) {
  db::ClientDataSet& r = Remessa();
  // A dataset already being edited or inserted is left in that state; edit is called just from
  // browsing.
  if (r.state() == db::ClientDataSet::State::Browse) r.edit();
  r.field("NOME_ARQUIVO") = form.nome_arquivo;
  r.field("USUARIO") = ObtemUsuarioBanco();
  r.field("DATA_ENVIO") = text::DateTime::now().date();
  r.post();
  r.apply_updates(-1);
}

// Saves the folder for the company and for the account. From then on DiretorioRemessaConta finds
// it, so the next generation for this account opens the name dialog instead of the file chooser.
void GuardaPasta(const std::string& pasta) {
  auto parametros = Consulta(
      {"UPDATE /*PRG# 7572*/ TARVO_FIN.PARAMETROS SET DIRETORIO_REMESSA = :DIRETORIO WHERE "
       "CODIGO_EMPRESA = :EMPRESA"});
  parametros->param("DIRETORIO") = pasta;
  parametros->param("EMPRESA") = Campo("CODIGO_EMPRESA");
  parametros->execute();
  auto conta = Consulta({"UPDATE TARVO_FIN.CONTA_CORRENTE SET DIRETORIO_REMESSA_CONTA = :DIRETORIO",
                         " WHERE SEQUENCIAL_CONTA_CORRENTE = :SEQ_CONTA"});
  conta->param("DIRETORIO") = pasta;
  conta->param("SEQ_CONTA") = Campo("SEQUENCIAL_CONTA_CORRENTE");
  conta->execute();
}

// Puts the buttons in line with DATA_ENVIO as the list now shows it: a sent remittance can be
// cancelled but not sent, an unsent one the reverse. It therefore has to run after the date is
// recorded or the list reread. A cancelled prompt passes false, so no title is touched.
void PassosFinais(TF_ArquivoRemessaDetalhe& form, bool marca_titulos) {
  form.LBL_AvisoRemessa->set_visible(false);
  const bool enviada = !Campo("DATA_ENVIO").is_null();
  form.b_Enviar->set_enabled(!enviada);
  form.b_cancela->set_enabled(enviada);
  if (marca_titulos) AtualizaTipoRemessaTitulos(form);
}

}  // namespace

// True means the generation may go on, the opposite sense of the species check below. It looks for
// instructions of the remittance whose code has no entry for its bank, lists them in one message
// and marks their rows in the detail.
bool VerificaInstrucoesDeParaBanco(TF_ArquivoRemessaDetalhe& form) {
  auto q = Consulta(
      {"SELECT IT.CODIGO_INSTRUCAO_COBRANCA || '-' || IC.DESCRICAO INSTRUCAO_DESC,",
       "       IT.CODIGO_INSTRUCAO_COBRANCA, IT.SEQUENCIAL_INSTRUCAO_RECEBER",
       "  FROM TARVO_FIN.INSTRUCAO_TITULO IT", "  JOIN TARVO_FIN.INSTRUCAO_COBRANCA IC",
       "    ON IC.CODIGO_INSTRUCAO_COBRANCA = IT.CODIGO_INSTRUCAO_COBRANCA",
       " WHERE IT.SEQUENCIAL_REMESSA = :SEQ_REMESSA",
       "   AND NOT EXISTS (SELECT 1 FROM TARVO_FIN.INSTRUCAO_BANCO IB",
       "                    WHERE IB.CODIGO_INSTRUCAO_COBRANCA = IT.CODIGO_INSTRUCAO_COBRANCA",
       "                      AND IB.CODIGO_BANCO = :CODIGO_BANCO)",
       " ORDER BY IT.CODIGO_INSTRUCAO_COBRANCA"});
  q->param("SEQ_REMESSA") = Campo("SEQUENCIAL_REMESSA");
  q->param("CODIGO_BANCO") = Campo("CODIGO_BANCO");
  q->open();
  if (q->eof()) return true;
  std::string lista;
  std::string anterior;
  for (bool primeira = true; !q->eof(); q->next()) {
    const std::string codigo = q->field("CODIGO_INSTRUCAO_COBRANCA").as_string();
    // Names each code once while every row is still marked: codes 1, 1, 2 give two lines and three
    // marked rows. This relies on the statement's order by code.
    if (primeira || codigo != anterior) {
      if (!primeira) lista += "\r";
      lista += q->field("INSTRUCAO_DESC").as_string();
    }
    primeira = false;
    anterior = codigo;
    MarcaAdvertencia(form, q->field("SEQUENCIAL_INSTRUCAO_RECEBER").value());
  }
  form.ExibeMensagem(
      "Atenção Existem Instruções de De/Para não parametrizadas no Cadastro de Instrução de "
      "Cobrança para o Banco " +
          Campo("CODIGO_BANCO").as_string() + ". Por favor verifique!\r" + lista,
      alerta);
  return false;
}

// True means the generation must stop. It finds titles with HOMOLOGACAO 0 whose pair of species
// and account has no homologation record; the correspondent account, when filled, takes the place
// of the title's own.
bool VerificaEspeciesNaoHomologadas(TF_ArquivoRemessaDetalhe& form) {
  auto q = Consulta(
      {"SELECT NVL(T.SEQ_CONTA_CORRESPONDENTE, T.SEQUENCIAL_CONTA_CORRENTE) CONTA,",
       "       T.ID_ESPECIE_COBRANCA, EC.DESCRICAO, IT.SEQUENCIAL_INSTRUCAO_RECEBER",
       "  FROM TARVO_FIN.INSTRUCAO_TITULO IT", "  JOIN TARVO_FIN.TITULO_RECEBER T",
       "    ON T.SEQUENCIAL_TITULO_RECEBER = IT.SEQUENCIAL_TITULO_RECEBER",
       "  JOIN TARVO_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA",
       " WHERE IT.SEQUENCIAL_REMESSA = :SEQ_REMESSA AND T.HOMOLOGACAO = 0",
       // the pairs without a homologation record, all in this one statement
       "   AND NOT EXISTS (SELECT 1 FROM TARVO_FIN.HOMOLOGACAO_BOLETO HB",
       "                    WHERE HB.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA",
       "                      AND HB.SEQUENCIAL_CONTA_CORRENTE =",
       "                          NVL(T.SEQ_CONTA_CORRESPONDENTE, T.SEQUENCIAL_CONTA_CORRENTE))",
       " GROUP BY NVL(T.SEQ_CONTA_CORRESPONDENTE, T.SEQUENCIAL_CONTA_CORRENTE),",
       "          T.ID_ESPECIE_COBRANCA, EC.DESCRICAO, IT.SEQUENCIAL_INSTRUCAO_RECEBER",
       " ORDER BY T.ID_ESPECIE_COBRANCA"});
  q->param("SEQ_REMESSA") = Campo("SEQUENCIAL_REMESSA");
  q->open();
  std::string lista;
  std::string ultima;
  for (; !q->eof(); q->next()) {
    const std::string especie = q->field("ID_ESPECIE_COBRANCA").as_string();
    // Rows come ordered by species, so comparing with the previous one is enough to list each
    // species once, while each instruction still gets its mark.
    if (especie != ultima) {
      if (!lista.empty()) lista += "\r";
      lista += especie + " - " + q->field("DESCRICAO").as_string();
      ultima = especie;
    }
    MarcaAdvertencia(form, q->field("SEQUENCIAL_INSTRUCAO_RECEBER").value());
  }
  if (lista.empty()) return false;
  form.ExibeMensagem(
      "Não foi possível Gerar a Remessa porque ela contém títulos da Espécie de Cobrança \r" +
          lista +
          ",\rnão homologada para esta Conta Corrente! Por favor, exclua os títulos destacados em "
          "vermelho ou verifique\ros Parametros de Cobrança!",
      alerta);
  return true;
}

// Passes the account's remittance type to a database function for each title. The set removes
// repeats, so a title with several instructions is handled once.
void AtualizaTipoRemessaTitulos(TF_ArquivoRemessaDetalhe& form) {
  const std::string tipo = TipoRemessaConta();
  auto q = Consulta({"SELECT TARVO_FIN.ATUALIZA_TIPO_REMESSA_TITULO(:TITULO, :TIPO_REMESSA)"});
  // The titles of the file's rows, as the writer read them; else (the outside
  // component, the web service) those the detail lists.
  std::set<long long> titulos = form.TitulosDoArquivo;
  db::ClientDataSet& it = form.CDS_InstrucaoTitulo;
  if (titulos.empty())
    for (it.first(); !it.eof(); it.next())
      titulos.insert(it.field("SEQUENCIAL_TITULO_RECEBER").as_int());
  for (const long long titulo : titulos) {
    // Opening the SELECT is what runs the function, so the query is closed and opened again for
    // each title.
    q->close();
    q->param("TITULO") = static_cast<std::int64_t>(titulo);
    q->param("TIPO_REMESSA") = tipo;
    q->open();
  }
}

// Depends on Q_Banco having been opened for this account. An empty name makes the dispatch report
// that no writer was found.
std::string GeradorDaConta(TF_ArquivoRemessaDetalhe& form) {
  db::Query& banco = form.Q_Banco;
  if (!banco.active() || banco.eof()) return {};
  return banco.field("REMESSA_COBRANCA_ELETRONICA").as_string();
}

// Closes the three candidate statements and opens exactly one. Bank 341 needs both layout index 0
// and its own writer name to get Q_ArquivoItau, and bank 356 needs its writer name to get
// Q_ArquivoReal; everything else uses qryRemessaCNAB400. Bank 341 with layout index 1, for
// example, falls to the general one.
db::Query& AbreLinhasDaRemessa(TF_ArquivoRemessaDetalhe& form, double banco, double remessa,
                               std::string_view gerador) {
  for (db::Query* q : {&form.qryRemessaCNAB400, &form.Q_ArquivoItau, &form.Q_ArquivoReal})
    q->close();
  db::Query* linhas = &form.qryRemessaCNAB400;
  if (banco == 341 && form.rgLayout->item_index() == 0 &&
      gerador == "ex_gera_remessa_cobranca_itau")
    linhas = &form.Q_ArquivoItau;
  else if (banco == 356 && gerador == "ex_gera_remessa_cobranca_real")
    linhas = &form.Q_ArquivoReal;
  linhas->param("SEQUENCIAL_REMESSA") = remessa;
  // The bank is a parameter of the general statement only, hence the test here and again for the
  // copy.
  if (linhas == &form.qryRemessaCNAB400) linhas->param("CODIGO_BANCO") = banco;
  linhas->fetch_batch = 1000;
  linhas->single_rows = true;  // a cursor is never read with a parallel plan
  linhas->settings = AjustesDaLeituraDaRemessa();
  linhas->open();
  // The copy keeps the text and parameters; it runs only for the outside
  // component, which reads it (the writers read the statement above).
  form.Q_Remessa.sql = linhas->sql;
  form.Q_Remessa.clear_params();
  form.Q_Remessa.param("SEQUENCIAL_REMESSA") = remessa;
  if (linhas == &form.qryRemessaCNAB400) form.Q_Remessa.param("CODIGO_BANCO") = banco;
  return *linhas;
}

void GeraArquivoRemessa(TF_ArquivoRemessaDetalhe& form) {
  form.TitulosDoArquivo.clear();  // a file of this generation fills it
  // Both checks come before the notice is shown, any query of the form is reopened or a name is
  // asked for. Each has already shown its message, so the abort is silent.
  if (!VerificaInstrucoesDeParaBanco(form)) ui::abort_silently();
  if (VerificaEspeciesNaoHomologadas(form)) ui::abort_silently();
  const double remessa = Campo("SEQUENCIAL_REMESSA").as_double();
  form.LBL_AvisoRemessa->set_visible(true);

  form.Q_Parametros.close();
  form.Q_Parametros.param("EMPRESA") = Lista().EmpresaSelecionada();
  form.Q_Parametros.open();
  // Opened ahead of the steps below because the writer's name, the proposed file name and the
  // layout are all read from it.
  form.Q_Banco.close();
  form.Q_Banco.param("CODIGO_BANCO") = Campo("CODIGO_BANCO");
  form.Q_Banco.param("SEQUENCIAL_CONTA") = Campo("SEQUENCIAL_CONTA_CORRENTE");
  form.Q_Banco.open();
  form.Q_Remessa.close();
  form.Q_Remessa.sql.clear();

  const std::string tipo = TipoRemessaConta();
  // These two types produce no file: the web service takes the instructions, and the name prompt,
  // the homologation check and RegistraRemessa are skipped.
  if (tipo == "PM" || tipo == "PA") {
    EnviaAoWebService(form, tipo);
    return PassosFinais(form, true);
  }

  db::Query& linhas =
      AbreLinhasDaRemessa(form, Campo("CODIGO_BANCO").as_double(), remessa, GeradorDaConta(form));
  const std::string pasta_empresa = form.Q_Parametros.eof()
                                        ? std::string()
                                        : form.Q_Parametros.field("DIRETORIO_REMESSA").as_string();
  std::string nome = NomeProposto(form, remessa);
  const std::string pasta_conta = DiretorioRemessaConta();
  bool confirmado = false;
  // With a folder on the account the user settles just the name; otherwise the file chooser starts
  // in the company's folder and the user may pick another.
  if (!pasta_conta.empty()) {
    auto* dialogo = new TF_ArquivoRemessaDetalheArquivo(&form);
    std::unique_ptr<TF_ArquivoRemessaDetalheArquivo> dono(dialogo);
    dialogo->fDiretorioArquivo = pasta_conta;
    dialogo->fNomeArquivo = nome;
    confirmado = dialogo->show_modal() == ui::ModalResult::Ok;
    nome = dialogo->fNomeArquivo;
    form.nome_arquivo = MontaCaminhoArquivo(pasta_conta, nome);
  } else {
    ui::FilePrompt salvar;
    salvar.file_name = nome;
    salvar.folder = pasta_empresa;
    if (auto escolhido = ui::choose_file(salvar)) {
      form.nome_arquivo = *escolhido;
      confirmado = true;
    }
  }
  if (form.nome_arquivo.empty()) {
    form.ExibeMensagem("Diretório Inválido! Por favor Verifique no Cadastro de Conta Corrente",
                       alerta);
    ui::abort_silently();
  }
  // Declining the prompt is not an error: the notice goes away, the buttons are set again, and
  // nothing is written or recorded.
  if (!confirmado) return PassosFinais(form, false);

  ResultadoDespacho resultado;
  if (UsaCobreBemX(linhas)) {
    // The copied statement runs only on this branch, as the component reads its rows from it; the
    // bank's writers use the statement already open.
    form.Q_Remessa.open();
    resultado = GeraArquivoCobreBemX(form, Lista().Codigo_Banco()) ? ResultadoDespacho::Gerado
                                                                   : ResultadoDespacho::Falhou;
  } else {
    // Checked right before the writer is called, so a divergence stops the run while no file has
    // been started.
    ConfereHomologacao(form);
    resultado = ChamaRotinaRemessaBanco(form);
  }
  // Any other outcome leaves the remittance without a sending date, so it can be generated again.
  // The step that failed has already told the user why.
  if (resultado != ResultadoDespacho::Gerado) {
    form.LBL_AvisoRemessa->set_visible(false);
    ui::abort_silently();
  }
  RegistraRemessa(form);
  // Only an account without a folder gets one here, taken from the path the user chose:
  // "/dados/CB01.REM" stores "/dados".
  if (pasta_conta.empty())
    GuardaPasta(std::filesystem::path(form.nome_arquivo).parent_path().string());
  form.close();
  PassosFinais(form, true);
}
