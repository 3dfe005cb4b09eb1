// Favourites load / set aside / save / reload with the real store: whatever bytes the file
// holds, loading never loses them (they decode whole, or a copy is kept aside), and what is
// loaded saves and reloads unchanged.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "core/games.h"
#include "core/json_codec.h"
#include "core/startup_data.h"
#include "core/utility.h"
#include "fuzz_dir.h"
#include "fuzz_input.h"

namespace {

namespace fs = std::filesystem;

std::optional<std::string> read_bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool kept_aside(const fs::path& file, std::string_view bytes) {
  for (int n = 1; n < 4; ++n) {
    if (read_bytes(file.string() + ".unreadable-" + std::to_string(n)) == bytes) return true;
  }
  return false;
}

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lumora;
  const std::string_view input = lumora::fuzz::fuzz_input(data, size);
  fuzz::clear_scratch();
  const fs::path docs = fuzz::scratch_dir();
  const fs::path file = docs / kFavouritesFile;
  {
    std::ofstream out(file, std::ios::binary);
    out.write(input.data(), static_cast<std::streamsize>(input.size()));
  }
  Utility store(docs / "no-resources", docs);
  const std::vector<FavouriteRecord> loaded = load_favourites(store);

  DecodeStats stats;
  const auto decoded = decode_favourites(input, &stats);
  if (decoded) {
    check(loaded == *decoded);
    check(read_bytes(file) == std::string(input));  // a file that decodes is never moved
    if (stats.skipped > 0) check(kept_aside(file, input));
  } else {
    check(loaded.empty());
    const bool blank = input.find_first_not_of(" \t\r\n") == std::string_view::npos;
    if (!blank) check(kept_aside(file, input) && !fs::exists(file));
  }

  // What was loaded saves and reloads as it was, and a second load sets nothing more aside.
  check(store.savedata(kFavouritesFile, Dir::documents, loaded));
  const std::vector<FavouriteRecord> reloaded = load_favourites(store);
  check(reloaded == loaded);
  check(!fs::exists(file.string() + ".unreadable-3"));
  return 0;
}
