/*
 * Owns the object trees and the scenes that hold them. Loading runs a registered builder on a new
 * scene and then wakes its roots; unloading takes the scene off the list, destroys its roots and
 * hands it to the engine. The async forms do the same work up front and then wait for a frame.
 */
#include "platform/scene.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine.h"
#include "platform/log.h"

namespace Fennick::Platform {

Scene::Scene(Engine& engine, std::string name) : _engine(engine), _name(std::move(name)) {}

Scene::~Scene() {
    for (auto& r : _roots) r->MarkDestroyed();
}

GameObject& Scene::CreateRoot(std::string name) {
    auto root = std::make_unique<GameObject>(std::move(name));
    // Moving the pointer leaves the object where it is, so this reference stays valid.
    GameObject& ref = *root;
    AdoptRoot(std::move(root));
    return ref;
}

void Scene::AdoptRoot(std::unique_ptr<GameObject> root) {
    root->_scene = this;
    root->_parent = nullptr;
    _roots.push_back(std::move(root));
}

std::unique_ptr<GameObject> Scene::ReleaseRoot(GameObject& root) {
    auto it = std::find_if(_roots.begin(), _roots.end(), [&](const auto& r) { return r.get() == &root; });
    // Null tells the caller that the object is no root of this scene; nothing has changed.
    if (it == _roots.end()) return nullptr;
    auto owned = std::move(*it);
    _roots.erase(it);
    return owned;
}

SceneManager::~SceneManager() {
    // Last loaded first, so a scene never outlives what it was loaded beside.
    while (!_scenes.empty()) UnloadNow(*_scenes.back());
}

// Registering a name again replaces its builder.
void SceneManager::Register(std::string name, Builder builder) { _builders[std::move(name)] = std::move(builder); }

Scene& SceneManager::LoadNow(const std::string& name) {
    auto it = _builders.find(name);
    if (it == _builders.end()) throw std::runtime_error("scene: no scene named '" + name + "' is registered");
    auto scene = std::make_unique<Scene>(_engine, name);
    Scene& ref = *scene;
    // Listed before it is built, so the builder can already find the scene by name.
    _scenes.push_back(std::move(scene));
    ref._building = true;
    try {
        it->second(ref);
    } catch (...) {
        // A failed build leaves no half-made scene behind: it is unloaded, then the caller gets
        // the exception.
        ref._building = false;
        UnloadNow(ref);
        throw;
    }
    ref._building = false;
    // Set before waking, so code that runs then sees the scene as loaded.
    ref._loaded = true;
    // Roots may leave the scene while they wake (handed to another scene): walk a snapshot.
    std::vector<Weak<GameObject>> roots;
    for (const auto& r : ref._roots) roots.emplace_back(r.get());
    for (const auto& root : roots) {
        // Waking one root may destroy or deactivate a later one, so each is tested at its turn.
        if (root && root->ActiveSelf()) root->AwakeTree();
    }
    return ref;
}

Task<void> SceneManager::LoadAsync(std::string name) {
    LoadNow(name);
    // Completes on a later frame, as a streamed load would.
    co_await NextFrame();
}

void SceneManager::UnloadNow(Scene& scene) {
    // Tasks go first, before the objects they may use are destroyed.
    _engine.Tasks().DropScope(&scene);
    auto it = std::find_if(_scenes.begin(), _scenes.end(), [&](const auto& s) { return s.get() == &scene; });
    if (it == _scenes.end()) return;
    auto owned = std::move(*it);
    _scenes.erase(it);
    owned->_loaded = false;
    // Relies on Destroy taking the root out of _roots; otherwise this loop would not end.
    while (!owned->_roots.empty()) {
        GameObject& root = *owned->_roots.back();
        GameObject::Destroy(root);
    }
    // The scene object itself may still be referenced by code running this frame.
    _engine.Bury(std::move(owned));
}

Task<void> SceneManager::UnloadAsync(std::string name) {
    Scene* scene = Find(name);
    if (scene == nullptr) throw std::runtime_error("scene: no loaded scene named '" + name + "'");
    UnloadNow(*scene);
    co_await NextFrame();
}

// Names need not be unique: of two scenes with one name, the earlier loaded is returned, and so
// UnloadAsync drops that one first.
Scene* SceneManager::Find(const std::string& name) const {
    for (const auto& s : _scenes)
        if (s->Name() == name) return s.get();
    return nullptr;
}

}  // namespace Fennick::Platform
