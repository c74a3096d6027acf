#pragma once
// A small deterministic generator (splitmix64): the same seed gives the same
// content on every compiler and standard library, unlike <random>'s
// distributions.
#include <cstdint>

namespace qz::levels {

class Rng {
  public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, bound); bound > 0.
    int below(int bound) { return static_cast<int>((next() >> 32) * static_cast<uint64_t>(bound) >> 32); }

  private:
    uint64_t state_;
};

// Mixes several values into one seed, so that every level slot has its own
// stream whatever order the slots are generated in.
inline uint64_t mixSeed(uint64_t a, uint64_t b) {
    Rng r(a ^ (b * 0xD1B54A32D192ED03ull));
    return r.next();
}

}  // namespace qz::levels
