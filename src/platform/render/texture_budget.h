#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace lumora::platform {

// Which cached textures go when a cache holds more pixels than its budget: given the frame each
// one not drawn in the current frame was last drawn in, and its bytes, the oldest frame still
// kept. Textures drawn before it go (least recently drawn first) until the rest fit `budget`;
// what the current frame drew is never counted here, so it always stays. 0 keeps everything.
std::uint64_t oldest_kept_frame(std::vector<std::pair<std::uint64_t, std::size_t>> unused,
                                std::size_t total_bytes, std::size_t budget);

}  // namespace lumora::platform
