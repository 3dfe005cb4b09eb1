#pragma once
// A real feed_server child process on a free loopback port, for the feed's and the
// app's tests that exercise HTTP for real. Stopped (SIGTERM) when the object dies.

#include <sys/types.h>

#include <filesystem>
#include <string>

#include "platform/http/http_client.h"
#include "support/temp_dir.h"

namespace lumora::test {

class FeedServerProcess {
 public:
  explicit FeedServerProcess(const std::filesystem::path& data_dir);
  ~FeedServerProcess();
  FeedServerProcess(const FeedServerProcess&) = delete;
  FeedServerProcess& operator=(const FeedServerProcess&) = delete;

  int port() const { return port_; }
  std::string url() const;  // "http://127.0.0.1:PORT"

  // Replaces the server's fault table (a JSON object keyed by path).
  void set_faults(const std::string& json);
  // What the server was asked so far, as its JSON request log.
  std::string requests() const;
  // Everything it has written to stdout.
  std::string output() const;

 private:
  TempDir log_dir_;
  pid_t pid_ = -1;
  int port_ = 0;
};

// An address where nothing listens (a port bound and closed again).
std::string dead_server_url();

// Runs the client's loop the way the engine does until nothing is in flight;
// fails the test after `limit_ms` of real time.
void pump(platform::HttpClient& http, int limit_ms = 10000);

}  // namespace lumora::test
