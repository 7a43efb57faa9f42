#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "handheld/app/LessonTestSupport.h"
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
    out += std::string("\xB0") + static_cast<char>(0xA1 + i % 94) + " [\xA4\xA2] /" + std::to_string(i) + "/\r\n";
  }
  return out;
}

std::string Utf8(const std::wstring& text) { return fileio::WideToUtf8(text); }

// Records what the session asks of the screen, one short line per call.
class RecordingView : public CSessionView {
 public:
  void DeckOpened(CharsetKind kind, const std::wstring& title) override {
    Log("opened " + std::to_string(kind) + " " + Utf8(title));
  }
  void OpenFailed(const std::wstring& path) override {
    failed = path;
    Log("failed");
  }
  void FillRows(const CLessonEntry& card) override {
    shownCard = Utf8(card.Meaning());
    flags = std::vector<uint8_t>(card.WrittenFlags().begin(), card.WrittenFlags().end());
    Log("fill " + shownCard);
  }
  void SetRowsShown(bool m, bool r, bool k) override {
    rows = std::string(m ? "M" : "-") + (r ? "R" : "-") + (k ? "K" : "-");
  }
  void ShowKeys(SessionKeys k) override {
    keys = k == SessionKeys::kShow ? "show" : k == SessionKeys::kRightWrong ? "right/wrong" : "restart";
  }
  void ClearCanvas() override { ++clears; }
  void ShowResultPicture(const std::wstring& text, int id) override {
    resultText = Utf8(text);
    picture = id;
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
    if (row == SessionRow::kMeaning && !meaningFocusable) return false;
    focus = std::string(row == SessionRow::kMeaning ? "meaning" : row == SessionRow::kReading ? "reading" : "kanji") +
            (forward ? "+" : "-");
    return true;
  }
  bool SaveFailed(const std::vector<std::wstring>& paths) override {
    for (const std::wstring& path : paths) Log("unsaved " + Utf8(path.substr(path.find_last_of(L"\\/") + 1)));
    if (onSaveFailed) onSaveFailed();
    return retryAfterFailure;
  }
  void Log(const std::string& line) { log += line + "; "; }

  std::function<void()> onSaveFailed;
  bool retryAfterFailure = false;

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
    session.SetOptions(options);
  }
  std::wstring Write(const std::string& name, const std::string& text) { return dir.Write(name, text); }
  bool Open(const std::vector<std::wstring>& paths) { return session.Open(paths); }
  std::vector<float> StoredWeights(const std::wstring& lesson) {
    CStudyDeck deck(lesson, StatePathFor(lesson), 0, random);
    std::vector<float> out;
    for (int i = 0; i < deck.GetWeights().GetCount(); ++i) out.push_back(deck.GetWeights().Get(i));
    return out;
  }

  testsupport::TempDir dir;
  CRandomGenerator random{lessontest::FixedSeed};
  RecordingView view;
  CStudySession session{view, random};
};

TEST_F(StudySessionTest, OpenShowsFirstCardWithAnswerHidden) {
  ASSERT_TRUE(Open({Write("grade1.kf", Lesson(3))}));
  EXPECT_EQ(view.log, "opened 3001 grade1; fill 0; ");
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

  session.Close();
  // Right lowers 6.0 by 1.0, Wrong raises by 6.0 (then Right once more).
  EXPECT_EQ(StoredWeights(lesson), (std::vector<float>{5.0f, 11.0f, 5.0f}));
}

TEST_F(StudySessionTest, RightNeverLowersBelowOne) {
  std::wstring lesson = Write("a.kf", Lesson(1));
  for (int round = 0; round < 7; ++round) {
    ASSERT_TRUE(Open({lesson}));
    session.OnRight();
  }
  session.Close();
  EXPECT_EQ(StoredWeights(lesson), (std::vector<float>{1.0f}));
}

// A state file that cannot be written (here a folder stands in its way)
// is named to the learner; the answers stay with the open deck until a
// save succeeds, so nothing is lost.
TEST_F(StudySessionTest, AnswersThatCannotBeSavedAreToldAndKeptUntilASaveSucceeds) {
  const std::wstring a = Write("a.kf", Lesson(2));
  const std::wstring b = Write("b.kf", Lesson(1));
  const std::filesystem::path blocker = dir.Root() / "a.kf.st.new";
  ASSERT_TRUE(Open({a}));
  session.OnWrong();
  std::filesystem::create_directory(blocker);
  view.log.clear();

  // Cancel: the other lesson does not open, and the answers stay.
  EXPECT_FALSE(Open({b}));
  EXPECT_EQ(view.log, "unsaved a.kf.st; ");
  ASSERT_NE(session.GetDeck(), nullptr);
  EXPECT_EQ(session.GetDeck()->GetWeights().Get(0), 12.0f);

  // Retry after the way is clear: saved once, and the other lesson opens.
  view.log.clear();
  view.retryAfterFailure = true;
  view.onSaveFailed = [&] { std::filesystem::remove(blocker); };
  EXPECT_TRUE(Open({b}));
  EXPECT_EQ(view.log, "unsaved a.kf.st; opened 3001 b; fill 0; ");
  EXPECT_EQ(StoredWeights(a), (std::vector<float>{12.0f, 6.0f}));
}

TEST_F(StudySessionTest, OpeningTheSameLessonAgainKeepsTheFirstAnswers) {
  std::wstring lesson = Write("grade1.kf", Lesson(2));
  ASSERT_TRUE(Open({lesson}));
  session.OnWrong();
  ASSERT_TRUE(Open({lesson}));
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
  EXPECT_EQ(StoredWeights(good), (std::vector<float>{12.0f, 6.0f, 6.0f}));
}

TEST_F(StudySessionTest, SeveralFilesMakeOneDeckTitledMulti) {
  std::wstring a = Write("a.kf", Lesson(2)), b = Write("b.kf", Lesson(3));
  ASSERT_TRUE(Open({a, b}));
  EXPECT_EQ(view.log, "opened 3001 Multi; fill 0; ");
  EXPECT_EQ(view.progress, "0/0/5");
  session.OnWrong();  // first entry of a.kf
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
    ASSERT_TRUE(Open({lesson}));
    EXPECT_EQ(view.rows, c.rows);
    session.OnShowAnswer();
    EXPECT_EQ(view.rows, "MRK");
  }
}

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
  EXPECT_EQ(forward, (std::vector<std::string>{"meaning+1", "reading+2", "kanji+3", "button0"}));
  // A meaning row with nothing to focus is skipped forward and ends a backward move.
  view.meaningFocusable = false;
  session.CycleFocus(true);
  EXPECT_EQ(view.focus + std::to_string(session.GetFocusPosition()), "reading+2");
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
  for (const Case& c : cases) EXPECT_EQ(Utf8(CStudySession::LessonName(c.path)), c.name);
}

TEST_F(StudySessionTest, StrokeDataIsMarkedFromTheNamedFiles) {
  // No stroke files in the folders: every written character is marked 0.
  StrokeDataNames names;
  names.folders = {dir.Path("nowhere")};
  session.SetStrokeData(names);
  ASSERT_TRUE(Open({Write("a.kf", Lesson(1))}));
  EXPECT_EQ(view.flags, (std::vector<uint8_t>{0}));
}

}  // namespace
