#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace lumora::platform {

class Engine;

// The text of a script file, read as the data files are: a regular file of at most
// disk::kMaxWholeFileBytes. Nothing, with `error` saying why ("cannot read script DIR: is not
// a regular file"), for anything else.
std::optional<std::string> read_script(const std::filesystem::path& file, std::string& error);

struct ScriptResult {
  bool ok = true;
  bool quit = false;  // stopped by `quit` or by the app ending itself
  int line = 0;       // the failing line (1-based)
  std::string error;  // one line: "line 4: tap-name close: no object named close is listed"
};

// Runs driver commands against an engine with a virtual clock, one per line ('#'
// starts a comment): wait MS, idle [MS], tap X Y, press X Y, release X Y, move X Y,
// drag X1 Y1 X2 Y2 MS, tap-image IMAGE [K], tap-text TEXT [K], tap-name NAME [K],
// key back, shake, screenshot FILE.png, dump FILE.json, quit. A text that ends in a
// number ("Taps: 1") is read as that whole text when nothing shows the text before the
// number; quoting it ("...") always keeps the number in the text.
class ScriptRunner {
 public:
  explicit ScriptRunner(Engine& engine) : engine_(engine) {}

  ScriptResult run_file(const std::filesystem::path& file);
  ScriptResult run_text(std::string_view script);
  // One command; returns the reason on failure, empty on success.
  std::string run_command(std::string_view line);
  bool quit_seen() const { return quit_; }

 private:
  std::string tap_object(std::string_view command, std::string_view rest);

  Engine& engine_;
  bool quit_ = false;
};

}  // namespace lumora::platform
