// GameObject: a node of a scene with a name, an active flag, a transform, children and components.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/vec3.h"
#include "platform/affine.h"
#include "platform/component.h"
#include "platform/trackable.h"

namespace Fennick::Platform {

class Scene;

class GameObject : public Trackable {
public:
    explicit GameObject(std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    bool ActiveSelf() const { return _active; }
    bool ActiveInHierarchy() const;
    // Activating an object awakes its components that have not been awoken yet.
    void SetActive(bool active);

    // The scene the object belongs to (that of its root).
    Scene& GetScene() const;
    Engine& GetEngine() const;

    // Hierarchy. Children are owned by their parent; roots by their scene.
    GameObject* Parent() const { return _parent; }
    std::size_t ChildCount() const { return _children.size(); }
    GameObject& Child(std::size_t i) const { return *_children.at(i); }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    GameObject& CreateChild(std::string name);
    // Moves the object under another parent, possibly in another scene; the object then belongs
    // to that scene. keepWorldPosition keeps where it is drawn (its world position).
    void SetParent(GameObject& parent, bool keepWorldPosition = true);
    // Finds a descendant by a path of names separated by '/'.
    GameObject* Find(std::string_view path) const;

    // Transform: local position, rotation about the viewing axis in degrees, scale.
    Vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 p) { _localPosition = p; }
    float LocalRotation() const { return _localRotation; }
    void SetLocalRotation(float degrees) { _localRotation = degrees; }
    Vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vec3 s) { _localScale = s; }
    Affine2 LocalMatrix() const { return Affine2::Trs(_localPosition, _localRotation, _localScale); }
    Affine2 WorldMatrix() const;
    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 p);
    float WorldRotation() const { return WorldMatrix().RotationDeg(); }
    void SetWorldRotation(float degrees);

    // Components, in the order they were added.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components) {
            if (c->_destroyed) continue;
            if (auto* t = c->template As<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        return FindInTree<T>(*this, includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        if (includeInactive || ActiveInHierarchy()) CollectInTree<T>(*this, includeInactive, out);
        return out;
    }
    std::size_t ComponentCount() const { return _components.size(); }
    Component& ComponentAt(std::size_t i) const { return *_components.at(i); }

    // Copies a template with its children and components under parent (awaking the copy when
    // it is active there). References inside the template are pointed at the copies.
    static GameObject& Instantiate(const GameObject& original, GameObject& parent);
    static GameObject& Instantiate(const GameObject& original, GameObject& parent, Vec3 worldPosition);
    // Immediate as far as the game can see: the object leaves every query at once, weak handles
    // to it and its components read empty. Its memory is freed at the end of the frame.
    static void Destroy(GameObject& object);
    static void Destroy(Component& component);
    bool IsDestroyed() const { return _destroyed; }

private:
    friend class Scene;
    friend class SceneManager;
    friend class Engine;

    void Attach(std::unique_ptr<Component> component);
    bool IsLive() const;
    void AwakeTree();
    void MarkDestroyed();
    std::unique_ptr<GameObject> DetachFromOwner();
    std::unique_ptr<GameObject> CloneTree(std::unordered_map<const void*, void*>& map) const;
    static GameObject& InstantiateAt(const GameObject& original, GameObject& parent, const Vec3* worldPosition);

    template <class T>
    static T* FindInTree(const GameObject& o, bool includeInactive) {
        if (auto* t = o.GetComponent<T>()) return t;
        for (const auto& child : o._children) {
            if (child->_destroyed || (!includeInactive && !child->_active)) continue;
            if (auto* t = FindInTree<T>(*child, includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    static void CollectInTree(const GameObject& o, bool includeInactive, std::vector<T*>& out) {
        for (const auto& c : o._components) {
            if (c->_destroyed) continue;
            if (auto* t = c->template As<T>()) out.push_back(t);
        }
        for (const auto& child : o._children) {
            if (child->_destroyed || (!includeInactive && !child->_active)) continue;
            CollectInTree<T>(*child, includeInactive, out);
        }
    }

    std::string _name;
    bool _active = true;
    bool _destroyed = false;
    GameObject* _parent = nullptr;
    Scene* _scene = nullptr;  // set on roots only
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    Vec3 _localPosition{};
    float _localRotation = 0.0f;
    Vec3 _localScale{1.0f, 1.0f, 1.0f};
};

// Original-to-copy lookup handed to RemapReferences while a template is instantiated.
class CloneMap {
public:
    explicit CloneMap(const std::unordered_map<const void*, void*>& map) : _map(map) {}
    // The copy of a referenced object or component from the copied tree, or the reference itself
    // when it points outside the tree.
    template <class T>
    T* Remap(T* original) const {
        if (original == nullptr) return nullptr;
        const void* key = KeyOf(original);
        auto it = _map.find(key);
        if (it == _map.end()) return original;
        return FromKey<T>(it->second);
    }
    template <class T>
    Weak<T> Remap(const Weak<T>& original) const {
        return Weak<T>(Remap(original.Get()));
    }

private:
    template <class T>
    static const void* KeyOf(T* p) {
        if constexpr (std::is_base_of_v<GameObject, T>) {
            return static_cast<const GameObject*>(p);
        } else {
            return static_cast<const Component*>(p);
        }
    }
    template <class T>
    static T* FromKey(void* p) {
        if constexpr (std::is_base_of_v<GameObject, T>) {
            return static_cast<T*>(static_cast<GameObject*>(p));
        } else {
            return dynamic_cast<T*>(static_cast<Component*>(p));
        }
    }
    const std::unordered_map<const void*, void*>& _map;
};

}  // namespace Fennick::Platform
