#include "vehicles/air_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "enemies/enemy_lookups.h"
#include "level/game_camera.h"
#include "platform/physics/box_collider.h"
#include "vehicle_world.h"
#include "weapons/cannon_holder.h"

using namespace tf;
using test::AirWorld;
using test::fieldOf;

namespace {

vec3 movePointOf(AirController& a) {
    return fieldOf<vec3>(a, "movePoint");
}
bool steering(AirController& a) {
    return fieldOf<bool>(a, "isMoving");
}
float rollOf(const Object& o) {
    return deltaAngle(0, o.transform().eulerAngles().z);
}

void scrollAt(AirWorld& world, float speed) {
    world.w.find("Main Camera")->getComponent<GameCamera>()->speed = speed;
}

void pressBack(AirWorld& world) {
    world.w.input().setFrame(world.fingers.takeFrame(), true);
    world.w.frame(1 / 60.f);
}

}  // namespace

// A finger dragged 1 unit to the right in the aircraft's plane moves the move point 1 unit
// right; the aircraft heads there at full speed (0.55 × moveSpeed × step per second) while
// 0.55 or more away, then proportionally slower, and comes to rest on it.
TEST(AirSteering, RelativeDragFullSpeedThenProportional) {
    AirWorld world;
    ASSERT_TRUE(world.loaded);
    world.startPlay();
    AirController& air = world.air();
    const vec3 start = world.position();
    const vec2 down = world.screenOf(start) + vec2(-40, 30);  // anywhere: it never jumps there
    world.fingers.down(0, down);
    world.frames(1);
    EXPECT_TRUE(steering(air));
    EXPECT_LT(glm::length(movePointOf(air) - start), 1e-4f);

    const float pixelsPerUnit = world.screenOf(start + vec3(1, 0, 0)).x - world.screenOf(start).x;
    world.fingers.move(0, down + vec2(pixelsPerUnit, 0));
    world.frames(1);
    const vec3 target = start + vec3(1, 0, 0);
    EXPECT_LT(glm::length(movePointOf(air) - target), 1e-3f);

    const float fullSpeed = 0.55f * air.moveSpeed * Clock::kFixedStep;
    bool sawFull = false, sawSlow = false;
    vec3 before = world.position();
    for (int i = 0; i < 180; ++i) {
        world.frames(1);
        const vec3 after = world.position();
        if (after == before) continue;  // no fixed step in this frame
        const float distance = glm::length(target - before);
        const float expected = std::min(distance, 0.55f) * air.moveSpeed * Clock::kFixedStep;
        EXPECT_NEAR(glm::length(world.body().velocity()), expected, 1e-3f) << i;
        (distance >= 0.55f ? sawFull : sawSlow) = true;
        if (distance >= 0.55f) {
            EXPECT_NEAR(glm::length(world.body().velocity()), fullSpeed, 1e-3f);
        }
        before = after;
    }
    EXPECT_TRUE(sawFull && sawSlow);
    EXPECT_LT(glm::length(world.position() - target), 1e-3f);
    EXPECT_LT(glm::length(world.body().velocity()), 1e-2f) << "a zero offset gives no speed";
}

// A finger held still while the camera scrolls: the ground under it advances, so does the move
// point, and the aircraft keeps its place on the screen but for a small trailing distance.
// Lifted, the aircraft drifts exactly at the scroll velocity.
TEST(AirSteering, HeldFingerKeepsItsPlaceWhileScrolling) {
    AirWorld world;
    ASSERT_TRUE(world.loaded);
    scrollAt(world, 100);  // 2 units per second
    world.startPlay();
    AirController& air = world.air();
    Object& camera = *world.w.find("Main Camera");
    EXPECT_FLOAT_EQ(world.body().velocity().z, 100 * Clock::kFixedStep);

    world.fingers.down(0, {200, 300});
    world.frames(1);
    const float camera0 = camera.transform().position().z;
    const float offset0 = world.position().z - camera0;
    const vec3 move0 = movePointOf(air);
    world.frames(180);
    const float scrolled = camera.transform().position().z - camera0;
    EXPECT_NEAR(scrolled, 6, 0.1f);
    EXPECT_NEAR(movePointOf(air).z - move0.z, scrolled, 0.05f);
    EXPECT_NEAR(movePointOf(air).x, move0.x, 1e-3f);
    const float trailing = offset0 - (world.position().z - camera.transform().position().z);
    EXPECT_GE(trailing, -0.01f);
    EXPECT_LT(trailing, 0.3f);

    world.fingers.up(0, {200, 300});
    world.frames(3);
    EXPECT_FALSE(steering(air));
    EXPECT_EQ(world.body().velocity(), vec3(0, 0, 100 * Clock::kFixedStep));
}

