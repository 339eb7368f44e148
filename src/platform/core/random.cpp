/*
 * Turns a 64-bit seed into a repeatable stream: splitmix spreads the seed over two state words,
 * next() steps them, and the mappings draw from next(), so the order of calls decides the values.
 */
#include "platform/core/random.h"

namespace tf {

namespace {
uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}
}  // namespace

void Random::reseed(uint64_t seed) {
    // splitmix is one-to-one and advances seed, so the two words differ and cannot both be zero, a
    // state next() would never leave.
    s_[0] = splitmix(seed);
    s_[1] = splitmix(seed);
}

uint64_t Random::next() {
    // xorshift128+
    uint64_t s1 = s_[0];
    const uint64_t s0 = s_[1];
    s_[0] = s0;
    s1 ^= s1 << 23;
    s_[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
    return s_[1] + s0;
}

int Random::range(int lo, int hi) {
    if (hi <= lo) return lo;
    const uint64_t span = uint64_t(int64_t(hi) - int64_t(lo));
    // Rejection keeps every value equally likely.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t r;
    do r = next();
    while (r >= limit);
    return int(int64_t(lo) + int64_t(r % span));
}

float Random::value() {
    // 24 bits over 2^24 - 1 reach both 0 and 1 exactly.
    return float(next() >> 40) / float((1u << 24) - 1);
}

float Random::range(float lo, float hi) {
    return lo + (hi - lo) * value();
}

}  // namespace tf
