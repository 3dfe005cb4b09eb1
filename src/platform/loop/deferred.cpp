#include "platform/loop/deferred.h"

#include <vector>

namespace lumora::platform {
namespace {
int depth = 0;
std::vector<std::function<void()>>& pending() {
  static std::vector<std::function<void()>> list;
  return list;
}
}  // namespace

DispatchScope::DispatchScope() { ++depth; }

DispatchScope::~DispatchScope() {
  if (depth == 1) {
    // Destructors may defer more (a scene's nodes): keep going until none is left.
    while (!pending().empty()) {
      auto batch = std::move(pending());
      pending().clear();
      for (auto& f : batch) f();
    }
  }
  --depth;
}

bool DispatchScope::active() { return depth > 0; }

void defer(std::function<void()> destroy) {
  if (depth == 0) {
    destroy();
    return;
  }
  pending().push_back(std::move(destroy));
}

}  // namespace lumora::platform
