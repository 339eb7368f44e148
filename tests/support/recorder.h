// A component that writes every hook it receives into a shared journal, so tests can assert
// the order in which the engine calls them.
#pragma once

#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/data/fields.h"
#include "support/frame_stepper.h"

namespace tf::test {

using Journal = std::vector<std::string>;

class Recorder : public Component {
  public:
    // Copies of a template have no journal of their own: they write to the shared one.
    static inline Journal* shared = nullptr;
    Journal* journal = nullptr;
    std::string label = "r";
    bool recordFrames = true;

    void describe(Fields& f) override {
        f.pub("label", label);
        f.pub("recordFrames", recordFrames);
    }

    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void onStart() override { note("start"); }
    void onFixedStep() override {
        if (recordFrames) note("fixed");
    }
    void onFrame() override {
        if (recordFrames) note("frame");
    }
    void onDestroy() override { note("destroy"); }

    void note(const std::string& what) {
        if (Journal* j = journal ? journal : shared) j->push_back(label + ":" + what);
    }
};

// Runs frames of 1/60 s with no input.
inline void runFrames(World& w, int n) {
    FrameStepper(w).frames(n);
}

}  // namespace tf::test
