#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>

namespace lumora::platform {

// The parameters an overlay or scene is opened with (e.g. "draw_type" = 2). A value keeps the
// type it was set with: an integer stays an integer from the caller to the scene, with no text
// in between.
class SceneParams {
 public:
  using Value = std::variant<long long, std::string>;

  SceneParams() = default;
  SceneParams& set(const std::string& key, std::string value);
  SceneParams& set(const std::string& key, const char* value) { return set(key, std::string(value)); }
  SceneParams& set(const std::string& key, long long value);
  SceneParams& set(const std::string& key, int value) { return set(key, static_cast<long long>(value)); }

  bool has(const std::string& key) const { return values_.count(key) != 0; }
  // The integer set under `key`; `fallback` when absent or set as text.
  long long get_int(const std::string& key, long long fallback = 0) const;
  // The text set under `key`; `fallback` when absent or set as an integer.
  std::string get_string(const std::string& key, std::string fallback = {}) const;
  // The value in words, whatever its type (for logs and the dump).
  std::optional<std::string> describe(const std::string& key) const;

  const std::map<std::string, Value>& values() const { return values_; }
  bool empty() const { return values_.empty(); }

 private:
  std::map<std::string, Value> values_;
};

}  // namespace lumora::platform
