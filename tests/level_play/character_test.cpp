// The walking character: the direction table and mirroring, a walk that lands exactly on each
// object with its effect, the jump before a winning walk, and the sounds in order.
#include <gtest/gtest.h>

#include "level_play/character.h"
#include "platform/render/resources.h"
#include "play_fixture.h"

namespace Fennick::Level {
namespace {

using Testing::PlayedSounds;
using Testing::PlayScene;

// A fox on the map with the shipped animations and the walking sound.
struct Fox {
    explicit Fox(PlayScene& scene, bool withJumpSound = true) {
        auto& resources = Platform::Resources::Of(scene.engine);
        Platform::GameObject& fox = scene.root->CreateChild("Fox");
        animator = &fox.AddComponent<Platform::Animator>(resources.LoadController("art/anim/character.json"));
        Platform::AudioPlayer::Settings walk;
        walk.clip = resources.LoadAudioClip("audio/sfx/walk.ogg");
        walk.loop = true;
        audio = &fox.AddComponent<Platform::AudioPlayer>(walk);
        Character::SceneRefs refs;
        refs.speed = 2.0f;
        refs.animator = animator;
        refs.sideAnimatorState = "WalkSide";
        refs.frontAnimatorState = "WalkFront";
        refs.backAnimatorState = "WalkBack";
        refs.idleAnimatorState = "Idle";
        refs.jumpAnimatorState = "Jump";
        refs.audioSource = audio;
        refs.jumpAudioClip = withJumpSound ? resources.LoadAudioClip("audio/sfx/jump.ogg") : nullptr;
        character = &fox.AddComponent<Character>(refs);
    }
    Platform::GameObject& Object() const { return character->Owner(); }

    Platform::Animator* animator = nullptr;
    Platform::AudioPlayer* audio = nullptr;
    Character* character = nullptr;
};

// The route from the start point to the given cells, start on top.
std::stack<Obj::LevelObj*> RouteFrom(PlayScene& scene, Int2 start, std::vector<Int2> cells) {
    std::stack<Obj::LevelObj*> route;
    for (auto it = cells.rbegin(); it != cells.rend(); ++it) route.push(scene.At(it->x, it->y));
    route.push(scene.At(start.x, start.y));
    return route;
}

TEST(Character, FacesEachStepByTheDirectionTable) {
    struct Case {
        const char* name;
        Int2 target;
        const char* state;
        float scaleX;
    };
    // The fox stands on (1, 1).
    const std::vector<Case> cases = {
        {"down the screen", {1, 2}, "WalkFront", 1.0f},
        {"up the screen", {1, 0}, "WalkBack", 1.0f},
        {"toward smaller x, as drawn", {0, 1}, "WalkSide", 1.0f},
        {"toward larger x, mirrored", {2, 1}, "WalkSide", -1.0f},
        {"exactly diagonal counts as vertical", {2, 2}, "WalkFront", 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayScene scene;
        std::vector<std::string> map = {"...", ".S.", "..."};
        map[static_cast<std::size_t>(c.target.y)][static_cast<std::size_t>(c.target.x)] = 'E';
        scene.Draw(map);
        Fox fox(scene);
        fox.Object().SetWorldPosition(scene.At(1, 1)->Owner().WorldPosition());
        auto route = RouteFrom(scene, {1, 1}, {c.target});
        scene.engine.Tasks().Start(fox.character->Walk(route, false, scene.world));
        EXPECT_EQ(fox.animator->CurrentStateName(), c.state);
        EXPECT_EQ(fox.Object().LocalScale().x, c.scaleX);
        EXPECT_TRUE(route.empty());
    }
}

TEST(Character, WalksToEachObjectLandingExactlyAndPlaysItsEffectThenTheLosingSound) {
    PlayScene scene;
    scene.Draw({"S1", ".T"});
    Fox fox(scene);
    fox.Object().SetWorldPosition({0.5f, -0.5f, 0.0f});
    auto route = RouteFrom(scene, {0, 0}, {{1, 0}, {1, 1}});
    auto plays = [&](int x, int y) { return scene.At(x, y)->ParticleSystem()->PlayCount(); };

    scene.engine.Tasks().Start(fox.character->Walk(route, false, scene.world));
    EXPECT_TRUE(fox.character->IsAnimating());
    EXPECT_EQ(plays(0, 0), 1);  // the fox already stands on the start
    EXPECT_EQ(plays(1, 0), 0);

    // 2 units a second at 60 frames: one cell in 30 frames; the last step lands on the centre.
    scene.app.StepFrames(29);
    EXPECT_LT(fox.Object().WorldPosition().x, 1.5f);
    EXPECT_EQ(plays(1, 0), 0);
    scene.app.StepFrames(1);
    EXPECT_EQ(fox.Object().WorldPosition(), (Vec3{1.5f, -0.5f, 0.0f}));
    ASSERT_TRUE(scene.app.StepUntil([&] { return !fox.character->IsAnimating(); }, 200));
    EXPECT_EQ(fox.Object().WorldPosition(), (Vec3{1.5f, -1.5f, 0.0f}));
    EXPECT_EQ(plays(1, 0), 1);
    EXPECT_EQ(plays(1, 1), 1);
    EXPECT_EQ(fox.animator->CurrentStateName(), "Idle");

    const auto& voices = scene.app.Backend().HeadlessAudioDevice().PlayedVoices();
    EXPECT_EQ(PlayedSounds(scene.app), (std::vector<std::string>{"walk.ogg", "lose.ogg"}));
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_TRUE(voices[0].loop);
    EXPECT_TRUE(voices[0].stopped);
}

TEST(Character, JumpsBeforeAWinningWalkWithOrWithoutItsSound) {
    struct Case {
        bool jumpSound;
        std::vector<std::string> sounds;
    };
    for (const Case& c : {Case{true, {"jump.ogg", "walk.ogg"}}, Case{false, {"walk.ogg"}}}) {
        SCOPED_TRACE(c.jumpSound);
        PlayScene scene;
        scene.Draw({"SE"});
        Fox fox(scene, c.jumpSound);
        fox.Object().SetWorldPosition({0.5f, -0.5f, 0.0f});
        auto route = RouteFrom(scene, {0, 0}, {{1, 0}});

        scene.engine.Tasks().Start(fox.character->Walk(route, true, scene.world));
        EXPECT_EQ(fox.animator->CurrentStateName(), "Jump");
        // Six frames at ten a second: the fox stays put, busy, until the jump has played.
        scene.app.StepFrames(30);
        EXPECT_TRUE(fox.character->IsAnimating());
        EXPECT_EQ(fox.Object().WorldPosition(), (Vec3{0.5f, -0.5f, 0.0f}));
        EXPECT_EQ(scene.At(0, 0)->ParticleSystem()->PlayCount(), 0);
        ASSERT_TRUE(scene.app.StepUntil([&] { return !fox.character->IsAnimating(); }, 200));
        EXPECT_EQ(fox.Object().WorldPosition(), (Vec3{1.5f, -0.5f, 0.0f}));
        EXPECT_EQ(PlayedSounds(scene.app), c.sounds);  // no losing sound on a win
    }
}

}  // namespace
}  // namespace Fennick::Level
