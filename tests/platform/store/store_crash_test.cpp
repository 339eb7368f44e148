// A save is all or nothing even when the process dies in the middle of it.
//
// A child process saves frame after frame, each frame writing the same counter into a number
// of keys that changes with the counter (so files of different lengths replace each other),
// until it is killed at a random moment. After every kill the file must read cleanly and hold
// exactly one frame's keys, all with that frame's value, and never an older frame than the
// last check saw.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/store.h"
#include "platform/store/temp_folder.h"

namespace tf {
namespace {

int keysForFrame(int frame) {
    return 3 + frame % 5;
}

std::string frameKey(int i) {
    return "key" + std::to_string(i);
}

// Saves frame after frame until killed; after the first save it tells the parent through
// `ready`, so that every kill lands while saves are under way however loaded the machine is.
[[noreturn]] void saveForever(const std::filesystem::path& path, int ready) {
    Store store(path);
    int frame = store.get("frame", 0);
    bool told = false;
    while (true) {
        ++frame;
        store.set("frame", frame);
        // Keys beyond this frame's count are set to -1 rather than left over, so a mix of two
        // frames cannot pass for one.
        for (int i = 0; i < 8; ++i) store.set(frameKey(i), i < keysForFrame(frame) ? frame : -1);
        if (!store.commit()) ::_exit(3);
        if (!told) {
            const char byte = 1;
            told = ::write(ready, &byte, 1) == 1;
        }
    }
}

TEST(StoreCrash, KilledMidSaveLeavesOneWholeFrame) {
    testing::TempFolder dir;
    auto path = dir / "prefs";
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> delayMicros(0, 4000);

    int lastFrame = 0;
    int killedAfterASave = 0;
    for (int round = 0; round < 100; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            saveForever(path, pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        pollfd wait{pipeEnds[0], POLLIN, 0};
        ::poll(&wait, 1, 10000);
        ::close(pipeEnds[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own: " << status;

        std::vector<std::string> log;
        Store reread(path, [&](const std::string& line) { log.push_back(line); });
        ASSERT_TRUE(log.empty()) << "round " << round << ": " << log[0];
        int frame = reread.get("frame", 0);
        ASSERT_GE(frame, lastFrame) << "round " << round << " went back in time";
        for (int i = 0; i < 8; ++i) {
            int expected = frame == 0 ? -2 : i < keysForFrame(frame) ? frame : -1;
            ASSERT_EQ(reread.get(frameKey(i), -2), expected) << "round " << round << " key " << i;
        }
        if (frame > lastFrame) ++killedAfterASave;
        lastFrame = frame;
    }
    // Kills that always land before the first save would prove nothing; every round waits for
    // one, so every round moves on.
    EXPECT_EQ(killedAfterASave, 100);
}

}  // namespace
}  // namespace tf
