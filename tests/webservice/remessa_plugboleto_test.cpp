// The web-service wizard played through the list form's New command: its five
// selection modes, one remittance per web-service instruction type, undo,
// taking instructions out, and finishing on the result page.
#include "webservice/remessa_plugboleto.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/db/query.h"
#include "platform/ui/person.h"
#include "remittance/arquivo_remessa.h"
#include "shared/global_library.h"
#include "webservice/plugboleto_fixture.h"
#include "webservice/remessa_plugboleto_detalhe.h"

namespace {

// Wallet, instruction types (two with a web-service occurrence and pending
// instructions, one with an occurrence and none, one without) and a third
// title of another species in borderô 9100. Instructions: 9001 of title P1,
// 9002 and 9003 of P2 (dated 20/05 in the afternoon), 9004 of P3, 9005 of
// the type without occurrence.
const char* const kPendentes = R"sql(
INSERT INTO tarvo_fin.carteira (codigo_carteira, descricao, imprime_boleto) VALUES (9001, 'CART', 0);
INSERT INTO tarvo_fin.especie_cobranca (id_especie_cobranca, descricao, codigo_carteira)
  VALUES (9001, 'COBRANCA PLUG', 9001);
INSERT INTO tarvo_fin.especie_titulo (sequencial_especie_titulo, codigo_especie) VALUES (10, 'DS');
INSERT INTO tarvo_fin.bordero (sequencial_bordero, codigo_empresa, data) VALUES (9100, 9, '2025-05-01');
INSERT INTO tarvo_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, ocorrencia_plugboleto)
  VALUES (9001, 'REGISTRA PLUG', 99), (9002, 'BAIXA PLUG', 98), (9003, 'VENCIMENTO PLUG', 0),
         (9004, 'SEM PLUG', NULL);
INSERT INTO tarvo_fin.instrucao_banco (codigo_banco, codigo_instrucao_cobranca, codigo_instrucao)
  VALUES (9001, 9001, 1), (9001, 9002, 2), (9001, 9003, 6), (9001, 9004, 9);
INSERT INTO tarvo_fin.titulo_receber
  (sequencial_titulo_receber, codigo_empresa, codigo_cliente, numero_titulo,
   sequencial_especie_titulo, data_emissao, data_vencimento, valor, id_integracao_plugboleto,
   sequencial_bordero)
VALUES (9003, 9, 9, 'P3', 10, '2025-01-01', '2025-02-01', 30, 'C3', 9100);
UPDATE tarvo_fin.titulo_receber SET codigo_banco = 9001, codigo_empresa_local = 9,
  id_especie_cobranca = 9001, sequencial_conta_corrente = 9401;
INSERT INTO tarvo_fin.instrucao_titulo
  (sequencial_instrucao_receber, sequencial_titulo_receber, codigo_instrucao_cobranca, data)
VALUES (9001, 9001, 9001, '2025-05-10'), (9002, 9002, 9001, '2025-05-20 15:00'),
       (9003, 9002, 9002, '2025-05-20 08:00'), (9004, 9003, 9001, '2025-06-01'),
       (9005, 9001, 9004, '2025-05-10');
)sql";

