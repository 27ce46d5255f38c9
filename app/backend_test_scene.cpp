#include "app/backend_test_scene.h"

#include <cmath>
#include <numbers>

#include "platform/component.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace Fennick::App {

using namespace Fennick::Platform;

const std::vector<LanguageSample>& LanguageSamples() {
    static const std::vector<LanguageSample> samples = {
        {"Chinese", "你好，符文林！", {"Noto Sans CJK SC", "", 0}},
        {"English", "Hello, Runegrove!", {"DejaVu Sans", "", 0}},
        {"Japanese", "こんにちは、ルーン！", {"Noto Sans CJK JP", "", 0}},
        {"Spanish", "¡Hola, Runegrove! Año", {"DejaVu Sans", "", 0}},
        {"Korean", "안녕하세요, 룬그로브!", {"Noto Sans CJK KR", "", 0}},
    };
    return samples;
}

namespace {
constexpr float ReferenceWidth = 540.0f;

class BackendShowcase;

// Draws the showcase in the user-interface phase and keeps its video moving.
class BackendShowcaseSystem final : public EngineSystem {
public:
    explicit BackendShowcaseSystem(Engine&) {}
    void OnFrame(Engine& engine, float dt) override;
    bool IsBusy() const override { return _showcase != nullptr; }
    void Set(BackendShowcase* showcase) { _showcase = showcase; }

private:
    BackendShowcase* _showcase = nullptr;
};

class BackendShowcase final : public Component {
public:
    void Draw(Engine& engine, float dt);

protected:
    void Awake() override {
        Engine& e = GetEngine();
        GraphicsDevice& g = e.GetBackend().Graphics();
        const std::string root = Storage::Join(e.GetStorage().DataPath(), "backend_test");
        _emblem = g.LoadTexture(Storage::Join(root, "emblem.svg"));
        _tile = g.LoadTexture(Storage::Join(root, "tile.png"));
        VideoDevice& v = e.GetBackend().Video();
        _video = v.Open(Storage::Join(root, "clip.webm"));
        if (_video != NoVideo) v.Play(_video);
        AudioDevice& a = e.GetBackend().Audio();
        const AudioClipId music = a.LoadClip(Storage::Join(root, "music.ogg"));
        _music = a.Play(music, true, 0.4f);
        _tone = a.LoadClip(Storage::Join(root, "tone.wav"));
        e.System<BackendShowcaseSystem>(EnginePhase::RenderUI).Set(this);
    }
    void OnDestroy() override {
        Engine& e = GetEngine();
        e.System<BackendShowcaseSystem>(EnginePhase::RenderUI).Set(nullptr);
        e.GetBackend().Audio().Stop(_music);
        if (_video != NoVideo) e.GetBackend().Video().Close(_video);
    }

private:
    void Quad(DrawList& list, TextureId texture, Vec2 center, Vec2 size, float degrees, Color color) const;

    TextureId _emblem = NoTexture;
    TextureId _tile = NoTexture;
    VideoId _video = NoVideo;
    VoiceId _music = NoVoice;
    AudioClipId _tone = NoAudioClip;
    float _time = 0;
    float _scale = 1;
};

void BackendShowcaseSystem::OnFrame(Engine& engine, float dt) {
    if (_showcase != nullptr) _showcase->Draw(engine, dt);
}

void BackendShowcase::Quad(DrawList& list, TextureId texture, Vec2 center, Vec2 size, float degrees, Color color) const {
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    const Vec2 half = size * (0.5f * _scale);
    const Vec2 at = center * _scale;
    const Vec2 offsets[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    DrawQuad q;
    q.texture = texture;
    q.color = color;
    for (std::size_t i = 0; i < 4; ++i)
        q.corners[i] = {at.x + offsets[i].x * c - offsets[i].y * s, at.y + offsets[i].x * s + offsets[i].y * c};
    list.quads.push_back(q);
}

void BackendShowcase::Draw(Engine& engine, float dt) {
    Backend& backend = engine.GetBackend();
    DrawList& list = engine.Frame();
    _time += dt;
    _scale = static_cast<float>(backend.DisplaySize().x) / ReferenceWidth;
    list.clearColor = Color(0.09f, 0.12f, 0.16f, 1.0f);

    // A pointer press plays the one-shot sound over the music and the video.
    if (engine.GetInput().ButtonPressed(PointerButton::Left)) backend.Audio().Play(_tone, false, 1.0f);

    for (int i = 0; i < 5; ++i) Quad(list, _tile, {54.0f + 108.0f * static_cast<float>(i), 60.0f}, {100, 100}, 0, Color());
    Quad(list, _emblem, {140, 240}, {200, 200}, _time * 30.0f, Color());
    Quad(list, _emblem, {400, 240}, {120, 120}, 0, Color(1.0f, 0.6f, 0.6f, 0.8f));

    float y = 380;
    for (const LanguageSample& sample : LanguageSamples()) {
        TextRequest request{sample.text, sample.font, static_cast<int>(std::lround(30.0f * _scale)), 0, TextAlign::Left};
        Int2 size;
        const TextureId text = backend.Graphics().RenderText(request, size);
        // Labels are rendered at the display's pixel size, so they are drawn 1:1.
        const Vec2 s{static_cast<float>(size.x) / _scale, static_cast<float>(size.y) / _scale};
        Quad(list, text, {270.0f, y}, s, 0, Color(0.95f, 0.9f, 0.7f, 1.0f));
        y += 52;
    }

    if (_video != NoVideo) {
        VideoDevice& video = backend.Video();
        if (video.Advance(_video, dt).ended) video.Play(_video);  // loops
        const Int2 fs = video.FrameSize(_video);
        const float h = 420.0f, w = h * static_cast<float>(fs.x) / static_cast<float>(std::max(1, fs.y));
        Quad(list, video.FrameTexture(_video), {270.0f, 860.0f}, {w, h}, 0, Color());
    }
}

void BuildBackendTestScene(Scene& scene) { scene.CreateRoot("Showcase").AddComponent<BackendShowcase>(); }
}  // namespace

void RegisterBackendTestScene(SceneManager& scenes) { scenes.Register(BackendTestSceneName, BuildBackendTestScene); }

}  // namespace Fennick::App
