#pragma once

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/EventSystem.h"
#include "engine/input/PointerHandlers.h"
#include "engine/input/PointerScript.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

// A world with helpers to lay out boxes in pixel terms: with the default 1080x1920 screen a
// canvas maps one unit to one pixel, and Box places a rect by its bottom-left corner relative
// to its parent's bottom-left corner.
struct UiTestScene {
    engine::World world;

    engine::Object* MakeCanvas(const std::string& name, int sortingOrder = 0, bool raycaster = true,
                               engine::Object* parent = nullptr) {
        engine::Object* o = world.CreateObject(name, parent);
        auto* c = o->AddComponent<engine::Canvas>();
        c->SetSortingOrder(sortingOrder);
        if (raycaster) o->AddComponent<engine::GraphicRaycaster>();
        return o;
    }

    static engine::RectTransform& Place(engine::Object* o, float x, float y, float w, float h) {
        auto& rt = engine::RectTransform::Ensure(*o);
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetPivot({0, 0});
        rt.SetSizeDelta({w, h});
        rt.SetAnchoredPosition({x, y});
        return rt;
    }

    engine::Object* Box(const std::string& name, engine::Object* parent, float x, float y, float w, float h) {
        engine::Object* o = world.CreateObject(name, parent);
        Place(o, x, y, w, h);
        o->AddComponent<engine::Image>();
        return o;
    }

    engine::EventSystem& Events() { return world.GetSystem<engine::EventSystem>(); }

    // A tap fully played out: down, one frame, up, one frame.
    void Tap(engine::Vec2 at, int id = 0) {
        engine::PointerScript s;
        s.Tap(id, at);
        s.Run(world);
    }
};

// Records every pointer event it gets as "name:kind".
class Recorder : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
public:
    explicit Recorder(std::vector<std::string>& trace) : _trace(&trace) {}
    void OnPointerDown(const engine::PointerEventData& d) override { Note("down", d); }
    void OnPointerUp(const engine::PointerEventData& d) override { Note("up", d); }
    void OnPointerClick(const engine::PointerEventData& d) override { Note("click", d); }
    void OnBeginDrag(const engine::PointerEventData& d) override { Note("begin", d); }
    void OnDrag(const engine::PointerEventData& d) override { Note("drag", d); }
    void OnEndDrag(const engine::PointerEventData& d) override { Note("end", d); }

    std::vector<engine::PointerEventData> events;

private:
    void Note(const char* kind, const engine::PointerEventData& d) {
        _trace->push_back(Name() + ":" + kind);
        events.push_back(d);
    }
    std::vector<std::string>* _trace;
};

// Only clicks: it has no drag handlers, so a drag does not cancel its click.
class ClickRecorder : public engine::Component, public engine::IPointerClickHandler {
public:
    explicit ClickRecorder(std::vector<std::string>& trace) : _trace(&trace) {}
    void OnPointerClick(const engine::PointerEventData&) override { _trace->push_back(Name() + ":click"); }

private:
    std::vector<std::string>* _trace;
};

}  // namespace uitest
