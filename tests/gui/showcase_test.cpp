// The render showcase is the scene a person looks at to judge the look: every model,
// material, shader and picture it names must resolve, or it silently shows less than it
// should.
#include <gtest/gtest.h>

#include "gui/gui_world.h"
#include "hosts/desktop/desktop_host.h"
#include "platform/render/visibility.h"

namespace tf {
namespace {

TEST(RenderShowcase, DrawsEverythingItNamesWithoutAWarning) {
    auto world = test::guiWorld("render_showcase.json");
    DesktopOptions o;
    o.frames = 3;
    DesktopHost host(*world, o);
    std::string error;
    ASSERT_TRUE(host.open(error)) << error;
    host.run();
    for (const std::string& line : world->log().lines())
        EXPECT_EQ(line.rfind("sound:", 0), 0u)
            << "only the silent-audio notice may appear: " << line;
    const auto* visibility = world->system<Visibility>();
    ASSERT_EQ(visibility->screenCameras().size(), 1u);
    EXPECT_GT(visibility->seenBy(*visibility->screenCameras()[0]).size(), 15u);
}

}  // namespace
}  // namespace tf
