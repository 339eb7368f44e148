/*
 * Creates an object and runs one frame, which must count as one.
 */
#include <gtest/gtest.h>

#include "platform/core/world.h"

TEST(WorldSmoke, CreatesAndRunsAFrame) {
    tf::World w;
    w.createObject("A");
    w.frame(1.0f / 60);
    EXPECT_EQ(w.frameCount(), 1u);
}
