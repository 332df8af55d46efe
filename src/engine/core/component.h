#pragma once
// The base of every behaviour. The engine calls the optional callbacks below; a disabled component or an
// inactive object gets no ticks. Start runs once, before the component's first tick.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/task.h"

namespace engine {

class Object;
class Transform;
class World;
class Collider;
struct Contact;
struct TypeInfo;

// A method that a component calls by name on the components of target, as its data names it; from is the
// data file that names it when that is not the component's own file (an animator's graph).
struct NamedCall {
    const Object* target;
    std::string method;
    std::string from;
};

class Component : public Trackable {
public:
    ~Component() override = default;
    virtual const TypeInfo& Type() const = 0;

    Object& object() const { return *object_; }
    Transform& transform() const;
    World& world() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Delayed calls of a registered method by name, on game time.
    void Invoke(std::string_view method, float delay);
    void InvokeRepeating(std::string_view method, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view method) const;

    // Stepped tasks owned by this component; they end when its object is deactivated or destroyed.
    void StartTask(Task task);
    void StopAllTasks();

    // Calls a registered method of this component by name; false (and a log line) when it has none.
    bool CallMethod(std::string_view method, std::string_view argument = {});
    // The calls by name its data asks for, checked when the data loads (buttons, animation events ...).
    virtual void NamedCalls(std::vector<NamedCall>&) const {}

protected:
    friend class World;
    friend class Object;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

public:
    // Physics events, delivered in the fixed step to the components of both objects.
    virtual void OnContactBegin(const Contact&) {}
    virtual void OnContactEnd(const Contact&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

private:
    Object* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;        // OnEnable has run and OnDisable has not
    bool destroyed_ = false;
    int tickSlot_[3] = {-1, -1, -1};  // places in the world's update, fixed and late lists
    int liveSlot_ = -1;               // place in the world's list of live components of its type
};

}  // namespace engine
