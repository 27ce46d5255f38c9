// The bare level-object template the tests build scenes with: the parts a LevelObj expects on
// its object (sprite renderer, particle burst, animator, audio player), hidden as templates are.
#pragma once

#include <string>

#include "level_model/level_obj.h"
#include "platform/game_object.h"
#include "platform/media/audio_player.h"
#include "platform/render/animator.h"
#include "platform/render/particle_burst.h"
#include "platform/render/sprite_renderer.h"

namespace Fennick::Testing {

inline Level::Obj::LevelObj& MakeLevelObjTemplate(Platform::GameObject& parent, std::string name = "LevelObj") {
    Platform::GameObject& object = parent.CreateChild(std::move(name));
    auto& renderer = object.AddComponent<Platform::SpriteRenderer>();
    auto& particles = object.AddComponent<Platform::ParticleBurst>();
    object.AddComponent<Platform::Animator>();
    object.AddComponent<Platform::AudioPlayer>();
    auto& levelObj = object.AddComponent<Level::Obj::LevelObj>(Level::Obj::LevelObj::SceneRefs{&renderer, &particles});
    object.SetActive(false);
    return levelObj;
}

}  // namespace Fennick::Testing
