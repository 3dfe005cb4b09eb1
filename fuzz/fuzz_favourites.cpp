// Favourites load / set aside / save / reload with the real store: whatever bytes the file
// holds, loading never loses them (they decode whole, or a copy is kept aside), what is loaded
// saves and reloads unchanged, and the saved file gives back every set with every field it had
// and that field's value, fields this version does not read included.

#include <simdjson.h>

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

namespace dom = simdjson::dom;

// The value of the last field named `key`, as a reader that keeps one value per name sees it.
std::optional<dom::element> last_field(dom::object obj, std::string_view key) {
  std::optional<dom::element> found;
  for (dom::key_value_pair kv : obj) {
    if (kv.key == key) found = kv.value;
  }
  return found;
}

// The same JSON value. Numbers by value: the app keeps a number it reads as the shortest text
// of that value (5.0 comes back as 5).
bool same_value(dom::element a, dom::element b) {
  if (a.is_number() && b.is_number()) {
    if (a.is_int64() && b.is_int64()) return a.get_int64().value() == b.get_int64().value();
    if (a.is_uint64() && b.is_uint64()) return a.get_uint64().value() == b.get_uint64().value();
    return a.get_double().value() == b.get_double().value();
  }
  if (a.type() != b.type()) return false;
  switch (a.type()) {
    case dom::element_type::STRING:
      return a.get_string().value() == b.get_string().value();
    case dom::element_type::BOOL:
      return a.get_bool().value() == b.get_bool().value();
    case dom::element_type::ARRAY: {
      dom::array x = a.get_array().value(), y = b.get_array().value();
      if (x.size() != y.size()) return false;
      auto j = y.begin();
      for (dom::element e : x) {
        if (!same_value(e, *j)) return false;
        ++j;
      }
      return true;
    }
    case dom::element_type::OBJECT: {
      dom::object x = a.get_object().value(), y = b.get_object().value();
      for (dom::key_value_pair kv : x) {
        const auto other = last_field(y, kv.key);
        if (!other || !same_value(*last_field(x, kv.key), *other)) return false;
      }
      for (dom::key_value_pair kv : y) {
        if (!last_field(x, kv.key)) return false;
      }
      return true;
    }
    default:
      return true;  // null
  }
}

// Every object of the input comes back as the saved file's next set, each field with its value;
// a set saved without "used" gains only "used":false.
void check_every_field_kept(std::string_view input, const std::string& saved) {
  dom::parser in_parser, out_parser;
  const dom::array in = in_parser.parse(input.data(), input.size()).get_array().value();
  const dom::array out = out_parser.parse(saved).get_array().value();
  auto next = out.begin();
  for (dom::element e : in) {
    if (!e.is_object()) continue;
    check(next != out.end());
    const dom::object was = e.get_object().value(), now = (*next).get_object().value();
    ++next;
    for (dom::key_value_pair kv : was) {
      const auto value = last_field(now, kv.key);
      check(value && same_value(*last_field(was, kv.key), *value));
    }
    for (dom::key_value_pair kv : now) {
      check(last_field(was, kv.key) ||
            (kv.key == "used" && kv.value.is_bool() && !kv.value.get_bool().value()));
    }
  }
  check(next == out.end());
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
  if (decoded) check_every_field_kept(input, *read_bytes(file));
  const std::vector<FavouriteRecord> reloaded = load_favourites(store);
  check(reloaded == loaded);
  check(!fs::exists(file.string() + ".unreadable-3"));
  return 0;
}
