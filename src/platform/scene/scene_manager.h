#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/clock/timer.h"
#include "platform/scene/scene.h"

namespace lumora::platform {

struct OverlayOptions {
  bool modal = false;      // blocks touches to the scene under it (not to the top layer)
  int cross_fade_ms = 0;   // the overlay fades in over this time
  SceneParams params = {};
};

// Scenes by name. Changing scene discards the one left (its display objects, timers
// and transitions go with it); the next visit builds it anew.
class SceneManager {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager();

  void register_scene(const std::string& name, SceneFactory factory);
  template <class T>
  void register_scene(const std::string& name) {
    register_scene(name, [] { return std::make_unique<T>(); });
  }
  bool has_scene(const std::string& name) const { return factories_.count(name) != 0; }

  // Changes to the scene `name` (built anew, also when it is the current one). An open
  // overlay is closed first. An unknown name is logged and changes nothing.
  void gotoScene(const std::string& name, const SceneParams& params = {});
  // Opens `name` above the current scene; an open overlay is closed first.
  void showOverlay(const std::string& name, const OverlayOptions& options = {});
  // Closes the overlay at once (no effect), discarding it.
  void hideOverlay();
  // Discards every scene that is kept but not on display (see keep_left_scenes).
  void removeHidden();

  // When true, a scene that is left is hidden and kept (its timers go on) until
  // removeHidden() or a return to it, which shows it again without building. The
  // default is false: a scene left is discarded at once.
  void set_keep_left_scenes(bool keep) { keep_left_ = keep; }
  std::vector<std::string> hidden_scene_names() const;

  const std::string& current_scene_name() const;
  const std::string& overlay_name() const;
  Scene* current_scene() const { return current_.get(); }
  Scene* overlay() const { return overlay_.get(); }
  bool overlay_modal() const { return overlay_ && overlay_modal_; }

 private:
  std::unique_ptr<Scene> create(const std::string& name, const SceneParams& params, bool overlay);
  void dispose(std::unique_ptr<Scene> scene);

  Engine& engine_;
  std::map<std::string, SceneFactory> factories_;
  std::unique_ptr<Scene> current_;
  std::unique_ptr<Scene> overlay_;
  bool overlay_modal_ = false;
  Transition overlay_fade_;
  bool keep_left_ = false;
  std::vector<std::unique_ptr<Scene>> hidden_;
};

}  // namespace lumora::platform
