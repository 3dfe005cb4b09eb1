#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/loop/engine_options.h"

namespace lumora::platform {

class Engine;

// What an executable built on the engine supplies to run_app.
struct AppSetup {
  // After the command line is parsed, before the engine exists: choose the content
  // size (from the device model and pixel size), adjust options.
  std::function<void(EngineOptions&)> configure;
  // With the engine: register fonts and scenes, go to the first scene. False ends the
  // run with exit status 1 (the setup logged why).
  std::function<bool(Engine&)> start;
  // Extra "--name VALUE" flags the app owns; their values reach it in
  // EngineOptions::app_values (configure, and engine.options()).
  std::vector<std::string> flags;
  // Lines --help adds after the options (the app's defaults).
  std::string help_notes;
};

// Parses the command line, creates the engine and runs: the window loop, or headless
// the --script (exit 0 after its last command or `quit`; 1 with a one-line reason on
// stderr when a command fails; 2 for a bad command line).
int run_app(int argc, const char* const* argv, const AppSetup& setup);

}  // namespace lumora::platform
