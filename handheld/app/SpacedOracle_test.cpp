// The spaced scheduler against the reference implementation of FSRS-6, the
// npm package ts-fsrs (installed into build/npm by scripts/setup), run by
// Node.js on the same review histories. Skipped where either is missing.
//
// Rules pinned where the reference's differ from ours:
// - Day counting: the reference counts elapsed days between UTC dates, we
//   count study days that start at 4 a.m. local time. The histories are
//   replayed at UTC+4, where a study day starts at the reference's midnight.
// - Rounding: the reference rounds stability and difficulty to 8 decimal
//   places after every answer; we keep them whole. Values agree to 1e-6
//   relative, or to the 5e-9 the reference's rounding alone can move them.
// - The maximum interval: where Hard already stands at 36500 days the
//   reference gives Good and Easy 36501 and 36502; ours stay at 36500.
// - Retrievability between answers: the reference's counts whole 24-hour
//   periods since the last answer; ours is compared at the same whole days.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "handheld/app/SpacedScheduler.h"
#include "handheld/app/SpacedStateFile.h"
#include "handheld/app/StudyClock.h"
#include "handheld/app/StudySession.h"
#include "platform/fileio/WideText.h"
#include "platform/testsupport/TempDir.h"

namespace {

constexpr int kPinnedOffset = 4 * 60;  // UTC+4: study days are UTC dates

struct Review {
  int64_t minute;
  int grade;
};

struct History {
  int retention = 90;
  int64_t start = 0;
  std::vector<Review> reviews;
};

struct ReferenceStep {
  int state = 0;
  double stability = 0, difficulty = 0;
  int64_t due = 0;
  int scheduledDays = 0;
  int elapsedDays = 0;
  double retrievabilityAtReview = 0, retrievabilityExact = 0;
};

std::filesystem::path SourceRoot() {
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
}

std::filesystem::path ModuleDir() {
  if (const char* dir = std::getenv("BM_NPM_DIR")) return std::filesystem::path(dir) / "node_modules";
  return SourceRoot() / "build" / "npm" / "node_modules";
}

// Why the reference cannot run here; empty when it can.
std::string ReferenceMissing() {
#ifdef _WIN32
  return "the reference runs under Node.js on the native build only";
#else
  if (std::system("node --version >/dev/null 2>&1") != 0) return "node is not installed";
  if (!std::filesystem::exists(ModuleDir() / "ts-fsrs" / "package.json"))
    return "ts-fsrs is not installed in " + ModuleDir().string() + " (run scripts/setup)";
  return "";
#endif
}

// Every history through the reference, one step per review.
std::vector<std::vector<ReferenceStep>> RunReference(const std::vector<History>& histories) {
  testsupport::TempDir dir;
  std::ostringstream input;
  for (const History& h : histories) {
    input << "H " << h.retention << ' ' << h.start << '\n';
    for (const Review& r : h.reviews) input << "R " << r.minute << ' ' << r.grade << '\n';
  }
  dir.Write("in.txt", input.str());
  const std::filesystem::path script = SourceRoot() / "handheld" / "app" / "testdata" / "spaced_reference.cjs";
  const std::string command = "node '" + script.string() + "' '" + ModuleDir().string() + "' '" +
                              (dir.Root() / "in.txt").string() + "' >'" + (dir.Root() / "out.txt").string() + "'";
  std::vector<std::vector<ReferenceStep>> out;
  if (std::system(command.c_str()) != 0) {
    ADD_FAILURE() << "the reference failed: " << command;
    return out;
  }
  std::istringstream lines(dir.Read("out.txt"));
  for (const History& h : histories) {
    out.emplace_back();
    for (size_t i = 0; i < h.reviews.size(); ++i) {
      ReferenceStep s;
      lines >> s.state >> s.stability >> s.difficulty >> s.due >> s.scheduledDays >> s.elapsedDays >>
          s.retrievabilityAtReview >> s.retrievabilityExact;
      out.back().push_back(s);
    }
  }
  EXPECT_FALSE(lines.fail()) << "the reference answered fewer reviews than it was given";
  return out;
}

// Agreement to 1e-6 relative, or within what the reference's rounding to
// 8 decimal places moves a value.
bool Agrees(double ours, double reference) {
  return std::fabs(ours - reference) <= std::max(1e-6 * std::fabs(reference), 5e-9);
}

// Random histories: ratings of every kind, gaps from a minute to ten years,
// many of them on the same day, some right at the intervals given.
std::vector<History> RandomHistories(int count, uint32_t seed) {
  std::mt19937 random(seed);
  auto uniform = [&](int64_t lo, int64_t hi) { return std::uniform_int_distribution<int64_t>(lo, hi)(random); };
  std::vector<History> histories;
  for (int i = 0; i < count; ++i) {
    History h;
    h.retention = uniform(0, 2) == 0 ? static_cast<int>(uniform(70, 97)) : 90;
    h.start = 23'000'000 + uniform(0, 8'000'000);  // 2013 to 2028
    const int reviews = static_cast<int>(uniform(1, 14));
    int64_t now = h.start;
    for (int r = 0; r < reviews; ++r) {
      if (r > 0) {
        switch (uniform(0, 9)) {
          case 0:
          case 1:
          case 2: now += uniform(1, 120); break;                 // minutes
          case 3: now += uniform(2 * 60, 23 * 60); break;         // hours
          case 4:
          case 5:
          case 6: now += uniform(1, 60) * 1440 + uniform(-600, 600); break;  // days
          case 7:
          case 8: now += uniform(60, 400) * 1440 + uniform(0, 1439); break;  // months
          default: now += uniform(1, 10) * 525'600 + uniform(0, 1439); break;  // years
        }
      }
      const int64_t roll = uniform(0, 99);
      const int grade = roll < 20 ? 1 : roll < 40 ? 2 : roll < 85 ? 3 : 4;
      h.reviews.push_back({now, grade});
    }
    histories.push_back(h);
  }
  return histories;
}

TEST(SpacedOracle, TenThousandRandomHistoriesAgreeWithTheReference) {
  const std::string missing = ReferenceMissing();
  if (!missing.empty()) GTEST_SKIP() << missing;
  const std::vector<History> histories = RandomHistories(10000, 20240601);
  const std::vector<std::vector<ReferenceStep>> reference = RunReference(histories);
  ASSERT_EQ(reference.size(), histories.size());

  int failures = 0;
  size_t reviews = 0, sameDay = 0, lapses = 0;
  double worst = 0;
  for (size_t h = 0; h < histories.size() && failures < 10; ++h) {
    const History& history = histories[h];
    const CSpacedScheduler scheduler(history.retention / 100.0);
    SpacedState state = SpacedState::kNew;
    SpacedMemory memory;
    int64_t last = 0;
    for (size_t i = 0; i < history.reviews.size(); ++i) {
      const Review& review = history.reviews[i];
      const ReferenceStep& ref = reference[h][i];
      const int elapsed = state == SpacedState::kNew ? 0
                                                     : static_cast<int>(StudyDayOf(review.minute, kPinnedOffset) -
                                                                        StudyDayOf(last, kPinnedOffset));
      const SpacedGrade grade = static_cast<SpacedGrade>(review.grade);
      const SpacedOutcome out = scheduler.Answer(state, memory, elapsed, grade);
      const int referenceDays = std::min(ref.scheduledDays, CSpacedScheduler::kMaximumInterval);
      const int64_t referenceDue = ref.scheduledDays > 0 ? review.minute + int64_t{referenceDays} * 1440 : ref.due;
      const double exact =
          state == SpacedState::kNew ? 0.0
                                     : scheduler.Retrievability(std::floor((review.minute - last) / 1440.0),
                                                                memory.stability);
      const bool ok = static_cast<int>(out.state) == ref.state && Agrees(out.memory.stability, ref.stability) &&
                      Agrees(out.memory.difficulty, ref.difficulty) && out.intervalDays == referenceDays &&
                      review.minute + out.delayMinutes == referenceDue && elapsed == ref.elapsedDays &&
                      Agrees(out.retrievability, ref.retrievabilityAtReview) &&
                      Agrees(exact, ref.retrievabilityExact);
      if (!ok) {
        ++failures;
        ADD_FAILURE() << "history " << h << " review " << i << " (grade " << review.grade << ", elapsed "
                      << elapsed << " days, retention " << history.retention << "): ours state "
                      << static_cast<int>(out.state) << " S " << out.memory.stability << " D "
                      << out.memory.difficulty << " R " << out.retrievability << " R-exact " << exact
                      << " interval " << out.intervalDays << " delay " << out.delayMinutes << "; reference state "
                      << ref.state << " S " << ref.stability << " D " << ref.difficulty << " R "
                      << ref.retrievabilityAtReview << " R-exact " << ref.retrievabilityExact << " interval "
                      << ref.scheduledDays << " elapsed " << ref.elapsedDays << " due +"
                      << ref.due - review.minute << " min";
        break;
      }
      for (double pair : {std::fabs(out.memory.stability - ref.stability) / ref.stability,
                          std::fabs(out.memory.difficulty - ref.difficulty) / ref.difficulty})
        worst = std::max(worst, pair);
      ++reviews;
      if (state != SpacedState::kNew && elapsed == 0) ++sameDay;
      if (state == SpacedState::kReview && grade == SpacedGrade::kAgain) ++lapses;
      state = out.state;
      memory = out.memory;
      last = review.minute;
    }
  }
  // The histories must reach the formulas they are meant to test.
  EXPECT_GT(sameDay, reviews / 10);
  EXPECT_GT(lapses, reviews / 50);
  std::printf("compared %zu reviews (%zu same-day, %zu lapses); largest relative difference %.3g\n", reviews,
              sameDay, lapses, worst);
}

}  // namespace
