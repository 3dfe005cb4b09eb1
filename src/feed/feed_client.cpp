/*
 * Turns each request into one GET whose callback is wrapped by while_alive, so an answer reaches
 * the AnswerStore only while the client exists, and the decoder's buffers are released once the
 * HTTP client is idle. Requests with an unknown code, without a prize file or without a cached
 * draw are logged and dropped before any GET. The prize request reads the game's list in myapp, so
 * that list must have been filled first.
 */
#include "feed/feed_client.h"

#include <utility>

#include "core/games.h"
#include "feed/endpoints.h"
#include "feed/query.h"
#include "log/log.h"

namespace lumora::feed {

FeedClient::FeedClient(MyApp& myapp, Utility& utility, platform::HttpClient& http,
                       std::string results_server)
    : myapp_(myapp),
      store_(myapp, utility),
      http_(http),
      results_server_(std::move(results_server)),
      alive_(std::make_shared<int>(0)) {
  // "http://host/" and "http://host" name the same server.
  while (!results_server_.empty() && results_server_.back() == '/') results_server_.pop_back();
}

FeedClient::~FeedClient() = default;

platform::HttpClient::Callback FeedClient::while_alive(Handler handler) const {
  // The client holds the one lasting owner of alive_, so the weak_ptr expires with it. It is
  // tested before anything is reached through `this`, which would dangle by then.
  return [this, alive = std::weak_ptr<int>(alive_), handler = std::move(handler)](
             platform::HttpResult answer) {
    if (alive.expired()) return;
    handler(std::move(answer));
    // The round of answers is over: no document comes until the next round is asked for.
    if (!http_.busy()) myapp_.decoder().release_buffers();
  };
}

void FeedClient::request_list(std::string_view path, int dispatch_code) {
  if (!find_list_endpoint(dispatch_code)) {
    log_warning("feed: no list has dispatch code " + std::to_string(dispatch_code) +
                "; nothing sent");
    return;
  }
  http_.get(results_server_ + std::string(path),
            while_alive([this, dispatch_code](platform::HttpResult answer) {
              store_.list_answer(dispatch_code, answer);
            }));
}

void FeedClient::request_all_lists() {
  for (const ListEndpoint& e : kListEndpoints) request_list(e.path, e.dispatch_code);
}

void FeedClient::request_hotcold() {
  http_.get(results_server_ + std::string(kHotColdPath),
            while_alive([this](platform::HttpResult answer) { store_.hotcold_answer(answer); }));
}

void FeedClient::request_prizeinfo(int game_code) {
  const GameInfo* game = find_game(game_code);
  if (!game || game->prize_file.empty()) {
    log_warning("feed: game " + std::to_string(game_code) + " has no prize table; nothing sent");
    return;
  }
  const DrawList& list = myapp_.draw_list(game_code);
  if (!list || list->empty()) {
    log_warning("feed: no " + std::string(game->list_field) +
                " draw to ask the prize table of; nothing sent");
    return;
  }
  const DrawRecord& newest = list->front();
  const std::string url = prize_address(results_server_, newest.draw_type(), newest.draw_no());
  log_info(url);
  // Only game_code is captured: `newest` refers into the cached list, which a list answer may
  // replace before this one arrives.
  http_.get(url, while_alive([this, game_code](platform::HttpResult answer) {
              store_.prize_answer(game_code, answer);
            }));
}

}  // namespace lumora::feed
