#pragma once
// The running game: the scene's objects, templates, clocks, delayed calls, tasks and services.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/input_state.h"
#include "engine/core/object.h"
#include "engine/core/system.h"
#include "engine/core/task.h"
#include "engine/core/time.h"

namespace engine {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world being run (the latest one made); game code without an object to ask uses it.
    static World* Current();

    // A new active object at the root of the scene, or under parent.
    Object* CreateObject(std::string name, Object* parent = nullptr);
    // A deep copy (objects, components and field values); references into the copied tree point into the
    // copy, references outside it are kept. The copy keeps the original's local placement under parent.
    Object* Instantiate(const Object& original, Object* parent = nullptr);
    // Deferred to the end of the frame; the object leaves lookups and every Ref to it reads absent at once.
    void Destroy(Object* object);
    void Destroy(Component* component);

    // The live components (enabled, on active objects) of exactly type T, for a system that visits each one
    // every frame: they join when enabled and leave when disabled, so the frame walks a list, not the
    // scene. A type is listed from the first time it is asked for; the order is the order they went live.
    template <class T>
    const std::vector<Component*>& Live() const {
        return Live(T::StaticType());
    }
    const std::vector<Component*>& Live(const TypeInfo& type) const;

    // Root objects of the scene, in order.
    std::vector<Object*> Roots() const;
    // The templates made so far, each an inactive root of its own.
    std::vector<Object*> TemplateRoots() const;
    // Has every system make ready what the objects under root, shown or not, may use (System::Preload).
    void Preload(Object& root);
    // "Root/Child/..." from the scene's roots; active or not.
    Object* Find(std::string_view path) const;
    // First component of a type among the active objects of the scene.
    template <class T>
    T* FindComponent() const {
        for (size_t i = 0; i < root_->ChildCount(); ++i)
            if (T* t = root_->Child(i)->GetComponentInChildren<T>()) return t;
        return nullptr;
    }

    // Templates by name, made on first use and kept inactive: assets/templates/NAME.json, or, for a name
    // that starts with a provider's prefix ("model:models/hero.glb"), what that provider builds.
    Object* Template(std::string_view name);
    // Builds the template called name as a new child of holder; nullptr when it cannot.
    using TemplateProvider = std::function<Object*(World& world, std::string_view name, Object* holder)>;
    static void AddTemplateProvider(std::string prefix, TemplateProvider provider);
    // Adds a template made in code (tests, generated content).
    Object* AddTemplate(std::string name);

    // Replaces the scene with assets/scenes/NAME.json; objects marked survive are kept. Called during a
    // frame it happens at the end of that frame, asked for while a scene is being built right after that
    // build. A scene that cannot be read leaves the current one as it is: a LoadError outside a frame, a
    // logged error during one.
    void LoadScene(std::string_view name);
    const std::string& SceneName() const { return sceneName_; }
    // Grows whenever an object is made, moved, shown or hidden or a component goes live or stops: a system
    // that keeps what it derived from the hierarchy knows whether it still holds.
    uint64_t HierarchyVersion() const { return hierarchyVersion_; }
    void HierarchyChanged() { ++hierarchyVersion_; }
    // How many scenes have loaded so far: a frame that changed it spent part of itself loading.
    int SceneLoads() const { return sceneLoads_; }

    // One frame of dt real seconds (see world.cpp for the order).
    void Frame(float dt);
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    // How far game time has run past the last fixed step, as a share of the step (0 to 1).
    float FixedStepShare() const {
        return time_.fixedDeltaTime > 0 ? static_cast<float>(fixedAccumulator_ / time_.fixedDeltaTime) : 0;
    }

    InputState& input() { return input_; }
    Screen& screen() { return screen_; }
    const Screen& screen() const { return screen_; }

    template <class S>
    void ForEachSystem(auto&& fn) const {
        // A copy: fn may look up a system of another class, which grows the table.
        const std::vector<void*> found = SystemsOf<S>();
        for (void* s : found) fn(*static_cast<S*>(s));
    }
    template <class S>
    S* GetSystem() const {
        const std::vector<void*>& found = SystemsOf<S>();
        return found.empty() ? nullptr : static_cast<S*>(found.front());
    }
    // Joins the systems in its SystemOrder place, after those of the same place.
    template <class S, class... A>
    S* AddSystem(A&&... args) {
        return static_cast<S*>(InsertSystem(std::make_unique<S>(std::forward<A>(args)...)));
    }
    template <class S>
    S& GetOrAddSystem() {
        if (S* s = GetSystem<S>()) return *s;
        return *AddSystem<S>(*this);
    }

    // Delayed calls and tasks, reached through Component.
    void Invoke(Component& c, std::string_view method, float delay, float rate);
    void CancelInvoke(const Component& c, std::string_view method);
    bool IsInvoking(const Component& c, std::string_view method) const;
    void StartTask(Component& c, Task task);
    void StopTasks(const Component& c);

    // Hooks used by Object and Component.
    void ComponentActivated(Component& c);
    void ComponentDeactivated(Component& c);
    void Awaken(Component& c);

private:
    struct Invocation {
        Component* owner;
        std::string method;
        double due;
        float rate;  // < 0: once
        bool cancelled = false;
    };
    struct TaskEntry {
        Component* owner;
        Task::Handle handle;
        bool cancelled = false;
    };
    enum Tick { kUpdate, kFixed, kLate, kTickCount };

    System* InsertSystem(std::unique_ptr<System> system);
    // The systems that are an S, in order, each already cast to S*; cast once per class until a system joins.
    template <class S>
    const std::vector<void*>& SystemsOf() const {
        const std::type_index key(typeid(S));
        for (const auto& [type, found] : systemsByClass_)
            if (type == key) return found;
        std::vector<void*> found;
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<S*>(s.get())) found.push_back(t);
        return systemsByClass_.emplace_back(key, std::move(found)).second;
    }
    void RunStarts();
    void RunTick(Tick tick);
    void RunInvokes();
    void RunTasks();
    void FlushDestroyed();
    void SweepTasks();
    void LoadPendingScene();
    void ReplaceScene(const std::string& name, const nlohmann::json& file);
    void AddTick(Tick tick, Component& c);
    void AddLive(Component& c);
    void RemoveLive(Component& c);
    void RemoveTick(Tick tick, Component& c);
    void CompactTicks();

    std::unique_ptr<Object> root_;       // parent of the scene's roots
    std::unique_ptr<Object> templates_;  // inactive parent of the templates
    std::map<std::string, Object*, std::less<>> templateIndex_;
    std::vector<std::string> templatesLoading_;  // a template that names itself, directly or not, is refused
    std::vector<std::unique_ptr<Object>> graveyard_;
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
    std::vector<std::unique_ptr<System>> systems_;
    mutable std::vector<std::pair<std::type_index, std::vector<void*>>> systemsByClass_;
    std::vector<Component*> ticks_[kTickCount];
    mutable std::map<const TypeInfo*, std::vector<Component*>> live_;
    bool ticksHaveHoles_ = false;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Invocation> invocations_;
    std::vector<TaskEntry> tasks_;
    Time time_;
    InputState input_;
    Screen screen_;
    double fixedAccumulator_ = 0;
    bool inFrame_ = false;
    bool buildingScene_ = false;
    std::string sceneName_;
    int sceneLoads_ = 0;
    uint64_t hierarchyVersion_ = 0;
    std::string pendingScene_;
    World* previousCurrent_ = nullptr;

    friend class Object;
};

}  // namespace engine
