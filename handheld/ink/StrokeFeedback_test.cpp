// The stroke feedback on a real canvas: strokes drawn with the stylus are
// inked orange while they will be judged, then recoloured by the verdict.
#include "handheld/ink/StrokeFeedback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "handheld/ink/CanvasTestSupport.h"
#include "handheld/ink/CharStrokes.h"
#include "handheld/ink/ClearableDrawArea.h"
#include "handheld/ink/StrokeTestFiles.h"
#include "platform/fileio/CoreFile.h"
#include "platform/fileio/WideText.h"
#include "platform/testsupport/TempDir.h"

namespace {

using namespace canvastest;
using stroketest::FeedbackBytes;

// The colours a stroke can end up with. Orange shows only while a judged stroke is being drawn;
// black, blue and red follow its verdict. The tests check them both on the canvas's stroke records
// and on the captured pixels.
constexpr COLORREF kOrange = RGB(255, 102, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

// Builds a card from glyph values and copies `flags` over the start of its written flags. The
// cases below use 3 for a character with feedback data and 1 for one without. An empty list leaves
// the flags as New made them.
CLessonEntry::Owned Card(std::vector<uint16_t> codes, std::vector<uint8_t> flags) {
  GlyphRow written;
  for (uint16_t c : codes) written.push_back(GlyphCode::FromValue(c));
  CLessonEntry::Owned entry = CLessonEntry::New(written, {}, "");
  std::ranges::copy(flags, entry->WrittenFlags().begin());
  return entry;
}

// 0x3021: two strokes, right then down; 0x3022: one stroke, right.
class StrokeFeedbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The feedback records of the two keys go into a fresh index and data pair in the temporary
    // folder, under the file names the one-folder constructor looks for.
    const auto pair = stroketest::BuildPair({{0x3021, FeedbackBytes({{4, 4, 4}, {8, 8, 8}})},
                                             {0x3022, FeedbackBytes({{4, 4, 4}})}});
    dir_.Write("feedback.ind", pair.index);
    dir_.Write("feedback.dat", pair.data);
    canvas_ = std::make_unique<CClearableDrawArea>(0, 0, 240, 120, parent_.Get(), parent_.Instance(), nullptr, FALSE);
    area_ = canvas_->GetDrawArea();
    // The feedback reads its files from the temporary folder alone. It must listen to the canvas
    // to ink live strokes and to judge each stroke when the stylus lifts.
    feedback_ = std::make_unique<CStrokeFeedback>(area_, DataFolders{dir_.Root().wstring()});
    canvas_->AddListener(feedback_.get());
    Repaint(parent_.Get());
  }
  void TearDown() override {
    // The listener comes off before the window goes. feedback_, declared after canvas_, is
    // destroyed first, so the canvas must no longer call it.
    canvas_->RemoveListener(feedback_.get());
    DestroyWindow(canvas_->GetHwnd());
  }
  HWND Surface() const { return area_->GetHwnd(); }
  wintest::WindowPixels Pixels() const { return wintest::CaptureWindow(Surface()); }

  // The declaration order makes the feedback and the canvas go before the parent window and the
  // temporary folder.
  testsupport::TempDir dir_;
  TestParent parent_;
  std::unique_ptr<CClearableDrawArea> canvas_;
  CDrawAreaWithText* area_ = nullptr;
  std::unique_ptr<CStrokeFeedback> feedback_;
};

TEST_F(StrokeFeedbackTest, EachStrokeIsRecolouredByItsVerdict) {
  // The card stores three strokes: two of 0x3021, then one of 0x3022.
  const CLessonEntry::Owned card = Card({0x3021, 0x3022}, {3, 3});
  feedback_->SetCard(card.get());
  DrawStroke(Surface(), {{20, 20}, {100, 20}});   // right, as stored: correct
  DrawStroke(Surface(), {{60, 90}, {60, 30}});    // up where down is stored: incorrect
  DrawStroke(Surface(), {{120, 30}, {200, 85}});  // down-right where right is stored: unsure
  DrawStroke(Surface(), {{120, 90}, {200, 90}});  // a fourth stroke of a three-stroke form
  ASSERT_EQ(area_->GetStrokeCount(), 4u);
  EXPECT_EQ(area_->GetStrokeColor(0), kBlack);
  EXPECT_EQ(area_->GetStrokeColor(1), kRed);
  EXPECT_EQ(area_->GetStrokeColor(2), kBlue);
  // Stroke 3 is beyond every stored stroke. From its index 3, 0x3021 takes 2 and 0x3022 takes 1,
  // leaving nothing, so it is judged incorrect and inked red.
  EXPECT_EQ(area_->GetStrokeColor(3), kRed);
  UpdateWindow(Surface());
  const wintest::WindowPixels image = Pixels();
  // Each box holds one stroke. No orange pixel may remain once every stroke is recoloured.
  EXPECT_GT(CountColor(image, kBlack, 20, 15, 100, 25), 100);
  EXPECT_GT(CountColor(image, kRed, 55, 30, 65, 90), 80);
  EXPECT_GT(CountColor(image, kBlue, 120, 30, 200, 86), 80);
  EXPECT_GT(CountColor(image, kRed, 120, 85, 200, 95), 100);
  EXPECT_EQ(CountColor(image, kOrange), 0);
  wintest::SaveWindowImage(canvas_->GetHwnd(), L"stroke-feedback");
}

