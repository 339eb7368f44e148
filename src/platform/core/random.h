// The seeded random service. Its own generator and mappings (not <random>'s distributions,
// which differ between standard libraries) so that one seed gives one game on every host.
#pragma once

#include <cstdint>

namespace tf {

class Random {
  public:
    explicit Random(uint64_t seed = 1) { reseed(seed); }
    void reseed(uint64_t seed);

    // An integer in [lo, hi): the upper end is excluded; hi <= lo gives lo.
    int range(int lo, int hi);
    // A float in [lo, hi]: both ends included.
    float range(float lo, float hi);
    // A float in [0, 1], both ends included.
    float value();
    uint64_t next();

  private:
    uint64_t s_[2];
};

}  // namespace tf
