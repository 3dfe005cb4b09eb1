#pragma once
// Faults the local results server can be told to inject, per request path,
// so the app's feed is exercised over real HTTP against bad answers.

#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace feed_server {

struct Fault {
  std::optional<int> status;        // answer with this status (the data body unless `body` is set)
  std::optional<std::string> body;  // answer with this body instead of the data
  bool garbage = false;             // answer with bytes that are no JSON at all
  int delay_ms = 0;                 // wait this long before answering
  std::optional<size_t> cut_after;  // announce the whole body, send this many bytes, close
  bool hang = false;                // take the request and never answer it
  bool hold = false;                // take the request and answer it once a table without
                                    // this hold replaces this one (as that table says)
  bool chunked = false;             // send the body chunked, with no length announced
  int drip_bytes_per_s = 0;         // announce the whole body, send it this many bytes a second
};

// The fault of a whole request target (path and query) if one is set, else
// of its path, else the "*" entry.
class FaultTable {
 public:
  // Replaces the whole table; on a malformed document the table is unchanged
  // and the reason is returned.
  std::optional<std::string> replace(std::string_view json_text);
  void clear();
  std::optional<Fault> find(const std::string& target, const std::string& path) const;
  // Blocks while the fault of this request holds it; then its fault as the table says now.
  std::optional<Fault> wait_while_held(const std::string& target, const std::string& path) const;
  nlohmann::json to_json() const;

 private:
  const Fault* find_locked(const std::string& target, const std::string& path) const;

  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::map<std::string, Fault> faults_;
};

}  // namespace feed_server
