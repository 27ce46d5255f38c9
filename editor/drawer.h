// The editor's palettes: Drawer, a scrolling list of pictures whose place in the list is the id
// it selects, and DrawerObj, one entry of it.
#pragma once

#include <vector>

#include "core/color.h"
#include "platform/component.h"
#include "platform/shared_variable.h"

namespace Fennick::Platform {
class GameObject;
class Image;
class RectTransform;
struct Sprite;
}  // namespace Fennick::Platform

namespace Fennick::Level::LevelEditor {

class DrawerObj : public Platform::Cloneable<DrawerObj> {
public:
    // Set in the entry template.
    struct SceneRefs {
        Platform::Image* img = nullptr;
        Platform::RectTransform* rect = nullptr;
        // Raised with the id when the entry is clicked: the palette's selection channel.
        const Platform::IntEventChannel* onDrawerObjSelect = nullptr;
        Color selectedColor{1.0f, 0.85f, 0.35f, 1.0f};
        // A frame around the entry shown while it is the one chosen.
        Platform::GameObject* selectedMark = nullptr;
    };

    DrawerObj() = default;
    explicit DrawerObj(const SceneRefs& refs) : _refs(refs) {}

    // Shows the picture and widens the entry to the picture's proportions, keeping its height.
    void Init(const Platform::Sprite* sprite, int id);
    // Bound to the entry's button.
    void OnClick();
    void Deselect();

    int ID() const { return _id; }
    Platform::Image* Img() const { return _refs.img; }
    const SceneRefs& Refs() const { return _refs; }

    void RemapReferences(const Platform::CloneMap& map) override;

protected:
    // Binds the copy's own button to OnClick.
    void Awake() override;

private:
    SceneRefs _refs;
    int _id = -1;
};

class Drawer : public Platform::Cloneable<Drawer> {
public:
    struct SceneRefs {
        Platform::GameObject* content = nullptr;  // where the entries are created, in order
        const DrawerObj* prefab = nullptr;        // every entry is a copy of it
    };

    Drawer() = default;
    explicit Drawer(const SceneRefs& refs) : _refs(refs) {}

    // A new entry at the end of the list; its id is its index.
    DrawerObj& AddObj(const Platform::Sprite* sprite);
    const std::vector<DrawerObj*>& DrawerObjs() const { return _drawerObjs; }
    // The entry with that id, or null.
    DrawerObj* At(int id) const;

private:
    SceneRefs _refs;
    std::vector<DrawerObj*> _drawerObjs;
};

}  // namespace Fennick::Level::LevelEditor
