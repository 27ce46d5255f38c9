/*
 * Drives one level object: its stage, the sprite shown for it, its pulse, sound and particles. A
 * rune acts through Perform, which starts the pulse and then either moves to the next stage
 * through SetStage or has the object map editor remove the object. Renderer, particle system,
 * audio player and editor may each be null, which skips their part.
 */
#include "level_model/level_obj.h"

#include "board/stage_rule.h"
#include "game_data/catalogue.h"
#include "level_model/obj_map_editor.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/render/resources.h"
#include "platform/tween.h"

namespace Fennick::Level::Obj {

void LevelObj::Awake() {
    _animator = Owner().GetComponent<Platform::Animator>();
    _audioPlayer = Owner().GetComponent<Platform::AudioPlayer>();
}

// The animator and audio player are not remapped because Awake looks them up on the owner.
void LevelObj::RemapReferences(const Platform::CloneMap& map) {
    _renderer = map.Remap(_renderer);
    _particleSystem = map.Remap(_particleSystem);
}

void LevelObj::SetStage(int v) {
    _stage = StageRule(_levelObjSetting, v);
    static const std::vector<ContentPath> none;
    const std::vector<ContentPath>* sprites = _levelObjSetting ? &_levelObjSetting->GetLevelSprite(_stage) : &none;
    // The stage is already stored, so an object without a renderer still changes stage.
    if (_renderer == nullptr) return;
    const Platform::Sprite* sprite = nullptr;
    if (!sprites->empty()) sprite = Platform::Resources::Of(GetEngine()).LoadSprite(sprites->front());
    _renderer->SetSprite(sprite);
}

float LevelObj::PulseDuration() const {
    const Framework::Catalogue* catalogue = Framework::FindCatalogue(GetEngine().Assets());
    return catalogue ? catalogue->gameSetting.LevelObjectScaleDuration() : 0.0f;
}

void LevelObj::Perform(Rune::RuneType runeType) {
    if (runeType == Rune::RuneType::None) return;
    const float d = PulseDuration();
    const bool grow = runeType == Rune::RuneType::Positive;
    const int next = StageAfterRune(_stage, runeType);

    Platform::GameObject& self = Owner();
    Platform::Sequence pulse;
    // Half the duration goes out and half comes back to scale 1: with 0.4, that is 0.2 each way.
    pulse.Append(Platform::TweenSpec::Scale(self, grow ? 1.2f : 0.8f, d * 0.5f));
    pulse.Append(Platform::TweenSpec::Scale(self, 1.0f, d * 0.5f));
    GetEngine().Tweens().Play(pulse.Build().SetTarget(&self));

    // A negative next stage means removal, so SetStage is skipped; without an editor the old stage
    // is kept.
    if (next < 0) {
        if (_objMapEditor != nullptr) _objMapEditor->Remove(self.WorldPosition());
        return;
    }
    SetStage(next);
}

void LevelObj::OnStepped() {
    if (_particleSystem != nullptr) _particleSystem->Play();
}

void LevelObj::SetSprite(const Platform::Sprite* sprite) {
    if (_renderer != nullptr) _renderer->SetSprite(sprite);
}

void LevelObj::PlayOneShot(const Platform::AudioClip* clip) {
    if (_audioPlayer != nullptr) _audioPlayer->PlayOneShot(clip);
}

}  // namespace Fennick::Level::Obj
