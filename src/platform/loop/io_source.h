#pragma once

namespace lumora::platform {

// Something the loop drives besides SDL events: HTTP transfers (libcurl multi).
// perform() makes progress without blocking and runs completion handlers on the event
// thread; wait() blocks until there is activity or timeout_ms passes (curl_multi_poll)
// and returns the number of ready descriptors (0 on timeout). The loop calls wait()
// only while busy(), in short slices, so SDL events are still handled promptly.
class IoSource {
 public:
  virtual ~IoSource() = default;
  virtual bool busy() const = 0;
  virtual void perform() = 0;
  virtual int wait(int timeout_ms) = 0;
};

}  // namespace lumora::platform
