#include "platform/http/http_client.h"

#include <algorithm>
#include <utility>

#include "platform/http/curl_library.h"

namespace lumora::platform {
namespace {

// Only called once a transfer exists, so the library is loaded by then.
const CurlLibrary& curl() { return *curl_library(); }

}  // namespace

struct HttpClient::Transfer {
  CURL* easy = nullptr;
  Callback done;
  std::string body;
  size_t max_body = 0;
  size_t spare = 0;
  bool too_large = false;
  char error[CURL_ERROR_SIZE] = {};

  static size_t on_body(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t->body.size() + n > t->max_body) {
      t->too_large = true;
      return 0;  // anything but n aborts the transfer
    }
    size_t need = t->body.size() + n + t->spare;
    if (t->body.empty()) {
      // One allocation for an answer that announces its length.
      curl_off_t announced = -1;
      curl().easy_getinfo(t->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
      if (announced > 0 && static_cast<size_t>(announced) <= t->max_body) {
        need = std::max(need, static_cast<size_t>(announced) + t->spare);
      }
    }
    if (need > t->body.capacity()) t->body.reserve(std::max(need, t->body.capacity() * 2));
    t->body.append(data, n);
    return n;
  }

  ~Transfer() {
    if (easy) curl().easy_cleanup(easy);
  }
};

namespace {

CURLM* as_multi(void* p) { return static_cast<CURLM*>(p); }

std::string failure_text(CURLcode code, const char* detail) {
  std::string text = curl().easy_strerror(code);
  if (detail && *detail) {
    text += ": ";
    text += detail;
  }
  return text;
}

}  // namespace

void HttpClient::MultiDeleter::operator()(void* multi) const { curl().multi_cleanup(as_multi(multi)); }

HttpClient::HttpClient(HttpOptions options) : options_(std::move(options)) {}

HttpClient::~HttpClient() {
  for (auto& t : active_) curl().multi_remove_handle(as_multi(multi_.get()), t->easy);
  active_.clear();
  waiting_.clear();
  waiting_requests_ = 0;
  pending_.clear();
}

void HttpClient::fail_later(std::unique_ptr<Transfer> transfer, std::string why) {
  transfer->body.clear();
  transfer->error[0] = '\0';
  std::copy_n(why.data(), std::min(why.size(), sizeof transfer->error - 1), transfer->error);
  failed_.push_back(std::move(transfer));
}

void HttpClient::start(std::string url, Callback done) {
  auto t = std::make_unique<Transfer>();
  t->done = std::move(done);
  t->max_body = options_.max_body_bytes;
  t->spare = options_.body_spare_bytes;
  if (!curl_library()) return fail_later(std::move(t), "libcurl cannot be loaded");
  if (!multi_) multi_.reset(curl().multi_init());
  t->easy = curl().easy_init();
  if (!multi_ || !t->easy) return fail_later(std::move(t), "cannot start a transfer");

  CURL* e = t->easy;
  curl().easy_setopt(e, CURLOPT_PRIVATE, t.get());
  curl().easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
  curl().easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl().easy_setopt(e, CURLOPT_HTTPGET, 1L);
  curl().easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::on_body);
  curl().easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  // Refused early when the announced length is already too large.
  curl().easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.max_body_bytes));
  // The address comes from a setting or a flag: it may name a web server but
  // never make curl read a local file or speak another protocol.
#if LIBCURL_VERSION_NUM >= 0x075500
  curl().easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
#else
  curl().easy_setopt(e, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
  curl().easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl().easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!options_.ca_file.empty()) curl().easy_setopt(e, CURLOPT_CAINFO, options_.ca_file.c_str());
  if (options_.connect_timeout_ms > 0) {
    curl().easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, options_.connect_timeout_ms);
  }
  // curl has one low-speed rule per transfer: the cut-off when set, else the
  // plain stall time-out (under a byte a second).
  if (options_.low_speed_bytes_per_s > 0 && options_.low_speed_time_s > 0) {
    curl().easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, options_.low_speed_bytes_per_s);
    curl().easy_setopt(e, CURLOPT_LOW_SPEED_TIME, options_.low_speed_time_s);
  } else if (options_.stall_timeout_s > 0) {
    curl().easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl().easy_setopt(e, CURLOPT_LOW_SPEED_TIME, options_.stall_timeout_s);
  }
  if (options_.deadline_ms > 0) curl().easy_setopt(e, CURLOPT_TIMEOUT_MS, options_.deadline_ms);
  if (CURLcode rc = curl().easy_setopt(e, CURLOPT_URL, url.c_str()); rc != CURLE_OK) {
    return fail_later(std::move(t), failure_text(rc, nullptr));
  }
  if (CURLMcode rc = curl().multi_add_handle(as_multi(multi_.get()), e); rc != CURLM_OK) {
    return fail_later(std::move(t), curl().multi_strerror(rc));
  }
  active_.push_back(std::move(t));
}

void HttpClient::perform() {
  admit_pending();

  // Finished transfers are taken out first and answered after, so a callback
  // that starts a new request never disturbs the bookkeeping.
  Finished finished;
  for (auto& t : failed_) {
    HttpResult r;
    r.error = t->error;
    finished.emplace_back(std::move(t->done), std::move(r));
  }
  failed_.clear();

  if (!active_.empty()) {
    CURLM* multi = as_multi(multi_.get());
    int running = 0;
    curl().multi_perform(multi, &running);
    int queued = 0;
    while (CURLMsg* msg = curl().multi_info_read(multi, &queued)) {
      if (msg->msg != CURLMSG_DONE) continue;
      CURL* e = msg->easy_handle;
      const CURLcode code = msg->data.result;
      curl().multi_remove_handle(multi, e);
      auto it = std::find_if(active_.begin(), active_.end(),
                             [e](const auto& t) { return t->easy == e; });
      if (it == active_.end()) continue;
      std::unique_ptr<Transfer> t = std::move(*it);
      active_.erase(it);

      HttpResult r;
      curl().easy_getinfo(e, CURLINFO_RESPONSE_CODE, &r.status);
      if (code == CURLE_OK) {
        r.transport_ok = true;
        r.body = std::move(t->body);
        r.has_body = !r.body.empty();
      } else if (t->too_large || code == CURLE_FILESIZE_EXCEEDED) {
        r.error = "answer larger than " + std::to_string(t->max_body) + " bytes";
      } else {
        r.error = failure_text(code, t->error);
      }
      finished.emplace_back(std::move(t->done), std::move(r));
    }
  }

  answer(finished);
}

int HttpClient::wait(int timeout_ms) {
  // Waiting ones start only with a free place; pending ones at the next perform().
  if (active_.empty() || !failed_.empty() || !pending_.empty()) return 0;
  int ready = 0;
  curl().multi_poll(as_multi(multi_.get()), nullptr, 0, std::max(timeout_ms, 0), &ready);
  return ready;
}

}  // namespace lumora::platform
