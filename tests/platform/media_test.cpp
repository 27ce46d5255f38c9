// Audio and video players in the headless backend: own clips, one-shots, the end of a video.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_app.h"
#include "platform/media/audio_player.h"
#include "platform/media/video_player.h"
#include "platform/render/resources.h"
#include "platform/ui/canvas.h"
#include "platform/ui/raw_image.h"
#include "tests/platform/content_folder.h"

namespace Fennick::Platform {
namespace {

// Plays audio and video clips against headless devices and checks what the players report and the
// backend records. The fixture writes small content files, builds a scene with two audio players
// and one video player, and loads the clips. The tests then call a player, step the app at 60
// frames per second and read the outcome from the player, the device's voice list or the last
// drawn frame. Time passes only through those steps, so the frame counts decide whether a clip has
// ended.
class MediaFixture : public ::testing::Test {
protected:
    MediaFixture() : app(content.Root()) {
        content.WriteWav("audio/stair.wav", 0.5f);
        content.WriteWav("audio/walk.wav", 0.25f);
        content.Write("video/story.webm", "not decoded headless");
        // The file holds plain text and has no running time of its own, so the half second is
        // given to the device under the clip's full path. At 60 frames per second that is 30
        // frames.
        app.Backend().HeadlessVideoDevice().SetLength(content.Full("video/story.webm"), 0.5f);
        // The builder fills the fixture's pointers when LoadNow runs it. The fixture does not own
        // these components; they belong to objects in the scene.
        engine.Scenes().Register("S", [this](Scene& s) {
            for (int i = 0; i < 2; ++i)
                players.push_back(&s.CreateRoot("Stair " + std::to_string(i)).AddComponent<AudioPlayer>());
            video = &s.CreateRoot("Video").AddComponent<VideoPlayer>();
        });
        engine.Scenes().LoadNow("S");
        stair = Resources::Of(engine).LoadAudioClip("audio/stair.wav");
        walk = Resources::Of(engine).LoadAudioClip("audio/walk.wav");
        story = Resources::Of(engine).LoadVideoClip("video/story.webm");
    }
    HeadlessAudio& Audio() { return app.Backend().HeadlessAudioDevice(); }

