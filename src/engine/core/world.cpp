/*
 * Runs the object hierarchy, its systems and its clock, one Frame at a time. Activation queues a
 * component for Start, and only after Start does it enter the tick lists; deactivation takes it
 * out again. Destroying detaches at once but parks the object or component in a graveyard, which
 * FlushDestroyed empties when no tick or task is running. The lists for ticks, delayed calls and
 * tasks may change while they are walked, so removal only marks or blanks an entry and a later
 * step closes the gaps.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/field_io.h"
#include "engine/core/log.h"
#include "engine/core/process_memory.h"
#include "engine/core/scene_loader.h"
#include "engine/core/type_info.h"

namespace engine {
namespace {
World* gCurrent = nullptr;
// Tolerance for rounding in the summed time: a step that is exactly due but adds up to a hair less
// would otherwise slip to the next frame.
constexpr double kFixedEpsilon = 1e-7;
}  // namespace

namespace detail {
double GameTime() { return gCurrent ? gCurrent->time().time : 0; }
double UnscaledTime() { return gCurrent ? gCurrent->time().unscaledTime : 0; }
int FrameCount() { return gCurrent ? gCurrent->time().frameCount : 0; }
}  // namespace detail

// Worlds can nest: the newest becomes current, and its destructor gives the place back to the one
// before. Both holders are marked so that Destroy refuses them, and the templates' holder is
// inactive to keep what hangs under it from running.
World::World() : previousCurrent_(gCurrent) {
    root_ = std::make_unique<Object>(*this, "");
    root_->holder_ = true;
    root_->activeInHierarchy_ = true;
    templates_ = std::make_unique<Object>(*this, "");
    templates_->holder_ = true;
    templates_->activeSelf_ = false;
    gCurrent = this;
}

World::~World() {
    // Every task is cancelled first, so that FlushDestroyed frees their frames before the objects
    // they may point into. The systems go last, after the objects' OnDestroy calls.
    for (auto& t : tasks_) t.cancelled = true;
    for (Object* o : Roots()) Destroy(o);
    for (Object* t : templates_->Children()) Destroy(t);
    templateIndex_.clear();
    FlushDestroyed();
    root_.reset();
    templates_.reset();
    systemsByClass_.clear();
    systems_.clear();
    if (gCurrent == this) gCurrent = previousCurrent_;
}

World* World::Current() { return gCurrent; }

System* World::InsertSystem(std::unique_ptr<System> system) {
    systemsByClass_.clear();
    // upper_bound puts the new system behind those of equal order, so equals keep the order they
    // were added in. A physics system added after the renderer still lands before it.
    auto after = std::upper_bound(systems_.begin(), systems_.end(), system->Order(),
                                  [](SystemOrder order, const auto& s) { return order < s->Order(); });
    return systems_.insert(after, std::move(system))->get();
}

Object* World::CreateObject(std::string name, Object* parent) {
    ++hierarchyVersion_;
    Object* target = parent ? parent : root_.get();
    auto owned = std::make_unique<Object>(*this, std::move(name));
    Object* o = owned.get();
    o->AttachTo(target, std::move(owned));
    o->UpdateActivation(target->activeInHierarchy_);
    return o;
}

// The active flag is applied once the whole tree is copied, and comes from the original's own
// flag, not from its parents. A template that is active in itself therefore gives an active copy,
// though its holder is inactive.
Object* World::Instantiate(const Object& original, Object* parent) {
    Object* copy = SceneLoader::CopyTree(*this, original, parent ? parent : root_.get());
    copy->SetActive(original.ActiveSelf());
    return copy;
}

void World::Destroy(Object* object) {
    if (!object || object->destroyed_ || object->holder_) return;
    // Deactivated while still attached to its parent, then detached. The graveyard owns it until
    // the next FlushDestroyed, so code running further up the stack can finish with it.
    object->UpdateActivation(false);
    object->MarkDestroyed();
    graveyard_.push_back(object->DetachFromParent());
}

void World::Destroy(Component* c) {
    if (!c || c->destroyed_) return;
    if (c->live_) ComponentDeactivated(*c);
    CancelInvoke(*c, {});
    StopTasks(*c);
    c->destroyed_ = true;
    c->Invalidate();
    auto& list = c->object_->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    // The component moves to the graveyard instead of being freed, which lets a component destroy
    // itself from its own Update.
    componentGraveyard_.push_back(std::move(*it));
    list.erase(it);
}

std::vector<Object*> World::Roots() const { return root_->Children(); }

std::vector<Object*> World::TemplateRoots() const { return templates_->Children(); }

void World::Preload(Object& root) {
    for (auto& s : systems_) s->Preload(root);
}

Object* World::Find(std::string_view path) const { return root_->Find(path); }

namespace {
// Shared by all worlds. When several prefixes match a name, the provider added first is used.
std::vector<std::pair<std::string, World::TemplateProvider>>& Providers() {
    static std::vector<std::pair<std::string, World::TemplateProvider>> providers;
    return providers;
}
}  // namespace

void World::AddTemplateProvider(std::string prefix, TemplateProvider provider) {
    Providers().emplace_back(std::move(prefix), std::move(provider));
}

Object* World::Template(std::string_view name) {
    if (auto it = templateIndex_.find(name); it != templateIndex_.end() && it->second->Alive()) return it->second;
    if (std::find(templatesLoading_.begin(), templatesLoading_.end(), name) != templatesLoading_.end())
        throw LoadError(Cat("template \"", name, "\" is made of itself"));
    templatesLoading_.emplace_back(name);
    // Pops the name on every way out, a thrown LoadError included; a name left behind would make
    // the next request look like a cycle. The list catches chains too: a needs b, b needs a.
    struct Done {
        std::vector<std::string>& loading;
        ~Done() { loading.pop_back(); }
    } done{templatesLoading_};
    Object* t = nullptr;
    auto provider = std::find_if(Providers().begin(), Providers().end(),
                                 [name](auto& p) { return name.starts_with(p.first); });
    if (provider != Providers().end())
        t = provider->second(*this, name, templates_.get());
    else
        t = SceneLoader::LoadTemplate(*this, std::string(name), templates_.get());
    // A null result is not indexed, so the next request tries again.
    if (t) templateIndex_[std::string(name)] = t;
    return t;
}

Object* World::AddTemplate(std::string name) {
    Object* t = CreateObject(name, templates_.get());
    templateIndex_[std::move(name)] = t;
    return t;
}

void World::LoadScene(std::string_view name) {
    // A scene asked for while another is being built (a notice that skips itself) follows it at once.
    if (inFrame_ || buildingScene_) {
        pendingScene_ = name;
        return;
    }
    std::string scene(name);
    // The file is read before ReplaceScene destroys anything, so a LoadError from reading reaches
    // the caller with the old scene intact.
    ReplaceScene(scene, SceneLoader::ReadScene(scene));
    // Only the last name asked for during a build is kept, and the loop runs until a build asks
    // for no other.
    while (!inFrame_ && !pendingScene_.empty()) {
        scene = std::exchange(pendingScene_, {});
        ReplaceScene(scene, SceneLoader::ReadScene(scene));
    }
}

void World::LoadPendingScene() {
    // The name is cleared before reading; otherwise a scene that cannot be read would keep the
    // loop in Frame going forever.
    std::string name = std::exchange(pendingScene_, {});
    nlohmann::json file;
    try {
        file = SceneLoader::ReadScene(name);
    } catch (const LoadError& e) {
        // Asked for by play (a button, a page): the game goes on in the scene it has.
        log::Error(Cat(e.what(), "; the scene ", sceneName_, " stays"));
        return;
    }
    ReplaceScene(name, file);
}

void World::ReplaceScene(const std::string& name, const nlohmann::json& file) {
    for (Object* o : Roots())
        if (!o->survive) Destroy(o);
    // The old objects get their OnDestroy and are freed before the new scene is built.
    FlushDestroyed();
    buildingScene_ = true;
    try {
        SceneLoader::Build(*this, file, SceneLoader::SceneFile(name), root_.get());
    } catch (...) {
        // Left set, the flag would make every later LoadScene outside a frame only queue its name.
        buildingScene_ = false;
        throw;
    }
    buildingScene_ = false;
    sceneName_ = name;
    ++sceneLoads_;
    for (auto& s : systems_) s->SceneLoaded();
    // The old scene and the files just read are freed; their pages need not stay with the program.
    ReleaseFreeMemory();
}

// The frame, in this order:
//   1. input (the systems' Input)
//   2. fixed ticks: as many fixed steps as the scaled time owes (a frame owes at most maximumDeltaTime);
//      after each, the systems' AfterFixedTick (physics steps and delivers its contacts and triggers);
//      then the systems' AfterFixedSteps (interpolated poses)
//   3. per-frame ticks
//   4. delayed calls that are due
//   5. resumed tasks
//   6. animation (the systems' Animate)
//   7. late ticks
//   8. deferred destroys, then a scene load asked for during the frame
//   9. render (the systems' Render)
// Start runs before a component's first tick of any kind. Within each step the systems run in
// SystemOrder (system.h): audio, animation, interface, network, physics, render.
void World::Frame(float dt) {
    gCurrent = this;
    inFrame_ = true;
    // The cap applies before the time scale: a frame of 0.5 s at scale 0.5 gives 1/3 * 0.5, about
    // 0.167 s of game time. The unscaled clock still takes the full 0.5 s.
    float scaled = std::min(dt, time_.maximumDeltaTime) * time_.timeScale;
    ++time_.frameCount;
    time_.unscaledDeltaTime = dt;
    time_.unscaledTime += dt;
    time_.deltaTime = scaled;
    time_.time += scaled;

    for (auto& s : systems_) s->Input();

    fixedAccumulator_ += scaled;
    // What is left over carries to the next frame: with a step of 0.02, a frame of 0.05 runs two
    // steps and keeps 0.01. A step of zero or less runs none, since it would never use up the
    // time.
    while (time_.fixedDeltaTime > 0 && fixedAccumulator_ + kFixedEpsilon >= time_.fixedDeltaTime) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        time_.fixedTime += time_.fixedDeltaTime;
        time_.inFixedStep = true;
        time_.deltaTime = time_.fixedDeltaTime;
        RunStarts();
        RunTick(kFixed);
        for (auto& s : systems_) s->AfterFixedTick();
        time_.inFixedStep = false;
        time_.deltaTime = scaled;
    }
    for (auto& s : systems_) s->AfterFixedSteps();

    RunStarts();
    RunTick(kUpdate);
    RunInvokes();
    RunTasks();
    for (auto& s : systems_) s->Animate();
    // Components made during the ticks, calls or tasks above get their Start here, so they join
    // this frame's late tick; their first Update comes next frame.
    RunStarts();
    RunTick(kLate);

    FlushDestroyed();
    while (!pendingScene_.empty()) LoadPendingScene();
    // No tick list is being walked at this point, so slots may move.
    CompactTicks();
    for (auto& s : systems_) s->Render();
    inFrame_ = false;
}

void World::Awaken(Component& c) {
    // Set before the call because FlushDestroyed gives OnDestroy only to components marked here.
    c.awoken_ = true;
    c.Awake();
}

// The first request walks the hierarchy; from then on AddLive and RemoveLive keep the list.
// Children are pushed in reverse so the first list is in hierarchy order, but later removals do
// not preserve that order.
const std::vector<Component*>& World::Live(const TypeInfo& type) const {
    if (auto it = live_.find(&type); it != live_.end()) return it->second;
    type.listedLive = true;
    std::vector<Component*>& list = live_[&type];
    std::vector<Object*> open{root_.get()};
    while (!open.empty()) {
        Object* o = open.back();
        open.pop_back();
        for (auto& c : o->components_)
            if (&c->Type() == &type && c->live_) c->liveSlot_ = static_cast<int>(list.size()), list.push_back(c.get());
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) open.push_back(it->get());
    }
    return list;
}

void World::AddLive(Component& c) {
    if (!c.Type().listedLive) return;
    auto it = live_.find(&c.Type());
    // listedLive belongs to the type and not to the world, so another world may have set it while
    // this one has no list.
    if (it == live_.end() || c.liveSlot_ >= 0) return;
    c.liveSlot_ = static_cast<int>(it->second.size());
    it->second.push_back(&c);
}

void World::RemoveLive(Component& c) {
    if (c.liveSlot_ < 0) return;
    std::vector<Component*>& list = live_[&c.Type()];
    Component* last = list.back();
    // Fills the gap with the last entry: removing A from [A, B, C] leaves [C, B], with C in slot
    // 0. When c is itself the last, its slot is written here too, so the reset to -1 must come
    // after.
    list[c.liveSlot_] = last;
    last->liveSlot_ = c.liveSlot_;
    list.pop_back();
    c.liveSlot_ = -1;
}

void World::ComponentActivated(Component& c) {
    ++hierarchyVersion_;
    c.live_ = true;
    c.OnEnable();
    // OnEnable may have switched the component off again, in which case it must not be listed or
    // queued.
    if (!c.live_) return;
    AddLive(c);
    if (!c.started_) {
        pendingStart_.push_back(Ref<Component>(&c));
        return;
    }
    const TypeInfo& t = c.Type();
    if (t.hasUpdate) AddTick(kUpdate, c);
    if (t.hasFixedUpdate) AddTick(kFixed, c);
    if (t.hasLateUpdate) AddTick(kLate, c);
}

void World::ComponentDeactivated(Component& c) {
    ++hierarchyVersion_;
    // Everything is unlisted before OnDisable runs, so that code already sees the component as not
    // live.
    c.live_ = false;
    RemoveLive(c);
    for (int t = 0; t < kTickCount; ++t) RemoveTick(static_cast<Tick>(t), c);
    c.OnDisable();
}

void World::RunStarts() {
    while (!pendingStart_.empty()) {
        // Start may activate further components, which queue into the emptied list while this
        // batch is walked; the outer loop then starts them in the same call.
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& ref : batch) {
            Component* c = ref.get();
            // A component switched off and on before its Start is queued twice, and the second
            // entry is skipped. One that is off now is dropped and queued again when next
            // activated.
            if (!c || c->started_ || !c->live_) continue;
            c->started_ = true;
            c->Start();
            if (!c->live_) continue;
            const TypeInfo& t = c->Type();
            if (t.hasUpdate) AddTick(kUpdate, *c);
            if (t.hasFixedUpdate) AddTick(kFixed, *c);
            if (t.hasLateUpdate) AddTick(kLate, *c);
        }
    }
}

void World::AddTick(Tick tick, Component& c) {
    if (c.tickSlot_[tick] >= 0) return;
    c.tickSlot_[tick] = static_cast<int>(ticks_[tick].size());
    ticks_[tick].push_back(&c);
}

void World::RemoveTick(Tick tick, Component& c) {
    int slot = c.tickSlot_[tick];
    if (slot < 0) return;
    // Blanked, not erased: RunTick may be walking this list, and the other components' slots must
    // stay right until CompactTicks renumbers them.
    ticks_[tick][slot] = nullptr;
    c.tickSlot_[tick] = -1;
    ticksHaveHoles_ = true;
}

void World::CompactTicks() {
    if (!ticksHaveHoles_) return;
    for (int t = 0; t < kTickCount; ++t) {
        auto& list = ticks_[t];
        list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
        for (size_t i = 0; i < list.size(); ++i) list[i]->tickSlot_[t] = static_cast<int>(i);
    }
    ticksHaveHoles_ = false;
}

void World::RunTick(Tick tick) {
    auto& list = ticks_[tick];
    // Components added during the pass wait for the next one.
    const size_t count = list.size();
    // Walked by index because an added component can reallocate the list.
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (!c) continue;
        switch (tick) {
            case kUpdate: c->Update(); break;
            case kFixed: c->FixedUpdate(); break;
            case kLate: c->LateUpdate(); break;
            default: break;
        }
    }
}

void World::Invoke(Component& c, std::string_view method, float delay, float rate) {
    if (!c.Type().FindMethod(method)) {
        log::Error(Cat(c.Type().name, " has no method ", method, " to invoke"));
        return;
    }
    // A negative rate means a single call. With delay 1 and rate 2 at game time 10, the calls fall
    // due at 11, 13, 15.
    invocations_.push_back({&c, std::string(method), time_.time + std::max(0.0f, delay), rate});
}

void World::CancelInvoke(const Component& c, std::string_view method) {
    for (auto& inv : invocations_)
        if (inv.owner == &c && (method.empty() || inv.method == method)) inv.cancelled = true;
}

bool World::IsInvoking(const Component& c, std::string_view method) const {
    for (auto& inv : invocations_)
        if (!inv.cancelled && inv.owner == &c && (method.empty() || inv.method == method)) return true;
    return false;
}

void World::RunInvokes() {
    const size_t count = invocations_.size();
    for (size_t i = 0; i < count; ++i) {
        // Calls may add invocations: index afresh each time.
        if (invocations_[i].cancelled || invocations_[i].due > time_.time) continue;
        // Owner and method are copied, and the entry is retired or moved on, before the call,
        // which may reallocate the list. A single call can thus invoke itself anew, and IsInvoking
        // no longer counts the one in progress.
        Component* owner = invocations_[i].owner;
        std::string method = invocations_[i].method;
        if (invocations_[i].rate < 0)
            invocations_[i].cancelled = true;
        else
            invocations_[i].due += std::max(invocations_[i].rate, 1e-4f);
        // While the owner's object is inactive the call is skipped but still used up: a single
        // call is lost, a repeating one keeps its rhythm.
        if (owner->object().ActiveInHierarchy()) owner->CallMethod(method);
    }
    std::erase_if(invocations_, [](const Invocation& inv) { return inv.cancelled; });
}

void World::StartTask(Component& c, Task task) {
    Task::Handle h = task.Release();
    if (!h) return;
    // The task has already run to its first wait, so it may be done. A finished coroutine stays
    // suspended at its end and its owner must destroy the frame.
    if (h.done() || !c.object().ActiveInHierarchy() || !c.Alive()) {
        h.destroy();
        return;
    }
    tasks_.push_back({&c, h});
}

void World::StopTasks(const Component& c) {
    // Only marked here: the task may be the one running now. Its frame is freed by the next sweep.
    for (auto& t : tasks_)
        if (t.owner == &c) t.cancelled = true;
}

void World::RunTasks() {
    const size_t count = tasks_.size();
    for (size_t i = 0; i < count; ++i) {
        if (tasks_[i].cancelled) continue;
        Task::Handle h = tasks_[i].handle;
        const TaskWait& w = h.promise().wait;
        // A wait never ends in the frame it began, so even Seconds(0) takes one frame: begun in
        // frame 7, it resumes in frame 8 at the earliest.
        bool ready = time_.frameCount > w.frame;
        switch (w.kind) {
            case TaskWait::Kind::seconds: ready = ready && time_.time + 1e-9 >= w.resumeAt; break;
            case TaskWait::Kind::unscaledSeconds: ready = ready && time_.unscaledTime + 1e-9 >= w.resumeAt; break;
            case TaskWait::Kind::until: ready = ready && (!w.condition || w.condition()); break;
            default: break;
        }
        if (!ready) continue;
        h.resume();
        if (h.done()) tasks_[i].cancelled = true;
    }
    SweepTasks();
}

void World::FlushDestroyed() {
    // Never called from inside a task, so every cancelled task is suspended and can be freed; freed before
    // the objects, since a task's locals may still point into its component.
    SweepTasks();
    // OnDestroy may destroy more, which lands in the emptied graveyards and takes another round.
    // Each round's objects are freed at the end of the loop body, after the sweep of tasks
    // cancelled meanwhile.
    while (!graveyard_.empty() || !componentGraveyard_.empty()) {
        auto objects = std::move(graveyard_);
        auto components = std::move(componentGraveyard_);
        graveyard_.clear();
        componentGraveyard_.clear();
        for (auto& c : components)
            if (c->awoken_) c->OnDestroy();
        for (auto& o : objects) o->CallOnDestroy();
        SweepTasks();
    }
    std::erase_if(pendingStart_, [](const Ref<Component>& r) { return !r; });
    std::erase_if(invocations_, [](const Invocation& inv) { return inv.cancelled; });
}

void World::SweepTasks() {
    std::erase_if(tasks_, [](TaskEntry& t) {
        if (t.cancelled) t.handle.destroy();
        return t.cancelled;
    });
}

// The error is logged and goes no further, so the coroutine reaches its final suspend and is freed
// like any finished task, while the frame goes on.
void Task::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        log::Error(Cat("a task ended with an error: ", e.what()));
    } catch (...) {
        log::Error("a task ended with an unknown error");
    }
}

Task& Task::operator=(Task&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = nullptr;
    }
    return *this;
}

// Release leaves the handle null, so only a task that was never handed to a world is destroyed
// here.
Task::~Task() {
    if (handle_) handle_.destroy();
}

}  // namespace engine
