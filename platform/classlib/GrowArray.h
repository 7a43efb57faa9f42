#pragma once
// A growable array of values with checked positions. Room grows as items
// arrive: doubling while the array is small, then by at most kMostGrowth
// items a step, so appending stays cheap and the room held beyond the items
// stays bounded.

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/classlib/InvalidArgError.h"

namespace classlib {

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

  static constexpr size_t kMostGrowth = 65536;

  int Add(const T& item) {
    T copy = item;  // `item` may live in this array, which may move
    MakeRoom();
    items_.push_back(std::move(copy));
    return GetSize() - 1;
  }
  // Appends an item made without arguments and returns it, to be filled in place.
  T& AddNew() {
    MakeRoom();
    return items_.emplace_back();
  }

  // Inserts before `index`; an index equal to the size appends.
  void InsertAt(int index, const T& item) {
    Check(index, GetSize() + 1);
    T copy = item;  // `item` may live in this array, which may move
    MakeRoom();
    items_.emplace_back();
    std::move_backward(items_.begin() + index, items_.end() - 1, items_.end());
    items_[static_cast<size_t>(index)] = std::move(copy);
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
  // Items that fit before the array must grow.
  size_t GetCapacity() const { return items_.capacity(); }

 private:
  // Room for one more item.
  void MakeRoom() {
    if (items_.size() < items_.capacity()) return;
    items_.reserve(items_.size() + std::clamp<size_t>(items_.size(), 4, kMostGrowth));
  }
  static void Check(int index, int limit) {
    if (index < 0 || index >= limit) throw CInvalidArgError("index outside the array");
  }

  std::vector<T> items_;
};

}  // namespace classlib
