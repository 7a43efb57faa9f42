// bmtool due LESSON...: what Spaced mode would ask of these lessons now, read
// from their ".due" files as the study program reads them (and changing none):
// cards due now, new cards left today and the cards falling due on each of
// the next 30 study days, as JSON lines or, with --chart, as a bar chart.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "handheld/app/LessonDeck.h"
#include "handheld/app/SpacedStateFile.h"
#include "handheld/app/StudyClock.h"
#include "platform/fileio/WideText.h"
#include "tools/bmtool/BmToolCommands.h"
#include "tools/bmtool/JsonText.h"

namespace bmtool {

namespace {

// Study days in the forecast. The JSON output has this many date lines after the lesson lines and
// the total line.
constexpr int kForecastDays = 30;
// Number of '#' marks drawn for the busiest day; every other bar is scaled against it.
constexpr int kChartWidth = 50;

const char* kUsage =
    "usage: bmtool due LESSON... [--now YYYY-MM-DDTHH:MM[Z|+HH:MM|-HH:MM]] [--new-per-day N] [--chart]\n";

// "2024-05-10T09:30+09:00": the UTC minute and the offset; a time without an
// offset is in this computer's time zone.
bool ParseNow(const std::string& text, int64_t* now, int* offset) {
  // `%n` records how many characters the date and time took, so whatever follows them is read as
  // the zone.
  int year, month, day, hour, minute, consumed = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d%n", &year, &month, &day, &hour, &minute, &consumed) != 5)
    return false;
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || hour < 0 || minute < 0)
    return false;
  // For "2024-05-10T10:00+09:00" the zone is "+09:00", so the offset is 540. `now` is then the
  // day's first minute plus 600 − 540, the UTC minute. "Z" gives offset 0, and no zone takes this
  // computer's offset.
  const std::string zone = text.substr(static_cast<size_t>(consumed));
  if (zone.empty()) {
    *offset = CStudyClock::System().LocalOffsetMinutes();
  } else if (zone == "Z") {
    *offset = 0;
  } else {
    int zh, zm, used = 0;
    // The zone must be a sign, then hours, a colon and minutes, with nothing after. `used + 1`
    // equals the zone's length only when the text ends at the minutes. Hours above 14 or minutes
    // above 59 are refused.
    if ((zone[0] != '+' && zone[0] != '-') || std::sscanf(zone.c_str() + 1, "%2d:%2d%n", &zh, &zm, &used) != 2 ||
        static_cast<size_t>(used) + 1 != zone.size() || zh > 14 || zm > 59)
      return false;
    *offset = (zone[0] == '-' ? -1 : 1) * (zh * 60 + zm);
  }
  *now = (DaysFromCivil(year, month, day) * kMinutesPerDay + hour * 60 + minute) - *offset;
  return true;
}

// Gives the text of the "states" field for each lesson. Any value outside the listed cases prints
// as "missing".
const char* OutcomeName(SpacedLoadResult::Outcome outcome) {
  switch (outcome) {
    case SpacedLoadResult::Outcome::kRead: return "read";
    case SpacedLoadResult::Outcome::kMissing: return "missing";
    case SpacedLoadResult::Outcome::kDamaged: return "damaged";
    case SpacedLoadResult::Outcome::kMismatch: return "mismatch";
  }
  return "missing";
}

// Takes days counted from 1970-01-01, which was a Thursday. The double modulo keeps days before
// 1970 in range: −1 gives 6, "Wed".
const char* Weekday(int64_t days) {
  static const char* const kNames[] = {"Thu", "Fri", "Sat", "Sun", "Mon", "Tue", "Wed"};  // 1970-01-01 a Thursday
  return kNames[((days % 7) + 7) % 7];
}

}  // namespace

