// A canvas scene in the headless backend for the user-interface tests, with a probe that records
// the pointer events it receives and a few pointer scripts.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/headless/headless_app.h"
#include "platform/ui/canvas.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_builder.h"

namespace Fennick::Platform::UiTest {

using Trace = std::vector<std::string>;

// Adds a rectangle under parent.
inline RectTransform& AddRect(GameObject& parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                              Vec2 anchoredPosition, Vec2 sizeDelta) {
    return CreateRect(parent, name, {anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta});
}

// A centred, fixed-size rectangle.
inline RectTransform& AddBox(GameObject& parent, const std::string& name, Vec2 position, Vec2 size) {
    return CreateRect(parent, name, RectSpec::At({0.5f, 0.5f}, position, size));
}

// Records every pointer event as "<name> <event>".
struct Probe : Cloneable<Probe>,
               PointerDownHandler,
               PointerUpHandler,
               PointerClickHandler,
               BeginDragHandler,
               DragHandler,
               EndDragHandler {
    Trace* trace = nullptr;
    std::string name;
    void Log(const char* event) {
        if (trace) trace->push_back(name + " " + event);
    }
    void OnPointerDown(const PointerEventData&) override { Log("down"); }
    void OnPointerUp(const PointerEventData&) override { Log("up"); }
    void OnPointerClick(const PointerEventData&) override { Log("click"); }
    void OnBeginDrag(const PointerEventData&) override { Log("begin-drag"); }
    void OnDrag(const PointerEventData&) override { Log("drag"); }
    void OnEndDrag(const PointerEventData&) override { Log("end-drag"); }
};

// Only pointer-down, pointer-up and click, as a button has.
struct PressProbe : Cloneable<PressProbe>, PointerDownHandler, PointerUpHandler, PointerClickHandler {
    Trace* trace = nullptr;
    std::string name;
    void OnPointerDown(const PointerEventData&) override { trace->push_back(name + " down"); }
    void OnPointerUp(const PointerEventData&) override { trace->push_back(name + " up"); }
    void OnPointerClick(const PointerEventData&) override { trace->push_back(name + " click"); }
};

// Only the drag events, as a scrolling list has.
struct DragProbe : Cloneable<DragProbe>, BeginDragHandler, DragHandler, EndDragHandler {
    Trace* trace = nullptr;
    std::string name;
    void OnBeginDrag(const PointerEventData&) override { trace->push_back(name + " begin-drag"); }
    void OnDrag(const PointerEventData&) override { trace->push_back(name + " drag"); }
    void OnEndDrag(const PointerEventData&) override { trace->push_back(name + " end-drag"); }
};

struct UiApp {
    HeadlessApp app;
    Engine& engine = app.GetEngine();
    GameObject* canvas = nullptr;

    explicit UiApp(Int2 display = {540, 1080}) { app.Backend().RequestDisplay(display, true); }

    // Builds a scene with one canvas root and loads it; build adds the content.
    GameObject& Load(const std::function<void(GameObject&)>& build, const std::string& name = "ui") {
        GameObject* root = nullptr;
        engine.Scenes().Register(name, [&](Scene& s) {
            root = &s.CreateRoot("Canvas");
            root->AddComponent<Canvas>();
            build(*root);
        });
        engine.Scenes().LoadNow(name);
        if (canvas == nullptr) canvas = root;
        app.Step();
        return *root;
    }

    void Tap(Vec2 p) {
        app.Backend().PointerDown(p);
        app.Step();
        app.Backend().PointerUp(p);
        app.Step();
    }
    // Press at from, move in equal steps to to (one frame each), release there.
    void Drag(Vec2 from, Vec2 to, int steps = 4) {
        app.Backend().PointerDown(from);
        app.Step();
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            app.Backend().PointerMove(from + (to - from) * t);
            app.Step();
        }
        app.Backend().PointerUp(to);
        app.Step();
    }
};

}  // namespace Fennick::Platform::UiTest
