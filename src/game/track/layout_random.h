#pragma once
// The random stream the track's layout draws from: which scene and variant is laid, and which obstacles
// and pickups show. Two runners given the same seed meet the same track whatever else each game draws.
// Every laid piece draws from a stream of its own, seeded by the run's seed and the piece's place in the
// run, so a draw one game makes and the other does not (a mission token without a mission) shifts nothing
// beyond that piece.
#include <cstdint>

#include "engine/core/random.h"

namespace trombel {

class LayoutRandom {
public:
    // The piece stream of the piece whose objects are being reset, else the track's own.
    static engine::Random& Stream();
    // Starts a run's layout from seed: the track's stream and the seeds of the pieces laid after it.
    static void Begin(uint64_t seed);
    static uint64_t RunSeed() { return seed_; }
    // The seed of the next piece laid in this run.
    static uint64_t NextPieceSeed();

    // While alive, Stream() is the given piece stream.
    class Scope {
    public:
        explicit Scope(engine::Random& piece) : previous_(current_) { current_ = &piece; }
        ~Scope() { current_ = previous_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        engine::Random* previous_;
    };

private:
    static inline engine::Random track_{0};
    static inline engine::Random* current_ = nullptr;
    static inline uint64_t seed_ = 0, pieces_ = 0;
};

}  // namespace trombel
