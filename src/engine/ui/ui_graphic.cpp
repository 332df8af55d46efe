/*
 * Multiplies two colours channel by channel, alpha included, without clamping.
 */
#include "engine/ui/ui_graphic.h"

namespace engine {

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace engine
