// Scenes: trees of objects built by a registered function, loaded beside each other by name.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/game_object.h"
#include "platform/task.h"

namespace Fennick::Platform {

class Engine;

class Scene {
public:
    Scene(Engine& engine, std::string name);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const { return _name; }
    Engine& GetEngine() const { return _engine; }
    bool IsLoaded() const { return _loaded; }

    GameObject& CreateRoot(std::string name);
    std::size_t RootCount() const { return _roots.size(); }
    GameObject& Root(std::size_t i) const { return *_roots.at(i); }

    template <class T>
    T* FindFirst(bool includeInactive = false) const {
        for (const auto& r : _roots) {
            if (r->IsDestroyed()) continue;
            if (auto* t = r->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void FindAll(std::vector<T*>& out, bool includeInactive) const {
        for (const auto& r : _roots) {
            if (r->IsDestroyed()) continue;
            auto found = r->GetComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), found.begin(), found.end());
        }
    }

private:
    friend class GameObject;
    friend class SceneManager;
    friend class Engine;

    void AdoptRoot(std::unique_ptr<GameObject> root);
    std::unique_ptr<GameObject> ReleaseRoot(GameObject& root);

    Engine& _engine;
    std::string _name;
    bool _building = false;
    bool _loaded = false;
    std::vector<std::unique_ptr<GameObject>> _roots;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    explicit SceneManager(Engine& engine) : _engine(engine) {}
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;
    ~SceneManager();

    void Register(std::string name, Builder builder);
    bool IsRegistered(const std::string& name) const { return _builders.contains(name); }

    // Builds the scene beside the loaded ones and awakes it; completes on a later frame. Throws
    // when no scene of that name is registered.
    Task<void> LoadAsync(std::string name);
    // Builds and awakes at once (the base scene, tools). Returns the scene.
    Scene& LoadNow(const std::string& name);
    // Drops the scene's tasks, destroys its objects; completes on a later frame.
    Task<void> UnloadAsync(std::string name);
    void UnloadNow(Scene& scene);

    // Loaded scenes in load order.
    std::size_t Count() const { return _scenes.size(); }
    Scene& At(std::size_t i) const { return *_scenes.at(i); }
    Scene* Find(const std::string& name) const;

    // First component of a kind among the loaded scenes, in load order.
    template <class T>
    T* FindFirst(bool includeInactive = false) const {
        for (const auto& s : _scenes)
            if (auto* t = s->FindFirst<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindAll(bool includeInactive = true) const {
        std::vector<T*> out;
        for (const auto& s : _scenes) s->FindAll<T>(out, includeInactive);
        return out;
    }

private:
    Engine& _engine;
    std::map<std::string, Builder> _builders;
    std::vector<std::unique_ptr<Scene>> _scenes;
};

}  // namespace Fennick::Platform
