/*
 * Builds one "|"-joined key of parameters for each account and species pair among the remittance
 * rows, then stores it or compares it with the stored one. ParesHomologacao gives the pair list as
 * text, and the locks, the cleanup and the final count all take that same text.
 * ValidaHomologacaoRemessa clears the pairs' old divergences, walks the rows and loads each pair's
 * record into the shared `atual`, which the storing and comparing steps read in place of
 * parameters. Differences reach the caller as table rows, so ExisteDivergenciaHomologacao has to
 * be asked after the walk.
 */
#include "remittance/homologacao_remessa.h"

#include <algorithm>
#include <iostream>
#include <set>
#include <utility>

#include "platform/db/query.h"
#include "platform/ui/abort.h"
#include "platform/ui/driver.h"
#include "remittance/arquivo_remessa_detalhe.h"
#include "shared/db_routines.h"
#include "shared/global_library.h"

namespace {

// One position of the key. `coluna` is the field that is read, and `rotulo` is the text written as
// the changed field when the position differs.
struct PosicaoChave {
  const char* coluna;
  const char* rotulo;
  bool do_banco;  // read from the bank settings, else from the remittance row
};

// The key of version "1", in order; the last position only when it has a value.
constexpr PosicaoChave kChave[] = {
    {"CODIGO_CEDENTE", "Código Cedente", false},
    {"DIGITO_CEDENTE", "Dígito Cedente", false},
    {"TIPO_INSCRICAO_EMPRESA", "Tipo Inscrição Empresa", false},
    {"TIPO_INSCRICAO_AGENCIA", "Tipo Inscrição Agência", false},
    {"INSCRICAO_EMPRESA", "TI.E. Empresa", false},
    {"INSCRICAO_EMPRESA_SACADOR", "I.E. Sacador", false},
    {"INSCRICAO_AGENCIA", "Inscrição Agência", false},
    {"NOME_EMPRESA", "Razão Social Empresa", false},
    {"NOME_EMPRESA_MAE", "Nome Empresa Mãe", false},
    {"NOME_BANCO", "Nome Banco", false},
    {"TIPO_INSCRICAO_SACADOR", "Tipo Inscrição Sacador", false},
    {"TIPO_INSCRICAO_SACADOR2", "Tipo Inscrição Sacador2", false},
    {"LOGRADOURO_SACADOR", "Logradouro Sacador", false},
    {"BAIRRO_SACADOR", "Bairro Sacador", false},
    {"CEP_SACADOR", "Cep Sacador", false},
    {"CIDADE_SACADOR", "Cidade Sacador", false},
    {"ESTADO_SACADOR", "UF Sacador", false},
    {"PREFIXO_AGENCIA", "Prefixo Agencia", false},
    {"DIGITO_AGENCIA", "Dígito Agência", false},
    {"CONTA_CORRENTE", "Conta Corrente", false},
    {"DIGITO_CONTA_CORRENTE", "Dígito Conta Corrente", false},
    {"IDENTIFICACAO_EMPRESA_COBRANCA", "Identificação Empresa", false},
    {"CODIGO_EMPRESA_BANCO", "Código Empresa Banco", false},
    {"ACEITE_COBRANCA", "Aceite", false},
    {"IMPRIME_SACADOR_AVALISTA", "Imprime Sacador/Avalista", false},
    {"SACADOR_AVALISTA", "Sacador/Avalista", false},
    {"TIPO_PESSOA_AVALISTA", "Tipo Pessoa Sacador/Avalista", false},
    {"TIPO_INSCRICAO_SAC_AVALISTA", "Tipo Inscrição Sacador/Avalista", false},
    {"CPF_CNPJ_AVALISTA", "CPF/CNPJ Sacador/Avalista", false},
    {"CODIGO_CARTEIRA", "Carteira", false},
    {"CARTEIRA_IMPRESSAO", "Carteira Impressão", false},
    {"CARTEIRA_REMESSA", "Carteira Remessa", false},
    {"TIPO_CARTEIRA", "Tipo Carteira", false},
    {"INSTRUCAO_1", "Instrução 1", false},
    {"INSTRUCAO_2", "Instrução 2", false},
    {"VARIACAO_CARTEIRA", "Variação", false},
    {"ESPECIE_BOLETO", "Espécie Boleto", false},
    {"TIPO_COBRANCA", "Tipo Cobrança", false},
    {"IMPRIME_BOLETO", "Imprime Boleto", false},
    {"DIAS_PROTESTO", "Dias Protesto", false},
    {"IMPRESSAO_VENCIMENTO_FAT", "Impressão Vencimento", false},
    {"CALCULO_MORA", "Cálculo Mora", false},
    {"CALCULO_MULTA", "Cálculo Multa", false},
    {"USO_BANCO_COBRANCA", "Uso Banco", false},
    {"CODIGO_AGENCIA_PBX", "Código Agência PBX", false},
    {"DIGITO_AGENCIAA_PBX", "Dígito Agência PBX", false},
    {"CONTA_CORRENTEA_PBX", "Número Conta PBX", false},
    {"DIGITO_CONTA_CORRENTEA_PBX", "Dígito Conta PBX", false},
    {"PREFIXO_BOLETO", "Prefixo Boleto", false},
    {"DESC_BANCO", "Nome Banco Desc", false},
    {"COBRANCA_REGISTRADA", "Cobrança Registrada", false},
    {"TIPO_CNPJ_REMESSA", "Tipo CNPJ Remessa", false},
    {"DIAS_DEVOLUCAO", "Dias Devolução", false},
    {"CODIGO_BANCO_REMESSA", "Banco Remessa", false},
    {"NOME_BANCO_REMESSA", "Nome Banco Remessa", false},
    {"DENSIDADE_GRAVACAO", "Densidade Gravação", false},
    {"VERSAO_LEIAUTE_ARQUIVO", "Versão Leiaute Arquivo", false},
    {"VERSAO_LEIAUTE_LOTE", "Versão Leiaute Lote", false},
    {"NOME_BENEFICIARIO", "Nome Beneficiário", false},
    {"LAYOUT_REMESSA", "Leiaute Remessa", false},
    {"DIAS_RECEB_APOS_VENCIMENTO", "Dias Para Recebimento Após Vencimento", false},
    {"LAYOUT_ARQUIVO_REMESSA", "Leiaute Remessa Arquivo", true},
    {"REMESSA_COBRANCA_ELETRONICA", "Comando Remessa", true},
    {"PREFIXO_REMESSA", "Prefixo Remessa", true},
    {"IGNORAR_PREFIXO_REMESSA", "Ignorar Padrões do Sistema Prefixo Remessa", true},
    {"EXTENSAO_REMESSA", "Extensão Remessa", true},
    {"IGNORAR_EXTENSAO_REMESSA", "Ignorar Padrões do Sistema Extensão Remessa", true},
    {"NUMERACAO_REMESSA_ANUAL", "Reinicia Numeração Remessa Anualmente", false},
    {"SEQ_CONTA_CREDITO", "Conta Crédito", true},
    {"COBRANCA_CAUCIONADA", "Cobrança Caucionada", true},
    {"RETORNO_DATA_BAIXA_TITULO", "Baixar o Título Com", true},
    {"DIAS_CREDITO_CAUCIONADA", "Dias Crédito Caucionada", true},
    {"RETORNO_COBRANCA_ELETRONICA", "Comando Retorno", true},
    {"VALIDA_PREFIXO_EXT_RETORNO", "Validar Prefixo e Extensão do Arquivo", true},
    {"PREFIXO_RETORNO", "Prefixo Retorno", true},
    {"EXTENSAO_RETORNO", "Extensão Retorno", true},
    {"VALOR_LIQUIDAR_RETORNO", "Valor a Liquidar", true},
};
// All positions but the optional last, so 76 of the 77. Keys are compared by index, so moving or
// inserting an entry in kChave sets stored version "1" keys against the wrong labels, and adding
// one changes their count.
constexpr std::size_t kPosicoesFixas = std::size(kChave) - 1;

const char* const kErro = ".:: Erro ::.";
// Takes the place of a field label in the divergence row when the two keys have different numbers
// of positions.
const char* const kContagem = "ALTERAÇÃO NA QUANTIDADE DE REGISTRO QUE COMPÕEM A CHAVE";

// The check of the current pair, shared by the steps of one walk.
THomologacaoBoleto atual;

// Shows the error's own text before the silent stop, so the person learns the cause.
void MostraErroEPara(const std::exception& e) {
  ui::message_box(e.what(), kErro, ui::Icon::Error, {ui::Button::Ok});
  ui::abort_silently();
}

// Turns the pair list back into numbers, in the order of the text. "12:3,15:3" is cut at the comma
// at index 4 into "12:3" and then, with no further comma, up to the end into "15:3", giving {12,3}
// and {15,3}. Empty text gives an empty list, and a part that is not a number makes std::stoll
// throw.
std::vector<std::pair<std::int64_t, std::int64_t>> Pares(const std::string& pares) {
  std::vector<std::pair<std::int64_t, std::int64_t>> saida;
  std::size_t de = 0;
  while (de < pares.size()) {
    std::size_t ate = pares.find(',', de);
    if (ate == std::string::npos) ate = pares.size();
    const std::string par = pares.substr(de, ate - de);
    const auto dois_pontos = par.find(':');
    saida.emplace_back(std::stoll(par.substr(0, dois_pontos)),
                       std::stoll(par.substr(dois_pontos + 1)));
    de = ate + 1;
  }
  return saida;
}

// Deletes the divergences that earlier checks left for these pairs, leaving those of other pairs
// alone. The match is on text, so the list must have exactly the form ParesHomologacao writes: a
// space after a comma would keep a pair from matching.
void LimpaDivergenciasHomologacao(const std::string& pares) {
  db::Query q(ConexaoModulo());
  q.sql = {"delete from tarvo_fin.divergencia_homologacao_boleto",
           " where sequencial_conta_corrente::text || ':' || id_especie_cobranca::text",
           "       = any(string_to_array(:PARES, ','))"};
  q.param("PARES") = pares;
  q.execute();
}

// Records one difference for the pair in `atual`, which must already hold the account, the species
// and the title of the row being checked.
void GravaDivergenciaHomologacao(const std::string& campo, const std::string& antigo,
                                 const std::string& novo) {
  db::Query q(ConexaoModulo());
  q.sql = {"insert into tarvo_fin.divergencia_homologacao_boleto",
           "  (sequencial_conta_corrente, id_especie_cobranca, sequencial_titulo_receber,",
           "   campo_alterado, valor_antigo, valor_novo)",
           "values (:CONTA, :ESPECIE, :TITULO, :CAMPO, :ANTIGO, :NOVO)"};
  q.param("CONTA") = atual.Sequencial_conta_corrente;
  q.param("ESPECIE") = atual.Id_especie_cobranca;
  q.param("TITULO") = atual.Sequencial_titulo_receber;
  q.param("CAMPO") = campo;
  q.param("ANTIGO") = antigo;
  q.param("NOVO") = novo;
  q.execute();
}

// Compares two keys position by position and writes a divergence row for each value that differs.
// With different counts the positions no longer correspond, so a single row holds the two counts,
// for instance "76" and "77" once VALOR_LIQUIDAR_RETORNO has gained a value.
void ComparaChavesHomologacao(const std::vector<std::string>& antigos,
                              const std::vector<std::string>& novos) {
  if (antigos.size() != novos.size()) {
    GravaDivergenciaHomologacao(kContagem, std::to_string(antigos.size()),
                                std::to_string(novos.size()));
    ui::message_box("Houve Alteração na quantidade de registro que compõem a chave de homologação!",
                    kErro, ui::Icon::Warning, {ui::Button::Ok});
    return;
  }
  try {
    // A position beyond kChave is still recorded, with an empty label, and the array is not read
    // past its end.
    for (std::size_t i = 0; i < novos.size(); ++i)
      if (antigos[i] != novos[i])
        GravaDivergenciaHomologacao(i < std::size(kChave) ? kChave[i].rotulo : "", antigos[i],
                                    novos[i]);
  } catch (const std::exception& e) {
    MostraErroEPara(e);
  }
}

// Recovers the stored key with mode "D", the counterpart of the "E" used before storing. An empty
// stored key is compared as empty text. Only version "1" keys are compared.
void VerificaChaveHomologada(const std::string& chave) {
  const std::string guardada =
      atual.Chave_remessa.empty() ? std::string() : EmbaralhaTexto("D", atual.Chave_remessa, "");
  if (atual.Versao_chave_remessa == "1")
    ComparaChavesHomologacao(QuebraTexto(guardada, "|"), QuebraTexto(chave, "|"));
}

// Stores the key in the pair's record and adds a history row. Time and user are read once, so both
// rows carry the same values.
void GravaChaveHomologacao(const std::string& chave) {
  const text::DateTime agora = DataHoraServidor();
  const std::string usuario = ObtemUsuarioBanco();
  // Stays 1 when the version text is not a number.
  int versao = 1;
  try {
    versao = std::stoi(atual.Versao_chave_remessa);
  } catch (const std::exception&) {
  }
  db::Query q(ConexaoModulo());
  q.sql = {"update tarvo_fin.homologacao_boleto",
           "   set chave_remessa_retorno = :CHAVE, data_chave_remessa_ret = :DATA,",
           "       usuario_chave_remessa_ret = :USUARIO, versao_chave_remessa_ret = :VERSAO,",
           "       homologado = case when :SEM_ESTADO = 1 then 0 else homologado end",
           " where id_homologacao_boleto = :ID"};
  q.param("CHAVE") = chave;
  q.param("DATA") = agora;
  q.param("USUARIO") = usuario;
  q.param("VERSAO") = versao;
  // A record whose state is still empty becomes 0, that is, in homologation; an existing state is
  // kept.
  q.param("SEM_ESTADO") = atual.Homologado.empty() ? 1 : 0;
  q.param("ID") = atual.Id_homologacao_boleto;
  q.execute();
  db::Query h(ConexaoModulo());
  h.sql = {"insert into tarvo_fin.historico_homologacao",
           "  (id_historico_homologacao, sequencial_conta_corrente, id_especie_cobranca, tipo,",
           "   sequencial_titulo_receber, sequencial_remessa, usuario, data)",
           "values (nextval('tarvo_fin.sq_historico_homologacao'), :CONTA, :ESPECIE, 'R',",
           "        :TITULO, :REMESSA, :USUARIO, :DATA)"};
  h.param("CONTA") = atual.Sequencial_conta_corrente;
  h.param("ESPECIE") = atual.Id_especie_cobranca;
  h.param("TITULO") = atual.Sequencial_titulo_receber;
  h.param("REMESSA") = atual.Sequencial_remessa;
  h.param("USUARIO") = usuario;
  h.param("DATA") = agora;
  h.execute();
}

}  // namespace

