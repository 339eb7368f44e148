// Weak references between objects and components.
//
// Components keep references to objects and components that may be removed before them: a
// group list, a homing target, a path object. Every object and component owns an `Anchor`,
// a small shared flag that removal clears at once. A `Ref<T>` holds the anchor and a raw
// pointer, and reads as none as soon as the anchor is cleared, so nothing dangles even though
// the memory itself is freed only at the end of the frame.
//
// Rejected: ids looked up in a map on every access (a hash lookup per read in the hot loops of
// projectiles), and shared ownership of objects (removal must be immediate and certain).
#pragma once

#include <memory>

namespace tf {

struct Anchor {
    bool alive = true;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), anchor_(p ? p->anchor() : nullptr) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o)
        : ptr_(o.get()), anchor_(ptr_ ? o.anchorPtr() : nullptr) {}

    T* get() const { return anchor_ && anchor_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() {
        ptr_ = nullptr;
        anchor_.reset();
    }
    const std::shared_ptr<Anchor>& anchorPtr() const { return anchor_; }

  private:
    T* ptr_ = nullptr;
    std::shared_ptr<Anchor> anchor_;
};

}  // namespace tf
