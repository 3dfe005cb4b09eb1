#pragma once
// The result feed: the requests to the results server and the storing of their
// answers. Fire and forget: nothing waits for an answer, nothing is retried,
// and each answer, whenever it arrives, replaces only its own list in myapp
// and its own file.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/myapp.h"
#include "core/utility.h"
#include "feed/answer_store.h"
#include "feed/results_server_setting.h"
#include "platform/http/http_client.h"

namespace lumora::feed {

class FeedClient {
 public:
  // `results_server` is the scheme and host every path is appended to: the
  // build setting unless --results-server gave another. All three references
  // must outlive the client; answers that arrive after it is gone are dropped.
  FeedClient(MyApp& myapp, Utility& utility, platform::HttpClient& http,
             std::string results_server = kDefaultResultsServer);
  ~FeedClient();
  FeedClient(const FeedClient&) = delete;
  FeedClient& operator=(const FeedClient&) = delete;

  // Sends the GET of `path` and hands its answer to the list handler of
  // `dispatch_code` (1, 2, 3, 4 or 7; any other code sends nothing).
  void request_list(std::string_view path, int dispatch_code);
  // The five list requests, codes 1, 2, 3, 4 and 7 in that order.
  void request_all_lists();
  // The hot and cold numbers request.
  void request_hotcold();
  // Asks for the prize table of the newest draw of `game_code` (1, 2, 3 or 7)
  // as that game's list in myapp stands now, and logs the full address. The
  // answer goes to that game's prize file whatever happens meanwhile.
  void request_prizeinfo(int game_code);

  const std::string& results_server() const { return results_server_; }

 private:
  using Handler = std::function<void(platform::HttpResult)>;
  platform::HttpClient::Callback while_alive(Handler handler) const;

  MyApp& myapp_;
  AnswerStore store_;
  platform::HttpClient& http_;
  std::string results_server_;
  std::shared_ptr<int> alive_;
};

}  // namespace lumora::feed
