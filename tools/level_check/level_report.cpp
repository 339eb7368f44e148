/*
 * Judges a level scene twice, first as loaded and then while its camera scrolls through it with
 * nobody playing, and gathers the findings in a LevelReport. The checks on the loaded scene come
 * first, because the scroll changes the world they read. The scroll then yields the play time, the
 * empty stretches and the enemy life met, and the pacing rules at the end read those. Scene faults
 * go to `broken` and pacing faults to `unbalanced`, and most faults do not stop the check. A scene
 * that does not load, or has no single GameCamera, returns early with the scroll figures still at
 * 0.
 */
#include "level_check/level_report.h"

#include <cmath>
#include <set>
#include <sstream>

#include "enemies/base_enemy.h"
#include "game_types.h"
#include "hosts/headless/headless_host.h"
#include "level/game_camera.h"
#include "level/game_play.h"
#include "level_check/scene_rules.h"
#include "menus/fonts_size_management.h"
#include "platform/core/world.h"
#include "platform/data/layers.h"
#include "platform/data/scene_loader.h"
#include "platform/engine_setup.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/store/store.h"
#include "vehicles/base_controller.h"
#include "weapons/cannon.h"
#include "weapons/cannon_holder.h"

namespace tf {

namespace {

constexpr int kScreenW = 480, kScreenH = 800;
// A level longer than this is broken by itself; the run stops there.
constexpr double kMaxSeconds = 900;
// The pacing of a finished level.
constexpr int kMinEnemies = 50, kMaxEnemies = 110;
// The ends of these ranges pass: exactly 100 s or 180 s of play is accepted.
constexpr double kMinPlaySeconds = 100, kMaxPlaySeconds = 180;
constexpr double kMaxEmptySeconds = 8;
// summary() spells out "30 s" in its text, so a change here needs one there too.
constexpr double kStretchSeconds = 30;
// The last stretch may be short: one shorter than this is folded into the one before, so
// that a few seconds of play after the last full stretch do not read as a drop; a longer one
// counts at the rate of a full stretch.
constexpr double kShortestStretch = 15;

// Adds up power × muzzles × rows ÷ fireRate over the cannons, so a smaller fireRate means more
// firepower: power 2, three muzzles, one row and a fireRate of 0.5 give 12.
double cannonSetFirepower(const CannonHolder& holder) {
    double total = 0;
    for (const auto& ref : holder.cannons) {
        const Cannon* c = ref.get();
        // An empty reference or a fireRate of 0 or less adds nothing, which also keeps the
        // division below defined.
        if (!c || c->fireRate <= 0) continue;
        total += double(c->power) * double(c->bulletPositions.size()) *
                 double(std::max(1, c->bulletsInRow)) / double(c->fireRate);
    }
    return total;
}

// An empty holder is kept as 0 so that the position in the list stays the upgrade number. Without
// a BaseController the list is empty, and checkLevel then reports 0 cannon sets.
std::vector<double> vehicleFirepower(Object& root) {
    std::vector<double> out;
    auto* bc = root.getComponent<BaseController>();
    if (!bc) return out;
    for (const auto& h : bc->cannonHolders) out.push_back(h ? cannonSetFirepower(*h.get()) : 0);
    return out;
}

// An enemy with no main renderer never counts as seen, so it ends up in neverOnScreen.
bool onScreen(const BaseEnemy& e) {
    const MeshRenderer* r = e.mainRenderer.get();
    return r && r->isVisible();
}

}  // namespace

// The seconds are rounded for output only; the rules use the full values, so 180.04 s is written
// as 180 and is still too long.
nlohmann::json LevelReport::toJson() const {
    return {{"index", index},
            {"name", name},
            {"playSeconds", std::round(playSeconds * 10) / 10},
            {"longestEmptySeconds", std::round(longestEmptySeconds * 10) / 10},
            {"enemies", enemies},
            {"starsOnOffer", starsOnOffer},
            {"firepower", firepower},
            {"vehicleLife", vehicleLife},
            {"difficulty", difficulty},
            {"neverOnScreen", neverOnScreen},
            {"broken", broken},
            {"unbalanced", unbalanced}};
}

std::string LevelReport::summary() const {
    std::ostringstream o;
    o.setf(std::ios::fixed);
    o.precision(1);
    o << "level " << index << " \"" << name << "\": " << playSeconds << " s of play, longest "
      << longestEmptySeconds << " s without an enemy on screen, " << enemies << " enemies, "
      << starsOnOffer << " stars on offer\n";
    for (size_t v = 0; v < firepower.size(); ++v) {
        o << "  vehicle " << v + 1;
        if (v < vehicleLife.size()) o << " (life " << vehicleLife[v] << ")";
        o << " firepower by upgrade:";
        for (double f : firepower[v]) o << ' ' << f;
        o << '\n';
    }
    if (!difficulty.empty()) {
        o << "  enemy life per 30 s:";
        for (double d : difficulty) o << ' ' << d;
        o << '\n';
    }
    for (const auto& b : broken) o << "  BROKEN: " << b << '\n';
    for (const auto& u : unbalanced) o << "  UNBALANCED: " << u << '\n';
    return o.str();
}

LevelReport checkLevel(const std::string& sceneFile, int index) {
    // A static initialiser runs once per process, while main calls this function for level after
    // level.
    static const bool registered = [] {
        registerEngineComponents();
        registerGameComponents();
        return true;
    }();
    (void)registered;

    LevelReport rep;
    rep.index = index;
    World world;
    world.log().setQuiet(true);
    installEngineSystems(world);
    // Declared after `world`, so it is destroyed before the world it was built on.
    HeadlessHost host(world, kScreenW, kScreenH);
    std::string error;
    if (!loadScene(world, sceneFile, index, error)) {
        rep.broken.push_back(error);
        return rep;
    }
    rep.name = world.sceneName();

    auto plays = world.findComponents<GamePlay>(true);
    auto cams = world.findComponents<GameCamera>(true);
    if (plays.size() != 1) rep.broken.push_back("needs exactly one GamePlay");
    if (cams.size() != 1) rep.broken.push_back("needs exactly one GameCamera");
    if (!world.findComponent<fontsSizeManagement>(true))
        rep.broken.push_back("has no fontsSizeManagement");
    if (!world.find("startText")) rep.broken.push_back("has no active \"startText\"");
    if (world.findAllWithTag("LevelEnd").empty())
        rep.broken.push_back("has no object tagged \"LevelEnd\"");
    // The other faults above are just noted, so one run lists them together. Without exactly one
    // camera there is nothing definite to scroll, so the check ends here.
    if (cams.size() != 1) return rep;
    GameCamera& gc = *cams[0];
    // The ground and sea levels have no bottom bound: the camera does not place one there, so
    // a box left under it would ride in the middle of the view and push the vehicle.
    const bool groundLevel = index >= 6;
    // A file with no number in its name arrives as index 0 and is held to the rules of levels 1 to
    // 5, where all four bounds are required.
    for (const char* bound : {"TopBound", "BottomBound", "LeftBound", "RightBound"}) {
        Object* b = gc.object().findChild(bound);
        const bool bottom = std::string(bound) == "BottomBound";
        if (b && bottom && groundLevel) {
            rep.broken.push_back(
                "the camera has a \"BottomBound\": in levels 6 to 15 it would stay where it "
                "stands, inside the view, and push the vehicle");
            continue;
        }
        if (!b && bottom && groundLevel) continue;
        if (!b)
            rep.broken.push_back(std::string("the camera has no child \"") + bound + "\"");
        else if (b->layer() != layers().byName("Bound"))
            rep.broken.push_back(std::string("\"") + bound + "\" is not on the layer \"Bound\"");
    }
    if (!gc.levelStartPosition || !gc.levelEndPosition)
        rep.broken.push_back("the camera needs its start and end markers");

    // Firepower of each vehicle template of the level.
    if (plays.size() == 1)
        for (const auto& t : plays[0]->playerVehicles)
            if (Object* root = t.get()) {
                // Firepower and life are added together, so one index serves both lists. Empty
                // templates are skipped, so "vehicle 2" in a message is the second one present.
                rep.firepower.push_back(vehicleFirepower(*root));
                auto* bc = root->getComponent<BaseController>();
                rep.vehicleLife.push_back(bc ? bc->life : 0);
            }
    for (size_t v = 0; v < rep.firepower.size(); ++v) {
        const auto& f = rep.firepower[v];
        if (f.size() != 6)
            rep.broken.push_back("vehicle " + std::to_string(v + 1) + " has " +
                                 std::to_string(f.size()) + " cannon sets, not 6");
        // The rise must be strict: 4, 6, 6 is reported as not rising from upgrade 1 to 2.
        for (size_t u = 1; u < f.size(); ++u)
            if (!(f[u] > f[u - 1]))
                rep.broken.push_back("vehicle " + std::to_string(v + 1) +
                                     ": firepower does not rise from upgrade " +
                                     std::to_string(u - 1) + " to " + std::to_string(u));
    }

    // The bought vehicle out-guns the range's first at every upgrade.
    if (rep.firepower.size() >= 2)
        for (size_t u = 0; u < std::min(rep.firepower[0].size(), rep.firepower[1].size()); ++u)
            if (!(rep.firepower[1][u] > rep.firepower[0][u]))
                rep.unbalanced.push_back("vehicle 2 does not out-gun vehicle 1 at upgrade " +
                                         std::to_string(u));

    checkEnemies(world, rep.broken);
    checkModels(world, rep.broken);

    auto enemies = world.findComponents<BaseEnemy>(true);
    // Counted before the first frame; neverOnScreen is later worked out from this number.
    rep.enemies = int(enemies.size());
    for (BaseEnemy* e : enemies) rep.starsOnOffer += e->starsReward;

    // The lower bound rule: both queries agree on the vehicle's plane at the lower edge.
    Camera* cam = gc.object().getComponent<Camera>();
    Object* vehicle = world.findWithTag("Player");
    if (vehicle) checkBounds(gc, vehicle->transform().position().y, rep.broken);
    if (cam && vehicle && gc.levelStartPosition) {
        // The ray through the middle of the view's lower edge.
        const Ray ray = cam->viewportPointToRay({0.5f, 0.0f});
        const float planeY = vehicle->transform().position().y;
        // A ray almost level with the plane would not meet it at a usable distance, and the
        // division would blow up.
        if (std::fabs(ray.direction.y) > 1e-6f) {
            // Solves for where the ray reaches the vehicle's height: origin y 20, direction y -0.8
            // and plane y 0 give t = 25.
            const float t = (planeY - ray.origin.y) / ray.direction.y;
            const vec3 p = ray.at(t);
            const float a = gc.getLowerBound(), b = gc.getLowerBound(p);
            if (std::fabs(a - b) > 0.1f) {
                std::ostringstream o;
                o << "the start marker's y does not match the vehicle's plane: lower bound " << a
                  << " by the marker, " << b << " on the vehicle's plane";
                rep.broken.push_back(o.str());
            }
        }
    }

    // Run the camera alone from the start to the end marker: nobody plays, so nothing is
    // destroyed and every enemy's time on screen counts.
    world.frame(HeadlessHost::kFrameTime);  // before-first-frame hooks (they freeze time)
    // Must come after the first frame, whose hooks stop the clock; set earlier, it would be undone
    // and the camera would stand still.
    world.clock().setTimeScale(1);
    gc.Move();
    // `t` adds up fixed frames and not real time, so the figures do not depend on how fast the
    // machine runs.
    double t = 0, lastSeen = 0;
    // By instance number: a removed enemy's address may be a new copy's.
    std::set<int> met;
    while (gc.scrolling() && t < kMaxSeconds && !world.quitRequested()) {
        host.step();
        t += HeadlessHost::kFrameTime;
        bool any = false;
        // Asked for again after each step, because enemies can be removed during the scroll and
        // the pointers gathered before it may no longer hold.
        for (BaseEnemy* e : world.findComponents<BaseEnemy>()) {
            if (!onScreen(*e)) continue;
            any = true;
            // The insert succeeds only at the first sighting, so an enemy's life counts once, in
            // the stretch where it appears: at 65 s that is index 2. The resize fills stretches
            // skipped on the way with 0.
            if (met.insert(e->instanceId()).second) {
                const size_t stretch = size_t(t / kStretchSeconds);
                if (rep.difficulty.size() <= stretch) rep.difficulty.resize(stretch + 1, 0);
                rep.difficulty[stretch] += std::max(0.0, double(e->life));
            }
        }
        // Updated before the gap is measured, so the gap is 0 while an enemy is in view. As
        // lastSeen starts at 0, the wait for the first enemy counts too.
        if (any) lastSeen = t;
        rep.longestEmptySeconds = std::max(rep.longestEmptySeconds, t - lastSeen);
    }
    rep.playSeconds = t;
    // The end trigger is checked against the lower bound where the scroll left the camera, which
    // means little if the run was cut off by the time limit.
    if (t >= kMaxSeconds)
        rep.broken.push_back("the camera never reaches the end marker");
    else
        checkEndTrigger(world, gc, gc.getLowerBound(), rep.broken);
    rep.neverOnScreen = rep.enemies - int(met.size());
    // Adds zeros for closing stretches in which no new enemy appeared; 130 s of play needs five
    // entries.
    if (rep.difficulty.size() < size_t(std::ceil(t / kStretchSeconds)))
        rep.difficulty.resize(size_t(std::ceil(t / kStretchSeconds)), 0);
    // At 130 s the tail is 10 s, and its life joins the fourth stretch; at 140 s it is 20 s, and
    // its life is multiplied by 1.5. If no time passed the list is empty, size() - 1 wraps round
    // and the tail is hugely negative, so neither branch touches the list.
    const double tail = t - kStretchSeconds * double(rep.difficulty.size() - 1);
    if (rep.difficulty.size() > 1 && tail < kShortestStretch) {
        rep.difficulty[rep.difficulty.size() - 2] += rep.difficulty.back();
        rep.difficulty.pop_back();
    } else if (tail > 0 && tail < kStretchSeconds) {
        // a short last stretch is compared at the rate of a full one
        rep.difficulty.back() *= kStretchSeconds / tail;
    }

    std::ostringstream o;
    if (rep.enemies < kMinEnemies || rep.enemies > kMaxEnemies) {
        o << rep.enemies << " enemies, not " << kMinEnemies << " to " << kMaxEnemies;
        rep.unbalanced.push_back(o.str());
    }
    if (rep.playSeconds < kMinPlaySeconds || rep.playSeconds > kMaxPlaySeconds) {
        // The stream is shared by these rules; without the reset, an earlier message would be
        // repeated at the front of this one.
        o.str("");
        o << rep.playSeconds << " s of play, not " << kMinPlaySeconds << " to " << kMaxPlaySeconds;
        rep.unbalanced.push_back(o.str());
    }
    if (rep.neverOnScreen > 0)
        rep.unbalanced.push_back(std::to_string(rep.neverOnScreen) +
                                 " enemies never come on screen");
    if (rep.longestEmptySeconds > kMaxEmptySeconds) {
        o.str("");
        o << "a stretch of " << rep.longestEmptySeconds << " s without an enemy on screen";
        rep.unbalanced.push_back(o.str());
    }
    // Equal stretches fail as well. Messages count stretches from 1, so 100, 150, 150 is reported
    // as stretch 2 to 3.
    for (size_t i = 1; i < rep.difficulty.size(); ++i)
        if (!(rep.difficulty[i] > rep.difficulty[i - 1]))
            rep.unbalanced.push_back("the enemy life met does not rise from stretch " +
                                     std::to_string(i) + " to " + std::to_string(i + 1));
    return rep;
}

}  // namespace tf
