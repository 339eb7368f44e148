// --stats: what each frame cost. CPU time is the work of the frame (input, logic, issuing the
// drawing) up to the buffer swap, so it excludes waiting for vsync; frame time is the real
// time from one frame's start to the next, vsync included.
#pragma once

#include <string>
#include <vector>

namespace tf {

class FrameStats {
  public:
    void add(double cpuSeconds, double frameSeconds) {
        cpu_.push_back(cpuSeconds);
        frame_.push_back(frameSeconds);
    }
    size_t count() const { return cpu_.size(); }
    const std::vector<double>& cpuSeconds() const { return cpu_; }
    const std::vector<double>& frameSeconds() const { return frame_; }

    // The q-quantile (0..1) of a set of samples, nearest rank; 0 for none.
    static double quantile(std::vector<double> samples, double q);
    // "frames 600: cpu ms median 3.10 p95 4.02; frame ms median 16.67 p95 16.90"
    std::string report() const;

  private:
    std::vector<double> cpu_, frame_;
};

}  // namespace tf