// Visits all the rows but adds a pair only the first time it appears: rows 12:3, 12:3, 15:3, 12:3
// give "12:3,15:3". The set only detects repeats; the order is that of the rows.
std::string ParesHomologacao(db::Query& linhas) {
  if (!linhas.active() || linhas.eof()) return {};
  std::set<std::pair<std::int64_t, std::int64_t>> vistos;
  std::string pares;
  for (linhas.first(); !linhas.eof(); linhas.next()) {
    const std::pair<std::int64_t, std::int64_t> par{
        linhas.field("SEQUENCIAL_CONTA_CORRENTE").as_int(),
        linhas.field("ID_ESPECIE_COBRANCA").as_int()};
    if (!vistos.insert(par).second) continue;
    if (!pares.empty()) pares += ",";
    pares += std::to_string(par.first) + ":" + std::to_string(par.second);
  }
  // Leaves the statement on its first row for whoever reads it next.
  linhas.first();
  return pares;
}

// Waits for each pair's lock in ascending order. Without the sort, one workstation could hold 12:3
// and wait for 15:3 while another held 15:3 and waited for 12:3.
TravaHomologacao::TravaHomologacao(std::string pares) : pares_(std::move(pares)) {
  auto lista = Pares(pares_);
  std::sort(lista.begin(), lista.end());  // one order for every workstation
  for (const auto& [conta, especie] : lista) TravaDoBanco(TravaConsultiva::Espera, conta, especie);
}

