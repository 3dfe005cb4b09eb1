/*
 * Returns the same theme for every name, built on first use and kept until the program ends.
 */
#include "platform/dialogs/theme.h"

#include <string>

#include "log/log.h"

namespace lumora::platform {

const DialogTheme& dialog_theme(std::string_view name) {
  static const DialogTheme win_alert1 = [] {
    DialogTheme t;
    t.name = "WIN_ALERT1";
    return t;
  }();
  if (name != win_alert1.name) {
    // Shared by all unknown names: a second, different one is not logged.
    static bool warned = false;
    if (!warned) log_warning("dialog theme " + std::string(name) + " is unknown: using WIN_ALERT1");
    warned = true;
  }
  return win_alert1;
}

}  // namespace lumora::platform
