#include "level_check/scene_rules.h"

#include <set>
#include <sstream>

#include "enemies/base_enemy.h"
#include "level/game_camera.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/data/layers.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/model_library.h"

namespace tf {

namespace {

// Half the hit line of every projectile (BaseBullet.lineVec): a shot at height h tests the
// line from h + 15 down to h − 15.
constexpr float kHitLineHalf = 15;
// A shot flies at most this far in one frame of a slow window (40 u/s at 15 frames a second):
// a thinner bound could be jumped over between two hit tests.
constexpr float kLongestStep = 40.0f / 15.0f;
// The vehicle's body reaches this far above and below its plane.
constexpr float kVehicleReach = 0.5f;

std::string fmt(float v) {
    std::ostringstream o;
    o << v;
    return o.str();
}

}  // namespace

void checkEnemies(World& world, std::vector<std::string>& broken) {
    const int enemyLayer = layers().byName("Enemy");
    for (BaseEnemy* e : world.findComponents<BaseEnemy>(true)) {
        Object& o = e->object();
        const std::string who = "enemy \"" + o.path() + "\"";
        // Homing missiles pick their targets by the tag.
        if (o.tag() != "Enemy") broken.push_back(who + " is not tagged \"Enemy\"");
        if (!e->mainRenderer) broken.push_back(who + " has no main renderer");
        // Shots look for hits on the layer "Enemy" only.
        int colliders = 0;
        for (Collider* c : o.getComponentsInChildren<Collider>(true)) {
            ++colliders;
            if (c->object().layer() != enemyLayer) {
                broken.push_back(who + ": its collider on \"" + c->object().name() +
                                 "\" is not on the layer \"Enemy\"");
                break;
            }
        }
        if (colliders == 0) broken.push_back(who + " has no collider a shot could hit");
    }
}

void checkModels(World& world, std::vector<std::string>& broken) {
    std::set<std::string> reported;
    for (MeshRenderer* r : world.findComponents<MeshRenderer>(true)) {
        const std::string& model = r->model;
        if (model.empty() || model[0] == '#' || reported.count(model)) continue;
        std::string error;
        if (!models().get(model, nullptr, &error)) {
            reported.insert(model);
            broken.push_back("\"" + r->object().path() +
                             "\" draws a model that cannot be read: " + error);
        }
    }
}

void checkBounds(const GameCamera& camera, float planeY, std::vector<std::string>& broken) {
    for (const char* name : {"TopBound", "BottomBound", "LeftBound", "RightBound"}) {
        Object* bound = camera.object().findChild(name);
        if (!bound) continue;  // reported with the camera
        auto* box = bound->getComponent<BoxCollider>();
        if (!box) {
            broken.push_back(std::string("\"") + name + "\" has no box collider");
            continue;
        }
        const Bounds b = box->bounds();
        const std::string who = std::string("\"") + name + "\"";
        if (b.min.y > planeY - kVehicleReach || b.max.y < planeY + kVehicleReach)
            broken.push_back(who + " does not span the vehicle's plane at y " + fmt(planeY) +
                             " (it reaches from y " + fmt(b.min.y) + " to " + fmt(b.max.y) + ")");
        // A query never reports a box its line starts in: the top end of the hit line of a
        // shot anywhere from the ground up must lie above the box, so that the line crosses
        // it from outside.
        if (b.max.y >= kHitLineHalf - 1)
            broken.push_back(who + " reaches up to y " + fmt(b.max.y) +
                             ": the hit line of a shot near the ground starts inside it (keep "
                             "its top below y " +
                             fmt(kHitLineHalf - 1) + ")");
        const bool across = std::string(name) == "TopBound" || std::string(name) == "BottomBound";
        const float depth = across ? b.max.z - b.min.z : b.max.x - b.min.x;
        if (depth < kLongestStep)
            broken.push_back(who + " is " + fmt(depth) + " deep: a shot could pass it between " +
                             "two frames (make it at least " + fmt(kLongestStep) + ")");
    }
}

void checkEndTrigger(World& world, const GameCamera& camera, float lowerEdge,
                     std::vector<std::string>& broken) {
    Object* top = camera.object().findChild("TopBound");
    auto* topBox = top ? top->getComponent<BoxCollider>() : nullptr;
    for (Object* end : world.findAllWithTag("LevelEnd")) {
        const std::string who = "the end trigger \"" + end->path() + "\"";
        Collider* trigger = nullptr;
        for (Collider* c : end->getComponents<Collider>())
            if (c->isTrigger) trigger = c;
        if (!trigger) {
            broken.push_back(who + " has no trigger collider");
            continue;
        }
        const Bounds b = trigger->bounds();
        if (b.min.z < lowerEdge)
            broken.push_back(who + " starts behind the final view's lower edge (z " + fmt(b.min.z) +
                             " < " + fmt(lowerEdge) + ")");
        if (topBox && b.min.z >= topBox->bounds().min.z)
            broken.push_back(who +
                             " lies beyond the top bound: a vehicle held back by it "
                             "never reaches the trigger");
    }
}

}  // namespace tf
