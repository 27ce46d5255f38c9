// ParticleBurst: on Play, a burst of sprites that fly out from the object, slow, shrink and fade.
// The particles live in the world where they were thrown; the object may move on.
#pragma once

#include <cstdint>
#include <vector>

#include "core/color.h"
#include "core/vec2.h"
#include "platform/render/sprite.h"
#include "platform/render/world_renderer.h"

namespace Fennick::Platform {

class ParticleBurst : public Cloneable<ParticleBurst, WorldRenderer> {
public:
    struct Settings {
        const Sprite* sprite = nullptr;  // null: small flat squares
        int count = 10;
        float lifetime = 0.6f;    // seconds
        float speed = 2.0f;       // world units per second at the start
        float spread = 0.35f;     // share of the speed that varies from particle to particle
        float startSize = 0.25f;  // world units (the sprite's larger side)
        float endSize = 0.05f;
        float gravity = 0.0f;  // world units per second squared, downward
        float drag = 2.0f;     // how fast the speed dies away, per second
        Color color{};
        int sortingOrder = 10;
        std::uint32_t seed = 1;
    };

    ParticleBurst() = default;
    explicit ParticleBurst(const Settings& settings);

    const Settings& GetSettings() const { return _settings; }
    void SetSprite(const Sprite* sprite) { _settings.sprite = sprite; }

    // Throws a new burst from the object's world position; earlier particles fly on.
    void Play();
    void Clear() { _particles.clear(); }
    bool IsPlaying() const { return !_particles.empty(); }
    std::size_t AliveCount() const { return _particles.size(); }
    int PlayCount() const { return _plays; }

    // Called by the animation system once per frame.
    void Advance(float dt);
    void Draw(const WorldView& view, DrawList& list) const override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0;
        float rotation = 0;
        float spin = 0;
    };
    float NextRandom();  // 0..1

    Settings _settings;
    std::vector<Particle> _particles;
    std::uint32_t _random = 1;
    int _plays = 0;
    bool _registered = false;
};

}  // namespace Fennick::Platform
