#pragma once
// The run-time library's pseudo-random generator as the study program uses
// it: values 0 to 32767, seeded explicitly from the time of day. The program
// shares one generator; tests give a deck their own with a fixed seed clock.

#include <cstdint>

class CRandomGenerator {
 public:
  using SeedClock = uint32_t (*)();

  explicit CRandomGenerator(SeedClock clock = TimeOfDaySeed) : clock_(clock) {}

  // The generator every deck uses unless it is handed another.
  static CRandomGenerator& Shared();
  // (minute x 2 + second) x 1000 + millisecond of the local time of day.
  static uint32_t TimeOfDaySeed();

  void Seed(uint32_t seed) { state_ = seed; }
  void SeedFromClock() { Seed(clock_()); }
  // The next value, 0 to 32767.
  int Next();
  // An index in 0 .. count - 1 from one value: int(u x count) with
  // u = value / 32768.0 narrowed to single precision. 0 when count < 1.
  int NextIndex(int count);

 private:
  SeedClock clock_;
  uint32_t state_ = 1;
};

// int() of a single-precision value, truncating toward zero, saturated at
// the ends of the range (NaN gives 0) so that no input is undefined.
int TruncToInt(float value);
