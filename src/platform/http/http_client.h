#pragma once
// HTTP GET over libcurl's multi interface, driven by the engine's loop as an
// IoSource: no threads of our own, any number of transfers in flight, and every
// completion handed to its callback on the event thread, inside perform(), in
// whatever order the answers arrive.

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "disk/whole_file.h"
#include "platform/loop/io_source.h"

namespace lumora::platform {

struct HttpResult {
  // The transfer ran to its end. A refused or cut connection, a time-out, a
  // body over the limit or a bad address all give false, whatever status
  // line may have arrived before the failure.
  bool transport_ok = false;
  long status = 0;  // the answer's HTTP status, 0 when none arrived
  std::string body;  // empty unless transport_ok
  bool has_body = false;  // transport_ok and at least one byte of body
  std::string error;  // why the transfer failed, for log lines; "" when it did not
};

struct HttpOptions {
  // Larger answers are failed transfers (and never held in memory whole): the cap of every
  // file read whole, as an answer is stored as one.
  size_t max_body_bytes = disk::kMaxWholeFileBytes;
  // Spare capacity kept after every body, so a parser that reads a little past
  // the end of its input (simdjson wants 64 bytes) can work on the body in
  // place instead of copying it first.
  size_t body_spare_bytes = 64;
  // 0 keeps libcurl's connect time-out.
  long connect_timeout_ms = 0;
  // A transfer that receives nothing for this long is failed, so a server that
  // takes the request and never answers does not hold a transfer for the rest
  // of the run. 0 waits forever.
  long stall_timeout_s = 60;
  // A transfer slower than `low_speed_bytes_per_s` on average over
  // `low_speed_time_s` is failed: a server that trickles a byte now and then
  // is not stalled, but is no use either. 0 turns the cut-off off (the stall
  // time-out stays).
  long low_speed_bytes_per_s = 64;
  long low_speed_time_s = 15;
  // Every transfer ends within this time from its start, answered or not,
  // whatever the server does. 0: no deadline.
  long deadline_ms = 30000;
  // At most this many transfers hold a connection at once; further requests
  // wait their turn in order (none is dropped), so a server that never
  // answers cannot use up the process's descriptors. A request for an address
  // that is already waiting joins it: one transfer answers both, so the queue
  // holds each address once however often it is asked for. 0: no cap.
  size_t max_in_flight = 6;
  // Trust anchors (PEM file) to use instead of the system's certificates, for
  // tests against a local https server. Verification stays on either way.
  std::string ca_file;
};

class HttpClient final : public IoSource {
 public:
  using Callback = std::function<void(HttpResult)>;

  explicit HttpClient(HttpOptions options = {});
  ~HttpClient() override;  // transfers still in flight are dropped unanswered
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Asks for a GET of `url` (http:// or https://), started at the next perform()
  // (libcurl is loaded at the first). `done` runs exactly once, from a later
  // perform(), never from inside get(). Callbacks may start new requests; they
  // must not destroy the client.
  void get(const std::string& url, Callback done);

  // Requests not yet answered: started, waiting their turn, or failed and not
  // yet reported.
  size_t in_flight() const;
  // Transfers holding a connection now (at most max_in_flight).
  size_t started() const { return active_.size(); }

  // IoSource
  bool busy() const override;
  void perform() override;
  // Sleeps until a transfer has something to do or `timeout_ms` has passed;
  // returns at once when nothing is in flight or a completion is ready.
  int wait(int timeout_ms) override;

 private:
  struct Transfer;
  struct MultiDeleter {
    void operator()(void* multi) const;
  };

  void fail_later(std::unique_ptr<Transfer> transfer, std::string why);
  // Starts the request, or queues it behind the cap (joining one for the same address).
  void admit(std::string url, Callback done);
  void start(std::string url, Callback done);
  // Starts waiting requests while there is room.
  void start_waiting();
  // The first and last steps of every perform(): requests asked for since the last are
  // admitted; then freed places go to waiting requests before the finished ones are answered
  // (whose callbacks may ask for more).
  void admit_pending();
  using Finished = std::vector<std::pair<Callback, HttpResult>>;
  void answer(Finished& finished);

  struct Waiting {
    std::string url;
    std::vector<Callback> done;  // every request for the address, in the order asked
  };

  HttpOptions options_;
  std::unique_ptr<void, MultiDeleter> multi_;
  struct Pending {
    std::string url;
    Callback done;
  };
  std::vector<Pending> pending_;  // asked for, started at the next perform()
  std::vector<std::unique_ptr<Transfer>> active_;  // added to the multi handle
  std::vector<std::unique_ptr<Transfer>> failed_;  // never started, reported at next perform()
  std::deque<Waiting> waiting_;  // over the cap, in the order asked
  size_t waiting_requests_ = 0;  // callbacks in waiting_
};

}  // namespace lumora::platform
