/*
 * Keeps named values as either an integer or text and hands them back only through the getter of
 * the same type, except for describe, which reads both.
 */
#include "platform/scene/scene_params.h"

namespace lumora::platform {

SceneParams& SceneParams::set(const std::string& key, std::string value) {
  // Replaces an earlier value under the key, even one of the other type.
  values_[key] = std::move(value);
  return *this;
}

SceneParams& SceneParams::set(const std::string& key, long long value) {
  values_[key] = value;
  return *this;
}

long long SceneParams::get_int(const std::string& key, long long fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const long long* v = std::get_if<long long>(&it->second);
  return v ? *v : fallback;
}

std::string SceneParams::get_string(const std::string& key, std::string fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const std::string* s = std::get_if<std::string>(&it->second);
  return s ? *s : fallback;
}

std::optional<std::string> SceneParams::describe(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  if (const long long* v = std::get_if<long long>(&it->second)) return std::to_string(*v);
  // Value has just two alternatives, so text is certain here; a third one would make std::get
  // throw.
  return std::get<std::string>(it->second);
}

}  // namespace lumora::platform
