/*
 * Forwards a component's requests to the world its object belongs to, passing the component itself
 * as the owner of the call or task. The object pointer must therefore be set before these methods
 * are used.
 */
#include "engine/core/component.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/type_info.h"
#include "engine/core/world.h"

namespace engine {

Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }

// The flag is stored even while the object is inactive, but the world is told only when the object
// is active in its hierarchy.
void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_ || destroyed_) return;
    enabled_ = enabled;
    if (!object_->ActiveInHierarchy()) return;
    // Deactivation is reported only for a component that went live, so OnDisable stays paired with
    // an earlier OnEnable.
    if (enabled)
        world().ComponentActivated(*this);
    else if (live_)
        world().ComponentDeactivated(*this);
}

bool Component::IsActiveAndEnabled() const { return live_; }

// The rate of -1 sets a single call apart from a repeating one.
void Component::Invoke(std::string_view method, float delay) { world().Invoke(*this, method, delay, -1); }

void Component::InvokeRepeating(std::string_view method, float delay, float rate) {
    world().Invoke(*this, method, delay, rate);
}

void Component::CancelInvoke() { world().CancelInvoke(*this, {}); }
void Component::CancelInvoke(std::string_view method) { world().CancelInvoke(*this, method); }
bool Component::IsInvoking() const { return world().IsInvoking(*this, {}); }
bool Component::IsInvoking(std::string_view method) const { return world().IsInvoking(*this, method); }

void Component::StartTask(Task task) { world().StartTask(*this, std::move(task)); }
void Component::StopAllTasks() { world().StopTasks(*this); }

bool Component::CallMethod(std::string_view method, std::string_view argument) {
    const MethodFn* fn = Type().FindMethod(method);
    if (!fn) {
        log::Error(Cat(Type().name, " on \"", object_->Path(), "\" has no method ", method));
        return false;
    }
    (*fn)(*this, argument);
    return true;
}

}  // namespace engine