// Each release has its own try, so one failure does not keep the other pairs locked and no release
// error escapes the destructor, which would end the program.
TravaHomologacao::~TravaHomologacao() {
  for (const auto& [conta, especie] : Pares(pares_)) {
    try {
      TravaDoBanco(TravaConsultiva::Libera, conta, especie);
    } catch (const std::exception& e) {
      std::cerr << "TravaHomologacao: " << e.what() << "\n";
    }
  }
}

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<std::string>& RotulosChaveHomologacao() {
  static const std::vector<std::string> rotulos = [] {
    std::vector<std::string> r;
    for (const PosicaoChave& p : kChave) r.emplace_back(p.rotulo);
    return r;
  }();
  return rotulos;
}

// Reads the current rows without moving either cursor. An empty value still takes its place
// between separators, so "77", "" and "1" become "77||1" and later values keep their index.
std::string MontaChaveHomologacao(db::Query& linhas, db::Query& banco) {
  try {
    std::string chave;
    for (std::size_t i = 0; i < kPosicoesFixas; ++i) {
      if (i > 0) chave += "|";
      chave += (kChave[i].do_banco ? banco : linhas).field(kChave[i].coluna).as_string();
    }
    // When this value is empty its separator is left out too, so the key ends after 76 positions.
    const std::string liquidar = banco.field(kChave[kPosicoesFixas].coluna).as_string();
    if (!liquidar.empty()) chave += "|" + liquidar;
    return chave;
  } catch (const std::exception& e) {
    MostraErroEPara(e);
  }
  return {};
}

