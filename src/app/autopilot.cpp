#include "app/autopilot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "app/candidate_danger.h"
#include "app/last_seen.h"
#include "enemies/base_enemy.h"
#include "enemies/fly_enemy_bomb.h"
#include "enemies/simple_fly_enemy.h"
#include "enemies/static_enemy.h"
#include "level/bonus.h"
#include "level/game_camera.h"
#include "level/game_play.h"
#include "platform/core/clock.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/paths/path.h"
#include "platform/paths/path_follower.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "vehicles/air_controller.h"
#include "vehicles/land_controller.h"
#include "weapons/base_bullet.h"
#include "weapons/bomb.h"

namespace tf {

namespace {

// Where the aircraft keeps itself: this fraction of the screen height from the bottom.
constexpr float kHomeHeight = 0.22f;
// How far ahead the bot looks for what could hit it, in seconds, and in steps of this.
constexpr float kLookAhead = 1.2f;
constexpr float kLookStep = 0.05f;
// A threat closer than this (units, in the plane) counts as a hit; bombs and blasts spread.
constexpr float kBulletRadius = 1.6f;
constexpr float kBombRadius = 4.5f;
// A flier in the aircraft's plane is a collision, not a hit: touching it destroys the
// aircraft, so it is given a wide berth (the two bodies' half widths and a margin).
constexpr float kFlierRadius = 2.6f;
constexpr float kFlierHeight = 1.2f;
// A live turret fires up at an aircraft passing over it faster than anyone could dodge: the
// ground about it is kept clear, lightly, so the bot shoots it from afar and then steps aside.
constexpr float kTurretRadius = 5.0f;
constexpr float kTurretWeight = 0.25f;
// Candidate spots the bot weighs: across the view, and a few steps up from its home line
// (units along z), so that it can also let a threat pass in front of it.
constexpr size_t kCandidates = 33;
constexpr float kRows[] = {0.0f, 3.0f, 6.5f, -1.5f};
// How much worse than a bullet a collision with a flier is: it ends the flight.
constexpr float kFlierWeight = 8.0f;
// The aircraft is taken to reach this share of its steering speed in a straight line: the
// drag's follow-through and the bank cost the rest.
constexpr float kReachableShare = 0.55f;
// The wanted line: a pickup or an enemy is chosen by its distance across plus this share of
// its distance along the level.
constexpr float kDepthShare = 0.5f;
// A pickup is fetched only this far behind the home line (units), and only up to this share of
// the way from the home line to the top of the view.
constexpr float kPickupBehind = 2.0f;
constexpr float kPickupReach = 0.4f;
// Enemies worth lining up on: from this far ahead of the aircraft to this far past the top of
// the view (units), so that the next turret is met before it shows.
constexpr float kTargetAhead = 1.0f;
constexpr float kTargetBeyondTop = 10.0f;
// Past the level's end marker, the drag carries the aircraft this far beyond it.
constexpr float kPastTheEnd = 3.0f;
// Candidate spots lower than this far below the home line are not weighed (units).
constexpr float kLowestBelowHome = 2.0f;
// The danger of a threat at a moment falls with how far ahead the moment is: a hit that soon
// counts fully, later ones less (weight × (kDangerHorizon − seconds ahead)).
constexpr float kDangerHorizon = 1.5f;
// A candidate's cost: its danger, weighed far above the distances, then how far it lies across
// and along from the wanted spot, and how far across from where the aircraft is now (a small
// pull that keeps it from wandering).
constexpr float kDangerCost = 100.0f;
constexpr float kAlongCost = 0.3f;
constexpr float kMoveCost = 0.2f;
// The ground under a bomber's path: its bomb's blast reaches this far beyond the drop distance,
// and the bomb costs several bullets' worth of life.
constexpr float kBlastReach = 1.5f;
constexpr float kBomberWeight = 2.0f;
// How often (seconds) the list of the level's enemies is drawn up afresh.
constexpr float kEnemyListSeconds = 1.0f;
// A tap that did not start the level is tried again after this long (seconds).
constexpr float kRetapSeconds = 0.5f;
// Sums of frame times meet their limit within this much (rounding of the frame times).
constexpr float kTimeSlack = 1e-4f;
// The top of the view the bot reasons about: this fraction of the screen height.
constexpr float kViewTop = 0.95f;
// The least reach per step the bot counts on, whatever the aircraft's speed (units).
constexpr float kLeastReach = 0.1f;
// Screen margin (fraction of the width) the finger and the aim stay inside.
constexpr float kEdge = 0.06f;

struct Threat {
    vec3 position;
    vec3 velocity;
    float radius;
    float weight = 1;
    // Bodies are boxes: a flier's reach is a square about it, a shot's a circle.
    bool square = false;
    // A flier on its path goes where the path goes, not straight on.
    const PathFollower* follower = nullptr;
};

constexpr size_t kSteps = size_t(kLookAhead / kLookStep) + 1;

// Where a threat will be (x, z) at each look-ahead step.
std::array<vec2, kSteps> trajectory(const Threat& t) {
    std::array<vec2, kSteps> out;
    const Path* path = t.follower && t.follower->started ? t.follower->pathComponent() : nullptr;
    const float speed =
        t.follower && std::isfinite(t.follower->speed) ? std::max(0.0f, t.follower->speed) : 0.0f;
    if (path) {
        // The path's points read once for all the steps.
        std::array<float, kSteps> along;
        std::array<vec3, kSteps> points;
        for (size_t k = 0; k < kSteps; ++k)
            along[k] = t.follower->distance() + speed * (float(k) * kLookStep);
        path->pointsAt(along, points);
        for (size_t k = 0; k < kSteps; ++k) out[k] = {points[k].x, points[k].z};
        return out;
    }
    for (size_t k = 0; k < kSteps; ++k) {
        const float s = float(k) * kLookStep;
        const vec3 p = t.position + t.velocity * s;
        out[k] = {p.x, p.z};
    }
    return out;
}

// The ground under a screen point on the horizontal plane at planeY; false when the ray does
// not reach the plane in front of the camera.
bool planePoint(const Ray& ray, float planeY, vec3& out) {
    if (!(std::abs(ray.direction.y) > 1e-6f)) return false;
    const float d = (planeY - ray.origin.y) / ray.direction.y;
    if (!(d >= 0) || !std::isfinite(d)) return false;
    out = ray.at(d);
    return true;
}

bool planePoint(const Camera& camera, vec2 screen, float planeY, vec3& out) {
    return planePoint(camera.screenPointToRay(screen), planeY, out);
}

bool finite(vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Which of the kinds the bot looks for at the top level a component is, the first of them it
// is (a bullet before a bomb before a pickup).
enum class Sort : uint8_t { Other, Bullet, Bomb, Bonus };

Sort sortByCasts(Component* c) {
    if (componentCast<BaseBullet>(c)) return Sort::Bullet;
    if (componentCast<Bomb>(c)) return Sort::Bomb;
    if (componentCast<Bonus>(c)) return Sort::Bonus;
    return Sort::Other;
}

}  // namespace

struct Autopilot::Scratch {
    // The answer depends on the component's dynamic type alone, so it is kept by the type's
    // kind number once asked (a component not on an object yet has none and is asked again).
    static constexpr uint8_t kNotAsked = 0xFF;
    std::vector<uint8_t> sorts;  // a Sort by kind number, or kNotAsked
    Sort sortOf(Component* c) {
        const size_t kind = size_t(c->castKind());  // none (-1) lies past every kind
        if (kind < sorts.size() && sorts[kind] != kNotAsked) return Sort(sorts[kind]);
        return learnSort(c);
    }
    [[gnu::noinline]] Sort learnSort(Component* c) {
        const Sort sort = sortByCasts(c);
        if (c->castKind() < 0) return sort;
        const size_t kind = size_t(c->castKind());
        if (kind >= sorts.size()) sorts.resize(kind + 1, kNotAsked);
        sorts[kind] = uint8_t(sort);
        return sort;
    }
    std::vector<BaseEnemy*> enemies;
    std::vector<BaseBullet*> bullets;
    std::vector<Bomb*> bombs;
    std::vector<Object*> blasts;
    std::vector<Bonus*> bonuses;
    std::vector<DangerMoment> moments;
    std::vector<Threat> threats;
    std::vector<std::pair<int, vec3>> seen;
};

// The error stream is seeded apart from the game's: the same run seed, mixed, so the two
// never draw the same numbers.
Autopilot::Autopilot(AutopilotSkill skill, uint64_t seed) {
    setSkill(skill, seed);
}

void Autopilot::setSkill(AutopilotSkill skill, uint64_t seed) {
    skill_ = skill;
    errors_.reseed(seed * 0x9E3779B97F4A7C15ull + 0x6A09E667F3BCC909ull);
    ground_ = GroundDriver(skill == AutopilotSkill::Human, seed);
}

void Autopilot::update(World& world, vec2 screen, TouchTracker& tracker) {
    if (!(screen.x > 0) || !(screen.y > 0)) return;
    // The level's controller and camera stay for the scene: they are looked up again only
    // when gone (a new scene) or switched off.
    // A new scene (Restart, Next, Try again, the menus and back) is a new game for the bot.
    if (scene_ >= 0 && scene_ != world.scenesLoaded()) return startOver(world, tracker);
    scene_ = world.scenesLoaded();
    if (!gamePlay_) gamePlay_ = world.findComponent<GamePlay>();
    if (!gamePlay_) {
        // No level: the menus, which the bot taps through to the chosen level.
        menus_.update(world, tracker);
        return;
    }
    if (!camera_ || !camera_->enabled()) camera_ = Camera::main(world);
    GamePlay* gamePlay = gamePlay_.get();
    Camera* camera = camera_.get();
    if (!gamePlay || !camera) return;
    const vec2 centre{screen.x * 0.5f, screen.y * kHomeHeight};

    // Tap to start: the level waits in Intro for a first touch. The drag proper starts with a
    // fresh finger once play runs, so the aircraft sees its Began whatever order the level and
    // the aircraft take the touch in.
    switch (phase_) {
        case Phase::WaitForLevel:
            finger_ = centre;
            tracker.down(kFinger, finger_);
            phase_ = Phase::Tapped;
            waited_ = 0;
            return;
        case Phase::Tapped:
            tracker.up(kFinger, finger_);
            phase_ = Phase::Lifted;
            return;
        case Phase::Lifted: {
            if (!gamePlay->isPlaying()) {
                // The tap did not start the level (it was still loading): tap again, but only
                // before play ever ran, so a results panel is never tapped.
                waited_ += world.clock().unscaledDeltaTime();
                if (waited_ >= kRetapSeconds - kTimeSlack) phase_ = Phase::WaitForLevel;
                return;
            }
            BaseController* player = gamePlay->getPlayer();
            if (!player) return;
            const vec3 p = player->transform().position();
            const vec3 s = camera->worldToScreenPoint(p);
            finger_ = finite(s) ? vec2{s.x, s.y} : centre;
            finger_ = glm::clamp(finger_, vec2{0}, screen - vec2{1});
            vec3 ground;
            offset_ = planePoint(*camera, finger_, p.y, ground) ? p - ground : vec3{0};
            smoothedX_ = p.x;
            tracker.down(kFinger, finger_);
            phase_ = Phase::Dragging;
            return;
        }
        case Phase::Dragging:
            break;
    }
    if (!tracker.isDown(kFinger)) return;
    if (!gamePlay->isPlaying()) return;  // paused or over: the finger rests
    BaseController* player = gamePlay->getPlayer();
    if (!player) return;
    if (auto* land = dynamic_cast<LandController*>(player)) {
        ground_.update(world, *camera, *land, screen, tracker, kFinger);
        return;
    }

    const vec3 aircraft = player->transform().position();
    const vec3 cam = camera->transform().position();
    // The scroll speed is the level camera's own: the camera moves in fixed steps, so a frame
    // without one (most of them at high frame rates) would read as a stopped scroll, and the
    // bot would fly off to the end marker.
    if (auto* scrolling = camera->object().getComponent<GameCamera>()) {
        scroll_ = scrolling->scrolling() ? scrolling->scrollSpeed() * Clock::kFixedStep : 0;
        if (scroll_ > 1e-3f) scrolled_ = true;
    } else if (haveCamera_ && world.clock().deltaTime() > 0) {
        scroll_ = (cam.z - lastCamera_.z) / world.clock().deltaTime();
        if (scroll_ > 1e-3f) scrolled_ = true;
    }
    lastCamera_ = cam;
    haveCamera_ = true;

    if (auto* air = dynamic_cast<AirController*>(player))
        topSpeed_ = std::max(kLeastReach,
                             air->moveSpeed * kReachableShare * world.clock().fixedDeltaTime());
    aim_ = chooseAim(world, camera, screen, aircraft, aircraft.y);
    vec3 aim = aim_;
    if (skill_ == AutopilotSkill::Human) {
        played_ += world.clock().deltaTime();
        aim += humanError();
    }
    // The finger goes where the ground under it, plus the drag's offset, is the aim.
    const vec3 s = camera->worldToScreenPoint(aim - offset_);
    if (!finite(s)) return;
    vec2 next{s.x, s.y};
    next = glm::clamp(next, vec2{screen.x * kEdge * 0.5f, 1.0f},
                      vec2{screen.x * (1 - kEdge * 0.5f), screen.y - 1});
    if (skill_ == AutopilotSkill::Human && !delayed(next)) return;
    if (next != finger_) {
        finger_ = next;
        tracker.move(kFinger, finger_);
    }
}

vec3 Autopilot::humanError() {
    if (played_ >= nextErrorAt_) {
        nextErrorAt_ = played_ + kErrorSeconds;
        const float x = errors_.range(-kErrorReach, kErrorReach);
        error_ = vec3{x, 0, errors_.range(-kErrorReach, kErrorReach)};
    }
    return error_;
}

bool Autopilot::delayed(vec2& finger) {
    decisions_.push_back({played_, finger});
    // The newest decision at least the reaction time old is the one the finger carries out.
    const double due = played_ - kReactionSeconds;
    while (decisions_.size() > 1 && decisions_[1].at <= due) decisions_.pop_front();
    if (decisions_.front().at > due) return false;  // nothing decided that long ago yet
    finger = decisions_.front().finger;
    return true;
}

void Autopilot::startOver(World& world, TouchTracker& tracker) {
    // Lifted, so that nothing of the new scene takes the held finger for a touch of its own.
    if (tracker.isDown(kFinger)) tracker.up(kFinger, finger_);
    ground_.startOver(tracker);
    scene_ = world.scenesLoaded();
    phase_ = Phase::WaitForLevel;
    waited_ = 0;
    offset_ = aim_ = vec3{0};
    smoothedX_ = 0;
    lastSeen_.clear();
    haveCamera_ = false;
    scroll_ = 0;
    scrolled_ = false;
    gamePlay_ = {};
    camera_ = {};
    enemies_.clear();
    enemiesAge_ = 0;
    // The human setting's reaction starts afresh too; its error stream runs on.
    played_ = 0;
    decisions_.clear();
    error_ = vec3{0};
    nextErrorAt_ = 0;
}

vec3 Autopilot::chooseAim(World& world, const Camera* camera, vec2 screen, vec3 aircraft,
                          float planeY) {
    // The home line's middle and ends, and the top of the view: four rays, one set of matrices.
    const std::array<vec2, 4> points{vec2{screen.x * 0.5f, screen.y * kHomeHeight},
                                     vec2{screen.x * kEdge, screen.y * kHomeHeight},
                                     vec2{screen.x * (1 - kEdge), screen.y * kHomeHeight},
                                     vec2{screen.x * 0.5f, screen.y * kViewTop}};
    std::array<Ray, 4> rays;
    camera->screenPointsToRays(points, rays);
    vec3 home, left, right, top;
    if (!planePoint(rays[0], planeY, home) || !planePoint(rays[1], planeY, left) ||
        !planePoint(rays[2], planeY, right) || !planePoint(rays[3], planeY, top))
        return aircraft;
    const float minX = std::min(left.x, right.x), maxX = std::max(left.x, right.x);

    // The enemies are the scene's own and only ever leave it: they are listed by a walk over
    // the whole world now and then. Projectiles, bombs, blasts and pickups are copies made
    // during play, and copies go to the top level: only that level is looked at every frame.
    enemiesAge_ += world.clock().unscaledDeltaTime();
    if (enemies_.empty() || enemiesAge_ >= kEnemyListSeconds - kTimeSlack) {
        enemiesAge_ = 0;
        enemies_.clear();
        for (BaseEnemy* e : world.findComponents<BaseEnemy>()) enemies_.emplace_back(e);
    }
    if (!scratch_) scratch_ = std::make_shared<Scratch>();
    Scratch& scratch = *scratch_;
    std::vector<BaseEnemy*>& enemies = scratch.enemies;
    enemies.clear();
    for (const auto& ref : enemies_)
        if (BaseEnemy* e = ref.get(); e && e->object().activeInHierarchy()) enemies.push_back(e);
    std::vector<BaseBullet*>& bullets = scratch.bullets;
    std::vector<Bomb*>& bombs = scratch.bombs;
    std::vector<Object*>& blasts = scratch.blasts;
    std::vector<Bonus*>& bonuses = scratch.bonuses;
    bullets.clear();
    bombs.clear();
    blasts.clear();
    bonuses.clear();
    for (Residence r : {Residence::Scene, Residence::Survivor}) {
        for (Object* o : world.roots(r)) {
            if (!o->activeInHierarchy() || !o->alive()) continue;
            if (o->tag() == "Bomb") blasts.push_back(o);
            // Of the kinds first: whether a component is alive is read elsewhere in memory.
            // Most components are of none of the three kinds: one look in the table of kinds
            // tells, instead of three questions.
            for (const auto& c : o->components()) {
                Component* raw = c.get();
                switch (scratch.sortOf(raw)) {
                    case Sort::Bullet:
                        if (raw->alive()) bullets.push_back(componentCast<BaseBullet>(raw));
                        break;
                    case Sort::Bomb:
                        if (raw->alive()) bombs.push_back(componentCast<Bomb>(raw));
                        break;
                    case Sort::Bonus:
                        if (raw->alive()) bonuses.push_back(componentCast<Bonus>(raw));
                        break;
                    case Sort::Other:
                        break;
                }
            }
        }
    }

    // Threats: enemy projectiles in flight, bombs still falling, blasts, fliers in the plane,
    // the ground over live turrets.
    std::vector<Threat>& threats = scratch.threats;
    threats.clear();
    // Where each threat is now, by instance number; sorted at the end for the next frame.
    std::vector<std::pair<int, vec3>>& seen = scratch.seen;
    seen.clear();
    auto byId = [](const std::pair<int, vec3>& a, const std::pair<int, vec3>& b) {
        return a.first < b.first;
    };
    auto velocityOf = [&](Object& o, vec3 pos) {
        if (auto* body = o.getComponent<Rigidbody>()) {
            const vec3 v = body->velocity();
            if (glm::length(v) > 1e-4f) return v;
        }
        const std::pair<int, vec3> key{o.instanceId(), vec3{0}};
        auto it = std::lower_bound(lastSeen_.begin(), lastSeen_.end(), key, byId);
        const float dt = world.clock().deltaTime();
        if (it != lastSeen_.end() && it->first == key.first && dt > 0)
            return (pos - it->second) / dt;
        return vec3{0};
    };
    for (BaseBullet* b : bullets) {
        if (b->target != Target::Player || !b->active()) continue;
        const vec3 p = b->transform().position();
        seen.emplace_back(b->object().instanceId(), p);
        threats.push_back({p, velocityOf(b->object(), p), kBulletRadius});
    }
    for (Bomb* b : bombs) {
        const vec3 p = b->transform().position();
        seen.emplace_back(b->object().instanceId(), p);
        if (!b->detonated()) threats.push_back({p, velocityOf(b->object(), p), kBombRadius});
    }
    for (Object* o : blasts) threats.push_back({o->transform().position(), vec3{0}, kBombRadius});
    for (BaseEnemy* e : enemies) {
        auto* f = componentCast<SimpleFlyEnemy>(e);
        if (!f || !f->isAlive()) continue;
        const vec3 p = f->transform().position();
        if (std::abs(p.y - planeY) > kFlierHeight) continue;  // flies above or below the plane
        seen.emplace_back(f->object().instanceId(), p);
        threats.push_back({p, velocityOf(f->object(), p), kFlierRadius, kFlierWeight, true,
                           f->object().getComponent<PathFollower>()});
    }
    // A bomber drops on whatever passes under it: the ground it will fly over is kept clear by
    // its drop reach and the blast's, weighed as the bomb it would drop.
    for (BaseEnemy* e : enemies) {
        auto* b = componentCast<FlyEnemyBomb>(e);
        if (!b || !b->isAlive()) continue;
        const vec3 p = b->transform().position();
        threats.push_back({p, velocityOf(b->object(), p), b->distanceToDropBomb + kBlastReach,
                           kBomberWeight, false, b->object().getComponent<PathFollower>()});
    }
    for (BaseEnemy* e : enemies) {
        if (!e->isAlive() || !componentCast<StaticEnemy>(e)) continue;
        threats.push_back({e->transform().position(), vec3{0}, kTurretRadius, kTurretWeight});
    }
    keepLastOfEach(seen, byId);
    lastSeen_.swap(seen);

    // The wanted line: a pickup in reach first, else the enemy nearest ahead.
    float wantX = home.x;
    float wantZ = home.z;
    float bestScore = std::numeric_limits<float>::max();
    for (Bonus* bonus : bonuses) {
        if (!bonus->active()) continue;
        const vec3 p = bonus->transform().position();
        if (p.z < home.z - kPickupBehind || p.z > top.z || p.x < minX || p.x > maxX) continue;
        const float score = std::abs(p.x - aircraft.x) + kDepthShare * std::abs(p.z - aircraft.z);
        if (score < bestScore) {
            bestScore = score;
            wantX = p.x;
            // Fetch it, but never leave the lower half of the view for it.
            wantZ = std::clamp(p.z, home.z, home.z + (top.z - home.z) * kPickupReach);
        }
    }
    if (bestScore == std::numeric_limits<float>::max()) {
        for (BaseEnemy* e : enemies) {
            if (!e->isAlive()) continue;
            const vec3 p = e->transform().position();
            if (p.z < aircraft.z + kTargetAhead || p.z > top.z + kTargetBeyondTop) continue;
            const float score = (p.z - aircraft.z) + kDepthShare * std::abs(p.x - aircraft.x);
            if (score < bestScore) {
                bestScore = score;
                wantX = std::clamp(p.x, minX, maxX);
            }
        }
    }

    // Once the scroll has stopped at the level's end, the drag carries the aircraft on to the
    // end marker: a held finger would otherwise keep it waiting under the stopped view.
    if (scrolled_ && scroll_ <= 1e-3f) {
        if (Object* end = world.findWithTag("LevelEnd")) {
            const vec3 e = end->transform().position();
            wantZ = std::max(wantZ, e.z + kPastTheEnd);
        }
    }

    // Weigh candidate spots: danger along the way there, then distance from the wanted spot.
    // The aircraft needs time to get anywhere, so a candidate's path starts from here, and the
    // whole picture moves on with the scroll meanwhile.
    const float topSpeed = topSpeed_;
    const float lowZ = home.z - kLowestBelowHome;
    // Only the moments a threat comes within the aircraft's reach can add danger: within
    // `reach` of where the scroll alone would carry it, the aircraft can be anywhere a
    // candidate takes it, and nowhere else. Listing those moments once keeps the weighing
    // cheap however many shots and turrets the level holds.
    std::vector<DangerMoment>& moments = scratch.moments;
    moments.clear();
    // What the steps ahead are for every threat: how many seconds ahead, how far along the
    // scroll has carried the aircraft by then, and how far it reaches.
    std::array<float, kSteps> ahead, carried, reachBy;
    for (size_t k = 0; k < kSteps; ++k) {
        ahead[k] = float(k) * kLookStep;
        carried[k] = aircraft.z + scroll_ * ahead[k];
        reachBy[k] = topSpeed * ahead[k];
    }
    for (const Threat& t : threats) {
        // Too far to reach the aircraft's reach within the look-ahead, at its own top speed:
        // it adds no moment, so its path need not be worked out.
        const float pace = t.follower ? t.follower->speed : glm::length(t.velocity);
        const float far =
            t.radius + (std::max(0.0f, pace) + topSpeed + std::abs(scroll_)) * kLookAhead;
        if (std::isfinite(pace) && std::max(std::abs(t.position.x - aircraft.x),
                                            std::abs(t.position.z - aircraft.z)) > far)
            continue;
        const auto path = trajectory(t);
        for (size_t k = 0; k < kSteps; ++k) {
            const vec2 gap = path[k] - vec2{aircraft.x, carried[k]};
            if (std::max(std::abs(gap.x), std::abs(gap.y)) < t.radius + reachBy[k])
                moments.push_back({path[k], ahead[k], t.radius, t.weight, t.square});
        }
    }
    // Each spot's danger first, a row at a time, then its cost; of equal costs the first spot
    // in row and then left-to-right order wins.
    std::array<float, kCandidates> xs;
    for (size_t i = 0; i < kCandidates; ++i)
        xs[i] = minX + (maxX - minX) * float(i) / float(kCandidates - 1);
    constexpr size_t kRowCount = std::size(kRows);
    std::array<float, kRowCount> rowZ;
    for (size_t r = 0; r < kRowCount; ++r) rowZ[r] = std::max(lowZ, wantZ + kRows[r]);
    const DangerView view{{aircraft.x, aircraft.z}, topSpeed, scroll_, kDangerHorizon};
    // A spot's cost: its danger times its weight, then its distance across from the wanted
    // spot, along from it and across from the aircraft, added in that order. The distances are
    // worked out once for the spots across and once for the rows.
    std::array<float, kCandidates> offX, moveX;
    for (size_t i = 0; i < kCandidates; ++i) {
        offX[i] = std::abs(xs[i] - wantX);
        moveX[i] = kMoveCost * std::abs(xs[i] - aircraft.x);
    }
    std::array<float, kRowCount> offZ;
    for (size_t r = 0; r < kRowCount; ++r) offZ[r] = kAlongCost * std::abs(rowZ[r] - wantZ);
    std::array<float, kRowCount * kCandidates> danger{};
    addDanger(moments, view, rowZ, xs, danger);
    std::array<float, kRowCount * kCandidates> costs;
    for (size_t r = 0; r < kRowCount; ++r)
        for (size_t i = 0; i < kCandidates; ++i) {
            const size_t at = r * kCandidates + i;
            costs[at] = danger[at] * kDangerCost + offX[i] + offZ[r] + moveX[i];
        }
    float bestX = wantX, bestZ = wantZ;
    float bestCost = std::numeric_limits<float>::max();
    for (size_t at = 0; at < costs.size(); ++at) {
        if (costs[at] < bestCost) {
            bestCost = costs[at];
            bestX = xs[at % kCandidates];
            bestZ = rowZ[at / kCandidates];
        }
    }
    return vec3{bestX, planeY, bestZ};
}

}  // namespace tf
