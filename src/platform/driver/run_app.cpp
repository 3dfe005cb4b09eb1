/*
 * Takes an executable from its command line to its exit status. Help and command line errors are
 * dealt with first, then the script is read, the app adjusts the options, the engine is built and
 * the app's start step runs. After that control goes to the window loop or to the script runner.
 */
#include "platform/driver/run_app.h"

#include <cstdio>
#include <optional>
#include <string>

#include "log/log.h"
#include "platform/driver/help.h"
#include "platform/driver/script_runner.h"
#include "platform/loop/engine.h"

namespace lumora::platform {

int run_app(int argc, const char* const* argv, const AppSetup& setup) {
  const char* program = argc > 0 ? argv[0] : "lumora";
  ParseResult parsed = parse_options(argc, argv, setup.flags);
  // Tested before errors, so a request for help is answered even if the parse also failed.
  if (parsed.help) {
    std::fputs(help_text(program, setup.flags, setup.help_notes).c_str(), stdout);
    return 0;
  }
  if (!parsed.ok()) {
    std::fprintf(stderr, "%s: %s\n%s\n", program, parsed.error.c_str(),
                 usage(program, setup.flags).c_str());
    return 2;
  }
  EngineOptions options = parsed.options;
  if (options.script && !options.headless) {
    std::fprintf(stderr, "%s: --script needs --headless\n", program);
    return 2;
  }
  // A script that cannot be read is a bad command line, told before anything starts.
  std::optional<std::string> script;
  if (options.script) {
    std::string error;
    script = read_script(*options.script, error);
    if (!script) {
      std::fprintf(stderr, "%s: %s\n", program, error.c_str());
      return 2;
    }
  }
  // The last chance to change the options, as the engine is built from them next.
  if (setup.configure) setup.configure(options);
  Engine engine(options);
  if (setup.start && !setup.start(engine)) return 1;
  if (!options.headless) return engine.run();
  // The app's start step has already run by now, so this case still exercises the setup.
  if (!options.script) {
    log_info("headless without --script: nothing to run");
    return 0;
  }
  ScriptRunner runner(engine);
  ScriptResult result = runner.run_text(*script);
  if (!result.ok) {
    std::fprintf(stderr, "%s\n", result.error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace lumora::platform
