#pragma once
// The one golden screenshot comparison of every test folder.

#include <filesystem>
#include <string>

struct SDL_Surface;

namespace lumora::test {

// How far a screenshot may stray from its golden: a pixel differs when one of its channels
// is off by more than `channel` levels, and at most `pixels` pixels may differ. Our
// renderer is the same software rasteriser everywhere, so a few levels of rounding and a
// few dozen pixels of an anti-aliased edge are all a sound change leaves; one wrong
// digit on a ball is several hundred.
struct GoldenTolerance {
  int channel = 4;
  long pixels = 40;
};

// Compares the screenshot file `actual` with `golden`. Empty on a match, else why not, and
// then the differences are drawn into "<actual>.diff.png" beside it (differing pixels red
// over a faded copy of the screenshot). With LUMORA_UPDATE_GOLDENS=1 in the environment
// the screenshot replaces the golden instead.
std::string compare_with_golden(const std::filesystem::path& actual,
                                const std::filesystem::path& golden,
                                GoldenTolerance tolerance = {});

// The same for a screen drawn in the test process: saved as `actual` first.
std::string compare_with_golden(SDL_Surface* shot, const std::filesystem::path& actual,
                                const std::filesystem::path& golden,
                                GoldenTolerance tolerance = {});

}  // namespace lumora::test