// Shows the list form over the seeded rows with account 9401 typed in, which is the state every
// test starts from. A test hands novo a step that plays the wizard, captures what it sees into
// local variables, and checks them once novo has returned.
class Assistente : public testing_support::PlugBoletoTest {
 protected:
  void SetUp() override {
    PlugBoletoTest::SetUp();
    roda(kPendentes);
    lista = std::make_unique<TF_ArquivoRemessa>(nullptr);
    // The global pointer is set before create and show, so the form can already be found through
    // it while those run.
    F_ArquivoRemessa = lista.get();
    lista->create();
    lista->show();
    ASSERT_TRUE(ui::type_into(*lista->EDT_ContaCorrente, "9401"));
    ui::focus(*lista->cxGrid1);
  }
  void TearDown() override {
    // Cleared before the form is destroyed, so the global never points at a dead object. The form
    // in turn goes before the base class tears down what it was built on.
    F_ArquivoRemessa = nullptr;
    lista.reset();
    PlugBoletoTest::TearDown();
  }
  // Opens the wizard from the list's New command; `passo` is the person's
  // turn in it.
  void novo(std::function<void(TF_RemessaPlugBoleto&)> passo) {
    // The step has to be queued first: the click opens the wizard, and the tests read the step's
    // results as soon as novo returns.
    pessoa->then_in_as<TF_RemessaPlugBoleto>(std::move(passo));
    ui::click(*lista->B_Novo);
  }
  // The wizard's remittances: "instruction type:instruction keys" of each.
  std::string remessas_novas() {
    // The inner query builds one text per remittance, and the outer one joins the texts in sorted
    // order, which makes the result comparable. Remittance 9410 belongs to the fixture and is
    // skipped. A remittance without instructions yields null, which string_agg passes over, so ""
    // means that no instruction sits in a new remittance, not that the table has no new row.
    return valor(
        "SELECT string_agg(tipos, ' ' ORDER BY tipos) FROM (SELECT string_agg(DISTINCT "
        "i.codigo_instrucao_cobranca::text, ',') || ':' || "
        "string_agg(i.sequencial_instrucao_receber"
        "::text, ',' ORDER BY i.sequencial_instrucao_receber) tipos FROM tarvo_fin.remessa r LEFT "
        "JOIN tarvo_fin.instrucao_titulo i ON i.sequencial_remessa = r.sequencial_remessa WHERE "
        "r.sequencial_remessa <> 9410 GROUP BY r.sequencial_remessa) x");
  }
  // Keys of the instructions that are in no remittance. 9005 stays among them even after filing,
  // because its type has no web-service occurrence.
  std::string livres() {
    return valor(
        "SELECT string_agg(sequencial_instrucao_receber::text, ',' "
        "ORDER BY sequencial_instrucao_receber) FROM "
        "tarvo_fin.instrucao_titulo WHERE sequencial_remessa IS NULL");
  }
  std::unique_ptr<TF_ArquivoRemessa> lista;
};

// The cases share one database, so each starts from a clean state only because leaving the wizard
// undid the one before. A case that fails to undo therefore also upsets those after it.
TEST_F(Assistente, FiveModesFileOneRemittancePerTypeAndCancelUndoesThem) {
  struct Caso {
    const char* nome;
    std::function<void(TF_RemessaPlugBoleto&)> escolhe;
    const char* remessas;  // "type:instructions" per remittance
    int linhas;
  };
  // The four instructions with a web-service type split by that type: 9001, 9002 and 9004 go to
  // one remittance and 9003 to another. Type 9003 has an occurrence but no instruction, so it adds
  // nothing to the expected text.
  const std::vector<Caso> casos = {
      {"Todas", [](TF_RemessaPlugBoleto& w) { ui::click(*w.RB_Todas); },
       "9001:9001,9002,9004 9002:9003", 4},
      {"Todas, species DS",
       [](TF_RemessaPlugBoleto& w) {
         // No mode button is clicked here, so the case also relies on the mode the wizard opens
         // with. P3 is the one title of species DS, and 9004 its one instruction.
         ui::click(*w.CHK_Especie);
         ui::type_into(*w.EDT_Especie, "DS");
       },
       "9001:9004", 1},
      {"Geradas em 20/05",
       [](TF_RemessaPlugBoleto& w) {
         ui::click(*w.RB_GeradasEm);
         // Both ends are the same day without a time, yet 9002 at 15:00 and 9003 at 08:00 are
         // expected, so the final date has to cover its whole day.
         w.CXD_DataInicial->set_date(text::DateTime::from(2025, 5, 20));
         w.CXD_DataFinal->set_date(text::DateTime::from(2025, 5, 20));
       },
       "9001:9002 9002:9003", 2},
      {"Título Avulso P2",
       [](TF_RemessaPlugBoleto& w) {
         // P2 has two instructions of different types, so a single title still gives two
         // remittances.
         ui::click(*w.RB_TituloAvuslo);
         ui::type_into(*w.EDT_Avulso, "P2");
       },
       "9001:9002 9002:9003", 2},
      {"Borderô 9100",
       [](TF_RemessaPlugBoleto& w) {
         // Borderô 9100 holds P3 alone, hence the same result as filtering by its species.
         ui::click(*w.RB_Bordero);
         ui::type_into(*w.EDT_Bordero, "9100");
       },
       "9001:9004", 1},
      {"Pastas fechadas", [](TF_RemessaPlugBoleto& w) { ui::click(*w.RB_PastaFechada); },
       "9001:9001,9002,9004 9002:9003", 4},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    std::string durante;
    // No real count is -1, so a step that never ran, or stopped early, cannot pass for an empty
    // result.
    int linhas = -1;
    novo([&](TF_RemessaPlugBoleto& w) {
      c.escolhe(w);
      // ASSERT_TRUE inside the lambda leaves the lambda and not the test; the checks after novo
      // then still run, against the starting values.
      ASSERT_TRUE(ui::click(*w.B_Adiciona));
      // Read while the wizard is open, since B_Sair below takes the remittances away again.
      durante = remessas_novas();
      linhas = w.CDS_InstrucaoTitulo.record_count();
      ui::click(*w.B_Sair);
    });
    EXPECT_EQ(durante, c.remessas);
    EXPECT_EQ(linhas, c.linhas);
    // Cancel put everything back.
    EXPECT_EQ(remessas_novas(), "");
    EXPECT_EQ(livres(), "9001,9002,9003,9004,9005");
    // The wizard keeps working lists in this table under keys 77 and 99, and cancelling has to
    // empty both.
    EXPECT_EQ(valor("SELECT count(*) FROM tarvo.clausula_in WHERE chave IN (77, 99)"), "0");
    EXPECT_EQ(F_RemessaPlugBoleto, nullptr);
  }
}

