#pragma once
// A scene object: name, layer, own active flag, parent and ordered children, a transform and components.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/core/type_info.h"

namespace engine {

class World;

// c as a T, or nullptr: a cast the first time a component of c's type is asked for a T, a table entry after.
template <class T>
T* ComponentAs(Component* c) {
    const TypeInfo& type = c->Type();
    const auto id = static_cast<size_t>(TypeQueryId<T>());
    if (id >= type.isA.size()) type.isA.resize(id + 1, -1);
    if (type.isA[id] < 0) type.isA[id] = dynamic_cast<T*>(c) != nullptr;
    if (!type.isA[id]) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(c);
    else return dynamic_cast<T*>(c);
}

class Object : public Trackable {
public:
    Object(World& world, std::string name);
    ~Object() override;

    std::string name;
    int layer = 0;
    // Kept when another scene loads.
    bool survive = false;

    World& world() const { return world_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // Own flag; active in the hierarchy means this flag and every ancestor's.
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // nullptr for a root of the scene (or of a template).
    Object* Parent() const { return parent_ && !parent_->holder_ ? parent_ : nullptr; }
    size_t ChildCount() const { return children_.size(); }
    Object* Child(size_t index) const { return children_[index].get(); }
    // A copy, so that the caller may destroy or move children while walking it.
    std::vector<Object*> Children() const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(ChildCount())); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // Moves under another parent (nullptr: a root of the scene). keepWorld keeps the world placement;
    // otherwise the local placement is kept.
    void SetParent(Object* parent, bool keepWorld = true);
    bool IsDescendantOf(const Object& ancestor) const;

    // Direct child by name.
    Object* FindChild(std::string_view childName) const;
    // Path of child names separated by "/" below this object ("Body/Head").
    Object* Find(std::string_view path) const;
    // Depth first below this object (not the object itself), children in order; the first match wins.
    Object* FindDeep(std::string_view childName) const;
    // Names from the root down to this object, joined by "/".
    std::string Path() const;

    template <class T>
    T* AddComponent() {
        return static_cast<T*>(AddComponent(T::StaticType()));
    }
    Component* AddComponent(const TypeInfo& type);
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = ComponentAs<T>(c.get()); t && c->Alive()) return t;
        return nullptr;
    }
    // The component of a direct child by name; nullptr when either is missing.
    template <class T>
    T* GetComponentInChild(std::string_view childName) const {
        Object* child = FindChild(childName);
        return child ? child->GetComponent<T>() : nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = ComponentAs<T>(c.get()); t && c->Alive()) out.push_back(t);
    }
    // This object first, then its descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        GetComponents(out);
        for (auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
    }
    Component* GetComponent(const TypeInfo& type) const;
    size_t ComponentCount() const { return components_.size(); }
    Component* ComponentAt(size_t index) const { return components_[index].get(); }

    // Calls a registered method by name on every component that has it; false when none had it.
    bool SendMessage(std::string_view method, std::string_view argument = {});

private:
    friend class World;
    friend class Component;

    void UpdateActivation(bool parentActive);
    void MarkDestroyed();
    void CallOnDestroy();
    std::unique_ptr<Object> DetachFromParent();
    void AttachTo(Object* parent, std::unique_ptr<Object> self, int index = -1);

    World& world_;
    Transform transform_{*this};
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;
    bool holder_ = false;  // the world's hidden parent of the scene's roots or of the templates
    Object* parent_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
