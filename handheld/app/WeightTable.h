#pragma once
// One learning weight per entry, with their sum. Weights never fall below the
// table's minimum; review mode draws entries with a chance that follows them.

#include <cstddef>
#include <vector>

#include "platform/fileio/CoreFile.h"

class CRandomGenerator;
struct StateFileImage;

class CWeightTable {
 public:
  CWeightTable(float minimum, float initial) : initial_(initial), minimum_(minimum) {}

  // Appends the initial weight.
  void Add();
  // Appends `weight`, raised to the minimum when it lies below it (compared
  // in hundredths, truncated).
  void Add(float weight);
  // Weight i, or 0 when i is out of range.
  float Get(int i) const;
  int GetCount() const { return static_cast<int>(weights_.size()); }
  float GetSum() const { return sum_; }
  float GetInitial() const { return initial_; }
  float GetMinimum() const { return minimum_; }

  // An index drawn with a chance proportional to its weight, or -1.
  int PickIndex(CRandomGenerator& random) const;
  // Changes weight i by `delta`, never below the minimum; i out of range does nothing.
  void Adjust(int i, float delta);
  void Remove(int i);
  void AppendAll(const CWeightTable& other);

  // The state-file form (see StateFile.h). Both return the bytes transferred.
  size_t Write(fileio::CoreFile& file) const;
  // Takes initial weight and minimum from the file and adds every weight read.
  // A file that is short, holds an impossible count or values that are not
  // numbers leaves the table empty, so its count matches no lesson.
  size_t Read(fileio::CoreFile& file);
  // The same for a state file read whole: false, and the table left empty,
  // when its weights add up to no finite number.
  bool Take(const StateFileImage& image);

 private:
  float initial_;
  float sum_ = 0.0f;
  std::vector<float> weights_;
  float minimum_;
};
