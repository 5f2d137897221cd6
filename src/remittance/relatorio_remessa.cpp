/*
 * Lays out the remittance list on A4: page header, one detail line per row, totals and footer.
 * Nothing is read here; the fields and expressions fetch their values from `dados` when the report
 * is printed, so `dados` must outlive the report's use. The column positions are written
 * separately in the header, detail and summary and have to agree.
 */
#include "remittance/relatorio_remessa.h"

#include "framework/num_edit.h"
#include "platform/text/datetime.h"

namespace {

using report::Align;
using report::Context;

// One format for the line amounts and the totals, so a total reads like the column above it.
std::string Valor(double v) {
  return FormataNumero(v, 2, true);
}

// Adds a right-aligned amount at the height of the detail fields and returns it for further
// styling.
report::Text& Numero(report::Band& b, double x, double w, report::Expression e) {
  report::Text& t = b.expression(x, 2, w, 12, std::move(e));
  t.align = Align::Right;
  return t;
}

}  // namespace

void MontaRelatorioRemessa(report::Report& r, report::DataSource& dados,
                           const std::string& logo_png) {
  r.title = "Remessa Bancária";
  r.page = report::PageSetup::a4();
  r.data = &dados;
  // The fields whose totals the summary asks for through sum(); a new total needs its field here
  // as well.
  r.sums = {"VALOR", "VALOR_ABATIMENTO"};

  report::Band& h = r.page_header;
  h.height = 110;
  if (!logo_png.empty()) h.image(0, 0, 90, 40, logo_png);
  report::Text& titulo = h.text(100, 0, 400, 18, "Remessa de Títulos Bancários");
  titulo.font.size = 14;
  titulo.font.bold = true;
  h.text(100, 22, 50, 12, "Empresa:");
  h.field(150, 22, 400, 12, "RAZAO_SOCIAL_EMPRESA");
  h.text(100, 36, 50, 12, "Banco:");
  h.field(150, 36, 300, 12, "NOME_BANCO");
  h.text(0, 52, 50, 12, "Remessa:");
  h.field(50, 52, 80, 12, "SEQUENCIAL_REMESSA");
  h.text(140, 52, 90, 12, "Número Remessa: ");
  h.field(230, 52, 60, 12, "NUMERO_REMESSA");
  h.text(300, 52, 30, 12, "Data:");
  h.field(330, 52, 120, 12, "DATA_REMESSA");
  // Left edge and width of each title, repeated by the detail fields. "Valor" starts at 328 and is
  // 60 wide, so it ends at 388, 4 short of "Instrução" at 392.
  const struct {
    double x, w;
    const char* titulo;
    bool direita;
  } colunas[] = {{0, 60, "No. Título", false},       {62, 150, "Sacado", false},
                 {214, 55, "Emissão", false},        {271, 55, "Vencimento", false},
                 {328, 60, "Valor", true},           {392, 110, "Instrução", false},
                 {504, 75, "Valor Abatimento", true}};
  for (const auto& c : colunas) {
    report::Text& t = h.text(c.x, 80, c.w, 12, c.titulo);
    t.font.bold = true;
    if (c.direita) t.align = Align::Right;
  }
  h.line(0, 96, r.page.body_width(), 96);

  report::Band& d = r.detail;
  d.height = 14;
  d.field(0, 2, 60, 12, "NUMERO_TITULO");
  d.field(62, 2, 150, 12, "RAZAO_SOCIAL_CLIENTE");
  d.field(214, 2, 55, 12, "DATA_EMISSAO");
  d.field(271, 2, 55, 12, "DATA_VENCIMENTO");
  // An expression instead of a plain field, so that the amount passes through Valor on each row.
  Numero(d, 328, 60, [](const Context& c) { return Valor(c.number("VALOR")); });
  d.field(392, 2, 110, 12, "DESCRICAO_INSTRUCAO");
  Numero(d, 504, 75, [](const Context& c) { return Valor(c.number("VALOR_ABATIMENTO")); });

  report::Band& s = r.summary;
  s.height = 18;
  s.line(0, 1, r.page.body_width(), 1);
  s.text(214, 4, 60, 12, "Total").font.bold = true;
  // Same left edge and width as the detail amounts, which keeps the totals under their columns.
  Numero(s, 328, 60, [](const Context& c) { return Valor(c.sum("VALOR")); });
  Numero(s, 504, 75, [](const Context& c) { return Valor(c.sum("VALOR_ABATIMENTO")); });

  report::Band& f = r.page_footer;
  f.height = 16;
  f.line(0, 0, r.page.body_width(), 0);
  f.text(0, 3, 160, 12, "Tarvo - Sistemas Corporativos");
  // Read once at layout, so every page shows the same time.
  const std::string emissao = text::DateTime::now().format("dd/mm/yyyy hh:nn:ss");
  f.text(170, 3, 45, 12, "Emissão:");
  f.text(215, 3, 110, 12, emissao);
  f.text(330, 3, 30, 12, "Pag.:");
  f.expression(360, 3, 40, 12, [](const Context& c) { return std::to_string(c.page); });
  f.text(410, 3, 45, 12, "Usuário:");
  // The user comes from the rows, so `dados` must carry USUARIO_USER.
  f.field(455, 3, 120, 12, "USUARIO_USER");
}
