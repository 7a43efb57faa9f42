// Studying end to end in the running program: real lessons opened from the
// command line and from the Open Lessons dialog, Show, Right, Wrong and
// Restart through the soft keys and the keys, the weights in the state
// files, the modes, the score picture, Options and Tips.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "handheld/app/DialogTestDriver.h"
#include "handheld/app/MainWindow.h"
#include "handheld/app/StateFile.h"
#include "handheld/app/StudyClock.h"
#include "handheld/app/StatusArea.h"
#include "handheld/app/TestFrame.h"
#include "handheld/ink/BMPTextWindow.h"
#include "handheld/ink/CharStrokes.h"
#include "handheld/ink/ClearableDrawArea.h"
#include "handheld/ink/StrokeData.h"
#include "handheld/res/resource.h"
#include "platform/fileio/CoreFile.h"
#include "platform/fileio/WideText.h"
#include "platform/pocketpc/DeviceScreen.h"
#include "platform/wintest/WindowCapture.h"

namespace {

using namespace brushmark;
using namespace brushmark::testing;
using sessiontest::Command;
using sessiontest::DialogTestDriver;

// Reads the data folder from BM_DATA_DIR as UTF-8 and widens it. An unset or empty variable gives
// an empty result, which SetUp turns into a skipped test.
std::wstring DataDir() {
  const char* folder = std::getenv("BM_DATA_DIR");
  return folder && *folder ? fileio::Utf8ToWide(folder) : L"";
}

// The names the Open Lessons dialog lists, in its order.
std::vector<std::wstring> ListedLessons(HWND dialog) {
  // Reads column 0 of every row, top to bottom. A name longer than 63 characters comes back cut
  // short by the 64-character buffer.
  HWND list = GetDlgItem(dialog, IDC_OPEN_LIST);
  std::vector<std::wstring> rows;
  for (int i = 0; i < ListView_GetItemCount(list); ++i) {
    wchar_t name[64] = L"";
    ListView_GetItemText(list, i, 0, name, 64);
    rows.push_back(name);
  }
  return rows;
}

// Returns at most 1023 characters of the window's text, which is enough for the message and tip
// boxes read here.
std::wstring TextOf(HWND hwnd) {
  wchar_t text[1024] = L"";
  GetWindowTextW(hwnd, text, 1024);
  return text;
}

// The real lessons and data of the build: lessons copied into the device's
// "\My Documents", the data folder named as the install folder.
class SessionTest : public ::testing::Test {
 protected:
  // Every test here needs the build's lessons and stroke files, so without the folder the whole
  // test is skipped. The folder is then stored as the device's "path" setting, which the program
  // reads as its install folder.
  void SetUp() override {
    data_ = DataDir();
    if (data_.empty()) GTEST_SKIP() << "BM_DATA_DIR is not set";
    TestDevice::SetString(L"path", data_);
  }
  // Several tests turn the screen to landscape. Restoring portrait here keeps the next test from
  // starting turned.
  void TearDown() override { pocketpc::SetScreenSize(pocketpc::ScreenSize{240, 320}); }

  // Maps a device path such as "My Documents" onto the test device's directory on the host.
  std::filesystem::path Device(const std::string& name) const { return device_.Dir().Root() / name; }
  // Creates the target folder first because CopyFileW does not. FALSE lets a copy overwrite a
  // lesson left by an earlier step. A failed copy names the missing file.
  void CopyLesson(const std::wstring& name, const std::string& to = "My Documents") {
    std::filesystem::create_directories(Device(to));
    ASSERT_TRUE(CopyFileW((data_ + L"\\" + name).c_str(), (Device(to) / name).wstring().c_str(), FALSE)) << "missing "
                                                                                                         << fileio::WideToUtf8(name);
  }
  // Sends the command as a menu command (a high word of 0) and returns only after the posted work
  // it caused is pumped. Checks right after Do therefore see the finished layout and status.
  static void Do(CBrushmark* main, WORD command) {
    SendMessageW(main->GetHwnd(), WM_COMMAND, command, 0);
    PumpMessages();
  }
  // Keys reach the program through the key forwarder, as they do on the device. The key-up lParam
  // sets the previous-state and transition bits with a repeat count of 1, as a real release does.
  static void Key(CBrushmark* main, UINT key) {
    SendMessageW(main->GetKeyForwarder(), WM_KEYDOWN, key, 1);
    SendMessageW(main->GetKeyForwarder(), WM_KEYUP, key, 0xC0000001);
    PumpMessages();
  }
  // Compares the soft-key bar now on screen with the bar named.
  static bool Shown(CBrushmark* main, CBrushmark::Bar bar) { return main->GetShownBar() == main->GetMenuBar(bar); }
  // Formats the status area's counters as right/wrong/total; a fresh grade1 session reads
  // "0/0/80".
  static std::string Progress(CBrushmark* main) {
    const CStatusArea* s = main->GetStatusArea();
    return std::to_string(s->GetRight()) + "/" + std::to_string(s->GetWrong()) + "/" + std::to_string(s->GetTotal());
  }
  static bool PictureShown(CBrushmark* main) { return IsWindowVisible(main->GetPictureWindow()->GetHwnd()) != 0; }
  // Pumps first so that pending layout and paint messages are handled, then forces a paint so the
  // saved image shows the current state.
  static void SaveScreen(const std::wstring& name) {
    PumpMessages();
    UpdateWindow(pocketpc::GetScreenHost());
    wintest::SaveWindowImage(pocketpc::GetScreenHost(), name);
  }
  // Builds a new deck from the lesson and its state file. The weights therefore come from what was
  // saved, not from the running program's memory.
  std::vector<float> StoredWeights(const std::wstring& lesson) const {
    const std::wstring path = (Device("My Documents") / lesson).wstring();
    CStudyDeck deck(path, StatePathFor(path), 0);
    std::vector<float> out;
    for (int i = 0; i < deck.GetWeights().GetCount(); ++i) out.push_back(deck.GetWeights().Get(i));
    return out;
  }

