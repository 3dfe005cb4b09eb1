#pragma once

#include <memory>
#include <string>

#include "platform/display/group.h"
#include "platform/scene/scene_params.h"

namespace lumora::platform {

class Engine;

// A screen or an overlay. Subclasses create their display objects under root() in
// build(), and keep their Timers, Transitions and Subscriptions as members, so all of
// it dies with the scene. Lifecycle: build → will_show → did_show → ... → hide → discard
// → destroyed. For an overlay opened with a cross-fade, did_show comes when it ends.
class Scene {
 public:
  Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  virtual ~Scene();

  Group& root() { return *root_; }
  const Group& root() const { return *root_; }
  Engine& engine() const { return *engine_; }
  const std::string& name() const { return name_; }
  const SceneParams& params() const { return params_; }
  bool is_overlay() const { return overlay_; }

  virtual void build(const SceneParams&) {}
  virtual void will_show() {}
  virtual void did_show() {}
  virtual void hide() {}
  virtual void discard() {}

 private:
  friend class SceneManager;
  Engine* engine_ = nullptr;
  std::string name_;
  SceneParams params_;
  bool overlay_ = false;
  std::unique_ptr<Group> root_;
};

using SceneFactory = std::function<std::unique_ptr<Scene>()>;

}  // namespace lumora::platform
