/*
 * Runs event handlers and turns their failures into a false result, with an error box unless the
 * abort was silent. It also holds the pointer to the current application and the on/off state of
 * the component pack.
 */
#include "platform/ui/application.h"

#include "platform/ui/abort.h"
#include "platform/ui/driver.h"
#include "platform/ui/form.h"

namespace ui {

Application::Application(std::string title) : title_(std::move(title)) {}
Application::~Application() = default;

bool Application::dispatch(const std::function<void()>& handler) {
  // Outlives the catch clauses, so the error box is still shown within this event.
  EventScope event;
  try {
    handler();
    return true;
  } catch (const Abort&) {
    // Abort is itself a std::exception, so its clause must precede the general one.
    return false;
  } catch (const UnscriptedPrompt&) {
    throw;  // a test's script is wrong: let it fail the test
  } catch (const std::exception& e) {
    show_exception(e);
    return false;
  }
}

void Application::show_exception(const std::exception& e) {
  message_box(e.what(), title_, Icon::Error, {Button::Ok});
}

namespace {
Application plain;
Application* current = &plain;
}  // namespace

Application& current_application() {
  return *current;
}

Application* set_current_application(Application* app) {
  Application* previous = current;
  // Only the pointer is kept: restore the previous application before destroying app.
  current = app ? app : &plain;
  return previous;
}

namespace component_pack {
namespace {
bool active = false;
}
void initialize() {
  active = true;
}
void finalize() {
  active = false;
}
bool initialized() {
  return active;
}
const char* unload_complaint() {
  return active ? "Need call dxFinalize before free library!" : nullptr;
}
}  // namespace component_pack

}  // namespace ui
