// The FSRS-6 scheduler by hand: each formula and each step with values
// taken from the reference implementation (ts-fsrs 5.4.2, default
// parameters, retention 0.9, printed to 8 decimal places) and from the
// model's own definitions. The oracle test compares many more histories.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "handheld/app/SpacedScheduler.h"

namespace {

constexpr SpacedGrade kAgain = SpacedGrade::kAgain, kHard = SpacedGrade::kHard, kGood = SpacedGrade::kGood,
                      kEasy = SpacedGrade::kEasy;
constexpr SpacedState kNew = SpacedState::kNew, kLearning = SpacedState::kLearning,
                      kReview = SpacedState::kReview, kRelearning = SpacedState::kRelearning;

// The reference prints 8 decimal places, and rounds retrievability to 8
// places before recall and lapse use it.
void ExpectReference(double ours, double reference, const char* what) {
  EXPECT_NEAR(ours, reference, 6e-9 + 1e-7 * std::fabs(reference)) << what;
}

TEST(SpacedScheduler, FirstAnswerOfEachGrade) {
  const CSpacedScheduler scheduler;
  struct Case {
    SpacedGrade grade;
    double stability, difficulty;
    SpacedState state;
    int intervalDays, delayMinutes;
  } cases[] = {
      {kAgain, 0.212, 6.4133, kLearning, 0, 10},
      {kHard, 1.2931, 5.11217071, kLearning, 0, 15},
      {kGood, 2.3065, 2.11810397, kReview, 2, 2 * 1440},
      {kEasy, 8.2956, 1.0, kReview, 8, 8 * 1440},  // D0(4) = -4.77 held at 1
  };
  for (const Case& c : cases) {
    const SpacedOutcome out = scheduler.Answer(kNew, {}, 0, c.grade);
    ExpectReference(out.memory.stability, c.stability, "S0");
    ExpectReference(out.memory.difficulty, c.difficulty, "D0");
    EXPECT_EQ(out.state, c.state) << static_cast<int>(c.grade);
    EXPECT_EQ(out.intervalDays, c.intervalDays) << static_cast<int>(c.grade);
    EXPECT_EQ(out.delayMinutes, c.delayMinutes) << static_cast<int>(c.grade);
  }
}

// From S = 3.2, D = 5.6: the same-day formula at 0 days, recall and lapse after.
TEST(SpacedScheduler, MemoryAfterAnAnswerByGradeAndElapsedDays) {
  const CSpacedScheduler scheduler;
  const double difficulty[] = {8.53897829, 7.06430333, 5.58962837, 4.11495341};
  struct Case {
    int elapsed;
    double stability[4];  // Again, Hard, Good, Easy
  } cases[] = {
      {0, {1.05241917, 3.2, 3.2, 5.35800383}},  // Hard and Good held at 1
      {1, {0.65375569, 5.01810439, 6.22312004, 8.86200151}},
      {5, {0.76216455, 9.43954578, 13.57503455, 22.63140222}},
      {12, {0.86705824, 13.41730958, 20.18920781, 35.0190873}},
  };
  const SpacedMemory prior{3.2, 5.6};
  for (const Case& c : cases) {
    for (int g = 1; g <= 4; ++g) {
      const SpacedMemory next = scheduler.NextMemory(&prior, c.elapsed, static_cast<SpacedGrade>(g));
      ExpectReference(next.stability, c.stability[g - 1], "stability");
      ExpectReference(next.difficulty, difficulty[g - 1], "difficulty");
    }
  }
}

TEST(SpacedScheduler, LapseAndStabilityLimits) {
  const CSpacedScheduler scheduler;
  const SpacedParameters& w = kSpacedDefaultParameters;
  // Below the ceiling the lapse formula stands; above it a lapse leaves no
  // more than a same-day Again would: S / e^(w17 w18).
  SpacedMemory small{0.05, 1.0};
  ExpectReference(scheduler.NextMemory(&small, 1, kAgain).stability, 0.03540744, "lapse");
  SpacedMemory tiny{0.005, 1.0};
  EXPECT_DOUBLE_EQ(scheduler.NextMemory(&tiny, 30, kAgain).stability, 0.005 / std::exp(w[17] * w[18]));
  // Same-day Agains shrink stability down to its floor of 0.001.
  const double shrinking[] = {0.00480704, 0.00242487, 0.00127954, 0.001, 0.001};
  SpacedMemory memory{0.01, 5.0};
  for (double expected : shrinking) {
    memory = scheduler.NextMemory(&memory, 0, kAgain);
    ExpectReference(memory.stability, expected, "same-day Again");
    memory.stability = expected;  // the reference goes on from its rounded value
  }
  // Same-day Easy grows even a large stability; Hard never lowers one.
  SpacedMemory large{500, 1.0};
  ExpectReference(scheduler.NextMemory(&large, 0, kEasy).stability, 600.44009953, "same-day Easy");
  SpacedMemory weak{0.005, 1.0};
  EXPECT_EQ(scheduler.NextMemory(&weak, 0, kHard).stability, 0.005);
}

TEST(SpacedScheduler, RetrievabilityIsTheRetentionTheCurveIsBuiltOnAfterOneStability) {
  const CSpacedScheduler scheduler;
  for (double s : {0.001, 0.5, 3.2, 250.0, 36500.0}) {
    EXPECT_NEAR(scheduler.Retrievability(s, s), 0.9, 1e-12) << s;
    EXPECT_EQ(scheduler.Retrievability(0, s), 1.0);
    EXPECT_LT(scheduler.Retrievability(2 * s, s), scheduler.Retrievability(s, s));
  }
  ExpectReference(scheduler.Retrievability(3, 1), 0.8093881, "R(3, 1)");
  ExpectReference(scheduler.Retrievability(0.25, 1), 0.96676346, "R(0.25, 1)");
}

TEST(SpacedScheduler, IntervalsRoundHalfUpAndStayWithinLimits) {
  const CSpacedScheduler scheduler;
  struct Case {
    double stability;
    int days;
  } cases[] = {{0.001, 1}, {0.3, 1}, {1.49, 1}, {2.5, 3}, {3.5, 4}, {11.8455, 12}, {36499.4, 36499}, {1e6, 36500}};
  for (const Case& c : cases) EXPECT_EQ(scheduler.IntervalDays(c.stability), c.days) << c.stability;
  // A lower desired retention waits longer: at 0.8 an interval is
  // S / factor (0.8^(-1/w20) - 1) days.
  const CSpacedScheduler relaxed(0.8);
  const double w20 = kSpacedDefaultParameters[20];
  const double factor = std::pow(0.9, -1 / w20) - 1;
  EXPECT_EQ(relaxed.IntervalDays(10), static_cast<int>(std::round(10 / factor * (std::pow(0.8, -1 / w20) - 1))));
  EXPECT_GT(relaxed.IntervalDays(10), 20);
  EXPECT_EQ(CSpacedScheduler::RetentionFromHundredths(50), 0.70);
  EXPECT_EQ(CSpacedScheduler::RetentionFromHundredths(99), 0.97);
  EXPECT_EQ(CSpacedScheduler::RetentionFromHundredths(85), 0.85);
}

// A review card's Hard, Good and Easy keep Hard <= Good < Easy; a learning
// card's do not.
TEST(SpacedScheduler, ReviewIntervalsKeepTheirOrder) {
  const CSpacedScheduler scheduler;
  struct Case {
    SpacedState state;
    double stability, difficulty;
    int elapsed;
    int days[3];  // Hard, Good, Easy
  } cases[] = {
      {kReview, 3.2, 5.6, 0, {3, 4, 5}},  // Hard and Good both keep S = 3.2
      {kReview, 0.5, 9.9, 0, {1, 2, 3}},
      {kReview, 1.0, 9.9, 3, {2, 3, 4}},
      {kReview, 100, 5, 100, {190, 250, 381}},
      {kReview, 30000, 1, 20000, {36500, 36500, 36500}},  // held at the maximum
      {kLearning, 0.3, 5, 0, {0, 1, 1}},                  // Hard stays in learning
      {kRelearning, 0.3, 5, 0, {0, 1, 1}},
  };
  for (const Case& c : cases) {
    for (int g = 2; g <= 4; ++g) {
      const SpacedOutcome out = scheduler.Answer(c.state, {c.stability, c.difficulty}, c.elapsed,
                                                 static_cast<SpacedGrade>(g));
      EXPECT_EQ(out.intervalDays, c.days[g - 2]) << c.stability << " grade " << g;
    }
    const SpacedOutcome again = scheduler.Answer(c.state, {c.stability, c.difficulty}, c.elapsed, kAgain);
    EXPECT_EQ(again.state, c.state == kLearning ? kLearning : kRelearning);
    EXPECT_EQ(again.delayMinutes, 10);
  }
}

// Whole histories as the reference schedules them.
TEST(SpacedScheduler, HandHistories) {
  const CSpacedScheduler scheduler;
  struct Step {
    int elapsedDays;
    SpacedGrade grade;
    double stability, difficulty;
    SpacedState state;
    int delayMinutes;
  };
  const std::vector<std::vector<Step>> histories = {
      {
          {0, kGood, 2.3065, 2.11810397, kReview, 2 * 1440},
          {5, kHard, 11.84551583, 4.75285849, kReview, 12 * 1440},
          {5, kAgain, 1.40491944, 8.26052864, kRelearning, 10},
          {0, kHard, 1.40491944, 8.83048622, kRelearning, 15},
          {0, kEasy, 2.48329245, 8.42491758, kReview, 2 * 1440},
      },
      {
          {0, kAgain, 0.212, 6.4133, kLearning, 10},
          {0, kAgain, 0.08335672, 8.80630447, kLearning, 10},
          {0, kGood, 0.10314065, 8.79272653, kReview, 1440},
          {3, kAgain, 0.06633698, 9.58840579, kRelearning, 10},
          {0, kHard, 0.06633698, 9.71199295, kRelearning, 15},
          {0, kGood, 0.08332423, 9.69750933, kReview, 1440},
      },
  };
  for (const std::vector<Step>& history : histories) {
    SpacedState state = kNew;
    SpacedMemory memory;
    for (const Step& step : history) {
      const SpacedOutcome out = scheduler.Answer(state, memory, step.elapsedDays, step.grade);
      ExpectReference(out.memory.stability, step.stability, "stability");
      ExpectReference(out.memory.difficulty, step.difficulty, "difficulty");
      EXPECT_EQ(out.state, step.state);
      EXPECT_EQ(out.delayMinutes, step.delayMinutes);
      state = out.state;
      // The reference goes on from its rounded values.
      memory = {step.stability, step.difficulty};
    }
  }
}

}  // namespace
