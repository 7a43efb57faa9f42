/*
 * Drives the real editor dialog through EditorDriver. A test queues, in order, the answers for the
 * message boxes and file dialogs it expects, then runs a script of typing, clicks, key presses and
 * menu commands inside Run. It then checks entries, list lines, caption, current index, modified
 * flag and the bytes written to a TempDir. Afterwards Seen() lists the boxes and dialogs that
 * appeared, each with its caption, text and whether it was a file dialog; Unexpected() and
 * Pending() are expected to be zero. The startup tests call the start-up functions directly and
 * start the built program as a child process.
 */
#include "desktop/editor/CardloomDlg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "desktop/editor/CardloomApp.h"
#include "desktop/editor/EditorDriver.h"
#include "desktop/editor/EditorTestSupport.h"
#include "desktop/editor/SavingTexts.h"
#include "desktop/editor/resource.h"
#include "platform/fileio/WideText.h"
#include "platform/testsupport/TempDir.h"
#include "platform/win32/ProgramFolder.h"
#include "platform/win32/ScopedHandles.h"
#include "platform/wintest/ScreenImage.h"
#include "platform/wintest/WindowCapture.h"

namespace {

using editortest::Answer;
using editortest::EditorDriver;
using editortest::Line;
using Lines = std::vector<std::wstring>;

// Looked up with find in the recorded message text, so the text around them may vary.
constexpr wchar_t kSaveChanges[] = L"Save changes?";
constexpr wchar_t kItemErrors[] = L"Lesson item possibly contains errors. Fix?";
constexpr wchar_t kFixErrors[] = L"Fix errors?";

// EUC-JP bytes of the fixtures.
const std::string kIchi = "\xB0\xEC";              // 一
const std::string kNi = "\xC6\xF3";                // 二
const std::string kSan = "\xBB\xB0";               // 三
const std::string kReadIchi = "\xA4\xA4\xA4\xC1";  // いち
const std::string kReadNi = "\xA4\xCB";            // に
const std::string kReadSan = "\xA4\xB5\xA4\xF3";   // さん

// Three entries in file form, the starting lesson of most tests.
const std::string kNumbers = Line(kIchi, kReadIchi, "one") + Line(kNi, kReadNi, "two") + Line(kSan, kReadSan, "three");

// "written|reading|meaning" of every entry.
Lines Entries(const CCardloomDlg& dialog) {
  // Describe yields char16_t text, widened unit by unit so it compares with wide literals.
  Lines out;
  for (int i = 0; i < dialog.Lesson().GetCount(); ++i) {
    const std::u16string entry = editortest::Describe(dialog.Lesson().GetItem(i));
    out.emplace_back(entry.begin(), entry.end());
  }
  return out;
}

// Press answers a box with a button; File answers a file dialog with IDOK and a path.
Answer Press(int button, std::string screenshot = "") { return Answer{button, L"", std::move(screenshot)}; }
Answer File(const std::wstring& path, std::string screenshot = "") { return Answer{IDOK, path, std::move(screenshot)}; }
// Import Text's choices: texts typed into its boxes, then the buttons clicked.
Answer Choose(std::vector<std::pair<int, std::wstring>> typed, std::vector<int> clicked, std::string screenshot = "") {
  return Answer{IDOK, L"", std::move(screenshot), std::move(typed), std::move(clicked)};
}

// The height in pixels of one character's ink in `font` on `window`'s screen.
int InkHeight(HWND window, HFONT font, wchar_t c) {
  win32::ScopedWindowDC dc(window);
  win32::ScopedSelect select(dc.Get(), font);
  GLYPHMETRICS metrics{};
  // Each FIXED value is {fraction, whole}, so this is the unscaled identity transform and the
  // glyph is measured at the font's own size.
  const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
  // A failure gives 0, so the height checks fail instead of passing unnoticed.
  if (GetGlyphOutlineW(dc.Get(), c, GGO_METRICS, &metrics, 0, nullptr, &identity) == GDI_ERROR) return 0;
  // The height of the glyph's black box, its ink only, without line spacing.
  return static_cast<int>(metrics.gmBlackBoxY);
}

TEST(Deckwright, StartsWithOneEmptyEntryNamedNew) {
  CCardloomDlg dialog;
  EditorDriver driver(dialog);
  driver.Run([&](EditorDriver& d) {
    EXPECT_EQ(d.Caption(), L"Brushmark Deckwright: (New)");
    EXPECT_EQ(Entries(dialog), Lines{L"||"});
    EXPECT_EQ(d.ListLines(), Lines{L""});
    EXPECT_FALSE(dialog.IsModified());
    EXPECT_EQ(d.FocusedId(), IDC_EDIT_KANJI);
    // The three boxes and the list share the Japanese font, whose kanji are
    // readable: 12 pixels or more, and no smaller than the dialog's capitals.
    HFONT kanjiFont = reinterpret_cast<HFONT>(SendMessageW(d.Item(IDC_EDIT_KANJI), WM_GETFONT, 0, 0));
    LOGFONTW font{};
    GetObjectW(kanjiFont, sizeof font, &font);
    // The kanji font must use the Shift-JIS character set.
    EXPECT_EQ(font.lfCharSet, SHIFTJIS_CHARSET);
    for (int id : {IDC_LIST_ITEMS, IDC_EDIT_READING, IDC_EDIT_MEANING})
      EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(d.Item(id), WM_GETFONT, 0, 0)), kanjiFont) << id;
    const HFONT dialogFont = reinterpret_cast<HFONT>(SendMessageW(d.Dialog(), WM_GETFONT, 0, 0));
    // A kanji is measured against a Latin capital in the dialog's own font.
    const int kanjiHeight = InkHeight(d.Dialog(), kanjiFont, L'\u6f22');
    EXPECT_GE(kanjiHeight, 12);
    EXPECT_GE(kanjiHeight, InkHeight(d.Dialog(), dialogFont, L'H'));
    // A non-zero result is the icon handle returned by OnQueryDragIcon.
    EXPECT_NE(SendMessageW(d.Dialog(), WM_QUERYDRAGICON, 0, 0), 0);
    d.SaveScreenshot(d.Dialog(), "deckwright-new");
  });
}

