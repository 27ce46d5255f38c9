/*
 * Builds palette entries by cloning a template and ties each click to a selection channel.
 * Drawer::AddObj clones the template, shows the copy and hands it its index as id, so an id can
 * later be looked up in the same list. A click raises that id on the channel and then marks the
 * entry as chosen, until Deselect takes the mark off.
 */
#include "editor/drawer.h"

#include <stdexcept>

#include "core/color.h"
#include "platform/game_object.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace Fennick::Level::LevelEditor {

// Swaps the template's image, rect and mark for the copy's own. The channel is left alone, so
// copies raise on the one the template uses.
void DrawerObj::RemapReferences(const Platform::CloneMap& map) {
    _refs.img = map.Remap(_refs.img);
    _refs.rect = map.Remap(_refs.rect);
    _refs.selectedMark = map.Remap(_refs.selectedMark);
}

void DrawerObj::Awake() {
    if (auto* button = Owner().GetComponent<Platform::Button>()) button->OnClick().AddListener([this] { OnClick(); });
}

void DrawerObj::Init(const Platform::Sprite* sprite, int id) {
    _id = id;
    if (_refs.img != nullptr) _refs.img->SetSprite(sprite);
    if (_refs.rect != nullptr && sprite != nullptr && sprite->region.h > 0) {
        const Vec2 size = _refs.rect->SizeDelta();
        // The cast keeps the fraction. A 32 by 16 region gives 2, so an entry of 50 by 50 becomes
        // 100 by 50; a second Init would scale that width again.
        const float ratio = static_cast<float>(sprite->region.w) / static_cast<float>(sprite->region.h);
        _refs.rect->SetSizeDelta({size.x * ratio, size.y});
    }
}

void DrawerObj::OnClick() {
    // The editor's handler deselects the previous entry during the raise, this one included.
    if (_refs.onDrawerObjSelect != nullptr) _refs.onDrawerObjSelect->Raise(_id);
    if (_refs.img != nullptr) _refs.img->SetColor(_refs.selectedColor);
    if (_refs.selectedMark != nullptr) _refs.selectedMark->SetActive(true);
}

void DrawerObj::Deselect() {
    if (_refs.img != nullptr) _refs.img->SetColor(Color(1, 1, 1, 1));
    if (_refs.selectedMark != nullptr) _refs.selectedMark->SetActive(false);
}

DrawerObj& Drawer::AddObj(const Platform::Sprite* sprite) {
    if (_refs.content == nullptr || _refs.prefab == nullptr)
        throw std::logic_error(
            "Drawer::AddObj: the palette has no content parent or entry template; fill its SceneRefs");
    Platform::GameObject& copy = Platform::GameObject::Instantiate(_refs.prefab->Owner(), *_refs.content);
    copy.SetActive(true);
    auto* entry = copy.GetComponent<DrawerObj>();
    _drawerObjs.push_back(entry);
    entry->Init(sprite, static_cast<int>(_drawerObjs.size()) - 1);
    return *entry;
}

// Negative ids are refused before the cast, which would turn -1 into a huge index.
DrawerObj* Drawer::At(int id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= _drawerObjs.size()) return nullptr;
    return _drawerObjs[static_cast<std::size_t>(id)];
}

}  // namespace Fennick::Level::LevelEditor
