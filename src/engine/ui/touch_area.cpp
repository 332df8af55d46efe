/*
 * Sends pointer events as messages to the target, or to the area's own object without one; empty
 * names are skipped.
 */
#include "engine/ui/touch_area.h"

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace engine {

void TouchArea::Send(const std::string& method) {
    if (method.empty()) return;
    Object* to = target ? target.get() : &object();
    if (!to->SendMessage(method)) log::Warning(Cat("touch area ", object().Path(), ": no method ", method));
}

ENGINE_REGISTER_COMPONENT(TouchArea)

}  // namespace engine
