/*
 * Keeps the object tree, in which each object owns its children and components. SetActive and
 * SetParent both end in UpdateActivation, which walks down the branch and has the world wake,
 * start or stop components as the combined state changes. Changing parents hands ownership from
 * one child list to another. MarkDestroyed and CallOnDestroy are separate passes over a branch,
 * and neither frees memory.
 */
#include "engine/core/object.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/type_info.h"
#include "engine/core/world.h"

namespace engine {

Object::Object(World& world, std::string objectName) : name(std::move(objectName)), world_(world) {}

Object::~Object() {
    // Children and components go first, while this object is still whole.
    children_.clear();
    components_.clear();
}

void Object::SetActive(bool active) {
    if (active == activeSelf_) return;
    activeSelf_ = active;
    world_.HierarchyChanged();
    UpdateActivation(parent_ && parent_->activeInHierarchy_);
}

void Object::UpdateActivation(bool parentActive) {
    bool now = parentActive && activeSelf_ && !destroyed_;
    // Children depend on their parent only through this flag, so when it is unchanged the branch
    // below needs no visit.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Indexes, not iterators: callbacks may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.destroyed_) continue;
        if (now) {
            if (!c.awoken_) world_.Awaken(c);
            // activeInHierarchy_ is read again in case waking the component switched the object
            // off.
            if (c.enabled_ && !c.live_ && activeInHierarchy_) world_.ComponentActivated(c);
        } else {
            if (c.live_) world_.ComponentDeactivated(c);
            // Hiding an object ends its delayed calls and tasks, enabled or not.
            world_.CancelInvoke(c, {});
            world_.StopTasks(c);
        }
    }
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActivation(activeInHierarchy_);
}

std::vector<Object*> Object::Children() const {
    std::vector<Object*> out;
    out.reserve(children_.size());
    for (auto& c : children_) out.push_back(c.get());
    return out;
}

