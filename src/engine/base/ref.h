#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>

namespace zt {

/// Thrown when an empty `Ref` or `Asset` is followed.
class EmptyRefError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
  [[noreturn]] static void Throw(const char* where);
};

/// The base of whatever a `Ref` can point at or can own a listener. Main thread only.
class Tracked {
 public:
  Tracked();
  Tracked(const Tracked&) : Tracked() {}
  Tracked& operator=(const Tracked&) { return *this; }
  virtual ~Tracked();

 protected:
  /// Empties every `Ref` to this, ahead of the destructor.
  void Expire();

 private:
  template <class T>
  friend class Ref;

  uint32_t* slot_;  ///< Outlives this object, and counts its occupants.
  uint32_t generation_;
};

/// A handle that tests false once its target is destroyed, and throws when followed while empty.
/// `T` needs to be complete only where a handle is made or converted.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : target_(target) {
    if (!target) return;
    const Tracked& tracked = *target;
    slot_ = tracked.slot_;
    generation_ = tracked.generation_;
  }
  template <class U>
  requires std::convertible_to<U*, T*> Ref(U& target) : Ref(static_cast<T*>(&target)) {}
  template <class U>
  requires(!std::same_as<U, T> && std::convertible_to<U*, T*>) Ref(const Ref<U>& other)
      : Ref(static_cast<T*>(other.Get())) {}

  explicit operator bool() const { return slot_ && *slot_ == generation_; }
  /// The target, or null. Do not keep it beyond the frame.
  T* Get() const { return *this ? target_ : nullptr; }
  T* operator->() const {
    if (!*this) [[unlikely]]
      EmptyRefError::Throw(__PRETTY_FUNCTION__);
    return target_;
  }
  T& operator*() const { return *operator->(); }

  /// Empty unless the target is a `U`.
  template <class U>
  Ref<U> As() const {
    return dynamic_cast<U*>(Get());
  }

  /// Handles are equal when they were made from the same target, so a map keeps working after its keys have died.
  bool operator==(const Ref& other) const { return slot_ == other.slot_ && generation_ == other.generation_; }
  bool operator==(std::nullptr_t) const { return !*this; }
  size_t Hash() const { return reinterpret_cast<uintptr_t>(slot_) >> 2; }

 private:
  T* target_ = nullptr;
  const uint32_t* slot_ = nullptr;
  uint32_t generation_ = 0;
};

template <class T>
Ref(T&) -> Ref<T>;
template <class T>
Ref(Ref<T>&) -> Ref<T>;

/// Shared ownership of a mesh, texture, clip, template or record. Like a `Ref`, it throws when followed while empty.
template <class T>
class Asset : public std::shared_ptr<T> {
 public:
  using std::shared_ptr<T>::shared_ptr;
  Asset() = default;
  Asset(std::shared_ptr<T> pointer) : std::shared_ptr<T>(std::move(pointer)) {}

  T* operator->() const {
    if (!this->get()) [[unlikely]]
      EmptyRefError::Throw(__PRETTY_FUNCTION__);
    return this->get();
  }
  T& operator*() const { return *operator->(); }
};

template <class T, class... Args>
Asset<T> MakeAsset(Args&&... args) {
  return std::make_shared<T>(std::forward<Args>(args)...);
}

}  // namespace zt

template <class T>
struct std::hash<zt::Ref<T>> {
  size_t operator()(const zt::Ref<T>& ref) const { return ref.Hash(); }
};

template <class T>
struct std::hash<zt::Asset<T>> : std::hash<std::shared_ptr<T>> {};
