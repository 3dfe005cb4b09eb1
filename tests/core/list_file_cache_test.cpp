/*
 * Checks when a file-backed list cache may hand back the list it holds and when it must decode
 * again. Each test writes a small file, reads it through the cache with a decoder that counts its
 * calls, then alters or removes the file and reads again. The call count tells a reused list from
 * a fresh decode.
 */
#include "core/list_file_cache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "support/temp_dir.h"

namespace lumora {
namespace {
namespace fs = std::filesystem;
using test::TempDir;
using test::write_text;

// A list of one draw whose number is the file's text, counting the decodes.
struct CountingDecode {
  int calls = 0;
  bool fail = false;
  DrawList operator()(const fs::path& path) {
    // Counted before anything can fail, so failed and missing-file attempts show up too.
    ++calls;
    const std::optional<std::string> text = test::read_text(path);
    if (fail || !text) return nullptr;
    std::vector<DrawRecord> list(1);
    list[0].set_draw_no(*text);
    return std::make_shared<const std::vector<DrawRecord>>(std::move(list));
  }
};

TEST(ListFileCache, AnUnchangedFileReusesItsListAndAnyChangeDecodesAgain) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> change;
    const char* text;  // what the file holds after the change
  };
  const Case cases[] = {
      {"rewritten through a new file, same size and time",
       [](const fs::path& f) {
         // Size (three bytes) and modification time both end up matching the old file, so
         // comparing those two alone would return the stale "111".
         const auto t = fs::last_write_time(f);
         write_text(f.string() + ".tmp", "222");
         fs::last_write_time(f.string() + ".tmp", t);
         fs::rename(f.string() + ".tmp", f);
       },
       "222"},
      {"grown in place", [](const fs::path& f) { write_text(f, "1111"); }, "1111"},
      {"touched",
       [](const fs::path& f) {
         fs::last_write_time(f, fs::last_write_time(f) + std::chrono::seconds(2));
       },
       "111"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const fs::path file = dir / "list.json";
    write_text(file, "111");
    ListFileCache cache;
    CountingDecode decode;
    // std::ref keeps the count in this object even if the callable is copied.
    const auto read = [&] { return cache.read(file, std::ref(decode)); };
    const DrawList first = read();
    ASSERT_TRUE(first);
    // Compares pointers, so an equal list decoded afresh would not pass.
    EXPECT_EQ(read(), first);  // the same list, not decoded again
    EXPECT_EQ(decode.calls, 1);
    c.change(file);
    const DrawList changed = read();
    EXPECT_EQ(decode.calls, 2);
    ASSERT_TRUE(changed);
    EXPECT_EQ((*changed)[0].draw_no(), c.text);
    EXPECT_EQ(read(), changed);
    EXPECT_EQ(decode.calls, 2);
  }
}

TEST(ListFileCache, AFailedDecodeOrAMissingFileIsNeverKept) {
  TempDir dir;
  const fs::path file = dir / "list.json";
  write_text(file, "111");
  ListFileCache cache;
  CountingDecode decode;
  decode.fail = true;
  EXPECT_FALSE(cache.read(file, std::ref(decode)));
  decode.fail = false;
  EXPECT_TRUE(cache.read(file, std::ref(decode)));  // tried again, and now kept
  EXPECT_EQ(decode.calls, 2);
  fs::remove(file);
  // The third call finds no text and returns null, which must reach the caller.
  EXPECT_FALSE(cache.read(file, std::ref(decode)));  // gone: read, not the old list
  EXPECT_EQ(decode.calls, 3);
}

}  // namespace
}  // namespace lumora
