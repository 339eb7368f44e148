// The game's menu scene (scene 0, from the assets) in a headless world, with taps on its
// buttons by name, as a player's finger would make them. Every other scene index is stood in
// for by a small fixture, so a test sees which level a start asked for without playing it.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hosts/headless/headless_host.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/data/scene_loader.h"
#include "platform/input/input.h"
#include "platform/store/store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_lookup.h"
#include "support/frame_stepper.h"
#include "support/game_world.h"

namespace tf::test {

struct MenuScene {
    World world;
    HeadlessHost host{world, 480, 800};
    FrameStepper steps{world};
    std::vector<int> requested;  // scenes other than the menu asked for, in order

    // The saved settings the run starts with.
    explicit MenuScene(std::vector<std::pair<std::string, int>> saved = {}) {
        prepareGameWorld(world);
        for (const auto& [key, value] : saved) world.store().set(key, value);
        world.setSceneLoader(
            [this, assets = makeAssetSceneLoader()](World& w, int index, std::string& error) {
                if (index == 0) return assets(w, index, error);
                requested.push_back(index);
                return loadScene(w, TF_FIXTURES "/ads_manager.json", index, error);
            });
    }

    // Loads the menu scene as the run's first scene: the title card shows.
    void load() {
        std::string error;
        ASSERT_TRUE(world.loadSceneNow(0, error)) << error;
        steps.frames(2);
    }
    // Loads it and taps the title card away: the levels menu is up and still.
    void open() {
        load();
        tap("TitleCard/PlayButton");
    }
    // A tap at the middle of a button, then half a second for the clips it starts.
    void tap(const std::string& name, bool settle = true) {
        std::string why;
        const std::optional<Rect> r = uiScreenRect(world, name, why);
        ASSERT_TRUE(r) << name << ": " << why;
        const vec2 at = r->center();
        steps.frame({Touch{0, at, {0, 0}, TouchPhase::Began}});
        steps.frame({Touch{0, at, {0, 0}, TouchPhase::Ended}});
        if (settle) steps.seconds(0.5f);
    }

    // Any object of the scene, active or not, by its path.
    Object* object(std::string_view path) const {
        for (Object* o : world.allObjects())
            if (o->path() == path) return o;
        return nullptr;
    }
    template <class T>
    T* get(std::string_view path) const {
        Object* o = object(path);
        return o ? o->getComponent<T>() : nullptr;
    }
    CanvasGroup& panel(std::string_view name) const {
        return *get<CanvasGroup>("Canvas/" + std::string(name));
    }
    // The picture a button's image holds (its own, not a press look).
    std::string picture(std::string_view path) const {
        Object* o = object(path);
        const Button* b = o ? o->getComponent<Button>() : nullptr;
        const Image* img = b ? b->targetImage() : o ? o->getComponent<Image>() : nullptr;
        return img ? img->picture.name : "";
    }
    std::string text(std::string_view path) const {
        const Text* t = get<Text>(path);
        return t ? t->text : "<no text>";
    }
    int saved(std::string_view key, int fallback = 0) { return world.store().get(key, fallback); }
    // The sounds played since the last call, by sound name.
    std::vector<std::string> soundsPlayed() {
        std::vector<std::string> out;
        for (const auto& e : world.events().recorded("sound played"))
            out.push_back(e["sound"].get<std::string>());
        std::vector<std::string> fresh(out.begin() + static_cast<long>(soundsSeen_), out.end());
        soundsSeen_ = out.size();
        return fresh;
    }

  private:
    size_t soundsSeen_ = 0;
};

// Whether a panel shows and takes input, or is hidden and lets input through.
inline bool shown(const CanvasGroup& g) {
    return g.alpha > 0.99f && g.blocksInput;
}
inline bool hidden(const CanvasGroup& g) {
    return g.alpha < 0.01f && !g.blocksInput;
}

}  // namespace tf::test
