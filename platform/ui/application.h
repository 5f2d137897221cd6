// A module's application object: owner of its long-lived components and forms,
// and the place where an event's failure is reported.
#pragma once

#include <exception>
#include <functional>
#include <string>

#include "platform/ui/component.h"

namespace ui {

class Application : public Component {
 public:
  explicit Application(std::string title = {});
  ~Application() override;

  const std::string& title() const { return title_; }
  // The hidden main window that later forms take as their owner window.
  void ensure_main_window() { main_window_ = true; }
  bool has_main_window() const { return main_window_; }

  // Runs an event handler: a silent abort ends it quietly, any other failure
  // is shown in an error box. Returns false when the handler did not finish.
  // Forms released during the handler are freed when the outermost event ends.
  bool dispatch(const std::function<void()>& handler);
  void show_exception(const std::exception& e);

 private:
  std::string title_;
  bool main_window_ = false;
};

// The application that runs the person's actions (person.h) and so reports
// their failures; a plain one until a module installs its own.
Application& current_application();
// Installs `app` (nullptr restores the plain one); returns the previous one.
Application* set_current_application(Application* app);

// The grid and editor pack that forms need: initialised before the first form,
// finalised before the library that loaded it goes away.
namespace component_pack {
void initialize();
void finalize();
bool initialized();
// The complaint of a pack still initialised at unload, or nullptr.
const char* unload_complaint();
}  // namespace component_pack

}  // namespace ui
