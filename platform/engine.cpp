#include "platform/engine.h"

#include <algorithm>

#include "platform/log.h"

namespace Fennick::Platform {

Engine::Engine(Backend& backend, Storage& storage)
    : _backend(backend), _storage(storage), _scenes(std::make_unique<SceneManager>(*this)) {}

Engine::~Engine() {
    // Tasks first, so no frame of theirs outlives the objects it points at; then the scenes.
    _tasks.DropAll();
    _scenes.reset();
    _tweens.KillAll();
    FreeDestroyed();
}

void Engine::Step() { Step(_backend.FrameDelta()); }

void Engine::Step(float dt) {
    _input.State().BeginFrame();
    _backend.PollInput(_input.State());
    if (_input.State().quitForced)
        Quit();
    else if (_input.State().quitRequested)
        RequestQuit();

    _clock.Advance(dt);
    const float delta = _clock.DeltaTime();
    _tasks.BeginFrame(_clock.TimeUs(), _clock.FrameCount());
    const bool tweening = _tweens.PlayingCount() > 0;

    for (auto& s : _systems[static_cast<int>(EnginePhase::Pointer)]) s->OnFrame(*this, delta);
    const bool started = RunComponents();
    _tasks.ResumeReady();
    _tweens.Advance(delta);
    for (auto& s : _systems[static_cast<int>(EnginePhase::Animate)]) s->OnFrame(*this, delta);
    _drawList.Clear();
    for (auto& s : _systems[static_cast<int>(EnginePhase::Render)]) s->OnFrame(*this, delta);
    for (auto& s : _systems[static_cast<int>(EnginePhase::RenderUI)]) s->OnFrame(*this, delta);
    const bool changed = _presented == 0 || _drawList != _shown;
    if (changed || _backend.NeedsRedraw()) {
        _backend.Present(_drawList);
        _shown = _drawList;
        ++_presented;
    }
    // A component's Update sees what tasks, tweens and input changed only on the next frame. A
    // frame the loop slept for changes only what was due by itself (an animation's next picture):
    // nothing else waits on that, so it needs no frame after it.
    const bool wokeForPictures = !_settling;
    // While something animates by itself at its own pace (a breathing button, an idle loop), its
    // pictures change every frame: that change is the animation's, and the loop keeps to its
    // beat instead of settling for good.
    const double ownPace = SystemsDue();
    const bool animating = ownPace > 0 && ownPace < AnimationPaceSeconds;
    _settling = (changed && !wokeForPictures && !animating) || started || tweening || _input.State().received ||
                _tasks.TakeResumed();
    FreeDestroyed();
}

namespace {
void Collect(GameObject& o, std::vector<Component*>& out) {
    // An inactive or destroyed object cuts off its whole subtree.
    if (!o.ActiveSelf() || o.IsDestroyed()) return;
    for (std::size_t i = 0; i < o.ComponentCount(); ++i) out.push_back(&o.ComponentAt(i));
    for (std::size_t i = 0; i < o.ChildCount(); ++i) Collect(o.Child(i), out);
}
}  // namespace

bool Engine::RunComponents() {
    _frameComponents.clear();
    for (std::size_t s = 0; s < _scenes->Count(); ++s) {
        Scene& scene = _scenes->At(s);
        for (std::size_t r = 0; r < scene.RootCount(); ++r) Collect(scene.Root(r), _frameComponents);
    }
    // Destroyed components stay allocated until the frame ends, so these pointers stay valid.
    bool started = false;
    for (Component* c : _frameComponents) {
        if (c->_started || !c->_awoken || !c->IsActiveAndEnabled()) continue;
        c->_started = true;
        started = true;
        c->Start();
    }
    for (Component* c : _frameComponents) {
        // Tested again, since a Start or an earlier Update may have disabled or destroyed this
        // component.
        if (!c->_started || !c->IsActiveAndEnabled()) continue;
        c->Update();
    }
    return started;
}

void Engine::FreeDestroyed() {
    // Freeing can destroy more (a component's members), so loop until nothing is left.
    while (!_graveyard.empty() || !_componentGraveyard.empty() || !_sceneGraveyard.empty()) {
        // Moved out first, so a destructor that buries something fills the emptied members and
        // gets another round. The locals are freed in reverse order: scenes, components, objects.
        auto objects = std::move(_graveyard);
        auto components = std::move(_componentGraveyard);
        auto scenes = std::move(_sceneGraveyard);
        _graveyard.clear();
        _componentGraveyard.clear();
        _sceneGraveyard.clear();
    }
}

void Engine::RequestQuit() {
    const auto guards = _quitGuards;  // a guard may remove itself
    bool held = false;
    // guard() stands first so every guard is asked; the other way round, || would skip the rest
    // after one holds.
    for (const auto& [id, guard] : guards) held = guard() || held;
    if (!held) _quit = true;
}

int Engine::AddQuitGuard(std::function<bool()> guard) {
    const int id = _nextQuitGuard++;
    _quitGuards.emplace_back(id, std::move(guard));
    return id;
}

void Engine::RemoveQuitGuard(int id) {
    std::erase_if(_quitGuards, [id](const auto& g) { return g.first == id; });
}

double Engine::SystemsDue() const {
    double due = _tasks.SecondsUntilDue();
    for (const auto& phase : _systems)
        for (const auto& s : phase) due = std::min(due, s->SecondsUntilDue());
    return std::max(due, 0.0);
}

double Engine::SecondsUntilDue() const {
    if (_settling || _tweens.PlayingCount() > 0) return 0;
    return SystemsDue();
}

}  // namespace Fennick::Platform
