// Small interface trees built in code for the interface tests.
#pragma once

#include <memory>

#include "hosts/headless/headless_host.h"
#include "platform/core/world.h"
#include "platform/engine_setup.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/frame_stepper.h"

namespace tf::test {

// A world with the engine's systems and a screen of the reference size.
struct UiWorld : FrameStepper {
    World world;
    std::unique_ptr<HeadlessHost> host;
    Object* canvas = nullptr;

    explicit UiWorld(int width = 480, int height = 800) : FrameStepper(world) {
        registerEngineComponents();
        installEngineSystems(world);
        world.log().setQuiet(true);
        world.events().setRecording(true);
        host = std::make_unique<HeadlessHost>(world, width, height);
        canvas = &world.createObject("Canvas");
        canvas->addComponent<Canvas>();
    }

    // An element of a fixed size, its centre `pos` from the centre of its parent.
    Object& element(const char* name, vec2 pos, vec2 size, Object* parent = nullptr) {
        Object& o = world.createObject(name, parent ? parent : canvas);
        auto& rt = o.addComponent<RectTransform>();
        rt.anchoredPosition = pos;
        rt.sizeDelta = size;
        return o;
    }
    Image& image(const char* name, vec2 pos, vec2 size, Object* parent = nullptr) {
        return element(name, pos, size, parent).addComponent<Image>();
    }
    Button& button(const char* name, vec2 pos, vec2 size, Object* parent = nullptr) {
        Object& o = element(name, pos, size, parent);
        o.addComponent<Image>();
        return o.addComponent<Button>();
    }
    CanvasGroup& group(Object& o, float alpha, bool interactable, bool blocks,
                       bool ignoreParents = false) {
        auto& g = o.addComponent<CanvasGroup>();
        g.alpha = alpha;
        g.interactable = interactable;
        g.blocksInput = blocks;
        g.ignoreParentGroups = ignoreParents;
        return g;
    }

    // A finger down in one frame and up in the next, as a tap.
    void tap(vec2 at, int finger = 0) {
        frame({Touch{finger, at, {0, 0}, TouchPhase::Began}});
        frame({Touch{finger, at, {0, 0}, TouchPhase::Ended}});
    }
    void runSeconds(float s) { seconds(s); }
};

// The screen point of the centre of the canvas plus an offset in canvas units, on a
// reference-size screen.
inline vec2 at(vec2 fromCentre) {
    return vec2(240, 400) + fromCentre;
}

}  // namespace tf::test
