// Plays animation clips by name on its object: panels slide and fade in with "show_panel" and
// out with "hide_panel".
//
// A clip runs in game time (it stands still at time scale 0) from the frame after play(). It
// writes its values at time 0 at once, so a panel never shows a frame of its old look.
// Playing a clip replaces the one running, which stops where it is. A finished clip leaves its
// end values in place and stops writing, so code may change them right after (set a panel's
// alpha after it was shown). A disabled component or inactive object pauses its clip.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"

namespace tf {

struct Clip;

class Animation : public Component {
  public:
    // The clips this object may play; empty: any clip of assets/clips.
    std::vector<std::string> clips;

    void describe(Fields& f) override;

    // False, with one log line, when the clip is not among `clips` or cannot be loaded.
    bool play(std::string_view name);
    // Stops the running clip where it is.
    void stop();
    bool isPlaying() const { return playing_; }
    bool isPlaying(std::string_view name) const { return playing_ && current_ == name; }
    // The length in seconds of a clip this object can play; 0 (and a log line) otherwise.
    float length(std::string_view name) const;
    // The clip playing or last played; its time.
    const std::string& currentClip() const { return current_; }
    float time() const { return time_; }

    // The clip system moves the clip on.
    void advance(float dt);

  private:
    const Clip* resolve(std::string_view name, bool report) const;
    void sample(const Clip& clip, float t);
    void finish(const Clip& clip);

    std::string current_;
    float time_ = 0;
    bool playing_ = false;
    int64_t startFrame_ = -1;
};

}  // namespace tf
