/*
 * Task, scene and engine lookups go through the owner pointer, so they need an attached component;
 * IsActiveAndEnabled checks for a missing owner and answers false.
 */
#include "platform/component.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/scene.h"

namespace Fennick::Platform {

Scene& Component::OwnerScene() const { return _owner->GetScene(); }

Engine& Component::GetEngine() const { return _owner->GetEngine(); }

bool Component::IsActiveAndEnabled() const {
    return !_destroyed && _enabled && _owner != nullptr && _owner->ActiveInHierarchy();
}

void Component::StartTask(Task<void> task) const {
    Scene& scene = OwnerScene();
    scene.GetEngine().Tasks().Start(std::move(task), &scene);
}

// Null makes CloneTree throw, naming the object.
std::unique_ptr<Component> Component::Clone() const { return nullptr; }

}  // namespace Fennick::Platform
