/*
 * Runs a text script against the engine, one command a line. run_text() cuts the script into lines
 * and stops at the first error or quit; run_command() parses a line, calls the engine and returns
 * an empty string for success or a reason for failure. Commands that name an object go through
 * tap_object(), which searches the list collect_objects() makes and taps the centre of the match.
 * After a command succeeds the engine is advanced by 0 ms, so its immediate effects are in place
 * before the next line.
 */
#include "platform/driver/script_runner.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "disk/whole_file.h"
#include "log/log.h"
#include "platform/driver/dump.h"
#include "platform/loop/engine.h"

namespace lumora::platform {
namespace {

// Longest wait or idle a command may ask for (a day), and the longest drag (a minute).
constexpr long long kMaxMs = 24ll * 3600 * 1000;
constexpr float kMaxDragMs = 60000;

// Carriage returns count as blanks, so scripts with Windows line ends work.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// The pieces are views into s and live no longer than its text. Runs of blanks yield no empty
// pieces.
std::vector<std::string_view> split(std::string_view s) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    size_t j = i;
    while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
    if (j > i) out.push_back(s.substr(i, j - i));
    i = j;
  }
  return out;
}

bool to_float(std::string_view s, float& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // The whole word must be used up, so 12px is refused; from_chars also accepts inf and nan, which
  // the last test rejects.
  return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

bool to_int(std::string_view s, long long& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

bool floats(const std::vector<std::string_view>& args, size_t from, size_t count, float* out) {
  // The count must match exactly, so a surplus word is an error and not ignored.
  if (args.size() != from + count) return false;
  for (size_t i = 0; i < count; ++i)
    if (!to_float(args[from + i], out[i])) return false;
  return true;
}

// "TEXT [K]" or "\"TEXT\" [K]".
bool object_query(std::string_view rest, std::string& what, long long& k) {
  rest = trim(rest);
  k = 1;
  if (rest.empty()) return false;
  if (rest.front() == '"') {
    // There is no escape: the next quote ends the text, and only a count of 1 or more may follow
    // it.
    size_t close = rest.find('"', 1);
    if (close == std::string_view::npos) return false;
    what = std::string(rest.substr(1, close - 1));
    std::string_view tail = trim(rest.substr(close + 1));
    if (!tail.empty() && (!to_int(tail, k) || k < 1)) return false;
    return true;
  }
  size_t space = rest.find_last_of(" \t");
  long long n = 0;
  // A last word that is a number of at least 1 is taken as the count: OK 2 means the second OK. In
  // OK 0 the number stays part of the text.
  if (space != std::string_view::npos && to_int(rest.substr(space + 1), n) && n >= 1) {
    what = std::string(trim(rest.substr(0, space)));
    k = n;
  } else {
    what = std::string(rest);
  }
  return true;
}

}  // namespace

std::optional<std::string> read_script(const std::filesystem::path& file, std::string& error) {
  std::string text;
  const disk::ReadResult r = disk::read_whole_file(file, disk::kMaxWholeFileBytes, text);
  if (!r.ok()) {
    error = "cannot read script " + file.string() + ": it " +
            disk::describe(r.status, disk::kMaxWholeFileBytes);
    return std::nullopt;
  }
  return text;
}

ScriptResult ScriptRunner::run_file(const std::filesystem::path& file) {
  std::string error;
  const std::optional<std::string> text = read_script(file, error);
  if (!text) {
    ScriptResult r;
    r.ok = false;
    r.error = error;
    return r;
  }
  return run_text(*text);
}

ScriptResult ScriptRunner::run_text(std::string_view script) {
  ScriptResult r;
  int number = 0;
  size_t pos = 0;
  // A final newline leaves pos equal to the size, which gives one more, empty line that does
  // nothing. Without a final newline pos ends one past the size and the loop stops.
  while (pos <= script.size()) {
    size_t nl = script.find('\n', pos);
    if (nl == std::string_view::npos) nl = script.size();
    std::string_view line = script.substr(pos, nl - pos);
    pos = nl + 1;
    // Blank and comment lines are counted too, so the number in an error matches the file.
    ++number;
    std::string err = run_command(line);
    if (!err.empty()) {
      r.ok = false;
      r.line = number;
      r.error = "line " + std::to_string(number) + ": " + std::string(trim(line)) + ": " + err;
      return r;
    }
    if (quit_ || engine_.quit_requested()) {
      r.quit = true;
      return r;
    }
  }
  return r;
}

std::string ScriptRunner::tap_object(std::string_view command, std::string_view rest) {
  std::string what;
  long long k = 1;
  if (!object_query(rest, what, k)) return "want " + std::string(command) + " WHAT [K]";
  auto field_of = [command](const DumpObject& o) -> const std::string& {
    return command == "tap-image" ? o.image : command == "tap-text" ? o.text : o.name;
  };
  auto objects = collect_objects(engine_);
  auto count = [&](const std::string& w) {
    long long n = 0;
    for (const DumpObject& o : objects) n += field_of(o) == w;
    return n;
  };
  // "tap-text Taps: 1" with nothing showing "Taps:" means the text "Taps: 1".
  std::string whole(trim(rest));
  // The split reading is preferred: the whole text is tried only when nothing matches the shorter
  // one. A quoted text is left as it was written.
  if (k > 1 || whole != what)
    if (count(what) == 0 && whole.front() != '"' && count(whole) > 0) what = whole, k = 1;
  long long seen = 0;
  for (const DumpObject& o : objects) {
    // The counter moves only on a match, since || stops early otherwise. With K at 2 the first
    // match is passed over and the second tapped; if the loop runs out, seen holds the number of
    // matches for the error.
    if (field_of(o) != what || ++seen < k) continue;
    Vec2 c = o.rect.centre();
    if (!on_screen(engine_, c)) return "the centre of " + what + " lies off the screen";
    engine_.press(c);
    engine_.release(c);
    return {};
  }
  std::string field = command == "tap-image"  ? "showing image"
                      : command == "tap-text" ? "showing text"
                                              : "named";
  if (seen == 0) return "no object " + field + " " + what + " is listed";
  return "only " + std::to_string(seen) + " objects " + field + " " + what + " are listed";
}

std::string ScriptRunner::run_command(std::string_view raw) {
  std::string_view line = raw;
  // A # starts a comment only when no quote stands before it, so tap-text "#1" keeps its text.
  if (size_t hash = line.find('#');
      hash != std::string_view::npos && line.substr(0, hash).find('"') == std::string_view::npos)
    line = line.substr(0, hash);
  line = trim(line);
  if (line.empty()) return {};
  auto args = split(line);
  std::string_view cmd = args[0];
  // Unlike args, this keeps the inner blanks, so texts and file names with spaces stay whole.
  std::string_view rest = trim(line.substr(cmd.size()));
  float v[5];
  std::string err;
  if (cmd == "wait") {
    long long ms = 0;
    // The limit of 86,400,000 ms also keeps the cast to int within range.
    if (args.size() != 2 || !to_int(args[1], ms) || ms < 0 || ms > kMaxMs) return "want wait MS";
    engine_.advance(static_cast<int>(ms));
  } else if (cmd == "idle") {
    long long ms = 5000;
    if (args.size() > 2 || (args.size() == 2 && (!to_int(args[1], ms) || ms < 0 || ms > kMaxMs)))
      return "want idle [MS]";
    // Running out of time is logged but does not fail the script.
    if (!engine_.pump_io(static_cast<int>(ms)))
      log_info("idle: requests still in flight after " + std::to_string(ms) + " ms");
  } else if (cmd == "tap" || cmd == "press" || cmd == "release" || cmd == "move") {
    if (!floats(args, 1, 2, v)) return "want " + std::string(cmd) + " X Y";
    Vec2 p{v[0], v[1]};
    // A tap takes both this branch and the release below, at the same point.
    if (cmd == "tap" || cmd == "press") engine_.press(p);
    if (cmd == "move") engine_.move(p);
    if (cmd == "tap" || cmd == "release") engine_.release(p);
  } else if (cmd == "drag") {
    if (!floats(args, 1, 5, v) || v[4] < 0 || v[4] > kMaxDragMs) return "want drag X1 Y1 X2 Y2 MS";
    // Moves every 16 ms of (virtual) time, like a finger sampled at 60 Hz.
    int ms = static_cast<int>(v[4]);
    // At least one step, so a drag of 0 ms still moves to its end point before the release.
    int steps = std::max(1, ms / 16);
    engine_.press({v[0], v[1]});
    int done_ms = 0;
    for (int i = 1; i <= steps; ++i) {
      // Computed from the total so that rounding does not add up: 100 ms in 6 steps gives 16, 33,
      // 50, 66, 83, 100. At the one-minute limit the product peaks at 225,000,000, which fits an
      // int.
      int t = ms * i / steps;
      engine_.advance(t - done_ms);
      done_ms = t;
      float f = static_cast<float>(i) / static_cast<float>(steps);
      engine_.move({v[0] + (v[2] - v[0]) * f, v[1] + (v[3] - v[1]) * f});
    }
    engine_.release({v[2], v[3]});
  } else if (cmd == "tap-image" || cmd == "tap-text" || cmd == "tap-name") {
    err = tap_object(cmd, rest);
  } else if (cmd == "key") {
    if (args.size() != 2 || args[1] != "back") return "want key back";
    engine_.back();
  } else if (cmd == "shake") {
    if (args.size() != 1) return "want shake";
    engine_.shake();
  } else if (cmd == "screenshot") {
    if (rest.empty()) return "want screenshot FILE.png";
    if (!engine_.screenshot(std::filesystem::path(std::string(rest))))
      return "cannot write " + std::string(rest);
  } else if (cmd == "dump") {
    if (rest.empty()) return "want dump FILE.json";
    if (!write_dump(engine_, std::filesystem::path(std::string(rest)), &err)) return err;
  } else if (cmd == "quit") {
    // Only sets a flag; run_text() sees it once this command has returned.
    quit_ = true;
  } else {
    return "unknown command";
  }
  // A failed tap returns here, before the engine is advanced.
  if (!err.empty()) return err;
  // Whatever the command started for "now" (a 0 ms timer, a finished fade) runs now.
  engine_.advance(0);
  return {};
}

}  // namespace lumora::platform
