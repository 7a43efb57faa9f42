/*
 * Checks several behaviours of CSpacedQueue using a fixed offset and morning: its order and
 * counts, the study-day boundary, per-lesson new-card limits and the return of cards answered
 * Again. It also covers the deck summaries and their texts. Review and Learning build cards with
 * chosen stability and due minutes. The fixture owns the vectors the queue points into, so they
 * live as long as the queue. All times are minutes in UTC, and each expected order follows from
 * retrievability, due minutes and lesson limits.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "handheld/app/SpacedQueue.h"
#include "handheld/app/StudyClock.h"
#include "platform/fileio/WideText.h"

namespace {

// Minutes added to UTC for the local clock, nine hours here.
constexpr int kJapan = 9 * 60;
// Minutes per day; every card time in these tests is in minutes.
constexpr int64_t kDay = 1440;
// 2024-05-10 10:00 in Japan (01:00 UTC).
const int64_t kMorning = DaysFromCivil(2024, 5, 10) * kDay + 60;

// Difficulty is fixed at 5 so only stability and the two times vary between cards.
SpacedCard Review(float stability, int64_t last, int64_t due) {
  SpacedCard card;
  card.stability = stability;
  card.difficulty = 5.0f;
  card.lastReview = static_cast<uint32_t>(last);
  card.due = static_cast<uint32_t>(due);
  card.state = SpacedState::kReview;
  return card;
}

// A review card with stability 0.5 whose state is replaced.
SpacedCard Learning(SpacedState state, int64_t last, int64_t due) {
  SpacedCard card = Review(0.5f, last, due);
  card.state = state;
  return card;
}

// The texts are wide strings; UTF-8 lets them compare with narrow literals.
std::string Utf8(const std::wstring& text) { return fileio::WideToUtf8(text); }

class SpacedQueueTest : public ::testing::Test {
 protected:
  // The queue keeps pointers, so the data is moved into the fixture's members first and attached
  // from there.
  void Use(std::vector<SpacedCard> c, std::vector<SpacedLesson> l, int newPerDay) {
    cards = std::move(c);
    lessons = std::move(l);
    queue.Attach(&cards, &lessons);
    queue.SetNewPerDay(newPerDay);
  }
  // Takes cards without answering them, stopping at -1 or after 50 cards in case the queue never
  // runs dry.
  std::vector<int> Drain(int64_t now) {
    std::vector<int> order;
    for (int i = queue.Next(now); i >= 0 && order.size() < 50; i = queue.Next(now)) order.push_back(i);
    return order;
  }

  std::vector<SpacedCard> cards;
  std::vector<SpacedLesson> lessons;
  CSpacedQueue queue;
};

TEST_F(SpacedQueueTest, WaitingRelearningFirstThenDueByRetrievabilityThenNewThenTheRest) {
  const int64_t now = kMorning;
  // Lower retrievability is a larger share of stability elapsed: card 0 has
  // 20 / 10 days, card 1 has 3 / 2, card 2 has 60 / 50.
  Use(
      {
          Review(10, now - 20 * kDay, now - 5 * kDay),
          Review(2, now - 3 * kDay, now - kDay),
          Review(50, now - 60 * kDay, now + 13 * 60),  // 23:00 tonight: due today
          Review(5, now - 2 * kDay, now + kDay),       // tomorrow
          {},
          {},
          {},
          Learning(SpacedState::kLearning, now - 5, now + 5),
          Learning(SpacedState::kRelearning, now - 13, now - 3),
      },
      {{0, 9}}, 2);
  queue.Build(now, kJapan);
  // Three reviews due today plus both (re)learning cards; card 3 is due tomorrow.
  EXPECT_EQ(queue.DueLeft(), 5);
  // Three new cards, but the limit is 2.
  EXPECT_EQ(queue.NewLeft(), 2);
  // 8 first as its due minute has passed; reviews 0, 1, 2 by retrievability; new 4 and 5, with 6
  // over the limit; 7, due in five minutes, last as nothing else is left.
  EXPECT_EQ(Drain(now), (std::vector<int>{8, 0, 1, 2, 4, 5, 7}));
  EXPECT_EQ(queue.DueLeft(), 0);
  EXPECT_EQ(queue.NewLeft(), 0);
}

TEST_F(SpacedQueueTest, CountsIncludeTheCardDrawnUntilItIsAnswered) {
  Use({Review(3, kMorning - 4 * kDay, kMorning - kDay), {}}, {{0, 2}}, 20);
  queue.Build(kMorning, kJapan);
  EXPECT_EQ(queue.Next(kMorning), 0);
  // The drawn card still counts until it is answered.
  EXPECT_EQ(queue.DueLeft(), 1);
  queue.Answer(0, SpacedGrade::kGood, kMorning);
  // Good moves it to review days ahead, out of the session.
  EXPECT_EQ(queue.DueLeft(), 0);
  EXPECT_EQ(queue.Next(kMorning), 1);
  EXPECT_EQ(queue.NewLeft(), 1);
  // Again on a new card puts it into learning, so it leaves the new count and joins the due count.
  queue.Answer(1, SpacedGrade::kAgain, kMorning);
  EXPECT_EQ(queue.NewLeft(), 0);
  EXPECT_EQ(queue.DueLeft(), 1) << "the card answered Again waits in the session";
}

TEST_F(SpacedQueueTest, AStudyDayStartsAtFourInTheMorningLocalTime) {
  // 2024-05-11 03:59 and 04:00 in Japan.
  const int64_t beforeFour = DaysFromCivil(2024, 5, 11) * kDay + 4 * 60 - 1 - kJapan;
  // The day does not change at 03:59 but does at 04:00 local time, and StudyDayStart returns that
  // first minute.
  EXPECT_EQ(StudyDayOf(beforeFour, kJapan), StudyDayOf(kMorning, kJapan));
  EXPECT_EQ(StudyDayOf(beforeFour + 1, kJapan), StudyDayOf(kMorning, kJapan) + 1);
  EXPECT_EQ(StudyDayStart(StudyDayOf(kMorning, kJapan) + 1, kJapan), beforeFour + 1);
  // CivilDate is also checked on a day before the epoch and on a leap day.
  EXPECT_EQ(CivilDate(StudyDayOf(kMorning, kJapan)), "2024-05-10");
  EXPECT_EQ(CivilDate(DaysFromCivil(1969, 12, 31)), "1969-12-31");
  EXPECT_EQ(CivilDate(DaysFromCivil(2000, 2, 29)), "2000-02-29");

  // Due at 10:00 on the 11th: not asked at 03:59 that night, asked from 04:00
  // on by the same queue, which starts the new day by itself.
  Use({Review(1, kMorning, kMorning + kDay)}, {{0, 1}}, 20);
  queue.Build(kMorning, kJapan);
  // Still the study day of the build, so there is no rebuild and the card is not queued.
  EXPECT_EQ(queue.Next(beforeFour), -1);
  // The day changed, so Next rebuilt the queue and the card is now due.
  EXPECT_EQ(queue.Next(beforeFour + 1), 0);
  // Answered right at 04:00 the card has one study day elapsed, answered at
  // 03:59 it would have had none.
  EXPECT_EQ(queue.ElapsedDays(cards[0], beforeFour + 1), 1);
  EXPECT_EQ(queue.ElapsedDays(cards[0], beforeFour), 0);
}

TEST_F(SpacedQueueTest, NewCardsAreCountedPerLessonPerDay) {
  const int64_t today = StudyDayOf(kMorning, kJapan);
  // Lesson A started 2 new cards today already; lesson B started 4 yesterday.
  Use(std::vector<SpacedCard>(10), {{0, 5, today, 2}, {5, 5, today - 1, 4}}, 3);
  queue.Build(kMorning, kJapan);
  EXPECT_EQ(queue.NewLeft(), 4);
  std::vector<int> asked;
  for (int i = queue.Next(kMorning); i >= 0; i = queue.Next(kMorning)) {
    asked.push_back(i);
    queue.Answer(i, SpacedGrade::kGood, kMorning);
  }
  // A gives its first new card, B its first three; answered Good, none comes back in the session.
  EXPECT_EQ(asked, (std::vector<int>{0, 5, 6, 7}));
  EXPECT_EQ(lessons[0].newCount, 3);
  // B's stale count was reset to 0 before its three were counted.
  EXPECT_EQ(lessons[1].newCount, 3);
  EXPECT_EQ(lessons[1].newDay, today);
  EXPECT_TRUE(lessons[0].changed && lessons[1].changed);
  // Later that day nothing new is left; the next day three more each.
  queue.Build(kMorning + 600, kJapan);
  EXPECT_EQ(queue.NewLeft(), 0);
  queue.Build(kMorning + kDay, kJapan);
  EXPECT_EQ(queue.NewLeft(), 5) << "lesson A may start 3 of its 4 left, B its last 2";
}

TEST_F(SpacedQueueTest, AnAnswerAgainComesBackAfterItsDelayOrWhenNothingElseIsLeft) {
  const int64_t now = kMorning;
  // Same stability, last answers 4, 5 and 6 days ago, so card 2 has the lowest retrievability.
  Use({Review(3, now - 4 * kDay, now - kDay), Review(3, now - 5 * kDay, now - kDay),
       Review(3, now - 6 * kDay, now - kDay)},
      {{0, 3}}, 20);
  queue.Build(now, kJapan);
  const int first = queue.Next(now);
  EXPECT_EQ(first, 2) << "the longest elapsed comes first";
  const SpacedOutcome outcome = queue.Answer(first, SpacedGrade::kAgain, now);
  EXPECT_EQ(outcome.state, SpacedState::kRelearning);
  EXPECT_EQ(cards[2].state, SpacedState::kRelearning);
  EXPECT_EQ(cards[2].lastReview, static_cast<uint32_t>(now));
  EXPECT_EQ(cards[2].due, static_cast<uint32_t>(now + CSpacedScheduler::kAgainMinutes));
  // Nine minutes on another card are not enough; ten are.
  EXPECT_EQ(queue.Next(now + 9), 1);
  queue.Answer(1, SpacedGrade::kGood, now + 9);
  EXPECT_EQ(queue.Next(now + 10), 2);
  // Again on a relearning card keeps it relearning and starts another Again delay from now + 10.
  queue.Answer(2, SpacedGrade::kAgain, now + 10);
  // Card 2 waits again, so the last due review comes.
  EXPECT_EQ(queue.Next(now + 11), 0);
  queue.Answer(0, SpacedGrade::kGood, now + 11);
  // Only the card answered Again is left: it comes at once.
  EXPECT_EQ(queue.Next(now + 12), 2);
  queue.Answer(2, SpacedGrade::kGood, now + 12);
  EXPECT_EQ(queue.Next(now + 13), -1);
  // Good on a relearning card graduates it to review with at least one day.
  EXPECT_EQ(cards[2].state, SpacedState::kReview);
  EXPECT_GE(cards[2].due, static_cast<uint32_t>(now + 12 + kDay));
}

TEST(SpacedOutlook, DueNowNewLeftAndTheDaysAhead) {
  const int64_t now = kMorning;
  const int64_t today = StudyDayOf(now, kJapan);
  const std::vector<SpacedCard> cards = {
      Review(3, now - 9 * kDay, now - 3 * kDay),   // overdue: today
      Review(3, now - 2 * kDay, now + 60),         // later today
      Review(3, now - kDay, now + kDay),           // tomorrow
      Review(3, now - kDay, now + kDay + 120),     // tomorrow
      Review(9, now, now + 29 * kDay),             // last day of the forecast
      Review(9, now, now + 30 * kDay),             // past it
      Learning(SpacedState::kLearning, now - 12, now - 2),   // due now
      Learning(SpacedState::kRelearning, now - 1, now + 9),  // later today
      {},
      {},
      {},
  };
  // Lesson 1 covers cards 0 to 8 with one new card started today; lesson 2 covers the last two new
  // cards with a stale count.
  const std::vector<SpacedLesson> lessons = {{0, 9, today, 1}, {9, 2, today - 3, 7}};
  const SpacedOutlook outlook = SpacedOutlookAt(cards, lessons, now, kJapan, 2, 30);
  EXPECT_EQ(outlook.today, today);
  // Cards 0 and 1 by day and card 6 by minute; card 7 waits.
  EXPECT_EQ(outlook.dueNow, 3);
  EXPECT_EQ(outlook.learning, 2);
  EXPECT_EQ(outlook.newRemaining, 3);
  EXPECT_EQ(outlook.newLeft, 3) << "lesson 1 has one of two left, lesson 2 both";
  ASSERT_EQ(outlook.perDay.size(), 30u);
  // Cards 0, 1, 6 and 7 today, 2 and 3 tomorrow, 4 on the last day; 5 falls past the 30 days.
  EXPECT_EQ(outlook.perDay[0], 4);
  EXPECT_EQ(outlook.perDay[1], 2);
  EXPECT_EQ(outlook.perDay[29], 1);
  int total = 0;
  for (int n : outlook.perDay) total += n;
  // Seven of the eight non-new cards fit in the forecast.
  EXPECT_EQ(total, 7);
}

TEST(SpacedOutlook, TheNextStudyDayAndItsText) {
  const int64_t now = kMorning;
  const int64_t today = StudyDayOf(now, kJapan);
  const SpacedCard inThree = Review(3, now, now + 3 * kDay);
  const SpacedCard inFive = Review(3, now, now + 5 * kDay);
  const SpacedCard tomorrow = Review(3, now, now + kDay);
  struct Case {
    std::vector<SpacedCard> cards;
    int newPerDay;
    const char* text;
  } cases[] = {
      {{inThree, inThree, inFive}, 20, "Next: 2 cards in 3 days"},
      {{inFive, inThree}, 20, "Next: 1 card in 3 days"},
      {{inFive, {}, {}, {}}, 2, "Next: 2 cards tomorrow"},          // new cards come tomorrow
      {{tomorrow, {}, inThree}, 5, "Next: 2 cards tomorrow"},       // a review and a new card
      {{inFive, {}}, 0, "Next: 1 card in 5 days"},                   // no new cards a day
      {{}, 20, ""},
  };
  // Two reviews tie on day +3; the earliest day wins in any order; new cards with a limit make
  // tomorrow the day; a limit of 0 leaves only the review; no cards gives day -1 and empty text.
  for (const Case& c : cases) {
    // SpacedNextStudyDay reads only each lesson's range, not its newDay or newCount.
    const std::vector<SpacedLesson> lessons = {{0, static_cast<int>(c.cards.size()), today, 0}};
    const SpacedNextDay next = SpacedNextStudyDay(c.cards, lessons, today, kJapan, c.newPerDay);
    EXPECT_EQ(Utf8(SpacedNextText(next, today)), c.text);
  }
}

TEST(SpacedText, AnswerTexts) {
  // intervalDays decides the unit; delayMinutes is set as Answer would set it.
  SpacedOutcome days;
  days.intervalDays = 4;
  days.delayMinutes = 4 * 1440;
  SpacedOutcome day;
  day.intervalDays = 1;
  day.delayMinutes = 1440;
  SpacedOutcome minutes;
  minutes.delayMinutes = 10;
  EXPECT_EQ(Utf8(SpacedAnswerText(SpacedGrade::kGood, days)), "Good: next in 4 days");
  EXPECT_EQ(Utf8(SpacedAnswerText(SpacedGrade::kHard, day)), "Hard: next in 1 day");
  EXPECT_EQ(Utf8(SpacedAnswerText(SpacedGrade::kAgain, minutes)), "Again: next in 10 minutes");
}

}  // namespace
