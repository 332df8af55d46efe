/*
 * Registers the component whose sizes override a child's own in PreferredSizeOf.
 */
#include "engine/ui/layout_element.h"

namespace engine {
ENGINE_REGISTER_COMPONENT(LayoutElement)
}  // namespace engine