// Gives a record with id 0 when the pair has none. The title and remittance fields stay 0 for the
// caller to fill. Both parameters are doubles, species first, so swapping them compiles without
// complaint.
THomologacaoBoleto CarregaHomologacaoBoleto(double especie, double conta) {
  THomologacaoBoleto h;
  db::Query q(ConexaoModulo());
  q.sql = {"select id_homologacao_boleto, homologado, chave_remessa_retorno,",
           "       data_chave_remessa_ret, usuario_chave_remessa_ret, versao_chave_remessa_ret,",
           "       id_especie_cobranca, sequencial_conta_corrente",
           "  from tarvo_fin.homologacao_boleto",
           " where id_especie_cobranca = :ESPECIE and sequencial_conta_corrente = :CONTA"};
  q.param("ESPECIE") = especie;
  q.param("CONTA") = conta;
  q.open();
  if (q.eof()) return h;
  h.Id_homologacao_boleto = q.field("ID_HOMOLOGACAO_BOLETO").as_double();
  h.Homologado = q.field("HOMOLOGADO").as_string();
  h.Chave_remessa = q.field("CHAVE_REMESSA_RETORNO").as_string();
  h.Data_chave_remessa = q.field("DATA_CHAVE_REMESSA_RET").as_string();
  h.Usuario_chave_remessa = q.field("USUARIO_CHAVE_REMESSA_RET").as_string();
  h.Versao_chave_remessa = q.field("VERSAO_CHAVE_REMESSA_RET").as_string();
  h.Id_especie_cobranca = q.field("ID_ESPECIE_COBRANCA").as_double();
  h.Sequencial_conta_corrente = q.field("SEQUENCIAL_CONTA_CORRENTE").as_double();
  return h;
}

