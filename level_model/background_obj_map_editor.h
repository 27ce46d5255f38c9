// BackgroundObjMapEditor: the editor's decorations, placed at free world positions (not on
// cells) and taken back newest first. Three parallel lists in placement order.
#pragma once

#include <vector>

#include "level_model/background_obj.h"
#include "level_model/map_editor.h"
#include "platform/game_object.h"

namespace Fennick::Level::Editor {

class BackgroundObjMapEditor : public MapEditor {
public:
    BackgroundObjMapEditor(Platform::GameObject& root, const Obj::BackgroundObj& prefab, Int2 mapSize,
                           const Framework::WorldSetting& worldSetting);

    const std::vector<Vec3>& WorldPos() const { return _worldPos; }
    const std::vector<int>& Ids() const { return _ids; }
    const std::vector<Obj::BackgroundObj*>& Objs() const { return _objs; }

    // Adds a decoration at (x, y, 0); an id past the world's decoration clips places nothing.
    void Place(Vec3 worldPos, int id) override;
    void RemoveLast();
    void ResizeMap(Int2) override {}
    void Place(Int2, int) override {}
    // Not supported: they throw std::logic_error; nothing calls them.
    void RemoveAll() override;
    bool HasObj(Vec3 worldPos) const override;
    using MapEditor::Remove;

    // A copy of prefab at (x, y, 0), unrotated, under root, playing decoration id of world. The
    // level scene makes its decorations this way too. Null for an id outside the world's clips.
    static Obj::BackgroundObj* CreateDecoration(const Obj::BackgroundObj& prefab, Platform::GameObject& root,
                                                Vec3 worldPos, const Framework::WorldSetting& world, int id);

protected:
    void Remove(int mapX, int mapY) override;

private:
    Platform::GameObject& _root;
    const Obj::BackgroundObj& _prefab;
    std::vector<Vec3> _worldPos;
    std::vector<int> _ids;
    std::vector<Obj::BackgroundObj*> _objs;
};

}  // namespace Fennick::Level::Editor