// Type 9001 changes the title's rebate; P1 gets a later 9001 (9008). Mode 4
// leaves an instruction out for a later change of its own type only (9001,
// not 9003, whose later change 9002 is of type 9001); mode 1 for any.
TEST_F(Assistente, ClosedManifestsLeaveOutOnlyForALaterChangeOfTheSameType) {
  // P1 now has two instructions of type 9001, dated 10 and 15 May, so 9001 gives way to 9008 in
  // both modes. On P2, 9003 at 08:00 is followed by 9002 at 15:00 of the same day, so the time of
  // day decides which one is later.
  roda(
      "UPDATE tarvo_fin.instrucao_cobranca SET atualiza_titulo = 1, campo_modificacao = 'A', "
      "tipo_modificacao = 'U' WHERE codigo_instrucao_cobranca = 9001;"
      "INSERT INTO tarvo_fin.instrucao_titulo (sequencial_instrucao_receber, "
      "sequencial_titulo_receber, codigo_instrucao_cobranca, data) VALUES (9008, 9001, 9001, "
      "'2025-05-15')");
  const struct {
    const char* nome;
    // A pointer to member names the button before a wizard exists; each session applies it to its
    // own form.
    ui::RadioButton* TF_RemessaPlugBoleto::*modo;
    const char* remessas;
  } casos[] = {
      {"Pastas fechadas", &TF_RemessaPlugBoleto::RB_PastaFechada, "9001:9002,9004,9008 9002:9003"},
      {"Todas", &TF_RemessaPlugBoleto::RB_Todas, "9001:9002,9004,9008"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    std::string durante;
    novo([&](TF_RemessaPlugBoleto& w) {
      ui::click(*(w.*c.modo));
      ASSERT_TRUE(ui::click(*w.B_Adiciona));
      durante = remessas_novas();
      ui::click(*w.B_Sair);
    });
    EXPECT_EQ(durante, c.remessas);
  }
}

// Left out in every mode: an instruction of a web-service type the bank has
// no translation for (9006), and one of a title written off before today
// whose customer returned it (9007; title P4 already went to remittance 9410).
TEST_F(Assistente, NoTranslationOrAReturnedClosedTitleIsNotFiled) {
  // The return is found through a chain: title P4 is tied to outgoing note 9501, and incoming note
  // 9801, of origin 'D', names 9501 as its related note. Type 9005 has an occurrence but gets no
  // row in instrucao_banco, which is what keeps 9006 out.
  roda(R"sql(
INSERT INTO tarvo_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, ocorrencia_plugboleto)
  VALUES (9005, 'PROTESTO PLUG', 5);
INSERT INTO tarvo_nfe.nota_fiscal (id_nota_fiscal, situacao, forma_emissao) VALUES (9601, 'A', 1),
  (9602, 'A', 1);
INSERT INTO tarvo_mat.nota_saida
  (sequencial_nota_saida, codigo_empresa, nota_saida, data_emissao, valor_total, id_nota_fiscal)
  VALUES (9501, 9, 9501, '2025-01-01', 40, 9601);
INSERT INTO tarvo_mat.nota_entrada (sequencial_nota_entrada, origem, id_nota_fiscal)
  VALUES (9801, 'D', 9602);
INSERT INTO tarvo_mat.nota_entrada_documentos (sequencial_nota_entrada, nota_saida_relacionada)
  VALUES (9801, 9501);
INSERT INTO tarvo_fin.titulo_receber
  (sequencial_titulo_receber, codigo_empresa, codigo_cliente, numero_titulo,
   sequencial_especie_titulo, data_emissao, data_vencimento, valor, id_integracao_plugboleto,
   codigo_banco, codigo_empresa_local, id_especie_cobranca, sequencial_conta_corrente, data_baixa)
VALUES (9004, 9, 9, 'P4', 9, '2025-01-01', '2025-02-01', 40, 'D4', 9001, 9, 9001, 9401,
        '2025-01-15');
INSERT INTO tarvo_fin.relacionamento_titulo_receber
  (sequencial_relacionamento, sequencial_titulo_receber, sequencial_nota_saida)
  VALUES (9701, 9004, 9501);
INSERT INTO tarvo_fin.instrucao_titulo
  (sequencial_instrucao_receber, sequencial_titulo_receber, codigo_instrucao_cobranca, data,
   sequencial_remessa)
VALUES (9006, 9001, 9005, '2025-05-10', NULL), (9007, 9004, 9001, '2025-05-10', NULL),
       (9008, 9004, 9001, '2025-01-02', 9410);
)sql");
  std::string durante;
  novo([&](TF_RemessaPlugBoleto& w) {
    ui::click(*w.B_Adiciona);
    durante = remessas_novas();
    ui::click(*w.B_Sair);
  });
  // The same text as mode "Todas" gives without these rows, so neither 9006 nor 9007 was filed.
  EXPECT_EQ(durante, "9001:9001,9002,9004 9002:9003");
  // 9006 and 9007 are free because they were never taken. 9008 is absent because it still sits in
  // remittance 9410, which shows that cancelling leaves earlier remittances alone.
  EXPECT_EQ(livres(), "9001,9002,9003,9004,9005,9006,9007");
}

