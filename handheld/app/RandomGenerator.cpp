#include "handheld/app/RandomGenerator.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>

CRandomGenerator& CRandomGenerator::Shared() {
  static CRandomGenerator shared;
  return shared;
}

uint32_t CRandomGenerator::TimeOfDaySeed() {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &seconds);
#else
  localtime_r(&seconds, &local);
#endif
  auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  return static_cast<uint32_t>((local.tm_min * 2 + local.tm_sec) * 1000 + millis);
}

// The classic linear congruential generator of the C run-time libraries.
int CRandomGenerator::Next() {
  state_ = state_ * 214013u + 2531011u;
  return static_cast<int>((state_ >> 16) & 0x7FFF);
}

int CRandomGenerator::NextIndex(int count) {
  if (count < 1) return 0;
  float u = static_cast<float>(Next() / 32768.0);
  int index = TruncToInt(u * static_cast<float>(count));
  // Rounding of a huge count to single precision must not give an index past the end.
  return index < count ? index : count - 1;
}

int TruncToInt(float value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483648.0f) return std::numeric_limits<int>::max();
  if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}
