/*
 * Sorts the unused textures by frame and subtracts their bytes, oldest first, until the total fits
 * the budget.
 */
#include "platform/render/texture_budget.h"

#include <algorithm>

namespace lumora::platform {

std::uint64_t oldest_kept_frame(std::vector<std::pair<std::uint64_t, std::size_t>> unused,
                                std::size_t total_bytes, std::size_t budget) {
  std::sort(unused.begin(), unused.end());
  std::uint64_t oldest_kept = 0;
  for (const auto& [frame, bytes] : unused) {
    if (total_bytes <= budget) break;
    total_bytes -= std::min(bytes, total_bytes);
    // Entries {3, 40} and {5, 30} with total 100 and budget 70: dropping frame 3 leaves 60, so 4
    // is returned.
    oldest_kept = frame + 1;
  }
  return oldest_kept;
}

}  // namespace lumora::platform
