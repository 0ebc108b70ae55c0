// Intrusive reference counting: every kit object counts its holders and
// deletes itself when the last one lets go.
#pragma once

#include <cstdint>
#include <utility>

class OdRxObject {
 public:
  OdRxObject() = default;
  OdRxObject(const OdRxObject&) = delete;
  OdRxObject& operator=(const OdRxObject&) = delete;
  virtual ~OdRxObject() = default;

  void addRef() const { ++refCount_; }
  void release() const {
    if (--refCount_ == 0) delete this;
  }

 private:
  mutable uint32_t refCount_ = 0;
};

template <class T>
class OdSmartPtr {
 public:
  OdSmartPtr() = default;
  OdSmartPtr(std::nullptr_t) {}
  OdSmartPtr(T* object) : object_(object) {
    if (object_) object_->addRef();
  }
  OdSmartPtr(const OdSmartPtr& other) : OdSmartPtr(other.object_) {}
  OdSmartPtr(OdSmartPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  template <class U>
  OdSmartPtr(const OdSmartPtr<U>& other) : OdSmartPtr(other.get()) {}
  ~OdSmartPtr() { release(); }

  OdSmartPtr& operator=(OdSmartPtr other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }

  T* get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }
  bool isNull() const { return object_ == nullptr; }

  // Drops this holder's reference; the pointer becomes null.
  void release() {
    if (object_) std::exchange(object_, nullptr)->release();
  }

 private:
  T* object_ = nullptr;
};

using OdRxObjectPtr = OdSmartPtr<OdRxObject>;

// The cast every kit class carries: null when the object is of another class.
#define ODRX_DECLARE_CAST(ClassName)                                   \
  static OdSmartPtr<ClassName> cast(const OdRxObject* object) {       \
    return dynamic_cast<ClassName*>(const_cast<OdRxObject*>(object)); \
  }                                                                   \
  template <class Other>                                              \
  static OdSmartPtr<ClassName> cast(const OdSmartPtr<Other>& object) { \
    return cast(object.get());                                        \
  }

// The cast, and creation with one reference held by the returned pointer.
#define ODRX_DECLARE_MEMBERS(ClassName) \
  ODRX_DECLARE_CAST(ClassName)          \
  static OdSmartPtr<ClassName> createObject() { return new ClassName(); }