// On an X display the written form's kanji stand at least 12 pixels high,
// and no lower than the Latin capitals of the meaning beside them.
TEST(Deckwright, OnScreenKanjiStandAsTallAsLatinLetters) {
  // The screen capture needs a real display; elsewhere the test is skipped.
  if (!wintest::OnXDisplay()) GTEST_SKIP() << "needs an X display (scripts/test-x11)";
  CCardloomDlg dialog;
  EditorDriver driver(dialog);
  wintest::InkExtent kanji, latin;
  driver.Run([&](EditorDriver& d) {
    d.Type(IDC_EDIT_KANJI, L"\u6f22\u5b57");
    d.Type(IDC_EDIT_MEANING, L"HAN");
    d.PressKey(VK_TAB);  // the caret leaves the boxes, so only text is ink
    d.Pump();
    // Repaints the dialog and all its children at once, so the capture sees the typed text.
    RedrawWindow(d.Dialog(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    // Accepts a capture only when it holds some ink, i.e. a top row of 0 or more.
    const auto inked = [](const wintest::WindowPixels& box) { return wintest::MeasureInk(box).top >= 0; };
    kanji = wintest::MeasureInk(wintest::CaptureScreenWhen(wintest::ScreenClientRect(d.Item(IDC_EDIT_KANJI)), inked));
    latin =
        wintest::MeasureInk(wintest::CaptureScreenWhen(wintest::ScreenClientRect(d.Item(IDC_EDIT_MEANING)), inked));
    d.SaveScreenshot(d.Dialog(), "deckwright-on-screen");
  });
  ASSERT_GE(kanji.top, 0) << "no kanji on the screen";
  ASSERT_GE(latin.top, 0) << "no meaning on the screen";
  // Both end rows count, e.g. ink from row 3 to row 16 is 14 pixels high.
  const int kanjiHeight = kanji.bottom - kanji.top + 1, latinHeight = latin.bottom - latin.top + 1;
  EXPECT_GE(kanjiHeight, 12);
  EXPECT_GE(kanjiHeight, latinHeight);
}

TEST(Deckwright, TypingAndEnterStoreTheEntryAndOpenANewOne) {
  CCardloomDlg dialog;
  EditorDriver driver(dialog);
  driver.Run([&](EditorDriver& d) {
    d.Type(IDC_EDIT_KANJI, L"食べる");
    d.Type(IDC_EDIT_READING, L"たべる");
    d.Type(IDC_EDIT_MEANING, L"to eat");
    EXPECT_TRUE(dialog.IsModified());
    // Enter acts as Next: the filled entry is stored and a blank one is added after it.
    d.PressKey(VK_RETURN);
    EXPECT_EQ(Entries(dialog), (Lines{L"食べる|たべる|to eat", L"||"}));
    EXPECT_EQ(d.ListLines(), (Lines{L"食べる", L""}));
    EXPECT_EQ(dialog.Current(), 1);
    EXPECT_EQ(d.SelectedLine(), 1);
    EXPECT_EQ(d.Text(IDC_EDIT_KANJI), L"");
    EXPECT_EQ(d.FocusedId(), IDC_EDIT_KANJI);
    // Enter on the empty last entry adds nothing.
    d.PressKey(VK_RETURN);
    EXPECT_EQ(dialog.Lesson().GetCount(), 2);
    EXPECT_EQ(dialog.Current(), 1);
    EXPECT_EQ(d.FocusedId(), IDC_EDIT_KANJI);
  });
  EXPECT_EQ(driver.Unexpected(), 0);
}

}  // namespace

namespace {

TEST(Deckwright, NewOpenSaveAndSaveAsThroughTheFileDialogs) {
  testsupport::TempDir dir;
  const std::wstring numbers = dir.Write("numbers.kf", kNumbers);
  CCardloomDlg dialog;
  EditorDriver driver(dialog);
  driver.Expect(File(numbers, "deckwright-open-dialog"));
  driver.Expect(File(dir.Path("copy"), "deckwright-save-as-dialog"));  // no extension: ".kf" is added
  driver.Expect(File(numbers));
  driver.Expect(Press(IDYES, "deckwright-replace-question"));  // the platform's overwrite prompt
  driver.Run([&](EditorDriver& d) {
    d.Menu(ID_FILE_OPEN);
    EXPECT_EQ(d.Caption(), L"Brushmark Deckwright: numbers.kf");
    EXPECT_EQ(dialog.FileName(), numbers);
    EXPECT_EQ(Entries(dialog), (Lines{L"一|いち|one", L"二|に|two", L"三|さん|three"}));
    EXPECT_EQ(d.ListLines(), (Lines{L"一", L"二", L"三"}));
    EXPECT_EQ(d.Text(IDC_EDIT_KANJI), L"一");
    EXPECT_EQ(d.SelectedLine(), 0);
    EXPECT_FALSE(dialog.IsModified());

    d.Type(IDC_EDIT_MEANING, L"one/first");
    d.Menu(ID_FILE_SAVEAS);
    // Save As stores the edited meaning before writing, so the copy holds it and numbers.kf is
    // untouched.
    EXPECT_EQ(dir.Read("copy.kf"),
              Line(kIchi, kReadIchi, "one/first") + Line(kNi, kReadNi, "two") + Line(kSan, kReadSan, "three"));
    EXPECT_EQ(d.Caption(), L"Brushmark Deckwright: copy.kf");
    EXPECT_FALSE(dialog.IsModified());

    d.Type(IDC_EDIT_READING, L"ひとつ");
    d.Menu(ID_FILE_SAVE);
    // Save writes to copy.kf, now the current name, while numbers.kf keeps the bytes it was
    // written with.
    EXPECT_EQ(dir.Read("copy.kf"), Line(kIchi, "\xA4\xD2\xA4\xC8\xA4\xC4", "one/first") + Line(kNi, kReadNi, "two") +
                                       Line(kSan, kReadSan, "three"));
    EXPECT_EQ(dir.Read("numbers.kf"), kNumbers);

    // Save As onto an existing lesson asks before replacing it.
    d.Menu(ID_FILE_SAVEAS);
    EXPECT_EQ(dir.Read("numbers.kf"), dir.Read("copy.kf"));
    EXPECT_EQ(d.Caption(), L"Brushmark Deckwright: numbers.kf");

    d.Menu(ID_FILE_NEW);
    EXPECT_EQ(d.Caption(), L"Brushmark Deckwright: (New)");
    EXPECT_EQ(Entries(dialog), Lines{L"||"});
    EXPECT_EQ(d.ListLines(), Lines{L""});
    EXPECT_EQ(dialog.FileName(), std::wstring());
    EXPECT_FALSE(dialog.IsModified());
  });
  // Four boxes: the Open dialog, two Save As dialogs and the platform's overwrite question, which
  // is no file dialog.
  ASSERT_EQ(driver.Seen().size(), 4u);
  EXPECT_TRUE(driver.Seen()[0].fileDialog);
  EXPECT_TRUE(driver.Seen()[1].fileDialog);
  EXPECT_FALSE(driver.Seen()[3].fileDialog);
  EXPECT_EQ(driver.Unexpected(), 0);
  // Every queued answer was used.
  EXPECT_EQ(driver.Pending(), 0u);
}

}  // namespace

namespace {

// Opens `path` the way a person starting Deckwright from a file manager does.
void RunWithLesson(const std::wstring& path, EditorDriver& driver, CCardloomDlg& dialog,
                   const std::function<void(EditorDriver&)>& script) {
  // Set before Run, so OnInitDialog opens the lesson as the dialog comes up.
  dialog.SetStartupFile(path);
  driver.Run(script);
}

TEST(Deckwright, LessonNamedOnTheCommandLineOpensAsFileOpenWould) {
  testsupport::TempDir dir;
  const std::wstring numbers = dir.Write("numbers.kf", kNumbers);
  CCardloomDlg dialog;
  EditorDriver driver(dialog);
  RunWithLesson(numbers, driver, dialog, [&](EditorDriver& d) {
    EXPECT_EQ(d.Caption(), L"Brushmark Deckwright: numbers.kf");
    EXPECT_EQ(d.ListLines(), (Lines{L"一", L"二", L"三"}));
    EXPECT_EQ(d.Text(IDC_EDIT_READING), L"いち");
    EXPECT_FALSE(dialog.IsModified());
  });
  EXPECT_EQ(driver.Unexpected(), 0);
}

TEST(Deckwright, MovingBetweenEntriesKeepsTheModifiedFlag) {
  testsupport::TempDir dir;
  CCardloomDlg dialog;
  EditorDriver driver(dialog);
  RunWithLesson(dir.Write("numbers.kf", kNumbers), driver, dialog, [&](EditorDriver& d) {
    d.Click(IDC_BUTTON_PREVIOUS);  // on the first entry: only the focus moves
    EXPECT_EQ(dialog.Current(), 0);
    EXPECT_EQ(d.FocusedId(), IDC_EDIT_KANJI);
    d.Click(IDC_BUTTON_NEXT);
    d.Click(IDC_BUTTON_NEXT);
    EXPECT_EQ(dialog.Current(), 2);
    EXPECT_EQ(d.Text(IDC_EDIT_MEANING), L"three");
    d.Click(IDC_BUTTON_PREVIOUS);
    EXPECT_EQ(d.Text(IDC_EDIT_KANJI), L"二");
    d.ChooseLine(0);
    EXPECT_EQ(dialog.Current(), 0);
    EXPECT_EQ(d.Text(IDC_EDIT_MEANING), L"one");
    EXPECT_FALSE(dialog.IsModified());

    // An edit marks the lesson; the moves after it keep the mark, and the list follows the store.
    d.Type(IDC_EDIT_KANJI, L"壱");
    d.ChooseLine(2);
    EXPECT_EQ(d.ListLines(), (Lines{L"壱", L"二", L"三"}));
    EXPECT_EQ(d.SelectedLine(), 2);
    EXPECT_EQ(d.Text(IDC_EDIT_KANJI), L"三");
    EXPECT_TRUE(dialog.IsModified());
    d.Click(IDC_BUTTON_PREVIOUS);
    EXPECT_TRUE(dialog.IsModified());

    // Text past 1023 units is cut when the entry is stored; the box itself takes it all.
    SetWindowTextW(d.Item(IDC_EDIT_MEANING), std::wstring(1100, L'm').c_str());
    // Previous from entry 2 made entry 1 current, so Next stores this text into entry 1, cut to
    // 1023 units.
    d.Click(IDC_BUTTON_NEXT);
    EXPECT_EQ(dialog.Lesson().GetItem(1).m_szMeaning.Length(), 1023u);
  });
  EXPECT_EQ(driver.Unexpected(), 0);
}

TEST(Deckwright, DeleteAndInsert) {
  testsupport::TempDir dir;
  CCardloomDlg dialog;
  EditorDriver driver(dialog);
  RunWithLesson(dir.Write("numbers.kf", kNumbers), driver, dialog, [&](EditorDriver& d) {
    // Delete on a middle entry removes it; the next one becomes current.
    d.ChooseLine(1);
    d.Click(IDC_BUTTON_DELETE);
    EXPECT_EQ(Entries(dialog), (Lines{L"一|いち|one", L"三|さん|three"}));
    EXPECT_EQ(d.ListLines(), (Lines{L"一", L"三"}));
    EXPECT_EQ(d.Text(IDC_EDIT_KANJI), L"三");
    EXPECT_EQ(d.SelectedLine(), 1);
    EXPECT_TRUE(dialog.IsModified());

    // Delete on the last entry empties it and keeps it, its list line too.
    d.Click(IDC_BUTTON_DELETE);
    EXPECT_EQ(Entries(dialog), (Lines{L"一|いち|one", L"||"}));
    EXPECT_EQ(d.ListLines(), (Lines{L"一", L""}));
    EXPECT_EQ(d.Text(IDC_EDIT_KANJI), L"");
    EXPECT_EQ(d.Text(IDC_EDIT_MEANING), L"");

    // Insert puts an empty entry at the current place; the former one moves down.
    d.Type(IDC_EDIT_KANJI, L"二");
    d.Type(IDC_EDIT_MEANING, L"two");
    d.PressKey(VK_RETURN);
    d.Type(IDC_EDIT_KANJI, L"三");
    d.PressKey(VK_RETURN);
    d.ChooseLine(1);
    d.Click(IDC_BUTTON_INSERT);
    EXPECT_EQ(Entries(dialog), (Lines{L"一|いち|one", L"||", L"二||two", L"三||", L"||"}));
    EXPECT_EQ(d.ListLines(), (Lines{L"一", L"", L"二", L"三", L""}));
    EXPECT_EQ(dialog.Current(), 1);
    EXPECT_EQ(d.SelectedLine(), 1);
    EXPECT_EQ(d.FocusedId(), IDC_EDIT_KANJI);
  });
  EXPECT_EQ(driver.Unexpected(), 0);
}

TEST(Deckwright, FixQuestionsAnsweredYesAndNo) {
  testsupport::TempDir dir;
  const std::wstring path = dir.Path("fixed.kf");
  CCardloomDlg dialog;
  EditorDriver driver(dialog);
  // Five answers in order: the item question twice, the save's question, the Save As path, and the
  // question again on the second save.
  driver.Expect(Press(IDNO, "deckwright-item-errors-question"));  // leaving "食a": stored as typed
  driver.Expect(Press(IDYES));                                    // leaving "飲b": repaired
  driver.Expect(Press(IDNO, "deckwright-fix-errors-question"));   // saving: written as it is
  driver.Expect(File(path));
  driver.Expect(Press(IDYES));  // saving again: repaired
  driver.Run([&](EditorDriver& d) {
    d.Type(IDC_EDIT_KANJI, L"食a");
    d.Type(IDC_EDIT_MEANING, L"eat");
    d.PressKey(VK_RETURN);
    EXPECT_EQ(Entries(dialog)[0], L"食a||eat");
    d.Type(IDC_EDIT_KANJI, L"飲b");
    d.Type(IDC_EDIT_READING, L"のむ/");
    d.PressKey(VK_RETURN);
    // The Yes repaired the second entry before it was stored, and its list line shows the repaired
    // form.
    EXPECT_EQ(Entries(dialog)[1], L"飲？|のむ|");
    EXPECT_EQ(d.ListLines()[1], L"飲？");
    d.Menu(ID_FILE_SAVE);
    // The first save declined the repair, so the first entry is written as typed.
    EXPECT_EQ(dir.Read("fixed.kf"),
              "\xBF\xA9"
              "a [] /eat/\r\n\xB0\xFB\xA1\xA9 [\xA4\xCE\xA4\xE0] //\r\n");
    d.Menu(ID_FILE_SAVE);
    EXPECT_EQ(dir.Read("fixed.kf"), "\xBF\xA9\xA1\xA9 [] /eat/\r\n\xB0\xFB\xA1\xA9 [\xA4\xCE\xA4\xE0] //\r\n");
    // The second save's Yes repaired the first entry too, and FixLessonIfWanted rebuilt its list
    // line.
    EXPECT_EQ(d.ListLines()[0], L"食？");
    EXPECT_FALSE(dialog.IsModified());
  });
  ASSERT_EQ(driver.Seen().size(), 5u);
  EXPECT_NE(driver.Seen()[0].text.find(kItemErrors), std::wstring::npos);
  EXPECT_EQ(driver.Seen()[0].caption, L"Deckwright Message");
  EXPECT_NE(driver.Seen()[2].text.find(kFixErrors), std::wstring::npos);
  EXPECT_NE(driver.Seen()[4].text.find(kFixErrors), std::wstring::npos);
  EXPECT_EQ(driver.Unexpected(), 0);
}

TEST(Deckwright, ClosingWithUnsavedChangesAsksAndSavesANewLesson) {
  testsupport::TempDir dir;
  const std::wstring path = dir.Path("closing.kf");
  CCardloomDlg dialog;
  EditorDriver driver(dialog);
  driver.Expect(Press(IDYES, "deckwright-save-changes-question"));
  driver.Expect(Press(IDCANCEL));  // the save dialog cancelled: the editor stays open
  driver.Expect(Press(IDYES));
  driver.Expect(File(path));
  INT_PTR result = driver.Run([&](EditorDriver& d) {
    d.Type(IDC_EDIT_KANJI, L"水");
    d.Type(IDC_EDIT_MEANING, L"water");
    // Escape asks to save; the Yes leads to Save As because the lesson is untitled; the cancelled
    // file dialog leaves the flag set, so the editor stays open.
    d.PressKey(VK_ESCAPE);
    EXPECT_TRUE(IsWindow(d.Dialog()));
    EXPECT_TRUE(dialog.IsModified());
    // The second Escape saves to the given path and closes with IDCANCEL.
    d.PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(dir.Read("closing.kf"), "\xBF\xE5 [] /water/\r\n");
  ASSERT_EQ(driver.Seen().size(), 4u);
  EXPECT_NE(driver.Seen()[0].text.find(kSaveChanges), std::wstring::npos);
  EXPECT_EQ(driver.Unexpected(), 0);
}

TEST(Deckwright, ClosingBoxAndExitWithoutSaving) {
  testsupport::TempDir dir;
  const std::string original = kNumbers;
  // Runs once for the close box and once for File > Exit, each on a freshly written file.
  for (bool closeBox : {true, false}) {
    const std::wstring path = dir.Write("numbers.kf", original);
    CCardloomDlg dialog;
    EditorDriver driver(dialog);
    driver.Expect(Press(IDNO));
    INT_PTR result = 0;
    dialog.SetStartupFile(path);
    result = driver.Run([&](EditorDriver& d) {
      d.Type(IDC_EDIT_MEANING, L"changed");
      if (closeBox) {
        // The close box is left to the default handling and ends with IDCANCEL; Exit goes through
        // OnOK and ends with IDOK.
        SendMessageW(d.Dialog(), WM_SYSCOMMAND, SC_CLOSE, 0);
      } else {
        d.Menu(ID_FILE_EXIT);
      }
      d.Pump();
    });
    EXPECT_EQ(result, closeBox ? IDCANCEL : IDOK);
    EXPECT_EQ(dir.Read("numbers.kf"), original);
    EXPECT_EQ(driver.Seen().size(), 1u);
    EXPECT_EQ(driver.Unexpected(), 0);
  }
}

TEST(Deckwright, NewAndOpenAskToSaveChangesFirst) {
  testsupport::TempDir dir;
  const std::wstring numbers = dir.Write("numbers.kf", kNumbers);
  CCardloomDlg dialog;
  EditorDriver driver(dialog);
  // New asks once (Yes, saving numbers.kf); Open asks once (No) and then reopens numbers.kf.
  driver.Expect(Press(IDYES));  // New: save the change to numbers.kf first
  driver.Expect(Press(IDNO));   // Open: drop the typed entry
  driver.Expect(File(numbers));
  RunWithLesson(numbers, driver, dialog, [&](EditorDriver& d) {
    d.Type(IDC_EDIT_MEANING, L"uno");
    d.Menu(ID_FILE_NEW);
    EXPECT_EQ(dir.Read("numbers.kf"),
              Line(kIchi, kReadIchi, "uno") + Line(kNi, kReadNi, "two") + Line(kSan, kReadSan, "three"));
    d.Type(IDC_EDIT_KANJI, L"四");
    // Open stores the typed form into the single blank entry, asks, and then replaces the lesson
    // with the file.
    d.Menu(ID_FILE_OPEN);
    EXPECT_EQ(d.ListLines(), (Lines{L"一", L"二", L"三"}));
    EXPECT_FALSE(dialog.IsModified());
  });
  ASSERT_EQ(driver.Seen().size(), 3u);
  EXPECT_NE(driver.Seen()[0].text.find(kSaveChanges), std::wstring::npos);
  EXPECT_NE(driver.Seen()[1].text.find(kSaveChanges), std::wstring::npos);
  EXPECT_EQ(driver.Unexpected(), 0);
}

TEST(Deckwright, CancelledFileDialogsChangeNothing) {
  testsupport::TempDir dir;
  const std::wstring numbers = dir.Write("numbers.kf", kNumbers);
  CCardloomDlg dialog;
  EditorDriver driver(dialog);
  // The lesson is unmodified, so Open shows its file dialog without asking to save.
  driver.Expect(Press(IDCANCEL));  // Open
  driver.Expect(Press(IDCANCEL));  // Save As
  RunWithLesson(numbers, driver, dialog, [&](EditorDriver& d) {
    d.Menu(ID_FILE_OPEN);
    d.Type(IDC_EDIT_MEANING, L"uno");
    // Save As stores the boxes before its dialog; the Cancel keeps the name and the flag.
    d.Menu(ID_FILE_SAVEAS);
    EXPECT_EQ(d.Caption(), L"Brushmark Deckwright: numbers.kf");
    EXPECT_EQ(dialog.FileName(), numbers);
    EXPECT_TRUE(dialog.IsModified());
    EXPECT_EQ(Entries(dialog)[0], L"一|いち|uno");
    ::EndDialog(d.Dialog(), IDCANCEL);
  });
  EXPECT_EQ(dir.Read("numbers.kf"), kNumbers);
  ASSERT_EQ(driver.Seen().size(), 2u);
  EXPECT_TRUE(driver.Seen()[0].fileDialog);
  EXPECT_TRUE(driver.Seen()[1].fileDialog);
  EXPECT_EQ(driver.Unexpected(), 0);
}

// The file dialogs that write carry the caption by which a save on its way
// is known (the soak driver looks for it); those that only read do not.
TEST(Deckwright, OnlyTheFileDialogsThatWriteAreCaptionedSaveAs) {
  testsupport::TempDir dir;
  CCardloomDlg dialog;
  EditorDriver driver(dialog);
  const struct {
    int command;
    bool writes;
  } cases[] = {{ID_FILE_OPEN, false}, {ID_FILE_SAVEAS, true}, {ID_FILE_IMPORT_TEXT, false}, {ID_FILE_EXPORT_TEXT, true}};
  // One Cancel per command; the import stops at its file dialog, so the choices dialog never
  // shows.
  for (size_t i = 0; i < std::size(cases); ++i) driver.Expect(Press(IDCANCEL));
  RunWithLesson(dir.Write("numbers.kf", kNumbers), driver, dialog, [&](EditorDriver& d) {
    for (const auto& c : cases) d.Menu(c.command);
    ::EndDialog(d.Dialog(), IDCANCEL);
  });
  ASSERT_EQ(driver.Seen().size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_TRUE(driver.Seen()[i].fileDialog) << cases[i].command;
    // Only the dialogs that write carry kSaveAsTitle as their caption.
    EXPECT_EQ(driver.Seen()[i].caption == deckwright::kSaveAsTitle, cases[i].writes)
        << cases[i].command << ": " << fileio::WideToUtf8(driver.Seen()[i].caption);
  }
  EXPECT_EQ(driver.Unexpected(), 0);
}

TEST(Deckwright, FileWithoutEntriesOpensAsOneEmptyEntry) {
  testsupport::TempDir dir;
  CCardloomDlg dialog;
  EditorDriver driver(dialog);
  driver.Expect(Press(IDOK, "deckwright-lines-left-out"));  // the line that is no entry is named
  // The one line is no entry: it is counted as skipped, and the empty lesson gets one blank entry.
  RunWithLesson(dir.Write("empty.kf", "no entries here\r\n"), driver, dialog, [&](EditorDriver& d) {
    EXPECT_EQ(Entries(dialog), Lines{L"||"});
    EXPECT_EQ(d.ListLines(), Lines{L""});
    // On a single empty entry Next, Previous and choosing the line change nothing.
    d.Click(IDC_BUTTON_NEXT);
    d.Click(IDC_BUTTON_PREVIOUS);
    d.ChooseLine(0);
    d.Type(IDC_EDIT_KANJI, L"一");
    d.Click(IDC_BUTTON_NEXT);
    EXPECT_EQ(Entries(dialog), (Lines{L"一||", L"||"}));
  });
  ASSERT_EQ(driver.Seen().size(), 1u);
  EXPECT_EQ(driver.Seen()[0].text.rfind(L"1 line of ", 0), 0u);
  EXPECT_EQ(driver.Unexpected(), 0);
}

TEST(Deckwright, LongLinesAreLeftOutWithAWarningAndTheRestOpens) {
  testsupport::TempDir dir;
  // The meaning of 1100 characters is too long for an entry, so this line is left out and counted.
  const std::string tooLong = kIchi + " [" + kReadIchi + "] /" + std::string(1100, 'x') + "/\r\n";
  CCardloomDlg dialog;
  EditorDriver driver(dialog);
  driver.Expect(Press(IDOK, "deckwright-long-lines"));
  RunWithLesson(dir.Write("long.kf", tooLong + kNumbers), driver, dialog, [&](EditorDriver& d) {
    EXPECT_EQ(d.ListLines(), (Lines{L"一", L"二", L"三"}));
  });
  ASSERT_EQ(driver.Seen().size(), 1u);
  EXPECT_EQ(driver.Seen()[0].text.rfind(L"1 line of ", 0), 0u);
}

TEST(Deckwright, FailedSaveNamesTheFileAndKeepsTheLessonModified) {
  testsupport::TempDir dir;
  const std::wstring path = dir.Write("numbers.kf", kNumbers);
  // A read-only file makes the write fail; its attributes are restored before the file is read
  // back.
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
  CCardloomDlg dialog;
  EditorDriver driver(dialog);
  driver.Expect(Press(IDOK, "deckwright-save-failed"));
  driver.Expect(Press(IDNO));  // closing: "Save changes?" because nothing was saved
  RunWithLesson(path, driver, dialog, [&](EditorDriver& d) {
    d.Type(IDC_EDIT_MEANING, L"uno");
    d.Menu(ID_FILE_SAVE);
    EXPECT_TRUE(dialog.IsModified());
    d.PressKey(VK_ESCAPE);
  });
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(dir.Read("numbers.kf"), kNumbers);
  ASSERT_EQ(driver.Seen().size(), 2u);
  EXPECT_NE(driver.Seen()[0].text.find(path), std::wstring::npos);
  EXPECT_NE(driver.Seen()[1].text.find(kSaveChanges), std::wstring::npos);
}

TEST(Deckwright, FileThatCannotBeOpenedLeavesTheLessonAlone) {
  testsupport::TempDir dir;
  CCardloomDlg dialog;
  EditorDriver driver(dialog);
  driver.Expect(Press(IDOK));
  RunWithLesson(dir.Path("missing.kf"), driver, dialog, [&](EditorDriver& d) {
    EXPECT_EQ(d.Caption(), L"Brushmark Deckwright: (New)");
    EXPECT_EQ(Entries(dialog), Lines{L"||"});
  });
  ASSERT_EQ(driver.Seen().size(), 1u);
  EXPECT_NE(driver.Seen()[0].text.find(L"missing.kf"), std::wstring::npos);
}

TEST(Deckwright, OpenThatFailsKeepsTheLessonThatWasOpen) {
  testsupport::TempDir dir;
  const std::wstring numbers = dir.Write("numbers.kf", kNumbers);
  const std::wstring locked = dir.Write("locked.kf", Line(kIchi, kReadIchi, "other"));
  // Opened by another program that lets nobody read it.
  HANDLE holder = CreateFileW(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  CCardloomDlg dialog;
  EditorDriver driver(dialog);
  driver.Expect(Press(IDNO));  // "Save changes?": the change stays unsaved
  driver.Expect(File(locked));
  driver.Expect(Press(IDOK, "deckwright-open-failed"));
  RunWithLesson(numbers, driver, dialog, [&](EditorDriver& d) {
    d.Type(IDC_EDIT_MEANING, L"uno");
    d.ChooseLine(1);
    d.Menu(ID_FILE_OPEN);
    EXPECT_EQ(d.Caption(), L"Brushmark Deckwright: numbers.kf");
    EXPECT_EQ(dialog.FileName(), numbers);
    EXPECT_EQ(Entries(dialog), (Lines{L"一|いち|uno", L"二|に|two", L"三|さん|three"}));
    EXPECT_EQ(d.ListLines(), (Lines{L"一", L"二", L"三"}));
    // The failed read leaves the lesson, its name and its flag as they were.
    EXPECT_TRUE(dialog.IsModified());
    ::EndDialog(d.Dialog(), IDCANCEL);
  });
  CloseHandle(holder);
  ASSERT_EQ(driver.Seen().size(), 3u);
  EXPECT_NE(driver.Seen()[2].text.find(L"locked.kf"), std::wstring::npos);
  EXPECT_EQ(driver.Unexpected(), 0);
}

TEST(Deckwright, CharactersALessonCannotHoldAreNamedBeforeSaving) {
  testsupport::TempDir dir;
  const std::wstring path = dir.Path("lies.kf");
  CCardloomDlg dialog;
  EditorDriver driver(dialog);
  // Asked before the file dialog because SaveStoredAs runs PrepareToSave before ChooseFile.
  driver.Expect(Press(IDNO, "deckwright-unwritable-characters"));  // asked before the file dialog
  driver.Expect(Press(IDYES));
  driver.Expect(File(path));
  driver.Run([&](EditorDriver& d) {
    d.Type(IDC_EDIT_KANJI, L"一");
    d.Type(IDC_EDIT_MEANING, L"one");
    d.PressKey(VK_RETURN);
    d.Type(IDC_EDIT_KANJI, L"噓");
    d.Type(IDC_EDIT_READING, L"うそ");
    d.Type(IDC_EDIT_MEANING, L"lie");
    d.PressKey(VK_RETURN);
    // No: nothing is saved, and the entry is shown so it can be changed.
    d.Menu(ID_FILE_SAVE);
    EXPECT_EQ(dir.Read("lies.kf"), "");
    EXPECT_TRUE(dialog.IsModified());
    EXPECT_EQ(dialog.Current(), 1);
    EXPECT_EQ(d.Text(IDC_EDIT_KANJI), L"噓");
    EXPECT_EQ(d.SelectedLine(), 1);
    // Yes: written with the geta mark in its place.
    d.Menu(ID_FILE_SAVE);
    EXPECT_EQ(dir.Read("lies.kf"), Line(kIchi, "", "one") + Line("\xA2\xAE", "\xA4\xA6\xA4\xBD", "lie"));
    EXPECT_FALSE(dialog.IsModified());
  });
  ASSERT_EQ(driver.Seen().size(), 3u);
  EXPECT_NE(driver.Seen()[0].text.find(L"1 entry holds characters"), std::wstring::npos);
  EXPECT_NE(driver.Seen()[0].text.find(L"Entry 2: 〓 [うそ] /lie/"), std::wstring::npos);
  // The second save asks with exactly the same text.
  EXPECT_EQ(driver.Seen()[1].text, driver.Seen()[0].text);
  EXPECT_EQ(driver.Unexpected(), 0);
}

TEST(Deckwright, AboutBoxFromTheHelpMenuAndTheSystemMenu) {
  CCardloomDlg dialog;
  EditorDriver driver(dialog);
  driver.Expect(Press(IDOK, "deckwright-about"));
  driver.Expect(Press(IDOK));
  driver.Run([&](EditorDriver& d) {
    d.Type(IDC_EDIT_KANJI, L"木");
    d.Menu(ID_HELP_ABOUT);
    EXPECT_EQ(d.ListLines(), Lines{L"木"});  // About stores the boxes first
    HMENU systemMenu = GetSystemMenu(d.Dialog(), FALSE);
    wchar_t item[64] = L"";
    GetMenuStringW(systemMenu, IDM_ABOUTBOX, item, 64, MF_BYCOMMAND);
    EXPECT_STREQ(item, L"&About Deckwright...");
    // Sent as the system menu would send it, through OnSysCommand.
    SendMessageW(d.Dialog(), WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
  });
  ASSERT_EQ(driver.Seen().size(), 2u);
  EXPECT_EQ(driver.Seen()[0].caption, L"About Deckwright");
  EXPECT_EQ(driver.Seen()[1].caption, L"About Deckwright");
  EXPECT_EQ(driver.Unexpected(), 0);
}

// The editor with a lesson that comes with the product, as a person sees it.
TEST(DeckwrightRealData, Grade1LessonOnScreen) {
  const std::wstring folder = editortest::DataFolder();
  // Runs only where the product's lesson files have been built.
  if (folder.empty()) GTEST_SKIP() << "BM_DATA_DIR is not set";
  const std::wstring path = folder + L"\\grade1.kf";
  if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) GTEST_SKIP() << "the lessons have not been made";
  CCardloomDlg dialog;
  EditorDriver driver(dialog);
  RunWithLesson(path, driver, dialog, [&](EditorDriver& d) {
    EXPECT_EQ(d.Caption(), L"Brushmark Deckwright: grade1.kf");
    EXPECT_EQ(dialog.Lesson().GetCount(), 80);
    EXPECT_EQ(d.ListLines().size(), 80u);
    EXPECT_EQ(d.Text(IDC_EDIT_KANJI), L"一");
    d.ChooseLine(4);
    d.SaveScreenshot(d.Dialog(), "deckwright-grade1");
    EXPECT_FALSE(dialog.IsModified());
  });
  EXPECT_EQ(driver.Unexpected(), 0);
}

}  // namespace

namespace {

TEST(DeckwrightStartup, ChecksTheWindowsVersionThenTheCodePage) {
  // The version is checked first; 5 and 10 pass it.
  EXPECT_STREQ(StartupProblem(4, true), L"The Brushmark Deckwright requires Windows 2000/XP or later.");
  EXPECT_STREQ(StartupProblem(5, false),
               L"The 932 (ANSI/OEM - Japanese Shift-JIS) code page conversion table could not be found. Please "
               L"install it from the \"Advanced\" tab in the Windows \"Regional Language Options\" control panel.");
  EXPECT_EQ(StartupProblem(10, true), nullptr);
  // Needs code page 932 on the machine running the tests.
  EXPECT_TRUE(SelectJapaneseCodePage());
}

struct FoundWindow {
  DWORD process;
  HWND window = nullptr;
};

// EnumWindows callback: keeps the first visible top-level window of the process and returns FALSE
// to stop the enumeration.
BOOL CALLBACK FindProcessDialog(HWND hwnd, LPARAM param) {
  auto* found = reinterpret_cast<FoundWindow*>(param);
  DWORD process = 0;
  GetWindowThreadProcessId(hwnd, &process);
  if (process != found->process || !IsWindowVisible(hwnd)) return TRUE;
  found->window = hwnd;
  return FALSE;
}

TEST(DeckwrightStartup, WholeCommandLineIsOneLessonPath) {
  const std::pair<const wchar_t*, const wchar_t*> cases[] = {
      {L"lessons\\with space\\a b.kf", L"lessons\\with space\\a b.kf"},
      {L"\"lessons\\with space\\a b.kf\"", L"lessons\\with space\\a b.kf"},
      {L"  \"C:\\a  b.kf\" ", L"C:\\a  b.kf"},
      {L"verbs.kf", L"verbs.kf"},
      {L"", L""},
      {L" \"\" ", L""},
  };
  for (const auto& [line, path] : cases) EXPECT_EQ(LessonPathFromCommandLine(line), path) << line;
}

// The real program, started with a lesson on its command line as a file manager
// starts it (quoted) and as a person types it (without quotes).
TEST(DeckwrightStartup, ProgramOpensTheLessonOnItsCommandLine) {
  testsupport::TempDir dir;
  std::filesystem::create_directory(dir.Root() / "with space");
  const std::wstring lesson = dir.Write("with space\\a b.kf", kNumbers);
  const std::wstring program = win32::ProgramFolder() + L"\\Deckwright.exe";
  // Once quoted, as a file manager passes it, and once without quotes, as typed.
  for (const std::wstring& argument : {L"\"" + lesson + L"\"", lesson}) {
    SCOPED_TRACE(fileio::WideToUtf8(argument));
    // The program path is quoted as the first token and followed by the lesson argument.
    std::wstring commandLine = L"\"" + program + L"\" " + argument;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    ASSERT_TRUE(CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &info));
    FoundWindow found{info.dwProcessId};
    std::wstring caption;
    // Up to 200 polls 50 ms apart, about 10 seconds, until the caption names the lesson.
    for (int i = 0; i < 200 && caption.find(L"a b.kf") == std::wstring::npos; ++i) {
      Sleep(50);
      found.window = nullptr;
      EnumWindows(FindProcessDialog, reinterpret_cast<LPARAM>(&found));
      wchar_t text[256] = L"";
      if (found.window) GetWindowTextW(found.window, text, 256);
      caption = text;
    }
    EXPECT_EQ(caption, L"Brushmark Deckwright: a b.kf");
    if (found.window) PostMessageW(found.window, WM_CLOSE, 0, 0);  // unchanged: closes without a question
    EXPECT_EQ(WaitForSingleObject(info.hProcess, 10000), WAIT_OBJECT_0);
    TerminateProcess(info.hProcess, 1);  // only if it did not end by itself
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
  }
}

}  // namespace

namespace {

// A deck from a spreadsheet comes in through the file dialog and Import
// Text's choices, as the open lesson, untitled; a deck with a character the
// lesson cannot hold is refused in one message that names the line, and
// the lesson stays; the lesson goes out again as tab-separated text and
// comes back as the same entries.
TEST(Deckwright, ImportAndExportTextThroughTheFileDialogs) {
  testsupport::TempDir dir;
  const std::wstring numbers = dir.Write("numbers.kf", kNumbers);
  // A comma-separated deck with two good lines.
  const std::wstring good = dir.Write("deck.csv", "\xEF\xBB\xBF" "水,みず,water; liquid\n火,ひ,fire\n");
  // Tab-separated; the second line holds a character the lesson cannot hold.
  const std::wstring bad = dir.Write("bad.txt", "木\tき\ttree\n噓\tうそ\tlie\n");
  CCardloomDlg dialog;
  EditorDriver driver(dialog);
  // Open, then: bad file, choices OK, problems message; good file, choices OK; export path; No to
  // saving before the third import, the exported file, choices OK.
  driver.Expect(File(numbers));
  driver.Expect(File(bad));
  driver.Expect(Press(IDOK));
  driver.Expect(Press(IDOK, "deckwright-import-problems"));
  driver.Expect(File(good, "deckwright-import-dialog"));
  driver.Expect(Press(IDOK, "deckwright-import-choices"));
  driver.Expect(File(dir.Path("out.txt")));
  driver.Expect(Press(IDNO));  // the imported lesson is not saved
  driver.Expect(File(dir.Path("out.txt")));
  driver.Expect(Press(IDOK));
  driver.Run([&](EditorDriver& d) {
    d.Menu(ID_FILE_OPEN);
    d.Menu(ID_FILE_IMPORT_TEXT);
    // The refused import leaves the opened lesson as it was.
    EXPECT_EQ(Entries(dialog), (Lines{L"一|いち|one", L"二|に|two", L"三|さん|three"})) << "the lesson stays";
    d.Menu(ID_FILE_IMPORT_TEXT);
    EXPECT_EQ(Entries(dialog), (Lines{L"水|みず|water/liquid", L"火|ひ|fire"}));
    EXPECT_EQ(d.Caption(), L"Brushmark Deckwright: (New)");
    EXPECT_TRUE(dialog.IsModified()) << "the imported lesson is not saved yet";
    d.Menu(ID_FILE_EXPORT_TEXT);
    // The exported text starts with header lines, then one tab-separated line per entry.
    EXPECT_EQ(dir.Read("out.txt"),
              "#separator:tab\n#html:true\n#columns:Written\tReading\tMeaning\n水\tみず\twater<br>liquid\n火\tひ\tfire\n");
    d.Menu(ID_FILE_IMPORT_TEXT);
    // Importing the exported file gives back the same entries.
    EXPECT_EQ(Entries(dialog), (Lines{L"水|みず|water/liquid", L"火|ひ|fire"})) << "out and back, the same";
    EXPECT_EQ(d.Caption(), L"Brushmark Deckwright: (New)");
  });
  ASSERT_GE(driver.Seen().size(), 4u);
  EXPECT_EQ(driver.Seen()[2].caption, L"Import Text");
  // The problem names the line, the column, the field and the character's code point.
  EXPECT_NE(driver.Seen()[3].text.find(L"line 2, column 1 (field 1): U+5653"), std::wstring::npos)
      << driver.Seen()[3].text;
  EXPECT_EQ(driver.Unexpected(), 0);
}

}  // namespace

namespace {

// Import Text's choices as a learner makes them: a deck of two columns
// (written form and meaning) with a header row of its own names, and a deck
// with a bad line left out and listed afterwards.
TEST(Deckwright, ImportTextTakesColumnsHeaderRowAndLeavesOutBadLines) {
  testsupport::TempDir dir;
  const std::wstring two = dir.Write("two.txt", "Vorderseite\tRückseite\n水\twater\n火\tfire\n");
  const std::wstring bad = dir.Write("bad.txt", "木\tき\ttree\n噓\tうそ\tlie\n金\tかね\tgold\n");
  CCardloomDlg dialog;
  EditorDriver driver(dialog);
  driver.Expect(File(two));
  // The written form from column 1, the meaning from column 2, with the first row taken as a
  // header.
  driver.Expect(Choose({{IDC_IMPORT_WRITTEN, L"1"}, {IDC_IMPORT_MEANING, L"2"}}, {IDC_IMPORT_HEADER_FIRST},
                       "deckwright-import-two-columns"));
  driver.Expect(Press(IDNO));  // the imported lesson is not saved
  driver.Expect(File(bad));
  driver.Expect(Choose({}, {IDC_IMPORT_SKIP_BAD}));
  driver.Expect(Press(IDOK, "deckwright-import-left-out"));
  driver.Run([&](EditorDriver& d) {
    d.Menu(ID_FILE_IMPORT_TEXT);
    EXPECT_EQ(Entries(dialog), (Lines{L"水||water", L"火||fire"}));
    d.Menu(ID_FILE_IMPORT_TEXT);
    EXPECT_EQ(Entries(dialog), (Lines{L"木|き|tree", L"金|かね|gold"}));
  });
  // Six boxes: two file dialogs, two choices dialogs, the save question and the report of the line
  // left out.
  ASSERT_EQ(driver.Seen().size(), 6u);
  EXPECT_EQ(driver.Seen()[1].caption, L"Import Text");
  EXPECT_NE(driver.Seen()[5].text.find(L"imported without these lines"), std::wstring::npos) << driver.Seen()[5].text;
  EXPECT_NE(driver.Seen()[5].text.find(L"line 2, column 1 (field 1): U+5653"), std::wstring::npos);
  EXPECT_EQ(driver.Unexpected(), 0);
}

}  // namespace
