/*
 * Registers a component without fields, whose presence on an object is its whole setting.
 */
#include "engine/ui/rect_mask_2d.h"

namespace engine {
ENGINE_REGISTER_COMPONENT(RectMask2D)
}  // namespace engine
