// Component: behaviour attached to a scene object, created and called by the engine.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/trackable.h"

namespace Fennick::Platform {

class Engine;
class GameObject;
class Scene;
class CloneMap;
template <class T>
class Task;
class RectTransform;
class Canvas;
class CanvasGroup;
class RectMask;
class Graphic;
class LayoutParticipant;
class WorldRenderer;

// The kinds the engine's passes ask of every component several times a frame (layout, hit tests,
// drawing): for these, Component::As keeps its answer.
template <class T>
inline constexpr int KeptKind = -1;
template <>
inline constexpr int KeptKind<RectTransform> = 0;
template <>
inline constexpr int KeptKind<Canvas> = 1;
template <>
inline constexpr int KeptKind<CanvasGroup> = 2;
template <>
inline constexpr int KeptKind<RectMask> = 3;
template <>
inline constexpr int KeptKind<Graphic> = 4;
template <>
inline constexpr int KeptKind<LayoutParticipant> = 5;
template <>
inline constexpr int KeptKind<WorldRenderer> = 6;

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

    // dynamic_cast<T*>(this). A dynamic_cast compares type names, and asked of every component of
    // the interface several times a frame it took a sixth of a still screen's time; a component's
    // type never changes, so for the kinds above the answer is worked out once and kept.
    template <class T>
    T* As() {
        return const_cast<T*>(std::as_const(*this).As<const T>());
    }
    template <class T>
    const T* As() const;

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
    // Of the kept kinds: which were asked, and which this component is.
    mutable std::uint8_t _kindsKnown = 0;
    mutable std::uint8_t _kinds = 0;
};

template <class T>
const T* Component::As() const {
    constexpr int kind = KeptKind<std::remove_cv_t<T>>;
    if constexpr (kind < 0) {
        return dynamic_cast<const T*>(this);
    } else {
        constexpr auto bit = static_cast<std::uint8_t>(1u << kind);
        if ((_kindsKnown & bit) == 0) {
            _kindsKnown |= bit;
            if (dynamic_cast<const T*>(this) != nullptr) _kinds |= bit;
        }
        if ((_kinds & bit) == 0) return nullptr;
        // An interface beside Component (a layout participant) is found the long way, rarely.
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<const T*>(this);
        else
            return dynamic_cast<const T*>(this);
    }
}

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
