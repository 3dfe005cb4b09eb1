#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/display/group.h"

namespace lumora::platform {

class Engine;

// The device's alert: a title, a message and its buttons in the given order (two side
// by side, left to right; one or three and more stacked), drawn in the app so that it
// works headless and the driver can press a button by its caption. Any button closes
// the alert, then on_button gets the button's index (from 0).
class SystemAlert : public Group {
 public:
  SystemAlert(std::string title, std::string message, std::vector<std::string> buttons,
              RectF screen);

  std::function<void(int)> on_button;
  const std::vector<std::string>& buttons() const { return buttons_; }
  void close();

  std::string_view kind() const override { return "systemalert"; }

 private:
  void chosen(int index);
  std::vector<std::string> buttons_;
};

// Opens the alert above everything; nothing under it takes a touch while it is open.
SystemAlert& show_system_alert(Engine& engine, std::string title, std::string message,
                               std::vector<std::string> buttons,
                               std::function<void(int)> on_button);

}  // namespace lumora::platform
