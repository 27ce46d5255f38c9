// The engine: owns the scenes, the clock, tasks, tweens, input and the frame loop.
//
// One frame, always in this order: poll input; deliver pointer events; Start of new components;
// Update of active components; resume tasks whose wait is over; advance tweens, then animators
// and video players; render the world, then the user interface; present the picture when it
// changed; free what was destroyed.
//
// Between frames the loop may sleep: the engine tells how long nothing will change by itself
// (SecondsUntilDue), from its tasks, tweens and systems.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/asset_registry.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/draw_list.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/storage.h"
#include "platform/task.h"
#include "platform/tween.h"

namespace Fennick::Platform {

// Render draws the world, RenderUI the user interface over it.
enum class EnginePhase { Pointer, Animate, Render, RenderUI };

// A part of the engine that runs at a fixed point of the frame.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnFrame(Engine& engine, float dt) = 0;
    // Seconds of frame time from now until this system changes by itself what is shown or done:
    // 0 for the very next frame, NeverDue while only input or another part can change it.
    virtual double SecondsUntilDue() const { return NeverDue; }
};

class Engine {
public:
    Engine(Backend& backend, Storage& storage);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    Backend& GetBackend() const { return _backend; }
    Storage& GetStorage() const { return _storage; }
    Clock& GetClock() { return _clock; }
    const Clock& GetClock() const { return _clock; }
    Input& GetInput() { return _input; }
    TaskScheduler& Tasks() { return _tasks; }
    TweenManager& Tweens() { return _tweens; }
    SceneManager& Scenes() { return *_scenes; }
    AssetRegistry& Assets() { return _assets; }
    DrawList& Frame() { return _drawList; }

    // One frame with the backend's real delta time, or with a chosen one (tests, tools).
    void Step();
    void Step(float dt);

    // Quits at the end of this frame, whatever runs.
    void Quit() { _quit = true; }
    bool QuitRequested() const { return _quit; }
    // The player asked to quit (the window's close button, Escape): quits unless a guard holds
    // the game to ask something first (unsaved work). A guard returns true to hold.
    void RequestQuit();
    int AddQuitGuard(std::function<bool()> guard);
    void RemoveQuitGuard(int id);
    // Seconds of frame time until the next frame is due: 0 while something moves or plays, or
    // when the last frame took input or changed anything (what reacts to it gets its frame);
    // the next picture of an animation or a timer's end; NeverDue when only input can change
    // anything. The loop may sleep that long.
    double SecondsUntilDue() const;
    // Frames whose picture differed from the one before, or that the backend asked for again;
    // the others were not handed to the backend.
    std::uint64_t PresentedFrames() const { return _presented; }

    // The system of type T, created on first use and run at phase. Systems live as long as the
    // engine and outlive every scene.
    template <class T>
    T& System(EnginePhase phase) {
        const std::type_index key(typeid(T));
        auto it = _systemIndex.find(key);
        if (it != _systemIndex.end()) return *static_cast<T*>(it->second);
        auto owned = std::make_unique<T>(*this);
        T& ref = *owned;
        _systemIndex.emplace(key, owned.get());
        _systems[static_cast<int>(phase)].push_back(std::move(owned));
        return ref;
    }
    template <class T>
    T* FindSystem() const {
        auto it = _systemIndex.find(std::type_index(typeid(T)));
        return it == _systemIndex.end() ? nullptr : static_cast<T*>(it->second);
    }

    // Internal: destroyed objects wait here until the frame ends.
    void Bury(std::unique_ptr<GameObject> object) { _graveyard.push_back(std::move(object)); }
    void Bury(std::unique_ptr<Component> component) { _componentGraveyard.push_back(std::move(component)); }
    void Bury(std::unique_ptr<Scene> scene) { _sceneGraveyard.push_back(std::move(scene)); }
    void FreeDestroyed();

private:
    // Something due sooner than this (and not at once) animates at its own pace.
    static constexpr double AnimationPaceSeconds = 0.25;

    // Returns whether any component started.
    bool RunComponents();
    // What tasks and systems have due, settling aside.
    double SystemsDue() const;

    Backend& _backend;
    Storage& _storage;
    Clock _clock;
    Input _input;
    AssetRegistry _assets;
    DrawList _drawList;
    DrawList _shown;  // the picture the backend has
    std::uint64_t _presented = 0;
    bool _settling = true;  // the last frame did something others may react to
    std::map<std::type_index, EngineSystem*> _systemIndex;
    std::vector<std::unique_ptr<EngineSystem>> _systems[4];
    TweenManager _tweens;
    TaskScheduler _tasks;
    std::unique_ptr<SceneManager> _scenes;
    std::vector<std::unique_ptr<GameObject>> _graveyard;
    std::vector<std::unique_ptr<Component>> _componentGraveyard;
    std::vector<std::unique_ptr<Scene>> _sceneGraveyard;
    std::vector<Component*> _frameComponents;
    bool _quit = false;
    std::vector<std::pair<int, std::function<bool()>>> _quitGuards;
    int _nextQuitGuard = 1;
};

}  // namespace Fennick::Platform
