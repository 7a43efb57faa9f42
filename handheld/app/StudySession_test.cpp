/*
 * Tests CStudySession through RecordingView, which logs each view call as a short line and keeps
 * the latest rows, keys, progress, focus and picture state. StudySessionTest writes lessons into a
 * temporary folder, turns random order off so cards come in deck order, and reads written weights
 * back through a separate CStudyDeck. SpacedSessionTest adds a fixed clock, Spaced mode and three
 * new cards a day. Options, clock and mode must be set before Open, because Open starts the
 * session in the stored mode. The cases cover weight arithmetic, save failures and retries, modes,
 * keys, focus, result text and spaced scheduling.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "handheld/app/LessonTestSupport.h"
#include "handheld/app/SpacedStateFile.h"
#include "handheld/app/StudyClock.h"
#include "handheld/app/StateFile.h"
#include "handheld/app/StudyMode.h"
#include "handheld/app/StudySession.h"
#include "platform/fileio/CoreFile.h"
#include "platform/fileio/WideText.h"
#include "platform/testsupport/TempDir.h"

namespace {

// A lesson of `n` EUC-JP entries whose meanings are "0", "1", ...
std::string Lesson(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) {
    // Each line holds a two-byte written form, a bracketed reading and the meaning between
    // slashes, ending in CRLF. The meaning is the decimal index, so view.shownCard names the
    // card's position: entry 2 shows "2". The second byte takes 94 values starting at 0xA1, so
    // lessons of up to 94 entries have distinct written forms; the tests use at most 60.
    out += std::string("\xB0") + static_cast<char>(0xA1 + i % 94) + " [\xA4\xA2] /" + std::to_string(i) + "/\r\n";
  }
  return out;
}

// Converts wide text so the checks can compare against narrow literals.
std::string Utf8(const std::wstring& text) { return fileio::WideToUtf8(text); }

// Records what the session asks of the screen, one short line per call.
class RecordingView : public CSessionView {
 public:
  void DeckOpened(CharsetKind kind, const std::wstring& title) override {
    // The kind is logged as its number; the expectations below hold the value 3001 for these
    // lessons.
    Log("opened " + std::to_string(kind) + " " + Utf8(title));
  }
  void OpenFailed(const std::wstring& path) override {
    failed = path;
    Log("failed");
  }
  void FillRows(const CLessonEntry& card) override {
    shownCard = Utf8(card.Meaning());
    // The written flags are copied so that StrokeDataIsMarkedFromTheNamedFiles can check the marks
    // the session set.
    flags = std::vector<uint8_t>(card.WrittenFlags().begin(), card.WrittenFlags().end());
    Log("fill " + shownCard);
  }
  void SetRowsShown(bool m, bool r, bool k) override {
    // Three letters in row order: meaning, reading, kanji. "MR-" means meaning and reading shown,
    // kanji hidden.
    rows = std::string(m ? "M" : "-") + (r ? "R" : "-") + (k ? "K" : "-");
  }
  void ShowKeys(SessionKeys k) override {
    keys = k == SessionKeys::kShow ? "show" : k == SessionKeys::kRightWrong ? "right/wrong" : "restart";
  }
  void ClearCanvas() override { ++clears; }
  void ShowResultPicture(const std::wstring& text, int id) override {
    resultText = Utf8(text);
    picture = id;
    // pictureShown starts true, so a later false proves HidePicture was called.
    pictureShown = true;
    Log("result " + resultText);
  }
  void HidePicture() override { pictureShown = false; }
  void SetProgress(int r, int w, int t) override {
    progress = std::to_string(r) + "/" + std::to_string(w) + "/" + std::to_string(t);
  }
  void RedrawCard(CLessonEntry*) override { ++redraws; }
  void FocusKeyButton() override { focus = "button"; }
  bool TakeRowFocus(SessionRow row, bool forward) override {
    // Only the meaning row can refuse, and only while meaningFocusable is false; a refusal leaves
    // focus as it was.
    if (row == SessionRow::kMeaning && !meaningFocusable) return false;
    focus = std::string(row == SessionRow::kMeaning ? "meaning" : row == SessionRow::kReading ? "reading" : "kanji") +
            (forward ? "+" : "-");
    return true;
  }
  bool SaveFailed(const std::vector<std::wstring>& paths) override {
    // find_last_of returns npos when there is no separator, and npos + 1 wraps to 0, so a bare
    // name is logged whole.
    for (const std::wstring& path : paths) Log("unsaved " + Utf8(path.substr(path.find_last_of(L"\\/") + 1)));
    // The hook runs before the answer is returned, so a test can clear the obstacle before the
    // session retries.
    if (onSaveFailed) onSaveFailed();
    return retryAfterFailure;
  }
  HandwritingVerdict HandwritingGrade() override { return verdict; }
  void SetSpacedStatus(const std::wstring& text) override { status = Utf8(text); }
  void SpacedStateReset(const std::wstring& path, const std::wstring& aside, const std::wstring& reason) override {
    // An empty aside path is logged as an empty name.
    Log("reset " + Name(path) + " " + Name(aside) + " (" + Utf8(reason) + ")");
  }
  static std::string Name(const std::wstring& path) { return Utf8(path.substr(path.find_last_of(L"\\/") + 1)); }
  // Entries end in "; " so a whole sequence of calls can be compared as one string.
  void Log(const std::string& line) { log += line + "; "; }

  std::function<void()> onSaveFailed;
  bool retryAfterFailure = false;
  HandwritingVerdict verdict = HandwritingVerdict::kNotJudged;
  std::string status;

  std::string log, shownCard, rows, keys, resultText, progress, focus;
  std::wstring failed;
  std::vector<uint8_t> flags;
  int picture = 0, clears = 0, redraws = 0;
  bool pictureShown = true;
  bool meaningFocusable = true;
};

class StudySessionTest : public ::testing::Test {
 protected:
  StudySessionTest() {
    SessionOptions options;
    options.random = false;
    // With random off, cards come in deck order, which every expected card sequence below depends
    // on.
    session.SetOptions(options);
  }
  std::wstring Write(const std::string& name, const std::string& text) { return dir.Write(name, text); }
  bool Open(const std::vector<std::wstring>& paths) { return session.Open(paths); }
  std::vector<float> StoredWeights(const std::wstring& lesson) {
    // Reads what was written to disk, so the session must have saved, closed or reopened first.
    CStudyDeck deck(lesson, StatePathFor(lesson), 0, random);
    std::vector<float> out;
    for (int i = 0; i < deck.GetWeights().GetCount(); ++i) out.push_back(deck.GetWeights().Get(i));
    return out;
  }

  testsupport::TempDir dir;
  CRandomGenerator random{lessontest::FixedSeed};
  RecordingView view;
  // Declared after view and random, which it holds by reference, so it is built after them and
  // destroyed before them.
  CStudySession session{view, random};
};

TEST_F(StudySessionTest, OpenShowsFirstCardWithAnswerHidden) {
  ASSERT_TRUE(Open({Write("grade1.kf", Lesson(3))}));
  EXPECT_EQ(view.log, "opened 3001 grade1; fill 0; ");
  // These are the default options: meaning and reading shown, kanji hidden.
  EXPECT_EQ(view.rows, "MR-");
  EXPECT_EQ(view.keys, "show");
  EXPECT_EQ(view.progress, "0/0/3");
  EXPECT_EQ(view.focus, "button");
  EXPECT_FALSE(view.pictureShown);
  EXPECT_FALSE(session.IsRevealed());
  ASSERT_NE(session.GetDeck(), nullptr);
  EXPECT_TRUE(session.GetDeck()->IsWeighting());
}

TEST_F(StudySessionTest, ShowRightWrongToTheEndThenRestart) {
  std::wstring lesson = Write("grade1.kf", Lesson(3));
  ASSERT_TRUE(Open({lesson}));
  session.OnShowAnswer();
  EXPECT_EQ(view.rows, "MRK");
  EXPECT_EQ(view.keys, "right/wrong");
  EXPECT_TRUE(session.IsRevealed());
  // Right on "0". Wrong on "1" sends it to the end of the pass, so after "2" it returns.
  session.OnRight();  // "0"
  EXPECT_EQ(view.shownCard, "1");
  EXPECT_EQ(view.rows, "MR-");
  EXPECT_EQ(view.progress, "1/0/3");
  session.OnShowAnswer();
  session.OnWrong();  // "1" comes back after the pass
  session.OnShowAnswer();
  session.OnRight();  // "2"
  EXPECT_EQ(view.shownCard, "1");
  session.OnShowAnswer();
  session.OnRight();
  EXPECT_EQ(session.GetCard(), nullptr);
  // Three right and one wrong over a total of 3. The result counts 4 answers: 3 × 100 / 4 = 75,
  // which is at least 70 and under 90, so the middle picture.
  EXPECT_EQ(view.progress, "3/1/3");
  EXPECT_EQ(view.rows, "---");
  EXPECT_EQ(view.keys, "restart");
  EXPECT_EQ(view.resultText, "3 / 4 (75%)");
  EXPECT_EQ(view.picture, kResultPictureMiddle);
  EXPECT_TRUE(view.pictureShown);
  // Right with no card counts nothing.
  session.OnRight();
  EXPECT_EQ(session.GetDeck()->GetAnswered(), 4);

  session.OnRestart();
  EXPECT_EQ(view.shownCard, "0");
  EXPECT_EQ(view.progress, "0/0/3");
  EXPECT_EQ(view.keys, "show");
  EXPECT_FALSE(view.pictureShown);

  // Close writes the weights. Card 0: 6 − 1 = 5. Card 1: 6 + 6 = 12, then 12 − 1 = 11. Card 2: 6 −
  // 1 = 5.
  session.Close();
  // Right lowers 6.0 by 1.0, Wrong raises by 6.0 (then Right once more).
  EXPECT_EQ(StoredWeights(lesson), (std::vector<float>{5.0f, 11.0f, 5.0f}));
}

TEST_F(StudySessionTest, RightNeverLowersBelowOne) {
  std::wstring lesson = Write("a.kf", Lesson(1));
  for (int round = 0; round < 7; ++round) {
    // Each Open writes the previous deck's weights before reading them back. Seven Rights from 6.0
    // would reach −1 without a floor, so the result shows the floor of 1.
    ASSERT_TRUE(Open({lesson}));
    session.OnRight();
  }
  session.Close();
  EXPECT_EQ(StoredWeights(lesson), (std::vector<float>{1.0f}));
}

// A state file that cannot be written (here a folder stands in its place)
// is named to the learner; the answers stay with the open deck until a
// save succeeds, so nothing is lost.
TEST_F(StudySessionTest, AnswersThatCannotBeSavedAreToldAndKeptUntilASaveSucceeds) {
  // Wrong on card 0 makes its weight 12. A folder then takes the place of a.kf.st so the save
  // fails. Removing first clears any state file already there.
  const std::wstring a = Write("a.kf", Lesson(2));
  const std::wstring b = Write("b.kf", Lesson(1));
  const std::filesystem::path blocker = dir.Root() / "a.kf.st";
  ASSERT_TRUE(Open({a}));
  session.OnWrong();
  std::filesystem::remove(blocker);
  std::filesystem::create_directory(blocker);
  view.log.clear();

  // Cancel: the other lesson does not open, and the answers stay.
  EXPECT_FALSE(Open({b}));
  // With retry false, Open returns false after reporting the file, and the deck with its 12.0
  // stays open.
  EXPECT_EQ(view.log, "unsaved a.kf.st; ");
  ASSERT_NE(session.GetDeck(), nullptr);
  EXPECT_EQ(session.GetDeck()->GetWeights().Get(0), 12.0f);

  // Retry after the way is clear: saved once, and the other lesson opens.
  view.log.clear();
  view.retryAfterFailure = true;
  view.onSaveFailed = [&] { std::filesystem::remove(blocker); };
  // The hook removes the folder during the failure report, so the retry writes a's weights and
  // only then does b open.
  EXPECT_TRUE(Open({b}));
  EXPECT_EQ(view.log, "unsaved a.kf.st; opened 3001 b; fill 0; ");
  EXPECT_EQ(StoredWeights(a), (std::vector<float>{12.0f, 6.0f}));
}

TEST_F(StudySessionTest, OpeningTheSameLessonAgainKeepsTheFirstAnswers) {
  std::wstring lesson = Write("grade1.kf", Lesson(2));
  ASSERT_TRUE(Open({lesson}));
  session.OnWrong();
  ASSERT_TRUE(Open({lesson}));
  // Reopening writes the 12.0 from the Wrong before reading it back.
  ASSERT_EQ(session.GetDeck()->GetWeights().Get(0), 12.0f);
  session.Close();
  EXPECT_EQ(StoredWeights(lesson), (std::vector<float>{12.0f, 6.0f}));
}

TEST_F(StudySessionTest, UnreadableLessonChangesNothingAndNamesTheFile) {
  std::wstring good = Write("good.kf", Lesson(3));
  std::wstring missing = dir.Path("missing.kf");
  ASSERT_TRUE(Open({good}));
  session.OnShowAnswer();
  session.OnWrong();
  const CStudyDeck* deck = session.GetDeck();
  const CLessonEntry* card = session.GetCard();
  // The missing file alone, after a good file, and before it: a failure at any position leaves the
  // old deck, card and counts unchanged.
  for (const std::vector<std::wstring>& paths : {std::vector<std::wstring>{missing},
                                                 std::vector<std::wstring>{good, missing},
                                                 std::vector<std::wstring>{missing, good}}) {
    view.log.clear();
    EXPECT_FALSE(Open(paths));
    EXPECT_EQ(view.failed, missing);
    EXPECT_EQ(view.log, "failed; ");
    EXPECT_EQ(session.GetDeck(), deck);
    EXPECT_EQ(session.GetCard(), card);
    EXPECT_EQ(view.progress, "0/1/3");
  }
  session.Close();
  // The Wrong from before the failed opens reaches disk, so the original deck kept its answers.
  EXPECT_EQ(StoredWeights(good), (std::vector<float>{12.0f, 6.0f, 6.0f}));
}

TEST_F(StudySessionTest, SeveralFilesMakeOneDeckTitledMulti) {
  std::wstring a = Write("a.kf", Lesson(2)), b = Write("b.kf", Lesson(3));
  ASSERT_TRUE(Open({a, b}));
  // Two lessons make one deck with total 2 + 3 = 5.
  EXPECT_EQ(view.log, "opened 3001 Multi; fill 0; ");
  EXPECT_EQ(view.progress, "0/0/5");
  session.OnWrong();  // first entry of a.kf
  // With deck order, the four Rights land on a's second entry and b's three; a's first entry stays
  // at 12. Each lesson gets its own weights back.
  for (int i = 0; i < 4; ++i) session.OnRight();
  session.Close();
  EXPECT_EQ(StoredWeights(a), (std::vector<float>{12.0f, 5.0f}));
  EXPECT_EQ(StoredWeights(b), (std::vector<float>{5.0f, 5.0f, 5.0f}));
}

TEST_F(StudySessionTest, ModesSelectTheirCards) {
  std::wstring lesson = Write("grade2.kf", Lesson(60));
  struct Case {
    int mode;
    int total;
  } cases[] = {{MODE_NORMAL, 60}, {MODE_QUIZ25, 25}, {MODE_QUIZ50, 50}, {0x77, 60}};
  // 0x77 is no known mode and must behave as Normal. The cap of 100 answers stops the loop if a
  // session never ends. A seen set as large as the total shows no card was asked twice.
  for (const Case& c : cases) {
    session.StoreMode(c.mode);
    ASSERT_TRUE(Open({lesson}));
    EXPECT_EQ(view.progress, "0/0/" + std::to_string(c.total)) << c.mode;
    int asked = 0;
    std::set<std::string> seen;
    while (session.GetCard() && asked < 100) {
      seen.insert(view.shownCard);
      session.OnRight();
      ++asked;
    }
    EXPECT_EQ(asked, c.total) << c.mode;
    EXPECT_EQ(static_cast<int>(seen.size()), c.total) << c.mode;
  }
}

TEST_F(StudySessionTest, ReviewKeepsAskingAndNeverRepeatsACardAtOnce) {
  ASSERT_TRUE(Open({Write("a.kf", Lesson(3))}));
  // Review is selected after opening. Over 200 answers, one Wrong in three, a card is always shown
  // and never the same card twice in a row.
  session.SetMode(MODE_REVIEW);
  EXPECT_TRUE(session.GetDeck()->IsReview());
  std::string last;
  for (int i = 0; i < 200; ++i) {
    ASSERT_NE(session.GetCard(), nullptr);
    EXPECT_NE(view.shownCard, last);
    last = view.shownCard;
    if (i % 3) session.OnRight(); else session.OnWrong();
  }
}

TEST_F(StudySessionTest, EmptyLessonShowsTheResultAtOnce) {
  // With no entries there is no fill call; 0 answered counts as 100%, so the high picture.
  ASSERT_TRUE(Open({Write("empty.kf", "")}));
  EXPECT_EQ(session.GetCard(), nullptr);
  EXPECT_EQ(view.progress, "0/0/0");
  EXPECT_EQ(view.resultText, "0 / 0 (100%)");
  EXPECT_EQ(view.picture, kResultPictureHigh);
  EXPECT_EQ(view.keys, "restart");
  EXPECT_EQ(view.log, "opened 3001 empty; result 0 / 0 (100%); ");
  EXPECT_TRUE(view.pictureShown);
}

TEST_F(StudySessionTest, RestartOnAButtonDeviceShowsTheAnswer) {
  SessionOptions options = session.GetOptions();
  options.buttonDevice = true;
  session.SetOptions(options);
  // Opening still shows the Show key. On a button device, Restart goes straight to the revealed
  // answer.
  ASSERT_TRUE(Open({Write("a.kf", Lesson(2))}));
  EXPECT_EQ(view.keys, "show");
  session.OnRestart();
  EXPECT_EQ(view.keys, "right/wrong");
  EXPECT_EQ(view.rows, "MRK");
  EXPECT_TRUE(session.IsRevealed());
}

TEST_F(StudySessionTest, RowOptionsChooseWhatIsShownBeforeTheAnswer) {
  std::wstring lesson = Write("a.kf", Lesson(2));
  struct Case {
    bool meaning, reading, kanji;
    const char* rows;
  } cases[] = {{true, true, false, "MR-"}, {false, false, true, "--K"}, {false, false, false, "---"},
               {true, false, true, "M-K"}};
  for (const Case& c : cases) {
    SessionOptions options = session.GetOptions();
    options.meaning = c.meaning;
    options.reading = c.reading;
    options.kanji = c.kanji;
    session.SetOptions(options);
    // Before Show, the rows follow the options; after it, all three are shown whatever the
    // options.
    ASSERT_TRUE(Open({lesson}));
    EXPECT_EQ(view.rows, c.rows);
    session.OnShowAnswer();
    EXPECT_EQ(view.rows, "MRK");
  }
}

// States: 0 no deck, 1 card hidden, 2 answer revealed, 3 over. Hidden, Left and Right reveal.
// Revealed, Left counts Right and Right counts Wrong. Over, both restart. Down and Shift+Tab move
// focus forward to meaning; Up and Tab move it back to kanji.
TEST_F(StudySessionTest, KeyTable) {
  // state: 0 no deck, 1 card hidden, 2 card revealed, 3 session over.
  struct Case {
    int state;
    int key;
    bool shift;
    bool handled;
    const char* after;  // keys shown afterwards, or the focus
  } cases[] = {
      {0, kSessionKeyLeft, false, false, ""},           {0, kSessionKeyDown, false, false, ""},
      {1, kSessionKeyLeft, false, true, "right/wrong"}, {1, kSessionKeyRight, false, true, "right/wrong"},
      {2, kSessionKeyLeft, false, true, "count 1/0"},   {2, kSessionKeyRight, false, true, "count 0/1"},
      {3, kSessionKeyLeft, false, true, "show"},        {3, kSessionKeyRight, false, true, "show"},
      {3, kSessionKeyUp, false, false, ""},             {3, kSessionKeyTab, false, false, ""},
      {1, kSessionKeyDown, false, true, "meaning+"},    {1, kSessionKeyUp, false, true, "kanji-"},
      {1, kSessionKeyTab, true, true, "meaning+"},      {1, kSessionKeyTab, false, true, "kanji-"},
      {2, 'A', false, false, ""},
  };
  std::wstring lesson = Write("a.kf", Lesson(1));
  for (const Case& c : cases) {
    // A fresh view and session per case so no state carries over; a one-entry lesson ends after a
    // single Right, which gives state 3.
    RecordingView v;
    CStudySession s(v, random);
    SessionOptions options;
    options.random = false;
    s.SetOptions(options);
    if (c.state > 0) {
      ASSERT_TRUE(s.Open({lesson}));
    }
    if (c.state == 2) s.OnShowAnswer();
    if (c.state == 3) s.OnRight();
    EXPECT_EQ(s.OnKeyDown(c.key, c.shift), c.handled) << c.state << " " << c.key;
    std::string after = c.after;
    // An rfind at position 0 tests for the prefix; substr(6) skips "count " to leave the expected
    // right/wrong counts.
    if (after.rfind("count", 0) == 0) {
      EXPECT_EQ(std::to_string(s.GetDeck()->GetRight()) + "/" + std::to_string(s.GetDeck()->GetWrong()),
                after.substr(6));
    } else if (after.find('+') != std::string::npos || after.find('-') != std::string::npos) {
      EXPECT_EQ(v.focus, after);
    } else if (!after.empty()) {
      EXPECT_EQ(v.keys, after) << c.state << " " << c.key;
    }
  }
}

TEST_F(StudySessionTest, FocusCyclesThroughTheRows) {
  ASSERT_TRUE(Open({Write("a.kf", Lesson(2))}));
  std::vector<std::string> forward;
  for (int i = 0; i < 4; ++i) {
    session.CycleFocus(true);
    forward.push_back(view.focus + std::to_string(session.GetFocusPosition()));
  }
  // Positions 1 to 3 are the rows and 0 is the key button; a forward move from kanji wraps to the
  // button.
  EXPECT_EQ(forward, (std::vector<std::string>{"meaning+1", "reading+2", "kanji+3", "button0"}));
  // A meaning row with nothing to focus is skipped forward and ends a backward move.
  view.meaningFocusable = false;
  // From the button, forward skips the refusing meaning row and lands on reading, position 2.
  session.CycleFocus(true);
  EXPECT_EQ(view.focus + std::to_string(session.GetFocusPosition()), "reading+2");
  // Backward from reading is refused by meaning, so the move ends on the button at position 0.
  session.CycleFocus(false);
  EXPECT_EQ(view.focus + std::to_string(session.GetFocusPosition()), "button0");
  // A new card puts the focus back on the button.
  session.CycleFocus(true);
  session.OnRight();
  EXPECT_EQ(session.GetFocusPosition(), 0);
  EXPECT_EQ(view.focus, "button");
}

TEST(StudySessionText, ResultTextUsesTheProgressLinePercentage) {
  struct Case {
    int right, answered;
    const char* text;
    int picture;
  } cases[] = {{29, 100, "29 / 100 (29%)", kResultPictureLow},   {0, 0, "0 / 0 (100%)", kResultPictureHigh},
               {9, 10, "9 / 10 (90%)", kResultPictureHigh},      {89, 100, "89 / 100 (89%)", kResultPictureMiddle},
               {7, 10, "7 / 10 (70%)", kResultPictureMiddle},    {69, 100, "69 / 100 (69%)", kResultPictureLow},
               {57, 100, "57 / 100 (57%)", kResultPictureLow},   {30000000, 30000000, "30000000 / 30000000 (100%)",
                                                                  kResultPictureHigh}};
  // 7/10 is exactly 70 and gets the middle picture, 69 the low one; 9/10 is 90 and gets the high
  // one. 30,000,000 × 100 lies beyond the 32-bit int range, yet this case expects 100%.
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8(CStudySession::ResultText(c.right, c.answered)), c.text);
    EXPECT_EQ(CStudySession::ResultPicture(CStudySession::ScorePercent(c.right, c.answered)), c.picture) << c.text;
  }
}

TEST(StudySessionText, LessonName) {
  struct Case {
    const wchar_t* path;
    const char* name;
  } cases[] = {{L"\\My Documents\\grade1.kf", "grade1"}, {L"\\My Documents\\Kanji\\a.b.kf", "a"},
               {L"plain", "plain"},                        {L"\\x\\.kf", ""}};
  // "a.b.kf" stops at its first dot, giving "a"; a path with no backslash is kept whole; a last
  // part that starts with a dot gives an empty name.
  for (const Case& c : cases) EXPECT_EQ(Utf8(CStudySession::LessonName(c.path)), c.name);
}

TEST_F(StudySessionTest, StrokeDataIsMarkedFromTheNamedFiles) {
  // No stroke files in the folders: every written character is marked 0.
  StrokeDataNames names;
  // A folder holding no stroke files means nothing can be marked, so the single written character
  // gets flag 0.
  names.folders = {dir.Path("nowhere")};
  session.SetStrokeData(names);
  ASSERT_TRUE(Open({Write("a.kf", Lesson(1))}));
  EXPECT_EQ(view.flags, (std::vector<uint8_t>{0}));
}

// Spaced mode on a clock the test moves: 2024-05-10 10:00 in Japan.
class SpacedSessionTest : public StudySessionTest {
 protected:
  // The clock's offset in minutes. A base of 60 minutes past midnight plus 540 makes the local
  // study time 10:00.
  static constexpr int kJapan = 9 * 60;
  SpacedSessionTest() : clock(DaysFromCivil(2024, 5, 10) * 1440 + 60, kJapan) {
    SessionOptions options = session.GetOptions();
    options.newPerDay = 3;
    session.SetOptions(options);
    session.SetClock(clock);
    session.StoreMode(MODE_SPACED);
  }
  // Shows the answer and answers, a minute later.
  void Answer(bool right) {
    // Each answer comes a minute after the last, so the review times differ.
    clock.Advance(1);
    session.OnShowAnswer();
    if (right) session.OnRight(); else session.OnWrong();
  }
  std::vector<SpacedCard> Stored(const std::wstring& lesson, int count) {
    SpacedFileImage image;
    // Reads the states written for `count` entries, outside the session.
    LoadSpacedStateFile(SpacedStatePathFor(lesson), count, 90, image);
    return image.cards;
  }

  CFixedClock clock;
};

TEST_F(SpacedSessionTest, NewCardsUpToTheLimitEachAnswerToldWithItsDelayAndTheNextDayAtTheEnd) {
  const std::wstring lesson = Write("a.kf", Lesson(5));
  ASSERT_TRUE(Open({lesson}));
  EXPECT_TRUE(session.IsSpaced());
  EXPECT_EQ(view.shownCard, "0");
  // Five entries but three new cards a day, so the session total is 3.
  EXPECT_EQ(view.progress, "0/0/3");
  EXPECT_EQ(view.status, "0 due, 3 new");
  Answer(true);
  // Good on a new card gives a stability of 2.3065 days, shown as 2 days.
  EXPECT_EQ(view.status, "Good: next in 2 days; 0 due, 2 new");  // S0(Good) = 2.3065
  EXPECT_EQ(view.shownCard, "1");
  Answer(false);
  EXPECT_EQ(view.status, "Again: next in 10 minutes; 1 due, 1 new");
  EXPECT_EQ(view.shownCard, "2");
  Answer(true);
  // Card 1 comes back: its ten minutes have not passed, but nothing else is left.
  EXPECT_EQ(view.shownCard, "1");
  // Card 1, answered Again, is asked again early because nothing else is left. Good on it the same
  // day gives 1 day.
  Answer(true);
  EXPECT_EQ(session.GetCard(), nullptr);
  // Tomorrow: card 1 (a day after a same-day Good) and two new cards.
  EXPECT_EQ(view.status, "Good: next in 1 day; Next: 3 cards tomorrow");
  // The spaced result still counts answers: 3 right out of 4.
  EXPECT_EQ(view.resultText, "3 / 4 (75%)");
  EXPECT_EQ(view.progress, "3/1/3");
  session.Close();

  const std::vector<SpacedCard> cards = Stored(lesson, 5);
  ASSERT_EQ(cards.size(), 5u);
  EXPECT_EQ(cards[0].state, SpacedState::kReview);
  EXPECT_EQ(cards[1].state, SpacedState::kReview);
  // Card 3 was never shown, so its stored state is still the default.
  EXPECT_EQ(cards[3], SpacedCard{});
  EXPECT_EQ(cards[0].due - cards[0].lastReview, 2u * 1440);
  EXPECT_EQ(cards[1].due - cards[1].lastReview, 1440u);

  // Opened again the same day: the three new cards of today are used up.
  ASSERT_TRUE(Open({lesson}));
  // The same study day, with the three new cards used up and nothing due, shows an empty session
  // and the "Nothing due" text with the high picture.
  EXPECT_EQ(session.GetCard(), nullptr);
  EXPECT_EQ(view.resultText, "Nothing due. Next: 3 cards tomorrow");
  EXPECT_EQ(view.picture, kResultPictureHigh);
  EXPECT_EQ(view.progress, "0/0/0");
}

TEST_F(SpacedSessionTest, TheNextDayStartsAtFourInTheMorning) {
  const std::wstring lesson = Write("a.kf", Lesson(4));
  ASSERT_TRUE(Open({lesson}));
  // Card 0 Good (2 days), card 1 Again, card 2 Good, then card 1 Good (1 day). Card 3 stays new
  // because only three new cards come a day.
  for (int i = 0; i < 3; ++i) Answer(i != 1);
  Answer(true);  // card 1 again
  session.Close();
  // 03:59 the next night is still the same study day.
  clock.Set(DaysFromCivil(2024, 5, 11) * 1440 + 4 * 60 - 1 - kJapan);
  // The clock is set to 03:59 local time the next night, still the old study day: card 1 is due
  // tomorrow and card 3 can start then, which gives 2.
  ASSERT_TRUE(Open({lesson}));
  EXPECT_EQ(view.resultText, "Nothing due. Next: 2 cards tomorrow");
  clock.Advance(1);
  session.OnRestart();
  // One minute later it is 04:00 and the new day begins: due card 1 comes first, then new card 3.
  EXPECT_EQ(view.shownCard, "1") << "the card due comes before the new one";
  EXPECT_EQ(view.status, "1 due, 1 new");
  Answer(true);
  EXPECT_EQ(view.shownCard, "3");
}

TEST(SpacedGrades, RightIsGoodUnlessTheHiddenWrittenFormWasJudgedBadly) {
  using V = HandwritingVerdict;
  struct Case {
    bool right, hidden;
    V verdict;
    SpacedGrade grade;
  } cases[] = {
      {true, true, V::kAllBlack, SpacedGrade::kGood},     {true, true, V::kNotJudged, SpacedGrade::kGood},
      {true, true, V::kSomeRed, SpacedGrade::kHard},      {true, true, V::kTooFewStrokes, SpacedGrade::kHard},
      {true, true, V::kSomeUnsure, SpacedGrade::kHard},   {true, false, V::kSomeUnsure, SpacedGrade::kGood},
      {true, false, V::kSomeRed, SpacedGrade::kGood},     {true, false, V::kTooFewStrokes, SpacedGrade::kGood},
      {false, true, V::kAllBlack, SpacedGrade::kAgain},   {false, false, V::kNotJudged, SpacedGrade::kAgain},
  };
  // Right is Hard only when the written form was hidden and the verdict is red, unsure or too few
  // strokes; Wrong is always Again.
  for (const Case& c : cases)
    EXPECT_EQ(CStudySession::GradeAnswer(c.right, c.hidden, c.verdict), c.grade)
        << c.right << c.hidden << static_cast<int>(c.verdict);
}

// The canvas's verdict reaches the model: a red stroke under a hidden
// written form makes a new card's first answer Hard (S0 = w1), not Good (w2).
TEST_F(SpacedSessionTest, TheHandwritingChangesTheGrade) {
  // Twenty new cards a day, so every case gets a new card. Each case reopens the lesson and
  // answers the next unanswered entry, which index tracks. Card 1's 15 minutes have not passed
  // when case 2 opens, so new card 2 comes next.
  const std::wstring lesson = Write("a.kf", Lesson(6));
  struct Case {
    bool kanjiShown;
    HandwritingVerdict verdict;
    const char* status;
    float stability;
  } cases[] = {
      {false, HandwritingVerdict::kAllBlack, "Good: next in 2 days", 2.3065f},
      {false, HandwritingVerdict::kSomeRed, "Hard: next in 15 minutes", 1.2931f},
      {false, HandwritingVerdict::kTooFewStrokes, "Hard: next in 15 minutes", 1.2931f},
      {true, HandwritingVerdict::kSomeRed, "Good: next in 2 days", 2.3065f},
  };
  SessionOptions options = session.GetOptions();
  options.newPerDay = 20;
  int index = 0;
  for (const Case& c : cases) {
    options.kanji = c.kanjiShown;
    session.SetOptions(options);
    ASSERT_TRUE(Open({lesson}));
    // The verdict is set after Open and read when Right is pressed.
    view.verdict = c.verdict;
    ASSERT_EQ(view.shownCard, std::to_string(index));
    Answer(true);
    EXPECT_EQ(view.status.substr(0, view.status.find(';')), c.status) << index;
    // Hard gives a new card stability 1.2931, Good 2.3065. With the kanji row shown, a red verdict
    // still counts as Good.
    EXPECT_EQ(session.GetSpacedCards()[static_cast<size_t>(index)].stability, c.stability) << index;
    session.Close();
    ++index;
  }
}

TEST_F(SpacedSessionTest, ADamagedStateFileIsKeptAsideToldOnceAndTheLessonStartsAfresh) {
  const std::wstring lesson = Write("a.kf", Lesson(3));
  // The test fills a file over 108 bytes that is not a state file.
  Write("a.kf.due", "not a state file at all, but long enough to have a header of a hundred and eight bytes..."
                    "..........................");
  ASSERT_TRUE(Open({lesson}));
  EXPECT_EQ(view.log,
            "opened 3001 a; reset a.kf.due a.kf.due.bad (damaged: not a spaced state file (no BMSR signature)); "
            "fill 0; ");
  // The damaged file's bytes survive under the .bad name, and the original name is gone.
  EXPECT_EQ(dir.Read("a.kf.due.bad").substr(0, 18), "not a state file a");
  EXPECT_FALSE(std::filesystem::exists(dir.Root() / "a.kf.due"));
  EXPECT_EQ(view.progress, "0/0/3");
  Answer(true);
  session.Close();
  EXPECT_EQ(Stored(lesson, 3)[0].state, SpacedState::kReview);

  // The lesson grew: its file no longer fits and is put aside, once.
  Write("a.kf", Lesson(4));
  // Growing the lesson from 3 to 4 entries makes the stored file unfit; it is put aside with the
  // entry counts as the reason.
  view.log.clear();
  ASSERT_TRUE(Open({lesson}));
  EXPECT_EQ(view.log, "opened 3001 a; reset a.kf.due a.kf.due.bad (written for 3 entries; the lesson has 4); fill 0; ");
  view.log.clear();
  // A third open reports no reset.
  ASSERT_TRUE(Open({lesson}));
  EXPECT_EQ(view.log.find("reset"), std::string::npos);
}

// The weights are kept as in every mode, byte for byte, and no other mode
// touches the spaced states.
TEST_F(SpacedSessionTest, WeightsAreWrittenAsInNormalModeAndOtherModesLeaveTheSpacedFileAlone) {
  // The same three answers in Normal and Spaced mode must write identical weight files.
  const std::wstring normal = Write("normal.kf", Lesson(3));
  const std::wstring spaced = Write("spaced.kf", Lesson(3));
  session.StoreMode(MODE_NORMAL);
  ASSERT_TRUE(Open({normal}));
  Answer(true);
  Answer(false);
  Answer(true);
  session.Close();
  EXPECT_FALSE(std::filesystem::exists(dir.Root() / "normal.kf.due"));

  session.StoreMode(MODE_SPACED);
  ASSERT_TRUE(Open({spaced}));
  Answer(true);
  Answer(false);
  Answer(true);
  session.Close();
  EXPECT_EQ(dir.Read("spaced.kf.st"), dir.Read("normal.kf.st"));
  const std::string states = dir.Read("spaced.kf.due");
  // The test expects a spaced file of 108 bytes plus 16 per entry: 108 + 3 × 16 = 156.
  EXPECT_EQ(states.size(), 108u + 3 * 16);

  // Review mode on the same lesson: weights change, the spaced file does not;
  // back in Spaced mode the states are those it left.
  session.StoreMode(MODE_REVIEW);
  // In Review mode the Wrong changes the weights only; switching to Spaced reloads the states
  // exactly as stored, and switching to Normal clears the spaced status.
  ASSERT_TRUE(Open({spaced}));
  EXPECT_FALSE(session.IsSpaced());
  Answer(false);
  session.SetMode(MODE_SPACED);
  EXPECT_TRUE(session.IsSpaced());
  EXPECT_EQ(session.GetSpacedCards(), Stored(spaced, 3));
  session.SetMode(MODE_NORMAL);
  EXPECT_EQ(view.status, "") << "the spaced status leaves with the mode";
  session.Close();
  EXPECT_EQ(dir.Read("spaced.kf.due"), states);
  EXPECT_NE(dir.Read("spaced.kf.st"), dir.Read("normal.kf.st"));
}

TEST_F(SpacedSessionTest, EachLessonOfADeckKeepsItsOwnStatesAndNewCardsADay) {
  const std::wstring a = Write("a.kf", Lesson(4)), b = Write("b.kf", Lesson(4));
  ASSERT_TRUE(Open({a, b}));
  // Three new cards from each of the two four-entry lessons make a total of 6.
  EXPECT_EQ(view.progress, "0/0/6");
  std::vector<std::string> asked;
  while (session.GetCard()) {
    asked.push_back(view.shownCard);
    Answer(true);
  }
  // With deck order, a's first three entries come before b's.
  EXPECT_EQ(asked, (std::vector<std::string>{"0", "1", "2", "0", "1", "2"}));
  session.Close();
  for (const std::wstring& lesson : {a, b}) {
    const std::vector<SpacedCard> cards = Stored(lesson, 4);
    ASSERT_EQ(cards.size(), 4u);
    EXPECT_EQ(cards[2].state, SpacedState::kReview);
    EXPECT_EQ(cards[3].state, SpacedState::kNew);
  }
  // Each file counts its own three new cards of today.
  ASSERT_TRUE(Open({b}));
  // Opened alone, b still has its own fourth card left, so 1 card tomorrow.
  EXPECT_EQ(view.resultText, "Nothing due. Next: 1 card tomorrow");
}

TEST_F(SpacedSessionTest, AStateFileThatCannotBeWrittenIsToldAndWrittenOnARetry) {
  const std::wstring lesson = Write("a.kf", Lesson(2));
  ASSERT_TRUE(Open({lesson}));
  Answer(true);
  // A folder takes the place of a.kf.due so the spaced save fails once; the hook clears it, and
  // the retry succeeds, so SaveWeights returns true.
  const std::filesystem::path blocker = dir.Root() / "a.kf.due";
  std::filesystem::remove(blocker);
  std::filesystem::create_directory(blocker);
  view.log.clear();
  view.retryAfterFailure = true;
  view.onSaveFailed = [&] { std::filesystem::remove(blocker); };
  EXPECT_TRUE(session.SaveWeights());
  EXPECT_EQ(view.log, "unsaved a.kf.due; ");
  EXPECT_EQ(Stored(lesson, 2)[0].state, SpacedState::kReview);
}

TEST_F(SpacedSessionTest, AnotherRetentionStartsTheSessionAgainWithIt) {
  const std::wstring lesson = Write("a.kf", Lesson(3));
  ASSERT_TRUE(Open({lesson}));
  Answer(true);
  EXPECT_EQ(view.shownCard, "1");
  // OptionsChanged with the same retention leaves the session and card as they were.
  session.OptionsChanged();  // nothing changed: the session goes on
  EXPECT_EQ(view.shownCard, "1");
  SessionOptions options = session.GetOptions();
  options.retention = 80;
  session.SetOptions(options);
  // A new retention rebuilds the session: card 0 is no longer new, so it starts at card 1 with a
  // total of 2.
  session.OptionsChanged();
  EXPECT_EQ(view.shownCard, "1");
  EXPECT_EQ(view.progress, "0/0/2");
  // Good now waits 7.65 days, shown as 8.
  Answer(true);
  // At 0.8 a first Good waits S0 / factor (0.8^(-1/w20) - 1) = 7.65 days, not 2.
  EXPECT_EQ(view.status.substr(0, view.status.find(';')), "Good: next in 8 days");
}

}  // namespace