void ValidaHomologacaoRemessa(TF_ArquivoRemessaDetalhe& form) {
  db::Query& linhas = form.qryRemessaCNAB400;
  const std::string pares = ParesHomologacao(linhas);
  if (pares.empty()) return;
  // Must come before the walk, so that the rows found afterwards belong to this check alone.
  LimpaDivergenciasHomologacao(pares);
  // A pair left from an earlier run would make the first rows of the same pair look already
  // checked.
  atual = THomologacaoBoleto{};
  // Rewinds the statement however the walk ends, by break or exception included.
  struct VoltaAoInicio {
    db::Query& q;
    ~VoltaAoInicio() {
      if (q.active()) q.first();
    }
  } volta{linhas};
  for (linhas.first(); !linhas.eof(); linhas.next()) {
    form.V_DivergenciaChaveHomologacao = false;
    const double conta = linhas.field("SEQUENCIAL_CONTA_CORRENTE").as_double();
    const double especie = linhas.field("ID_ESPECIE_COBRANCA").as_double();
    // Neighbouring rows of one pair are checked once, on the first of them, whose title goes into
    // the divergence and history rows.
    if (conta == atual.Sequencial_conta_corrente && especie == atual.Id_especie_cobranca) continue;
    atual = CarregaHomologacaoBoleto(especie, conta);
    // Id 0 means the pair has no record; the walk ends here.
    if (atual.Id_homologacao_boleto == 0) break;
    // These come from the row, and are set after the load because it replaces the whole of
    // `atual`.
    atual.Sequencial_titulo_receber = linhas.field("SEQUENCIAL_TITULO_RECEBER").as_double();
    atual.Sequencial_remessa = linhas.field("SEQUENCIAL_REMESSA").as_double();
    // A record without a version starts at "1", so its first key is built and stored under that
    // layout.
    if (atual.Versao_chave_remessa.empty() || atual.Versao_chave_remessa == "0")
      atual.Versao_chave_remessa = "1";
    std::string chave;
    if (atual.Versao_chave_remessa == "1") chave = MontaChaveHomologacao(linhas, form.Q_Banco);
    // An empty or "0" state means the pair is in homologation, so the current key replaces the
    // stored one and nothing is compared. The warning does not stop the walk.
    if (atual.Homologado.empty() || atual.Homologado == "0") {
      GravaChaveHomologacao(chave.empty() ? chave : EmbaralhaTexto("E", chave, ""));
      ui::message_box("ATENÇÃO! Conta Corrente em Homologação!", ".:: Advertência ::.",
                      ui::Icon::Warning, {ui::Button::Ok});
    } else {
      VerificaChaveHomologada(chave);
    }
  }
}

// The count gives one row even when nothing matches, so the field is read without testing for the
// end.
bool ExisteDivergenciaHomologacao(const std::string& pares) {
  db::Query q(ConexaoModulo());
  q.sql = {"select count(1)qtde from tarvo_fin.divergencia_homologacao_boleto",
           " where sequencial_conta_corrente::text || ':' || id_especie_cobranca::text",
           "       = any(string_to_array(:PARES, ','))"};
  q.param("PARES") = pares;
  q.open();
  return q.field("QTDE").as_int() > 0;
}
