// The report preview played by a person: paging, the page number box, zoom,
// the scroll keys, printing and the generation once per showing.
#include "framework/preview.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/ui/driver.h"
#include "platform/ui/person.h"

namespace fs = std::filesystem;

namespace {

// 120 numbered rows of 20 points on pages of 400 x 600 points: 25 rows a page,
// five pages.
struct Listing {
  // The report keeps a pointer to this object's table and the detail expression captures this
  // object, so a Listing must stay where it was built: a copy would go on reading the first one's
  // rows and counting there.
  Listing() : rows({"NUM"}) {
    for (int i = 1; i <= 120; ++i) rows.add_row({std::to_string(i)});
    r.title = "Listagem";
    r.page = {400, 600, 20, 20, 20, 20};
    r.data = &rows;
    r.page_header.height = 40;
    r.page_header.expression(
        0, 0, 360, 14, [](const report::Context& c) { return "Página " + std::to_string(c.page); });
    r.detail.height = 20;
    r.detail.expression(0, 0, 200, 14, [this](const report::Context& c) {
      // Counts evaluations of the expression, not rows, so the number shows whether the report was
      // laid out again. It adds up over the life of the object.
      ++rows_laid_out;
      return "Linha " + c.field("NUM");
    });
  }
  report::Table rows;
  report::Report r;
  int rows_laid_out = 0;
};

std::string focused_name(ui::Form& f) {
  return f.focused_control() ? f.focused_control()->name() : "(none)";
}

// Shows the preview of the listing; `step` is the person's turn inside it,
// after which the person closes it with "Sair".
struct PreviewRun {
  ui::ScriptedDriver driver;
  Listing listing;
  // The step has to be queued before Execute, because Execute returns only after the preview has
  // closed and the driver plays the step in between. A failed ASSERT inside the step leaves just
  // the step, so the closing click still follows.
  void run(std::function<void(TCF_Preview7&)> step) {
    driver.then_in_as<TCF_Preview7>([step](TCF_Preview7& p) {
      step(p);
      ASSERT_TRUE(ui::click(*p.B_Sair));
    });
    TCF_Preview7 preview;
    preview.Execute(listing.r);
    // Without this check a preview that never played the script would pass, since the expectations
    // inside the step would not have run.
    EXPECT_TRUE(driver.script_used_up());
  }
};

TEST(PreviewOpen, ShowsTheFirstPageAtPageWidth) {
  PreviewRun run;
  run.run([](TCF_Preview7& p) {
    EXPECT_EQ(p.caption(), "Visualização");
    EXPECT_EQ(p.ppViewer1.page_count(), 5);
    EXPECT_EQ(p.ppViewer1.page(), 1);
    EXPECT_EQ(p.ppViewer1.zoom_mode(), report::ZoomMode::PageWidth);
    EXPECT_EQ(p.ppViewer1.v_scroll(), 0);
    EXPECT_EQ(p.AdrockComboBox1->text(), "Largura da Página");
    // The page number box has the focus from the start, which is what lets the scroll keys work
    // without a click.
    EXPECT_EQ(focused_name(p), "NumEdit1");
    EXPECT_EQ(p.NumEdit1->text(), "1");
    EXPECT_EQ(p.L_Status->caption(), "Página 1 de 5");
    // The pages vector counts from 0 while page() counts from 1, so index 1 is page 2. It is
    // already laid out although page 1 is showing.
    EXPECT_TRUE(p.ppViewer1.document().pages[1].shows("Página 2"));
  });
}

TEST(PreviewPages, ButtonsAndThePageNumberBox) {
  struct Step {
    const char* what;
    std::function<void(TCF_Preview7&)> act;
    int page;
  };
  // The steps share one preview and each starts on the page the one before it left, so their order
  // matters. Numbers outside the report are brought to the nearest page: 99 goes to 5 and 0 goes
  // to 1. The buttons stop at both ends in the same way.
  const Step steps[] = {
      {"next", [](TCF_Preview7& p) { ui::click(*p.B_Proxima); }, 2},
      {"next again", [](TCF_Preview7& p) { ui::click(*p.B_Proxima); }, 3},
      {"prior", [](TCF_Preview7& p) { ui::click(*p.B_Anterior); }, 2},
      {"last", [](TCF_Preview7& p) { ui::click(*p.B_Ultima); }, 5},
      {"next on the last", [](TCF_Preview7& p) { ui::click(*p.B_Proxima); }, 5},
      {"first", [](TCF_Preview7& p) { ui::click(*p.B_Primeira); }, 1},
      {"prior on the first", [](TCF_Preview7& p) { ui::click(*p.B_Anterior); }, 1},
      {"3 and Enter",
       [](TCF_Preview7& p) {
         ui::type_into(*p.NumEdit1, "3");
         ui::press(p, "Enter");
       },
       3},
      {"beyond the last",
       [](TCF_Preview7& p) {
         ui::type_into(*p.NumEdit1, "99");
         ui::press(p, "Enter");
       },
       5},
      {"0 goes to the first",
       [](TCF_Preview7& p) {
         ui::type_into(*p.NumEdit1, "0");
         ui::press(p, "Enter");
       },
       1},
      {"leaving the box",
       [](TCF_Preview7& p) {
         // Leaving the box goes to the typed page just as Enter does.
         ui::type_into(*p.NumEdit1, "4");
         ui::press(p, "Tab");
       },
       4},
      {"a letter is no page",
       [](TCF_Preview7& p) {
         // The number box refuses the "x", so only the 2 is left when Enter is pressed.
         ui::type_into(*p.NumEdit1, "2x");
         ui::press(p, "Enter");
       },
       2},
  };
  PreviewRun run;
  run.run([&](TCF_Preview7& p) {
    for (const Step& s : steps) {
      SCOPED_TRACE(s.what);
      s.act(p);
      EXPECT_EQ(p.ppViewer1.page(), s.page);
      // The box is rewritten with the page actually reached, so after typing 99 it reads 5.
      EXPECT_EQ(p.NumEdit1->text(), std::to_string(s.page));
      EXPECT_EQ(p.L_Status->caption(), "Página " + std::to_string(s.page) + " de 5");
    }
  });
}

TEST(PreviewKeys, ScrollThePageInsteadOfEditing) {
  PreviewRun run;
  run.run([](TCF_Preview7& p) {
    report::Viewer& v = p.ppViewer1;
    ASSERT_EQ(focused_name(p), "NumEdit1");
    const int step = v.line_step;
    // One value serves for all pages because they have the same size and the zoom does not change
    // while the table runs.
    const int bottom = v.v_scroll_max();
    ASSERT_GT(bottom, 10 * step);  // the page is taller than the window

    struct Key {
      const char* stroke;
      int page, v;  // after the key; v -1: the bottom of the page
    };
    // The keys build on one another from page 1, position 0. PgDn and PgUp move ten line steps,
    // from 1 to 11 and back, and stop at the edge: PgUp from one step ends at 0, not on another
    // page. They turn the page only when already at the edge, and Up and Down do not turn it at
    // all. Ctrl+End and Ctrl+Home change the page but keep the scroll position, which is why
    // Ctrl+Home arrives on page 1 at the bottom.
    const Key keys[] = {
        {"Down", 1, step},
        {"Down", 1, 2 * step},
        {"Up", 1, step},
        {"PgDn", 1, 11 * step},
        {"PgUp", 1, step},
        {"PgUp", 1, 0},
        {"Up", 1, 0},
        {"End", 1, -1},
        {"Down", 1, -1},
        {"PgDn", 2, 0},   // at the bottom of page 1: page 2 from its top
        {"PgUp", 1, -1},  // at the top of page 2: page 1 from its bottom
        {"Home", 1, 0},
        {"PgUp", 1, 0},  // the first page has none before it
        {"Ctrl+End", 5, 0},
        {"End", 5, -1},
        {"PgDn", 5, -1},  // the last page has none after it
        {"Ctrl+Home", 1, -1},
        {"Ctrl+Shift+End", 1, -1},  // Ctrl with another modifier only scrolls
        {"Ctrl+Shift+Home", 1, 0},
    };
    for (const Key& k : keys) {
      SCOPED_TRACE(k.stroke);
      // The strokes go to the focused number box, which has to pass them on to the viewer instead
      // of moving its own caret.
      ASSERT_TRUE(ui::press(p, k.stroke));
      EXPECT_EQ(v.page(), k.page);
      EXPECT_EQ(v.v_scroll(), k.v < 0 ? bottom : k.v);
      EXPECT_EQ(p.NumEdit1->text(), std::to_string(k.page));  // nothing was typed
    }

    // Left and Right need a page wider than the window.
    v.set_viewport(600, 500);
    ASSERT_TRUE(ui::choose(*p.AdrockComboBox1, 8));  // 150%
    // More than two steps of room are needed, or the second Right would stop at the edge and the
    // count below would be wrong.
    ASSERT_GT(v.h_scroll_max(), 2 * step);
    // Choosing a zoom must have returned the focus, since Left and Right are pressed on the form
    // and have to arrive at the box.
    ASSERT_EQ(focused_name(p), "NumEdit1");
    ASSERT_TRUE(ui::press(p, "Right"));
    ASSERT_TRUE(ui::press(p, "Right"));
    EXPECT_EQ(v.h_scroll(), 2 * step);
    ASSERT_TRUE(ui::press(p, "Left"));
    EXPECT_EQ(v.h_scroll(), step);
  });
}

TEST(PreviewZoom, TheListSetsTheZoomAndGivesTheFocusBack) {
  struct Case {
    int item;
    report::ZoomMode mode;
    double percent;  // for Percent
  };
  // Page width is tried last because the preview opens with it; as the first case it would pass
  // even if the list did nothing.
  const Case cases[] = {
      {1, report::ZoomMode::WholePage, 0}, {2, report::ZoomMode::Percent, 100},
      {3, report::ZoomMode::Percent, 10},  {4, report::ZoomMode::Percent, 25},
      {5, report::ZoomMode::Percent, 50},  {6, report::ZoomMode::Percent, 75},
      {7, report::ZoomMode::Percent, 100}, {8, report::ZoomMode::Percent, 150},
      {0, report::ZoomMode::PageWidth, 0},
  };
  PreviewRun run;
  run.run([&](TCF_Preview7& p) {
    for (const Case& c : cases) {
      SCOPED_TRACE(p.AdrockComboBox1->items[static_cast<std::size_t>(c.item)]);
      // The shortcut only moves the focus to the list; the zoom changes with the choice that
      // follows.
      ASSERT_TRUE(ui::press(p, "Ctrl+Z"));
      ASSERT_EQ(focused_name(p), "AdrockComboBox1");
      ASSERT_TRUE(ui::choose(*p.AdrockComboBox1, c.item));
      EXPECT_EQ(p.ppViewer1.zoom_mode(), c.mode);
      if (c.mode == report::ZoomMode::Percent) {
        EXPECT_DOUBLE_EQ(p.ppViewer1.zoom(), c.percent);
      }
      // With the focus back in the page box, the scroll keys work again straight after a zoom
      // change.
      EXPECT_EQ(focused_name(p), "NumEdit1");
    }
    // "Tamanho Normal" and "100%" give the same page.
    ui::choose(*p.AdrockComboBox1, 2);
    const int normal = p.ppViewer1.page_width_px();
    ui::choose(*p.AdrockComboBox1, 7);
    // Equal widths in pixels show that the two entries agree in what is drawn and not only in the
    // reported percentage.
    EXPECT_EQ(p.ppViewer1.page_width_px(), normal);
    // Keys in the list choose an item as well.
    ASSERT_TRUE(ui::press(p, "Ctrl+G"));
    EXPECT_EQ(focused_name(p), "NumEdit1");
  });
}

TEST(PreviewGeneration, OncePerShowing) {
  PreviewRun run;
  // One preview object is used for both showings, so run() does not fit here, as it builds a new
  // one on each call.
  TCF_Preview7 preview;
  int per_showing = 0;
  for (int showing = 1; showing <= 2; ++showing) {
    // The step captures by reference and runs inside Execute, so it sees the per_showing value
    // that is filled in after this call.
    run.driver.then_in_as<TCF_Preview7>([&](TCF_Preview7& p) {
      EXPECT_TRUE(p.Gerado());
      // The counter runs on across showings, so the second has to reach exactly twice the first:
      // if one generation counted 120, then 240 is expected here.
      EXPECT_EQ(run.listing.rows_laid_out, showing * per_showing);
      // The focus leaves the box and comes back: no new generation.
      ASSERT_TRUE(ui::focus(*p.AdrockComboBox1));
      ASSERT_TRUE(ui::focus(*p.NumEdit1));
      ASSERT_TRUE(ui::press(p, "Ctrl+G"));
      EXPECT_EQ(run.listing.rows_laid_out, showing * per_showing);
      ASSERT_TRUE(ui::press(p, "Esc"));  // "Sair"
    });
    if (showing == 1) {
      // A separate listing measures what a single generation costs without touching the counter
      // under test. Measuring is needed because the expression may be evaluated more than once for
      // a row.
      Listing probe;
      probe.r.generate();
      per_showing = probe.rows_laid_out;
      ASSERT_GE(per_showing, 120);
    }
    preview.Execute(run.listing.r);
    EXPECT_FALSE(preview.visible());
  }
  EXPECT_TRUE(run.driver.script_used_up());
}

TEST(PreviewPrint, WritesThePdfWhereTheDriverSays) {
  const fs::path dir = fs::temp_directory_path() / ("preview_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string by_button = (dir / "botao.pdf").string();
  const std::string by_menu = (dir / "menu.pdf").string();
  PreviewRun run;
  // The answers are used in the order they are queued, so they must match the three print requests
  // below: the button gets a file, Ctrl+P is cancelled and the menu gets a file.
  run.driver.then_file(by_button);
  run.driver.then_file(std::nullopt);  // the person cancels
  run.driver.then_file(by_menu);
  run.run([&](TCF_Preview7& p) {
    ASSERT_TRUE(ui::click(*p.B_Imprime));
    ASSERT_TRUE(ui::press(p, "Ctrl+P"));
    ASSERT_TRUE(ui::click(*p.Imprime1));
  });
  // The cancelled request counts as well, because the prompt was shown.
  ASSERT_EQ(run.driver.files_shown().size(), 3u);
  EXPECT_EQ(run.driver.files_shown()[0].type, ui::FilePrompt::Type::Print);
  for (const std::string& path : {by_button, by_menu}) {
    std::ifstream in(path, std::ios::binary);
    // Five bytes are enough for the signature that opens a PDF file.
    std::string head(5, '\0');
    ASSERT_TRUE(in.read(head.data(), 5)) << path;
    EXPECT_EQ(head, "%PDF-");
  }
  // Exactly two files means that the cancelled print wrote nothing under any name.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
  fs::remove_all(dir);
}

TEST(PreviewControls, CaptionsHintsAndShortcuts) {
  // The preview is neither shown nor given a report, so all the texts checked here must be in
  // place after construction.
  TCF_Preview7 p;
  struct Hint {
    ui::Control* control;
    const char* caption;
    const char* hint;
  };
  const Hint hints[] = {
      {p.B_Sair, "&Sair", "Fechar a janela"},
      {p.B_Imprime, "&Imprime", "Imprimir o relatório"},
      {p.B_Primeira, "", "Primeira página"},
      {p.B_Anterior, "", "Página anterior"},
      {p.B_Proxima, "", "Próxima página"},
      {p.B_Ultima, "", "Última página"},
      {p.NumEdit1, "", "Ir para a página ..."},
      {p.AdrockComboBox1, "", "Zoom"},
      {p.L_Paginacao, "Paginação", ""},
      {p.L_Zoom, "Zoom", ""},
      {p.L_Status, "...", ""},
  };
  for (const Hint& h : hints) {
    EXPECT_EQ(h.control->caption(), h.caption) << h.control->name();
    EXPECT_EQ(h.control->hint(), h.hint) << h.control->name();
  }
  EXPECT_EQ(p.NumEdit1->Alignment(), TNumEdit::TAlignment::Center);
  EXPECT_EQ(p.NumEdit1->Decimals(), 0);
  EXPECT_TRUE(p.NumEdit1->ShowSeparator());
  // The order matters as much as the wording, because the zoom is chosen by position: 0 is the
  // page width and 8 is 150%.
  EXPECT_EQ(p.AdrockComboBox1->items,
            (std::vector<std::string>{"Largura da Página", "Página Inteira", "Tamanho Normal",
                                      "10%", "25%", "50%", "75%", "100%", "150%"}));
  struct Item {
    ui::MenuItem* item;
    const char* caption;
    const char* shortcut;
  };
  const Item items[] = {{p.Imprime1, "Imprime", "Ctrl+P"},
                        {p.IrParaPagina1, "Ir para página ...", "Ctrl+G"},
                        {p.Zoom1, "Zoom", "Ctrl+Z"},
                        {p.Sair1, "Sair", "Esc"}};
  for (const Item& i : items) {
    EXPECT_EQ(i.item->caption(), i.caption);
    // The shortcut is turned into text so that a mismatch prints as a readable key name.
    EXPECT_EQ(ui::key_stroke_text(i.item->shortcut()), i.shortcut);
  }
}

}  // namespace
