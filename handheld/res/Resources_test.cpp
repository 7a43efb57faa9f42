// The string table and the soft-key bar definitions as the program loads them.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "handheld/app/Program.h"
#include "handheld/app/StrokeSetStrings.h"
#include "handheld/res/resource.h"
#include "platform/fileio/WideText.h"
#include "platform/pocketpc/MenuBar.h"

namespace {

using brushmark::LoadResString;

// Each id's text is compared word for word, including the file base names, folder paths and value
// names that the program loads by number.
TEST(Resources, StringTableHoldsTheProgramTexts) {
  struct Case {
    UINT id;
    const wchar_t* text;
  };
  const Case cases[] = {
      {138, L"Don't show tips again."},
      {40100, L"Brushmark"},
      {40101, L"Welcome to Brushmark!\nSelect File-Open... from the menu to start a lesson."},
      {40102, L"Right"},
      {40103, L"Wrong"},
      {40104, L"Show"},
      {40105, L"Restart"},
      {40106, L"Unable to open font file."},
      {40107, L"Error Message"},
      {40109, L"Normal"},
      {40110, L"Quiz 25"},
      {40111, L"Quiz 50"},
      {40112, L"Review"},
      {40113, L"strokes"},
      {40114, L"lgstrokes"},
      {40115, L"feedback"},
      {40219, L"b5strokes"},
      {40220, L"b5lgstrokes"},
      {40221, L"b5feedback"},
      {40222, L"ksstrokes"},
      {40223, L"kslgstrokes"},
      {40224, L"ksfeedback"},
      {40119, L"Multi"},
      {40120, L"feedback.ind"},
      {40121, L"feedback.dat"},
      {40124, L"Software\\Tollivane\\Brushmark"},
      {40125, L"\\Program Files\\Tollivane\\Brushmark"},
      {40126, L"\\Brushmark"},
      {40127, L"BrushmarkWnd"},
      {40130, L"brushmark.htc"},
      {40139, L"Clear"},
      {40140, L"Undo"},
      {40144, L"KF Files (*.KF)"},
      {40145, L"*.kf"},
      {40146, L"EUC Files (*.EUC)"},
      {40147, L"*.euc"},
      {40148, L"JIS Files (*.JIS)"},
      {40149, L"*.jis"},
      {40150, L"BIG5 Files (*.B5)"},
      {40151, L"*.b5"},
      {40152, L"GB Files (*.GB)"},
      {40153, L"*.gb"},
      {40154, L"EUC-K Files (*.EUK)"},
      {40155, L"*.euk"},
      {40156, L"All Files (*.*)"},
      {40157, L"*.*"},
      {40163, L"Open"},
      {40173, L"<All Folders>"},
      {40174, L"lgstrokes.dat"},
      {40175, L"lgstrokes.ind"},
      {40176, L"strokes.dat"},
      {40177, L"strokes.ind"},
      {40178, L"Menu"},
      {40187, L"path"},
      {40189, L"ToOpen"},
      {40190, L"mode"},
      {40191, L"meaning"},
      {40192, L"reading"},
      {40193, L"kanji"},
      {40194, L"random"},
      {40195, L"lgStrokes"},
      {40196, L"feedback"},
      {40197, L"draw"},
      {40198, L"tips"},
      {40199, L"tipnum"},
      {40207, L"BMK"},
      {40208, L"strict"},
      {40209, L"stroke %d comes before stroke %d"},
      {40214, L"drawn backwards"},
      {40215, L"too short"},
  };
  // Streaming the id names the failing entry.
  for (const Case& c : cases) EXPECT_EQ(LoadResString(c.id), c.text) << c.id;
}

TEST(Resources, TipsAreWordForWord) {
  const wchar_t* const tips[] = {
      L"Tip #1/8\r\n\r\nThe top row shows the meaning.\r\n\r\nThe middle rows show the reading and kanji.\r\n\r\n"
      L"The bottom area is where you draw the kanji.",
      L"Tip #2/8\r\n\r\nAfter drawing the characters, press the Show button to see the answer then press the Right "
      L"or Wrong button accordingly.",
      L"Tip #3/8\r\n\r\nTap any character to see its stroke animation. Hold longer for slower animation.",
      L"Tip #4/8\r\n\r\nFeedback is given every time a stroke is drawn.\r\n\r\nBlack = correct\r\n\r\n"
      L"Blue = unsure\r\n\r\nRed =  incorrect",
      L"Tip #5/8\r\n\r\nIf you receive negative stroke order feedback, tap the character to see the animation and "
      L"verify.",
      L"Tip #6/8\r\n\r\nYou can open more than one file at a time. In the Open Lessons dialog, drag the stylus to "
      L"select contiguous lessons. Use the keyboard's Ctl key to select non-contiguous lessons.",
      L"Tip #7/8\r\n\r\nYou can change the order that kanji, readings, and meanings are displayed in the Options "
      L"dialog.",
      L"Tip #8/8\r\n\r\nTry the following settings to gradually increase difficulty.\r\n\r\nLevel 1: Show the "
      L"kanji and reading and guess the meaning.\r\n\r\nLevel 2: Show the kanji and guess the reading and "
      L"meaning.\r\n\r\nLevel 3: Show the reading and meaning and draw the kanji.\r\n\r\nLevel 4: Show the "
      L"meaning and guess the reading and draw the kanji.",
  };
  // Tip n + 1 is string 130 + n, so tip 8 is 137.
  for (UINT n = 0; n < 8; ++n) EXPECT_EQ(LoadResString(130 + n, 0), tips[n]) << 130 + n;
}

TEST(Resources, TipsKeepTheirLineBreaksAndSpacing) {
  for (UINT id = IDS_TIP_FIRST; id <= IDS_TIP_LAST; ++id) {
    std::wstring tip = LoadResString(id);
    // For id 133 the expected head is "Tip #4/8" followed by two line breaks.
    std::wstring head = L"Tip #" + std::to_wstring(id - IDS_TIP_FIRST + 1) + L"/8\r\n\r\n";
    EXPECT_EQ(tip.substr(0, head.size()), head) << id;
  }
  // The double space after the equals sign in the fourth tip must survive loading.
  EXPECT_NE(LoadResString(IDS_TIP_FIRST + 3).find(L"Red =  incorrect"), std::wstring::npos);
  // Nine characters come back: the tenth place of the buffer goes to the terminator, which cuts
  // the text inside the first line break.
  EXPECT_EQ(LoadResString(IDS_TIP_LAST, 10), L"Tip #8/8\r") << "cut like a load into a 10-character buffer";
}

TEST(Resources, FileTypeListIsFourteenStringsOfPairs) {
  // Ids 40144 to 40157 step by two: seven descriptions at even ids, each followed by its "*."
  // pattern at the next odd id.
  for (UINT id = IDS_FILE_TYPES_FIRST; id <= IDS_FILE_TYPES_LAST; id += 2) {
    EXPECT_FALSE(LoadResString(id).empty()) << id;
    EXPECT_EQ(LoadResString(id + 1).substr(0, 2), L"*.") << id + 1;
  }
}

// One soft-key bar as the program's resources define it: both keys with
// command and caption, and for a drop-down key the commands of its pop-up.
struct BarCase {
  UINT bar;
  // Commands are WORDs because the bar definition stores each key as four words.
  WORD leftCommand;
  const wchar_t* leftCaption;
  WORD rightCommand;
  const wchar_t* rightCaption;  // "" for a key without caption
  std::vector<UINT> popup;      // the right key's pop-up; empty for a plain key
};

// Finds the bar's RCDATA by the bar number and parses it. A missing resource or a failed parse
// gives an empty list, which the caller's size check then reports.
std::vector<pocketpc::SoftKey> LoadBarKeys(UINT bar) {
  std::vector<pocketpc::SoftKey> keys;
  HINSTANCE instance = brushmark::ProgramInstance();
  HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(bar), MAKEINTRESOURCEW(10));  // RT_RCDATA
  if (!found) return keys;
  HGLOBAL loaded = LoadResource(instance, found);
  // A partial parse is discarded rather than returned.
  if (!pocketpc::ParseMenuBarDefinition(LockResource(loaded), SizeofResource(instance, found), &keys)) keys.clear();
  return keys;
}

