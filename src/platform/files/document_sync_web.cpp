#include <SDL.h>
#include <emscripten.h>

#include <utility>
#include <vector>

#include "log/log.h"
#include "platform/files/document_sync.h"
#include "platform/loop/engine.h"

// The documents directory in the browser is IndexedDB's, mounted by the page (IDBFS) and read
// back before the app starts. A sync copies what changed in memory into IndexedDB; one runs at
// a time, and writes made meanwhile wait for the next, which their callers wait for.
namespace lumora::platform {
namespace {

struct SyncQueue {
  bool running = false;
  std::vector<std::function<void(bool)>> running_done;  // answered by the sync now running
  std::vector<std::function<void(bool)>> next_done;     // wait for the next one
};

SyncQueue queue;

void start_sync() {
  queue.running = true;
  queue.running_done = std::move(queue.next_done);
  queue.next_done.clear();
  EM_ASM({
    FS.syncfs(false, function(err) {
      if (err) console.error('IndexedDB: ' + err);
      Module._lumora_documents_synced(err ? 0 : 1);
    });
  });
}

}  // namespace

void sync_documents(std::function<void(bool stored)> done) {
  queue.next_done.push_back(std::move(done));
  if (!queue.running) start_sync();
}

}  // namespace lumora::platform

// The end of a sync, from the page: its callers are answered on the loop.
extern "C" EMSCRIPTEN_KEEPALIVE void lumora_documents_synced(int ok) {
  using namespace lumora::platform;
  auto done = std::move(queue.running_done);
  queue.running_done.clear();
  queue.running = false;
  if (!ok) lumora::log_error("the documents could not be stored in IndexedDB");
  if (!queue.next_done.empty()) start_sync();
  auto answer = [done = std::move(done), ok] {
    for (const auto& d : done)
      if (d) d(ok != 0);
  };
  if (Engine* engine = Engine::current()) {
    engine->dispatch(answer);
    SDL_Event e{};
    e.type = SDL_USEREVENT;  // the loop's watch asks for a turn, which draws what changed
    SDL_PushEvent(&e);
  } else {
    answer();
  }
}
