#include "app_harness.h"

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
#include <sstream>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "app/config.h"

extern char** environ;

namespace lumora::test {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "lumora-app-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return {};
  std::ostringstream ss;
  ss << in.rdbuf();
  return std::move(ss).str();
}

void write_file(const std::filesystem::path& p, std::string_view text) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

FeedServer::FeedServer(const std::filesystem::path& data_dir) {
  const std::string log = (log_dir_.path() / "stdout").string();
  const std::string exe = std::string(LUMORA_BINARY_DIR) + "/bin/feed_server";
  const std::string data = data_dir.string();
  std::vector<char*> argv = {const_cast<char*>(exe.c_str()), const_cast<char*>("--data"),
                             const_cast<char*>(data.c_str()), const_cast<char*>("--port"),
                             const_cast<char*>("0"), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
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

FeedServer::~FeedServer() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
}

std::string dead_server_url() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  bind(fd, reinterpret_cast<sockaddr*>(&addr), len);
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  close(fd);
  return "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port));
}

std::string draw_list_json(const std::vector<std::string>& draw_nos, int draw_type, int count) {
  std::string out = "[";
  for (std::size_t i = 0; i < draw_nos.size(); ++i) {
    if (i) out += ",";
    out += R"({"draw_no":")" + draw_nos[i] + R"(","draw_type":")" + std::to_string(draw_type) +
           R"(","draw_date_cn":"115/03/0)" + std::to_string(i % 9 + 1) + R"(")";
    for (int k = 1; k <= count; ++k) {
      out += ",\"no" + std::to_string(k) + "\":\"" + std::to_string(10 + k) + "\"";
    }
    out += "}";
  }
  return out + "]";
}

AppHarness::AppHarness(const std::filesystem::path& docs, const std::string& server,
                       uint64_t seed, const std::string& model, int screen_w, int screen_h) {
  platform::EngineOptions options;
  options.headless = true;
  options.resources = LUMORA_RESOURCE_DIR;
  options.documents = docs;
  options.results_server = server;
  options.seed = seed;
  options.device_model = model;
  options.screen_w = screen_w;
  options.screen_h = screen_h;
  app::apply_display_profile(options);
  engine_ = std::make_unique<platform::Engine>(options);
  auto ads = std::make_unique<platform::RecordingAdService>(engine_.get());
  ads_ = ads.get();
  app_ = std::make_unique<app::LumoraApp>(server, std::move(ads));
  EXPECT_TRUE(app_->start(*engine_));
  runner_ = std::make_unique<platform::ScriptRunner>(*engine_);
}

AppHarness::~AppHarness() {
  runner_.reset();
  engine_.reset();
}

void AppHarness::run(std::string_view command) {
  const std::string why = runner_->run_command(command);
  EXPECT_EQ(why, "") << command;
}

void AppHarness::idle() { EXPECT_TRUE(engine_->pump_io(10000)) << "answers still in flight"; }

std::string AppHarness::scene() const { return engine_->scenes().current_scene_name(); }
std::string AppHarness::overlay() const { return engine_->scenes().overlay_name(); }

std::vector<platform::DumpObject> AppHarness::objects() {
  return platform::collect_objects(*engine_);
}

std::vector<std::string> AppHarness::texts(std::string_view layer) {
  std::vector<std::string> out;
  for (const auto& o : objects()) {
    if (o.layer == layer && o.kind == "text" && !o.text.empty()) out.push_back(o.text);
  }
  return out;
}

bool AppHarness::shows_text(std::string_view layer, std::string_view text) {
  for (const std::string& t : texts(layer)) {
    if (t == text) return true;
  }
  return false;
}

bool AppHarness::shows_name(std::string_view name) {
  for (const auto& o : objects()) {
    if (o.name == name) return true;
  }
  return false;
}

}  // namespace lumora::test
