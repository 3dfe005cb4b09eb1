#pragma once
// What the feed does with an answer once it has arrived: decode it, replace
// the one list in myapp it belongs to and rewrite that list's file. Apart from
// the requests so that it can be driven without a network (benchmarks).

#include "core/json_codec.h"
#include "core/myapp.h"
#include "core/utility.h"
#include "platform/http/http_client.h"

namespace lumora::feed {

class AnswerStore {
 public:
  // Both references must outlive the store.
  AnswerStore(MyApp& myapp, Utility& utility) : myapp_(myapp), utility_(utility) {}

  // The answer of the list request of `dispatch_code` (1, 2, 3, 4 or 7).
  // A failed transfer logs "Network error!". A body that is no JSON array,
  // or an empty one, keeps the cached list and file and logs why in one line.
  void list_answer(int dispatch_code, const platform::HttpResult& answer);
  // The hot and cold answer, under the same rules as a list.
  void hotcold_answer(const platform::HttpResult& answer);
  // The prize table of a draw of `game_code` (1, 2, 3 or 7): replaces
  // prizeinfo and goes to that game's prize file. A failed transfer is
  // silent; an empty table is stored.
  void prize_answer(int game_code, const platform::HttpResult& answer);

 private:
  // The app's one decoder (MyApp::decoder): its buffers, sized for the largest list, serve
  // every answer too, rather than a second set as large held for the whole run.
  JsonDecoder& decoder() { return myapp_.decoder(); }

  MyApp& myapp_;
  Utility& utility_;
};

}  // namespace lumora::feed
