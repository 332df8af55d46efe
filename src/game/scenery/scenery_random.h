#pragma once
// The scenery's own random stream: lights, bends and idle animations draw from it, so that how the world
// looks never shifts the draws that lay the track and its pickups.
#include "engine/core/random.h"

namespace trombel {

inline engine::Random& SceneryRandom() {
    static engine::Random stream{0x5ce7e5};
    return stream;
}

}  // namespace trombel