// The title and borderô lookups offer only titles the filing could take: a
// title of a wallet that prints boletos and without a bank number (P5, in
// borderô 9101) is not offered.
TEST_F(Assistente, LookupsLeaveOutTitlesWithoutTheirBankNumber) {
  // P5 otherwise resembles the titles that can be filed: it has a bank, an account and a pending
  // instruction of type 9001. What sets it apart is the printing wallet together with the absent
  // bank number.
  roda(R"sql(
INSERT INTO tarvo_fin.carteira (codigo_carteira, descricao, imprime_boleto) VALUES (9002, 'IMP', 1);
INSERT INTO tarvo_fin.especie_cobranca (id_especie_cobranca, descricao, codigo_carteira)
  VALUES (9002, 'COBRANCA IMPRESSA', 9002);
INSERT INTO tarvo_fin.bordero (sequencial_bordero, codigo_empresa, data) VALUES (9101, 9, '2025-05-02');
INSERT INTO tarvo_fin.titulo_receber
  (sequencial_titulo_receber, codigo_empresa, codigo_cliente, numero_titulo,
   sequencial_especie_titulo, data_emissao, data_vencimento, valor, id_integracao_plugboleto,
   codigo_banco, codigo_empresa_local, id_especie_cobranca, sequencial_conta_corrente,
   sequencial_bordero)
VALUES (9005, 9, 9, 'P5', 9, '2025-01-01', '2025-02-01', 50, 'E5', 9001, 9, 9002, 9401, 9101);
INSERT INTO tarvo_fin.instrucao_titulo
  (sequencial_instrucao_receber, sequencial_titulo_receber, codigo_instrucao_cobranca, data)
VALUES (9009, 9005, 9001, '2025-05-10');
)sql");
  std::string titulos, borderos;
  const auto primeira_coluna = [](const std::vector<std::string>& sql) {
    // Runs a lookup's own SQL on the module's connection, which shows what it would offer without
    // opening it. A blank follows each value, so "9100 " stands for exactly one row.
    db::Query q(ConexaoModulo());
    q.sql = sql;
    std::string saida;
    for (q.open(); !q.eof(); q.next()) saida += q.field(0).as_string() + " ";
    return saida;
  };
  novo([&](TF_RemessaPlugBoleto& w) {
    titulos = primeira_coluna(w.kvP_Avulsos->CorvelleOptions.SQL());
    borderos = primeira_coluna(w.kvP_Bordero->CorvelleOptions.SQL());
    ui::click(*w.B_Sair);
  });
  EXPECT_EQ(titulos.find("P5"), std::string::npos) << titulos;
  // Guards the check before it: an empty list would not contain P5 either.
  EXPECT_NE(titulos.find("P1"), std::string::npos) << titulos;
  // Borderô 9101 holds nothing but P5, so it has to drop out together with its title.
  EXPECT_EQ(borderos, "9100 ");
}

