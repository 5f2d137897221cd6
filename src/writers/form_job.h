// Runs a layout against the remittance detail form: its file name, layout
// choice, statement and message box.
#pragma once

#include <functional>

#include "writers/record_map.h"

class TF_ArquivoRemessaDetalhe;

namespace writers {

void write_from_form(const Layout& layout, TF_ArquivoRemessaDetalhe& form);
// The same through another way of writing the job (write_file by default).
using WriteJob = std::function<void(const Layout&, const Job&)>;
void write_from_form(const Layout& layout, TF_ArquivoRemessaDetalhe& form, const WriteJob& write);

// While one lives, write_from_form leaves the form alone and hands the writer's
// layout and way of writing to `take` instead, so that a writer's maps can run
// on jobs of the caller's own (the writers' property test).
class JobsTaken {
 public:
  using Take = std::function<void(const Layout&, const WriteJob&)>;
  explicit JobsTaken(Take take);
  ~JobsTaken();
  JobsTaken(const JobsTaken&) = delete;
  JobsTaken& operator=(const JobsTaken&) = delete;

 private:
  Take take_;
  Take* previous_;
};

}  // namespace writers
