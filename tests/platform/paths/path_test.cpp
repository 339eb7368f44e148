#include "platform/paths/path.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <limits>
#include <vector>

#include "platform/core/world.h"
#include "platform/engine_setup.h"

namespace tf {
namespace {

Object& makePath(World& w, std::initializer_list<vec3> points) {
    registerEngineComponents();  // before any addComponent, so scenes know the names
    Object& o = w.createObject("Path");
    o.addComponent<Path>();
    int i = 0;
    for (vec3 p : points) {
        Object& c = w.createObject("P" + std::to_string(i++), &o);
        c.transform().setPosition(p);
    }
    return o;
}

float distanceToPolyline(const std::vector<vec3>& line, vec3 p) {
    float best = 1e9f;
    for (vec3 q : line) best = std::min(best, glm::length(q - p));
    return best;
}

TEST(Path, StraightLineHasItsChordLengthAndEvenSpacing) {
    World w;
    Path& p = *makePath(w, {{0, 0, 0}, {0, 0, 10}}).getComponent<Path>();
    EXPECT_NEAR(p.length(), 10, 1e-3);
    for (float d : {0.0f, 2.5f, 5.0f, 9.0f, 10.0f}) EXPECT_NEAR(p.pointAt(d).z, d, 1e-3) << d;
    EXPECT_NEAR(glm::length(p.tangentAt(3) - kForward), 0, 1e-4);
    // Distances outside the path clamp to its ends.
    EXPECT_NEAR(p.pointAt(-4).z, 0, 1e-4);
    EXPECT_NEAR(p.pointAt(40).z, 10, 1e-4);
}

TEST(Path, CurvePassesThroughEveryControlPointAndArcLengthsAreEven) {
    World w;
    const vec3 bend{6, 0, 8};
    Path& p = *makePath(w, {{0, 0, 0}, bend, {0, 0, 16}, {-3, 0, 24}}).getComponent<Path>();
    EXPECT_LT(distanceToPolyline(p.polyline(), bend), 1e-4f);
    EXPECT_NEAR(glm::length(p.pointAt(p.length()) - vec3(-3, 0, 24)), 0, 1e-4);
    // Longer than the chords, and equal steps in distance are equal steps along the curve.
    EXPECT_GT(p.length(), 10 + glm::length(bend - vec3(0, 0, 16)) + glm::length(vec3(-3, 0, 8)));
    const float step = p.length() / 50;
    for (int i = 0; i < 50; ++i) {
        const float chord = glm::length(p.pointAt(step * (i + 1)) - p.pointAt(step * i));
        EXPECT_NEAR(chord, step, step * 0.02f) << i;
    }
}

TEST(Path, DegenerateControlPoints) {
    struct Case {
        const char* name;
        std::vector<vec3> points;
        float length;
        vec3 end;
    };
    const vec3 o{1, 2, 3};  // the path object's own position
    for (const Case& c : {
             Case{"no points", {}, 0, o},
             Case{"one point", {{4, 0, 4}}, 0, {4, 0, 4}},
             Case{"repeated points", {{0, 0, 0}, {0, 0, 0}, {0, 0, 5}, {0, 0, 5}}, 5, {0, 0, 5}},
         }) {
        registerEngineComponents();
        World w;
        Object& obj = w.createObject("Path");
        obj.transform().setPosition(o);
        obj.addComponent<Path>();
        for (vec3 p : c.points) w.createObject("P", &obj).transform().setPosition(p);
        const Path& p = *obj.getComponent<Path>();
        EXPECT_NEAR(p.length(), c.length, 1e-3) << c.name;
        EXPECT_NEAR(glm::length(p.pointAt(100) - c.end), 0, 1e-4) << c.name;
        EXPECT_NEAR(glm::length(p.tangentAt(0)), 1, 1e-4) << c.name;
    }
}

TEST(Path, HiddenControlPointsCountAndMovesAreSeen) {
    World w;
    Object& obj = makePath(w, {{0, 0, 0}, {0, 0, 10}});
    obj.setActive(false);
    obj.children()[1]->setActive(false);
    const Path& p = *obj.getComponent<Path>();
    EXPECT_NEAR(p.length(), 10, 1e-3);
    obj.children()[1]->transform().setPosition({0, 0, 20});
    EXPECT_NEAR(p.length(), 20, 1e-3);
    obj.transform().setPosition({5, 0, 0});  // the children move with it
    EXPECT_NEAR(p.pointAt(0).x, 5, 1e-4);
}

TEST(Path, ClosedPathReturnsToItsStart) {
    World w;
    Object& obj = makePath(w, {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}});
    Path& p = *obj.getComponent<Path>();
    const float open = p.length();
    p.closed = true;
    EXPECT_GT(p.length(), open + 9);
    EXPECT_NEAR(glm::length(p.pointAt(p.length()) - vec3(0)), 0, 1e-4);
}

// A follower reads both at once; it must stand exactly where the single queries put it,
// whatever the shape, on it and beyond its ends.
TEST(Path, PlaceAtIsThePointAndTangentOfTheSingleQueries) {
    World w;
    const std::initializer_list<vec3> shapes[] = {
        {},  // no points: the object's own place and forward
        {{0, 0, 5}},
        {{0, 0, 0}, {3, 0, 10}},
        {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 0}},  // a sharp reversal at the end
    };
    for (const auto& points : shapes) {
        Path& p = *makePath(w, points).getComponent<Path>();
        p.transform().setRotation(quat(vec3(0, 0.5f, 0)));
        for (bool closed : {false, true}) {
            p.closed = closed;
            for (float d : {-1.0f, 0.0f, 0.3f, 7.0f, 12.5f, p.length(), 1e6f}) {
                const Path::Place at = p.placeAt(d);
                EXPECT_EQ(at.point, p.pointAt(d)) << points.size() << " " << closed << " " << d;
                EXPECT_EQ(at.tangent, p.tangentAt(d)) << points.size() << " " << closed << " " << d;
            }
        }
    }
}

// Several distances at once give each distance's pointAt to the bit, whatever their order: a
// look ahead in short steps and in steps past many samples, distances going back, repeated,
// before the start, past the end and NaN, on an open and a closed path.
TEST(Path, PointsAtIsEachDistancesPointAt) {
    const std::vector<std::vector<float>> tables{
        {0.0f, 0.3f, 0.6f, 0.9f, 1.2f, 1.5f, 1.8f},
        {2.0f, 9.0f, 17.5f, 30.0f, 31.0f},
        {25.0f, 12.0f, 12.0f, 3.0f, 40.0f, 0.5f},
        {-3.0f, 0.0f, 4.0f, 1000.0f, 4.5f, std::numeric_limits<float>::quiet_NaN(), 5.0f}};
    for (bool closed : {false, true}) {
        World w;
        Path& p = *makePath(w, {{0, 0, 0}, {4, 0, 6}, {-3, 0, 12}, {5, 0, 20}, {0, 0, 26}})
                       .getComponent<Path>();
        p.closed = closed;
        for (const std::vector<float>& distances : tables) {
            std::vector<vec3> out(distances.size());
            p.pointsAt(distances, out);
            for (size_t i = 0; i < distances.size(); ++i) {
                const vec3 one = p.pointAt(distances[i]);
                EXPECT_EQ(std::memcmp(&out[i], &one, sizeof(vec3)), 0)
                    << (closed ? "closed" : "open") << " distance " << distances[i];
            }
        }
    }
}

}  // namespace
}  // namespace tf
