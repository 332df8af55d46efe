#pragma once
// glTF files are right-handed and the world is left-handed; both put +y up and the front at +z, so the two
// differ only in the sign of x. Mirroring x converts either way (doing it twice gives back the input).
#include "engine/core/math.h"

namespace engine {

inline constexpr Vec3 MirrorX(Vec3 v) { return {-v.x, v.y, v.z}; }

// A rotation seen in the mirror turns the other way about y and z, the axes the mirror plane contains.
inline constexpr Quat MirrorX(Quat q) { return {q.x, -q.y, -q.z, q.w}; }

}  // namespace engine
