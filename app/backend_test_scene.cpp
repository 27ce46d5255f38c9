/*
 * Builds a scene that puts sprites, tinted pictures, text, sound and video on screen at once.
 * RegisterBackendTestScene files the builder under BackendTestSceneName, and loading that name
 * runs it on a Scene. The builder takes its pictures, sounds and clip from the engine's Resources,
 * places one sprite in the world, and hangs the rest under a single canvas through CreateRect and
 * AddImage.
 */
#include "app/backend_test_scene.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/media/audio_player.h"
#include "platform/media/video_player.h"
#include "platform/render/camera.h"
#include "platform/render/resources.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace Fennick::App {

using namespace Fennick::Platform;

const std::vector<LanguageSample>& LanguageSamples() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The order here is the order of the labels from top to bottom.
    static const std::vector<LanguageSample> samples = {
        {"Chinese", "你好，符文林！", {"Noto Sans CJK SC", "", 2}},
        {"English", "Hello, Runegrove!", {"DejaVu Sans", "", 0}},
        {"Japanese", "こんにちは、ルーン！", {"Noto Sans CJK JP", "", 0}},
        {"Spanish", "¡Hola, Runegrove! Año", {"DejaVu Sans", "", 0}},
        {"Korean", "안녕하세요, 룬그로브!", {"Noto Sans CJK KR", "", 1}},
    };
    return samples;
}

namespace {

// Makes a child rect under parent and puts an Image on the rect's own object. The returned
// reference lets a caller add more components to that object through Owner(), as the emblem button
// does.
Image& AddImage(GameObject& parent, const char* name, const RectSpec& spec, const Sprite* sprite, Color color = {}) {
    auto& image = CreateRect(parent, name, spec).Owner().AddComponent<Image>(sprite);
    image.SetColor(color);
    return image;
}

// The tile row uses x = 54 + 108 * i, so 54, 162, 270, 378 and 486. With tiles 100 wide,
// neighbours are 8 units apart, and the row is symmetrical across a width of 540, the one main
// asks for.
void BuildBackendTestScene(Scene& scene) {
    Engine& engine = scene.GetEngine();
    Resources& resources = Resources::Of(engine);
    const Sprite* emblem = resources.LoadSprite("backend_test/emblem.svg");
    const Sprite* tile = resources.LoadSprite("backend_test/tile.png");

    GameObject& cameraObject = scene.CreateRoot("Camera");
    cameraObject.SetLocalPosition({0, 0, -10});
    cameraObject.AddComponent<Camera>(Camera::Settings{5.0f, Color(0.09f, 0.12f, 0.16f, 1.0f)});

    // The world: the emblem as a sprite, turned and mirrored, beside the video.
    GameObject& world = scene.CreateRoot("WorldEmblem");
    world.SetLocalPosition({-1.85f, -3.0f, 0});
    world.SetLocalRotation(20.0f);
    world.SetLocalScale({1.2f, 1.2f, 1});
    world.AddComponent<SpriteRenderer>(SpriteRenderer::Settings{emblem, Color(0.7f, 1.0f, 0.7f, 1.0f), true});

    GameObject& canvas = scene.CreateRoot("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();

    // A row of PNG tiles along the top.
    for (int i = 0; i < 5; ++i)
        AddImage(canvas, "Tile", RectSpec::At({0, 1}, {54.0f + 108.0f * static_cast<float>(i), -60}, {100, 100}), tile);

    // The SVG drawn large and small; the large one is a button that plays a sound over the music.
    Image& big = AddImage(canvas, "Emblem", RectSpec::At({0.5f, 1}, {-130, -240}, {200, 200}), emblem);
    AddImage(canvas, "EmblemTinted", RectSpec::At({0.5f, 1}, {130, -240}, {120, 120}), emblem,
             Color(1.0f, 0.6f, 0.6f, 0.8f));
    auto& sound = big.Owner().AddComponent<AudioPlayer>(
        AudioPlayer::Settings{resources.LoadAudioClip("backend_test/music.ogg"), true, 0.4f, true});
    const AudioClip* tone = resources.LoadAudioClip("backend_test/tone.wav");
    // The listener keeps a reference to the AudioPlayer, which sits on the same object as the
    // Button, and a copy of the clip pointer.
    big.Owner().AddComponent<Button>().OnClick().AddListener([&sound, tone] { sound.PlayOneShot(tone); });

    // The same greeting in the five languages.
    float y = -380;
    // y starts at -380 and drops by 52 a label, giving -380, -432, -484, -536 and -588; a height
    // of 48 leaves 4 units between labels.
    for (const LanguageSample& sample : LanguageSamples()) {
        auto& text = CreateRect(canvas, "Label " + sample.language, RectSpec::At({0.5f, 1}, {0, y}, {500, 48}))
                         .Owner()
                         .AddComponent<Text>();
        text.SetText(sample.text);
        text.SetFont(sample.font);
        text.SetFontSize(30);
        text.SetAlignment(TextAlign::Center);
        text.SetColor(Color(0.95f, 0.9f, 0.7f, 1.0f));
        y -= 52;
    }

    // The test clip, looping, with its sound.
    GameObject& video = CreateRect(canvas, "Video", RectSpec::At({0.5f, 0}, {0, 230}, {236, 420})).Owner();
    // The player is made before the RawImage, which is given its address as the video source, so
    // the player has to stay in place as long as the image uses it.
    auto& player = video.AddComponent<VideoPlayer>(
        VideoPlayer::Settings{resources.LoadVideoClip("backend_test/clip.webm"), true, true});
    video.AddComponent<RawImage>().SetVideoSource(&player);
}

}  // namespace

void RegisterBackendTestScene(SceneManager& scenes) { scenes.Register(BackendTestSceneName, BuildBackendTestScene); }

}  // namespace Fennick::App
