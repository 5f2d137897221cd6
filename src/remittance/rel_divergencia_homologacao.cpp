/*
 * Reads the stored divergences of the chosen pairs and previews them as a letter-size report.
 * Pr_ImprimeDivergenciaHomologacao drives it: it opens the statement, fills in the user and the
 * logo, has MontaRelatorio lay out the bands, and hands the result to the preview. The layout
 * names its fields by the column aliases of the statement, so the two change together. The
 * statement has to stay open while the preview exists, as the report draws its rows from it.
 */
#include "remittance/rel_divergencia_homologacao.h"

#include <memory>

#include "framework/preview.h"
#include "platform/report/data_source.h"
#include "platform/text/datetime.h"
#include "platform/ui/bitmap.h"
#include "shared/db_routines.h"
#include "shared/global_library.h"

TF_Rel_DivergenciaHomologacaoRemessa::TF_Rel_DivergenciaHomologacaoRemessa(ui::Component* owner,
                                                                           std::string pares)
    : TFilter(owner, "F_Rel_DivergenciaHomologacaoRemessa"),
      Q_DivergenciaHomologacaoBoleto(ConexaoModulo()),
      pares_(std::move(pares)) {
  // Each row's account and species are joined as "account:species" and compared as text with the
  // pieces of :PARES. "12:3,15:1" selects species 3 of account 12 and species 1 of account 15; a
  // blank after the comma would become part of the piece and match nothing.
  Q_DivergenciaHomologacaoBoleto.sql = {
      "SELECT D.SEQUENCIAL_CONTA_CORRENTE,",
      "       EC.ID_ESPECIE_COBRANCA || ' - ' || EC.DESCRICAO ESPECIE_COBRANCA_DESCRICAO,",
      "       D.SEQUENCIAL_TITULO_RECEBER,",
      "       '(' || LPAD(T.CODIGO_EMPRESA::text, 2, '0') || ')' || E.RAZAO_SOCIAL RAZAO_SOCIAL,",
      "       T.CODIGO_BANCO || ' - ' || B.NOME BANCO_DESCRICAO,",
      "       A.CODIGO_AGENCIA || ' - ' || A.NOME AGENCIA_DESCRICAO,",
      "       C.NUMERO_CONTA || '-' || C.DIGITO || ' - ' || C.NOME CONTA_DESCRICAO,",
      "       D.CAMPO_ALTERADO, D.VALOR_ANTIGO, D.VALOR_NOVO",
      "  FROM TARVO_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO D",
      "  JOIN TARVO_FIN.CONTA_CORRENTE C",
      "    ON C.SEQUENCIAL_CONTA_CORRENTE = D.SEQUENCIAL_CONTA_CORRENTE",
      "  JOIN TARVO_FIN.TITULO_RECEBER T",
      "    ON T.SEQUENCIAL_TITULO_RECEBER = D.SEQUENCIAL_TITULO_RECEBER",
      "  JOIN TARVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA",
      "  JOIN TARVO_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = D.ID_ESPECIE_COBRANCA",
      "  JOIN TARVO_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA",
      "  JOIN TARVO_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO",
      " WHERE D.SEQUENCIAL_CONTA_CORRENTE::text || ':' || D.ID_ESPECIE_COBRANCA::text",
      "       = ANY(string_to_array(:PARES, ','))",
      " ORDER BY D.CAMPO_ALTERADO"};
}

TF_Rel_DivergenciaHomologacaoRemessa::~TF_Rel_DivergenciaHomologacaoRemessa() = default;

void TF_Rel_DivergenciaHomologacaoRemessa::ppR_DivergenciaHomologacaoBeforePrint() {
  if (logo_lido_) return;
  // Set before the read, so a logo that is missing or fails to load is not asked for again by this
  // form.
  logo_lido_ = true;
  try {
    if (auto logo = ObtemLogoEmpresa(); logo && logo->is_png()) logo_ = logo->data();
  } catch (const std::exception&) {
    // the report prints without the logo
  }
}