TEST_F(StrokeFeedbackTest, LiveInkIsOrangeWhileAJudgedStrokeIsDrawn) {
  const CLessonEntry::Owned card = Card({0x3021}, {3});
  feedback_->SetCard(card.get());
  Down(Surface(), 20, 40);
  // While the stylus is down on a stroke that will be judged, the canvas draws with the feedback's
  // own orange pen.
  EXPECT_EQ(area_->GetDrawPen(), feedback_->GetLivePen());
  Move(Surface(), 70, 40);
  Move(Surface(), 120, 40);
  EXPECT_GT(CountColor(Pixels(), kOrange, 20, 35, 120, 45), 150);
  wintest::SaveWindowImage(canvas_->GetHwnd(), L"stroke-feedback-live");
  // Lifting the stylus judges the stroke. A rightward line matches the first stored stroke, so the
  // orange ink is redrawn black.
  Up(Surface(), 120, 40);
  UpdateWindow(Surface());
  EXPECT_EQ(CountColor(Pixels(), kOrange), 0);
  EXPECT_EQ(area_->GetStrokeColor(0), kBlack);
}

// One choice of pen. `orange` is expected both of the canvas's draw pen and of ChooseStrokePen
// returning a pen.
struct PenCase {
  const char* name;
  bool feedback;
  bool withCard;
  std::vector<uint8_t> flags;
  bool orange;
};

TEST_F(StrokeFeedbackTest, ChoiceOfTheLivePen) {
  const PenCase cases[] = {
      {"feedback off", false, true, {3, 3}, false},
      {"no card yet", true, false, {}, true},
      {"first character has no feedback data", true, true, {1, 3}, false},
      {"a stroke that will be judged", true, true, {3, 3}, true},
  };
  // Each case clears the canvas so that its Down starts a first stroke, whose pen depends on the
  // first character's flags. Without a card the live ink is still orange.
  for (const PenCase& c : cases) {
    const CLessonEntry::Owned card = Card({0x3021, 0x3022}, c.flags);
    feedback_->SetFeedback(c.feedback);
    feedback_->SetCard(c.withCard ? card.get() : nullptr);
    area_->Clear();
    Down(Surface(), 30, 30);
    EXPECT_EQ(area_->GetDrawPen() == feedback_->GetLivePen(), c.orange) << c.name;
    EXPECT_EQ(feedback_->ChooseStrokePen() != nullptr, c.orange) << c.name;
    Up(Surface(), 30, 30);
    // The card is destroyed at the end of each pass while the feedback keeps only a pointer to it,
    // so the pointer is cleared first.
    feedback_->SetCard(nullptr);
  }
}

TEST_F(StrokeFeedbackTest, StrokesAreNotJudgedWithFeedbackOffOrWithoutACard) {
  const CLessonEntry::Owned card = Card({0x3021}, {3});
  feedback_->SetCard(card.get());
  feedback_->SetFeedback(false);
  DrawStroke(Surface(), {{100, 20}, {20, 20}});  // backwards, but not judged
  // Unjudged strokes keep the canvas's own ink, the system window-text colour.
  EXPECT_EQ(area_->GetStrokeColor(0), GetSysColor(COLOR_WINDOWTEXT));
  feedback_->SetFeedback(true);
  feedback_->SetCard(nullptr);
  DrawStroke(Surface(), {{100, 40}, {20, 40}});
  EXPECT_EQ(area_->GetStrokeColor(1), GetSysColor(COLOR_WINDOWTEXT));
  // A later judgement does not reach back to strokes drawn meanwhile.
  feedback_->SetCard(card.get());
  DrawStroke(Surface(), {{60, 90}, {60, 30}});  // canvas stroke 2: beyond the two stored
  EXPECT_EQ(area_->GetStrokeColor(0), GetSysColor(COLOR_WINDOWTEXT));
  // With a card of two stored strokes, canvas stroke 2 lies beyond them and is red, while strokes
  // 0 and 1 keep the ink they were drawn in.
  EXPECT_EQ(area_->GetStrokeColor(2), kRed);
}

TEST_F(StrokeFeedbackTest, MissingFeedbackDataCountsAsCorrect) {
  // 0x7E7E has no record in the test index. The judge finds no data and counts the stroke correct
  // even though it is drawn right to left.
  const CLessonEntry::Owned card = Card({0x7E7E}, {3});
  feedback_->SetCard(card.get());
  DrawStroke(Surface(), {{100, 20}, {20, 20}});
  EXPECT_EQ(area_->GetStrokeColor(0), kBlack);
  // With no folders no file opens. This feedback is not a listener, so JudgeLastStroke is called
  // directly; it judges canvas stroke 0 again and leaves it black.
  CStrokeFeedback nowhere(area_, DataFolders{});
  const CLessonEntry::Owned known = Card({0x3021}, {3});
  nowhere.SetCard(known.get());
  nowhere.JudgeLastStroke();
  EXPECT_EQ(area_->GetStrokeColor(0), kBlack);
}

