#include "feed/feed_client.h"

#include <utility>

#include "core/games.h"
#include "core/json_codec.h"
#include "core/log.h"
#include "feed/endpoints.h"
#include "feed/query.h"

namespace lumora::feed {
namespace {

// "big_lotto_list answer (status 502, 1234 bytes)"
std::string describe(std::string_view what, const platform::HttpResult& answer) {
  return std::string(what) + " answer (status " + std::to_string(answer.status) + ", " +
         std::to_string(answer.body.size()) + " bytes)";
}

void log_kept(std::string_view what, const platform::HttpResult& answer, std::string_view why,
              std::string_view kept) {
  log_line("feed: " + describe(what, answer) + " " + std::string(why) + "; kept the cached " +
           std::string(kept));
}

}  // namespace

FeedClient::FeedClient(MyApp& myapp, Utility& utility, platform::HttpClient& http,
                       std::string results_server)
    : myapp_(myapp),
      utility_(utility),
      http_(http),
      results_server_(std::move(results_server)),
      alive_(std::make_shared<int>(0)) {
  // "http://host/" and "http://host" name the same server.
  while (!results_server_.empty() && results_server_.back() == '/') results_server_.pop_back();
}

FeedClient::~FeedClient() = default;

platform::HttpClient::Callback FeedClient::while_alive(Handler handler) const {
  return [alive = std::weak_ptr<int>(alive_), handler = std::move(handler)](
             platform::HttpResult answer) {
    if (!alive.expired()) handler(std::move(answer));
  };
}

void FeedClient::request_list(std::string_view path, int dispatch_code) {
  if (!find_list_endpoint(dispatch_code)) {
    log_line("feed: no list has dispatch code " + std::to_string(dispatch_code) +
             "; nothing sent");
    return;
  }
  http_.get(results_server_ + std::string(path),
            while_alive([this, dispatch_code](platform::HttpResult answer) {
              on_list_answer(dispatch_code, answer);
            }));
}

void FeedClient::request_all_lists() {
  for (const ListEndpoint& e : kListEndpoints) request_list(e.path, e.dispatch_code);
}

void FeedClient::request_hotcold() {
  http_.get(results_server_ + std::string(kHotColdPath),
            while_alive([this](platform::HttpResult answer) { on_hotcold_answer(answer); }));
}

void FeedClient::request_prizeinfo(int game_code) {
  const GameInfo* game = find_game(game_code);
  if (!game || game->prize_file.empty()) {
    log_line("feed: game " + std::to_string(game_code) + " has no prize table; nothing sent");
    return;
  }
  const DrawList& list = myapp_.draw_list(game_code);
  if (!list || list->empty()) {
    log_line("feed: no " + std::string(game->list_field) +
             " draw to ask the prize table of; nothing sent");
    return;
  }
  const DrawRecord& newest = list->front();
  const std::string url = prize_address(results_server_, newest.draw_type(), newest.draw_no());
  log_line(url);
  http_.get(url, while_alive([this, game_code](platform::HttpResult answer) {
              on_prize_answer(game_code, answer);
            }));
}

void FeedClient::on_list_answer(int dispatch_code, const platform::HttpResult& answer) {
  const ListEndpoint& endpoint = *find_list_endpoint(dispatch_code);
  if (!answer.transport_ok) {
    log_line(kNetworkError);
    return;
  }
  if (!answer.has_body) {
    log_kept(endpoint.name, answer, "has no body", "list");
    return;
  }
  auto records = decode_draw_list(answer.body);
  if (!records) {
    log_kept(endpoint.name, answer, "is not a JSON array of draws", "list");
    return;
  }
  // An empty list would leave every screen without a newest draw and wipe the
  // cache: no server has a game with no draws.
  if (records->empty()) {
    log_kept(endpoint.name, answer, "is an empty list", "list");
    return;
  }
  const size_t count = records->size();
  myapp_.draw_list(dispatch_code) =
      std::make_shared<const std::vector<DrawRecord>>(std::move(*records));
  if (!endpoint.count_label.empty()) {
    log_line(std::string(endpoint.count_label) + " " + std::to_string(count));
  }
  // The body as received: it decoded to this very list, and it keeps every
  // field the server sent.
  utility_.save_list(find_game(dispatch_code)->data_file, answer.body);
}

void FeedClient::on_hotcold_answer(const platform::HttpResult& answer) {
  if (!answer.transport_ok) {
    log_line(kNetworkError);
    return;
  }
  if (!answer.has_body) {
    log_kept("hotcoldnumber", answer, "has no body", "list");
    return;
  }
  auto records = decode_hotcold_list(answer.body);
  if (!records) {
    log_kept("hotcoldnumber", answer, "is not a JSON array of counts", "list");
    return;
  }
  // Counts over the whole history are never empty; an empty answer is a
  // server fault and would blank the hot and cold screen.
  if (records->empty()) {
    log_kept("hotcoldnumber", answer, "is an empty list", "list");
    return;
  }
  myapp_.hotcoldnumber = std::make_shared<const std::vector<HotColdRecord>>(std::move(*records));
  utility_.save_list(kHotColdFile, answer.body);
}

void FeedClient::on_prize_answer(int game_code, const platform::HttpResult& answer) {
  if (!answer.transport_ok) return;  // silently: the cached table stays on show
  const std::string what = "prize table of game " + std::to_string(game_code);
  if (!answer.has_body) {
    log_kept(what, answer, "has no body", "prize table");
    return;
  }
  auto records = decode_prize_list(answer.body);
  if (!records) {
    log_kept(what, answer, "is not a JSON array of prize tiers", "prize table");
    return;
  }
  // An empty table is stored: a draw may have none published yet, and the
  // cached table belongs to an older draw.
  myapp_.prizeinfo = std::make_shared<const std::vector<PrizeRecord>>(std::move(*records));
  utility_.save_list(find_game(game_code)->prize_file, answer.body);
}

}  // namespace lumora::feed