TEST_F(Assistente, ModeButtonsEnableTheirInputsOnly) {
  novo([&](TF_RemessaPlugBoleto& w) {
    // Ticked first, so that the switch to the borderô mode has a tick to remove. The mode must
    // clear the box as well as disable it.
    ui::click(*w.CHK_Especie);
    ui::click(*w.RB_Bordero);
    EXPECT_FALSE(w.CHK_Especie->checked());
    EXPECT_FALSE(w.CHK_Especie->enabled());
    EXPECT_TRUE(w.EDT_Bordero->enabled());
    EXPECT_FALSE(w.EDT_Avulso->enabled());
    ui::click(*w.RB_GeradasEm);
    EXPECT_TRUE(w.CXD_DataInicial->enabled());
    // Choosing the date mode fills in a start date by itself; the test typed none.
    EXPECT_FALSE(w.CXD_DataInicial->empty());
    EXPECT_TRUE(w.CHK_Especie->enabled());
    // With one end of the period empty, B_Adiciona has to warn and file nothing.
    w.CXD_DataFinal->clear();
    ui::click(*w.B_Adiciona);
    ui::click(*w.B_Sair);
  });
  // Exactly one message, so leaving the wizard asked nothing. The size is asserted before the list
  // is indexed.
  ASSERT_EQ(pessoa->shown().size(), 1u);
  EXPECT_EQ(pessoa->shown()[0].text, "É necessário informar a data Inicial e Final.");
  EXPECT_EQ(pessoa->shown()[0].caption, "Atenção");
  EXPECT_EQ(remessas_novas(), "");
}

TEST_F(Assistente, MarksAndTakingOutAgain) {
  novo([&](TF_RemessaPlugBoleto& w) {
    ui::click(*w.B_Adiciona);
    db::ClientDataSet& it = w.CDS_InstrucaoTitulo;
    // Marks the first row only, so that inverting leaves it clear and marks the other three:
    // "0111".
    it.first();
    it.edit();
    it.field("SELECIONA") = 1;
    it.post();
    ui::click(*w.B_InverterSelecao);
    std::string marcas;
    for (it.first(); !it.eof(); it.next()) marcas += it.field("SELECIONA").as_string();
    EXPECT_EQ(marcas, "0111");
    // Instruction 9003's remittance was sent meanwhile: nothing is taken out.
    roda(
        "UPDATE tarvo_fin.remessa SET data_envio = localtimestamp WHERE sequencial_remessa = "
        "(SELECT sequencial_remessa FROM tarvo_fin.instrucao_titulo WHERE "
        "sequencial_instrucao_receber = 9003)");
    // The answer to the confirmation must be queued before the click that asks for it.
    pessoa->then(ui::ModalResult::Yes);
    ui::click(*w.B_Remove);
    // Three rows were marked but just one belongs to a sent remittance. Still none was released,
    // so a refusal stops the whole removal and not just that row.
    EXPECT_EQ(livres(), "9005");
    // Takes the sent mark off again, so that the removal below and the undo at the end are not
    // refused.
    roda("UPDATE tarvo_fin.remessa SET data_envio = NULL");
    ui::click(*w.B_DesmarcarTodos);
    it.first();
    it.edit();
    it.field("SELECIONA") = 1;
    it.post();
    pessoa->then(ui::ModalResult::Yes);
    ui::click(*w.B_Remove);
    // One marked row leaves the grid, and three of the four remain.
    EXPECT_EQ(w.CDS_InstrucaoTitulo.record_count(), 3);
    ui::click(*w.B_Sair);
  });
  bool recusou = false;
  // Confirmations and refusals may share this list, so the text is searched for rather than
  // expected at a fixed place.
  for (const auto& p : pessoa->shown())
    recusou |=
        p.text == "Não é permitida a exclusão da instrução 9003 pois já foi gerado o arquivo!";
  EXPECT_TRUE(recusou);
  EXPECT_EQ(remessas_novas(), "");
  EXPECT_EQ(livres(), "9001,9002,9003,9004,9005");
}

