// The local results server: serves the feed's endpoints from a data directory
// and injects faults on request, for development (./run) and the feed's tests.
//
//   feed_server --data DIR [--port N] [--host ADDR] [--faults FILE] [--games FILE] [--site DIR]
//
// --site DIR serves the files of DIR (the browser build) beside the endpoints, so the page
// and the data it asks for come from one origin.
//
// --port 0 picks a free port. The first line on stdout is always
// "listening on HOST:PORT"; every request line follows as it arrives.
// Faults (--faults FILE or POST /__faults): a JSON object keyed by request
// target as sent ("/taiwan/get_prize_info.php?&draw_type=1&draw_no=7"), by path
// alone, or "*" for every path, each value an object of: "status" (int), "body" (text),
// "garbage" (true), "delay_ms" (int), "cut_after" (bytes sent before the
// connection is dropped), "hang" (true: never answer), "hold" (true: answer once a table
// without this hold is posted, as that table says), "chunked" (true),
// "drip_bytes_per_s" (int: the whole length announced, the body sent this slowly).
// Control endpoints (tests): POST /__faults (JSON object path → fault, replaces
// the table), GET/DELETE /__faults, GET/DELETE /__requests (what was asked).

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include <nlohmann/json.hpp>

#include "data_dir.h"
#include "faults.h"

namespace {

constexpr const char* kJson = "application/json; charset=utf-8";

struct Options {
  std::filesystem::path data;
  std::string host = "127.0.0.1";
  int port = 8377;
  std::filesystem::path faults;
  std::filesystem::path games = LUMORA_GAMES_TABLE;
  std::filesystem::path site;
};

constexpr const char* kUsage =
    "usage: feed_server --data DIR [--port N] [--host ADDR] [--faults FILE] [--games FILE]\n"
    "                   [--site DIR]\n";

constexpr const char* kHelp =
    "Serves the results server's paths (/taiwan/<list>.php, /taiwan/get_prize_info.php) from the\n"
    "JSON files of a data directory (tools/make_data --server makes them).\n"
    "\n"
    "options:\n"
    "  --data DIR      the data directory (required)\n"
    "  --port N        the port (default 8377; 0 picks a free one)\n"
    "  --host ADDR     the address to listen on (default 127.0.0.1)\n"
    "  --faults FILE   a JSON object of faults to inject from the start\n"
    "  --games FILE    the game catalogue the build wrote out (default: this build's)\n"
    "  --site DIR      also serve the files of DIR at / (the browser build: one origin)\n"
    "  --help, -h      this text\n"
    "\n"
    "The first line on stdout is \"listening on HOST:PORT\"; every request line follows.\n"
    "\n"
    "faults: a JSON object keyed by request target as sent\n"
    "(\"/taiwan/get_prize_info.php?&draw_type=1&draw_no=7\"), by path alone, or \"*\" for every\n"
    "path; each value an object of:\n"
    "  \"status\": N       answer with this HTTP status (the data body unless \"body\" is set)\n"
    "  \"body\": TEXT      answer with this body instead of the data\n"
    "  \"garbage\": true   answer with bytes that are no text and no JSON\n"
    "  \"delay_ms\": N     wait N ms before answering\n"
    "  \"cut_after\": N    announce the whole body, send N bytes, drop the connection\n"
    "  \"hang\": true      take the request and never answer it\n"
    "  \"hold\": true      take the request, answer it once a table without this hold is posted\n"
    "  \"chunked\": true   send the body chunked, with no length announced\n"
    "\n"
    "control endpoints (tests): POST /__faults (replaces the table), GET and DELETE /__faults,\n"
    "GET and DELETE /__requests (the requests received so far).\n";

[[noreturn]] void usage(const std::string& why) {
  std::cerr << "feed_server: " << why << "\n" << kUsage;
  std::exit(2);
}

[[noreturn]] void help() {
  std::cout << kUsage << "\n" << kHelp;
  std::exit(0);
}

Options parse_args(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) usage(arg + " needs a value");
      return argv[++i];
    };
    if (arg == "--data") {
      o.data = value();
    } else if (arg == "--host") {
      o.host = value();
    } else if (arg == "--port") {
      const std::string v = value();
      char* end = nullptr;
      const long p = std::strtol(v.c_str(), &end, 10);
      if (v.empty() || *end != '\0' || p < 0 || p > 65535) usage("bad port " + v);
      o.port = static_cast<int>(p);
    } else if (arg == "--faults") {
      o.faults = value();
    } else if (arg == "--games") {
      o.games = value();
    } else if (arg == "--site") {
      o.site = value();
    } else if (arg == "--help" || arg == "-h") {
      help();
    } else {
      usage("unknown argument " + arg);
    }
  }
  if (o.data.empty()) usage("--data is required");
  if (!std::filesystem::is_directory(o.data)) usage("no data directory " + o.data.string());
  if (!o.site.empty() && !std::filesystem::is_directory(o.site))
    usage("no site directory " + o.site.string());
  return o;
}

