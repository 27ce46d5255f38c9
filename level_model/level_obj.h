// LevelObj: one object standing on a map cell (plant, block, start, end, stair, trap). Its stage
// picks its picture; rune cells grow and shrink it with a short scale pulse.
#pragma once

#include "game_data/level_obj_setting.h"
#include "game_data/rune_type.h"
#include "platform/component.h"
#include "platform/media/audio_player.h"
#include "platform/render/animator.h"
#include "platform/render/particle_burst.h"
#include "platform/render/sprite_renderer.h"

namespace Fennick::Level::Editor {
class ObjMapEditor;
}

namespace Fennick::Level::Obj {

class LevelObj : public Platform::Cloneable<LevelObj> {
public:
    // Parts of the template object, set by the scene builder.
    struct SceneRefs {
        Platform::SpriteRenderer* renderer = nullptr;       // shows the stage picture
        Platform::ParticleBurst* particleSystem = nullptr;  // played when the character steps on it
    };

    LevelObj() = default;
    explicit LevelObj(const SceneRefs& refs) : _renderer(refs.renderer), _particleSystem(refs.particleSystem) {}

    int Stage() const { return _stage; }
    // The stage rule: v modulo 3; a stage whose picture list is empty falls back to stage 0.
    void SetStage(int v);
    const LevelObjSetting* Setting() const { return _levelObjSetting; }
    void SetSetting(const LevelObjSetting* setting) { _levelObjSetting = setting; }
    LevelObjType ObjType() const { return _levelObjSetting ? _levelObjSetting->Type : LevelObjType::Plant; }

    Platform::Animator* GetAnimator() const { return _animator; }
    Platform::AudioPlayer* GetAudioPlayer() const { return _audioPlayer; }
    Platform::SpriteRenderer* Renderer() const { return _renderer; }
    Platform::ParticleBurst* ParticleSystem() const { return _particleSystem; }

    Editor::ObjMapEditor* ObjMapEditor() const { return _objMapEditor; }
    void SetObjMapEditor(Editor::ObjMapEditor* layer) { _objMapEditor = layer; }

    // Positive: one stage up (capped at 2), pulse to 1.2. Negative: one stage down, pulse to 0.8;
    // below stage 0 the object leaves the map at once. None: nothing.
    void Perform(Rune::RuneType runeType);
    void OnStepped();
    void SetSprite(const Platform::Sprite* sprite);
    void PlayOneShot(const Platform::AudioClip* clip);

    // Scale of the pulse and its length, which comes from the game setting of the catalogue
    // kept in engine.Assets() (Framework::CatalogueAssetKey); 0 when none is kept.
    float PulseDuration() const;

    void RemapReferences(const Platform::CloneMap& map) override;

protected:
    void Awake() override;

private:
    const LevelObjSetting* _levelObjSetting = nullptr;
    Platform::SpriteRenderer* _renderer = nullptr;
    Platform::ParticleBurst* _particleSystem = nullptr;
    Platform::Animator* _animator = nullptr;
    Platform::AudioPlayer* _audioPlayer = nullptr;
    Editor::ObjMapEditor* _objMapEditor = nullptr;
    int _stage = 0;
};

}  // namespace Fennick::Level::Obj
