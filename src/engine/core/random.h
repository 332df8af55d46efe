#pragma once
// Seeded random draws; the same seed gives the same draws on every machine.
#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 0x7472'6f6d'6265'6cULL) { Seed(seed); }
    void Seed(uint64_t seed);
    // An integer in [min, max): the upper bound is excluded; min when max <= min.
    int Range(int min, int max);
    // A float in [min, max]: both ends included.
    float Range(float min, float max);
    // A float in [0, 1].
    float Value();
    uint64_t NextBits();

    // The process-wide generator the game draws from (seeded by --seed).
    static Random& Global();

private:
    uint64_t s_[4];
};

}  // namespace engine
