// A non-owning reference to a display object that empties itself when the object dies.
#pragma once

#include <memory>

namespace surface {

// Holds a display object (or any class derived from it) without owning it. Once the
// object has been removed from the tree (replaced at its depth, removed, or its
// parent died) get() returns nullptr, even if its memory still exists for the rest
// of the current event. Tweens, registries and listener lists hold these.
//
// T must derive from surface::DisplayObject (the object provides lifeToken()).
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(T* object)  // NOLINT: implicit on purpose, a Weak stands where a pointer did
        : ptr_(object) {
        if (object) token_ = object->lifeToken();
    }
    template <class U>
    Weak(const Weak<U>& other)  // NOLINT: upcast like a pointer
        : token_(other.token_), ptr_(other.ptr_) {}

    // The object, or nullptr once it has died.
    T* get() const { return token_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool expired() const { return get() == nullptr; }
    void reset() {
        token_.reset();
        ptr_ = nullptr;
    }

    friend bool operator==(const Weak& a, const Weak& b) { return a.get() == b.get(); }
    friend bool operator==(const Weak& a, const T* b) { return a.get() == b; }

private:
    template <class U>
    friend class Weak;
    std::weak_ptr<const void> token_;
    T* ptr_ = nullptr;
};

}  // namespace surface