TEST_F(Assistente, ConcluirKeepsTheRemittancesAndClearsTheKeys) {
  std::vector<std::string> geradas;
  std::string valor_visto, total_visto;
  // A value above a thousand with one decimal lets the checks tell the raw text, 1264,5, from the
  // displayed one, 1.264,50.
  roda("UPDATE tarvo_fin.titulo_receber SET valor = 1234.5 WHERE sequencial_titulo_receber = 9003");
  novo([&](TF_RemessaPlugBoleto& w) {
    ui::click(*w.B_Adiciona);
    for (int i = 0; i < w.DTS_InstrucaoTitulo.row_count(); ++i)
      if (w.DTS_InstrucaoTitulo.text(i, "NUMERO_TITULO") == "P3")
        valor_visto = w.DTS_InstrucaoTitulo.text(i, "VALOR");
    // Queued from inside the first step, because B_Proximo opens the result page while the
    // wizard's own step is still running.
    pessoa->then_in_as<TF_RemessaPlugBoleto_Detalhe>([&](TF_RemessaPlugBoleto_Detalhe& d) {
      EXPECT_FALSE(d.Panel_ToolBar->visible());
      for (d.CDS_Geradas.first(); !d.CDS_Geradas.eof(); d.CDS_Geradas.next())
        geradas.push_back(d.CDS_Geradas.field("DESC_INSTRUCAO").as_string() + "/" +
                          d.CDS_Geradas.field("TITULOS").as_string() + "/" +
                          d.CDS_Geradas.field("VALOR_AGREGADO").as_string());
      total_visto = d.DTS_Geradas.text(0, "VALOR_AGREGADO");
      ui::click(*d.B_Concluir);
    });
    ui::click(*w.B_Proximo);
  });
  // Three titles of 10, 20 and 1234.5 add up to 1264.5 in the first remittance. P2 counts again,
  // with its 20, in the second because it has an instruction of each type.
  EXPECT_EQ(geradas, (std::vector<std::string>{"REGISTRA PLUG/3/1264,5", "BAIXA PLUG/1/20"}));
  EXPECT_EQ(valor_visto, "1.234,50");
  EXPECT_EQ(total_visto, "1.264,50");
  EXPECT_EQ(remessas_novas(), "9001:9001,9002,9004 9002:9003");
  // Finishing keeps the remittances but clears the working lists, just as cancelling does.
  EXPECT_EQ(valor("SELECT count(*) FROM tarvo.clausula_in WHERE chave IN (77, 99)"), "0");
}

TEST_F(Assistente, VoltarReturnsToTheFirstPageWhichCanStillUndo) {
  bool visivel_de_novo = false;
  novo([&](TF_RemessaPlugBoleto& w) {
    ui::click(*w.B_Adiciona);
    pessoa->then_in_as<TF_RemessaPlugBoleto_Detalhe>(
        [&](TF_RemessaPlugBoleto_Detalhe& d) { ui::click(*d.B_Voltar); });
    ui::click(*w.B_Proximo);
    // The wizard must be back on screen and not marked as finished.
    visivel_de_novo = w.visible() && !w.ConcluiuWizard;
    // Three remittances were made, one per web-service type; the empty one was
    // deleted but its key stays listed.
    EXPECT_EQ(valor("SELECT count(*) FROM tarvo.clausula_in WHERE chave = 99"), "3");
    ui::click(*w.B_Sair);
  });
  EXPECT_TRUE(visivel_de_novo);
  EXPECT_EQ(remessas_novas(), "");
}

TEST_F(Assistente, WithoutWebServiceTypesNothingIsFiled) {
  // With no type left that has an occurrence, the wizard finds nothing to file even though the
  // instructions are still pending.
  roda("UPDATE tarvo_fin.instrucao_cobranca SET ocorrencia_plugboleto = NULL");
  novo([&](TF_RemessaPlugBoleto& w) {
    ui::click(*w.B_Adiciona);
    EXPECT_EQ(w.CDS_InstrucaoTitulo.record_count(), 0);
    ui::click(*w.B_Proximo);
    ui::click(*w.B_Sair);
  });
  EXPECT_EQ(remessas_novas(), "");
  ASSERT_FALSE(pessoa->shown().empty());
  // Only the last message is checked, so earlier ones from B_Adiciona would not matter. The list
  // is asserted non-empty first because back() on an empty vector is undefined.
  EXPECT_EQ(pessoa->shown().back().text,
            "Não existem títulos para gerar essa remessa. Por Favor, Verifique.");
}

}  // namespace
