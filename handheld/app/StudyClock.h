#pragma once
// The clock of Spaced mode, and its study days. Times are whole minutes since
// 1970-01-01 00:00 UTC. A study day starts at 4 a.m. local time, so that an
// evening session past midnight still counts as that evening's day; study
// day 0 is the one that starts at 4 a.m. local time on 1970-01-01.
// The local time's offset comes from the clock, so tests choose it.

#include <cstdint>
#include <string>

class CStudyClock {
 public:
  virtual ~CStudyClock() = default;
  virtual int64_t NowMinutes() const = 0;
  // Local time minus UTC, in minutes (540 in Japan).
  virtual int LocalOffsetMinutes() const = 0;

  // The computer's clock and time zone.
  static CStudyClock& System();
};

// A clock that stands still until it is moved: tests, and tools told a time.
class CFixedClock : public CStudyClock {
 public:
  CFixedClock(int64_t nowMinutes = 0, int offsetMinutes = 0) : now_(nowMinutes), offset_(offsetMinutes) {}
  int64_t NowMinutes() const override { return now_; }
  int LocalOffsetMinutes() const override { return offset_; }
  void Set(int64_t nowMinutes) { now_ = nowMinutes; }
  void Advance(int64_t minutes) { now_ += minutes; }
  void SetOffset(int offsetMinutes) { offset_ = offsetMinutes; }

 private:
  int64_t now_;
  int offset_;
};

constexpr int kStudyDayStartMinutes = 4 * 60;
constexpr int kMinutesPerDay = 24 * 60;

int64_t StudyDayOf(int64_t minutes, int offsetMinutes);
// The UTC minute at which study day `day` starts.
int64_t StudyDayStart(int64_t day, int offsetMinutes);
// Days since 1970-01-01 of a calendar date, and back ("2024-05-01").
int64_t DaysFromCivil(int year, int month, int day);
std::string CivilDate(int64_t days);
