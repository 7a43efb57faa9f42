/*
 * Keeps a vector of float weights and a running sum that every mutating method updates in step, so
 * drawing never re-adds the weights. Weights are compared with the minimum in truncated
 * hundredths: Add raises low ones, Adjust clamps, and Read and Take rebuild the table through Add.
 */
#include "handheld/app/WeightTable.h"

#include <cmath>

#include "handheld/app/RandomGenerator.h"
#include "handheld/app/StateFile.h"

namespace {
// This truncates toward zero, so 0.999 gives 99 and 1.004 gives 100.
int Hundredths(float value) { return TruncToInt(value * 100.0f); }
}  // namespace

void CWeightTable::Add() {
  weights_.push_back(initial_);
  sum_ += initial_;
}

void CWeightTable::Add(float weight) {
  if (Hundredths(weight) < Hundredths(minimum_)) weight = minimum_;
  weights_.push_back(weight);
  sum_ += weight;
}

float CWeightTable::Get(int i) const {
  if (i < 0 || i >= GetCount()) return 0.0f;
  return weights_[static_cast<size_t>(i)];
}

int CWeightTable::PickIndex(CRandomGenerator& random) const {
  constexpr float kOneIn32767 = 3.0518509e-05f;
  // Next yields 0 to 32767 and the constant is about 1/32767, so r spans 0 to the sum. With
  // weights 1 and 3 and a Next of 16384, r is about 2.0 and the target is 200. The running sum
  // first exceeds that at 400, which picks index 1.
  float r = static_cast<float>(random.Next()) * sum_ * kOneIn32767;
  int target = Hundredths(r);
  float running = 0.0f;
  for (size_t i = 0; i < weights_.size(); ++i) {
    running += weights_[i];
    if (Hundredths(running) > target) return static_cast<int>(i);
  }
  return -1;
}

void CWeightTable::Adjust(int i, float delta) {
  if (i < 0 || i >= GetCount()) return;
  float& weight = weights_[static_cast<size_t>(i)];
  float updated = weight + delta;
  if (Hundredths(updated) > Hundredths(minimum_)) {
    sum_ += delta;
    weight = updated;
  } else {
    // Clamping removes only the part above the minimum from the sum: 1.5 adjusted by -1 becomes
    // 1.0, and the sum drops by 0.5.
    sum_ -= weight - minimum_;
    weight = minimum_;
  }
}

void CWeightTable::Remove(int i) {
  if (i < 0 || i >= GetCount()) return;
  sum_ -= weights_[static_cast<size_t>(i)];
  weights_.erase(weights_.begin() + i);
}

void CWeightTable::AppendAll(const CWeightTable& other) {
  weights_.reserve(weights_.size() + other.weights_.size());
  for (float weight : other.weights_) Add(weight);
}

size_t CWeightTable::Write(fileio::CoreFile& file) const {
  std::string bytes = EncodeStateFile(initial_, sum_, minimum_, weights_);
  return file.Write(bytes.data(), bytes.size());
}

size_t CWeightTable::Read(fileio::CoreFile& file) {
  weights_.clear();
  sum_ = 0.0f;
  StateFileImage image;
  size_t transferred = 0;
  if (ReadStateFile(file, image, &transferred) == StateFileError::kNone) Take(image);
  return transferred;
}

bool CWeightTable::Take(const StateFileImage& image) {
  weights_.clear();
  sum_ = 0.0f;
  // A header value that is not a finite number keeps the table's own default.
  if (std::isfinite(image.initial)) initial_ = image.initial;
  if (std::isfinite(image.minimum)) minimum_ = image.minimum;
  weights_.reserve(image.weights.size());
  for (float weight : image.weights) Add(weight);
  if (!std::isfinite(sum_)) {
    // Weights so large that their sum overflows: as unreadable as a damaged file.
    weights_.clear();
    sum_ = 0.0f;
    return false;
  }
  return true;
}
