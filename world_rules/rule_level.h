// RuleLevel: what a world's rule sees of the level it runs on. The level manager implements it,
// so the rules sit below level play and never include it.
#pragma once

#include "core/int2.h"
#include "platform/task.h"

namespace Fennick::Platform {
class Engine;
}
namespace Fennick::Level::Editor {
class TileMapEditor;
class ObjMapEditor;
}  // namespace Fennick::Level::Editor

namespace Fennick::Level {

class RuleLevel {
public:
    virtual ~RuleLevel() = default;

    virtual Int2 MapSize() const = 0;
    // Null until the level is set up.
    virtual Editor::TileMapEditor* TileMapEditor() const = 0;
    virtual Editor::ObjMapEditor* ObjMapEditor() const = 0;
    // Runs a rule's sequence bound to the level's scene: an unloaded level drops it.
    virtual void StartRuleTask(Platform::Task<void> task) = 0;
    virtual Platform::Engine& RuleEngine() const = 0;

protected:
    RuleLevel() = default;
    RuleLevel(const RuleLevel&) = default;
    RuleLevel& operator=(const RuleLevel&) = default;
};

}  // namespace Fennick::Level
