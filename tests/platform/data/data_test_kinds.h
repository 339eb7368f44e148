// Component kinds made for the data tests: one field of every kind, and a target with a
// handler of every argument kind.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/data/assets.h"
#include "platform/data/fields.h"
#include "platform/data/layers.h"
#include "platform/data/registry.h"

namespace tf::datatest {

enum class ProbeMode { Idle, Busy, Done };
inline std::span<const char* const> enumNames(ProbeMode) {
    // static, because the span returned points into this array. The names stand in enumerator
    // order, so a value is also its index here, and the order shows in the error for an unknown
    // name: "one of Idle, Busy, Done".
    static const char* const kNames[] = {"Idle", "Busy", "Done"};
    return kNames;
}

// Serves as the far end of handler bindings: its handlers take nothing, an integer or an object,
// and each leaves a trace in a field of its own.
class DataTarget : public Component {
  public:
    int32_t hits = 0;
    int pings = 0;
    int added = 0;
    Object* picked = nullptr;

    void describe(Fields& f) override {
        f.pub("hits", hits);
        f.handler("Ping", [this] { ++pings; });
        f.handler("Add", [this](int n) { added += n; });
        f.handler("Pick", [this](Object* o) { picked = o; });
    }
};

class DataProbe : public Component {
  public:
    bool flag = false;
    int32_t count = 0;
    float speed = 0;
    std::string label;
    vec2 size{0};
    vec3 offset{0};
    Rect area;
    Color tint;
    LayerMask mask;
    ProbeMode mode = ProbeMode::Idle;
    PictureRef icon;
    SoundRef clip;
    Ref<Object> target;
    Ref<DataTarget> partner;
    TemplateRef bullet;
    HandlerBinding onClick;
    std::vector<int32_t> speeds;
    std::vector<Ref<Object>> waypoints;
    std::vector<HandlerBinding> actions;
    int32_t secret = 7;
    // -1 marks a probe whose creation hook has not run; a count of objects cannot be negative.
    int32_t seenAtCreate = -1;
    std::string lookFor;
    Ref<Object> found;

    void describe(Fields& f) override {
        f.pub("flag", flag);
        f.pub("count", count);
        f.pub("speed", speed);
        f.pub("label", label);
        f.pub("size", size);
        f.pub("offset", offset);
        f.pub("area", area);
        f.pub("tint", tint);
        f.pub("mask", mask);
        f.pub("mode", mode);
        f.pub("icon", icon);
        f.pub("clip", clip);
        f.pub("target", target);
        f.pub("partner", partner);
        f.pub("bullet", bullet);
        f.pub("onClick", onClick);
        f.pub("speeds", speeds);
        f.pub("waypoints", waypoints);
        f.pub("actions", actions);
        // A scene file may set the pub fields but not the priv ones: "secret": 1 fails the load as
        // private.
        f.priv("secret", secret);
        f.priv("seenAtCreate", seenAtCreate);
        f.pub("lookFor", lookFor);
        f.priv("found", found);
    }
    // Creation hooks run once every object of the load is in the world and active.
    void onCreate() override {
        seenAtCreate = static_cast<int32_t>(world().allObjects().size());
        if (!lookFor.empty()) found = Ref<Object>(world().find(lookFor));
    }
};

// Called at the start of the tests that need these kinds, so it can run several times in one
// process with the same names. The layer names, such as "Player" and "Enemy", come from the file
// in the source tree, not from a test's own assets folder.
inline void registerKinds() {
    registry().add<DataProbe>("DataProbe");
    registry().add<DataTarget>("DataTarget");
    std::string error;
    layers().load(TF_SOURCE_DIR "/assets/layers.json", error);
}

// Points the assets folder elsewhere for one test.
class AssetsRootScope {
  public:
    explicit AssetsRootScope(const std::filesystem::path& root) { setAssetsRoot(root); }
    // Clears the root instead of restoring the one before, so scopes must not be nested: the end
    // of an inner one would leave the outer without its folder.
    ~AssetsRootScope() { setAssetsRoot({}); }
    AssetsRootScope(const AssetsRootScope&) = delete;
    AssetsRootScope& operator=(const AssetsRootScope&) = delete;
};

}  // namespace tf::datatest