int Object::SiblingIndex() const {
    if (!parent_) return 0;
    auto& sibs = parent_->children_;
    for (size_t i = 0; i < sibs.size(); ++i)
        if (sibs[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Object::SetSiblingIndex(int index) {
    world_.HierarchyChanged();
    if (!parent_) return;
    auto& sibs = parent_->children_;
    int from = SiblingIndex();
    auto self = std::move(sibs[from]);
    sibs.erase(sibs.begin() + from);
    // The range is taken after the removal, so index is the final place: moving A to 1 in A, B, C
    // gives B, A, C.
    index = std::clamp(index, 0, static_cast<int>(sibs.size()));
    sibs.insert(sibs.begin() + index, std::move(self));
}

bool Object::IsDescendantOf(const Object& ancestor) const {
    for (const Object* p = parent_; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

// Needs a parent. The returned pointer is the object's only owner, so dropping it destroys the
// object.
std::unique_ptr<Object> Object::DetachFromParent() {
    auto& sibs = parent_->children_;
    auto it = std::find_if(sibs.begin(), sibs.end(), [this](auto& c) { return c.get() == this; });
    auto self = std::move(*it);
    sibs.erase(it);
    parent_ = nullptr;
    return self;
}

void Object::AttachTo(Object* parent, std::unique_ptr<Object> self, int index) {
    parent_ = parent;
    auto& sibs = parent->children_;
    if (index < 0 || index > static_cast<int>(sibs.size())) index = static_cast<int>(sibs.size());
    sibs.insert(sibs.begin() + index, std::move(self));
    transform_.ParentChanged();
}

void Object::SetParent(Object* parent, bool keepWorld) {
    world_.HierarchyChanged();
    if (destroyed_) return;
    Object* target = parent ? parent : world_.root_.get();
    if (target == parent_) return;
    // Either case would cut the branch off from the tree in a loop of owners.
    if (target == this || target->IsDescendantOf(*this)) {
        log::Error(Cat("cannot put \"", name, "\" under its own descendant \"", target->name, "\""));
        return;
    }
    // Read before the move, since afterwards they would be worked out from the new parent.
    Vec3 position = transform_.Position();
    Quat rotation = transform_.Rotation();
    Vec3 scale = transform_.LossyScale();
    AttachTo(target, DetachFromParent());
    if (keepWorld) {
        Transform& pt = target->transform_;
        bool root = target->holder_;
        Vec3 ps = root ? Vec3::One() : pt.LossyScale();
        // A parent scale of 0 cannot be divided out, so the world value is kept; otherwise world 6
        // under scale 2 becomes local 3.
        auto safe = [](float a, float b) { return b != 0 ? a / b : a; };
        transform_.SetLocal(root ? position : pt.InverseTransformPoint(position),
                            root ? rotation : (pt.Rotation().Inverse() * rotation).Normalized(),
                            {safe(scale.x, ps.x), safe(scale.y, ps.y), safe(scale.z, ps.z)});
    }
    // Comes last, so components started here find the object in its final place.
    UpdateActivation(target->activeInHierarchy_);
}

Object* Object::FindChild(std::string_view childName) const {
    for (auto& c : children_)
        if (c->name == childName) return c.get();
    return nullptr;
}

Object* Object::Find(std::string_view path) const {
    const Object* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        // Empty parts are skipped, so /a//b equals a/b and an empty path gives this object. Only
        // the first child of each name is followed, with no second try.
        if (!part.empty()) at = at->FindChild(part);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Object*>(at);
}

// Searches a child's whole branch before the next sibling, so a deep match under the first child
// beats a direct second child.
Object* Object::FindDeep(std::string_view childName) const {
    for (auto& c : children_) {
        if (c->name == childName) return c.get();
        if (Object* found = c->FindDeep(childName)) return found;
    }
    return nullptr;
}

std::string Object::Path() const {
    std::string path = name;
    for (const Object* p = Parent(); p; p = p->Parent()) path = p->name + "/" + path;
    return path;
}

Component* Object::AddComponent(const TypeInfo& type) {
    auto owned = type.create();
    Component* c = owned.get();
    // The owner and the list entry are set before Awaken, so the component is already in place
    // when it wakes. On an inactive object, waking waits for UpdateActivation.
    c->object_ = this;
    components_.push_back(std::move(owned));
    if (activeInHierarchy_) {
        world_.Awaken(*c);
        if (c->enabled_ && activeInHierarchy_) world_.ComponentActivated(*c);
    }
    return c;
}

Component* Object::GetComponent(const TypeInfo& type) const {
    // Compares type addresses, so asking for a base type does not find a derived component.
    for (auto& c : components_)
        if (&c->Type() == &type && c->Alive()) return c.get();
    return nullptr;
}

bool Object::SendMessage(std::string_view method, std::string_view argument) {
    bool any = false;
    // A method may take this object with it: outside a frame a scene it loads replaces the old one at once.
    Ref<Object> self(this);
    for (size_t i = 0; self && i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (!c.Alive()) continue;
        if (const MethodFn* fn = c.Type().FindMethod(method)) {
            (*fn)(c, argument);
            any = true;
        }
    }
    return any;
}

// Flags the whole branch and ends its delayed calls and tasks; the objects stay in their lists.
void Object::MarkDestroyed() {
    destroyed_ = true;
    for (auto& c : components_) {
        world_.CancelInvoke(*c, {});
        world_.StopTasks(*c);
        c->destroyed_ = true;
        c->Invalidate();
    }
    for (auto& child : children_) child->MarkDestroyed();
    Invalidate();
}

void Object::CallOnDestroy() {
    // A component that never awoke gets no OnDestroy. Parents are told before their children.
    for (auto& c : components_)
        if (c->awoken_) c->OnDestroy();
    for (auto& child : children_) child->CallOnDestroy();
}

}  // namespace engine
