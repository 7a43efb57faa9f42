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
#include <utility>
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

// The study screen without a window, answering with a handwriting verdict.
class WeekView : public CSessionView {
 public:
  void DeckOpened(CharsetKind, const std::wstring&) override {}
  void OpenFailed(const std::wstring&) override {}
  void FillRows(const CLessonEntry& card) override { shown = std::stoi(fileio::WideToUtf8(card.Meaning())); }
  void SetRowsShown(bool, bool, bool) override {}
  void ShowKeys(SessionKeys) override {}
  void ClearCanvas() override {}
  void ShowResultPicture(const std::wstring& text, int) override { result = fileio::WideToUtf8(text); }
  void HidePicture() override {}
  void SetProgress(int, int, int) override {}
  void RedrawCard(CLessonEntry*) override {}
  void FocusKeyButton() override {}
  bool TakeRowFocus(SessionRow, bool) override { return true; }
  HandwritingVerdict HandwritingGrade() override { return verdict; }
  void SetSpacedStatus(const std::wstring& text) override { status = fileio::WideToUtf8(text); }

  int shown = -1;
  HandwritingVerdict verdict = HandwritingVerdict::kNotJudged;
  std::string status, result;
};

// A lesson of `n` EUC-JP entries whose meanings are "0", "1", ...
std::string Lesson(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += std::string("\xB0") + static_cast<char>(0xA1 + i) + " [\xA4\xA2] /" +
                                     std::to_string(i) + "/\r\n";
  return out;
}

