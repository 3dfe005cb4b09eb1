// Feed answer handling with the real store: the first byte picks the answer (a list of one of
// the five games, the hot and cold counts, or a prize table of one of four games), the second
// its transport outcome, the rest is the body. Whatever arrives, the list in memory and its
// file agree afterwards: both as they were, or both the new answer.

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
#include "core/myapp.h"
#include "core/utility.h"
#include "feed/answer_store.h"
#include "fuzz_dir.h"
#include "fuzz_input.h"

namespace {

namespace fs = std::filesystem;
using namespace lumora;

std::optional<std::string> read_bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void check(bool ok) {
  if (!ok) std::abort();
}

constexpr std::string_view kCachedDraws =
    R"([{"draw_no":"115000001","draw_type":"2","no1":"01","no2":"02","no7":"07"}])";
constexpr std::string_view kCachedPrizes = R"([{"prize":"cached","prize_amount":"1"}])";
constexpr std::string_view kCachedCounts = R"([{"draw_type":"1","numbers":"7","total":"9"}])";

// Before and after one answer: the file's bytes and what memory holds, the file decoded the
// same way, or the body.
template <typename List, typename Decode>
void agree(const fs::path& file, const List& before, const List& after, std::string_view cached,
           const platform::HttpResult& answer, Decode decode) {
  const std::optional<std::string> now = read_bytes(file);
  check(now.has_value());
  if (after == before) {
    check(*now == cached);
    return;
  }
  check(*now == answer.body);
  const auto decoded = decode(*now, nullptr);
  check(decoded && *decoded == *after);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)fuzz::fuzz_input(data, size);  // the log silenced
  if (size < 2) return 0;
  fuzz::clear_scratch();
  const fs::path docs = fuzz::scratch_dir();
  Utility store(docs / "no-resources", docs);
  MyApp app;
  static const int kCodes[] = {1, 2, 3, 4, 7};
  for (int code : kCodes) {
    store.save_list(find_game(code)->data_file, kCachedDraws);
    app.draw_list(code) =
        std::make_shared<const std::vector<DrawRecord>>(decode_draw_list(kCachedDraws).value());
  }
  store.save_list(kHotColdFile, kCachedCounts);
  app.hotcoldnumber =
      std::make_shared<const std::vector<HotColdRecord>>(decode_hotcold_list(kCachedCounts).value());
  for (int code : {1, 2, 3, 7}) store.save_list(find_game(code)->prize_file, kCachedPrizes);
  app.prizeinfo =
      std::make_shared<const std::vector<PrizeRecord>>(decode_prize_list(kCachedPrizes).value());

  platform::HttpResult answer;
  answer.transport_ok = (data[1] & 1) != 0;
  answer.status = (data[1] & 2) ? 500 : 200;
  if (answer.transport_ok) {
    answer.body.assign(reinterpret_cast<const char*>(data) + 2, size - 2);
    answer.body.reserve(answer.body.size() + 64);  // as the HTTP client leaves it
    answer.has_body = !answer.body.empty();
  }

  feed::AnswerStore handler(app, store);
  const int pick = data[0] % 10;
  if (pick < 5) {
    const int code = kCodes[pick];
    const DrawList before = app.draw_list(code);
    handler.list_answer(code, answer);
    agree(docs / find_game(code)->data_file, before, app.draw_list(code), kCachedDraws, answer,
          decode_draw_list);
    check(app.draw_list(code) && !app.draw_list(code)->empty());
  } else if (pick == 5) {
    const HotColdList before = app.hotcoldnumber;
    handler.hotcold_answer(answer);
    agree(docs / kHotColdFile, before, app.hotcoldnumber, kCachedCounts, answer,
          decode_hotcold_list);
  } else {
    static const int kPrizeCodes[] = {1, 2, 3, 7};
    const int code = kPrizeCodes[pick - 6];
    const PrizeList before = app.prizeinfo;
    handler.prize_answer(code, answer);
    agree(docs / find_game(code)->prize_file, before, app.prizeinfo, kCachedPrizes, answer,
          decode_prize_list);
  }
  // The other files are untouched.
  for (int code : kCodes) {
    if (pick < 5 && code == kCodes[pick]) continue;
    check(read_bytes(docs / find_game(code)->data_file) == std::string(kCachedDraws));
  }
  return 0;
}