// Lists the command ids of a menu's items in order, for comparing a pop-up's entries.
std::vector<UINT> ItemIds(HMENU menu) {
  std::vector<UINT> ids;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) ids.push_back(GetMenuItemID(menu, i));
  return ids;
}

TEST(Resources, SoftKeyBarsAndTheirMenus) {
  // In resource.h terms, the start menu is Restart, Help, About and Options. The question menu
  // puts Open in front of those, and the done menu has Open in place of Restart.
  const std::vector<UINT> startMenu = {40004, 40006, 40007, 40005};
  const std::vector<UINT> questionMenu = {40002, 40004, 40006, 40007, 40005};
  const std::vector<UINT> doneMenu = {40002, 40006, 40007, 40005};
  // Bar 146 has no right caption, so its expected text is empty.
  const BarCase cases[] = {
      {140, 40002, L"Open", 40029, L"Menu", startMenu},
      {141, 40053, L"Right", 40054, L"Wrong", {}},
      {142, 40028, L"Show", 40035, L"Menu", questionMenu},
      {143, 40004, L"Restart", 40030, L"Menu", doneMenu},
      {144, 40055, L"OK", 40056, L"Cancel", {}},
      {145, 40057, L"OK", 40058, L"Next", {}},
      {146, 40055, L"OK", 1067, L"", {}},
      {213, 1068, L"Yes", 1069, L"No", {}},
      {214, 1070, L"Retry", 40056, L"Cancel", {}},
  };
  for (const BarCase& c : cases) {
    SCOPED_TRACE(c.bar);
    const std::vector<pocketpc::SoftKey> keys = LoadBarKeys(c.bar);
    // Every bar has exactly two keys, with the left one at index 0.
    ASSERT_EQ(keys.size(), 2u);
    // A caption id of 0 means no caption; it is shown as an empty string rather than loading
    // string 0.
    auto caption = [](const pocketpc::SoftKey& key) { return key.captionId ? LoadResString(key.captionId) : L""; };
    EXPECT_EQ(keys[0].command, c.leftCommand);
    EXPECT_EQ(caption(keys[0]), c.leftCaption);
    EXPECT_EQ(keys[0].style, pocketpc::kBarKeyPlain);
    EXPECT_EQ(keys[1].command, c.rightCommand);
    EXPECT_EQ(caption(keys[1]), c.rightCaption);

    // Each bar number also names a menu resource, whose first item carries the left key's command.
    HMENU menu = LoadMenuW(brushmark::ProgramInstance(), MAKEINTRESOURCEW(c.bar));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(GetMenuItemID(menu, 0), c.leftCommand) << "a plain key's command is also in the bar's menu";
    if (c.popup.empty()) {
      EXPECT_EQ(keys[1].style, pocketpc::kBarKeyPlain);
      EXPECT_EQ(GetMenuItemID(menu, 1), c.rightCommand);
    } else {
      EXPECT_EQ(keys[1].style, pocketpc::kBarKeyDropDown);
      // popupIndex picks the sub-menu of the bar's menu that the drop-down key opens.
      HMENU popup = GetSubMenu(menu, keys[1].popupIndex);
      ASSERT_NE(popup, nullptr);
      EXPECT_EQ(ItemIds(popup), c.popup);
    }
    DestroyMenu(menu);
  }
}

