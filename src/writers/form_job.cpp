#include "writers/form_job.h"

#include "remittance/arquivo_remessa_detalhe.h"

namespace writers {
namespace {

class FormServices final : public Services {
 public:
  explicit FormServices(TF_ArquivoRemessaDetalhe& form) : form_(form) {}
  void show_error(const std::string& message) override { form_.ExibeMensagem(message, erro); }
  std::string sacador_address(const std::string& cpf_cnpj) override {
    db::Query& q = form_.Q_BradescoRegistro7;
    q.close();
    q.param("CNPJ") = cpf_cnpj;
    q.open();
    if (q.eof()) return {};
    return q.field("endereco").as_string() + q.field("cep").as_string() +
           q.field("cidade").as_string() + q.field("uf").as_string();
  }

 private:
  TF_ArquivoRemessaDetalhe& form_;
};

db::Query& statement_of(const Layout& layout, TF_ArquivoRemessaDetalhe& form) {
  switch (layout.statement) {
    case Statement::ArquivoItau:
      return form.Q_ArquivoItau;
    case Statement::ArquivoReal:
      return form.Q_ArquivoReal;
    default:
      return form.qryRemessaCNAB400;
  }
}

}  // namespace

void write_from_form(const Layout& layout, TF_ArquivoRemessaDetalhe& form) {
  write_from_form(layout, form, write_file);
}

void write_from_form(const Layout& layout, TF_ArquivoRemessaDetalhe& form, const WriteJob& write) {
  QuerySource rows(statement_of(layout, form));
  FormServices services(form);
  Job job;
  job.path = form.nome_arquivo;
  job.item = form.rgLayout->item_index();
  job.rows = &rows;
  job.services = &services;
  write(layout, job);
}

}  // namespace writers