// A finger point whose ray misses the aircraft's plane (a pointer dragged far off the window,
// huge script coordinates) leaves the move point where it was: the aircraft neither dives
// toward the world's origin nor leaves its plane, and the drag goes on from the next point
// that meets the plane, without a jump. A point far out that does meet the plane drags the
// move point along the plane, never off it.
TEST(AirSteering, APointOffThePlaneLeavesTheMovePointAlone) {
    struct Case {
        vec2 point;
        bool misses;
    };
    const Case cases[] = {{{1e30f, 400}, true},
                          {{-1e30f, -1e30f}, true},
                          {{240, 1e6f}, false},
                          {{240, -1e7f}, false},
                          {{3e5f, 3e5f}, false}};
    for (const Case& c : cases) {
        AirWorld world;
        ASSERT_TRUE(world.loaded);
        world.startPlay();
        AirController& air = world.air();
        const vec3 start = world.position();
        world.fingers.down(0, {240, 400});
        world.frames(1);
        world.fingers.move(0, c.point);
        world.frames(60);
        const vec3 held = movePointOf(air);
        const std::string what = std::to_string(c.point.x) + "," + std::to_string(c.point.y);
        EXPECT_FLOAT_EQ(world.position().y, start.y) << what;
        EXPECT_FLOAT_EQ(held.y, start.y) << what;
        if (!c.misses) continue;
        EXPECT_LT(glm::length(held - start), 1e-3f) << what;

        // Back on the plane: the drag picks up from there, relative as always.
        world.fingers.move(0, {250, 400});
        world.frames(1);
        EXPECT_LT(glm::length(movePointOf(air) - held), 1e-3f) << what;
        const float pixelsPerUnit =
            world.screenOf(start + vec3(1, 0, 0)).x - world.screenOf(start).x;
        world.fingers.move(0, {250 + pixelsPerUnit, 400});
        world.frames(1);
        EXPECT_NEAR(movePointOf(air).x - held.x, 1, 1e-2f) << what;
    }
}

// Two fingers share the move point: a second finger's Began restarts the drag from where the
// aircraft is, and lifting either finger ends steering.
TEST(AirSteering, TwoFingersShareOneMovePoint) {
    AirWorld world;
    ASSERT_TRUE(world.loaded);
    world.startPlay();
    AirController& air = world.air();
    world.fingers.down(0, {240, 400});
    world.frames(1);
    world.fingers.move(0, {300, 400});
    world.frames(30);
    const vec3 reached = world.position();
    ASSERT_GT(reached.x, 0.5f);

    world.fingers.down(1, {100, 100});
    world.frames(1);
    EXPECT_TRUE(steering(air));
    EXPECT_LT(glm::length(movePointOf(air) - world.position()), 0.2f);

    world.fingers.up(1, {100, 100});
    world.frames(1);
    EXPECT_FALSE(steering(air)) << "finger 0 is still down";
    world.fingers.move(0, {400, 400});
    world.frames(20);
    EXPECT_FALSE(steering(air));
    EXPECT_EQ(world.body().velocity(), vec3(0)) << "free flight at scroll speed 0";
}

// A finger that went down while the level was paused moves the stored points later but does
// not steer; a touch that begins while playing does, from the aircraft's position.
TEST(AirSteering, OnlyABeganSeenWhilePlayingSteers) {
    AirWorld world;
    ASSERT_TRUE(world.loaded);
    world.startPlay();
    AirController& air = world.air();
    pressBack(world);
    ASSERT_FALSE(world.game().isPlaying());
    world.fingers.down(0, {240, 400});
    world.frames(2);
    pressBack(world);
    ASSERT_TRUE(world.game().isPlaying());
    const vec3 start = world.position();
    const vec3 storedBefore = movePointOf(air);
    world.fingers.move(0, {340, 400});
    world.frames(30);
    EXPECT_FALSE(steering(air));
    EXPECT_GT(movePointOf(air).x - storedBefore.x, 0.5f) << "later phases still move the point";
    EXPECT_EQ(world.position(), start);

    world.fingers.down(1, {240, 400});
    world.frames(1);
    EXPECT_TRUE(steering(air));
    EXPECT_LT(glm::length(movePointOf(air) - world.position()), 1e-4f);
}

