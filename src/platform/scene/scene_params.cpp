#include "platform/scene/scene_params.h"

#include <charconv>

namespace lumora::platform {

SceneParams& SceneParams::set(const std::string& key, std::string value) {
  values_[key] = std::move(value);
  return *this;
}

SceneParams& SceneParams::set(const std::string& key, long long value) {
  values_[key] = std::to_string(value);
  return *this;
}

std::optional<std::string> SceneParams::get(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::string SceneParams::get_string(const std::string& key, std::string fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

long long SceneParams::get_int(const std::string& key, long long fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const std::string& s = it->second;
  long long v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return fallback;
  return v;
}

}  // namespace lumora::platform
