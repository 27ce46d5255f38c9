/*
 * Places decorations at free world positions and takes them back newest first. Place builds the
 * object through CreateDecoration, which needs no editor instance, and records it, its id and its
 * position in three lists. Entry i of each list belongs to the same decoration, so code that adds
 * or removes one must touch all three.
 */
#include "level_model/background_obj_map_editor.h"

#include <stdexcept>

#include "game_data/content_path.h"
#include "platform/engine.h"
#include "platform/render/resources.h"

namespace Fennick::Level::Editor {

// Root and prefab are kept by reference, so both must outlive the editor.
BackgroundObjMapEditor::BackgroundObjMapEditor(Platform::GameObject& root, const Obj::BackgroundObj& prefab,
                                               Int2 mapSize, const Framework::WorldSetting& worldSetting)
    : MapEditor(mapSize, worldSetting), _root(root), _prefab(prefab) {}

Obj::BackgroundObj* BackgroundObjMapEditor::CreateDecoration(const Obj::BackgroundObj& prefab,
                                                             Platform::GameObject& root, Vec3 worldPos,
                                                             const Framework::WorldSetting& world, int id) {
    const auto& clips = world.BackgroundObjs();
    // Checked before anything is instantiated, so a refused id leaves no stray copy; with 3 clips,
    // ids 0 to 2 pass.
    if (id < 0 || static_cast<std::size_t>(id) >= clips.size()) return nullptr;
    Platform::GameObject& copy =
        Platform::GameObject::Instantiate(prefab.Owner(), root, Vec3(worldPos.x, worldPos.y, 0.0f));
    copy.SetWorldRotation(0.0f);
    copy.SetActive(true);
    auto* decoration = copy.GetComponent<Obj::BackgroundObj>();
    auto& resources = Platform::Resources::Of(root.GetEngine());
    decoration->SetRuntimeAnimatorController(resources.LoadController(world.BackgroundObjAnimatorController()));
    decoration->PlayState(AssetName(clips[static_cast<std::size_t>(id)]));
    return decoration;
}

void BackgroundObjMapEditor::Place(Vec3 worldPos, int id) {
    Obj::BackgroundObj* decoration = CreateDecoration(_prefab, _root, worldPos, _worldSetting, id);
    if (decoration == nullptr) return;
    _objs.push_back(decoration);
    _ids.push_back(id);
    // Stores z as 0 to match where the copy was put, whatever z the caller passed.
    _worldPos.push_back({worldPos.x, worldPos.y, 0.0f});
}

void BackgroundObjMapEditor::RemoveLast() {
    if (_objs.empty()) return;
    // Destroyed first, while the list still holds the pointer that leads to its owner.
    Platform::GameObject::Destroy(_objs.back()->Owner());
    _objs.pop_back();
    _ids.pop_back();
    _worldPos.pop_back();
}

void BackgroundObjMapEditor::RemoveAll() {
    throw std::logic_error("BackgroundObjMapEditor::RemoveAll is not supported");
}

bool BackgroundObjMapEditor::HasObj(Vec3) const {
    throw std::logic_error("BackgroundObjMapEditor::HasObj is not supported");
}

void BackgroundObjMapEditor::Remove(int, int) {
    throw std::logic_error("BackgroundObjMapEditor::Remove is not supported");
}

}  // namespace Fennick::Level::Editor