// Uses the user and logo already held in the form: called without Pr_ImprimeDivergenciaHomologacao
// before it, the footer's user is blank and the logo is left out.
void TF_Rel_DivergenciaHomologacaoRemessa::MontaRelatorio(report::Report& r,
                                                          report::DataSource& dados) {
  r.title = "Divergências Homologação Remessa/Retorno";
  r.page = report::PageSetup::letter();
  r.data = &dados;
  const double largura = r.page.body_width();

  report::Band& h = r.page_header;
  h.height = 128;
  if (!logo_.empty()) h.image(0, 0, 90, 40, logo_);
  report::Text& titulo = h.text(100, 0, 450, 18, "Divergências Homologação Remessa/Retorno");
  titulo.font.size = 14;
  titulo.font.bold = true;
  double y = 24;
  for (const auto& [rotulo, campo] :
       {std::pair<const char*, const char*>{"Empresa:", "RAZAO_SOCIAL"},
        {"Banco:", "BANCO_DESCRICAO"},
        {"Agência:", "AGENCIA_DESCRICAO"},
        {"Conta Corrente:", "CONTA_DESCRICAO"},
        {"Espécie Cobrança:", "ESPECIE_COBRANCA_DESCRICAO"}}) {
    h.text(100, y, 90, 12, rotulo);
    h.field(190, y, largura - 190, 12, campo);
    y += 14;
  }
  // The titles start at the same 0, 200 and 390 as the detail fields below; move both together.
  for (const auto& [x, coluna] : {std::pair<double, const char*>{0, "Campo Alterado"},
                                  {200, "Valor Antigo"},
                                  {390, "Valor Novo"}})
    h.text(x, 98, 180, 12, coluna).font.bold = true;
  h.line(0, 114, largura, 114);

  report::Band& d = r.detail;
  d.height = 14;
  d.field(0, 2, 195, 12, "CAMPO_ALTERADO");
  d.field(200, 2, 185, 12, "VALOR_ANTIGO").word_wrap = true;
  d.field(390, 2, largura - 390, 12, "VALOR_NOVO").word_wrap = true;

  report::Band& f = r.page_footer;
  f.height = 16;
  f.line(0, 0, largura, 0);
  f.text(0, 3, 45, 12, "Usuário:");
  f.text(45, 3, 150, 12, usuario_);
  f.text(200, 3, 45, 12, "Emissão:");
  // Taken once, while the report is laid out, whereas the page number beside it is worked out from
  // the context at printing.
  f.text(245, 3, 110, 12, text::DateTime::now().format("dd/mm/yyyy hh:nn:ss"));
  f.expression(largura - 80, 3, 80, 12, [](const report::Context& c) {
    return std::to_string(c.page) + " de " + report::Context::page_count();
  });
}

void TF_Rel_DivergenciaHomologacaoRemessa::Pr_ImprimeDivergenciaHomologacao() {
  db::Query& q = Q_DivergenciaHomologacaoBoleto;
  // Closed first, so that a second call binds the pairs and reads the divergences again.
  q.close();
  q.param("PARES") = pares_;
  q.open();
  // Closes the statement on every way out, exceptions included. Being declared before the data
  // source, the report and the preview, it is destroyed after them, so none of them outlives the
  // open rows.
  struct Fecha {
    db::Query& q;
    ~Fecha() { q.close(); }
  } fecha{q};
  usuario_ = ObtemUsuarioBanco();
  // Has to come before MontaRelatorio, which draws the logo only if it is already loaded.
  ppR_DivergenciaHomologacaoBeforePrint();
  report::QuerySource dados(q);
  report::Report relatorio;
  MontaRelatorio(relatorio, dados);
  // The form is the owner, but the unique_ptr deletes the preview when this method ends, even by
  // an exception. The report is a local too, so Execute must be done with it on return.
  auto* preview = new TCF_Preview7(this);
  std::unique_ptr<TCF_Preview7> dono(preview);
  preview->Execute(relatorio);
}
