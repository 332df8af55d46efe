#include "game/track/layout_random.h"

namespace trombel {

engine::Random& LayoutRandom::Stream() { return current_ ? *current_ : track_; }

void LayoutRandom::Begin(uint64_t seed) {
    seed_ = seed;
    pieces_ = 0;
    track_.Seed(seed);
}

uint64_t LayoutRandom::NextPieceSeed() {
    // A draw of a generator seeded by (run, place): neighbouring places give unrelated streams.
    engine::Random mix(seed_ ^ (0x9E3779B97F4A7C15ULL * ++pieces_));
    return mix.NextBits();
}

}  // namespace trombel
