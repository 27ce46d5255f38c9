/*
 * Keeps the object tree: a parent owns its children, a scene owns the roots, and scene, engine and
 * liveness are found by climbing to the root. Awake is held back until an object is live and
 * active all the way up, so the operations that change activity or place test for that and then
 * call AwakeTree. Destroy notifies a subtree, detaches it and hands it to the engine's graveyard,
 * so its memory outlasts the calls still using it.
 */
#include "platform/game_object.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace Fennick::Platform {

GameObject::GameObject(std::string name) : _name(std::move(name)) {}

GameObject::~GameObject() = default;

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o != nullptr; o = o->_parent) {
        if (!o->_active || o->_destroyed) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (_active == active) return;
    _active = active;
    // Under an inactive parent nothing wakes yet; the parent's own SetActive does it later.
    // Components already awoken are skipped, so switching off and on does not repeat Awake.
    if (active && IsLive() && ActiveInHierarchy()) AwakeTree();
}

Scene& GameObject::GetScene() const {
    const GameObject* o = this;
    while (o->_parent != nullptr) o = o->_parent;
    assert(o->_scene != nullptr && "object belongs to no scene: create objects through a Scene or a parent");
    return *o->_scene;
}

Engine& GameObject::GetEngine() const { return GetScene().GetEngine(); }

// False for a tree in no scene and while the scene is being built; Awake is held back in both
// cases.
bool GameObject::IsLive() const {
    const GameObject* o = this;
    while (o->_parent != nullptr) o = o->_parent;
    return o->_scene != nullptr && !o->_scene->_building;
}

int GameObject::SiblingIndex() const {
    if (_parent == nullptr) return 0;
    const auto& siblings = _parent->_children;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    if (_parent == nullptr) return;
    auto& siblings = _parent->_children;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    auto owned = std::move(*it);
    siblings.erase(it);
    // Clamped after the removal, so the index counts the other siblings: in A, B, C, moving A to 2
    // leaves B, C and inserts at the end. Larger values also give the end, negative ones the
    // front.
    const auto at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(siblings.size())));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), std::move(owned));
}

GameObject& GameObject::CreateChild(std::string name) {
    auto child = std::make_unique<GameObject>(std::move(name));
    child->_parent = this;
    GameObject& ref = *child;
    _children.push_back(std::move(child));
    return ref;
}

// Passes ownership to the caller and clears the link to the parent or scene. The object dies with
// the returned pointer unless it is stored elsewhere.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    if (_parent != nullptr) {
        auto& siblings = _parent->_children;
        auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
        assert(it != siblings.end());
        auto owned = std::move(*it);
        siblings.erase(it);
        _parent = nullptr;
        return owned;
    }
    assert(_scene != nullptr);
    Scene* scene = _scene;
    _scene = nullptr;
    return scene->ReleaseRoot(*this);
}

void GameObject::SetParent(GameObject& parent, bool keepWorldPosition) {
    // Starts at the new parent itself, so making an object its own parent is refused too. A cycle
    // would make the climbing loops endless.
    for (const GameObject* p = &parent; p != nullptr; p = p->_parent) {
        if (p == this) throw std::logic_error("SetParent: an object cannot be put under itself or its children");
    }
    // Both values depend on the old parent chain, so they are read before detaching.
    const Affine2 world = WorldMatrix();
    const bool wasActive = ActiveInHierarchy();
    auto owned = DetachFromOwner();
    owned->_parent = &parent;
    parent._children.push_back(std::move(owned));
    if (keepWorldPosition) {
        // World is parent times local, so local is the parent's inverse times world. With an
        // unrotated, unscaled parent at x 10 and the object at world x 15, local x becomes 5.
        const Affine2 local = parent.WorldMatrix().Inverse() * world;
        _localPosition = {local.tx, local.ty, local.tz};
        _localRotation = local.RotationDeg();
        const Vec2 s = local.Scale();
        // The matrix yields only x and y scale, so z keeps its old value.
        _localScale = {s.x, s.y, _localScale.z};
    }
    if (!wasActive && IsLive() && ActiveInHierarchy()) AwakeTree();
}

