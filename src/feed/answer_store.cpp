#include "feed/answer_store.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "core/games.h"
#include "feed/endpoints.h"
#include "log/log.h"

namespace lumora::feed {
namespace {

// "big_lotto_list answer (status 502, 1234 bytes)"
std::string describe(std::string_view what, const platform::HttpResult& answer) {
  return std::string(what) + " answer (status " + std::to_string(answer.status) + ", " +
         std::to_string(answer.body.size()) + " bytes)";
}

void log_kept(std::string_view what, const platform::HttpResult& answer, std::string_view why,
              std::string_view kept) {
  log_warning("feed: " + describe(what, answer) + " " + std::string(why) + "; kept the cached " +
              std::string(kept));
}

// Why a body did not decode, after its description: "is not a JSON array of draws", "holds
// more than 1000 records".
std::string refusal(const DecodeStats& stats, std::string_view array_of, const ListCap& cap) {
  if (stats.refused == DecodeRefusal::not_a_list)
    return "is not a JSON array of " + std::string(array_of);
  return describe(stats.refused, cap);
}

void log_skipped(std::string_view what, const DecodeStats& stats) {
  if (stats.skipped > 0) {
    log_warning("feed: " + std::string(what) + " answer: skipped " + std::to_string(stats.skipped) +
                " element(s) that are not objects");
  }
}

}  // namespace

void AnswerStore::list_answer(int dispatch_code, const platform::HttpResult& answer) {
  const ListEndpoint* endpoint = find_list_endpoint(dispatch_code);
  if (!endpoint) return;
  if (!answer.transport_ok) {
    log_warning(kNetworkError);
    return;
  }
  if (!answer.has_body) {
    log_kept(endpoint->name, answer, "has no body", "list");
    return;
  }
  DecodeStats stats;
  auto records = decoder().draw_list(answer.body, &stats);
  if (!records) {
    log_kept(endpoint->name, answer, refusal(stats, "draws", kDrawListCap), "list");
    return;
  }
  log_skipped(endpoint->name, stats);
  // An empty list would leave every screen without a newest draw and wipe the
  // cache: no server has a game with no draws.
  if (records->empty()) {
    log_kept(endpoint->name, answer, "is an empty list", "list");
    return;
  }
  const size_t count = records->size();
  myapp_.draw_list(dispatch_code) =
      std::make_shared<const std::vector<DrawRecord>>(std::move(*records));
  if (!endpoint->count_label.empty()) {
    log_info(std::string(endpoint->count_label) + " " + std::to_string(count));
  }
  // The body as received: it decoded to this very list, and it keeps every
  // field the server sent.
  utility_.save_list(find_game(dispatch_code)->data_file, answer.body);
}

void AnswerStore::hotcold_answer(const platform::HttpResult& answer) {
  if (!answer.transport_ok) {
    log_warning(kNetworkError);
    return;
  }
  if (!answer.has_body) {
    log_kept("hotcoldnumber", answer, "has no body", "list");
    return;
  }
  DecodeStats stats;
  auto records = decoder().hotcold_list(answer.body, &stats);
  if (!records) {
    log_kept("hotcoldnumber", answer, refusal(stats, "counts", kHotColdListCap), "list");
    return;
  }
  log_skipped("hotcoldnumber", stats);
  // Counts over the whole history are never empty; an empty answer is a
  // server fault and would blank the hot and cold screen.
  if (records->empty()) {
    log_kept("hotcoldnumber", answer, "is an empty list", "list");
    return;
  }
  myapp_.hotcoldnumber = std::make_shared<const std::vector<HotColdRecord>>(std::move(*records));
  utility_.save_list(kHotColdFile, answer.body);
}

void AnswerStore::prize_answer(int game_code, const platform::HttpResult& answer) {
  const GameInfo* game = find_game(game_code);
  if (!game || game->prize_file.empty()) return;
  if (!answer.transport_ok) return;  // silently: the cached table stays on show
  const std::string what = "prize table of game " + std::to_string(game_code);
  if (!answer.has_body) {
    log_kept(what, answer, "has no body", "prize table");
    return;
  }
  DecodeStats stats;
  auto records = decoder().prize_list(answer.body, &stats);
  if (!records) {
    log_kept(what, answer, refusal(stats, "prize tiers", kPrizeListCap), "prize table");
    return;
  }
  log_skipped(what, stats);
  // An empty table is stored: a draw may have none published yet, and the
  // cached table belongs to an older draw.
  myapp_.prizeinfo = std::make_shared<const std::vector<PrizeRecord>>(std::move(*records));
  utility_.save_list(game->prize_file, answer.body);
}

}  // namespace lumora::feed
