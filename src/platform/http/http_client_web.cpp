#include <SDL.h>
#include <emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "platform/http/http_client.h"

// HttpClient in the browser, over fetch: the same contract as over libcurl. The browser runs
// the transfers; their ends are noted here and answered on the loop, inside perform(). The
// deadline is the request's own time-out; the stall and low-speed cut-offs and the body cap
// are checked as bytes arrive and at every perform().
namespace lumora::platform {
namespace {

double now_ms() { return emscripten_get_now(); }

// Aborts the browser's request of a fetch (emscripten_fetch_close alone only forgets it).
EM_JS(void, abort_request, (unsigned id), {
  var xhr = Fetch.xhrs[id - 1];
  if (xhr) xhr.abort();
});

// The app's client, for the page's test of the cap and the joining (lumora_http_asks).
HttpClient* app_client = nullptr;

// A finished transfer wakes the loop (an SDL event; the loop's watch asks for a turn).
void wake_loop() {
  SDL_Event e{};
  e.type = SDL_USEREVENT;
  SDL_PushEvent(&e);
}

}  // namespace

struct HttpClient::Transfer {
  emscripten_fetch_t* fetch = nullptr;
  Callback done;
  HttpOptions options;
  double started_ms = 0, last_byte_ms = 0, window_ms = 0;
  uint64_t received = 0, window_bytes = 0;
  bool finished = false;
  HttpResult result;

  void finish(emscripten_fetch_t* f, bool answered) {
    if (finished) return;
    finished = true;
    result.status = f->status;
    const uint64_t n = f->numBytes;
    if (answered && f->status != 0) {
      if (n > options.max_body_bytes) {
        result.error = "answer larger than " + std::to_string(options.max_body_bytes) + " bytes";
      } else {
        result.transport_ok = true;
        result.body.reserve(static_cast<size_t>(n) + options.body_spare_bytes);
        result.body.assign(f->data, static_cast<size_t>(n));
        result.has_body = !result.body.empty();
      }
    } else {
      result.status = 0;
      result.error = f->status == 0 ? "no answer (connection failed, cut or timed out)"
                                    : std::string("transfer failed: ") + f->statusText;
    }
    emscripten_fetch_close(f);
    fetch = nullptr;
    wake_loop();
  }

  // Stops the browser's request: closing alone would leave it running, its handlers still
  // pointing here. Marked finished first, so the error handler that closing calls does nothing.
  void abort_fetch() {
    finished = true;
    if (!fetch) return;
    abort_request(fetch->id);
    emscripten_fetch_close(fetch);
    fetch = nullptr;
  }

  // Ends the transfer here, failed.
  void cut(std::string why) {
    if (finished) return;
    abort_fetch();
    result = HttpResult{};
    result.error = std::move(why);
  }

  // The cut-offs: a stall, a trickle, a body over the cap.
  void check(double now) {
    if (finished) return;
    if (received > options.max_body_bytes)
      return cut("answer larger than " + std::to_string(options.max_body_bytes) + " bytes");
    if (options.deadline_ms > 0 && now - started_ms > static_cast<double>(options.deadline_ms))
      return cut("deadline of " + std::to_string(options.deadline_ms) + " ms passed");
    if (options.low_speed_bytes_per_s > 0 && options.low_speed_time_s > 0) {
      const double span = static_cast<double>(options.low_speed_time_s) * 1000;
      if (now - window_ms >= span) {
        const double rate = static_cast<double>(received - window_bytes) * 1000 / (now - window_ms);
        if (rate < static_cast<double>(options.low_speed_bytes_per_s))
          return cut("slower than " + std::to_string(options.low_speed_bytes_per_s) +
                     " bytes/s over " + std::to_string(options.low_speed_time_s) + " s");
        window_ms = now;
        window_bytes = received;
      }
    } else if (options.stall_timeout_s > 0 &&
               now - last_byte_ms > static_cast<double>(options.stall_timeout_s) * 1000) {
      return cut("nothing received for " + std::to_string(options.stall_timeout_s) + " s");
    }
  }

  static Transfer* of(emscripten_fetch_t* f) { return static_cast<Transfer*>(f->userData); }
  static void on_success(emscripten_fetch_t* f) { of(f)->finish(f, true); }
  // An HTTP error status is an answer too (its body is data); status 0 is no answer.
  static void on_error(emscripten_fetch_t* f) { of(f)->finish(f, f->status != 0); }
  static void on_progress(emscripten_fetch_t* f) {
    Transfer* t = of(f);
    const uint64_t got = std::max<uint64_t>(f->dataOffset + f->numBytes, f->dataOffset);
    if (got > t->received) t->last_byte_ms = now_ms();
    t->received = std::max(t->received, got);
    // Refused early when the announced length is already too large.
    if (f->totalBytes > t->options.max_body_bytes) t->received = f->totalBytes;
    if (t->received > t->options.max_body_bytes) {
      t->check(now_ms());
      wake_loop();
    }
  }

  ~Transfer() { abort_fetch(); }
};

void HttpClient::MultiDeleter::operator()(void*) const {}

HttpClient::HttpClient(HttpOptions options) : options_(std::move(options)) {
  if (!app_client) app_client = this;
}

HttpClient::~HttpClient() {
  if (app_client == this) app_client = nullptr;
  active_.clear();
  waiting_.clear();
  waiting_requests_ = 0;
  pending_.clear();
}

void HttpClient::fail_later(std::unique_ptr<Transfer> transfer, std::string why) {
  transfer->finished = true;
  transfer->result = HttpResult{};
  transfer->result.error = std::move(why);
  failed_.push_back(std::move(transfer));
}

void HttpClient::start(std::string url, Callback done) {
  auto t = std::make_unique<Transfer>();
  t->done = std::move(done);
  t->options = options_;
  t->started_ms = t->last_byte_ms = t->window_ms = now_ms();
  // The address comes from a setting or a flag: only a web address is fetched.
  if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0)
    return fail_later(std::move(t), "not an http or https address: " + url);
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.onsuccess = &Transfer::on_success;
  attr.onerror = &Transfer::on_error;
  attr.onprogress = &Transfer::on_progress;
  attr.userData = t.get();
  if (options_.deadline_ms > 0) attr.timeoutMSecs = static_cast<unsigned>(options_.deadline_ms);
  t->fetch = emscripten_fetch(&attr, url.c_str());
  if (!t->fetch) return fail_later(std::move(t), "cannot start a transfer");
  active_.push_back(std::move(t));
}

void HttpClient::perform() {
  admit_pending();

  Finished finished;
  for (auto& t : failed_) finished.emplace_back(std::move(t->done), std::move(t->result));
  failed_.clear();
  const double now = now_ms();
  for (auto it = active_.begin(); it != active_.end();) {
    (*it)->check(now);
    if (!(*it)->finished) {
      ++it;
      continue;
    }
    finished.emplace_back(std::move((*it)->done), std::move((*it)->result));
    it = active_.erase(it);
  }
  answer(finished);
}

// The browser runs the transfers; the loop is woken when one ends.
int HttpClient::wait(int) { return 0; }

}  // namespace lumora::platform

// Every ask the app's client holds: started, queued behind the cap, joined to another for the
// same address, or answered and not yet handed back (the page's test reads it).
extern "C" EMSCRIPTEN_KEEPALIVE int lumora_http_asks() {
  using lumora::platform::app_client;
  return app_client ? static_cast<int>(app_client->in_flight()) : 0;
}
