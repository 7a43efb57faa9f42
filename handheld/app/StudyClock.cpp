/*
 * Supplies the computer's clock and the date arithmetic behind study days. SystemClock turns
 * time() into UTC minutes and derives the local offset from localtime. StudyDayOf and
 * StudyDayStart convert between UTC minutes and study-day numbers, given an offset and the 4 a.m.
 * start. DaysFromCivil and CivilDate convert between calendar dates and day counts. FloorDiv
 * rounds toward negative infinity everywhere, so times before the epoch still fall on the right
 * day.
 */
#include "handheld/app/StudyClock.h"

#include <ctime>

namespace {

// C++ division truncates toward zero, so one is subtracted when there is a remainder and the signs
// differ: FloorDiv(-1, 60) is 0 - 1 = -1, not 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

class SystemClock : public CStudyClock {
 public:
  int64_t NowMinutes() const override { return FloorDiv(static_cast<int64_t>(std::time(nullptr)), 60); }
  // The local calendar time read as if it were UTC, less the UTC time:
  // localtime is all the run-time libraries of both platforms share.
  int LocalOffsetMinutes() const override {
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    // With no local time available, the offset is 0 and study days follow UTC.
    if (!local) return 0;
    const int64_t localMinutes =
        DaysFromCivil(local->tm_year + 1900, local->tm_mon + 1, local->tm_mday) * kMinutesPerDay +
        local->tm_hour * 60 + local->tm_min;
    // Both sides come from the same `now` with seconds dropped, so the difference is a whole
    // number of minutes: at 09:00 local on a UTC 00:00 the result is 540.
    return static_cast<int>(localMinutes - FloorDiv(static_cast<int64_t>(now), 60));
  }
};

}  // namespace

CStudyClock& CStudyClock::System() {
  static SystemClock clock;
  return clock;
}

int64_t StudyDayOf(int64_t minutes, int offsetMinutes) {
  // Shifting back by 240 puts the day boundary at 4 a.m. With offset 540, 03:59 local on
  // 1970-01-02 is UTC minute 1139, and 1139 + 540 - 240 = 1439 gives day 0. One minute later the
  // sum is 1440, which is day 1.
  return FloorDiv(minutes + offsetMinutes - kStudyDayStartMinutes, kMinutesPerDay);
}

int64_t StudyDayStart(int64_t day, int offsetMinutes) {
  // This is the inverse of StudyDayOf: day 1 at offset 540 starts at 1440 + 240 - 540 = 1140, and
  // StudyDayOf(1140, 540) gives 1 again.
  return day * kMinutesPerDay + kStudyDayStartMinutes - offsetMinutes;
}

// The proleptic Gregorian calendar in 400-year eras (H. Hinnant's algorithm).
int64_t DaysFromCivil(int year, int month, int day) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // falls at the end.
  const int64_t y = year - (month <= 2);
  const int64_t era = FloorDiv(y, 400);
  const int64_t yoe = y - era * 400;
  // Gives the day of the March-based year: March 1 gives (0 + 2) / 5 = 0, and February 29 gives
  // (153 * 11 + 2) / 5 + 28 = 365.
  const int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era holds 146097 days, and 719468 moves day zero from 0000-03-01 to 1970-01-01, so
  // DaysFromCivil(1970, 1, 1) returns 584388 + 135080 - 719468 = 0.
  return era * 146097 + doe - 719468;
}

std::string CivilDate(int64_t days) {
  const int64_t z = days + 719468;
  const int64_t era = FloorDiv(z, 146097);
  const int64_t doe = z - era * 146097;
  // Takes out the leap days of the era before dividing by 365, so the last day of a leap year, doe
  // 1460, still gives yoe 3.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const int64_t m = mp < 10 ? mp + 3 : mp - 9;
  const int64_t y = yoe + era * 400 + (m <= 2);
  // Pads months and days to two digits, and years 0 to 999 to four, so year 5 prints as "0005";
  // negative years are not padded.
  auto two = [](int64_t n) { return (n < 10 ? "0" : "") + std::to_string(n); };
  std::string year = std::to_string(y);
  if (y >= 0 && y < 1000) year.insert(0, 4 - year.size(), '0');
  return year + "-" + two(m) + "-" + two(d);
}
