// Component: behaviour attached to a scene object, created and called by the engine.
#pragma once

#include <memory>
#include <string>

#include "platform/trackable.h"

namespace Fennick::Platform {

class Engine;
class GameObject;
class Scene;
class CloneMap;
template <class T>
class Task;

class Component : public Trackable {
public:
    Component() = default;
    // A copy belongs to no object yet and has not been awoken or started.
    Component(const Component& other) : Trackable(other), _enabled(other._enabled) {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    GameObject& Owner() const { return *_owner; }
    Scene& OwnerScene() const;
    Engine& GetEngine() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled) { _enabled = enabled; }
    bool IsActiveAndEnabled() const;

    // Starts a task bound to this component's scene: it is dropped, never resumed, once the
    // scene is unloaded.
    void StartTask(Task<void> task) const;

    // Instantiating a template copies its components through these two. Components that are
    // never copied keep the default, which refuses.
    virtual std::unique_ptr<Component> Clone() const;
    // Points references into the copied tree at the copies (see CloneMap).
    virtual void RemapReferences(const CloneMap& /*map*/) {}

protected:
    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Engine;
    friend class SceneManager;

    GameObject* _owner = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _destroyed = false;
};

// Gives a component the copy that Instantiate needs, through its copy constructor.
template <class Derived, class Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace Fennick::Platform