// Banking follows the sideways velocity: beyond ±0.1 the aircraft rolls toward ∓20° (the wing
// on the side it moves to goes down); at exactly ±0.1 and in between it levels out. Yaw and
// pitch stay zero. After the level's end the velocity is left alone, so it can be set here.
TEST(AirSteering, BanksIntoSidewaysMotion) {
    struct Case {
        float vx, startRoll, targetRoll;
    };
    for (auto c : {Case{0.5f, 0, -20}, Case{-0.5f, 0, 20}, Case{0.11f, 0, -20}, Case{0.1f, 20, 0},
                   Case{-0.1f, -20, 0}, Case{0, 15, 0}, Case{3, 20, -20}}) {
        SCOPED_TRACE(testing::Message() << "vx " << c.vx);
        AirWorld world;
        ASSERT_TRUE(world.loaded);
        world.startPlay();
        world.game().ShowGameOver(true);
        // A rotation move asked for in an earlier frame lands at the next step: replace it.
        world.vehicle().transform().setEulerAngles({0, 0, c.startRoll});
        world.body().moveRotation(fromEuler({0, 0, c.startRoll}));
        world.body().setVelocity({c.vx, 0, 0});
        world.frames(3);
        const float early = rollOf(world.vehicle());
        EXPECT_LT(std::abs(early - c.targetRoll), std::abs(c.startRoll - c.targetRoll) + 1e-3f);
        if (c.startRoll != c.targetRoll) {
            EXPECT_GT(std::abs(early - c.targetRoll), 1) << "eased, not a jump";
        }
        world.frames(120);
        EXPECT_NEAR(rollOf(world.vehicle()), c.targetRoll, 0.2f);
        EXPECT_NEAR(deltaAngle(0, world.vehicle().transform().eulerAngles().x), 0, 1e-3f);
        EXPECT_NEAR(deltaAngle(0, world.vehicle().transform().eulerAngles().y), 0, 1e-3f);
        EXPECT_EQ(world.body().velocity(), vec3(c.vx, 0, 0)) << "not steered after the end";
    }
}

// A broken steering or scroll speed in the scene data stops the aircraft instead of sending it
// off to infinity.
TEST(AirSteering, BrokenSpeedsGiveNoVelocity) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (float broken : {nan, inf, -inf}) {
        SCOPED_TRACE(broken);
        AirWorld world;
        ASSERT_TRUE(world.loaded);
        scrollAt(world, broken);
        world.air().moveSpeed = broken;
        world.startPlay();
        EXPECT_EQ(world.body().velocity(), vec3(0));
        world.fingers.down(0, {240, 400});
        world.frames(1);
        world.fingers.move(0, {300, 450});
        world.frames(10);
        EXPECT_EQ(world.body().velocity(), vec3(0));
        const vec3 p = world.position();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    }
}

namespace {
// Stand-ins for enemy kinds: a flier with a derived kind, and a ground kind.
struct Flier : Component {};
struct Bomber : Flier {};
struct Turret : Component {
    Ref<CannonHolder> cannonHolder;
};

// An enemy object carrying `E`, with a model part and a hit collider two levels below it.
template <class E>
Collider& enemyWithHitCollider(World& w, const char* layer = "Enemy") {
    Object& enemy = w.createObject("Enemy");
    enemy.addComponent<E>();
    Object& model = w.createObject("Model", &enemy);
    Object& hit = w.createObject("Hit", &model);
    hit.setLayer(layers().byName(layer));
    return hit.addComponent<BoxCollider>();
}
}  // namespace

// The aircraft dies on touching a collider on "Enemy" whose parent's parent carries a flying
// kind (derived kinds count); a ground enemy, another layer or a shallower collider do not.
TEST(AirSteering, FlyingEnemyContactRule) {
    registerEngineComponents();
    std::string error;
    ASSERT_TRUE(layers().load(TF_SOURCE_DIR "/assets/layers.json", error)) << error;
    World w;
    installEngineSystems(w);
    EXPECT_TRUE(touchesEnemyOfKind<Flier>(enemyWithHitCollider<Flier>(w)));
    EXPECT_TRUE(touchesEnemyOfKind<Flier>(enemyWithHitCollider<Bomber>(w)));
    EXPECT_FALSE(touchesEnemyOfKind<Flier>(enemyWithHitCollider<Turret>(w)));
    EXPECT_FALSE(touchesEnemyOfKind<Flier>(enemyWithHitCollider<Flier>(w, "Default")));

    Object& shallow = w.createObject("Flier");
    shallow.addComponent<Flier>();
    Object& part = w.createObject("Hit", &shallow);
    part.setLayer(layers().byName("Enemy"));
    EXPECT_FALSE(touchesEnemyOfKind<Flier>(part.addComponent<BoxCollider>()));
    Object& lone = w.createObject("Lone");
    lone.setLayer(layers().byName("Enemy"));
    EXPECT_FALSE(touchesEnemyOfKind<Flier>(lone.addComponent<BoxCollider>()));
}

// At the level's end every active enemy of a kind has its cannon set switched off; an inactive
// one and one without a set are left alone.
TEST(AirSteering, SilencingEnemyCannonsSkipsInactiveAndUnarmed) {
    registerEngineComponents();
    World w;
    installEngineSystems(w);
    auto armed = [&](const char* name) {
        Object& o = w.createObject(name);
        auto& holder = o.addComponent<CannonHolder>();
        holder.ActivateCannons();
        o.addComponent<Turret>().cannonHolder = &holder;
        return &o;
    };
    Object* a = armed("A");
    Object* b = armed("B");
    b->setActive(false);
    w.createObject("C").addComponent<Turret>();
    silenceEnemyCannons<Turret>(w);
    EXPECT_FALSE(a->getComponent<CannonHolder>()->isActivated());
    EXPECT_TRUE(b->getComponent<CannonHolder>()->isActivated());
}
