/*
 * Holds the table of faults to inject, which can be swapped while requests are being served. A new
 * document is parsed completely before the lock is taken, then moved in as a whole, so a reader
 * sees either the old table or the new one. Replacing or clearing it wakes the requests blocked in
 * wait_while_held, which look up their fault again. Lookups hand out copies, so a request keeps
 * its fault after the table changes.
 */
#include "faults.h"

namespace feed_server {
namespace {

// Throws on anything it cannot accept, including a value of the wrong type, for which get throws;
// replace turns the exception into its returned message.
Fault parse_fault(const nlohmann::json& j) {
  if (!j.is_object()) throw std::runtime_error("a fault must be an object");
  Fault f;
  for (const auto& [key, value] : j.items()) {
    if (key == "status") {
      f.status = value.get<int>();
    } else if (key == "body") {
      f.body = value.get<std::string>();
    } else if (key == "garbage") {
      f.garbage = value.get<bool>();
    } else if (key == "delay_ms") {
      f.delay_ms = value.get<int>();
    } else if (key == "cut_after") {
      f.cut_after = value.get<size_t>();
    } else if (key == "hang") {
      f.hang = value.get<bool>();
    } else if (key == "hold") {
      f.hold = value.get<bool>();
    } else if (key == "chunked") {
      f.chunked = value.get<bool>();
    } else if (key == "drip_bytes_per_s") {
      f.drip_bytes_per_s = value.get<int>();
      // Zero is the field's default and means no drip, and the sender divides by this rate.
      if (f.drip_bytes_per_s <= 0) throw std::runtime_error("drip_bytes_per_s must be positive");
    } else {
      // Refused rather than ignored, so a misspelt key does not pass for a fault that has no
      // effect.
      throw std::runtime_error("unknown fault key \"" + key + "\"");
    }
  }
  return f;
}

}  // namespace

std::optional<std::string> FaultTable::replace(std::string_view json_text) {
  std::map<std::string, Fault> parsed;
  try {
    const auto doc = nlohmann::json::parse(json_text);
    if (!doc.is_object()) return "the faults document must be an object keyed by path";
    // One bad fault abandons the whole document, as nothing has reached faults_ yet.
    for (const auto& [path, fault] : doc.items()) parsed[path] = parse_fault(fault);
  } catch (const std::exception& e) {
    return std::string("bad faults document: ") + e.what();
  }
  {
    std::lock_guard lock(mutex_);
    faults_ = std::move(parsed);
  }
  // Notified after the lock is released, so woken requests do not run straight into a mutex still
  // held here.
  changed_.notify_all();
  return std::nullopt;
}

void FaultTable::clear() {
  {
    std::lock_guard lock(mutex_);
    faults_.clear();
  }
  changed_.notify_all();
}

// The caller must hold mutex_, and the pointer is good only until it is released. For "/a.php?x=1"
// the order is that full target, then "/a.php", then "*"; the first match is used alone, without
// merging in fields from the others.
const Fault* FaultTable::find_locked(const std::string& target, const std::string& path) const {
  if (auto it = faults_.find(target); it != faults_.end()) return &it->second;
  if (auto it = faults_.find(path); it != faults_.end()) return &it->second;
  if (auto it = faults_.find("*"); it != faults_.end()) return &it->second;
  return nullptr;
}

std::optional<Fault> FaultTable::find(const std::string& target, const std::string& path) const {
  std::lock_guard lock(mutex_);
  const Fault* f = find_locked(target, path);
  return f ? std::optional<Fault>(*f) : std::nullopt;
}

std::optional<Fault> FaultTable::wait_while_held(const std::string& target,
                                                 const std::string& path) const {
  std::unique_lock lock(mutex_);
  // The entry is looked up on every wake, since the map may have been replaced. A request whose
  // new fault also holds goes on waiting, and one with no fault left is let go.
  changed_.wait(lock, [&] {
    const Fault* f = find_locked(target, path);
    return !f || !f->hold;
  });
  const Fault* f = find_locked(target, path);
  return f ? std::optional<Fault>(*f) : std::nullopt;
}

nlohmann::json FaultTable::to_json() const {
  std::lock_guard lock(mutex_);
  auto out = nlohmann::json::object();
  for (const auto& [path, f] : faults_) {
    auto j = nlohmann::json::object();
    // Optional fields are tested for presence, not value, so a cut_after of 0 is still listed.
    // Plain fields at their defaults are left out: {"hang": false} comes back as {}.
    if (f.status) j["status"] = *f.status;
    if (f.body) j["body"] = *f.body;
    if (f.garbage) j["garbage"] = true;
    if (f.delay_ms) j["delay_ms"] = f.delay_ms;
    if (f.cut_after) j["cut_after"] = *f.cut_after;
    if (f.hang) j["hang"] = true;
    if (f.hold) j["hold"] = true;
    if (f.chunked) j["chunked"] = true;
    if (f.drip_bytes_per_s) j["drip_bytes_per_s"] = f.drip_bytes_per_s;
    out[path] = std::move(j);
  }
  return out;
}

}  // namespace feed_server
