#pragma once

#include <map>
#include <optional>
#include <string>

namespace lumora::platform {

// The parameters an overlay or scene is opened with (e.g. "draw_type" = 2).
class SceneParams {
 public:
  SceneParams() = default;
  SceneParams& set(const std::string& key, std::string value);
  SceneParams& set(const std::string& key, long long value);
  SceneParams& set(const std::string& key, int value) { return set(key, static_cast<long long>(value)); }

  bool has(const std::string& key) const { return values_.count(key) != 0; }
  std::optional<std::string> get(const std::string& key) const;
  std::string get_string(const std::string& key, std::string fallback = {}) const;
  // The whole value as a decimal integer; `fallback` when absent or not a number.
  long long get_int(const std::string& key, long long fallback = 0) const;

  const std::map<std::string, std::string>& values() const { return values_; }
  bool empty() const { return values_.empty(); }

 private:
  std::map<std::string, std::string> values_;
};

}  // namespace lumora::platform
