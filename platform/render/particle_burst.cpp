/*
 * Play appends a ring of particles at the owner's current position, Advance moves and ages them,
 * and Draw turns each into a sprite or flat quad whose size and alpha follow its age. All three
 * share one particle vector, so bursts may overlap. Awake registers the burst for animation and
 * OnDestroy takes it out again.
 */
#include "platform/render/particle_burst.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/game_object.h"
#include "platform/render/animation_system.h"

namespace Fennick::Platform {

// Xorshift never leaves zero, so a zero seed becomes 1. The state is seeded only here: a second
// Play continues the sequence instead of restarting it.
ParticleBurst::ParticleBurst(const Settings& settings)
    : _settings(settings), _random(settings.seed != 0 ? settings.seed : 1) {
    SetSortingOrder(settings.sortingOrder);
}

void ParticleBurst::Awake() {
    AnimationSystem::Of(GetEngine()).Add(*this);
    _registered = true;
}

void ParticleBurst::OnDestroy() {
    if (_registered) AnimationSystem::Of(GetEngine()).Remove(*this);
    _registered = false;
}

float ParticleBurst::NextRandom() {
    // xorshift32: each burst has its own sequence, so a replay throws the same particles.
    _random ^= _random << 13;
    _random ^= _random >> 17;
    _random ^= _random << 5;
    // The low 24 bits fit a float exactly, so the result can be 0 but never reaches 1.
    return static_cast<float>(_random & 0xFFFFFFu) / static_cast<float>(0x1000000);
}

void ParticleBurst::Play() {
    ++_plays;
    const Vec2 origin = Owner().WorldPosition().XY();
    const int count = std::max(0, _settings.count);
    const float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(std::max(1, count));
    for (int i = 0; i < count; ++i) {
        // Each particle stays in the first half of its own slice of the circle. With 10 particles
        // a slice is 36 degrees, so particle 3 flies between 108 and 126. Reordering the random
        // draws in this loop changes what a given seed produces.
        const float angle = step * (static_cast<float>(i) + NextRandom() * 0.5f);
        const float speed = _settings.speed * (1.0f - _settings.spread * NextRandom());
        Particle p;
        p.position = origin;
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.rotation = NextRandom() * 360.0f;
        p.spin = (NextRandom() - 0.5f) * 360.0f;
        _particles.push_back(p);
    }
}

void ParticleBurst::Advance(float dt) {
    // The exponential keeps drag independent of the frame rate: two half steps multiply to the
    // same factor as one whole step.
    const float damping = std::exp(-_settings.drag * dt);
    for (auto& p : _particles) {
        p.age += dt;
        p.position += p.velocity * dt;
        p.velocity = p.velocity * damping;
        p.velocity.y -= _settings.gravity * dt;
        p.rotation += p.spin * dt;
    }
    // With a lifetime of zero or less, new particles go at the first Advance.
    std::erase_if(_particles, [this](const Particle& p) { return p.age >= _settings.lifetime; });
}

void ParticleBurst::Draw(const WorldView& view, DrawList& list) const {
    const float life = _settings.lifetime > 0 ? _settings.lifetime : 1.0f;
    for (const auto& p : _particles) {
        const float t = std::clamp(p.age / life, 0.0f, 1.0f);
        const float size = _settings.startSize + (_settings.endSize - _settings.startSize) * t;
        Color c = _settings.color;
        c.a *= 1.0f - t;
        if (const Sprite* sprite = _settings.sprite) {
            const Vec2 natural = sprite->WorldSize();
            const float longest = std::max(natural.x, natural.y);
            // Fits the longer side to the wanted size and keeps the aspect: a 2 x 1 sprite at size
            // 0.25 gets scale 0.125.
            const float scale = longest > 0 ? size / longest : 1.0f;
            const Affine2 m =
                Affine2::Trs(Vec3{p.position.x, p.position.y, 0.0f}, p.rotation, Vec3{scale, scale, 1.0f});
            view.AddSprite(list, *sprite, m, c);
        } else {
            const Affine2 m = Affine2::Trs(Vec3{p.position.x, p.position.y, 0.0f}, p.rotation, Vec3{1.0f, 1.0f, 1.0f});
            const float h = size * 0.5f;
            view.AddQuad(list, NoTexture, m, -h, -h, h, h, 0, 0, 1, 1, c);
        }
    }
}

}  // namespace Fennick::Platform
