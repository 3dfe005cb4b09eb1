/*
 * Gives a scene its own root group, anchored at (0, 0).
 */
#include "platform/scene/scene.h"

namespace lumora::platform {

Scene::Scene() : root_(std::make_unique<Group>()) { root_->set_anchor(0, 0); }
Scene::~Scene() = default;

}  // namespace lumora::platform
