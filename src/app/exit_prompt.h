#pragma once
// The texts of the back key's exit confirmation.

#include <array>
#include <string>
#include <string_view>

namespace lumora::app {

struct ExitPrompt {
  std::string title;    // text id "exit"
  std::string message;  // text id "really"
  std::array<std::string_view, 2> buttons = {"OK", "Cancel"};  // in this order
};

ExitPrompt exit_prompt(std::string_view lang);

inline constexpr std::string_view kExitOk = "OK";

}  // namespace lumora::app
