#pragma once
// Weak handles: a Ref reads as absent once its target is destroyed.
#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

// Base of everything a Ref can point to (objects and components).
class Trackable {
public:
    Trackable() : cell_(std::make_shared<Trackable*>(this)) {}
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    virtual ~Trackable() { *cell_ = nullptr; }
    // False once destroyed (even before the memory is released at the end of the frame).
    bool Alive() const { return *cell_ != nullptr; }

protected:
    void Invalidate() { *cell_ = nullptr; }

private:
    template <class>
    friend class Ref;
    std::shared_ptr<Trackable*> cell_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) cell_ = static_cast<const Trackable*>(target)->cell_;
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return cell_ && *cell_ ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }
    void reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    std::shared_ptr<Trackable*> cell_;
    T* ptr_ = nullptr;
};

}  // namespace engine