// The real files: the first stroke of 0x3021 (a line to the right) drawn
// as the learner would, then drawn backwards.
TEST_F(StrokeFeedbackTest, RealDataJudgesTheFirstStrokeOf3021) {
  const char* env = std::getenv("BM_DATA_DIR");
  // Runs only when the real data folder is set and holds the feedback index.
  if (!env || !*env) GTEST_SKIP() << "BM_DATA_DIR is not set";
  const std::wstring folder = fileio::Utf8ToWide(env);
  if (!fileio::FileExists(DataFilePath(folder, L"feedback.ind"))) GTEST_SKIP() << "no feedback files in " << env;
  CStrokeFeedback real(area_, DataFolders{folder});
  // The real-file feedback replaces the test one as the canvas's listener, so only it judges. The
  // swap is undone at the end so that TearDown removes the right listener.
  canvas_->RemoveListener(feedback_.get());
  canvas_->AddListener(&real);
  const CLessonEntry::Owned card = Card({0x3021}, {3});
  real.SetCard(card.get());
  DrawStroke(Surface(), {{30, 15}, {130, 15}});
  EXPECT_EQ(area_->GetStrokeColor(0), kBlack);
  area_->Clear();
  // The same line drawn right to left reverses all three directions the judge compares, so it is
  // judged incorrect.
  DrawStroke(Surface(), {{130, 15}, {30, 15}});
  EXPECT_EQ(area_->GetStrokeColor(0), kRed);
  canvas_->RemoveListener(&real);
  canvas_->AddListener(feedback_.get());
}

// A whole character from the real files, each stored stroke of
// "lgstrokes.dat" drawn with the stylus on the canvas (the 24 x 24 cells
// scaled to a character 84 pixels high): every stroke is judged correct;
// the same strokes drawn backwards are judged incorrect.
TEST_F(StrokeFeedbackTest, RealDataWholeCharactersDrawnFromTheirStoredStrokes) {
  const char* env = std::getenv("BM_DATA_DIR");
  if (!env || !*env) GTEST_SKIP() << "BM_DATA_DIR is not set";
  const DataFolders folders = {fileio::Utf8ToWide(env)};
  // Skipped unless the large-stroke index holds 0x3021.
  if (!FindStrokeRecord(0x3021, L"lgstrokes.ind", folders).found) GTEST_SKIP() << "no lgstrokes files in " << env;
  CStrokeFeedback real(area_, folders);
  canvas_->RemoveListener(feedback_.get());
  canvas_->AddListener(&real);
  for (uint16_t key : {0x3021, 0x2422}) {
    SCOPED_TRACE(key);
    fileio::CoreFile file;
    ASSERT_TRUE(OpenStrokeRecord(FindStrokeRecord(key, L"lgstrokes.ind", folders), L"lgstrokes.dat", folders, file));
    CCharStrokes strokes;
    ASSERT_TRUE(strokes.Read(file, false));
    const CLessonEntry::Owned card = Card({key}, {3});
    real.SetCard(card.get());
    for (bool backwards : {false, true}) {
      area_->Clear();
      for (size_t k = 0; k < strokes.Count(); ++k) {
        std::vector<POINT> stylus;
        for (const StrokePoint& cell : strokes.At(k).Points()) {
          // Each cell's centre is scaled by 84/24 = 3.5 pixels and offset. With integer division,
          // cell 0 maps to 70 + 42/24 = 71 and cell 23 to 70 + 1974/24 = 152, inside the box
          // counted below.
          stylus.push_back(POINT{70 + (cell.x * 84 + 42) / 24, 4 + (cell.y * 84 + 42) / 24});
        }
        // Reversing the points flips every direction the judge compares, so every stroke is
        // expected red.
        if (backwards) std::reverse(stylus.begin(), stylus.end());
        DrawStroke(Surface(), stylus, 2);
      }
      ASSERT_EQ(area_->GetStrokeCount(), strokes.Count());
      for (size_t k = 0; k < strokes.Count(); ++k) {
        if (backwards) {
          EXPECT_EQ(area_->GetStrokeColor(k), kRed) << "stroke " << k << " backwards";
        } else {
          EXPECT_EQ(area_->GetStrokeColor(k), kBlack) << "stroke " << k;
        }
      }
      UpdateWindow(Surface());
      const wintest::WindowPixels image = Pixels();
      // At least 300 pixels of the verdict colour must lie inside the character's box, 70..154 by
      // 4..88.
      EXPECT_GT(CountColor(image, backwards ? kRed : kBlack, 70, 4, 154, 88), 300);
      EXPECT_EQ(CountColor(image, kOrange), 0);
      if (!backwards) wintest::SaveWindowImage(canvas_->GetHwnd(), key == 0x3021 ? L"real-3021" : L"real-2422");
    }
  }
  // The feedback drops its card pointer before it is taken off the canvas and destroyed.
  real.SetCard(nullptr);
  canvas_->RemoveListener(&real);
  canvas_->AddListener(feedback_.get());
}

}  // namespace