    // Declaration order matters: app is constructed from content.Root(), and engine and the loaded
    // clips come from app. Members are destroyed in reverse, so the folder outlives the app.
    ContentFolder content;
    HeadlessApp app;
    Engine& engine = app.GetEngine();
    std::vector<AudioPlayer*> players;
    VideoPlayer* video = nullptr;
    const AudioClip* stair = nullptr;
    const AudioClip* walk = nullptr;
    const VideoClip* story = nullptr;
};

TEST_F(MediaFixture, ClipsKnowTheirNameAndLength) {
    ASSERT_NE(stair, nullptr);
    EXPECT_EQ(stair->name, "stair");
    EXPECT_NEAR(stair->length, 0.5f, 1e-4f);
    EXPECT_EQ(Resources::Of(engine).LoadAudioClip("audio/stair.wav"), stair);  // cached
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->name, "story");
}

TEST_F(MediaFixture, OneShotsAreRecordedOnThePlayerThatPlayedThem) {
    players[0]->PlayOneShot(stair);
    players[1]->PlayOneShot(walk);
    players[1]->PlayOneShot(nullptr);  // an empty reference plays nothing
    // Plays are counted per player and per clip, while the device keeps one list for both players.
    // The null one-shot must not add a third name to it.
    app.Step();
    EXPECT_EQ(players[0]->PlayCount(stair), 1);
    EXPECT_EQ(players[0]->PlayCount(walk), 0);
    EXPECT_EQ(players[1]->PlayCount(walk), 1);
    EXPECT_EQ(Audio().PlayedNames(), (std::vector<std::string>{"stair.wav", "walk.wav"}));
    EXPECT_FALSE(players[0]->IsPlaying());  // a one-shot is not the player's own clip
}

TEST_F(MediaFixture, TheOwnClipPlaysForItsLengthOrLoopsUntilStopped) {
    struct Case {
        bool loop;
        int frames;
        bool playing;
    };
    // 60 frames per second; the walking sound lasts a quarter of a second.
    for (const Case c : {Case{false, 10, true}, Case{false, 16, false}, Case{true, 120, true}}) {
        AudioPlayer& p = *players[0];
        p.SetClip(walk);
        p.SetLoop(c.loop);
        p.Play();
        app.StepFrames(c.frames);
        EXPECT_EQ(p.IsPlaying(), c.playing) << c.loop << " " << c.frames;
        p.Stop();
        EXPECT_FALSE(p.IsPlaying());
        // Only the looping case has to show a voice that was stopped, because nothing else would
        // have ended it.
        EXPECT_TRUE(Audio().PlayedVoices().back().stopped || !c.loop);
        EXPECT_EQ(Audio().PlayedVoices().back().loop, c.loop);
    }
    // The three cases share one player, so its count adds up over them; plays of its own clip
    // count just as one-shots do.
    EXPECT_EQ(players[0]->PlayCount(walk), 3);
}

TEST_F(MediaFixture, VideoEndOfClipFiresOnceAndNotAgainWhilePausedAtTheEnd) {
    int ends = 0;
    Subscription sub = video->OnLoopPointReached([&ends](VideoPlayer&) { ++ends; });
    video->SetClip(story);
    video->Play();
    EXPECT_TRUE(video->IsPlaying());
    EXPECT_TRUE(app.StepUntil([&] { return ends > 0; }, 120));
    EXPECT_FALSE(video->IsPlaying());
    video->Pause();
    // 90 frames are 1.5 s, three times the clip's length, so an end reported repeatedly would show
    // up here.
    app.StepFrames(90);
    EXPECT_EQ(ends, 1);
    // Played again after its end, it starts over and ends once more.
    video->Play();
    // 20 frames are 0.333 s, short of the end, and 20 more make 0.667 s, past it. Had the video
    // resumed from its end, the second call would have come too early.
    app.StepFrames(20);
    EXPECT_TRUE(video->IsPlaying());
    EXPECT_EQ(ends, 1);
    app.StepFrames(20);
    EXPECT_EQ(ends, 2);
    // Detached, a handler hears nothing.
    sub.Reset();
    video->Play();
    app.StepFrames(60);
    EXPECT_EQ(ends, 2);
}

TEST_F(MediaFixture, AHandlerThatPausesAndDetachesItselfIsCalledOnce) {
    // The story browser's way: on the end, pause the player and stop listening.
    struct Listener {
        Subscription sub;
        int calls = 0;
    } listener;
    video->SetClip(story);
    // The handler drops its own subscription while it is being called, so the player has to cope
    // with its handler list changing during the call. The subscription lives in the listener so
    // that the lambda can reach it.
    listener.sub = video->OnLoopPointReached([&listener](VideoPlayer& p) {
        ++listener.calls;
        p.Pause();
        listener.sub.Reset();
    });
    video->Play();
    app.StepFrames(120);
    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(video->EndHandlerCount(), 0u);
    EXPECT_FALSE(video->IsPlaying());
}

TEST_F(MediaFixture, ALoopingVideoFiresAtEachEndAndPlaysOn) {
    int ends = 0;
    Subscription sub = video->OnLoopPointReached([&ends](VideoPlayer&) { ++ends; });
    video->SetClip(story);
    video->SetLoop(true);
    video->Play();
    // 95 frames are 1.583 s, so the ends at 0.5, 1.0 and 1.5 s have passed and the one at 2.0 s
    // has not.
    app.StepFrames(95);  // a little over three half-second loops
    EXPECT_EQ(ends, 3);
    EXPECT_TRUE(video->IsPlaying());
    video->Stop();
    app.StepFrames(60);
    EXPECT_EQ(ends, 3);
    // A stopped video must leave no wake-up behind, or the main loop could never sleep.
    EXPECT_EQ(engine.SecondsUntilDue(), NeverDue);
}

TEST_F(MediaFixture, EveryImageShowingThePlayerDrawsItsFrames) {
    GameObject& canvas = engine.Scenes().At(0).CreateRoot("Canvas");
    canvas.AddComponent<Canvas>();
    for (int i = 0; i < 2; ++i)
        canvas.CreateChild("Entry " + std::to_string(i)).AddComponent<RawImage>().SetVideoSource(video);
    // Collects the texture of each quad in draw order. An image without a picture still draws its
    // quad, with NoTexture, so the list keeps two entries throughout.
    auto drawn = [&] {
        std::vector<TextureId> textures;
        for (const DrawQuad& q : app.Backend().LastFrame().quads) textures.push_back(q.texture);
        return textures;
    };
    video->SetClip(story);
    app.Step();
    EXPECT_EQ(drawn(), (std::vector<TextureId>{NoTexture, NoTexture}));
    video->Play();
    app.Step();
    const TextureId frame = video->OutputTexture();
    ASSERT_NE(frame, NoTexture);
    EXPECT_EQ(drawn(), (std::vector<TextureId>{frame, frame}));
    // A player that is gone leaves the images empty, not showing a stale frame.
    GameObject::Destroy(video->Owner());
    app.Step();
    EXPECT_EQ(drawn(), (std::vector<TextureId>{NoTexture, NoTexture}));
}

// The fixture loads clips but assigns none to a player, so Play meets an empty clip on both kinds
// and must start no voice.
TEST_F(MediaFixture, WithoutAClipNothingPlays) {
    video->Play();
    EXPECT_FALSE(video->IsPlaying());
    EXPECT_EQ(video->OutputTexture(), NoTexture);
    players[0]->Play();
    EXPECT_FALSE(players[0]->IsPlaying());
    EXPECT_TRUE(Audio().PlayedVoices().empty());
}

}  // namespace
}  // namespace Fennick::Platform