int DueCommand(const Args& args) {
  std::vector<std::string> lessons;
  // The system clock supplies both values unless --now replaces them.
  int64_t now = CStudyClock::System().NowMinutes();
  int offset = CStudyClock::System().LocalOffsetMinutes();
  int newPerDay = kDefaultNewPerDay;
  bool chart = false;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--chart") {
      chart = true;
    } else if (args[i] == "--now" && i + 1 < args.size()) {
      if (!ParseNow(args[++i], &now, &offset)) {
        std::fprintf(stderr, "bmtool due: \"%s\" is no time like 2024-05-10T09:30+09:00\n", args[i].c_str());
        return 2;
      }
    } else if (args[i] == "--new-per-day" && i + 1 < args.size()) {
      char* end = nullptr;
      const long n = std::strtol(args[++i].c_str(), &end, 10);
      // Refuses an empty value, trailing text, and anything outside 0 to 9999.
      if (end == args[i].c_str() || *end != '\0' || n < 0 || n > 9999) {
        std::fprintf(stderr, "bmtool due: --new-per-day takes 0 to 9999, not \"%s\"\n", args[i].c_str());
        return 2;
      }
      newPerDay = static_cast<int>(n);
    } else if (args[i].rfind("--", 0) == 0) {
      std::fprintf(stderr, "%s", kUsage);
      return 2;
    } else {
      lessons.push_back(args[i]);
    }
  }
  if (lessons.empty()) {
    std::fprintf(stderr, "%s", kUsage);
    return 2;
  }

  int status = 0;
  std::vector<SpacedCard> cards;
  std::vector<SpacedLesson> ranges;
  std::vector<std::string> lessonLines;
  for (const std::string& name : lessons) {
    const std::wstring path = fileio::Utf8ToWide(name);
    // The lesson is opened only to check that it exists. A missing lesson is named and skipped
    // with status 1, while the other lessons are still counted.
    fileio::CoreFile probe;
    if (!probe.OpenRead(path)) {
      std::fprintf(stderr, "bmtool due: cannot open lesson file \"%s\"\n", name.c_str());
      status = 1;
      continue;
    }
    probe.Close();
    const int count = CLessonDeck(path, 0).GetCount();
    SpacedFileImage image;
    const SpacedLoadResult result = LoadSpacedStateFile(SpacedStatePathFor(path), count, 90, image);
    // A damaged or mismatched state file is reported with status 1. The lesson still gets its line
    // and its counts, from whatever the loader left in `image`. Nothing is written back to the
    // file.
    if (result.outcome == SpacedLoadResult::Outcome::kDamaged ||
        result.outcome == SpacedLoadResult::Outcome::kMismatch) {
      std::fprintf(stderr, "bmtool due: \"%s\": %s; the study program would start it afresh\n",
                   fileio::WideToUtf8(SpacedStatePathFor(path)).c_str(),
                   fileio::WideToUtf8(DescribeSpacedLoad(result, count)).c_str());
      status = 1;
    }
    // The range's start is the index this lesson's cards will take in the shared vector, so it
    // must be taken before the insert.
    SpacedLesson range{static_cast<int>(cards.size()), count, image.newDay, image.newCount};
    cards.insert(cards.end(), image.cards.begin(), image.cards.end());
    // Counts for this lesson alone: its one range indexes into the shared card vector, and zero
    // forecast days are asked for.
    const SpacedOutlook mine = SpacedOutlookAt(cards, {range}, now, offset, newPerDay, 0);
    char line[512];
    std::snprintf(line, sizeof line,
                  "{\"lesson\":%s,\"entries\":%d,\"states\":\"%s\",\"dueNow\":%d,\"learning\":%d,\"newLeft\":%d,"
                  "\"newRemaining\":%d}",
                  JsonString(name).c_str(), count, OutcomeName(result.outcome), mine.dueNow, mine.learning,
                  mine.newLeft, mine.newRemaining);
    lessonLines.push_back(line);
    ranges.push_back(range);
  }

  const SpacedOutlook outlook = SpacedOutlookAt(cards, ranges, now, offset, newPerDay, kForecastDays);
  if (chart) {
    std::printf("due now %d, new cards left today %d (%d never studied), %d in (re)learning\n", outlook.dueNow,
                outlook.newLeft, outlook.newRemaining, outlook.learning);
    // Kept at least 1 so the division below never divides by zero when no day has cards due.
    const int most = std::max(1, *std::max_element(outlook.perDay.begin(), outlook.perDay.end()));
    for (int d = 0; d < kForecastDays; ++d) {
      const int n = outlook.perDay[static_cast<size_t>(d)];
      const int64_t day = outlook.today + d;
      // A day with any cards gets at least one '#'. With 3 on the busiest day, a day with 1 gets 1
      // × 50 / 3 = 16 marks.
      const int bar = n == 0 ? 0 : std::max(1, n * kChartWidth / most);
      std::printf("%s %s %6d %s\n", CivilDate(day).c_str(), Weekday(day), n,
                  std::string(static_cast<size_t>(bar), '#').c_str());
    }
    // The chart replaces the JSON lines, but the status still reports any lesson that could not be
    // opened or whose state file was damaged.
    return status;
  }
  // JSON order: one line per lesson, then the total for today, then one line per forecast day.
  for (const std::string& line : lessonLines) std::printf("%s\n", line.c_str());
  std::printf("{\"today\":\"%s\",\"dueNow\":%d,\"learning\":%d,\"newLeft\":%d,\"newRemaining\":%d}\n",
              CivilDate(outlook.today).c_str(), outlook.dueNow, outlook.learning, outlook.newLeft,
              outlook.newRemaining);
  for (int d = 0; d < kForecastDays; ++d) {
    std::printf("{\"date\":\"%s\",\"day\":%d,\"due\":%d}\n", CivilDate(outlook.today + d).c_str(), d,
                outlook.perDay[static_cast<size_t>(d)]);
  }
  return status;
}

}  // namespace bmtool