// stdout is read by tests and by ./run's log: one whole line at a time.
std::mutex g_out_mutex;
void out_line(const std::string& line) {
  std::lock_guard lock(g_out_mutex);
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

class RequestLog {
 public:
  void add(const httplib::Request& req) {
    auto params = nlohmann::json::array();
    for (const auto& [k, v] : req.params) params.push_back({k, v});
    std::lock_guard lock(mutex_);
    entries_.push_back({{"method", req.method},
                        {"target", req.target},
                        {"path", req.path},
                        {"params", std::move(params)}});
  }
  nlohmann::json to_json() const {
    std::lock_guard lock(mutex_);
    return entries_;
  }
  void clear() {
    std::lock_guard lock(mutex_);
    entries_ = nlohmann::json::array();
  }

 private:
  mutable std::mutex mutex_;
  nlohmann::json entries_ = nlohmann::json::array();
};

// Held by every hung request; nothing ever releases it, the process just ends.
std::mutex g_hang_mutex;
std::condition_variable g_hang_cv;

void hang_forever() {
  std::unique_lock lock(g_hang_mutex);
  g_hang_cv.wait(lock, [] { return false; });
}

void send(httplib::Response& res, const feed_server::Answer& answer,
          const std::optional<feed_server::Fault>& fault) {
  feed_server::Answer a = answer;
  if (fault) {
    if (fault->body) {
      a.body = *fault->body;
      a.status = 200;
    } else if (fault->garbage) {
      static constexpr char kGarbage[] = "\x1f\x8b\x08<html>garbage \xff\xfe{[\"";
      a.body.assign(kGarbage, sizeof kGarbage - 1);  // bytes that are no text, no JSON
      a.status = 200;
    }
    if (fault->status) a.status = *fault->status;
  }
  res.status = a.status;
  if (fault && fault->cut_after) {
    // The full length is announced, fewer bytes follow, then the provider
    // gives up and the server drops the connection.
    auto body = std::make_shared<std::string>(std::move(a.body));
    const size_t keep = std::min(*fault->cut_after, body->size());
    res.set_content_provider(body->size(), kJson,
                             [body, keep](size_t offset, size_t, httplib::DataSink& sink) {
                               if (offset < keep) sink.write(body->data() + offset, keep - offset);
                               return false;
                             });
    return;
  }
  if (fault && fault->drip_bytes_per_s > 0) {
    // A byte at a time, evenly spaced: never a stall, never done in time.
    auto body = std::make_shared<std::string>(std::move(a.body));
    const auto gap = std::chrono::microseconds(1'000'000 / fault->drip_bytes_per_s);
    res.set_content_provider(body->size(), kJson,
                             [body, gap](size_t offset, size_t, httplib::DataSink& sink) {
                               std::this_thread::sleep_for(gap);
                               return sink.is_writable() && sink.write(body->data() + offset, 1);
                             });
    return;
  }
  if (fault && fault->chunked) {
    auto body = std::make_shared<std::string>(std::move(a.body));
    res.set_chunked_content_provider(kJson, [body](size_t offset, httplib::DataSink& sink) {
      if (offset < body->size()) {
        sink.write(body->data() + offset, std::min<size_t>(body->size() - offset, 64 * 1024));
      } else {
        sink.done();
      }
      return true;
    });
    return;
  }
  res.set_content(a.body, kJson);
}

}  // namespace

