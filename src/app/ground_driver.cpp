#include "app/ground_driver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>

#include "app/last_seen.h"
#include "enemies/base_enemy.h"
#include "enemies/static_enemy.h"
#include "level/bonus.h"
#include "platform/core/clock.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/data/layers.h"
#include "platform/input/input.h"
#include "platform/paths/path.h"
#include "platform/paths/path_follower.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/ui/pointer_input.h"
#include "vehicles/land_controller.h"
#include "vehicles/screen_plane.h"
#include "weapons/base_bullet.h"
#include "weapons/bomb.h"
#include "weapons/cannon_holder.h"

namespace tf {

namespace {

// Where the vehicle keeps itself: this fraction of the screen height from the bottom.
constexpr float kHomeHeight = 0.24f;
// The top of the view the driver reasons about, and the screen margin it keeps to.
constexpr float kViewTop = 0.92f;
constexpr float kEdge = 0.07f;
// Never plan to stand closer than this to the view's lower edge (units): 1.2 behind it ends
// the run.
constexpr float kLowestAboveEdge = 1.5f;
// How far ahead it looks for what could hit it (seconds), in steps of this.
constexpr float kLookAhead = 1.2f;
constexpr float kLookStep = 0.1f;
constexpr int kSteps = int(kLookAhead / kLookStep) + 1;
// A shot closer than this (units, on the ground) hits; bombs and blasts spread wider.
constexpr float kShotRadius = 1.3f;
constexpr float kBombRadius = 3.0f;
// Touching an enemy ends the run: it weighs like many shots, about its own size plus the
// vehicle's half width and a margin.
constexpr float kEnemyWeight = 8.0f;
constexpr float kEnemyMargin = 1.1f;
// An enemy counts as being in the vehicle's way when it moves within this height of it.
constexpr float kSameLevel = 1.5f;
// The danger of a hit falls with how far ahead it is: weight × (horizon − seconds ahead).
constexpr float kDangerHorizon = 1.5f;
// The scenery that would hold the vehicle back: the way to a spot must be clear, and so should
// the lane ahead of it, this far (units), probed with a capsule of this radius. A spot it
// cannot reach weighs more than any danger: the vehicle would not get there, and held back it
// is lost.
constexpr float kLaneAhead = 4.0f;
constexpr float kProbeRadius = 1.0f;
constexpr float kBlockedWay = 3000.0f;
constexpr float kBlockedLane = 200.0f;
// Candidate spots: across the view, and a few steps along it from the home line (units).
constexpr int kColumns = 23;
constexpr float kRows[] = {0.0f, 2.5f, 5.0f, -1.0f};
// A spot's cost besides its danger: how far it lies across from where the vehicle is (a pull
// that keeps it from wandering) and from the middle of the view, and along from home.
constexpr float kDangerCost = 100.0f;
constexpr float kStayCost = 0.35f;
constexpr float kMiddleCost = 0.08f;
constexpr float kAlongCost = 0.3f;
// Past the end marker, the drive aims this far beyond it.
constexpr float kPastTheEnd = 3.0f;
// The shells' speed the aim leads a moving enemy by (units per second).
constexpr float kShellSpeed = 32.0f;
// How dangerous an enemy is, to be aimed at first: firing counts most, then being in the way.
constexpr float kFiringWeight = 3.0f;
constexpr float kInTheWayWeight = 2.0f;
// How often (frames) the list of the level's enemies is drawn up afresh.
constexpr int kEnemyListFrames = 60;
// A finger keeps this far (pixels) from the interface's buttons.
constexpr float kInterfaceMargin = 6.0f;

// Where threats were seen last frame, in the order of the objects' addresses.
bool bySeenObject(const std::pair<const Object*, vec3>& a,
                  const std::pair<const Object*, vec3>& b) {
    return std::less<const Object*>()(a.first, b.first);
}

bool finite(vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

vec2 flat(vec3 v) {
    return {v.x, v.z};
}

struct Threat {
    vec2 at;
    vec2 velocity;
    float radius;
    float weight;
    bool square;
    const PathFollower* follower;
};

// Where a threat is (x, z) `s` seconds from now.
vec2 threatAt(const Threat& t, float s) {
    if (t.follower && t.follower->started)
        if (const Path* path = t.follower->pathComponent()) {
            const float speed = std::isfinite(t.follower->speed) ? t.follower->speed : 0.0f;
            return flat(path->pointAt(t.follower->distance() + std::max(0.0f, speed) * s));
        }
    return t.at + t.velocity * s;
}

// Whether an enemy has a live collider, and half the widest extent of its live colliders on
// the ground (at least 0.5): one walk over its colliders, gathered into `colliders`.
bool liveReach(const BaseEnemy& e, std::vector<Collider*>& colliders, float& radius) {
    colliders.clear();
    e.object().collectComponents(colliders, false);
    bool live = false;
    float r = 0.5f;
    for (const Collider* c : colliders) {
        if (!c->isActiveAndEnabled()) continue;
        live = true;
        const Bounds b = c->bounds();
        const vec3 centre = e.transform().position();
        r = std::max({r, std::abs(b.max.x - centre.x), std::abs(b.min.x - centre.x),
                      std::abs(b.max.z - centre.z), std::abs(b.min.z - centre.z)});
    }
    radius = r;
    return live;
}

}  // namespace

GroundDriver::GroundDriver(bool human, uint64_t seed)
    : human_(human), errors_(seed * 0x9E3779B97F4A7C15ull + 0x3C6EF372FE94F82Bull) {}

void GroundDriver::startOver(TouchTracker& tracker) {
    if (aimDown_ && tracker.isDown(kAimFinger)) tracker.up(kAimFinger, aimHeld_);
    if (tapDown_ && tracker.isDown(kTapFinger)) tracker.up(kTapFinger, tapAt_);
    GroundDriver fresh(human_);
    fresh.errors_ = errors_;
    *this = std::move(fresh);
}

void GroundDriver::update(World& world, const Camera& camera, LandController& vehicle, vec2 screen,
                          TouchTracker& tracker, int grabFinger) {
    const float dt = world.clock().deltaTime();
    played_ += dt;
    const vec3 cam = camera.transform().position();
    if (haveCamera_ && dt > 0) {
        scroll_ = (cam.z - lastCamera_.z) / dt;
        if (scroll_ > 1e-3f) scrolled_ = true;
    }
    lastCamera_ = cam;
    haveCamera_ = true;

    look(world);
    spot_ = chooseSpot(world, camera, vehicle, screen);
    aimAt_ = chooseTarget(vehicle, screen, camera);

    // The grab finger leads the spot a little: the vehicle slows as it nears the point under
    // the finger, and the spot itself moves on with the scroll.
    const float topSpeed = vehicle.moveSpeed * world.clock().fixedDeltaTime();
    const float lead = topSpeed > 0 ? std::min(0.5f, std::max(0.0f, scroll_) / topSpeed) : 0;
    vec3 drive = spot_ + vec3(0, 0, lead);
    std::optional<vec3> aim = aimAt_;
    if (human_) {
        const vec3 e = humanError();
        drive += e;
        if (aim) *aim += e;
    }
    Hands hands;
    const vec3 g = camera.worldToScreenPoint(drive);
    if (!finite(g)) return;
    hands.grab = glm::clamp(vec2{g.x, g.y}, vec2{1}, screen - vec2{1});
    if (aim) {
        // The aim finger points at the target on the turrets' plane: the point under it there
        // is the target's, whatever its height.
        float turretY = vehicle.transform().position().y;
        for (const auto& t : vehicle.cannonObjects)
            if (const Object* turret = t.get()) {
                turretY = turret->transform().position().y;
                break;
            }
        const vec3 a = camera.worldToScreenPoint({aim->x, turretY, aim->z});
        if (finite(a)) hands.aim = glm::clamp(vec2{a.x, a.y}, vec2{1}, screen - vec2{1});
    }
    hands.tap = choosePickup(world, camera, screen);
    if (human_ && !delayed(hands)) return;

    move(tracker, grabFinger, hands.grab, grabHeld_);
    aimScreen_ = hands.aim;

    // The aim finger first goes down at the top of the view, well away from the vehicle and
    // its grab area (and off the interface's buttons), then follows the target; with nothing to
    // aim at it rests.
    if (!aimDown_) {
        aimHeld_ = {screen.x * 0.5f, screen.y * kViewTop};
        for (float down = 0; pressesInterface(world, aimHeld_) && down < 0.5f; down += 0.05f)
            aimHeld_.y = screen.y * (kViewTop - down);
        tracker.down(kAimFinger, aimHeld_);
        aimDown_ = true;
    } else if (hands.aim) {
        move(tracker, kAimFinger, *hands.aim, aimHeld_);
    }

    // A pickup tap: down one frame, up the next.
    if (tapDown_) {
        tracker.up(kTapFinger, tapAt_);
        tapDown_ = false;
    } else if (hands.tap) {
        tapAt_ = *hands.tap;
        tracker.down(kTapFinger, tapAt_);
        tapDown_ = true;
    }
}

void GroundDriver::move(TouchTracker& tracker, int finger, vec2 at, vec2& held) {
    if (at == held) return;
    held = at;
    tracker.move(finger, at);
}

void GroundDriver::look(World& world) {
    if (enemies_.empty() || ++enemiesAge_ >= kEnemyListFrames) {
        enemiesAge_ = 0;
        enemies_.clear();
        for (BaseEnemy* e : world.findComponents<BaseEnemy>()) enemies_.emplace_back(e);
    }
    live_.clear();
    for (const auto& ref : enemies_)
        if (BaseEnemy* e = ref.get(); e && e->object().activeInHierarchy()) live_.push_back(e);
    shots_.clear();
    bombs_.clear();
    blasts_.clear();
    pickups_.clear();
    // Projectiles, bombs, blasts and pickups are copies made during play, at the top level.
    for (Residence r : {Residence::Scene, Residence::Survivor}) {
        for (Object* o : world.roots(r)) {
            if (!o->alive() || !o->activeInHierarchy()) continue;
            if (o->tag() == "Bomb") blasts_.push_back(o);
            for (const auto& c : o->components()) {
                Component* raw = c.get();
                if (!raw->alive()) continue;
                if (auto* b = componentCast<BaseBullet>(raw)) {
                    if (b->target == Target::Player && b->active()) shots_.push_back(o);
                } else if (auto* bomb = componentCast<Bomb>(raw)) {
                    if (!bomb->detonated()) bombs_.push_back(o);
                } else if (auto* bonus = componentCast<Bonus>(raw)) {
                    if (bonus->active()) pickups_.push_back(o);
                }
            }
        }
    }
}

vec3 GroundDriver::velocityOf(const Object& o, vec3 position, float dt) const {
    if (auto* body = o.getComponent<Rigidbody>()) {
        const vec3 v = body->velocity();
        if (glm::length(v) > 1e-4f) return v;
    }
    const std::pair<const Object*, vec3> key{&o, vec3{0}};
    auto it = std::lower_bound(lastSeen_.begin(), lastSeen_.end(), key, bySeenObject);
    if (it != lastSeen_.end() && it->first == &o && dt > 0) return (position - it->second) / dt;
    return vec3{0};
}

vec3 GroundDriver::chooseSpot(World& world, const Camera& camera, const LandController& vehicle,
                              vec2 screen) {
    const vec3 here = vehicle.transform().position();
    const float planeY = here.y;
    const auto home = pointOnPlane(camera, {screen.x * 0.5f, screen.y * kHomeHeight}, planeY);
    const auto left = pointOnPlane(camera, {screen.x * kEdge, screen.y * kHomeHeight}, planeY);
    const auto right =
        pointOnPlane(camera, {screen.x * (1 - kEdge), screen.y * kHomeHeight}, planeY);
    const auto bottom = pointOnPlane(camera, {screen.x * 0.5f, 0}, planeY);
    const auto top = pointOnPlane(camera, {screen.x * 0.5f, screen.y * kViewTop}, planeY);
    if (!home || !left || !right || !bottom || !top) return here;
    const float minX = std::min(left->x, right->x), maxX = std::max(left->x, right->x);
    const float dt = world.clock().deltaTime();

    std::vector<Threat> threats;
    std::vector<std::pair<const Object*, vec3>>& seen = seenScratch_;
    seen.clear();
    auto add = [&](Object* o, float radius, float weight, bool square,
                   const PathFollower* follower) {
        const vec3 p = o->transform().position();
        seen.emplace_back(o, p);
        threats.push_back({flat(p), flat(velocityOf(*o, p, dt)), radius, weight, square, follower});
    };
    for (Object* o : shots_) add(o, kShotRadius, 1, false, nullptr);
    for (Object* o : bombs_) add(o, kBombRadius, 1, false, nullptr);
    for (Object* o : blasts_) add(o, kBombRadius, 1, false, nullptr);
    for (BaseEnemy* e : live_) {
        float radius = 0;
        if (std::abs(e->transform().position().y - planeY) > kSameLevel ||
            !liveReach(*e, colliders_, radius))
            continue;
        add(&e->object(), radius + kEnemyMargin, kEnemyWeight, true,
            e->object().getComponent<PathFollower>());
    }
    keepLastOfEach(seen, bySeenObject);
    lastSeen_.swap(seen);

    // Where it wants to be: the home line, or past the end marker once the scroll has stopped.
    float wantZ = home->z;
    if (scrolled_ && scroll_ <= 1e-3f)
        if (Object* end = world.findWithTag("LevelEnd"))
            wantZ = std::max(wantZ, end->transform().position().z + kPastTheEnd);
    const float middle = (minX + maxX) * 0.5f;
    const float lowZ = bottom->z + kLowestAboveEdge;

    PhysicsWorld* physics = world.system<PhysicsWorld>();
    const LayerMask scenery = layers().mask({"Obstacle"});
    const float probeY = planeY + 0.5f;
    auto blocked = [&](vec3 from, vec3 to) {
        return physics && !physics
                               ->overlapCapsule({from.x, probeY, from.z}, {to.x, probeY, to.z},
                                                kProbeRadius, scenery)
                               .empty();
    };

    const float reachSpeed = 0.55f * vehicle.moveSpeed * world.clock().fixedDeltaTime();
    // Where each threat is at a step ahead is the same for every candidate spot: worked out
    // for all threats when a candidate first looks that far. Wherever a spot lies, the
    // vehicle is no further from here by then than its reach, so a threat further off than
    // that and its radius (with room to spare for rounding) touches none and is left out.
    threatSteps_.resize(threats.size() * size_t(kSteps));
    threatsNear_.resize(threats.size() * size_t(kSteps));
    std::array<int, kSteps> nearCount;
    nearCount.fill(-1);
    struct Near {
        const vec2* where;
        const uint32_t* which;
        int count;
    };
    auto threatsAtStep = [&](int k) {
        vec2* row = threatSteps_.data() + size_t(k) * threats.size();
        uint32_t* near = threatsNear_.data() + size_t(k) * threats.size();
        int& count = nearCount[size_t(k)];
        if (count < 0) {
            count = 0;
            const float s = float(k) * kLookStep;
            const float reach = reachSpeed * s;
            for (size_t j = 0; j < threats.size(); ++j) {
                const Threat& t = threats[j];
                row[j] = threatAt(t, s);
                const float apart =
                    std::max(std::abs(row[j].x - here.x), std::abs(row[j].y - here.z));
                const float room =
                    1e-3f * (1 + std::abs(t.radius) + std::abs(reach) + std::abs(here.x) +
                             std::abs(here.z) + std::abs(row[j].x) + std::abs(row[j].y));
                if (apart < t.radius + reach + room) near[count++] = uint32_t(j);
            }
        }
        return Near{row, near, count};
    };
    vec3 best = here;
    float bestCost = std::numeric_limits<float>::max();
    for (float row : kRows) {
        const float z = std::max(lowZ, std::min(wantZ + row, top->z));
        for (int i = 0; i < kColumns; ++i) {
            const float x = minX + (maxX - minX) * float(i) / float(kColumns - 1);
            float cost = kStayCost * std::abs(x - here.x) + kMiddleCost * std::abs(x - middle) +
                         kAlongCost * std::abs(z - wantZ);
            if (cost >= bestCost) continue;
            const vec3 spot{x, planeY, z};
            if (blocked(here, spot)) cost += kBlockedWay;
            if (cost >= bestCost) continue;
            if (blocked(spot, spot + vec3(0, 0, kLaneAhead))) cost += kBlockedLane;
            float danger = 0;
            for (int k = 0; k < kSteps && cost + danger * kDangerCost < bestCost; ++k) {
                const float s = float(k) * kLookStep;
                // Where the vehicle is by then on its way there; the spot moves with the view.
                const vec2 goal = vec2{x, z + std::max(0.0f, scroll_) * s} - flat(here);
                const float reach = reachSpeed * s;
                const float len = glm::length(goal);
                const vec2 at = flat(here) + (len > reach && len > 0 ? goal * (reach / len) : goal);
                const Near near = threatsAtStep(k);
                for (int n = 0; n < near.count; ++n) {
                    const uint32_t j = near.which[n];
                    const Threat& t = threats[j];
                    const vec2 gap = near.where[j] - at;
                    const float d =
                        t.square ? std::max(std::abs(gap.x), std::abs(gap.y)) : glm::length(gap);
                    if (d < t.radius)
                        danger += t.weight * (kDangerHorizon - s) * (t.radius - d + 1);
                }
            }
            cost += danger * kDangerCost;
            if (cost < bestCost) {
                bestCost = cost;
                best = spot;
            }
        }
    }
    return best;
}

std::optional<vec3> GroundDriver::chooseTarget(const LandController& vehicle, vec2 screen,
                                               const Camera& camera) {
    const vec3 here = vehicle.transform().position();
    const BaseEnemy* best = nullptr;
    float bestScore = 0;
    for (BaseEnemy* e : live_) {
        if (!e->isAlive() || !e->isSeenOnScreen()) continue;
        const vec3 p = e->transform().position();
        const vec3 s = camera.worldToScreenPoint(p);
        if (!finite(s) || s.x < 0 || s.x > screen.x || s.y < 0 || s.y > screen.y) continue;
        float weight = 1;
        if (auto* turret = componentCast<StaticEnemy>(e))
            if (CannonHolder* guns = turret->cannonHolder.get(); guns && guns->isActivated())
                weight += kFiringWeight;
        if (std::abs(p.y - here.y) <= kSameLevel) weight += kInTheWayWeight;
        const float score = weight / (glm::length(flat(p) - flat(here)) + 2);
        if (score > bestScore) {
            bestScore = score;
            best = e;
        }
    }
    if (!best) return std::nullopt;
    // Surface enemies and fliers move along their paths: the aim leads them by the shells'
    // flight time.
    const vec3 p = best->transform().position();
    vec3 velocity{0};
    if (const auto* follower = best->object().getComponent<PathFollower>();
        follower && follower->started)
        if (const Path* path = follower->pathComponent())
            velocity = path->tangentAt(follower->distance()) * std::max(0.0f, follower->speed);
    const float flight = glm::length(flat(p) - flat(here)) / kShellSpeed;
    return p + velocity * flight;
}

std::optional<vec2> GroundDriver::choosePickup(World& world, const Camera& camera,
                                               vec2 screen) const {
    for (const Object* o : pickups_) {
        const vec3 s = camera.worldToScreenPoint(o->transform().position());
        if (finite(s) && s.x > 0 && s.x < screen.x && s.y > 0 && s.y < screen.y &&
            !pressesInterface(world, {s.x, s.y}))
            return vec2{s.x, s.y};
    }
    return std::nullopt;
}

bool GroundDriver::pressesInterface(World& world, vec2 screenPoint) {
    const PointerInput* ui = world.system<PointerInput>();
    if (!ui) return false;
    // A few pixels round the point too: a finger (or a mouse's whole pixels) lands near it.
    for (vec2 d : {vec2{0}, vec2{kInterfaceMargin, 0}, vec2{-kInterfaceMargin, 0},
                   vec2{0, kInterfaceMargin}, vec2{0, -kInterfaceMargin}})
        if (ui->elementAt(screenPoint + d)) return true;
    return false;
}

vec3 GroundDriver::humanError() {
    if (played_ >= nextErrorAt_) {
        nextErrorAt_ = played_ + kErrorSeconds;
        const float x = errors_.range(-kErrorReach, kErrorReach);
        error_ = vec3{x, 0, errors_.range(-kErrorReach, kErrorReach)};
    }
    return error_;
}

bool GroundDriver::delayed(Hands& hands) {
    decisions_.push_back({played_, hands});
    // The newest decision at least the reaction time old is the one the hands carry out.
    const double due = played_ - kReactionSeconds;
    while (decisions_.size() > 1 && decisions_[1].at <= due) decisions_.pop_front();
    if (decisions_.front().at > due) return false;
    hands = decisions_.front().hands;
    return true;
}

}  // namespace tf
