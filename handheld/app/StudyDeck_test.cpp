/*
 * Tests CStudyDeck and the study-mode helpers on lesson files written into a temporary folder.
 * Lesson writes entries whose meaning is their decimal number. Open builds a deck from the first
 * file and adds the rest with AddFile, each with its own state path. Play answers a session from
 * the wrongLeft list. The fixture shares one fixed-seed generator, so random draws can be
 * predicted. The cases cover each mode's selection, weighted review, weight bounds, per-lesson
 * state files, stale or damaged state, running out of memory, and mode names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "handheld/app/LessonDeck.h"
#include "handheld/app/LessonTestSupport.h"
#include "handheld/app/StudyMode.h"
#include "platform/testsupport/TempDir.h"

namespace {

// A lesson of `n` entries whose meanings are "0", "1", ...
std::string Lesson(int n, int first = 0) {
  std::string out;
  for (int i = 0; i < n; ++i) {
    // The tests read the meaning back with stoi, so that field alone has to carry the whole
    // number.
    int code = first + i;
    out += std::string("\xB0") + static_cast<char>(0xA1 + code % 94) + " [\xA4\xA2] /" + std::to_string(code) +
           "/\r\n";
  }
  return out;
}

// A missing card reads as "none", so a failed draw shows up in the expected strings.
std::string Meaning(const CLessonEntry* card) { return card ? fileio::WideToUtf8(card->Meaning()) : "none"; }

// Reads the table through GetWeights, so a deck without weights yields an empty vector.
std::vector<float> Weights(const CStudyDeck& deck) {
  std::vector<float> out;
  for (int i = 0; i < deck.GetWeights().GetCount(); ++i) out.push_back(deck.GetWeights().Get(i));
  return out;
}

class StudyDeckTest : public ::testing::Test {
 protected:
  std::unique_ptr<CStudyDeck> Open(const std::vector<std::string>& names) {
    // An entry limit of 0, and the fixture's generator shared by every deck a test opens.
    auto deck = std::make_unique<CStudyDeck>(dir.Path(names[0]), StatePathFor(dir.Path(names[0])), 0, random);
    for (size_t i = 1; i < names.size(); ++i) deck->AddFile(dir.Path(names[i]), StatePathFor(dir.Path(names[i])));
    return deck;
  }
  // Answers the cards of one session: each meaning listed in wrongLeft is
  // answered wrong once per listing, everything else right.
  std::string Play(CLessonDeck& deck, bool random = false) {
    std::string asked;
    for (CLessonEntry* card = deck.Next(random); card; card = deck.Next(random)) {
      std::string m = Meaning(card);
      asked += m + " ";
      // Only the first matching listing is used up, so a meaning listed twice is answered wrong on
      // two askings.
      auto it = std::find(wrongLeft.begin(), wrongLeft.end(), m);
      if (it != wrongLeft.end()) {
        wrongLeft.erase(it);
        deck.MarkWrong(card);
      } else {
        deck.MarkRight(card);
      }
      // Stops a session that never ends by itself, as review does.
      if (asked.size() > 4000) break;
    }
    return asked;
  }
  testsupport::TempDir dir;
  CRandomGenerator random{lessontest::FixedSeed};
  std::vector<std::string> wrongLeft;
};

TEST_F(StudyDeckTest, NormalOrderAndWrongCardsComeBackInTheOrderMissed) {
  dir.Write("a.kf", Lesson(4));
  auto deck = Open({"a.kf"});
  SelectCardsForMode(*deck, MODE_NORMAL);
  deck->Restart();
  wrongLeft = {"3", "1", "3"};  // card 3 wrong twice: asked three times
  // Traced: 0 right, 1 wrong, 2 right, 3 wrong; then the missed cards in order: 1 right, 3 wrong
  // again, 3 right. That makes 7 answers, 4 right and 3 wrong.
  EXPECT_EQ(Play(*deck), "0 1 2 3 1 3 3 ");
  EXPECT_EQ(deck->GetAnswered(), 7);
  EXPECT_EQ(deck->GetRight(), 4);
  EXPECT_EQ(deck->GetWrong(), 3);
  EXPECT_FLOAT_EQ(deck->GetScore(), 4.0f / 7.0f);
  EXPECT_EQ(deck->Next(false), nullptr);
}

TEST_F(StudyDeckTest, QuizSelectsAtRandomKeepingFileOrder) {
  dir.Write("small.kf", Lesson(10));
  auto small = Open({"small.kf"});
  SelectCardsForMode(*small, MODE_QUIZ25);
  // Fewer than 25 entries gives all of them.
  EXPECT_EQ(small->GetTotal(), 10);

  dir.Write("big.kf", Lesson(80));
  auto big = Open({"big.kf"});
  SelectCardsForMode(*big, MODE_QUIZ25);
  EXPECT_EQ(big->GetTotal(), 25);
  // The same draws on a plain list: remove at int(u * length) until 25 remain.
  CRandomGenerator model(lessontest::FixedSeed);
  // Seeds the model the way the deck's LoadState seeds the shared generator: the fixed seed, then
  // SeedFromClock.
  model.SeedFromClock();
  std::vector<int> expected;
  for (int i = 0; i < 80; ++i) expected.push_back(i);
  while (expected.size() > 25) expected.erase(expected.begin() + model.NextIndex(static_cast<int>(expected.size())));
  std::vector<int> got;
  for (int i = 0; i < big->GetTotal(); ++i) got.push_back(std::stoi(Meaning(big->GetEntry(i))));
  EXPECT_EQ(got, expected);

  big->Restart();  // a new set of the same size
  std::vector<int> again;
  for (int i = 0; i < big->GetTotal(); ++i) again.push_back(std::stoi(Meaning(big->GetEntry(i))));
  EXPECT_EQ(again.size(), 25u);
  // Restart draws again from the generator, so the new 25 differ but stay in file order.
  EXPECT_NE(again, got);
  EXPECT_TRUE(std::is_sorted(again.begin(), again.end()));
  SelectCardsForMode(*big, MODE_QUIZ50);
  EXPECT_EQ(big->GetTotal(), 50);
}

TEST_F(StudyDeckTest, RandomOrderAsksEveryCardOnce) {
  dir.Write("a.kf", Lesson(30));
  auto deck = Open({"a.kf"});
  SelectCardsForMode(*deck, MODE_NORMAL);
  deck->Restart();
  std::vector<std::string> asked;
  for (CLessonEntry* card = deck->Next(true); card; card = deck->Next(true)) asked.push_back(Meaning(card));
  ASSERT_EQ(asked.size(), 30u);
  // An unsorted order shows the cards were shuffled; no duplicates after sorting, with 30 asked,
  // shows each card came exactly once.
  EXPECT_FALSE(std::is_sorted(asked.begin(), asked.end(), [](auto& a, auto& b) { return std::stoi(a) < std::stoi(b); }));
  std::sort(asked.begin(), asked.end());
  EXPECT_EQ(std::unique(asked.begin(), asked.end()), asked.end());
}

TEST_F(StudyDeckTest, ReviewDrawsByWeightAndNeverRepeatsACard) {
  dir.Write("a.kf", Lesson(3));
  auto deck = Open({"a.kf"});
  SelectCardsForMode(*deck, MODE_REVIEW);
  EXPECT_TRUE(deck->IsReview());
  deck->Restart();
  deck->SetWeighting(false);
  for (int i = 0; i < 5; ++i) deck->MarkWrong(deck->GetEntry(2));  // no weight change
  EXPECT_EQ(Weights(*deck), std::vector<float>({6, 6, 6}));
  deck->SetWeighting(true);
  for (int i = 0; i < 5; ++i) deck->MarkWrong(deck->GetEntry(2));
  // Each wrong answer adds 6 to the starting 6, so five of them give 36.
  EXPECT_EQ(Weights(*deck), std::vector<float>({6, 6, 36}));
  int counts[3] = {};
  CLessonEntry* last = nullptr;
  for (int i = 0; i < 3000; ++i) {
    CLessonEntry* card = deck->Next(false);
    ASSERT_NE(card, nullptr) << "a review session does not end by itself";
    // With only three cards the no-repeat rule is exercised on every draw.
    ASSERT_NE(card, last) << "draw " << i;
    last = card;
    ++counts[std::stoi(Meaning(card))];
  }
  // Never twice in a row caps the heavy card near every other draw.
  EXPECT_GT(counts[2], counts[0] * 3 / 2) << "the heavy card comes more often";
  EXPECT_GT(counts[2], counts[1] * 3 / 2);
  EXPECT_EQ(deck->GetTotal(), 3);

  // One entry: review falls back to the plain queue rule and ends.
  dir.Write("one.kf", Lesson(1));
  auto single = Open({"one.kf"});
  SelectCardsForMode(*single, MODE_REVIEW);
  single->Restart();
  EXPECT_NE(single->Next(false), nullptr);
  // With one entry, Next skips weighted draws, so the plain queue ends after the single card.
  EXPECT_EQ(single->Next(false), nullptr);
}

TEST_F(StudyDeckTest, AnswersChangeWeightsWithinBounds) {
  dir.Write("a.kf", Lesson(2));
  // A 16-byte header followed by one 4-byte weight per entry, the layout the size checks in the
  // next test assume.
  std::string state = std::string("\x00\x00\xC0\x40\x00\x00\x20\x40\x00\x00\x80\x3F\x02\x00\x00\x00", 16) +
                      std::string("\x00\x00\xC0\x3F\x00\x00\x80\x3F", 8);  // weights 1.5 and 1.0
  dir.Write("a.kf.st", state);
  auto deck = Open({"a.kf"});
  EXPECT_EQ(Weights(*deck), std::vector<float>({1.5f, 1.0f}));
  deck->MarkRight(deck->GetEntry(0));
  deck->MarkWrong(deck->GetEntry(1));
  // The right answer takes 1 off 1.5 but stops at 1.0; the wrong answer adds 6 to 1.0.
  EXPECT_EQ(Weights(*deck), std::vector<float>({1.0f, 7.0f}));
  EXPECT_FLOAT_EQ(deck->GetWeights().GetSum(), 8.0f);
  deck->MarkRight(nullptr);
  deck->MarkWrong(nullptr);
  // A null card moves no count and no weight.
  EXPECT_EQ(deck->GetAnswered(), 2) << "no card, no answer";
  deck->ResetWeights();
  // Fresh weights start at 6 each.
  EXPECT_EQ(Weights(*deck), std::vector<float>({6, 6}));
}

TEST_F(StudyDeckTest, EachLessonKeepsItsOwnStateFile) {
  dir.Write("a.kf", Lesson(2, 0));
  dir.Write("b.gb", Lesson(3, 10));
  dir.Write("c.kf", Lesson(1, 20));
  {
    auto deck = Open({"a.kf", "b.gb", "c.kf"});
    ASSERT_EQ(deck->GetCount(), 6);
    ASSERT_EQ(deck->GetStateFiles().size(), 3u);
    // b.gb's state file covers its three entries.
    EXPECT_EQ(deck->GetStateFiles()[1].count, 3);
    SelectCardsForMode(*deck, MODE_NORMAL);
    deck->Restart();
    wrongLeft = {"1", "11", "20"};
    Play(*deck);
    EXPECT_TRUE(deck->SaveState());
  }
  // Each file holds only its own lesson's weights, whatever its position in the deck.
  EXPECT_EQ(dir.Read("a.kf.st").size(), 16u + 2 * 4);
  EXPECT_EQ(dir.Read("b.gb.st").size(), 16u + 3 * 4);
  EXPECT_EQ(dir.Read("c.kf.st").size(), 16u + 1 * 4);
  // Right after wrong: 6 + 6 - 1 = 11; right only: 5.
  auto reopened = Open({"a.kf", "b.gb", "c.kf"});
  // Wrong on 1, 11 and 20, then right when they came back, gives 11; the others were right once,
  // giving 5.
  EXPECT_EQ(Weights(*reopened), std::vector<float>({5, 11, 5, 11, 5, 11}));
  auto alone = Open({"b.gb"});
  // b.gb's state file is read the same way when the lesson is opened alone.
  EXPECT_EQ(Weights(*alone), std::vector<float>({5, 11, 5}));
}

TEST_F(StudyDeckTest, StateForAnotherVersionOfTheLessonIsIgnoredThenOverwritten) {
  dir.Write("a.kf", Lesson(2));
  auto first = Open({"a.kf"});
  first->MarkWrong(first->GetEntry(0));
  ASSERT_TRUE(first->SaveState());
  dir.Write("a.kf", Lesson(3));  // the lesson was edited
  auto deck = Open({"a.kf"});
  // The saved state counted two entries, the lesson now has three, and so fresh weights are used.
  EXPECT_EQ(Weights(*deck), std::vector<float>({6, 6, 6}));
  deck->MarkWrong(deck->GetEntry(2));
  ASSERT_TRUE(deck->SaveState());
  auto again = Open({"a.kf"});
  // The saved file now matches the edited lesson: one wrong on a fresh 6 gives 12.
  EXPECT_EQ(Weights(*again), std::vector<float>({6, 6, 12}));
  // A damaged state file (shorter than its count) gives fresh weights.
  std::string bytes = dir.Read("a.kf.st");
  // Two bytes short of a whole weight.
  dir.Write("a.kf.st", bytes.substr(0, bytes.size() - 2));
  EXPECT_EQ(Weights(*Open({"a.kf"})), std::vector<float>({6, 6, 6}));
}

// A deck whose parsing runs out of memory once `failNext` is set.
class CStarvedDeck : public CStudyDeck {
 public:
  using CStudyDeck::CStudyDeck;
  // Throws before parsing, as an allocation would fail inside it.
  void ParseEntries(CCharDecoder& decoder, GlyphCode separator) override {
    if (failNext) throw std::bad_alloc();
    CStudyDeck::ParseEntries(decoder, separator);
  }
  bool failNext = false;
};

// Running out of memory ends nothing: the deck says it is incomplete, and
// it never writes fresh weights over the learner's own.
TEST_F(StudyDeckTest, DeckThatRanOutOfMemoryIsMarkedAndKeepsTheStateFiles) {
  dir.Write("a.kf", Lesson(2));
  dir.Write("b.kf", Lesson(2, 5));
  {
    auto first = Open({"a.kf", "b.kf"});
    first->MarkWrong(first->GetEntry(0));
    first->MarkWrong(first->GetEntry(2));
    ASSERT_TRUE(first->SaveState());
  }
  const std::string before = dir.Read("b.kf.st");
  CStarvedDeck deck(dir.Path("a.kf"), StatePathFor(dir.Path("a.kf")), 0, random);
  EXPECT_FALSE(deck.OutOfMemory());
  deck.failNext = true;
  // The first file loaded normally; only the second one's parsing fails.
  deck.AddFile(dir.Path("b.kf"), StatePathFor(dir.Path("b.kf")));
  EXPECT_TRUE(deck.OutOfMemory());
  EXPECT_FALSE(deck.SaveState());
  // The earlier state of b.kf is still on disk byte for byte.
  EXPECT_EQ(dir.Read("b.kf.st"), before);
}

TEST(StudyMode, NamesRoundTrip) {
  for (StudyMode mode : {MODE_NORMAL, MODE_QUIZ25, MODE_QUIZ50, MODE_REVIEW})
    EXPECT_EQ(StudyModeFromName(GetStudyModeName(mode)), mode);
  EXPECT_EQ(std::wstring(GetStudyModeName(MODE_QUIZ25)), L"Quiz 25");
  // Names are matched case-sensitively.
  EXPECT_FALSE(StudyModeFromName(L"quiz 25").has_value());
}

}  // namespace