// 40108 is not in the string table, so the load yields an empty string rather than failing.
TEST(Resources, MissingStringIsEmpty) { EXPECT_EQ(LoadResString(40108), L""); }

TEST(Resources, ProgramIconIsNamed) {
  // The icon resource is looked up by string name, since resource.h defines no number for it.
  EXPECT_NE(LoadIconW(brushmark::ProgramInstance(), L"IDI_BRUSHMARK"), nullptr);
}

}  // namespace

// Every picture is checked for width, height and bits per pixel, the same values listed beside its
// number in resource.h.
TEST(Resources, PicturesHaveTheirSizesAndColourDepths) {
  struct Case {
    UINT id;
    int width, height, bits;
  };
  const Case cases[] = {
      {117, 640, 10, 16},  {124, 176, 180, 24}, {139, 93, 70, 8},    {209, 142, 178, 24},
      {210, 166, 178, 24}, {211, 166, 178, 24}, {212, 166, 178, 24}, {1064, 50, 50, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    HBITMAP bitmap = static_cast<HBITMAP>(
        LoadImageW(brushmark::ProgramInstance(), MAKEINTRESOURCEW(c.id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    ASSERT_NE(bitmap, nullptr);
    DIBSECTION dib{};
    ASSERT_EQ(GetObjectW(bitmap, sizeof dib, &dib), int(sizeof dib));
    EXPECT_EQ(dib.dsBm.bmWidth, c.width);
    EXPECT_EQ(dib.dsBm.bmHeight, c.height);
    EXPECT_EQ(dib.dsBm.bmBitsPixel, c.bits);
    DeleteObject(bitmap);
  }
}

TEST(Resources, StrokePopupIsAnEmptyDialogTemplate) {
  HINSTANCE instance = brushmark::ProgramInstance();
  // Resource type 5 is the dialog type; the template is read raw instead of creating the dialog.
  HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(IDD_STROKE_POPUP), MAKEINTRESOURCEW(5));  // RT_DIALOG
  ASSERT_NE(found, nullptr);
  const auto* header = static_cast<const DLGTEMPLATE*>(LockResource(LoadResource(instance, found)));
  ASSERT_NE(header, nullptr);
  // No controls, because the popup's drawing box is created in code. The 34 x 34 size is in dialog
  // units, not pixels.
  EXPECT_EQ(header->cdit, 0);
  EXPECT_EQ(header->cx, 34);
  EXPECT_EQ(header->cy, 34);
  EXPECT_TRUE(header->style & WS_POPUP);
  EXPECT_TRUE(header->style & DS_SETFONT);
}

// The program finds each key space's files under the names the tools make
// and read them by.
TEST(Resources, StrokeSetNamesAreTheToolsNames) {
  // For each of the three key spaces, the base names the program loads must match the table the
  // tools use. Every file name is the base plus .ind or .dat.
  for (StrokeKeySpace space : {StrokeKeySpace::kJisGb, StrokeKeySpace::kBig5, StrokeKeySpace::kKsx1001}) {
    const StrokeSetBases& bases = *StrokeSetBasesFor(space);
    const std::wstring large(bases.large), small(bases.small), feedback(bases.feedback);
    // Labels failures with the small-set base name converted to UTF-8.
    SCOPED_TRACE(fileio::WideToUtf8(small));
    const StrokeSetNames names = brushmark::LoadStrokeSetNames(space);
    EXPECT_EQ(names.small, small);
    EXPECT_EQ(names.large, large);
    EXPECT_EQ(names.feedback, feedback);
    const StrokeFileNames files = brushmark::LoadStrokeFileNames(space);
    EXPECT_EQ(files.smallIndex, small + L".ind");
    EXPECT_EQ(files.smallData, small + L".dat");
    EXPECT_EQ(files.largeIndex, large + L".ind");
    EXPECT_EQ(files.largeData, large + L".dat");
    // The judge pairs the feedback files with the large index.
    const brushmark::JudgeFileNames judge = brushmark::LoadJudgeFileNames(space);
    EXPECT_EQ(judge.feedbackIndex, feedback + L".ind");
    EXPECT_EQ(judge.feedbackData, feedback + L".dat");
    EXPECT_EQ(judge.largeIndex, large + L".ind");
  }
}
