// A path keeps its control points between queries while none of them moved: every way the
// points can change between two queries must still be seen by the next one.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/engine_setup.h"
#include "platform/paths/path.h"

namespace tf {
namespace {

// One row of the table: apply makes the change on a fresh three-point path, with path a child of
// holder, and lengthAfter is the length the next query must give.
struct Change {
    const char* what;
    std::function<void(World&, Object& holder, Object& path)> apply;
    float lengthAfter;  // of the path that was 0 -> 10 -> 20 along z
};

TEST(PathCache, EveryChangeBetweenQueriesIsSeen) {
    registerEngineComponents();
    const Change changes[] = {
        {"a point moves",
         [](World&, Object&, Object& p) {
             p.children()[2]->transform().setPosition({0, 0, 30});
         },
         30},
        {"a point moves by its local position",
         [](World&, Object&, Object& p) {
             p.children()[2]->transform().setLocalPosition({0, 0, 40});
         },
         40},
        {"a point is added",
         [](World& w, Object&, Object& p) {
             // The new point comes after the one at 20, so the path runs 0, 10, 20, 25.
             w.createObject("P3", &p).transform().setPosition({0, 0, 25});
         },
         25},
        {"a point is removed", [](World& w, Object&, Object& p) { w.remove(*p.children()[2]); },
         10},
        {"a point is replaced by another at a new place",
         [](World& w, Object&, Object& p) {
             // One point goes and one comes, so the number of live points is three again: a check
             // by count alone would keep the old 20.
             w.remove(*p.children()[2]);
             w.createObject("Q", &p).transform().setPosition({0, 0, 15});
         },
         15},
        {"a point is moved to another parent",
         [](World& w, Object&, Object& p) {
             Object& elsewhere = w.createObject("Elsewhere");
             p.children()[2]->setParent(&elsewhere);
         },
         10},
        {"the path's parent is scaled",
         [](World&, Object& holder, Object&) {
             // The points' local positions stay the same here; their world places double to 0, 20
             // and 40.
             holder.transform().setLocalScale({1, 1, 2});
         },
         40},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        World w;
        Object& holder = w.createObject("Holder");
        Object& obj = w.createObject("Path", &holder);
        obj.addComponent<Path>();
        for (int i = 0; i < 3; ++i)
            w.createObject("P" + std::to_string(i), &obj)
                .transform()
                .setPosition({0, 0, 10.0f * float(i)});
        const Path& path = *obj.getComponent<Path>();
        // The first query works out the points and the second may use the kept ones; without a
        // query before the change there would be nothing stale to catch.
        ASSERT_NEAR(path.length(), 20, 1e-3);
        ASSERT_NEAR(path.length(), 20, 1e-3);  // kept
        c.apply(w, holder, obj);
        EXPECT_NEAR(path.length(), c.lengthAfter, 1e-2);
        // A distance far past the end gives the last point, and as the path starts at 0 along z,
        // its z equals the length.
        EXPECT_NEAR(path.pointAt(1e6f).z, c.lengthAfter, 1e-2);
        w.frame(1.0f / 60);  // removals complete; the answer stays
        EXPECT_NEAR(path.length(), c.lengthAfter, 1e-2);
    }
}

TEST(PathCache, PathWithoutPointsFollowsItsObjectAndClosingIsSeen) {
    registerEngineComponents();
    World w;
    Object& obj = w.createObject("Path");
    Path& path = obj.addComponent<Path>();
    EXPECT_EQ(path.pointAt(0), vec3(0, 0, 0));
    obj.transform().setPosition({3, 0, 0});
    EXPECT_EQ(path.pointAt(0), vec3(3, 0, 0));

    for (vec3 p : {vec3{0, 0, 0}, vec3{10, 0, 0}, vec3{10, 0, 10}})
        w.createObject("P", &obj).transform().setLocalPosition(p);
    const float open = path.length();
    path.closed = true;  // the same points, joined back
    // The joining side spans about 14.1 units, from local (10, 0, 10) back to (0, 0, 0), hence the
    // margin of 10.
    EXPECT_GT(path.length(), open + 10);
    path.closed = false;
    EXPECT_NEAR(path.length(), open, 1e-4);
}

}  // namespace
}  // namespace tf