// Siblings may share a name: if the rest of the path is not under the first match, the next is
// tried. With two children A, only the second holding B, "A/B" still finds it. Inactive objects
// are found, destroyed ones are not.
GameObject* GameObject::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& c : _children) {
        if (c->_destroyed || c->_name != head) continue;
        if (slash == std::string_view::npos) return c.get();
        if (auto* found = c->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

Affine2 GameObject::WorldMatrix() const {
    Affine2 m = LocalMatrix();
    // Ancestors multiply from the left, so a point passes through the object's own matrix first
    // and the root's last.
    for (const GameObject* p = _parent; p != nullptr; p = p->_parent) m = p->LocalMatrix() * m;
    return m;
}

Vec3 GameObject::WorldPosition() const {
    if (_parent == nullptr) return _localPosition;
    // An object's own rotation and scale do not move its origin, so only the parent's matrix
    // applies.
    return _parent->WorldMatrix().Apply(_localPosition);
}

void GameObject::SetWorldPosition(Vec3 p) {
    if (_parent == nullptr) {
        _localPosition = p;
        return;
    }
    _localPosition = _parent->WorldMatrix().Inverse().Apply(p);
}

void GameObject::SetWorldRotation(float degrees) {
    const float parentRotation = _parent != nullptr ? _parent->WorldRotation() : 0.0f;
    // Under a parent turned by 30 degrees, asking for 90 stores 60.
    _localRotation = degrees - parentRotation;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->_owner = this;
    Component& ref = *component;
    _components.push_back(std::move(component));
    if (IsLive() && ActiveInHierarchy()) {
        // Owner, list entry and flag are all set before the call, so Awake can reach its object
        // and a nested AwakeTree does not wake it twice.
        ref._awoken = true;
        ref.Awake();
    }
}

void GameObject::AwakeTree() {
    if (_destroyed || !_active) return;
    // Index loops: an Awake may add components or children.
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component& c = *_components[i];
        if (c._awoken || c._destroyed) continue;
        c._awoken = true;
        c.Awake();
    }
    // A child may move itself to another parent while it wakes (a scene handing over its
    // interface), so walk a snapshot.
    std::vector<Weak<GameObject>> children;
    children.reserve(_children.size());
    for (const auto& c : _children) children.emplace_back(c.get());
    for (const auto& child : children) {
        if (child) child->AwakeTree();
    }
}

void GameObject::MarkDestroyed() {
    if (_destroyed) return;
    // Children go first, so their OnDestroy still finds this object and its components not yet
    // marked.
    for (auto& child : _children) child->MarkDestroyed();
    for (auto& c : _components) {
        if (c->_destroyed) continue;
        // Set before OnDestroy, so a Destroy of the same component from inside it returns at once.
        c->_destroyed = true;
        // Pairs with Awake: a component that was never awoken is not told.
        if (c->_awoken) c->OnDestroy();
        c->EndLife();
    }
    _destroyed = true;
    EndLife();
}

void GameObject::Destroy(GameObject& object) {
    if (object._destroyed) return;
    // Looked up before DetachFromOwner cuts the links to the scene. It stays null for a tree in no
    // scene, where GetScene would assert.
    Engine* engine = nullptr;
    {
        const GameObject* root = &object;
        while (root->_parent != nullptr) root = root->_parent;
        if (root->_scene != nullptr) engine = &root->_scene->GetEngine();
    }
    object.MarkDestroyed();
    auto owned = object.DetachFromOwner();
    // Without an engine, the detached subtree is freed here as owned goes out of scope.
    if (engine != nullptr) engine->Bury(std::move(owned));
}

void GameObject::Destroy(Component& component) {
    if (component._destroyed) return;
    GameObject& owner = *component._owner;
    component._destroyed = true;
    if (component._awoken) component.OnDestroy();
    component.EndLife();
    // Searched only after OnDestroy, which may itself add or remove components and invalidate an
    // earlier iterator.
    auto it = std::find_if(owner._components.begin(), owner._components.end(),
                           [&](const auto& c) { return c.get() == &component; });
    if (it == owner._components.end()) return;
    auto owned = std::move(*it);
    owner._components.erase(it);
    owner.GetEngine().Bury(std::move(owned));
}

// Copies what is not destroyed and records each original with its copy in the map. The result has
// no parent or scene, and none of its components is awoken. If a component refuses, the throw
// frees the partial copy.
std::unique_ptr<GameObject> GameObject::CloneTree(std::unordered_map<const void*, void*>& map) const {
    auto copy = std::make_unique<GameObject>(_name);
    copy->_active = _active;
    copy->_localPosition = _localPosition;
    copy->_localRotation = _localRotation;
    copy->_localScale = _localScale;
    map[this] = copy.get();
    for (const auto& c : _components) {
        if (c->_destroyed) continue;
        auto cloned = c->Clone();
        if (!cloned) {
            throw std::logic_error("Instantiate: component on '" + _name +
                                   "' cannot be copied; derive it from Cloneable<T>");
        }
        cloned->_owner = copy.get();
        // Keyed by the Component pointer, because a derived pointer turned into void* could hold a
        // different address.
        map[static_cast<const Component*>(c.get())] = cloned.get();
        copy->_components.push_back(std::move(cloned));
    }
    for (const auto& child : _children) {
        if (child->_destroyed) continue;
        auto childCopy = child->CloneTree(map);
        childCopy->_parent = copy.get();
        copy->_children.push_back(std::move(childCopy));
    }
    return copy;
}

namespace {
void RemapTree(GameObject& o, const CloneMap& map) {
    for (std::size_t i = 0; i < o.ComponentCount(); ++i) o.ComponentAt(i).RemapReferences(map);
    for (std::size_t i = 0; i < o.ChildCount(); ++i) RemapTree(o.Child(i), map);
}
}  // namespace

GameObject& GameObject::InstantiateAt(const GameObject& original, GameObject& parent, const Vec3* worldPosition) {
    std::unordered_map<const void*, void*> map;
    auto copy = original.CloneTree(map);
    // Waits until the whole tree is copied, since a component may refer to a part that is cloned
    // after it.
    RemapTree(*copy, CloneMap(map));
    copy->_parent = &parent;
    GameObject& ref = *copy;
    parent._children.push_back(std::move(copy));
    if (worldPosition != nullptr) ref.SetWorldPosition(*worldPosition);
    // Comes last, so Awake sees remapped references, the parent and the final position. A copy of
    // an inactive original stays asleep until it is activated.
    if (ref.IsLive() && ref.ActiveInHierarchy()) ref.AwakeTree();
    return ref;
}

GameObject& GameObject::Instantiate(const GameObject& original, GameObject& parent) {
    return InstantiateAt(original, parent, nullptr);
}

GameObject& GameObject::Instantiate(const GameObject& original, GameObject& parent, Vec3 worldPosition) {
    return InstantiateAt(original, parent, &worldPosition);
}

}  // namespace Fennick::Platform