  // The test device whose directory holds "My Documents" and the other device folders.
  TestDevice device_;
  std::wstring data_;
};

TEST_F(SessionTest, Grade1ShowRightWrongToTheEndRestartAndTheWeightsAreKept) {
  CopyLesson(L"grade1.kf");
  int total = 0;
  {
    // The block closes the program before the weights are read back from the state file further
    // on.
    RunningFrame running(L"\\My Documents\\grade1.kf");
    CBrushmark* main = running.Main();
    PumpMessages();
    EXPECT_EQ(running.Caption(), L"BMK - grade1");
    ASSERT_NE(main->GetDeck(), nullptr);
    total = main->GetDeck()->GetTotal();
    EXPECT_EQ(total, 80);
    EXPECT_TRUE(Shown(main, CBrushmark::kBar142));
    EXPECT_FALSE(PictureShown(main));
    // Opening a lesson replaces the welcome text on the canvas.
    EXPECT_FALSE(main->GetCanvas()->GetDrawArea()->GetText().has_value()) << "the welcome text is gone";
    // Restart must not be greyed once a lesson is open.
    EXPECT_EQ(GetMenuState(main->GetStartMenu(), IDM_RESTART, MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_EQ(Progress(main), "0/0/80");
    ASSERT_NE(main->GetCurrentCard(), nullptr);
    SaveScreen(L"session-card-hidden");

    // After Show, focus is back on the key forwarder, so the keys keep working.
    Do(main, IDM_SHOW);
    EXPECT_EQ(GetFocus(), main->GetKeyForwarder());
    EXPECT_TRUE(Shown(main, CBrushmark::kBar141));
    EXPECT_TRUE(main->GetSession().IsRevealed());
    SaveScreen(L"session-card-shown");

    // Wrong for the first three cards, Right for every other answer.
    int answers = 0;
    // Each pass shows the card and answers it. The cap of 200 ends a session that never finishes.
    while (main->GetCurrentCard() && answers < 200) {
      Do(main, IDM_SHOW);
      Do(main, answers < 3 ? IDM_WRONG : IDM_RIGHT);
      ++answers;
    }
    // The 80 cards each need one Right, and the 3 Wrong answers add 3 more passes (80 + 3 = 83),
    // so a wrong card comes back until it is answered Right.
    EXPECT_EQ(answers, 83);
    EXPECT_TRUE(Shown(main, CBrushmark::kBar143));
    EXPECT_TRUE(PictureShown(main));
    EXPECT_EQ(main->GetPictureWindow()->GetBitmapNumber(), IDB_SCORE_HIGH);
    // 80 right of 83 answers is 96.4%, shown as 96.
    EXPECT_EQ(main->GetPictureWindow()->GetText(), L"80 / 83 (96%)");
    EXPECT_EQ(main->GetPictureWindow()->GetTextColor(), RGB(192, 0, 0));
    EXPECT_EQ(Progress(main), "80/3/80");
    SaveScreen(L"session-result");

    Do(main, IDM_RESTART);
    EXPECT_TRUE(Shown(main, CBrushmark::kBar142));
    EXPECT_FALSE(PictureShown(main));
    EXPECT_EQ(Progress(main), "0/0/80");
    EXPECT_NE(main->GetCurrentCard(), nullptr);
  }
  // Right lowers 6.0 by 1.0; Wrong raises it by 6.0 (then Right: 11.0).
  std::vector<float> weights = StoredWeights(L"grade1.kf");
  // The state file holds exactly one weight per card.
  ASSERT_EQ(static_cast<int>(weights.size()), total);
  int fives = 0, elevens = 0;
  for (float w : weights) {
    // Exact float comparison holds because 5.0 and 11.0 are exact sums of the steps in the comment
    // above.
    fives += w == 5.0f;
    elevens += w == 11.0f;
  }
  // 80 cards less the 3 that were once wrong leave 77 at 6.0 − 1.0 = 5.0. The 3 others went 6.0 +
  // 6.0 − 1.0 = 11.0.
  EXPECT_EQ(fives, 77);
  EXPECT_EQ(elevens, 3);
}

TEST_F(SessionTest, KeysShowAndAnswerAndRestartAfterTheEnd) {
  CopyLesson(L"grade1.kf");
  RunningFrame running(L"\\My Documents\\grade1.kf");
  CBrushmark* main = running.Main();
  PumpMessages();
  Key(main, VK_LEFT);  // Show
  EXPECT_TRUE(Shown(main, CBrushmark::kBar141));
  // The screen is turned while a card is revealed, and the layout must follow.
  pocketpc::SetScreenSize(pocketpc::ScreenSize{320, 240});
  SaveScreen(L"session-card-shown-landscape");
  Key(main, VK_LEFT);  // Right
  EXPECT_EQ(Progress(main), "1/0/80");
  EXPECT_TRUE(Shown(main, CBrushmark::kBar142));
  Key(main, VK_RIGHT);  // Show
  Key(main, VK_RIGHT);  // Wrong
  EXPECT_EQ(Progress(main), "1/1/80");
  EXPECT_TRUE(Shown(main, CBrushmark::kBar142));
  // Left shows and then answers Right, so each pair clears one card. The card answered Wrong comes
  // back and is cleared the same way.
  while (main->GetCurrentCard()) {
    Key(main, VK_LEFT);
    Key(main, VK_LEFT);
  }
  EXPECT_TRUE(PictureShown(main));
  SaveScreen(L"session-result-landscape");
  // Once the result is up, the right key starts a new session, as Restart does.
  Key(main, VK_RIGHT);  // a new session
  EXPECT_NE(main->GetCurrentCard(), nullptr);
  EXPECT_EQ(Progress(main), "0/0/80");
}

TEST_F(SessionTest, Quiz25AsksTwentyFiveCardsAndReviewKeepsAsking) {
  CopyLesson(L"grade2.kf");
  // The mode is stored before the program starts, so the first session is already a quiz.
  TestDevice::SetString(L"mode", L"Quiz 25");
  {
    RunningFrame running(L"\\My Documents\\grade2.kf");
    CBrushmark* main = running.Main();
    PumpMessages();
    EXPECT_EQ(Progress(main), "0/0/25");
    int asked = 0;
    // Right is accepted without Show. The quiz ends after 25 answers even though grade2 has 160
    // cards.
    while (main->GetCurrentCard() && asked < 100) {
      Do(main, IDM_RIGHT);
      ++asked;
    }
    EXPECT_EQ(asked, 25);
    EXPECT_EQ(main->GetPictureWindow()->GetText(), L"25 / 25 (100%)");
  }
  // The second program reads the changed mode setting at start.
  TestDevice::SetString(L"mode", L"Review");
  RunningFrame running(L"\\My Documents\\grade2.kf");
  CBrushmark* main = running.Main();
  PumpMessages();
  EXPECT_TRUE(main->GetDeck()->IsReview());
  // Every fourth answer (i = 0, 4, 8, …) is Wrong: 75 Wrong and 225 Right out of 300. Review goes
  // on past the lesson's 160 cards, so a card is still current.
  for (int i = 0; i < 300; ++i) Do(main, i % 4 ? IDM_RIGHT : IDM_WRONG);
  EXPECT_NE(main->GetCurrentCard(), nullptr);
  EXPECT_EQ(Progress(main), "225/75/160");
}

TEST_F(SessionTest, ALessonWithNoEntriesIsDoneAtOnce) {
  // An empty file is a lesson with no entries, not an unreadable one.
  device_.Dir().Write("My Documents/empty.kf", "");
  RunningFrame running(L"\\My Documents\\empty.kf");
  CBrushmark* main = running.Main();
  PumpMessages();
  EXPECT_EQ(running.Caption(), L"BMK - empty");
  EXPECT_EQ(main->GetCurrentCard(), nullptr);
  const CStatusArea* status = main->GetStatusArea();
  // With 0 right, 0 wrong and 0 total, the progress line reads "Done".
  EXPECT_EQ(CStatusArea::ProgressLine(status->GetRight(), status->GetWrong(), status->GetTotal()), L"Done");
  EXPECT_TRUE(PictureShown(main));
  // No answers still counts as 100% and earns the high-score picture.
  EXPECT_EQ(main->GetPictureWindow()->GetText(), L"0 / 0 (100%)");
  EXPECT_EQ(main->GetPictureWindow()->GetBitmapNumber(), IDB_SCORE_HIGH);
  EXPECT_TRUE(Shown(main, CBrushmark::kBar143));
}

// What a tap at a window's centre hits among the main window's children.
HWND TappedChild(CBrushmark* main, HWND child) {
  // Converts the centre of the child's screen rectangle to the main window's client coordinates.
  // ChildWindowFromPointEx returns the topmost visible, enabled child there, so a picture laid
  // over the child would come back instead.
  RECT r{};
  GetWindowRect(child, &r);
  POINT at = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  ScreenToClient(main->GetHwnd(), &at);
  return ChildWindowFromPointEx(main->GetHwnd(), at, CWP_SKIPINVISIBLE | CWP_SKIPDISABLED);
}

TEST_F(SessionTest, TheScorePictureLeavesTheStatusLineAndRestartInSightInBothOrientations) {
  device_.Dir().Write("My Documents/empty.kf", "");
  // A default DeviceVersion gives the soft-key device, and {true, 4, 21} gives the one with push
  // buttons.
  for (bool buttons : {false, true}) {
    SCOPED_TRACE(buttons ? "button device" : "soft-key device");
    pocketpc::SetDeviceVersion(buttons ? pocketpc::DeviceVersion{true, 4, 21} : pocketpc::DeviceVersion{});
    // Back to portrait before each program starts, because the inner loop ends in landscape.
    pocketpc::SetScreenSize(pocketpc::ScreenSize{240, 320});
    RunningFrame running(L"\\My Documents\\empty.kf");
    CBrushmark* main = running.Main();
    PumpMessages();
    for (pocketpc::ScreenSize size : {pocketpc::ScreenSize{240, 320}, pocketpc::ScreenSize{320, 240}}) {
      pocketpc::SetScreenSize(size);
      PumpMessages();
      ASSERT_TRUE(PictureShown(main));
      HWND status = main->GetStatusArea()->GetHwnd();
      // The status line must win the hit test at its centre, so the picture does not cover it.
      EXPECT_EQ(TappedChild(main, status), status) << size.width << "x" << size.height << ": the Done line";
      if (buttons) {
        HWND restart = main->GetButton(CBrushmark::kRestartButton);
        ASSERT_TRUE(IsWindowVisible(restart));
        EXPECT_EQ(TappedChild(main, restart), restart) << size.width << "x" << size.height;
      }
      RECT picture{}, window{};
      GetWindowRect(main->GetPictureWindow()->GetHwnd(), &picture);
      GetWindowRect(main->GetHwnd(), &window);
      EXPECT_LE(picture.right, window.right) << size.width << "x" << size.height << ": the picture stays inside";
      EXPECT_LE(picture.bottom, window.bottom) << size.width << "x" << size.height;
    }
  }
  // TearDown resets only the screen size, so the device kind is reset here for later tests.
  pocketpc::SetDeviceVersion(pocketpc::DeviceVersion{});
}

TEST_F(SessionTest, AnUnreadableLessonChangesNothingAndSaysWhichFile) {
  CopyLesson(L"grade1.kf");
  RunningFrame running(L"\\My Documents\\grade1.kf");
  CBrushmark* main = running.Main();
  PumpMessages();
  // One Wrong answer first, so there is session state that a failed open could disturb.
  Do(main, IDM_WRONG);
  const CStudyDeck* deck = main->GetDeck();
  const CLessonEntry* card = main->GetCurrentCard();
  std::wstring message;
  {
    // The driver runs inside the message box's modal loop, reads its text and closes it with OK.
    DialogTestDriver driver([&](HWND box) {
      message = TextOf(GetDlgItem(box, IDC_MESSAGE_TEXT));
      Command(box, IDM_OK);
    });
    main->OpenLesson(L"\\My Documents\\missing.kf");
    EXPECT_EQ(driver.DialogsSeen(), 1);
  }
  EXPECT_EQ(message, L"The lesson \\My Documents\\missing.kf could not be read.");
  // The same deck and card objects, not reloaded copies, show that nothing was replaced.
  EXPECT_EQ(main->GetDeck(), deck);
  EXPECT_EQ(main->GetCurrentCard(), card);
  EXPECT_EQ(running.Caption(), L"BMK - grade1");
  EXPECT_EQ(Progress(main), "0/1/80");
  EXPECT_TRUE(IsWindow(running.Frame()));
}

TEST_F(SessionTest, OpeningTheSameLessonAgainKeepsTheFirstAnswers) {
  CopyLesson(L"grade1.kf");
  RunningFrame running(L"\\My Documents\\grade1.kf");
  CBrushmark* main = running.Main();
  PumpMessages();
  Do(main, IDM_WRONG);
  // Opening the lesson that is already open.
  main->OpenLesson(L"\\My Documents\\grade1.kf");
  float sum = 0;
  for (int i = 0; i < main->GetDeck()->GetWeights().GetCount(); ++i) sum += main->GetDeck()->GetWeights().Get(i);
  // The one Wrong raised one card from 6.0 to 12.0, so 79 × 6 + 12 = 486. The sum stays 486 only
  // if that answer is kept across the reopen.
  EXPECT_EQ(sum, 80 * 6.0f + 6.0f);
}

TEST_F(SessionTest, SeveralFilesFromTheDialogOnMainMemoryAndTwoCardsMakeOneDeck) {
  CopyLesson(L"grade1.kf");
  // The three lessons sit on main memory, on a card and in a subfolder of a second card, yet all
  // are listed in one flat list.
  CopyLesson(L"grade2.kf", "Storage Card/My Documents");
  CopyLesson(L"kana.kf", "Storage Card2/My Documents/Kana");
  RunningFrame running;
  CBrushmark* main = running.Main();
  PumpMessages();
  std::vector<std::wstring> rows;
  {
    DialogTestDriver driver([&](HWND dialog) {
      rows = ListedLessons(dialog);
      SaveScreen(L"session-open-lessons");
      // Past the device's own a.kf and b.kf, then three lessons.
      sessiontest::PressKey(dialog, VK_DOWN);
      sessiontest::PressKey(dialog, VK_DOWN);
      for (int i = 0; i < 3; ++i) {
        sessiontest::PressKey(dialog, VK_RETURN);
        sessiontest::PressKey(dialog, VK_DOWN);
      }
      Command(dialog, IDM_OK);
    });
    Do(main, IDM_OPEN);
  }
  EXPECT_EQ(rows, (std::vector<std::wstring>{L"a.kf", L"b.kf", L"grade1.kf", L"grade2.kf", L"kana.kf"}));
  EXPECT_EQ(running.Caption(), L"BMK - Multi");
  ASSERT_NE(main->GetDeck(), nullptr);
  // The combined deck keeps one state file per lesson.
  EXPECT_EQ(main->GetDeck()->GetStateFiles().size(), 3u);
  EXPECT_EQ(main->GetStatusArea()->GetTotal(), main->GetDeck()->GetCount());
  // 80 + 160 + 142 = 382 cards in one deck.
  EXPECT_EQ(main->GetDeck()->GetCount(), 80 + 160 + 142);
  EXPECT_TRUE(Shown(main, CBrushmark::kBar142));
}

// The stylus through the message loop along grid cells of a 24 x 24 path,
// scaled into the largest square of the canvas and centred on it.
void PostGridStroke(HWND surface, const std::vector<StrokePoint>& cells) {
  // The cell grid is 24 × 24, fitted into the largest centred square. On a 200 × 120 canvas the
  // side is 120 and left is 40, so cell 5 lands at 40 + 5.5 × 5 = 67.5, truncated to 67.
  RECT client{};
  GetClientRect(surface, &client);
  const double side = std::min(client.right, client.bottom);
  const double left = (client.right - side) / 2, top = (client.bottom - side) / 2;
  auto at = [&](double c) { return (c + 0.5) * side / 24; };
  // The cells must not be empty, because the up message reads the last one. Posting instead of
  // sending keeps the down, moves and up in queue order until PumpMessages delivers them.
  for (size_t i = 0; i < cells.size(); ++i) {
    const LPARAM point = MAKELPARAM(LONG(left + at(cells[i].x)), LONG(top + at(cells[i].y)));
    PostMessageW(surface, i == 0 ? WM_LBUTTONDOWN : WM_MOUSEMOVE, MK_LBUTTON, point);
  }
  const LPARAM last = MAKELPARAM(LONG(left + at(cells.back().x)), LONG(top + at(cells.back().y)));
  PostMessageW(surface, WM_LBUTTONUP, 0, last);
  PumpMessages();
}

// Lessons of every character set are offered; a traditional Chinese one
// (學 in Big5) is marked, animated and judged from the Big5 set of stroke
// files, in Taiwan's order, and a Korean one (學 in KS X 1001) from its own.
TEST_F(SessionTest, OpenLessonsListsEveryCharacterSetAndEachIsJudgedFromItsOwnStrokes) {
  // Each line is raw bytes in the lesson's own encoding. `key` is the code FindStrokeRecord looks
  // up in the set's index.
  const struct {
    const char* name;
    const char* line;
    const wchar_t* set;  // base name of its large strokes
    uint32_t key;
  } lessons[] = {{"learn.b5", "\xBE\xC7 [\xA3\xA3\xA3\xBA\xA3\xAE\xA3\xBD] /to learn/\r\n", L"b5lgstrokes", 0xBEC7},
                 {"learn.euk", "\xF9\xCA [\xC7\xD0] /learn/\r\n", L"kslgstrokes", 0xF9CA}};
  for (const auto& l : lessons) device_.Dir().Write(std::string("My Documents/") + l.name, l.line);
  // The expected rows below show that notes.txt and f.eucjp are left out.
  for (const char* other : {"c.gb", "d.jis", "e.euc", "notes.txt", "f.eucjp"}) device_.Dir().Write(std::string("My Documents/") + other, "");
  RunningFrame running;
  CBrushmark* main = running.Main();
  // Strict order is switched on before any lesson opens, so judging uses the stroke files and
  // their order.
  main->GetSettings().strict = 1;
  PumpMessages();

  for (size_t which = 0; which < 2; ++which) {
    const auto& l = lessons[which];
    SCOPED_TRACE(l.name);
    std::vector<std::wstring> rows;
    {
      DialogTestDriver driver([&](HWND dialog) {
        rows = ListedLessons(dialog);
        // Focuses this lesson's row so that OK opens it. If the name is missing, OK opens whatever
        // row has the focus, and the caption check then fails.
        const auto at = std::find(rows.begin(), rows.end(), fileio::Utf8ToWide(l.name));
        if (at != rows.end())
          ListView_SetItemState(GetDlgItem(dialog, IDC_OPEN_LIST), int(at - rows.begin()), LVIS_FOCUSED, LVIS_FOCUSED);
        if (which == 0) SaveScreen(L"session-open-every-charset");
        Command(dialog, IDM_OK);
      });
      Do(main, IDM_OPEN);
    }
    EXPECT_EQ(rows, (std::vector<std::wstring>{L"a.kf", L"b.kf", L"c.gb", L"d.jis", L"e.euc", L"learn.b5",
                                               L"learn.euk"}));
    EXPECT_EQ(running.Caption(), L"BMK - learn");
    CLessonEntry* card = main->GetCurrentCard();
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(card->Written().size(), 1u);

    // Looks in the data folder only, where the build places its stroke sets.
    const DataFolders folders = {data_};
    fileio::CoreFile file;
    if (!OpenStrokeRecord(FindStrokeRecord(l.key, std::wstring(l.set) + L".ind", folders),
                          std::wstring(l.set) + L".dat", folders, file)) {
      EXPECT_EQ(card->WrittenFlags()[0], 0) << "no data, no marks";
      continue;  // the build made no such set
    }
    // With a record found, the card is marked for both animation and feedback.
    EXPECT_EQ(card->WrittenFlags()[0], kStrokeAnimationData | kStrokeFeedbackData);
    CCharStrokes strokes;
    ASSERT_TRUE(strokes.Read(file, false));
    ASSERT_GT(strokes.Count(), 10u);
    CDrawArea* surface = main->GetCanvas()->GetDrawArea();
    // All strokes are written into one cleared canvas in their stored order, so each must be
    // judged black as stroke k + 1.
    surface->Clear();
    for (size_t k = 0; k < strokes.Count(); ++k) {
      PostGridStroke(surface->GetHwnd(), strokes.At(k).Points());
      ASSERT_EQ(surface->GetStrokeCount(), k + 1);
      EXPECT_EQ(surface->GetStrokeColor(k), RGB(0, 0, 0)) << "stroke " << k + 1 << " in its order";
    }
    SaveScreen(std::wstring(L"session-judged-") + (which == 0 ? L"big5" : L"hanja"));
    surface->Clear();
    // The first stroke drawn from its end to its start is judged red.
    std::vector<StrokePoint> backwards = strokes.At(0).Points();
    std::reverse(backwards.begin(), backwards.end());
    PostGridStroke(surface->GetHwnd(), backwards);
    EXPECT_EQ(surface->GetStrokeColor(0), RGB(255, 0, 0)) << "the first stroke backwards";
    surface->Clear();
    PostGridStroke(surface->GetHwnd(), strokes.At(1).Points());
    EXPECT_NE(surface->GetStrokeColor(0), RGB(0, 0, 0)) << "the second stroke first";
  }
}

// Spaced mode as a learner meets it day after day: chosen in Options with two
// new cards a day, a card written well (or not written) is Good and one
// written with a red stroke Hard, which brings it back within the session;
// the next day brings the third new card; once everything is answered the
// result says what comes next, and the schedule is kept beside the lesson.
TEST_F(SessionTest, SpacedModeGradesByTheHandwritingAndSaysWhatIsDue) {
  // A three-card lesson keeps the days of the spaced schedule short: two new cards on the first
  // day and one on the next.
  const std::filesystem::path lesson = Device("My Documents") / "three.kf";
  std::filesystem::create_directories(lesson.parent_path());
  {
    std::ifstream in(std::filesystem::path(data_) / "grade1.kf", std::ios::binary);
    std::ofstream out(lesson, std::ios::binary);
    std::string line;
    // Stops early if grade1.kf has fewer than three lines.
    for (int i = 0; i < 3 && std::getline(in, line); ++i) out << line << "\n";
  }
  CFixedClock clock(DaysFromCivil(2026, 12, 14) * kMinutesPerDay + 9 * 60, 540);  // 6 p.m. in Tokyo
  // Shows and answers Right until the result picture appears. The cap of 10 ends a session that
  // never finishes.
  auto answerAll = [](CBrushmark* main) {
    for (int i = 0; i < 10 && !PictureShown(main); ++i) {
      Do(main, IDM_SHOW);
      Do(main, IDM_RIGHT);
    }
  };
  {
    RunningFrame running(L"\\My Documents\\three.kf");
    CBrushmark* main = running.Main();
    // The later Advance calls are expected to move the session's time.
    main->GetSession().SetClock(clock);
    PumpMessages();
    {
      DialogTestDriver driver([&](HWND dialog) {
        // Entry 4 of the mode list is the spaced mode, as IsSpaced confirms after OK.
        SendDlgItemMessageW(dialog, IDC_OPT_MODE, CB_SETCURSEL, 4, 0);
        SetDlgItemTextW(dialog, IDC_OPT_NEW_PER_DAY, L"2");
        Command(dialog, IDM_OK);
      });
      Do(main, IDM_OPTIONS);
    }
    ASSERT_TRUE(main->GetSession().IsSpaced());
    // Nothing is scheduled yet, and the two new cards for the day are offered.
    EXPECT_EQ(main->GetStatusArea()->GetStatusText(), L"0 due, 2 new");
    CDrawArea* canvas = main->GetCanvas()->GetDrawArea();

    // Nothing written: Right is Good.
    Do(main, IDM_SHOW);
    Do(main, IDM_RIGHT);
    const std::wstring good = main->GetStatusArea()->GetStatusText();
    EXPECT_EQ(good.rfind(L"Good: next in ", 0), 0u) << fileio::WideToUtf8(good);
    EXPECT_NE(good.find(L" days; "), std::wstring::npos) << fileio::WideToUtf8(good);

    // More strokes than the character has: the last ones red, and Right is Hard.
    for (int i = 0; i < 40; ++i) PostGridStroke(canvas->GetHwnd(), {{2, 2 + i % 20}, {20, 2 + i % 20}});
    Do(main, IDM_SHOW);
    Do(main, IDM_RIGHT);
    const std::wstring hard = main->GetStatusArea()->GetStatusText();
    SaveScreen(L"session-spaced-hard");
    EXPECT_EQ(hard.rfind(L"Hard: next in ", 0), 0u) << fileio::WideToUtf8(hard);
    EXPECT_FALSE(PictureShown(main)) << "the Hard card comes back in this session";
    answerAll(main);
    EXPECT_TRUE(PictureShown(main)) << "the day's two new cards are done";

    // The next evening the third card is new.
    clock.Advance(kMinutesPerDay);
    Do(main, IDM_RESTART);
    const std::wstring nextDay = main->GetStatusArea()->GetStatusText();
    // The last 7 characters are ", 1 new".
    EXPECT_EQ(nextDay.substr(nextDay.size() - 7), L", 1 new") << fileio::WideToUtf8(nextDay);
    SaveScreen(L"session-spaced-due");
    answerAll(main);
    // Everything answered: a new session that evening has nothing to ask.
    clock.Advance(30);
    Do(main, IDM_RESTART);
    const std::wstring result = main->GetPictureWindow()->GetText();
    EXPECT_EQ(result.rfind(L"Nothing due. Next: ", 0), 0u) << fileio::WideToUtf8(result);
    SaveScreen(L"session-spaced-nothing-due");
  }
  // Checked after the program closed: a schedule file and a weight file sit beside the lesson.
  EXPECT_TRUE(std::filesystem::exists(lesson.string() + ".due")) << "the schedule is kept beside the lesson";
  EXPECT_TRUE(std::filesystem::exists(lesson.string() + ".st")) << "and the weights as in every mode";
}

TEST_F(SessionTest, OptionsAreStoredAndReadBackAndAModeChangeStartsANewSession) {
  CopyLesson(L"grade1.kf");
  {
    RunningFrame running(L"\\My Documents\\grade1.kf");
    CBrushmark* main = running.Main();
    PumpMessages();
    // One answer, so Progress shows whether a later step restarted the session.
    Do(main, IDM_RIGHT);
    // Cancel changes nothing.
    {
      DialogTestDriver driver([&](HWND dialog) {
        // The list selection changes, but Cancel discards it.
        SendDlgItemMessageW(dialog, IDC_OPT_MODE, CB_SETCURSEL, 1, 0);
        Command(dialog, IDM_CANCEL);
      });
      Do(main, IDM_OPTIONS);
    }
    EXPECT_EQ(Progress(main), "1/0/80");
    // Random order alone does not restart the session.
    {
      DialogTestDriver driver([&](HWND dialog) {
        // Clicking Random changes order only. The progress stays at 1/0/80 and the stored value
        // reads 0 afterwards.
        SendDlgItemMessageW(dialog, IDC_OPT_RANDOM, BM_CLICK, 0, 0);
        Command(dialog, IDM_OK);
      });
      Do(main, IDM_OPTIONS);
    }
    EXPECT_EQ(Progress(main), "1/0/80");
    EXPECT_EQ(main->GetSettings().random, 0);
    // Quiz 25, the kanji shown and no canvas: a new session at once, a new layout.
    {
      DialogTestDriver driver([&](HWND dialog) {
        SendDlgItemMessageW(dialog, IDC_OPT_MODE, CB_SETCURSEL, 1, 0);
        SendDlgItemMessageW(dialog, IDC_OPT_KANJI, BM_CLICK, 0, 0);
        // The canvas is switched off, so the new layout hides it.
        SendDlgItemMessageW(dialog, IDC_OPT_CANVAS, BM_CLICK, 0, 0);
        SaveScreen(L"session-options");
        Command(dialog, IDM_OK);
      });
      Do(main, IDM_OPTIONS);
    }
    EXPECT_EQ(Progress(main), "0/0/25");
    EXPECT_FALSE(IsWindowVisible(main->GetCanvas()->GetHwnd()));
    // The quiz deck still weights its cards.
    EXPECT_TRUE(main->GetDeck()->IsWeighting());
  }
  // A new program reads the settings stored by the one above.
  RunningFrame again;
  const StudySettings& s = again.Main()->GetSettings();
  EXPECT_EQ(s.mode, 0x79);
  EXPECT_EQ(s.kanji, 1);
  EXPECT_EQ(s.draw, 0);
  EXPECT_EQ(s.random, 0);
}

TEST_F(SessionTest, TipsAfterStartUpWhenOnAndNotAfterTheyWereTurnedOff) {
  // Tips are on, and the stored tip number is 7.
  TestDevice::SetNumber(L"tips", 1);
  TestDevice::SetNumber(L"tipnum", 7);
  std::wstring shown;
  {
    // The tip box appears inside the program's start-up, so the driver is set up before
    // RunningFrame.
    DialogTestDriver driver([&](HWND dialog) {
      shown = TextOf(GetDlgItem(dialog, IDC_TIPS_TEXT));
      SaveScreen(L"session-tips");
      SendDlgItemMessageW(dialog, IDC_TIPS_DONT_SHOW, BM_CLICK, 0, 0);
      Command(dialog, IDM_TIPS_OK);
    });
    RunningFrame running;
    PumpMessages();
    EXPECT_EQ(driver.DialogsSeen(), 1);
  }
  // The stored 7 is shown as tip #8 of 8.
  EXPECT_EQ(shown.substr(0, 8), L"Tip #8/8");
  // The second start must show no tip box, so the driver counts zero dialogs.
  DialogTestDriver driver([&](HWND dialog) { Command(dialog, IDM_TIPS_OK); });
  RunningFrame running;
  PumpMessages();
  EXPECT_EQ(driver.DialogsSeen(), 0);
  // "Don't show" stored tips as 0 and tipnum as 0.
  EXPECT_EQ(running.Main()->GetSettings().tips, 0);
  EXPECT_EQ(running.Main()->GetSettings().tipnum, 0);
}

}  // namespace
