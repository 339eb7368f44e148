// Runs the real program, as tools and CI do.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace {

// What one run left behind: its exit code, or -1 if it could not be started or did not end
// normally, and everything it printed.
struct RunResult {
    int code;
    std::string out;
};

// The arguments go through the shell as they stand, so a space inside a path would split it into
// two arguments.
RunResult runGame(const std::string& args) {
    // Standard error is folded into the pipe, because popen reads standard output alone and the
    // tests also look for error messages.
    const std::string cmd = std::string(TF_BINARY) + " " + args + " 2>&1";
    RunResult r{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    // The output is read to its end first, so the program is never stopped by a full or closed
    // pipe. pclose then waits for it and returns a wait status, not the exit code: an exit with 3
    // arrives on Linux as 768, which WEXITSTATUS turns back into 3.
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Call this only from inside a running test: the folder is named after the current test, which
// keeps the tests of one run apart, and outside a test there is no current one.
std::filesystem::path tempDir() {
    auto d = std::filesystem::temp_directory_path() /
             ("tf_cli_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The same test run again with the same seed gets the same path, so leftovers go first; an old
    // prefs file would otherwise carry its settings into this run.
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    return d;
}

// The stream is a temporary, closed at the end of the statement, so the text is flushed before a
// program is started to read it.
void write(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p) << text;
}

}  // namespace

TEST(CommandLine, SettingsWrittenByOneRunAreSeenByTheNext) {
    const auto d = tempDir();
    const std::string prefs = (d / "prefs").string();
    ASSERT_EQ(runGame("--headless --prefs " + prefs + " --set sound=0 --frames 1").code, 0);
    // The dump goes to a file: the title scene's diagnostic lines (adverts are off headless)
    // share the merged output.
    const std::string dumpFile = (d / "dump.json").string();
    // This command line has no --set: the value is to reach the second run through the prefs path
    // that both runs name.
    const RunResult second =
        runGame("--headless --prefs " + prefs + " --frames 1 --dump-state " + dumpFile);
    ASSERT_EQ(second.code, 0) << second.out;
    std::ifstream in(dumpFile);
    const auto dump = nlohmann::json::parse(in);
    EXPECT_EQ(dump["settings"]["sound"], 0);
    EXPECT_EQ(dump["scene"]["index"], 0);
    EXPECT_EQ(dump["frame"], 1);
}

TEST(CommandLine, FixtureSceneRunsAndDumpsItsState) {
    const auto d = tempDir();
    const RunResult r = runGame("--headless --prefs " + (d / "p").string() + " --scene-file " +
                                TF_FIXTURES "/core_small.json --frames 120 --dump-state -");
    ASSERT_EQ(r.code, 0) << r.out;
    // With the dump on standard output, the whole of the output has to be one JSON document; a
    // stray diagnostic line would make the parse throw and fail the test.
    const auto dump = nlohmann::json::parse(r.out);
    EXPECT_EQ(dump["frame"], 120);
    // 120 frames in 2.0 s means each frame advances the clock by 1/60 s; the tolerance covers the
    // rounding that adds up over them.
    EXPECT_NEAR(dump["time"].get<double>(), 2.0, 1e-3);
    EXPECT_EQ(dump["timeScale"], 1.0);
    bool sawSpinner = false;
    for (auto& o : dump["objects"]) {
        EXPECT_TRUE(o.contains("path") && o.contains("active") && o.contains("position"));
        // One Rigidbody on any object is enough: `|=` keeps the flag set once it has been found.
        for (auto& c : o["components"]) sawSpinner |= c["type"] == "Rigidbody";
    }
    EXPECT_TRUE(sawSpinner);
}

// The exit codes fall into groups: 2 for a bad option or script, 3 for a scene that cannot be
// loaded, 5 for an output that cannot be written. Each case also names a piece of text that must
// appear, so that the message points at the culprit.
TEST(CommandLine, BrokenInputGivesOneLineAndItsExitCode) {
    const auto d = tempDir();
    // Well-formed JSON with an unknown component type, so the error can give the exact place:
    // /objects/0/components/0/type.
    write(d / "bad_scene.json",
          R"({"name": "X", "objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
    write(d / "bad_script.jsonl",
          "{\"frame\": 1, \"key\": \"back\"}\n{\"frame\": 2, \"touch\": 5}\n");
    // Cut off inside the array: the parse itself fails, before there is any object to point at, so
    // the case expects just the file's name.
    write(d / "bad_json.json", "{\"name\": \"X\", \"objects\": [");
    // Names of things that are not there: a model, a picture, a sound, a template outside the
    // game's data.
    auto oneComponent = [](const std::string& component) {
        // Wrapping a single component keeps the path to the faulty field the same in each case:
        // /objects/0/components/0/ and then the field.
        return R"({"name": "X", "objects": [{"name": "A", "components": [)" + component + "]}]}";
    };
    write(d / "no_model.json", oneComponent(R"({"type": "MeshRenderer", "model": "no_such"})"));
    write(d / "no_picture.json", oneComponent(R"({"type": "Image", "picture": "no_such"})"));
    write(d / "no_sound.json", oneComponent(R"({"type": "SoundSource", "sound": "no_such"})"));
    write(d / "outside.json",
          R"({"name": "X", "objects": [{"name": "A", "template": "../../../../etc/hosts"}]})");
    // A folder with a script's name: the path exists, yet it cannot be read as a file.
    std::filesystem::create_directories(d / "folder.jsonl");
    struct Case {
        std::string args;
        int code;
        std::string says;
    };
    const std::string prefs = " --prefs " + (d / "p").string();
    for (const Case& c : {
             Case{"--headless --scene-file " + (d / "bad_scene.json").string(), 3,
                  "/objects/0/components/0/type"},
             Case{"--headless --scene-file " + (d / "bad_json.json").string(), 3, "bad_json.json"},
             Case{"--headless --scene-file " + (d / "missing.json").string(), 3, "missing.json"},
             Case{"--headless --scene 99", 3, "99"},
             Case{"--headless --frames 1 --script " + (d / "bad_script.jsonl").string(), 2,
                  "bad_script.jsonl:2:"},
             Case{"--frames", 2, "--frames"},
             Case{"--headless --scene-file " + (d / "no_model.json").string(), 3,
                  "/objects/0/components/0/model: no model \"no_such\""},
             Case{"--headless --scene-file " + (d / "no_picture.json").string(), 3,
                  "/objects/0/components/0/picture: no picture \"no_such\""},
             Case{"--headless --scene-file " + (d / "no_sound.json").string(), 3,
                  "/objects/0/components/0/sound: no sound \"no_such\""},
             Case{"--headless --scene-file " + (d / "outside.json").string(), 3,
                  "lies outside the assets folder"},
             Case{"--headless --frames 1 --script " + (d / "folder.jsonl").string(), 2,
                  "folder.jsonl: cannot be read"},
             Case{"--headless --frames 1 --set " + std::string(300, 'k') + "=1", 2,
                  "--set: the key"},
             // A full disk: the run's outputs are cut, and the exit code says so.
             Case{"--headless --frames 30 --events /dev/full", 5, "--events: cannot write"},
             Case{"--headless --frames 1 --dump-state /dev/full", 5, "--dump-state: cannot write"},
         }) {
        // The prefs option comes last, so the bare `--frames` case really runs as `--frames
        // --prefs ...`: the word after it is another option, not a number.
        const RunResult r = runGame(c.args + prefs);
        EXPECT_EQ(r.code, c.code) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
        // Code 2 is exempt from the one-line limit; the other failures may print at most one line
        // break.
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n') <= 1 || c.code == 2, true)
            << "one clear line: " << r.out;
    }
}

TEST(CommandLine, ScriptedTouchesShowInTheEventLog) {
    const auto d = tempDir();
    // The script lists frame 5 before frame 4, so the run must go by the frame numbers and not by
    // the order of the lines.
    write(d / "touch.jsonl",
          "{\"frame\": 3, \"touch\": {\"id\": 0, \"x\": 100, \"y\": 200, \"phase\": \"began\"}}\n"
          "{\"frame\": 5, \"tap\": \"NoSuchButton\"}\n"
          "{\"frame\": 4, \"tap\": \"PlayButton\"}\n");
    const RunResult r = runGame("--headless --frames 6 --prefs " + (d / "p").string() +
                                " --script " + (d / "touch.jsonl").string() + " --events -");
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("\"event\":\"scene loaded\""), std::string::npos);
    // Each input event names the frame its input belongs to, as the script numbers them.
    int taps = 0, errors = 0;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
        // With exceptions turned off, a line that is not JSON comes back as discarded and is
        // skipped; the event log shares this output with ordinary messages.
        const auto e = nlohmann::json::parse(line, nullptr, false);
        if (e.is_discarded()) continue;
        if (e["event"] == "tap") {
            ++taps;
            EXPECT_EQ(e["frame"], 4) << line;
            EXPECT_EQ(e["name"], "PlayButton") << line;
        }
        if (e["event"] == "script error") {
            ++errors;
            EXPECT_EQ(e["frame"], 5) << line;
        }
    }
    // The checks inside the loop run only for events that were found, so without these counts a
    // log with no taps or errors would pass.
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(errors, 1) << "a tap on nothing is reported and the run goes on";
}

