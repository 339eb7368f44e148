// The window's remembered place: written whole, read back, and a broken file reported in one
// line and ignored rather than trusted.
#ifdef TF_HAS_DESKTOP
#include "hosts/desktop/window_placement.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace tf {
namespace {

namespace fs = std::filesystem;

// Runs the window placement's save and load against a real file in a temporary folder named after
// the running test, so two tests never share one. The folder is removed before and after each
// test, which makes a missing file the starting state. A test either saves through
// writeWindowPlacement or puts raw text in place with write(), then calls read(), which gathers
// the reported lines in `logged`.
struct WindowFile : ::testing::Test {
    fs::path dir = fs::temp_directory_path() /
                   ("tf_window_" +
                    std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Built from `dir`, so it must stay declared after it: members are initialised in declaration
    // order.
    fs::path file = windowFileFor(dir / "prefs");
    std::string logged;
    void SetUp() override { fs::remove_all(dir); }
    void TearDown() override { fs::remove_all(dir); }
    std::optional<WindowPlacement> read() {
        return readWindowPlacement(file, [this](const std::string& l) { logged += l + "\n"; });
    }
    void write(const std::string& text) {
        // SetUp removed the folder, and an ofstream creates a file but not its parent folder.
        fs::create_directories(dir);
        std::ofstream(file) << text;
    }
};

TEST_F(WindowFile, SitsBesideTheSettingsAndReadsBackWhatWasWritten) {
    EXPECT_EQ(file.filename(), "prefs.window");
    EXPECT_FALSE(read()) << "no file: a first run";
    EXPECT_EQ(logged, "");
    ASSERT_TRUE(writeWindowPlacement(file, {120, -40, 700, 700, true}));  // creates the folder
    const auto p = read();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->x, 120);
    EXPECT_EQ(p->y, -40);
    EXPECT_EQ(p->width, 700);
    EXPECT_EQ(p->height, 700);
    EXPECT_TRUE(p->fullscreen);
    // The ".tmp" neighbour must not remain after a successful write.
    EXPECT_FALSE(fs::exists(fs::path(file.string() + ".tmp")));
}

TEST_F(WindowFile, ABrokenFileIsReportedOnceAndIgnored) {
    struct Case {
        const char* text;
        const char* problem;
    };
    for (const Case& c : {
             // Line numbers in the messages count from 1 and include the header, so the bare "x"
             // under it is reported at ":2:".
             Case{"x=1\n", ":1: not a window file"},
             Case{"# threefronts window 1\nx=1\ny=2\nwidth=3\n", "no \"height\" line"},
             Case{"# threefronts window 1\nx=1\ny=2\nwidth=wide\n",
                  "\"wide\" is not a whole number"},
             Case{"# threefronts window 1\nx=1\ny=2\nwidth=0\nheight=9\nfullscreen=0\n",
                  "beyond any screen"},
             Case{"# threefronts window 1\nx\n", ":2: a line without \"=\""},
         }) {
        // read() appends to `logged`, so without this an earlier case's message could satisfy a
        // later one.
        logged.clear();
        write(c.text);
        EXPECT_FALSE(read()) << c.text;
        EXPECT_NE(logged.find(c.problem), std::string::npos) << c.text << " gave: " << logged;
        EXPECT_NE(logged.find("the window opens at its default place"), std::string::npos);
    }
}

}  // namespace
}  // namespace tf
#endif
