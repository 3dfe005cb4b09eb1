/*
 * Runs the feed server as a child process and talks to it over loopback HTTP. The constructor
 * spawns it with port 0, then polls its redirected stdout until the first line names the port
 * really in use; url() and both control requests depend on that number. The destructor stops and
 * reaps the child. Two free helpers supply an address with no listener and drive an HttpClient
 * until it is idle.
 */
#include "support/feed_server_process.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>

extern char** environ;

namespace lumora::test {

FeedServerProcess::FeedServerProcess(const std::filesystem::path& data_dir) {
  const std::string log = (log_dir_.path() / "stdout").string();
  const std::string exe = LUMORA_FEED_SERVER;
  const std::string data = data_dir.string();
  // The pointers borrow from exe and data, so both strings have to stay alive until posix_spawn
  // returns. The null entry ends the list.
  std::vector<char*> argv = {const_cast<char*>(exe.c_str()), const_cast<char*>("--data"),
                             const_cast<char*>(data.c_str()), const_cast<char*>("--port"),
                             const_cast<char*>("0"), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Its request log goes to a file: a pipe nobody drains would stall it.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int rc = posix_spawn(&pid_, exe.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) throw std::runtime_error("cannot start " + exe);

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  const std::string prefix = "listening on 127.0.0.1:";
  while (std::chrono::steady_clock::now() < deadline) {
    std::ifstream in(log);
    std::string first;
    if (std::getline(in, first) && !in.eof() && first.rfind(prefix, 0) == 0) {
      port_ = std::stoi(first.substr(prefix.size()));
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  throw std::runtime_error("feed_server did not say where it listens");
}

FeedServerProcess::~FeedServerProcess() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    int status = 0;
    // Waits for the child to end, so it leaves no zombie and no longer writes its log when
    // log_dir_ is destroyed after this body.
    waitpid(pid_, &status, 0);
  }
}

std::string FeedServerProcess::url() const { return "http://127.0.0.1:" + std::to_string(port_); }

void FeedServerProcess::set_faults(const std::string& json) {
  httplib::Client cli("127.0.0.1", port_);
  auto res = cli.Post("/__faults", json, "application/json");
  // ASSERT returns from this function on failure, so the next line does not read a status from an
  // empty result.
  ASSERT_TRUE(res) << "control endpoint unreachable";
  ASSERT_EQ(res->status, 200) << res->body;
}

std::string FeedServerProcess::requests() const {
  httplib::Client cli("127.0.0.1", port_);
  auto res = cli.Get("/__requests");
  return res ? res->body : std::string();
}

std::string FeedServerProcess::output() const { return log_dir_.read("stdout"); }

std::string dead_server_url() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  bind(fd, reinterpret_cast<sockaddr*>(&addr), len);
  // Port 0 in the zeroed address let the kernel choose; this reads back its choice.
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  close(fd);
  return "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port));
}

void pump(platform::HttpClient& http, int limit_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
  while (http.busy()) {
    http.perform();
    // The last transfer may have just finished: leave before the deadline check and the wait.
    if (!http.busy()) break;
    if (std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE() << "transfers still in flight after " << limit_ms << " ms";
      return;
    }
    http.wait(50);
  }
}

}  // namespace lumora::test