// A headless run is a test or a tool: without --prefs it keeps its settings in memory and
// never writes the player's save file, and the advertising manager's lines stay in the event
// log instead of standard error.
TEST(CommandLine, AHeadlessRunLeavesThePlayersSettingsAndTheTerminalAlone) {
    const auto d = tempDir();
    // Variables written before the command apply to that command alone. Neither folder is created
    // here, so finding one afterwards means that the run made it.
    const std::string env =
        "HOME=" + (d / "home").string() + " XDG_DATA_HOME=" + (d / "data").string() + " ";
    // runGame puts the program's name first and leaves no room for variables before it, so the
    // pipe is opened by hand. The events go to a file, so that whatever reaches the pipe counts as
    // terminal output.
    const std::string cmd = env + TF_BINARY " --headless --frames 200 " +
                            "--set sound=0 --events " + (d / "events.jsonl").string() + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    // A wait status of 0 already means a normal exit with code 0, so it needs no decoding here.
    ASSERT_EQ(pclose(p), 0) << out;
    EXPECT_EQ(out, "") << "nothing on the terminal";
    EXPECT_FALSE(std::filesystem::exists(d / "home")) << "no save file under HOME";
    EXPECT_FALSE(std::filesystem::exists(d / "data")) << "no save file under XDG_DATA_HOME";
    std::ifstream in(d / "events.jsonl");
    std::stringstream events;
    events << in.rdbuf();
    // Finding log events here shows that the lines were sent elsewhere; an empty terminal alone
    // could also mean that nothing had been logged.
    EXPECT_NE(events.str().find("\"event\":\"log\""), std::string::npos)
        << "the advertising lines are in the event log";
}
