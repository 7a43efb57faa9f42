#pragma once
// A growable array of values with checked positions. Storage grows
// geometrically, so appending stays cheap for very large lessons.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/classlib/InvalidArgError.h"

namespace classlib {

// Builds an item made without arguments by default-initialisation: a large
// plain record is not zeroed only to be filled at once (a lesson entry is
// 6 KB, and zeroing them took most of the time of reading a big lesson).
template <typename T>
class DefaultInitAllocator : public std::allocator<T> {
 public:
  template <typename U>
  struct rebind {
    using other = DefaultInitAllocator<U>;
  };
  using std::allocator<T>::allocator;
  template <typename U>
  void construct(U* place) noexcept(std::is_nothrow_default_constructible_v<U>) {
    ::new (static_cast<void*>(place)) U;
  }
  template <typename U, typename... Args>
  void construct(U* place, Args&&... args) {
    ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
  }
};

template <typename T>
class CGrowArray {
 public:
  int GetSize() const { return static_cast<int>(items_.size()); }
  bool IsEmpty() const { return items_.empty(); }

  // Raises CInvalidArgError for an index outside [0, size).
  T& GetAt(int index) {
    Check(index, GetSize());
    return items_[static_cast<size_t>(index)];
  }
  const T& GetAt(int index) const {
    Check(index, GetSize());
    return items_[static_cast<size_t>(index)];
  }
  T& operator[](int index) { return GetAt(index); }
  const T& operator[](int index) const { return GetAt(index); }

  int Add(const T& item) {
    items_.push_back(item);
    return GetSize() - 1;
  }
  // Appends a default-initialised item and returns it, so a large item can be
  // filled in place instead of being built and then copied; the fields of a
  // plain record are unset until the caller fills them.
  T& AddNew() { return items_.emplace_back(); }

  // Inserts before `index`; an index equal to the size appends.
  void InsertAt(int index, const T& item) {
    Check(index, GetSize() + 1);
    T copy = item;  // `item` may live in this array, which may move
    items_.emplace_back();
    std::move_backward(items_.begin() + index, items_.end() - 1, items_.end());
    items_[static_cast<size_t>(index)] = copy;
  }
  void RemoveAt(int index) {
    Check(index, GetSize());
    items_.erase(items_.begin() + index);
  }
  void RemoveAll() {
    items_.clear();
    items_.shrink_to_fit();
  }
  void Swap(CGrowArray& other) noexcept { items_.swap(other.items_); }
  void Reserve(int count) {
    if (count > 0) items_.reserve(static_cast<size_t>(count));
  }

 private:
  static void Check(int index, int limit) {
    if (index < 0 || index >= limit) throw CInvalidArgError("index outside the array");
  }

  std::vector<T, DefaultInitAllocator<T>> items_;
};

}  // namespace classlib