int main(int argc, char** argv) {
  const Options opt = parse_args(argc, argv);
  std::optional<feed_server::Routes> routes = feed_server::read_routes(opt.games);
  if (!routes) usage("cannot read the game catalogue " + opt.games.string());
  feed_server::DataDir data(opt.data, std::move(*routes));
  feed_server::FaultTable faults;
  RequestLog requests;

  if (!opt.faults.empty()) {
    std::ifstream in(opt.faults, std::ios::binary);
    if (!in) usage("cannot read faults file " + opt.faults.string());
    std::stringstream ss;
    ss << in.rdbuf();
    if (auto err = faults.replace(ss.str())) usage(*err);
  }

  httplib::Server svr;
  // Delayed and hung requests each hold a worker; keep plenty.
  svr.new_task_queue = [] { return new httplib::ThreadPool(64); };

  // Every request line as it arrives, also of paths nothing serves.
  svr.set_pre_routing_handler([](const httplib::Request& req, httplib::Response&) {
    out_line(req.method + " " + req.target);
    return httplib::Server::HandlerResponse::Unhandled;
  });

  auto serve = [&](const httplib::Request& req, httplib::Response& res,
                   const std::function<feed_server::Answer()>& answer) {
    requests.add(req);
    auto fault = faults.find(req.target, req.path);
    if (fault && fault->hold) fault = faults.wait_while_held(req.target, req.path);
    if (fault && fault->delay_ms > 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(fault->delay_ms));
    }
    if (fault && fault->hang) hang_forever();
    send(res, answer(), fault);
  };

  svr.Get(R"(/taiwan/[A-Za-z0-9_]+\.php)", [&](const httplib::Request& req, httplib::Response& res) {
    if (req.path == data.prize_path()) {
      serve(req, res, [&] {
        return data.prize(req.get_param_value("draw_type"), req.get_param_value("draw_no"));
      });
      return;
    }
    const std::string file = data.list_file(req.path);
    serve(req, res, [&]() -> feed_server::Answer {
      if (file.empty()) return {404, "[]"};
      return data.list(file);
    });
  });

  svr.Post("/__faults", [&](const httplib::Request& req, httplib::Response& res) {
    if (auto err = faults.replace(req.body)) {
      res.status = 400;
      res.set_content(*err + "\n", "text/plain");
      return;
    }
    res.set_content(faults.to_json().dump(), kJson);
  });
  svr.Get("/__faults", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(faults.to_json().dump(), kJson);
  });
  svr.Delete("/__faults", [&](const httplib::Request&, httplib::Response& res) {
    faults.clear();
    res.set_content("{}", kJson);
  });
  svr.Get("/__requests", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(requests.to_json().dump(), kJson);
  });
  svr.Delete("/__requests", [&](const httplib::Request&, httplib::Response& res) {
    requests.clear();
    res.set_content("[]", kJson);
  });

  if (!opt.site.empty()) {
    // httplib refuses paths that climb out of the directory; the page's files are never cached
    // stale after a rebuild.
    svr.set_file_extension_and_mimetype_mapping("wasm", "application/wasm");
    svr.set_file_extension_and_mimetype_mapping("data", "application/octet-stream");
    svr.set_mount_point("/", opt.site.string(), {{"Cache-Control", "no-cache"}});
  }

  int port = opt.port;
  if (port == 0) {
    port = svr.bind_to_any_port(opt.host);
    if (port < 0) usage("cannot bind to " + opt.host);
  } else if (!svr.bind_to_port(opt.host, port)) {
    usage("cannot bind to " + opt.host + ":" + std::to_string(port));
  }
  out_line("listening on " + opt.host + ":" + std::to_string(port));
  return svr.listen_after_bind() ? 0 : 1;
}
