#include "platform/http/http_client.h"

#include <string>
#include <utility>

// What every HttpClient does whatever carries its transfers: the order of requests, the cap
// on those in flight and the joining of requests for one address.
namespace lumora::platform {

size_t HttpClient::in_flight() const {
  return pending_.size() + active_.size() + failed_.size() + waiting_requests_;
}

bool HttpClient::busy() const { return in_flight() > 0; }

void HttpClient::get(const std::string& url, Callback done) {
  // Started at the next perform(), so nothing of the transport is brought up before the
  // first frame.
  pending_.push_back({url, std::move(done)});
}

void HttpClient::admit(std::string url, Callback done) {
  if (options_.max_in_flight > 0 &&
      (active_.size() >= options_.max_in_flight || !waiting_.empty())) {
    ++waiting_requests_;
    for (Waiting& w : waiting_) {
      if (w.url == url) {
        w.done.push_back(std::move(done));
        return;
      }
    }
    waiting_.push_back({url, {}});
    waiting_.back().done.push_back(std::move(done));
    return;
  }
  start(std::move(url), std::move(done));
}

void HttpClient::start_waiting() {
  while (!waiting_.empty() &&
         (options_.max_in_flight == 0 || active_.size() < options_.max_in_flight)) {
    Waiting next = std::move(waiting_.front());
    waiting_.pop_front();
    waiting_requests_ -= next.done.size();
    if (next.done.size() == 1) {
      start(std::move(next.url), std::move(next.done.front()));
      continue;
    }
    start(std::move(next.url), [all = std::move(next.done)](HttpResult r) mutable {
      for (size_t i = 0; i + 1 < all.size(); ++i) {
        if (all[i]) all[i](r);
      }
      if (all.back()) all.back()(std::move(r));
    });
  }
}

void HttpClient::admit_pending() {
  auto pending = std::move(pending_);
  pending_.clear();
  for (auto& [url, done] : pending) admit(std::move(url), std::move(done));
}

void HttpClient::answer(Finished& finished) {
  start_waiting();
  for (auto& [done, result] : finished) {
    if (done) done(std::move(result));
  }
}

}  // namespace lumora::platform
