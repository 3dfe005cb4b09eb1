/*
 * Keeps one current scene, at most one overlay above it and a list of hidden scenes, and moves
 * scenes between them by name. A switch closes the overlay, hides the scene being left, then
 * either takes the target from the hidden list or creates and builds it, and finally shows it.
 * Scenes that go for good pass through dispose(), which discards them at once but defers their
 * destruction. Scene hooks may call back into the manager, so state is updated before hooks run
 * and checked again after will_show().
 */
#include "platform/scene/scene_manager.h"

#include <algorithm>

#include "log/log.h"
#include "platform/loop/deferred.h"
#include "platform/loop/engine.h"

namespace lumora::platform {
namespace {
// The name getters return references, so the empty answer must outlive the call.
const std::string kNone;
}

SceneManager::SceneManager(Engine& engine) : engine_(engine) {}

SceneManager::~SceneManager() {
  // The fade writes to the overlay root's alpha, so it stops before that root is destroyed.
  overlay_fade_.cancel();
  // Overlay first: it sits on the scene.
  if (overlay_) {
    overlay_->discard();
    overlay_.reset();
  }
  if (current_) {
    current_->discard();
    current_.reset();
  }
  for (auto& s : hidden_) s->discard();
  hidden_.clear();
}

void SceneManager::register_scene(const std::string& name, SceneFactory factory) {
  factories_[name] = std::move(factory);
}

std::unique_ptr<Scene> SceneManager::create(const std::string& name, const SceneParams& params,
                                            bool overlay) {
  auto it = factories_.find(name);
  if (it == factories_.end()) {
    log_error("scene not registered: " + name);
    return nullptr;
  }
  std::unique_ptr<Scene> scene = it->second();
  if (!scene) {
    log_error("scene factory gave nothing: " + name);
    return nullptr;
  }
  // Set only after the factory returns: engine() is unusable in a scene's constructor, and build()
  // is the first hook that can call it.
  scene->engine_ = &engine_;
  scene->root().set_host(&engine_);
  scene->name_ = name;
  scene->params_ = params;
  scene->overlay_ = overlay;
  return scene;
}

void SceneManager::dispose(std::unique_ptr<Scene> scene) {
  if (!scene) return;
  scene->discard();
  // The scene may be on the call stack (its own button or timer changed the scene):
  // its objects go at the end of the event; its timers can no longer fire because the
  // scene manager no longer shows it and destruction cancels them before the next one.
  defer_destroy(std::move(scene));
}

void SceneManager::gotoScene(const std::string& name, const SceneParams& params) {
  if (!has_scene(name)) {
    log_error("scene not registered: " + name);
    return;
  }
  DispatchScope scope;
  hideOverlay();
  if (current_) {
    current_->hide();
    // Going to the current scene's own name disposes it even when scenes are kept, so that it is
    // built anew.
    if (keep_left_ && current_->name() != name)
      hidden_.push_back(std::move(current_));
    else
      dispose(std::move(current_));
  }
  // A kept scene comes back as it was.
  auto kept = std::find_if(hidden_.begin(), hidden_.end(),
                           [&](const auto& s) { return s->name() == name; });
  if (kept != hidden_.end()) {
    current_ = std::move(*kept);
    hidden_.erase(kept);
  } else {
    current_ = create(name, params, false);
    if (!current_) return;
    current_->build(params);
  }
  engine_.invalidate();
  Scene* shown = current_.get();
  shown->will_show();
  // will_show() may itself have changed scene; did_show() is then not sent to the one that was
  // left.
  if (current_.get() == shown) shown->did_show();
}

void SceneManager::showOverlay(const std::string& name, const OverlayOptions& options) {
  if (!has_scene(name)) {
    log_error("scene not registered: " + name);
    return;
  }
  DispatchScope scope;
  hideOverlay();
  overlay_ = create(name, options.params, true);
  if (!overlay_) return;
  overlay_modal_ = options.modal;
  overlay_->build(options.params);
  engine_.invalidate();
  Scene* shown = overlay_.get();
  shown->will_show();
  if (overlay_.get() != shown) return;  // closed from will_show
  if (options.cross_fade_ms > 0) {
    Group& root = shown->root();
    float target = root.alpha;
    root.alpha = 0;
    // Scales up to the alpha that build() or will_show() left: with target 0.8, t = 0.5 gives 0.4.
    // The captured root stays valid because hideOverlay() cancels the fade before letting the
    // scene go.
    overlay_fade_ = engine_.tween(
        options.cross_fade_ms, [&root, target](float t) { root.alpha = target * t; },
        [this, shown] {
          if (overlay_.get() == shown) shown->did_show();
        });
  } else {
    shown->did_show();
  }
}

void SceneManager::hideOverlay() {
  if (!overlay_) return;
  DispatchScope scope;
  overlay_fade_.cancel();
  // Emptying overlay_ first means that hide() and discard() already see no overlay, and a nested
  // hideOverlay() returns at once.
  std::unique_ptr<Scene> closing = std::move(overlay_);
  overlay_modal_ = false;
  closing->hide();
  dispose(std::move(closing));
  engine_.invalidate();
}

void SceneManager::removeHidden() {
  DispatchScope scope;
  // Works on a local list, so a discard() that calls the manager cannot alter the one being
  // walked.
  auto hidden = std::move(hidden_);
  hidden_.clear();
  for (auto& s : hidden) dispose(std::move(s));
}

std::vector<std::string> SceneManager::hidden_scene_names() const {
  std::vector<std::string> names;
  for (const auto& s : hidden_) names.push_back(s->name());
  return names;
}

const std::string& SceneManager::current_scene_name() const {
  return current_ ? current_->name() : kNone;
}

const std::string& SceneManager::overlay_name() const {
  return overlay_ ? overlay_->name() : kNone;
}

}  // namespace lumora::platform