// A learner studies a lesson every day for a week, twice on some days, on a
// clock the test moves, answering Right and Wrong with every handwriting
// verdict. The reference then replays each card's answers: the states the
// program kept, the cards each session asked and their order must be its.
TEST(SpacedOracle, AWeekOfDailySessionsAgreesWithTheReference) {
  const std::string missing = ReferenceMissing();
  if (!missing.empty()) GTEST_SKIP() << missing;
  constexpr int kCards = 30, kNewPerDay = 6;
  testsupport::TempDir dir;
  const std::wstring lesson = dir.Write("week.kf", Lesson(kCards));
  WeekView view;
  CRandomGenerator random([] { return 1u; });
  CStudySession session(view, random);
  SessionOptions options;
  options.random = false;
  options.newPerDay = kNewPerDay;
  session.SetOptions(options);
  CFixedClock clock(0, kPinnedOffset);
  session.SetClock(clock);
  session.StoreMode(MODE_SPACED);
  std::mt19937 roll(77);
  auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(roll); };

  struct Asked {
    int session;
    int card;
    size_t review;  // the card's review number
    int64_t start;  // when its session started
  };
  std::vector<History> histories(kCards);
  std::vector<Asked> asked;
  std::vector<int64_t> sessionStart;
  const int64_t firstDay = DaysFromCivil(2025, 3, 3);
  for (int day = 0; day < 7; ++day) {
    const int sittings = day % 3 == 2 ? 2 : 1;
    for (int sitting = 0; sitting < sittings; ++sitting) {
      // 9 a.m. to 1 p.m. local, and a second sitting in the evening.
      clock.Set(StudyDayStart(firstDay + day, kPinnedOffset) + 5 * 60 + sitting * 9 * 60 + uniform(0, 240));
      sessionStart.push_back(clock.NowMinutes());
      ASSERT_TRUE(session.Open({lesson}));
      for (int n = 0; session.GetCard() && n < 200; ++n) {
        const int card = view.shown;
        clock.Advance(uniform(1, 4));
        const bool right = uniform(0, 3) != 0;
        // What the canvas saw, and whether it makes a Right a Hard.
        const std::pair<HandwritingVerdict, bool> verdicts[] = {{HandwritingVerdict::kNotJudged, false},
                                                                {HandwritingVerdict::kAllBlack, false},
                                                                {HandwritingVerdict::kSomeRed, true},
                                                                {HandwritingVerdict::kTooFewStrokes, true}};
        const auto [verdict, poor] = verdicts[uniform(0, 3)];
        view.verdict = verdict;
        const int grade = !right ? 1 : poor ? 2 : 3;
        History& history = histories[static_cast<size_t>(card)];
        if (history.reviews.empty()) history.start = clock.NowMinutes();
        history.reviews.push_back({clock.NowMinutes(), grade});
        asked.push_back({static_cast<int>(sessionStart.size()) - 1, card, history.reviews.size() - 1,
                         sessionStart.back()});
        session.OnShowAnswer();
        if (right) session.OnRight(); else session.OnWrong();
        const char* names[] = {"", "Again:", "Hard:", "Good:"};
        EXPECT_EQ(view.status.rfind(names[grade], 0), 0u) << view.status;
      }
      ASSERT_EQ(session.GetCard(), nullptr) << "a session of this lesson ends";
      session.Close();
    }
  }

  std::vector<int> studied;
  std::vector<History> replay;
  for (int c = 0; c < kCards; ++c) {
    if (histories[static_cast<size_t>(c)].reviews.empty()) continue;
    studied.push_back(c);
    replay.push_back(histories[static_cast<size_t>(c)]);
  }
  ASSERT_GE(studied.size(), 30u) << "a week of six new cards a day starts every card";
  const std::vector<std::vector<ReferenceStep>> reference = RunReference(replay);
  ASSERT_EQ(reference.size(), replay.size());
  std::vector<const std::vector<ReferenceStep>*> steps(kCards, nullptr);
  for (size_t i = 0; i < studied.size(); ++i) steps[static_cast<size_t>(studied[i])] = &reference[i];

  // What the program kept is what the reference holds after the same answers
  // (in the single precision the state file stores).
  SpacedFileImage image;
  ASSERT_EQ(LoadSpacedStateFile(SpacedStatePathFor(lesson), kCards, 90, image).outcome,
            SpacedLoadResult::Outcome::kRead);
  for (int c : studied) {
    const ReferenceStep& last = steps[static_cast<size_t>(c)]->back();
    const SpacedCard& kept = image.cards[static_cast<size_t>(c)];
    EXPECT_EQ(static_cast<int>(kept.state), last.state) << c;
    EXPECT_NEAR(kept.stability, last.stability, 1e-5 * last.stability) << c;
    EXPECT_NEAR(kept.difficulty, last.difficulty, 1e-5 * last.difficulty) << c;
    EXPECT_EQ(kept.due, static_cast<uint32_t>(last.due)) << c;
    EXPECT_EQ(kept.lastReview, static_cast<uint32_t>(histories[static_cast<size_t>(c)].reviews.back().minute));
  }

  // Each session asked exactly the cards the reference had due when it
  // started (review cards due that study day, and (re)learning cards), those
  // due by review lowest retrievability first, and then new cards up to the
  // day's limit.
  for (size_t s = 0; s < sessionStart.size(); ++s) {
    const int64_t start = sessionStart[s];
    const int64_t today = StudyDayOf(start, kPinnedOffset);
    std::set<int> expected, first;
    std::vector<double> reviewOrder;
    int fresh = 0;
    for (int c : studied) {
      const History& h = histories[static_cast<size_t>(c)];
      size_t before = 0;
      while (before < h.reviews.size() && h.reviews[before].minute < start) ++before;
      if (before == 0) continue;
      const ReferenceStep& state = (*steps[static_cast<size_t>(c)])[before - 1];
      if (state.state != 2 || StudyDayOf(state.due, kPinnedOffset) <= today) expected.insert(c);
    }
    for (const Asked& a : asked) {
      if (a.session != static_cast<int>(s) || !first.insert(a.card).second) continue;
      if (a.review == 0) {
        ++fresh;
        continue;
      }
      const ReferenceStep& at = (*steps[static_cast<size_t>(a.card)])[a.review];
      EXPECT_EQ(fresh, 0) << "session " << s << ": card " << a.card << " due, asked after a new card";
      const ReferenceStep& was = (*steps[static_cast<size_t>(a.card)])[a.review - 1];
      if (was.state == 2) reviewOrder.push_back(at.retrievabilityAtReview);
    }
    std::set<int> reviewed;
    for (int c : first) {
      if (histories[static_cast<size_t>(c)].reviews.front().minute < start) reviewed.insert(c);
    }
    EXPECT_EQ(reviewed, expected) << "session " << s;
    EXPECT_TRUE(std::is_sorted(reviewOrder.begin(), reviewOrder.end())) << "session " << s;
    EXPECT_LE(fresh, kNewPerDay) << "session " << s;
  }
  // Every day but the second sitting of a day started new cards.
  int days = 0;
  for (size_t s = 0; s < sessionStart.size(); ++s) {
    int fresh = 0;
    for (const Asked& a : asked) fresh += a.session == static_cast<int>(s) && a.review == 0;
    if (fresh == kNewPerDay) ++days;
  }
  EXPECT_EQ(days, 5) << "six new cards a day until the thirty are started";
}

}  // namespace
