#pragma once

#include <memory>

namespace engine {

// Shared by an object and every handle to it; the object clears `alive` when it is destroyed,
// so a handle outliving its object reads false instead of dangling.
struct LifeToken {
  bool alive = true;
};

// Base of everything that handles may point at.
class Object {
 public:
  Object() : token_(std::make_shared<LifeToken>()) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { token_->alive = false; }

  [[nodiscard]] bool Alive() const { return token_->alive; }
  [[nodiscard]] const std::shared_ptr<LifeToken>& Token() const { return token_; }

 protected:
  void MarkDead() { token_->alive = false; }

 private:
  std::shared_ptr<LifeToken> token_;
};

// Weak handle: tests false once the object is destroyed ("if the item still exists").
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : ptr_(object), token_(object ? object->Token() : nullptr) {}
  template <class U>
  Ref(const Ref<U>& other) : ptr_(other.Raw()), token_(other.TokenPtr()) {}

  [[nodiscard]] T* Get() const { return token_ && token_->alive ? ptr_ : nullptr; }
  explicit operator bool() const { return token_ && token_->alive; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  void Reset() { *this = Ref(); }

  // Same object, whether or not it is still alive.
  [[nodiscard]] bool Is(const T* object) const { return ptr_ == object && ptr_ != nullptr; }
  bool operator==(const Ref& other) const { return ptr_ == other.ptr_; }

  [[nodiscard]] T* Raw() const { return ptr_; }
  [[nodiscard]] const std::shared_ptr<LifeToken>& TokenPtr() const { return token_; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<LifeToken> token_;
};

// Cast a handle down, keeping its liveness.
template <class T, class U>
[[nodiscard]] Ref<T> RefCast(const Ref<U>& ref) {
  T* cast = dynamic_cast<T*>(ref.Get());
  return cast ? Ref<T>(cast) : Ref<T>();
}

}  // namespace engine
