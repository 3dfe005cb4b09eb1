#pragma once

#include <filesystem>
#include <string>

namespace lumora::test {

// Compares a screenshot with its golden image. A pixel differs when one of its channels
// is off by more than `channel_tolerance`; the images match when no more than
// `max_differing` of the pixels (a fraction) differ. With LUMORA_UPDATE_GOLDENS=1 in the
// environment the screenshot replaces the golden instead. Empty on a match, else why not.
std::string compare_with_golden(const std::filesystem::path& actual,
                                const std::filesystem::path& golden, int channel_tolerance = 24,
                                double max_differing = 0.002);

}  // namespace lumora::test
